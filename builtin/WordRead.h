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

// Reads a whole text file and hands out its words in file order, line by line. The file's
// bytes are kept once; lines and words are found as the reading reaches them, so neither a
// line of millions of words nor millions of lines costs more than the file itself.
// Errors of the file and of the reader itself are EInOutError; stepping past the last line
// with NextLine, ReadWord or ReadText is EListError.
class TWordReader {
public:
    // Far larger than any file this reader is meant for; a larger one is refused unread.
    static constexpr std::uint64_t kMaxFileSize = 16u * 1024u * 1024u;

    std::int32_t LineIndex = 0;
    std::int32_t WordIndex = 0;

    // Reads every line of the file (CR LF, LF or CR end a line); an empty file gives one
    // empty line. File errors are the texts of platform/FileError.h; a file larger than
    // kMaxFileSize is refused before it is read.
    explicit TWordReader(const std::string& fileName);
    TWordReader(const TWordReader&) = delete;
    TWordReader& operator=(const TWordReader&) = delete;
    virtual ~TWordReader();

    int LineCount() const { return m_lineCount; }
    // Line `index` with its words (EListError outside 0..LineCount-1). Finds it from the start
    // of the file: for looking at a line, not for reading the file.
    TWordContainer LineAt(int index) const;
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
    // Where the reading stands: line `line` (bytes lineStart..lineEnd, its words end at
    // wordsEnd) and the search for word `word` starts at byte `next`.
    struct Cursor {
        std::int32_t line = 0;
        std::int32_t word = 0;
        std::size_t lineStart = 0;
        std::size_t lineEnd = 0;
        std::size_t wordsEnd = 0;
        std::size_t next = 0;
    };

    void checkLine() const;
    void skipUsedLines();
    // The cursor at LineIndex/WordIndex (which callers may also set themselves).
    Cursor& cursor();
    void enterLine(Cursor& at, std::size_t start) const;
    bool nextLine(Cursor& at) const;
    // The next word of the cursor's line without taking it; empty when the line has none left.
    std::string_view peekWord(const Cursor& at, std::size_t* end = nullptr) const;

    std::string m_content;
    std::int32_t m_lineCount = 1;
    Cursor m_cursor;
};

// Number-word conversion shared by ReadText and ReadFloat: optional sign, digits with an
// optional fraction after DecimalSeparator() or '.', optional exponent e/E with optional
// sign; nothing else. Values outside the Extended range are refused; tiny values underflow
// silently. Returns false, leaving value untouched, when the word is no number.
bool wordToFloat(std::string_view word, Extended& value);

} // namespace quantix
