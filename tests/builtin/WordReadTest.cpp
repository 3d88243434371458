/*
 * Checks the reader that takes a text apart into lines and words, and the conversion of a word to
 * a number. TWordReader loads a file at construction and then moves a cursor, LineIndex and
 * WordIndex, which ReadWord, ReadText, ReadFloat and NextLine advance and a caller may set by
 * hand. wordToFloat is tested on its own against a table, the decimal separator setting and the C
 * library. The separator and the C locale belong to the whole process, so tests that change them
 * put them back.
 */
#include "builtin/WordRead.h"

#include "platform/Exception.h"
#include "platform/FileError.h"
#include "platform/Locale.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace quantix {
namespace {

using Words = std::vector<std::string>;

const char kIncomplete[] = "This file either invalid or incomplete.";

// Copies the words out of a container so that they can be compared as a whole, which also catches
// a word too many or too few.
Words wordsOf(const TWordContainer& line) {
    Words words;
    for (int i = 0; i < line.Count(); ++i) words.push_back(line.Strings(i));
    return words;
}

// Gives each test its own folder and a short way to a reader over given bytes.
class WordReaderTest : public ::testing::Test {
protected:
    // Calls within one test share the same file name, so the file holds the bytes of the latest
    // call.
    TWordReader open(const std::string& bytes) {
        m_folder.write("words.txt", bytes);
        return TWordReader(m_folder.file("words.txt"));
    }
    // Resets the separator even when a test has failed, so that a comma can't leak into the next
    // one.
    void TearDown() override { SetDecimalSeparator('.'); }

    test::TempFolder m_folder;
};

TEST_F(WordReaderTest, SplitsFileIntoLinesAndWords) {
    struct Row {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
        std::vector<Words> words;
    };
    // Blanks, tabs and line ends separate words. Control characters are dropped at the ends of a
    // word but kept inside it, and the line itself keeps everything. Some literals are split, as
    // in "\x01" "b", because a hex escape would take in the following letter; the text with a NUL
    // needs its length given, or it would end there.
    const std::vector<Row> rows = {
        {"blanks and tab around words", "  USD   American Dollars\t1.0000  ",
         {"  USD   American Dollars\t1.0000  "},
         {{"USD", "American", "Dollars", "1.0000"}}},
        {"empty file is one empty line", "", {""}, {{}}},
        {"final CR LF adds no line", "a b\r\n", {"a b"}, {{"a", "b"}}},
        {"empty last line kept", "a\r\n\r\n", {"a", ""}, {{"a"}, {}}},
        {"LF and lone CR end lines", "a\nb\rc\r\n", {"a", "b", "c"}, {{"a"}, {"b"}, {"c"}}},
        {"only blanks and control characters", " \t\x01\x1F ", {" \t\x01\x1F "}, {{}}},
        {"control character inside a word does not split", "a\x01" "b c",
         {"a\x01" "b c"}, {{"a\x01" "b", "c"}}},
        {"control characters after a split are skipped", "a \x02\x03 b\x04",
         {"a \x02\x03 b\x04"}, {{"a", "b"}}},
        {"NUL and high bytes", std::string("\xB5m\0x", 4) + " \xB0" "C",
         {std::string("\xB5m\0x", 4) + " \xB0" "C"}, {{std::string("\xB5m\0x", 4), "\xB0" "C"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TWordReader reader = open(row.bytes);
        ASSERT_EQ(reader.LineCount(), static_cast<int>(row.lines.size()));
        for (std::size_t i = 0; i < row.lines.size(); ++i) {
            const TWordContainer line = reader.LineAt(static_cast<int>(i));
            EXPECT_EQ(line.Line, row.lines[i]);
            EXPECT_EQ(wordsOf(line), row.words[i]);
        }
        // Looking at lines with LineAt must not move the cursor. Even the empty file isn't at its
        // end, since it counts as one empty line.
        EXPECT_EQ(reader.LineIndex, 0);
        EXPECT_EQ(reader.WordIndex, 0);
        EXPECT_FALSE(reader.AtEnd());
    }
}

TEST_F(WordReaderTest, FileOverTheLimitIsRefusedBeforeReading) {
    const std::string path = m_folder.file("words.txt");
    // The file has to exist before it can be resized.
    m_folder.write("words.txt", "");
    // Sparse files: the size is what counts, not what a read would find.
    std::filesystem::resize_file(path, TWordReader::kMaxFileSize + 1);
    try {
        TWordReader reader(path);
        ADD_FAILURE() << "read a file over the limit";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.message(),
                  "The file " + path +
                      " is larger than 16 MB, far too large to be read as a text of words.");
    }

    // Exactly the limit is still accepted, so the check is "larger than", not "at least". The
    // bytes are all NUL, which gives one line without a word.
    std::filesystem::resize_file(path, TWordReader::kMaxFileSize);
    TWordReader reader(path);
    EXPECT_EQ(reader.LineCount(), 1);
    EXPECT_EQ(reader.LineAt(0).Count(), 0); // NUL bytes are no words
}

TEST_F(WordReaderTest, IndexesMovedByHandAreFollowed) {
    TWordReader reader = open("a b c\r\n\r\nd e\r\nf\r\n");
    EXPECT_EQ(reader.ReadWord(), "a");
    reader.LineIndex = 2;
    reader.WordIndex = 1;
    EXPECT_EQ(reader.ReadWord(), "e");
    // Backwards, into the middle of a line.
    reader.LineIndex = 0;
    reader.WordIndex = 2;
    EXPECT_EQ(reader.ReadWord(), "c");
    EXPECT_EQ(reader.ReadWord(), "d"); // the empty line between is passed over
    // Moves to the last line; NextLine returns it and steps past it, which is what makes AtEnd
    // true. The next jump shows that the end isn't final.
    reader.LineIndex = 3;
    reader.WordIndex = 0;
    EXPECT_EQ(reader.NextLine(), "f");
    EXPECT_TRUE(reader.AtEnd());
    reader.LineIndex = 1;
    reader.WordIndex = 5; // past the words of a line
    EXPECT_EQ(reader.ReadWord(), "d");
}

TEST(WordToFloat, AcceptsOnlyPlainDecimalNumbers) {
    struct Row {
        const char* word;
        bool ok;
        long double value;
    };
    // The values are compared for equality with literals, not within a tolerance, so a conversion
    // that is off in the last bit fails. Too small a number becomes 0 and passes; too large a one
    // is refused.
    const std::vector<Row> rows = {
        {"1.0000", true, 1.0L},
        {"-2.5e3", true, -2500.0L},
        {"+.5", true, 0.5L},
        {"5.", true, 5.0L},
        {"0.1", true, 0.1L}, // correctly rounded to the nearest Extended
        {"304800609601219.2", true, 304800609601219.2L},
        {"0.00000405597", true, 0.00000405597L},
        {"1E-2", true, 0.01L},
        {"1e+2", true, 100.0L},
        {"1e-99999", true, 0.0L}, // underflow passes
        {"1e99999", false, 0},    // beyond the Extended range
        {"", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {"e5", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"1.5.", false, 0},
        {"1,5", false, 0},
        {"1d5", false, 0},
        {"0x10", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"12a", false, 0},
        {"1998)", false, 0},
        {"--1", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        // A marker: a refused word must leave the caller's variable as it was.
        long double value = 42;
        EXPECT_EQ(wordToFloat(row.word, value), row.ok);
        EXPECT_EQ(value, row.ok ? row.value : 42.0L);
    }
}

TEST(WordToFloat, TakesUserSeparatorAndPoint) {
    // With a comma set, both the comma and the point are accepted, but a word may hold just one of
    // them. The checks use EXPECT, so the reset at the end is reached even after a failure.
    SetDecimalSeparator(',');
    long double value = 0;
    EXPECT_TRUE(wordToFloat("1,5", value));
    EXPECT_EQ(value, 1.5L);
    EXPECT_TRUE(wordToFloat("2.25", value));
    EXPECT_EQ(value, 2.25L);
    EXPECT_FALSE(wordToFloat("1,5,", value));
    SetDecimalSeparator('.');
}

TEST(WordToFloat, IndependentOfCNumericLocale) {
    // The GUI toolkit sets the C locale from the environment; a comma locale must not
    // change what the rate file means.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // Locale names differ between systems, so several spellings are tried. setlocale returns null
    // and changes nothing when it doesn't know a name, so skipping the test leaves no locale to
    // restore.
    const char* comma = nullptr;
    for (const char* name :
         {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "German_Germany.1252"})
        if (std::setlocale(LC_NUMERIC, name)) {
            comma = name;
            break;
        }
    if (!comma) GTEST_SKIP() << "no comma locale installed";
    long double value = 0;
    // The result is stored and the locale restored before anything is checked.
    const bool ok = wordToFloat("1.5", value);
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_TRUE(ok);
    EXPECT_EQ(value, 1.5L);
}

// Every number word reads to the bits the C library gives for it in the "C" locale, the
// conversion the reader used before it had one of its own; other words stay refused.
TEST(WordToFloat, SameBitsAsTheCLibrary) {
    // Copied into a string, because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    // A fixed seed gives the same words on every run, so a failure can be repeated.
    std::mt19937_64 random(1998);
    const auto digits = [&](int count) {
        std::string text;
        for (int k = 0; k < count; ++k) text += char('0' + random() % 10);
        return text;
    };
    // Values at the edges of the range, exponents too long for an integer type, and digits that
    // cancel out: 6000 zeros after the point, then a 1, times 10 to the 6001 is exactly 1. The
    // last word has 13000 digits and still ends up below 1.
    std::vector<std::string> words = {"1e4932", "1.18973149535723176504e4932", "1e-4951",
                                      "3.6e-4951", "-0", "0e999999999999999999999999",
                                      "1e-999999999999999999999", "1e+999999999999999999999",
                                      "0." + std::string(6000, '0') + "1e6001",
                                      digits(13000) + "e-13000"};
    // Digit counts may be 0, so malformed words such as "", "+", "." or "5e" turn up among the
    // good ones. Every twentieth round that has an exponent gives it 1 to 25 digits instead of 0
    // to 4, far beyond the range.
    for (int i = 0; i < 3000; ++i) {
        std::string word;
        if (random() % 3 == 0) word += random() % 2 ? '-' : '+';
        word += digits(int(random() % 25));
        if (random() % 2) word += '.' + digits(int(random() % 25));
        if (random() % 2) {
            word += random() % 2 ? 'e' : 'E';
            if (random() % 2) word += random() % 2 ? '-' : '+';
            word += digits(i % 20 == 0 ? 1 + int(random() % 25) : int(random() % 5));
        }
        words.push_back(word);
    }
    for (const std::string& word : words) {
        char* end = nullptr;
        const long double expected = std::strtold(word.c_str(), &end);
        // strtold stops at the first character it can't use: for "5e" it reads 5 and leaves the
        // "e", so the word as a whole is no number.
        const bool whole = !word.empty() && end == word.c_str() + word.size();
        long double value = 42;
        const bool ok = wordToFloat(word, value);
        SCOPED_TRACE(word.size() < 80 ? word : word.substr(0, 40) + "...");
        ASSERT_EQ(ok, whole && !std::isinf(expected));
        if (ok) {
            // Compares bytes because == would take -0 for 0. Only ten are compared, the size of
            // the 80-bit format; the padding after them has no defined content.
            ASSERT_TRUE(std::memcmp(&value, &expected, 10) == 0);
        } else {
            ASSERT_EQ(value, 42.0L);
        }
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST_F(WordReaderTest, TextRunsAcrossLinesUpToNumberWord) {
    TWordReader reader = open("ABC First Name\r\nSecond 2.5\r\n");
    EXPECT_EQ(reader.ReadWord(), "ABC");
    // ReadText joins words with single blanks, over the line end, and stops in front of the first
    // word that is a number. NextLine below still returns "Second 2.5": reading a line's last word
    // doesn't yet leave the line.
    EXPECT_EQ(reader.ReadText(), "First Name Second");
    EXPECT_EQ(reader.ReadFloat(), 2.5L);
    EXPECT_EQ(reader.NextLine(), "Second 2.5");
    EXPECT_TRUE(reader.AtEnd());
}

TEST_F(WordReaderTest, TextBeforeNumberIsEmptyAndLeavesNumber) {
    TWordReader reader = open("XYZ 1.5");
    EXPECT_EQ(reader.ReadWord(), "XYZ");
    EXPECT_EQ(reader.ReadText(), "");
    EXPECT_EQ(reader.ReadFloat(), 1.5L);
}

TEST_F(WordReaderTest, PassesOverRunsOfEmptyLines) {
    // Lines holding only blanks or a tab are passed over like empty ones.
    TWordReader reader = open("A\r\n\r\n \r\n\t\r\nB 1\r\n\r\n\r\nC");
    EXPECT_EQ(reader.ReadWord(), "A");
    EXPECT_EQ(reader.ReadWord(), "B");
    EXPECT_EQ(reader.ReadFloat(), 1.0L);
    EXPECT_EQ(reader.ReadWord(), "C");
}

TEST_F(WordReaderTest, NoWordLeftIsIncomplete) {
    struct Row {
        const char* what;
        std::string bytes;
        int wordsFirst; // words read successfully before the failing call
        char call;      // 'w' ReadWord, 't' ReadText, 'f' ReadFloat
    };
    // In these rows the cursor is still on a line but no word follows, which is reported as an
    // incomplete file. A cursor beyond the last line is a different error, tested in
    // CallsAtEndAreListIndexErrors.
    const std::vector<Row> rows = {
        {"empty file", "", 0, 'w'},
        {"blank lines only", "  \r\n\t\r\n", 0, 'w'},
        {"word-less last line", "A\r\n   ", 1, 'w'},
        {"text never meets a number", "ABC Name\r\nMore words\r\n\r\n", 1, 't'},
        {"float after the last word", "ABC", 1, 'f'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TWordReader reader = open(row.bytes);
        EXPECT_FALSE(reader.AtEnd());
        for (int i = 0; i < row.wordsFirst; ++i) reader.ReadWord();
        try {
            if (row.call == 'w') reader.ReadWord();
            if (row.call == 't') reader.ReadText();
            if (row.call == 'f') reader.ReadFloat();
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_STREQ(e.what(), kIncomplete);
        }
    }
}

TEST_F(WordReaderTest, FloatErrorNamesLineAndItem) {
    TWordReader reader = open("1\r\n2\r\n3\r\n4\r\nA B C D\r\n");
    // Four lines are skipped and two words read, so the failing word is "C", the third of the
    // fifth line. The message counts both from 1, while the indexes count from 0.
    for (int i = 0; i < 4; ++i) reader.NextLine();
    reader.ReadWord();
    reader.ReadWord();
    try {
        reader.ReadFloat();
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(),
                     "Error on Line 5 Item 3\rA floating point number was expected but not found.");
    }
}

TEST_F(WordReaderTest, NextLineSkipsRestOfLine) {
    TWordReader reader = open("A B C\r\nD");
    EXPECT_EQ(reader.ReadWord(), "A");
    // Returns the whole line, including the word already read, and drops "B" and "C".
    EXPECT_EQ(reader.NextLine(), "A B C");
    EXPECT_EQ(reader.ReadWord(), "D");
}

TEST_F(WordReaderTest, CallsAtEndAreListIndexErrors) {
    TWordReader reader = open("A\r\nB");
    // Two calls use up both lines, leaving LineIndex at 2, equal to the line count; that is the
    // index the message names.
    reader.NextLine();
    reader.NextLine();
    ASSERT_TRUE(reader.AtEnd());
    EXPECT_THROW(reader.NextLine(), EListError);
    EXPECT_THROW(reader.ReadText(), EListError);
    try {
        reader.ReadWord();
        FAIL() << "no error";
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (2)");
    }
}

TEST(WordReaderFile, OpenFailuresGiveFileTexts) {
    test::TempFolder folder;
    folder.write("plain", "x");
    std::filesystem::create_directory(folder.file("folder"));
    struct Row {
        std::string path;
        const char* text;
    };
    // A missing file, a folder, a path that goes through a plain file as if it were a folder, and
    // a name of 300 characters, longer than the 255 that common file systems allow.
    const std::vector<Row> rows = {
        {folder.file("missing.txt"), "File not found"},
        {folder.file("folder"), "File access denied"},
        {folder.file("plain") + "/below", "Invalid filename"},
        {folder.file(std::string(300, 'n')), "Invalid filename"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        try {
            TWordReader reader(row.path);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_STREQ(e.what(), row.text);
        }
    }
}

// Feeds error numbers in directly, as a test can't fill a disk or break a drive at will. A number
// without a text of its own falls back to "I/O error" and the number, and FileError keeps the
// number for its callers.
TEST(FileErrorText, ErrorsNoFileCanProvoke) {
    EXPECT_EQ(FileErrorText(EMFILE), "Too many open files");
    EXPECT_EQ(FileErrorText(ENFILE), "Too many open files");
    EXPECT_EQ(FileErrorText(ENOSPC), "Disk full");
    EXPECT_EQ(FileErrorText(EIO), "I/O error " + std::to_string(EIO));
    EXPECT_EQ(FileError(ENOSPC).code(), ENOSPC);
}

} // namespace
} // namespace quantix
