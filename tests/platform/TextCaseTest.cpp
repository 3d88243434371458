// Folding typed text for finding: letter case and the code page's accents.

#include "platform/TextCase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantix {
namespace {

TEST(TextCaseTest, FoldCharTakesCaseAndAccentsAway) {
    // Unsigned, because plain char may be signed: 0xE9 would then be -23 and would not equal the
    // byte value written in the table.
    struct Row {
        unsigned char in;
        unsigned char out;
    };
    const std::vector<Row> rows = {
        {'a', 'A'},
        {'Z', 'Z'},
        {'5', '5'},
        {' ', ' '},
        {0xE9, 'E'},
        {0xC9, 'E'},
        {0xE5, 'A'},
        {0xC5, 'A'},
        {0xE7, 'C'},
        {0xF1, 'N'},
        {0xF8, 'O'},
        {0xFD, 'Y'},
        {0xFF, 'Y'},
        {0x9F, 'Y'},
        {0x9A, 'S'},
        {0x8A, 'S'},
        {0x9E, 'Z'},
        {0x8E, 'Z'},
        {0xB2, '2'},
        {0xB3, '3'},
        {0xB9, '1'},
        // No plain form: case only, or nothing.
        {0xE6, 0xC6},
        {0xF0, 0xD0},
        {0xFE, 0xDE},
        {0x9C, 0x8C},
        {0xDF, 0xDF},
        {0xB5, 0xB5},
        {0xB0, 0xB0},
        {0xD7, 0xD7},
        {0xF7, 0xF7},
        {0x80, 0x80},
    };
    for (const Row& row : rows) {
        // As an int, the trace shows the byte's number; a character above 0x7F might not print
        // readably.
        SCOPED_TRACE(static_cast<int>(row.in));
        EXPECT_EQ(static_cast<unsigned char>(AnsiFoldChar(static_cast<char>(row.in))), row.out);
    }
    // Folding runs over the whole text: C5 gives A, F6 gives O and B2 gives 2, while the space
    // stays.
    EXPECT_EQ(AnsiFoldText("\xC5ngstr\xF6m m\xB2"), "ANGSTROM M2");
}

} // namespace
} // namespace quantix
