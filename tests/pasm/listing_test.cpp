// The assembler's listing, against a golden file, and the listing line of each long.
#include <gtest/gtest.h>

#include "pasm_test_util.h"
#include "support/golden.h"
#include "util/files.h"

namespace zt {

namespace {

std::string Fixture(const std::string& name) {
    // ZENTHRA_FIXTURES supplies the fixtures root for the file path.
    return std::string(ZENTHRA_FIXTURES) + "/pasm/" + name;
}

}  // namespace

TEST(PasmListing, MatchesTheGoldenLayout) {
    auto source = ReadTextLines(Fixture("listing.pasm"));
    ASSERT_TRUE(source);
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    pasm.Reset();
    ASSERT_TRUE(pasm.AssembleLines(Fixture("listing.pasm"), 0, *source)) << pasm.ErrorMessage();
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(pasm.WriteCode(bytes)) << pasm.ErrorMessage();
    // BuildListing replaces the vector's old content rather than appending, or the golden
    // comparison would fail.
    std::vector<std::string> listing = {"old content"};
    pasm.BuildListing(listing);
    test::ExpectGoldenLines("pasm/listing.lst", listing);
}

TEST(PasmListing, ListingLineOfEachLong) {
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    pasm.Reset();
    ASSERT_TRUE(pasm.AssembleLines("k.pasm", 0,
                                   {"kreset mov kuser, par", "a b if_nc long 5", "kuser long 0"}));
    // ListingLine is indexed by slot. Slot 1 carries only its last label b and omits if_nc; label
    // a gets a line of its own only in the full listing.
    EXPECT_EQ(pasm.ListingLine(0), "kreset         mov     kuser, par ");
    EXPECT_EQ(pasm.ListingLine(1), "b              long    5");
    EXPECT_EQ(pasm.ListingLine(2), "kuser          long    0");
    std::vector<std::string> listing;
    pasm.BuildListing(listing);
    EXPECT_EQ(listing,
              (std::vector<std::string>{"kreset         mov     kuser, par ", "a",
                                        "b              long    5", "kuser          long    0"}));
}

TEST(PasmListing, EmptyAssemblyGivesAnEmptyListing) {
    TStatus status;
    TAssembler pasm(status, pasm_test::kPlainFolders);
    pasm.Reset();
    // A marker line and a trailing label produce no slots, so the listing ends empty and the "x"
    // is gone.
    ASSERT_TRUE(pasm.AssembleLines("k.pasm", 0, {"'= ONLY", "label"}));
    std::vector<std::string> listing = {"x"};
    pasm.BuildListing(listing);
    EXPECT_TRUE(listing.empty());
}

}  // namespace zt
