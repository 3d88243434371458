#include "platform/gui/Translations.h"

#include "platform/gui/Ansi.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

#include <memory>
#include <vector>

namespace quantix {

namespace {

struct Installed {
    std::unique_ptr<QTranslator> qt;
    std::unique_ptr<QTranslator> program;
    QLocale locale{QLocale::English, QLocale::UnitedStates};
};

Installed& installed() {
    static Installed translations;
    return translations;
}

std::unique_ptr<QTranslator> loaded(const QString& file, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file, folder)) return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

// Messages the core raises, and the GUI's own that travel the same way as exceptions; "%1"
// and "%2" stand for their variable parts. A longer form comes before a shorter one that
// would also match it.
constexpr char kCoreContext[] = "quantix::CoreMessage";
const char* const kCoreMessages[] = {
    // Arithmetic and the evaluator
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Floating point division by zero"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Floating point overflow"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Invalid floating point operation"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Division by zero"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Entry cannot be blank"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Parenthesis do not match"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Invalid Expression"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Entry could not be evaluated"),
    // Catalogue
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "%1 already exists. A unit's symbol must be unique."),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "%1 already exists."),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "%1 Out of Range 0-%2"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "List index out of bounds (%1)"),
    // Package files; the library names the file that could not be read
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "%1: Stream read error"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "%1: Invalid property value"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Stream read error"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Invalid property value"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Stream write error"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Cannot create file %1"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Cannot open file %1"),
    // Text files and the word reader
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "File not found"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Invalid filename"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Too many open files"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "File access denied"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Disk full"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "I/O error %1"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Read beyond end of file"),
    // The system's reasons for a failed file operation (SystemErrorText)
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "No such file or directory"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Input/output error"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "No such device or address"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Permission denied"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Operation not permitted"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Device or resource busy"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "File exists"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Not a directory"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Is a directory"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Invalid argument"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Too many open files in system"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Text file busy"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "File too large"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "No space left on device"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Read-only file system"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "File name too long"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Too many levels of symbolic links"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Disk quota exceeded"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "No locks available"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Resource temporarily unavailable"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Stale file handle"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "Unknown error %1"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "This file either invalid or incomplete."),
    QT_TRANSLATE_NOOP("quantix::CoreMessage",
                      "The file %1 is larger than 16 MB, far too large to be read as a text of "
                      "words."),
    QT_TRANSLATE_NOOP("quantix::CoreMessage",
                      "Error on Line %1 Item %2\nA floating point number was expected but not "
                      "found."),
    QT_TRANSLATE_NOOP("quantix::CoreMessage",
                      "Line %1 of the rate file holds a symbol or name longer than %2 "
                      "characters."),
    // A day of euro reference rates
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "The answer holds no date of the rates."),
    QT_TRANSLATE_NOOP("quantix::CoreMessage",
                      "The date of the rates, \"%1\", is not a date of the form yyyy-mm-dd."),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "The answer holds no rates."),
    QT_TRANSLATE_NOOP("quantix::CoreMessage",
                      "\"%1\" is not a currency code of three capital letters."),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "The rate of %1 is not a positive number."),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "The rate of %1 is out of range."),
    QT_TRANSLATE_NOOP("quantix::CoreMessage",
                      "The rate of the US dollar, in which \"Currency.txt\" counts, is out of "
                      "range (0.000001 to 1000000000 dollars per euro)."),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "The answer lists %1 twice."),
    QT_TRANSLATE_NOOP("quantix::CoreMessage",
                      "The answer gives a rate for the euro, which must be its base."),
    QT_TRANSLATE_NOOP("quantix::CoreMessage",
                      "The answer has no rate for the US dollar, in which \"Currency.txt\" "
                      "counts."),
    // Quantities typed with their unit
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "unknown unit '%1'; did you mean %2?"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "unknown unit '%1'"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "%1: no category has this dimension"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage",
                      "several readings: %1; write the unit as the catalogue does"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "the terms differ in dimension: %1"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage",
                      "temperatures cannot be added; write a difference (dC, dF)"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "'%1' is no value followed by a unit"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "cannot read the unit '%1'"),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "%1 chosen; %2 has this dimension too"),
    // Printing and the window's commands
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "The printer could not be started."),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "The picture could not be printed."),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "No default printer is set up."),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "The default printer cannot be used."),
    QT_TRANSLATE_NOOP("quantix::CoreMessage", "The dialog for this command has not been created."),
};

struct CorePattern {
    QRegularExpression english;
    const char* source;
};

const std::vector<CorePattern>& corePatterns() {
    static const std::vector<CorePattern> patterns = [] {
        std::vector<CorePattern> list;
        static const QRegularExpression marker(QStringLiteral("\\\\%([1-9])"));
        for (const char* source : kCoreMessages) {
            QString pattern = QRegularExpression::escape(QString::fromUtf8(source));
            pattern.replace(marker, QStringLiteral("(.*)"));
            list.push_back({QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                               QRegularExpression::DotMatchesEverythingOption),
                            source});
        }
        return list;
    }();
    return patterns;
}

// "%1".."%9" of `text` replaced in one pass, so a part that itself holds "%2" stays as it is.
QString filledIn(const QString& text, const QStringList& parts) {
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && i + 1 < text.size() && text[i + 1] >= QLatin1Char('1') &&
            text[i + 1] <= QLatin1Char('9')) {
            const qsizetype n = text[i + 1].unicode() - '1';
            if (n < parts.size()) {
                result += parts[n];
                ++i;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

} // namespace

void InstallTranslations(const QStringList& uiLanguages) {
    RemoveTranslations();
    for (const QString& name : uiLanguages) {
        const QLocale locale(name);
        if (locale.language() == QLocale::English) return;
        if (locale.language() != QLocale::German && locale.language() != QLocale::French) continue;
        const QString code = QLocale::languageToCode(locale.language());
        Installed& now = installed();
        now.program = loaded(QStringLiteral("quantix_") + code, QStringLiteral(":/i18n"));
        if (!now.program) return; // built without it: English
        // Qt's own buttons ("Cancel", "Yes") and standard dialogs, where Qt's folder has them.
        now.qt = loaded(QStringLiteral("qtbase_") + code,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        now.locale = QLocale(locale.language());
        return;
    }
}

void RemoveTranslations() {
    Installed& now = installed();
    for (std::unique_ptr<QTranslator>* t : {&now.program, &now.qt}) {
        if (*t) QCoreApplication::removeTranslator(t->get());
        t->reset();
    }
    now.locale = QLocale(QLocale::English, QLocale::UnitedStates);
}

QLocale UiLocale() {
    return installed().locale;
}

QString CoreMessage(const std::string& what) {
    return TranslateCoreMessage(fromAnsi(what));
}

QString TranslateCoreMessage(const QString& english) {
    if (!installed().program) return english;
    // The word reader breaks its line with "\r", which a message box does not show as a break.
    QString text = english;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const CorePattern& pattern : corePatterns()) {
        const QRegularExpressionMatch match = pattern.english.match(text);
        if (!match.hasMatch()) continue;
        QStringList parts = match.capturedTexts();
        parts.removeFirst();
        return filledIn(QCoreApplication::translate(kCoreContext, pattern.source), parts);
    }
    return english;
}

} // namespace quantix
