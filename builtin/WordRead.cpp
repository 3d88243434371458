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
    const std::string content = ReadWholeFile(fileName);
    std::size_t start = 0;
    std::size_t i = 0;
    bool pending = true; // a line begun but not yet added (an empty file still gives one)
    while (i < content.size()) {
        const char c = content[i];
        if (c == '\r' || c == '\n') {
            AddLine(content.substr(start, i - start));
            ++i;
            if (c == '\r' && i < content.size() && content[i] == '\n') ++i;
            start = i;
            pending = false;
        } else {
            ++i;
            pending = true;
        }
    }
    if (pending) AddLine(content.substr(start));
}

TWordReader::~TWordReader() = default;

void TWordReader::AddLine(const std::string& text) {
    auto container = std::make_unique<TWordContainer>();
    container->Line = text;

    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isControlOrBlank(text[begin])) ++begin;
    while (end > begin && isControlOrBlank(text[end - 1])) --end;
    while (begin < end) {
        std::size_t split = begin;
        while (split < end && text[split] != ' ' && text[split] != '\t') ++split;
        container->Add(text.substr(begin, split - begin));
        begin = split;
        while (begin < end && isControlOrBlank(text[begin])) ++begin;
    }
    Lines.push_back(std::move(container));
}

bool TWordReader::AtEnd() const { return LineIndex == static_cast<std::int64_t>(Lines.size()); }

void TWordReader::checkLine() const {
    if (LineIndex < 0 || LineIndex >= static_cast<std::int64_t>(Lines.size()))
        throw EListError(LineIndex);
}

void TWordReader::skipUsedLines() {
    // Any run of used-up or word-less lines is passed over, not just one.
    while (LineIndex >= 0 && LineIndex < static_cast<std::int64_t>(Lines.size()) &&
           WordIndex >= Lines[static_cast<std::size_t>(LineIndex)]->Count()) {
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
    const std::string& word = Lines[static_cast<std::size_t>(LineIndex)]->Strings(WordIndex);
    ++WordIndex;
    return word;
}

std::string TWordReader::ReadText() {
    checkLine();
    std::string result;
    for (;;) {
        skipUsedLines();
        if (AtEnd()) throw EInOutError(kIncomplete);
        const std::string& word = Lines[static_cast<std::size_t>(LineIndex)]->Strings(WordIndex);
        Extended number;
        if (wordToFloat(word, number)) return result;
        if (!result.empty()) result += ' ';
        result += word;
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
    std::string line = Lines[static_cast<std::size_t>(LineIndex)]->Line;
    ++LineIndex;
    WordIndex = 0;
    return line;
}

} // namespace quantix
