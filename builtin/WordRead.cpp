#include "builtin/WordRead.h"

#include "entry/NumberText.h"
#include "platform/Exception.h"
#include "platform/FileSystem.h"
#include "platform/Locale.h"

namespace quantix {

namespace {

const char kIncomplete[] = "This file either invalid or incomplete.";

bool isControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

int TWordContainer::Add(const std::string& word) {
    m_words.push_back(word);
    return static_cast<int>(m_words.size()) - 1;
}

int TWordContainer::Count() const { return static_cast<int>(m_words.size()); }

const std::string& TWordContainer::Strings(int index) const {
    if (index < 0 || index >= Count()) throw EListError(index);
    return m_words[static_cast<std::size_t>(index)];
}

bool wordToFloat(std::string_view word, Extended& value) {
    // The shape is checked here and the digits are converted without the process locale, so
    // neither the user's separator nor a locale set by the GUI toolkit changes what is accepted.
    const char separator = DecimalSeparator();
    const std::size_t n = word.size();
    std::size_t i = 0;
    bool negative = false;
    if (i < n && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
    const std::size_t intBegin = i;
    while (i < n && isDigit(word[i])) ++i;
    const std::string_view intDigits = word.substr(intBegin, i - intBegin);
    std::string_view fracDigits;
    if (i < n && (word[i] == separator || word[i] == '.')) {
        const std::size_t fracBegin = ++i;
        while (i < n && isDigit(word[i])) ++i;
        fracDigits = word.substr(fracBegin, i - fracBegin);
    }
    if (intDigits.empty() && fracDigits.empty()) return false;
    long long exponent = 0;
    if (i < n && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (word[i] == '+' || word[i] == '-')) negativeExponent = word[i++] == '-';
        const std::size_t exponentBegin = i;
        // Past this bound every value is out of range or zero; the digits are still read.
        constexpr long long kExponentBound = 1000000000000000LL;
        while (i < n && isDigit(word[i])) {
            if (exponent < kExponentBound) exponent = exponent * 10 + (word[i] - '0');
            ++i;
        }
        if (i == exponentBegin) return false;
        if (negativeExponent) exponent = -exponent;
    }
    if (i != n) return false;
    // Beyond the Extended range is refused; an underflow to a tiny value or zero is fine.
    return DecimalToExtended(negative, intDigits, fracDigits, exponent, value);
}

TWordReader::TWordReader(const std::string& fileName) {
    // Only a regular file, opened without blocking: a pipe of that name cannot hang the program.
    TReadFile file(fileName);
    const auto tooLarge = [&fileName] {
        return EInOutError("The file " + fileName +
                           " is larger than 16 MB, far too large to be read as a text of words.");
    };
    if (file.Size() > kMaxFileSize) throw tooLarge();
    m_content.reserve(static_cast<std::size_t>(file.Size()));
    char buffer[65536];
    while (const std::size_t got = file.Read(buffer, sizeof buffer)) {
        // The file may have grown since its size was taken.
        if (m_content.size() + got > kMaxFileSize) throw tooLarge();
        m_content.append(buffer, got);
    }

    // Every line end ends a line; text after the last one is one more line, and an empty file
    // is one empty line.
    std::int64_t lines = 0;
    for (std::size_t i = 0; i < m_content.size(); ++i) {
        if (m_content[i] == '\n' || (m_content[i] == '\r' && (i + 1 == m_content.size() ||
                                                              m_content[i + 1] != '\n')))
            ++lines;
    }
    const char last = m_content.empty() ? '\0' : m_content.back();
    if (m_content.empty() || (last != '\n' && last != '\r')) ++lines;
    m_lineCount = static_cast<std::int32_t>(lines);
    enterLine(m_cursor, 0);
}

TWordReader::~TWordReader() = default;

void TWordReader::enterLine(Cursor& at, std::size_t start) const {
    at.lineStart = start;
    std::size_t end = start;
    while (end < m_content.size() && m_content[end] != '\r' && m_content[end] != '\n') ++end;
    at.lineEnd = end;
    while (end > start && isControlOrBlank(m_content[end - 1])) --end;
    at.wordsEnd = end;
    at.next = start;
    at.word = 0;
}

bool TWordReader::nextLine(Cursor& at) const {
    if (at.line >= m_lineCount) return false;
    std::size_t start = at.lineEnd;
    if (start < m_content.size()) {
        if (m_content[start] == '\r' && start + 1 < m_content.size() &&
            m_content[start + 1] == '\n')
            ++start;
        ++start;
    }
    ++at.line;
    enterLine(at, start);
    return true;
}

std::string_view TWordReader::peekWord(const Cursor& at, std::size_t* end) const {
    std::size_t begin = at.next;
    while (begin < at.wordsEnd && isControlOrBlank(m_content[begin])) ++begin;
    std::size_t split = begin;
    while (split < at.wordsEnd && m_content[split] != ' ' && m_content[split] != '\t') ++split;
    if (end) *end = split;
    return std::string_view(m_content).substr(begin, split - begin);
}

TWordReader::Cursor& TWordReader::cursor() {
    if (m_cursor.line == LineIndex && m_cursor.word == WordIndex) return m_cursor;
    // Moved by hand: found again from the nearest point before it.
    if (LineIndex < m_cursor.line || (LineIndex == m_cursor.line && WordIndex < m_cursor.word)) {
        m_cursor = Cursor();
        enterLine(m_cursor, 0);
    }
    while (m_cursor.line < LineIndex && nextLine(m_cursor)) {
    }
    while (m_cursor.word < WordIndex) {
        std::size_t end = 0;
        if (peekWord(m_cursor, &end).empty()) break;
        m_cursor.next = end;
        ++m_cursor.word;
    }
    // Past the words of the line: the cursor stands at its end, as the indexes say.
    m_cursor.word = WordIndex;
    return m_cursor;
}

TWordContainer TWordReader::LineAt(int index) const {
    if (index < 0 || index >= m_lineCount) throw EListError(index);
    Cursor at;
    enterLine(at, 0);
    while (at.line < index) nextLine(at);
    TWordContainer container;
    container.Line = m_content.substr(at.lineStart, at.lineEnd - at.lineStart);
    for (;;) {
        std::size_t end = 0;
        const std::string_view word = peekWord(at, &end);
        if (word.empty()) break;
        container.Add(std::string(word));
        at.next = end;
    }
    return container;
}

bool TWordReader::AtEnd() const { return LineIndex == m_lineCount; }

void TWordReader::checkLine() const {
    if (LineIndex < 0 || LineIndex >= m_lineCount) throw EListError(LineIndex);
}

void TWordReader::skipUsedLines() {
    // Any run of used-up or word-less lines is passed over, not just one.
    while (LineIndex >= 0 && LineIndex < m_lineCount && peekWord(cursor()).empty()) {
        nextLine(m_cursor);
        ++LineIndex;
        WordIndex = 0;
    }
}

void TWordReader::SkipEmptyLines() {
    if (AtEnd()) return;
    checkLine();
    skipUsedLines();
}

std::string TWordReader::ReadWord() {
    checkLine();
    skipUsedLines();
    if (AtEnd()) throw EInOutError(kIncomplete);
    Cursor& at = cursor();
    std::size_t end = 0;
    const std::string word(peekWord(at, &end));
    at.next = end;
    ++at.word;
    ++WordIndex;
    return word;
}

std::string TWordReader::ReadText() {
    checkLine();
    std::string result;
    for (;;) {
        skipUsedLines();
        if (AtEnd()) throw EInOutError(kIncomplete);
        Cursor& at = cursor();
        std::size_t end = 0;
        const std::string_view word = peekWord(at, &end);
        Extended number;
        if (wordToFloat(word, number)) return result;
        if (!result.empty()) result += ' ';
        result += word;
        at.next = end;
        ++at.word;
        ++WordIndex;
    }
}

Extended TWordReader::ReadFloat() {
    const std::string word = ReadWord();
    Extended value;
    if (!wordToFloat(word, value)) {
        throw EInOutError("Error on Line " + std::to_string(LineIndex + 1) + " Item " +
                          std::to_string(WordIndex) +
                          "\rA floating point number was expected but not found.");
    }
    return value;
}

std::string TWordReader::NextLine() {
    checkLine();
    Cursor& at = cursor();
    std::string line = m_content.substr(at.lineStart, at.lineEnd - at.lineStart);
    nextLine(at);
    ++LineIndex;
    WordIndex = 0;
    return line;
}

} // namespace quantix
