#pragma once

#include <string>

namespace quantix {

// Case-insensitive comparison of Windows-1252 texts, as package captions are compared:
// letters of the code page (ASCII and the accented Latin-1 letters) fold to upper case.
char AnsiUpperChar(char c);
std::string AnsiUpperCase(const std::string& text);
bool AnsiSameText(const std::string& a, const std::string& b);
// <0, 0, >0 like strcmp, ignoring case.
int AnsiCompareText(const std::string& a, const std::string& b);

// For finding text as a person types it: upper case as above, and an accented letter of the
// code page becomes its plain letter (é, É and e all give E; ß, æ, œ and the like stay
// themselves), superscript digits their digits.
char AnsiFoldChar(char c);
std::string AnsiFoldText(const std::string& text);

} // namespace quantix
