#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <string>

namespace quantix {

// The program's language. English is the source language and needs no translation; German
// and French come with the program, together with Qt's own texts for its standard buttons
// and dialogs where Qt's translations folder holds them.

// Takes the first of `uiLanguages` ("de-DE", "fr", "en-GB", ...) that is English, German or
// French and installs its translations (none for English); any other keeps English. Replaces
// what an earlier call installed. Windows created before the call keep their texts.
void InstallTranslations(const QStringList& uiLanguages);
// Back to English.
void RemoveTranslations();
// The locale of the language in use, for texts such as dates.
QLocale UiLocale();

// A message of the core (Windows-1252 bytes, in English) in the language in use. The core
// knows no Qt; its messages are looked up here by their English text, with the variable
// parts ("%1") carried over. A message not in the list is shown as it is.
QString CoreMessage(const std::string& what);
QString TranslateCoreMessage(const QString& english);

} // namespace quantix
