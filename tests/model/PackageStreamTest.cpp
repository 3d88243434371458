/*
 * Checks the package format byte by byte in both directions and how package files are saved.
 * Values go through a PackageWriter into a string or a file, are compared with literal hex, and
 * come back through a PackageReader fed by a file or by a small lambda source that controls how
 * many bytes arrive at a time. Packages are mostly compared through their describe() text, since
 * that shows what a load kept even after it failed. Other tests bound what a damaged length may
 * cost in bytes read and allocated, and make a save fail at successive byte counts to see that the
 * old file stays. The tests share helpers but no state: each builds its own packages and, where it
 * needs files, its own temporary folder.
 */
#include "model/PackageStream.h"

#include "AllocationProbe.h"
#include "ModelTestSupport.h"
#include "model/Category.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace quantix {
namespace {

using test::describe;
using test::exampleBytes;
using test::hex;
using test::TempFolder;
using test::toHex;

// Collects in memory what body writes, so expected bytes can be had without a file. The Flush is
// needed because the writer hands on full buffers and holds the rest: a lone two-byte integer
// would otherwise be missing from the result.
std::string written(const std::function<void(PackageWriter&)>& body) {
    std::string out;
    PackageWriter writer([&out](const unsigned char* data, std::size_t size) {
        out.append(reinterpret_cast<const char*>(data), size);
    });
    body(writer);
    writer.Flush();
    return out;
}

TEST(PackageStreamTest, ValuesAreWrittenInTheirTaggedForms) {
    struct Row {
        const char* name;
        std::function<void(PackageWriter&)> write;
        std::string want;
    };
    const std::string s255(255, 'x');
    const std::string s256(256, 'y');
    // Integers take the shortest of three little-endian forms: tag 02 with 8 bits, 03 with 16, 04
    // with 32. The rows sit on both sides of each limit: 127 is 02 7F, but 128 no longer fits a
    // signed byte and becomes 03 80 00. Extended is tag 05, eight mantissa bytes, then sign and
    // exponent: 60 is 1.875 * 2^5, so the top mantissa byte is F0 and the exponent 16383 + 5 =
    // 4004 hex, stored as 04 40. Strings use 06 with a one-byte length up to 255 bytes, and 0C
    // with a four-byte length from 256 on.
    const std::vector<Row> rows = {
        {"false", [](PackageWriter& w) { w.WriteBoolean(false); }, hex("08")},
        {"true", [](PackageWriter& w) { w.WriteBoolean(true); }, hex("09")},
        {"list", [](PackageWriter& w) { w.WriteListBegin(); w.WriteListEnd(); }, hex("01 00")},
        {"0", [](PackageWriter& w) { w.WriteInteger(0); }, hex("02 00")},
        {"127", [](PackageWriter& w) { w.WriteInteger(127); }, hex("02 7F")},
        {"128", [](PackageWriter& w) { w.WriteInteger(128); }, hex("03 80 00")},
        {"-1", [](PackageWriter& w) { w.WriteInteger(-1); }, hex("02 FF")},
        {"-128", [](PackageWriter& w) { w.WriteInteger(-128); }, hex("02 80")},
        {"-129", [](PackageWriter& w) { w.WriteInteger(-129); }, hex("03 7F FF")},
        {"200", [](PackageWriter& w) { w.WriteInteger(200); }, hex("03 C8 00")},
        {"-32768", [](PackageWriter& w) { w.WriteInteger(-32768); }, hex("03 00 80")},
        {"32768", [](PackageWriter& w) { w.WriteInteger(32768); }, hex("04 00 80 00 00")},
        {"-32769", [](PackageWriter& w) { w.WriteInteger(-32769); }, hex("04 FF 7F FF FF")},
        {"min", [](PackageWriter& w) { w.WriteInteger(INT32_MIN); }, hex("04 00 00 00 80")},
        {"1.0", [](PackageWriter& w) { w.WriteExtended(1); },
         hex("05 00 00 00 00 00 00 00 80 FF 3F")},
        {"60.0", [](PackageWriter& w) { w.WriteExtended(60); },
         hex("05 00 00 00 00 00 00 00 F0 04 40")},
        {"empty string", [](PackageWriter& w) { w.WriteString(""); }, hex("06 00")},
        {"255 bytes", [s255](PackageWriter& w) { w.WriteString(s255); }, hex("06 FF") + s255},
        {"256 bytes", [s256](PackageWriter& w) { w.WriteString(s256); },
         hex("0C 00 01 00 00") + s256},
        {"bytes unconverted", [](PackageWriter& w) { w.WriteString("C\xB0\xB5"); },
         hex("06 03 43 B0 B5")},
    };
    // Both sides go through toHex so that a mismatch prints readable bytes instead of raw control
    // characters.
    for (const Row& row : rows) EXPECT_EQ(toHex(written(row.write)), toHex(row.want)) << row.name;
}

TEST(PackageStreamTest, WriterHandsOnFullBuffersOnly) {
    std::vector<std::size_t> pieces;
    PackageWriter writer([&pieces](const unsigned char*, std::size_t size) { pieces.push_back(size); });
    // The 5 bytes are the tag 0C and its four-byte length. Of 3005 bytes, two buffers of 1024
    // leave during the write, and 3005 - 2048 = 957 wait for the Flush.
    writer.WriteString(std::string(3000, 'a')); // 5 + 3000 bytes
    EXPECT_EQ(pieces, (std::vector<std::size_t>{1024, 1024}));
    writer.Flush();
    EXPECT_EQ(pieces, (std::vector<std::size_t>{1024, 1024, 957}));
}

TEST(PackageStreamTest, ExampleAndEmptyPackageAreWrittenByteForByte) {
    TempFolder folder;
    TCategories example;
    test::fillExample(example);
    example.SaveToFile(folder.file("example.qx"));
    // Compared with fixed bytes and not only read back, because a writer and a reader that shared
    // the same mistake would still agree with each other.
    EXPECT_EQ(toHex(test::readFile(folder.file("example.qx"))), toHex(exampleBytes()));

    TCategories back;
    back.LoadFromFile(folder.file("example.qx"));
    EXPECT_EQ(describe(back), describe(example));

    TCategories empty;
    empty.SaveToFile(folder.file("empty.qx"));
    // The smallest package: 08 for inactive, 06 00 for the empty caption, 01 and 00 for the start
    // and end of a category list with nothing in it.
    EXPECT_EQ(toHex(test::readFile(folder.file("empty.qx"))), "08 06 00 01 00");
    // back still holds the example here, so this also checks that loading an empty package removes
    // what was there.
    back.LoadFromFile(folder.file("empty.qx"));
    EXPECT_EQ(describe(back), describe(empty));
}

TEST(PackageStreamTest, FieldsAreWrittenAsTheyStand) {
    TempFolder folder;
    TCategories package;
    package.PackageName = std::string(256, 'P');
    package.AddCategory("Odd");
    TCategory& odd = package.CategoryAt(0);
    // The values from here on lie at the edges of the format: empty and 255-byte names, negative
    // zero, and indexes that point at no unit of this two-unit category. Saving and loading must
    // carry them through without correcting or clamping them.
    odd.AddUnit("a", "", 1);
    odd.AddUnit("b", std::string(255, 'n'), -0.0L);
    odd.UnitAt(1).Hidden = true;
    odd.DefaultUnit = -1;
    odd.InputUnit = 200;
    odd.SelectedUnit = 70000;
    // Far below the smallest double, so the value would turn into zero if it passed through a
    // double anywhere on the way to the file or back.
    odd.Value = -1e-4000L;
    package.SaveToFile(folder.file("odd.qx"));

    TCategories back;
    back.LoadFromFile(folder.file("odd.qx"));
    EXPECT_EQ(describe(back), describe(package));
    const std::string bytes = test::readFile(folder.file("odd.qx"));
    // The tail shows one index in each integer form: -1 as 02 FF, 200 as 03 C8 00, and 70000,
    // which is 11170 hex, as 04 70 11 01 00. A Boolean of the category (09, true) and the end of
    // the category list (00) follow.
    EXPECT_EQ(toHex(bytes.substr(bytes.size() - 12)), "02 FF 03 C8 00 04 70 11 01 00 09 00");
}

// Each row is a whole file; the reader must accept every form the format allows and fail
// with the right text on the rest, keeping what was read completely before the failure.
TEST(PackageStreamTest, ReaderAcceptsTheFormsAndReportsDamage) {
    // The offsets used below come from this layout: 0 the active flag, 1 the caption (tag, length,
    // 14 bytes), 17 the start of the category list, 18 the category name, 24 the start of the unit
    // list, 25, 28 and 37 the first unit's symbol, name and factor, 48 its two Booleans, 50 the
    // second unit, 77 the end of the units, 78 Value, 89 to 94 the three indexes, 95 a Boolean, 96
    // the final end of list. A change to the example moves them all.
    const std::string example = exampleBytes();
    // Built from a package filled in memory, so the expected text does not depend on the reader
    // under test.
    const std::string exampleText = [] {
        TCategories package;
        test::fillExample(package);
        return describe(package);
    }();
    // Also the expected text of loads that fail before anything was read, since the load has
    // emptied the package by then.
    const std::string emptyText = R"(inactive "")";
    // The example with bytes [at, at+length) replaced.
    const auto patched = [&example](std::size_t at, std::size_t length, const std::string& with) {
        // The replacement may be longer or shorter than what it replaces; the bytes after it just
        // move. For example, patched(78, 11, "02 05") swaps the 11 bytes of an Extended for a
        // two-byte integer.
        return example.substr(0, at) + with + example.substr(at + length);
    };
    // A whole category record: name L2, 01 to open its units, one unit with symbol m, name m,
    // factor 02 01 and two false Booleans, 00 to close the units, then Value 1, three indexes of 0
    // and a false Boolean.
    const std::string second = hex("06 02") + "L2" + hex("01 06 01") + "m" + hex("06 01") + "m" +
                               hex("02 01 08 08 00 02 01 02 00 02 00 02 00 08");
    // The byte at 96 ends the category list, so the second category takes its place and a new 00
    // follows it.
    const std::string twoCategories = patched(96, 1, second + hex("00"));
    const std::string twoText = exampleText + " | L2 [ m/m=1 ] v=1 d=0 i=0 s=0";

    // File writes the row's bytes, Missing leaves the path without an entry, and Folder creates a
    // directory there, so that opening fails for two different reasons.
    enum Kind { File, Missing, Folder };
    struct Row {
        const char* name;
        Kind kind;
        std::string bytes;
        const char* error; // nullptr: loads
        std::string want;
    };
    // In the failing rows, want tells how far the load got. The cut at 60 falls in the second
    // unit's name, so the unfinished category is dropped and only flag and caption remain; the cut
    // at 105 falls in the second category, so the first one stays. The row with 09 06 FF has
    // already read its flag and is therefore active with an empty caption.
    const std::vector<Row> rows = {
        {"example", File, example, nullptr, exampleText},
        {"empty package", File, hex("08 06 00 01 00"), nullptr, emptyText},
        {"trailing bytes ignored", File, example + hex("01 02 03 FF"), nullptr, exampleText},
        {"name in the long form", File, patched(18, 2, hex("0C 04 00 00 00")), nullptr,
         exampleText},
        {"Value as an 8-bit integer", File, patched(78, 11, hex("02 05")), nullptr,
         "active \"Custom Package\" | Time [ s/seconds=1 min/minutes=60 ] v=5 d=0 i=0 s=1"},
        {"Value as 16 bits", File, patched(78, 11, hex("03 00 80")), nullptr,
         "active \"Custom Package\" | Time [ s/seconds=1 min/minutes=60 ] v=-32768 d=0 i=0 s=1"},
        {"Value as 32 bits", File, patched(78, 11, hex("04 FF FF FF 7F")), nullptr,
         "active \"Custom Package\" | Time [ s/seconds=1 min/minutes=60 ] v=2147483647 d=0 i=0 "
         "s=1"},
        {"indexes in every integer form", File, patched(89, 6, hex("02 FF 03 C8 00 04 00 00 01 00")),
         nullptr,
         "active \"Custom Package\" | Time [ s/seconds=1 min/minutes=60 ] v=1 d=-1 i=200 s=65536"},
        {"Active stored as 00", File, patched(0, 1, hex("00")), nullptr,
         "in" + exampleText},
        {"unit factor as an 8-bit integer", File, patched(37, 11, hex("02 03")), nullptr,
         "active \"Custom Package\" | Time [ s/seconds=3 min/minutes=60 ] v=1 d=0 i=0 s=1"},
        {"Boolean: any byte but 09 is false", File, patched(48, 2, hex("01 09")), nullptr,
         "active \"Custom Package\" | Time [ s/seconds=1 hidden min/minutes=60 ] v=1 d=0 i=0 "
         "s=1"},
        {"second category complete", File, twoCategories, nullptr, twoText},
        {"ends inside a unit record", File, example.substr(0, 60), "Stream read error",
         R"(active "Custom Package")"},
        {"ends inside the second category", File, twoCategories.substr(0, 105),
         "Stream read error", exampleText},
        {"ends before the final end of list", File, example.substr(0, 96), "Stream read error",
         exampleText},
        {"empty file", File, "", "Stream read error", emptyText},
        {"short string past the end", File, hex("09 06 FF 41 42"), "Stream read error",
         R"(active "")"},
        {"long string past the end", File, hex("09 0C FF FF FF FF 41 42"), "Stream read error",
         R"(active "")"},
        {"integer tag where a string belongs", File, patched(1, 16, hex("02 01")),
         "Invalid property value", R"(active "")"},
        {"string tag 07", File, hex("08 07 00"), "Invalid property value", emptyText},
        {"Extended where an integer belongs", File,
         patched(89, 2, hex("05 00 00 00 00 00 00 00 80 FF 3F")), "Invalid property value",
         R"(active "Custom Package")"},
        {"string where an Extended belongs", File, patched(37, 11, hex("06 00")),
         "Invalid property value", R"(active "Custom Package")"},
        {"no start of list", File, hex("08 06 00 00"), "Invalid property value", emptyText},
        {"missing file", Missing, "", "Cannot open file ", emptyText},
        {"folder", Folder, "", "Cannot open file ", emptyText},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const std::string path = folder.file("p.qx");
        if (row.kind == File) test::writeFile(path, row.bytes);
        if (row.kind == Folder) std::filesystem::create_directory(path);

        TCategories package;
        package.AddCategory("left over"); // a load always starts from an empty catalogue
        test::ResetLargestAllocation();
        std::string error;
        try {
            package.LoadFromFile(path);
        } catch (const Exception& e) {
            error = e.what();
        }
        if (!row.error) {
            EXPECT_EQ(error, "");
        } else if (row.kind == File) {
            EXPECT_EQ(error, row.error);
        } else {
            // When the file cannot be opened, the message ends with the path as it was given;
            // errors in the contents carry no path.
            EXPECT_EQ(error, row.error + path);
        }
        // Checked after failures too, because what a broken load leaves behind is part of the
        // expected behaviour.
        EXPECT_EQ(describe(package), row.want);
        // One megabyte is far above what these small files need, but far below the FF FF FF FF
        // bytes that the long string row claims, so making room for a stated length in advance
        // would fail here.
        EXPECT_LT(test::LargestAllocation(), 1u << 20);
    }
}

// The long form of a string of `length` bytes: its tag and length.
std::string longStringHead(std::uint32_t length) {
    // Least significant byte first, as each cast keeps the low eight bits: 2,000,000,000 is
    // 77359400 hex and gives 0C 00 94 35 77.
    return hex("0C") + std::string{static_cast<char>(length), static_cast<char>(length >> 8),
                                   static_cast<char>(length >> 16),
                                   static_cast<char>(length >> 24)};
}

// A source of `bytes`, then NUL bytes up to `size`, as a sparse file reads; `handed` counts
// what it gave.
PackageReader::Source sparseSource(const std::string& bytes, std::uint64_t size,
                                   std::uint64_t& handed) {
    // bytes and handed are captured by reference and must outlive the returned source. handed is
    // also the read position, so it has to start at 0. Once it reaches size, n is 0, which tells
    // the reader that the data has ended.
    return [&bytes, size, &handed](unsigned char* buffer, std::size_t capacity) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, size - handed));
        for (std::size_t i = 0; i < n; ++i)
            buffer[i] = handed + i < bytes.size() ? static_cast<unsigned char>(bytes[handed + i]) : 0;
        handed += n;
        return n;
    };
}

// A stated length is believed only as far as its bytes arrive. A damaged length, or a file
// that claims gigabytes it does not hold (a sparse file reads as NUL bytes where it holds
// nothing), fails after little is read, and what is allocated stays within a small multiple
// of what was read. Each source holds the example with the length of one string replaced,
// then NUL bytes up to the size it claims.
TEST(PackageStreamTest, StatedLengthsCostOnlyWhatIsRead) {
    const std::string example = exampleBytes();
    constexpr std::uint64_t kSparse = std::uint64_t(1) << 31; // 2 GB
    struct Field {
        const char* name;
        std::size_t at; // of its tag and 1-byte length
    };
    const std::vector<Field> fields = {
        {"caption", 1}, {"category name", 18}, {"unit symbol", 25}, {"unit name", 28}};
    enum Length { TwoBillion, OnePastTheRest, TheRest };
    struct Row {
        const char* title;
        std::uint64_t size; // 0: the bytes alone
        Length length;
        const char* error;
    };
    // In the 2 GB rows a length that fits is expected to fail at the run of NUL bytes, and one
    // past the rest as a read error, which means it is held against the size and not found out by
    // reading. In the small file even the exact rest fails: the string takes in everything up to
    // the end, and nothing is left for the value after it.
    const std::vector<Row> rows = {
        {"2,000,000,000 of 2 GB", kSparse, TwoBillion, "Invalid property value"},
        {"one past the rest of 2 GB", kSparse, OnePastTheRest, "Stream read error"},
        {"the rest of 2 GB", kSparse, TheRest, "Invalid property value"},
        {"2,000,000,000 of a small file", 0, TwoBillion, "Stream read error"},
        {"one past the rest of a small file", 0, OnePastTheRest, "Stream read error"},
        {"the rest of a small file", 0, TheRest, "Stream read error"},
    };
    for (const Field& field : fields) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(field.name) + ", " + row.title);
            // Where the string's text begins: after its tag and the four-byte length.
            const std::uint64_t head = field.at + 5;
            // The new head has 5 bytes where the old one had 2, which makes the example 3 bytes
            // longer. With the caption at 1, the small file has 97 + 3 = 100 bytes, head is 6,
            // rest is 94, and one past the rest is 95.
            const std::uint64_t size = row.size ? row.size : example.size() + 3;
            const std::uint64_t rest = size - head;
            const std::uint64_t length = row.length == TwoBillion       ? 2000000000u
                                         : row.length == OnePastTheRest ? rest + 1
                                                                        : rest;
            const std::string bytes = example.substr(0, field.at) +
                                      longStringHead(static_cast<std::uint32_t>(length)) +
                                      example.substr(field.at + 2);
            std::uint64_t handed = 0;
            PackageReader reader(sparseSource(bytes, size, handed), size);
            TCategories package;
            test::ResetLargestAllocation();
            std::string error;
            try {
                package.ReadFrom(reader);
            } catch (const Exception& e) {
                error = e.what();
            }
            EXPECT_EQ(error, row.error);
            // At most two full reads, even when the source claims 2 GB.
            EXPECT_LE(handed, std::min<std::uint64_t>(size, 2 * kPackageReadSize));
            // Tied to the bytes handed over and not to the stated length. The 4096 leaves room for
            // small fixed costs when little was read.
            EXPECT_LE(test::AllocatedBytes(), 3 * handed + 4096);
        }
    }
}

// kHoleRun NUL bytes in a row end a string, in the buffer or read across many refills; fewer,
// or as many with text between them, are text like any other.
TEST(PackageStreamTest, ARunOfNulBytesEndsAString) {
    const std::string nuls(kHoleRun - 1, '\0');
    const std::string text(20000, 't'); // longer than a read
    struct Row {
        const char* title;
        std::string name; // of the example's first unit
        bool loads;
    };
    const std::vector<Row> rows = {
        {"one short of the run", nuls + "x", true},
        {"the run", nuls + '\0', false},
        {"two halves of a run, text between", nuls.substr(2048) + "x" + nuls.substr(2048) + '\0',
         true},
        {"one short of the run after a read", text + nuls + "x", true},
        {"the run after a read", text + nuls + '\0' + "x", false},
        {"the run at the end of a long string", text + nuls + '\0', false},
    };
    for (const Row& row : rows) {
        TCategories want;
        test::fillExample(want);
        // The name is set directly, and the writer puts it out whether or not the reader will take
        // it back, so the same code prepares the rows that load and those that fail.
        want.CategoryAt(0).UnitAt(0).Name = row.name;
        const std::string bytes = written([&](PackageWriter& w) { want.WriteTo(w); });
        // Pieces of 1000 bytes put a run across refills.
        for (const std::size_t piece : {std::size_t(1000), kPackageReadSize}) {
            SCOPED_TRACE(std::string(row.title) + ", pieces of " + std::to_string(piece));
            std::size_t pos = 0;
            PackageReader reader(
                [&](unsigned char* buffer, std::size_t capacity) {
                    const std::size_t n = std::min({capacity, piece, bytes.size() - pos});
                    std::memcpy(buffer, bytes.data() + pos, n);
                    pos += n;
                    return n;
                },
                bytes.size());
            TCategories package;
            std::string error;
            try {
                package.ReadFrom(reader);
            } catch (const Exception& e) {
                error = e.what();
            }
            if (row.loads) {
                EXPECT_EQ(error, "");
                EXPECT_EQ(package.CategoryAt(0).UnitAt(0).Name, row.name);
                // Writing the loaded package again must give the same bytes, which also covers the
                // fields that follow the long name.
                EXPECT_EQ(written([&](PackageWriter& w) { package.WriteTo(w); }), bytes);
            } else {
                EXPECT_EQ(error, "Invalid property value");
                // The name belongs to the first category, which was never completed, so no
                // category may be left.
                EXPECT_EQ(package.Count(), 0);
            }
        }
    }
}

TEST(PackageStreamTest, EveryCutOfAFileIsAReadError) {
    const std::string example = exampleBytes();
    // Runs from an empty file to one that lacks just its last byte. The final end of list has to
    // be there as well: stopping right before it is an error although the only category is
    // complete.
    for (std::size_t length = 0; length < example.size(); ++length) {
        PackageReader reader(
            [&, pos = std::size_t(0)](unsigned char* buffer, std::size_t capacity) mutable {
                const std::size_t n = std::min(capacity, length - pos);
                std::memcpy(buffer, example.data() + pos, n);
                pos += n;
                return n;
            },
            length);
        TCategories package;
        try {
            package.ReadFrom(reader);
            ADD_FAILURE() << "no error at length " << length;
        } catch (const EReadError& e) {
            EXPECT_STREQ(e.what(), "Stream read error") << length;
        }
    }
}

TEST(PackageStreamTest, EndOfListLooksWithoutConsuming) {
    const std::string bytes = hex("00 01");
    std::size_t pos = 0;
    PackageReader reader(
        [&](unsigned char* buffer, std::size_t capacity) {
            const std::size_t n = std::min(capacity, bytes.size() - pos);
            std::memcpy(buffer, bytes.data() + pos, n);
            pos += n;
            return n;
        },
        bytes.size());
    // Asked twice on purpose. If looking consumed the 00, the second call would see the 01 and
    // return false, and ReadListEnd would not find its byte.
    EXPECT_TRUE(reader.EndOfList());
    EXPECT_TRUE(reader.EndOfList());
    reader.ReadListEnd();
    EXPECT_FALSE(reader.EndOfList());
    reader.ReadListBegin();
    // Both bytes are used up. A list that is still open at the end of the data is an error, not
    // the end of the list, or a cut file would pass as a shorter one.
    EXPECT_THROW(reader.EndOfList(), EReadError);
}

// ---- Saving never destroys the previous file

// A package big enough to span several buffers.
void fillLarge(TCategories& package) {
    package.PackageName = "Large";
    // Each category takes about 420 bytes, so the package comes to about 3,400 bytes, just over
    // the three buffers that the save test asks for. Making it smaller would break that
    // precondition.
    for (int c = 0; c < 8; ++c) {
        package.AddCategory("Category " + std::to_string(c));
        TCategory& category = package.CategoryAt(c);
        for (int u = 0; u < 12; ++u)
            category.AddUnit("u" + std::to_string(u), "unit number " + std::to_string(u), u + 1);
    }
}

TEST(PackageStreamTest, ValuesSplitAcrossRefillsReadAsWhole) {
    TCategories large;
    fillLarge(large);
    // The head of this string is 0C 2C 01 00 00, so the smallest pieces split even the length
    // itself between refills.
    large.CategoryAt(1).UnitAt(2).Name = std::string(300, 'n'); // the long string form
    large.CategoryAt(2).Value = 12345678; // an integer form read as Extended
    const std::string bytes = written([&](PackageWriter& w) { large.WriteTo(w); });
    // Sources that hand out 1 to 13 bytes at a time put every value across a refill; larger
    // pieces hold some units whole, and cut others anywhere.
    for (const std::size_t piece :
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 29, 31, 37, 64, 1000}) {
        PackageReader reader(
            [&, pos = std::size_t(0)](unsigned char* buffer, std::size_t capacity) mutable {
                // The smallest of three limits: the room the reader offers, the piece size, and
                // what is left. At the end it is 0, which the reader takes as the end of the data.
                const std::size_t n = std::min({capacity, piece, bytes.size() - pos});
                std::memcpy(buffer, bytes.data() + pos, n);
                pos += n;
                return n;
            },
            bytes.size());
        TCategories package;
        package.ReadFrom(reader);
        EXPECT_EQ(describe(package), describe(large)) << piece;
    }
}

TEST(PackageStreamTest, LoadingOverALoadedPackageGivesWhatAFreshLoadGives) {
    TempFolder folder;
    TCategories big, small;
    fillLarge(big);
    big.CategoryAt(0).UnitAt(0).Hidden = true;
    test::fillExample(small);
    big.SaveToFile(folder.file("Big.qx"));
    small.SaveToFile(folder.file("Small.qx"));

    // Smaller over larger, larger over smaller, and the same again.
    TCategories package;
    // The order covers what a reused package could get wrong: Small over Big must drop surplus
    // categories and the Hidden mark, Big over Small must add what is lacking, and Big over Big
    // must not double anything.
    for (const char* name : {"Big.qx", "Small.qx", "Big.qx", "Big.qx"}) {
        TCategories fresh;
        fresh.LoadFromFile(folder.file(name));
        package.LoadFromFile(folder.file(name));
        EXPECT_EQ(describe(package), describe(fresh)) << name;
    }

    // A damaged file over a loaded package keeps only the categories read completely.
    std::string cut = test::readFile(folder.file("Big.qx"));
    // The eight categories are of equal size, so the middle of the file lies well past the first
    // and well before the last. That is what the two bounds on Count below rely on.
    cut.resize(cut.size() / 2);
    test::writeFile(folder.file("Cut.qx"), cut);
    TCategories fresh;
    EXPECT_THROW(fresh.LoadFromFile(folder.file("Cut.qx")), EReadError);
    EXPECT_THROW(package.LoadFromFile(folder.file("Cut.qx")), EReadError);
    // fresh went through the same failure, so it shows what the cut file alone yields; anything
    // more in package would be left from the earlier load.
    EXPECT_EQ(describe(package), describe(fresh));
    EXPECT_GT(package.Count(), 0);
    EXPECT_LT(package.Count(), big.Count());
}

// A category's list starts with the room the category read before needed, but never with
// more than the rest of the file can hold: after a category of 50,000 units, a small file
// costs what a small file costs.
TEST(PackageStreamTest, ACategoryStartsWithNoMoreRoomThanTheFileHolds) {
    TempFolder folder;
    {
        // The inner block destroys both large packages before the measurement, and the load into
        // loaded is there to make a category of 50,000 units the last one read.
        TCategories many;
        many.AddCategory("Many");
        for (int u = 0; u < 50000; ++u)
            many.CategoryAt(0).AppendUnit("u" + std::to_string(u), "", 1);
        many.SaveToFile(folder.file("Many.qx"));
        TCategories loaded;
        loaded.LoadFromFile(folder.file("Many.qx"));
    }
    test::writeFile(folder.file("Small.qx"), exampleBytes());
    TCategories small;
    // Reset directly before the load, after the writing of the small file, so that preparing the
    // test does not count.
    test::ResetLargestAllocation();
    small.LoadFromFile(folder.file("Small.qx"));
    // The reader's own buffer, the path as the system takes it, and the package; 400 KB when
    // the room of 50,000 units was made for it.
    EXPECT_LE(test::AllocatedBytes(), kPackageReadSize + 64 * exampleBytes().size());
    EXPECT_EQ(small.CategoryAt(0).UnitCount(), 2);
}

TEST(PackageStreamTest, SaveFailingAfterAnyByteKeepsThePreviousFile) {
    TempFolder folder;
    const std::string path = folder.file("Work.qx");
    test::writeFile(path, exampleBytes());
    TCategories large;
    fillLarge(large);
    const std::string full = written([&](PackageWriter& w) { large.WriteTo(w); });
    // Makes sure that the budgets below reach failures in the first buffer, in later ones and in
    // the final flush.
    ASSERT_GT(full.size(), 3 * kPackageBufferSize);

    // Tries each possible point of failure, from no byte written to all but the last one.
    for (std::size_t budget = 0; budget < full.size(); ++budget) {
        std::size_t left = budget;
        // Stands in for the system call and keeps its contract: it returns the count written, or
        // -1 with errno set. With requests of 1024 bytes, a budget of 1030 lets the first through,
        // cuts the second to 6 bytes and fails the third. left is captured by reference so that it
        // runs down over the calls of one save.
        const SystemWrite failing = [&left](int fd, const void* data, std::size_t size) -> long {
            if (left == 0) {
                errno = ENOSPC;
                return -1;
            }
            const std::size_t n = std::min(size, left); // a short write first, then the failure
            left -= n;
            return ::write(fd, data, n);
        };
        try {
            WritePackageFile(path, [&](PackageWriter& w) { large.WriteTo(w); }, failing);
            ADD_FAILURE() << "no error after " << budget << " bytes";
        } catch (const EWriteError& e) {
            EXPECT_STREQ(e.what(), "Stream write error");
        }
        // ASSERT stops at the first bad budget, since a damaged file would make all the following
        // rounds fail as well.
        ASSERT_EQ(test::readFile(path), exampleBytes()) << "after " << budget << " bytes";
        // The previous file must also be the only entry: whatever a failed save created on its way
        // has to be gone.
        ASSERT_EQ(folder.entries(), std::vector<std::string>{"Work.qx"}) << budget;
    }

    // Writes that come back short but make progress are finished, not failed.
    const SystemWrite dribbling = [](int fd, const void* data, std::size_t size) -> long {
        // Seven bytes per call means that a buffer of 1024 takes 147 calls, each of which must
        // continue where the last one stopped.
        return ::write(fd, data, std::min<std::size_t>(size, 7));
    };
    WritePackageFile(path, [&](PackageWriter& w) { large.WriteTo(w); }, dribbling);
    EXPECT_EQ(test::readFile(path), full);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"Work.qx"});
}

TEST(PackageStreamTest, FilesHoldExactlyTheBytesWrittenAndEachSaveReplacesTheLast) {
    // String lengths 10, 13 and 26 put the bytes 0A, 0D and 1A into the file: what a text-mode
    // file would widen to 0D 0A, or stop reading at.
    TempFolder folder;
    const std::string path = folder.file("Work.qx");
    for (const char* caption : {"kilometers", "second save", "third save"}) {
        SCOPED_TRACE(caption);
        TCategories package;
        package.PackageName = caption;
        package.AddCategory(std::string(13, 'c'));
        package.CategoryAt(0).AddUnit(std::string(26, 's'), "kilometers", 10);
        const std::string bytes = written([&](PackageWriter& w) { package.WriteTo(w); });
        package.SaveToFile(path);
        // The expected bytes were collected in memory, so any change made on the way to the disk
        // shows up here.
        EXPECT_EQ(toHex(test::readFile(path)), toHex(bytes));
        TCategories back;
        back.LoadFromFile(path);
        EXPECT_EQ(test::describe(back), test::describe(package));
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"Work.qx"});
    }
}

TEST(PackageStreamTest, SaveThatCannotCreateReportsTheFullName) {
    TempFolder folder;
    TCategories example;
    test::fillExample(example);
    struct Row {
        const char* name;
        std::string path;
    };
    const std::vector<Row> rows = {
        {"missing folder", folder.file("none/Work.qx")},
        {"a folder in the way", folder.file("Dir.qx")},
        {"no file name", folder.dir()},
    };
    // Created after the rows are built but before the first save, so it is present for all rows
    // and is the single entry the check at the end of the loop expects.
    std::filesystem::create_directory(folder.file("Dir.qx"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            example.SaveToFile(row.path);
            ADD_FAILURE() << "saved";
        } catch (const EFCreateError& e) {
            EXPECT_EQ(e.message(), "Cannot create file " + row.path);
        }
        // A failed save may leave no file behind, and it must not create the missing folder "none"
        // either.
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"Dir.qx"});
    }
}

TEST(PackageStreamTest, SaveReplacesTheFileKeepingItsPermissions) {
    TempFolder folder;
    const std::string path = folder.file("Work.qx");
    test::writeFile(path, "old contents");
    // Owner may read and write, group may read: 0640. A newly created file commonly gets 0644
    // under the usual umask of 022, so a save that puts a new file in place without carrying the
    // mode over would be noticed.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    // Reads the mode back before relying on it: where the file system does not keep these bits,
    // the comparison after the save would say nothing about the save.
    if (std::filesystem::status(path).permissions() != (std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_write |
                                                        std::filesystem::perms::group_read))
        GTEST_SKIP() << "this system keeps no POSIX permission bits (Windows keeps only read-only)";
    TCategories empty;
    empty.SaveToFile(path);
    EXPECT_EQ(toHex(test::readFile(path)), "08 06 00 01 00");
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

} // namespace
} // namespace quantix
