// Moving about the disassembly: rows of addresses, "Definition of", "Go Back", locations.
#include "debugger/disasm_navigation.h"

#include <gtest/gtest.h>

#include "debugger/disasm_rows.h"
#include "test_image.h"

namespace zt {

TEST(DisasmNavigation, FindsTheRowOfAHubAddress) {
    TMapVars map = test::LoadedTestMap();
    std::vector<TForthRow> rows = BuildDisassemblyRows(map, TWalkOptions{0x0010, false}).Rows;
    auto x = FindRowOfAddress(rows, "002C");  // X, right after its file row
    ASSERT_TRUE(x);
    EXPECT_FALSE(rows[*x].IsFile);
    EXPECT_EQ(rows[*x].Address, 28);
    EXPECT_EQ(rows[*FindRowOfAddress(rows, "0010")].Address, 0);
    EXPECT_FALSE(FindRowOfAddress(rows, "002E"));  // an operand cell has no row
    EXPECT_FALSE(FindRowOfAddress(rows, "002c"));  // compared exactly
    EXPECT_FALSE(FindRowOfAddress({}, "0010"));
}

TEST(DisasmNavigation, DefinitionOfGoesToTheCalledWord) {
    TMapVars map = test::LoadedTestMap();
    std::vector<TForthRow> rows = BuildDisassemblyRows(map, TWalkOptions{0x0010, false}).Rows;
    std::string target = DefinitionAddress(map, 106, 0x0010);  // the cell calling X
    EXPECT_EQ(target, "002C");
    EXPECT_EQ(rows[*FindRowOfAddress(rows, target)].Text, "CON16 X $5  5");
    EXPECT_EQ(DefinitionAddress(map, 9999, 0x0010), "0010");  // outside the image: code 0
    EXPECT_EQ(HubAddressText(-1), "FFFF");
    EXPECT_EQ(HubAddressText(0x12345), "2345");
}

TEST(DisasmNavigation, GoBackRetracesDefinitionStepsThenTheReturnStack) {
    TDisasmHistory history;
    history.Add("0050");  // "Definition of" from row A
    history.Add("0060");  // and then from row B
    EXPECT_EQ(history.GoBack(0x0123), "0050");
    EXPECT_EQ(history.GoBack(0x0123), "0123");
    EXPECT_TRUE(history.Empty());
    EXPECT_EQ(history.GoBack(std::nullopt), std::nullopt);
}

TEST(DisasmNavigation, LocationOfARow) {
    TMapVars map = test::LoadedTestMap();
    auto location = LocationOfRow(map, "1=12");
    ASSERT_TRUE(location);
    EXPECT_EQ(location->FileName, "{Zenthra}\\Demo\\Test.zt4");
    EXPECT_EQ(location->Line, 12);
    EXPECT_EQ(LocationOfRow(map, "0=5")->FileName, "{Zenthra}\\Kernel\\Kernel.pasm");
    for (const char* none : {"", "=5", "5", "3=1", "-1=2", "2=0", "a=b", "1=", "1=x"})
        EXPECT_FALSE(LocationOfRow(map, none)) << none;
}

}  // namespace zt
