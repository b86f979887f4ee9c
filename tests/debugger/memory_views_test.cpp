// Stack items and the hub and cog dumps as the debugger shows them.
#include "debugger/memory_views.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(MemoryViews, StackItemShowsHexAndSignedDecimal) {
    EXPECT_EQ(StackItemText(-1), "$FFFFFFFF  -1");
    EXPECT_EQ(StackItemText(0x1234), "$00001234  4660");
    EXPECT_EQ(StackItemText(INT32_MIN), "$80000000  -2147483648");
}

TEST(MemoryViews, HubLinesHoldSixteenBytesEachEndingWithASpace) {
    std::string bytes;
    for (int i = 1; i <= 20; ++i) bytes.push_back(static_cast<char>(i));
    auto lines = HubDumpLines(bytes);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "0000  01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 ");
    EXPECT_EQ(lines[1], "0010  11 12 13 14 ");
    EXPECT_EQ(HubDumpLines(std::string(32768, '\xFF')).size(), 2048u);
}

TEST(MemoryViews, CogLinesPairRegistersWithListingLines) {
    std::string longs(4 * 7, '\0');
    longs[20] = 0x78, longs[21] = 0x56, longs[22] = 0x34, longs[23] = 0x12;  // register 5
    longs[24] = '\xEF', longs[25] = '\xCD', longs[26] = '\xAB';              // register 6
    std::vector<std::string> listing = {"r0", "' first comment",   "' second", "r1", "", "r3", "r4",
                                        "X",  "' trailing comment"};
    auto lines = CogDumpLines(longs, listing);
    std::vector<std::pair<std::string, bool>> got;
    for (const auto& line : lines) got.emplace_back(line.Text, line.Comment);
    std::string indent(15, ' ');
    std::vector<std::pair<std::string, bool>> expected = {
        {"000  00000000  r0", false}, {indent + "' first comment", true},
        {indent + "' second", true},  {"001  00000000  r1", false},
        {"002  00000000  ", false},  // an empty listing line is a register's line
        {"003  00000000  r3", false}, {"004  00000000  r4", false},
        {"005  12345678  X", false},  {indent + "' trailing comment", true},
        {"006  00abcdef  ", false},  // lower case; the listing has run out
    };
    EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace zt
