// Loading .map files into the image map: record forms, malformed lines, reloading.
#include <gtest/gtest.h>

#include "debugger/map_vars.h"
#include "test_image.h"

namespace zt {

using test::FixtureFolders;
using test::FixturePath;

// test.map holds file, word, line and end records; the counts below are what it gives: 27 lines, 3
// file entries, 21 words and an image size of 116.
TEST(LoadMap, ReadsTheFourRecordForms) {
    TMapVars map;
    TMapLoadResult r = map.LoadMap(FixturePath("test.map"), FixtureFolders());
    ASSERT_TRUE(r.Loaded);
    // gtest evaluates the streamed message only when the expectation fails, so front() is read
    // only when Problems is not empty.
    EXPECT_TRUE(r.Problems.empty()) << r.Problems.front();
    EXPECT_EQ(map.CodeSize, 116);
    EXPECT_EQ(map.MapLines.size(), 27u);
    ASSERT_EQ(map.MapFiles.size(), 3u);
    EXPECT_EQ(map.MapFiles[0].Address, 2);
    EXPECT_EQ(map.MapFiles[0].Name, "{Zenthra}\\Kernel\\Kernel.pasm");
    EXPECT_EQ(map.MapFiles[1].Address, 28);
    // The third file entry sits at 116, the image size, and has an empty name.
    EXPECT_EQ(map.MapFiles[2].Address, 116);
    EXPECT_EQ(map.MapFiles[2].Name, "");
    EXPECT_EQ(map.MapWords.size(), 21u);
    ASSERT_NE(map.WordAt(62), nullptr);
    EXPECT_EQ(map.WordAt(62)->Kind, 2);
    EXPECT_EQ(map.WordAt(62)->Name, "MAIN");
    EXPECT_EQ(map.WordAt(62)->Line, 10);
    // Word names are kept exactly as the map gives them, quote and parentheses included.
    EXPECT_EQ(map.WordAt(10)->Name, "(.\")");
    // An address with no word record gives nullptr, even when a line record covers it.
    EXPECT_EQ(map.WordAt(64), nullptr);
}

// Each cell takes the line of the last record at or before it: a file record restarts at
// line 0, a word record gives its definition line, a line record its line.
TEST(LoadMap, SourceLinesFollowTheRecords) {
    TMapVars map;
    map.LoadMap(FixturePath("test.map"), FixtureFolders());
    // For example, 24 and 26 both give 40 because no record starts at 26, and 30 stays at 0 after
    // the file record at 28. An odd address, a negative one and 40000 beyond the image all give 0,
    // as does 116, the end of the image.
    const std::pair<int, int> cases[] = {
        {0, 0},    {2, 5},    {4, 9},   {24, 40}, {26, 40}, {28, 0},    {30, 0},
        {32, 1},   {60, 8},   {62, 10}, {64, 11}, {74, 11}, {76, 12},   {102, 12},
        {104, 13}, {114, 13}, {116, 0}, {-2, 0},  {3, 0},   {40000, 0},
    };
    // Each case prints its address on failure, so a wrong entry in the table can be found.
    for (auto [address, line] : cases) EXPECT_EQ(map.SourceLineAt(address), line) << address;
}

// A bad line is skipped with its reason and its line number, and reading goes on; the problems
// come back in file order.
TEST(LoadMap, SkipsAndReportsRecordsThatFitNoForm) {
    TMapVars map;
    TMapLoadResult r = map.LoadMap(FixturePath("malformed.map"), FixtureFolders());
    ASSERT_TRUE(r.Loaded);
    const std::string at = " : {Zenthra}\\malformed.map";
    const std::vector<std::string> expected = {
        "Map record skipped: the address is not a decimal number. Line 2" + at,
        "Map record skipped: the address is odd. Line 3" + at,
        "Map record skipped: the address lies beyond the 32768-byte image. Line 4" + at,
        "Map record skipped: unknown record kind. Line 7" + at,
        "Map record skipped: unknown record kind. Line 8" + at,
        "Map record skipped: the line number is missing or not a decimal number. Line 9" + at,
        "Map record skipped: a line record has more than 3 fields. Line 10" + at,
        "Map record skipped: the line number is missing or not a decimal number. Line 11" + at,
        "Map record skipped: its address is below the previous record's. Line 12" + at,
        "Map record skipped: a second word record for the same address. Line 14" + at,
        "Map record skipped: it follows the end record. Line 17" + at,
    };
    EXPECT_EQ(r.Problems, expected);

    // The good records between the bad ones still count.
    EXPECT_EQ(map.CodeSize, 10);
    ASSERT_EQ(map.MapWords.size(), 3u);
    EXPECT_EQ(map.WordAt(4)->Name, ";;");
    // The literal is split after \xA6 because a following hex digit would otherwise extend the
    // escape; here the field separator stays inside the name.
    EXPECT_EQ(map.WordAt(6)->Name,
              "A\xA6"
              "B");  // a name holding the separator
    EXPECT_EQ(map.WordAt(6)->Line, 12);
    const std::pair<int, int> lines[] = {{2, 5}, {4, 9}, {6, 12}, {8, 20}, {10, 0}};
    for (auto [address, line] : lines) EXPECT_EQ(map.SourceLineAt(address), line) << address;
}

// A map with no end record still counts as loaded, but CodeSize stays 0 and a single problem
// explains why.
TEST(LoadMap, MapWithoutEndRecordHasNoImageSize) {
    TMapVars map;
    TMapLoadResult r = map.LoadMap(FixturePath("noend.map"), FixtureFolders());
    ASSERT_TRUE(r.Loaded);
    EXPECT_EQ(map.CodeSize, 0);
    ASSERT_EQ(r.Problems.size(), 1u);
    EXPECT_EQ(r.Problems[0],
              "The map file {Zenthra}\\noend.map has no end record; the image size is unknown.");
}

// The failed second load leaves nothing from the first one: the size, the words and the files are
// all cleared, and Error names the missing file.
TEST(LoadMap, MissingFileIsAClearErrorAndLeavesAnEmptyModel) {
    TMapVars map;
    map.LoadMap(FixturePath("test.map"), FixtureFolders());
    TMapLoadResult r = map.LoadMap(FixturePath("absent.map"), FixtureFolders());
    EXPECT_FALSE(r.Loaded);
    EXPECT_EQ(r.Error, "Cannot read the map file {Zenthra}\\absent.map.");
    EXPECT_EQ(map.CodeSize, 0);
    EXPECT_TRUE(map.MapWords.empty());
    EXPECT_TRUE(map.MapFiles.empty());
}

// Marks set while the first map was loaded (BREAK word code, breakable cells and soft breaks) do
// not survive loading a second map.
TEST(LoadMap, SecondMapReplacesTheFirstAndClearsTheMarks) {
    TMapVars map;
    map.LoadMap(FixturePath("test.map"), FixtureFolders());
    map.BreakWordCode = 22;
    map.SetBreakable(64);
    map.SetSoftBreak(64, true);
    TMapLoadResult r = map.LoadMap(FixturePath("second.map"), FixtureFolders());
    EXPECT_TRUE(r.Problems.empty());
    EXPECT_EQ(map.CodeSize, 6);
    ASSERT_EQ(map.MapWords.size(), 1u);
    EXPECT_EQ(map.WordAt(2)->Name, "ONE");
    ASSERT_EQ(map.MapFiles.size(), 2u);
    // A file name that is not under the {Zenthra} folder is kept as the map gives it.
    EXPECT_EQ(map.MapFiles[0].Name, "/home/u/Other.zt4");
    EXPECT_EQ(map.MapLines.size(), 3u);
    EXPECT_EQ(map.BreakWordCode, 0);
    EXPECT_FALSE(map.Breakable(64));
    EXPECT_FALSE(map.SoftBreak(64));
    EXPECT_EQ(map.SourceLineAt(64), 0);  // lines of the first map are gone
    EXPECT_EQ(map.SourceLineAt(4), 3);
}

// LoadMapLines takes ready-made lines plus a name for messages; empty and blank-only lines are
// passed over without a problem, and the last record, at 4, gives CodeSize 4.
TEST(LoadMap, AcceptsLineFeedOnlyAndBlankLines) {
    TMapVars map;
    // Each literal is split after \xA6 because the next character ('a' or '2') is a hex digit and
    // would become part of the escape.
    TMapLoadResult r = map.LoadMapLines({"2\xA6-1\xA6"
                                         "a.zt4",
                                         "",
                                         "2\xA6"
                                         "2\xA6W\xA6"
                                         "1",
                                         "   ", "4\xA6-1\xA6"},
                                        "a.map");
    EXPECT_TRUE(r.Problems.empty());
    EXPECT_EQ(map.CodeSize, 4);
    EXPECT_EQ(map.WordAt(2)->Name, "W");
}

// Marks exist only for even addresses from 0 to 32768 inclusive; setting any other address is
// ignored silently, and reading it gives false.
TEST(MapMarks, AccessorsIgnoreAddressesOutsideTheImage) {
    TMapVars map;
    for (int address : {-2, -1, 3, 32770, 65536, 1 << 30}) {
        map.SetBreakable(address);
        map.SetSoftBreak(address, true);
        EXPECT_FALSE(map.Breakable(address)) << address;
        EXPECT_FALSE(map.SoftBreak(address)) << address;
    }
    // 32768, the end of a 32768-byte image, is still accepted and keeps both kinds of mark until
    // ClearMarks.
    map.SetBreakable(32768);
    map.SetSoftBreak(32768, true);
    EXPECT_TRUE(map.Breakable(32768));
    EXPECT_TRUE(map.SoftBreak(32768));
    map.SetSoftBreak(32768, false);
    EXPECT_FALSE(map.SoftBreak(32768));
    map.ClearMarks();
    EXPECT_FALSE(map.Breakable(32768));
}

}  // namespace zt
