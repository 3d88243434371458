#pragma once

#include "platform/Extended.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quantix {

// The words of one text line. A word is never empty and holds no blank or tab.
class TWordContainer {
public:
    std::string Line; // the line exactly as read, before any trimming

    int Add(const std::string& word); // returns the new word's index
    int Count() const;
    const std::string& Strings(int index) const; // EListError outside 0..Count-1

private:
    std::vector<std::string> m_words;
};

// Reads a whole text file, splits its lines into words and hands them out in file order.
// Errors of the file and of the reader itself are EInOutError; stepping past the last line
// with NextLine, ReadWord or ReadText is EListError.
class TWordReader {
public:
    std::vector<std::unique_ptr<TWordContainer>> Lines;
    std::int32_t LineIndex = 0;
    std::int32_t WordIndex = 0;

    // Reads every line of the file (CR LF, LF or CR end a line); an empty file gives one
    // empty line. File errors are the texts of platform/FileError.h.
    explicit TWordReader(const std::string& fileName);
    TWordReader(const TWordReader&) = delete;
    TWordReader& operator=(const TWordReader&) = delete;
    virtual ~TWordReader();

    void AddLine(const std::string& text);
    bool AtEnd() const;

    // Next word; lines whose words are used up, and any run of word-less lines, are passed
    // over. "This file either invalid or incomplete." when no word is left.
    std::string ReadWord();
    // Words up to (not including) the next number word, joined by single blanks; runs on
    // across lines.
    std::string ReadText();
    // Next word as a number; "Error on Line N Item M\rA floating point number was expected
    // but not found." when it is none.
    Extended ReadFloat();
    // Text of the current line; moves to the start of the following one.
    std::string NextLine();

    // Moves past used-up and word-less lines without failing, so AtEnd tells whether any
    // word is left.
    void SkipEmptyLines();

private:
    void checkLine() const;
    void skipUsedLines();
};

// Number-word conversion shared by ReadText and ReadFloat: optional sign, digits with an
// optional fraction after DecimalSeparator() or '.', optional exponent e/E with optional
// sign; nothing else. Values outside the Extended range are refused; tiny values underflow
// silently. Returns false, leaving value untouched, when the word is no number.
bool wordToFloat(std::string_view word, Extended& value);

} // namespace quantix
