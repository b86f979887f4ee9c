// The Forth disassembly: every row kind, operands, the grid's rows and the image's end.
#include "debugger/forth_disasm.h"

#include <gtest/gtest.h>

#include "debugger/code_image.h"
#include "debugger/disasm_rows.h"
#include "debugger/map_vars.h"
#include "test_image.h"

namespace zt {

namespace {
// A map in lines, separators written as "|".
TMapLoadResult LoadLines(TMapVars& map, std::vector<std::string> lines) {
    // Rewrites each '|' in place so the tests can write map records readably; the lines were taken
    // by value, so the caller's list is untouched.
    for (std::string& line : lines)
        for (char& c : line)
            if (c == '|') c = TMapVars::kSeparator;
    // Hands the lines over under the name "t.map"; most callers ignore the returned result.
    return map.LoadMapLines(std::move(lines), "t.map");
}
}  // namespace

// One expected row: its relative address, cell dump (four hex digits per cell, each followed by a
// space), text, address of the next row, and whether it starts a word.
struct RowCase {
    int Address;
    const char* WordCodes;
    const char* Text;
    int Next;
    bool WordStart;
};

// Each row is disassembled with hub address 0, so the branch targets below are relative. A worked
// target: (JMP) at 92 has the offset $FFF0 (-16) added to its operand's address 94, giving 78,
// shown as 004E.
TEST(DisassembleRow, EveryRowKind) {
    TMapVars map = test::LoadedTestMap();
    const RowCase cases[] = {
        {2, "0100 ", "CORE: ENTER", 4, true},
        {26, "0000 ", "   ", 28, false},  // a code that names no word
        {28, "0110 0005 ", "CON16 X $5  5", 32, true},
        {32, "0111 000186A0 ", "CON32 BIG $186A0  100000", 38, true},
        {38, "0112 0000 ", "VAR16 V $0  0", 42, true},
        {42, "0112 00000000 ", "VAR32 W $0  0", 48, true},
        {48, "0113 0006 ", "USER16 U $6  6", 52, true},
        {52, "0112 ", "CREATE B", 54, true},
        {56, "0114 ", "PASM: P", 58, true},
        {60, "0000 ", "??? ODD", 62, true},
        {62, "0100 ", ": MAIN", 64, true},
        {64, "0018 ", "  DUP ", 66, false},
        {66, "0006 FFFF ", "  (LIT16) $FFFF  65535", 70, false},
        {70, "0008 FFFFFFFF ", "  (LIT32) $FFFFFFFF  -1", 76, false},
        {76, "000A 4805 6C65 6F6C ", "  (.\") Hello", 84, false},
        {84, "000C 0000 ", "  (S\") ", 88, false},
        {88, "000E 0006 ", "  (IF) 0060", 92, false},
        {92, "0010 FFF0 ", "  (JMP) 004E", 96, false},
        {96, "0012 FFFA ", "  (LOOP) 005C", 100, false},
        {100, "0014 0002 ", "  (+LOOP) 0068", 104, false},
        {104, "0016 ", "  Break ", 106, false},
        {108, "000A 4802 2069 ", "  (.\") Hi", 114, false},
    };
    // The row length comes from the operands. CON32 at 32 spans a code cell plus four bytes, so
    // the next row is at 38. The (.") at 76 has length 5 in the low byte of $4805, so it needs 76
    // + 2 + 1 + 5 = 84.
    for (const RowCase& c : cases) {
        TDisasmRow row = DisassembleRow(map, c.Address, 0);
        EXPECT_EQ(row.WordCodes, c.WordCodes) << c.Address;
        EXPECT_EQ(row.Text, c.Text) << c.Address;
        EXPECT_EQ(row.NextAddress, c.Next) << c.Address;
        EXPECT_EQ(row.WordStart, c.WordStart) << c.Address;
        EXPECT_FALSE(row.Truncated) << c.Address;
        // Only a body row's own cell takes breakpoints; operands and code fields never do.
        EXPECT_EQ(map.Breakable(c.Address), !c.WordStart) << c.Address;
        // Every operand cell inside the row, from Address + 2 up to Next, refuses breakpoints.
        for (int a = c.Address + 2; a < c.Next; a += 2) EXPECT_FALSE(map.Breakable(a)) << a;
    }
}

// BreakWordCode stays 0 until a row is disassembled; the row at 22 records 22 as the break word's
// code.
TEST(DisassembleRow, FindsBreakWithoutRegardToCase) {
    TMapVars map = test::LoadedTestMap();
    EXPECT_EQ(map.BreakWordCode, 0);
    DisassembleRow(map, 22, 0);
    EXPECT_EQ(map.BreakWordCode, 22);
}

// The offset is added to the operand's address 0x102: 0x102 - 0x10 = 0xF2, then the hub address is
// added back, giving 0x102.
TEST(DisassembleRow, BranchTargetsInTheGridAddTheHubAddress) {
    // A (JMP) at $0100 with the offset $FFF0, image at hub $0010.
    TMapVars map;
    // 0x104 zero bytes, except code 2 at 0x100 and its operand at 0x102. The end record 260 is
    // 0x104, so the image and map agree.
    std::vector<std::uint16_t> image(0x104 / 2, 0);
    image[0x100 / 2] = 2;
    image[0x102 / 2] = 0xFFF0;
    map.Tokens.SetMemoryWords(image);
    LoadLines(map, {"2|-1|a.zt4", "2|1|(JMP)|0", "260|-1|"});
    EXPECT_EQ(DisassembleRow(map, 0x100, 0x0010).Text, "  (JMP) 0102");
    EXPECT_EQ(DisassembleRow(map, 0x100, 0).Text, "  (JMP) 00F2");
}

// One cut-short map: its end record, the row to disassemble, and what that row may still show.
struct TruncatedCase {
    const char* EndRecord;
    int Address;
    const char* WordCodes;
    const char* Text;
};

// A map whose image ends inside an operand: the row shows what it could read and stops at
// the end of the image; nothing past the image is read.
TEST(DisassembleRow, OperandsRunningPastTheImageEnd) {
    // Each end record falls inside the row's operands. For example, "68|-1|" ends the image at 68,
    // so (LIT16) at 66 keeps its code cell but loses its operand, and NextAddress becomes
    // CodeSize.
    const TruncatedCase cases[] = {
        {"68|-1|", 66, "0006 ", "  (LIT16) <past end of image>"},
        {"74|-1|", 70, "0008 ", "  (LIT32) <past end of image>"},
        {"82|-1|", 76, "000A 4805 6C65 ", "  (.\") <past end of image>"},
        {"34|-1|", 32, "0111 ", "CON32 BIG <past end of image>"},
        {"90|-1|", 88, "000E ", "  (IF) <past end of image>"},
    };
    for (const TruncatedCase& c : cases) {
        TMapVars map;
        map.Tokens.SetMemoryWords(test::TestImage());
        LoadLines(map, {"2|-1|a.zt4", "6|1|(LIT16)|0", "8|1|(LIT32)|0", "10|1|(.\")|0",
                        "14|1|(IF)|0", "32|4|BIG|0", c.EndRecord});
        TDisasmRow row = DisassembleRow(map, c.Address, 0);
        EXPECT_EQ(row.WordCodes, c.WordCodes) << c.EndRecord;
        EXPECT_EQ(row.Text, c.Text) << c.EndRecord;
        EXPECT_TRUE(row.Truncated) << c.EndRecord;
        EXPECT_EQ(row.NextAddress, map.CodeSize) << c.EndRecord;
    }
}

TEST(DisassembleRow, LongStringInAShortImageStopsAtItsEnd) {
    TMapVars map;
    // The string's length byte says 255, and the map's end says 32768. The image holds only six
    // bytes, so the row stops at 6: the image's size limits the read, not the map.
    map.Tokens.SetMemoryWords(std::vector<std::uint16_t>{0, 4, 0x41FF});  // length 255
    LoadLines(map, {"2|-1|a.zt4", "4|1|(S\")|0", "32768|-1|"});
    TDisasmRow row = DisassembleRow(map, 2, 0);
    EXPECT_EQ(row.Text, "  (S\") <past end of image>");
    EXPECT_TRUE(row.Truncated);
    EXPECT_EQ(row.NextAddress, 6);

    // An address past the image gives an empty dump. NextAddress still moves past it.
    TDisasmRow beyond = DisassembleRow(map, 40, 0);
    EXPECT_EQ(beyond.Text, "<past end of image>");
    EXPECT_EQ(beyond.WordCodes, "");
    EXPECT_GT(beyond.NextAddress, 40);
}

// "\x34\x12" reads as $1234. Cell refuses negative, odd and past-the-end addresses, while ValueAt
// gives 0 there.
TEST(CodeImage, HubBytesAreLowByteFirstAndReadsStayInside) {
    TCodeImage image;
    EXPECT_TRUE(image.SetHubBytes(std::string("\x34\x12\xCD\xAB", 4)));
    EXPECT_EQ(image.SizeBytes(), 4);
    EXPECT_EQ(image.Cell(0), 0x1234);
    EXPECT_EQ(image.Cell(2), 0xABCD);
    for (int address : {-2, 1, 4, 6, 1 << 20}) EXPECT_FALSE(image.Cell(address)) << address;
    EXPECT_EQ(image.ValueAt(4), 0);

    // Three bytes are rejected but still load their one whole cell.
    EXPECT_FALSE(image.SetHubBytes(std::string("\x01\x02\x03", 3)));  // odd last byte dropped
    EXPECT_EQ(image.SizeBytes(), 2);
    // Three cells too many are rejected, and the image keeps the first kMaxCells.
    std::vector<std::uint16_t> tooMany(TCodeImage::kMaxCells + 3, 7);
    EXPECT_FALSE(image.SetMemoryWords(tooMany));
    EXPECT_EQ(image.SizeBytes(), TCodeImage::kMaxCells * 2);
}

// Built with hub base $0010. File rows take the hub address of the row after them, show "File:" in
// the code column and carry no location. Locations read "file index=line".
TEST(DisassemblyRows, GridRowsWithFileRowsAndLocations) {
    TMapVars map = test::LoadedTestMap();
    TForthRows rows = BuildDisassemblyRows(map, TWalkOptions{0x0010, false});
    EXPECT_EQ(rows.Problem, "");
    ASSERT_EQ(rows.Rows.size(), 40u);

    const TForthRow& first = rows.Rows[0];
    EXPECT_TRUE(first.IsFile);
    EXPECT_EQ(first.HubAddress, "0010");
    EXPECT_EQ(first.WordCodes, "File:");
    EXPECT_EQ(first.Text, "{Zenthra}\\Kernel\\Kernel.pasm");
    EXPECT_EQ(first.Location, "");

    const TForthRow& zero = rows.Rows[1];  // the grid disassembles the cell at 0 as well
    EXPECT_EQ(zero.Address, 0);
    EXPECT_EQ(zero.Text, "   ");
    EXPECT_EQ(zero.Location, "0=0");

    // Relative 28 plus the base $10 gives the hub address $2C.
    const TForthRow& second = rows.Rows[15];
    EXPECT_TRUE(second.IsFile);
    EXPECT_EQ(second.Address, 28);
    EXPECT_EQ(second.HubAddress, "002C");
    EXPECT_EQ(second.Text, "{Zenthra}\\Demo\\Test.zt4");

    EXPECT_EQ(rows.Rows[16].Text, "CON16 X $5  5");
    EXPECT_EQ(rows.Rows[16].Location, "1=0");
    EXPECT_EQ(rows.Rows[2].Location, "0=5");

    const TForthRow& jump = rows.Rows[33];
    EXPECT_EQ(jump.Address, 92);
    EXPECT_EQ(jump.HubAddress, "006C");
    EXPECT_EQ(jump.Text, "  (JMP) 005E");  // $0010 + $FFF0 + 94
    EXPECT_EQ(jump.Location, "1=12");
    EXPECT_EQ(rows.Rows.back().Text, "  ;; ");
    EXPECT_EQ(map.BreakWordCode, 22);
}

// 40 cells are 80 bytes. The last row, the (.") at 76, needs bytes up to 84, so it is cut short
// and ends the rows.
TEST(DisassemblyRows, ShortImageStopsTheRowsAndSaysSo) {
    TMapVars map;
    std::vector<std::uint16_t> image = test::TestImage();
    image.resize(40);  // 80 bytes of the 116 the map describes
    map.Tokens.SetMemoryWords(image);
    map.LoadMap(test::FixturePath("test.map"), test::FixtureFolders());
    TForthRows rows = BuildDisassemblyRows(map, TWalkOptions{0, false});
    EXPECT_EQ(rows.Problem, "The code image holds 80 bytes; the map describes 116.");
    ASSERT_FALSE(rows.Rows.empty());
    EXPECT_EQ(rows.Rows.back().Address, 76);
    EXPECT_TRUE(rows.Rows.back().Truncated);
}

// Without an end record the map gives no code size, and the walk makes no rows.
TEST(DisassemblyRows, MapWithoutEndRecordGivesNoRows) {
    TMapVars map;
    map.Tokens.SetMemoryWords(test::TestImage());
    map.LoadMap(test::FixturePath("noend.map"), test::FixtureFolders());
    EXPECT_TRUE(BuildDisassemblyRows(map, TWalkOptions{}).Rows.empty());
}

// An end at 4 gives three rows: a file row with no name, then the cells at 0 and 2, all in file 0.
TEST(DisassemblyRows, MapWithOnlyAnEndRecord) {
    TMapVars map;
    map.Tokens.SetMemoryWords(std::vector<std::uint16_t>{0, 0x0100});
    LoadLines(map, {"4|-1|"});
    TForthRows rows = BuildDisassemblyRows(map, TWalkOptions{});
    ASSERT_EQ(rows.Rows.size(), 3u);
    EXPECT_TRUE(rows.Rows[0].IsFile);
    EXPECT_EQ(rows.Rows[0].Text, "");
    EXPECT_EQ(rows.Rows[2].Location, "0=0");
}

TEST(DisassemblyRows, FileRecordInsideAnOperandStillStartsItsFile) {
    TMapVars map;
    map.Tokens.SetMemoryWords(std::vector<std::uint16_t>{0, 0x0102, 2, 7, 2, 9, 0, 0});
    LoadLines(map, {"2|-1|a.zt4", "2|1|(LIT16)|0", "10|-1|b.zt4", "14|0|4", "16|-1|"});
    TForthRows rows = BuildDisassemblyRows(map, TWalkOptions{});
    std::vector<std::string> texts;
    for (const TForthRow& row : rows.Rows) texts.push_back(row.Text + "@" + row.Location);
    const std::vector<std::string> expected = {
        "a.zt4@", "   @0=0", "CORE: (LIT16)@0=0", "  (LIT16) $7  7@0=0", "  (LIT16) $9  9@0=0",
        "b.zt4@", "   @1=0", "   @1=4",
    };
    EXPECT_EQ(texts, expected);
}

}  // namespace zt
