// The .map and .kernel files of the linker fixture project under several optimiser option
// sets, compared with golden files (set ZENTHRA_UPDATE_GOLDEN=1 to rewrite them).
#include <gtest/gtest.h>

#include "optimiser_test_util.h"
#include "support/golden.h"

namespace zt {

namespace {

// Name is both the suffix of the test name and the middle of the golden file names: the "on" case
// compares Top.map with golden Top.on.map.
struct TGoldenCase {
    const char* Name;
    test::TOptions Options;
};

// The flags follow TOptions' field order (RemoveHeaders, RemoveUnusedForth, RemoveUnusedKernel),
// so "noheaders" turns on only header removal.
const TGoldenCase kGoldenCases[] = {
    {"off", {false, false, false}},
    {"on", {true, true, true}},
    {"noheaders", {true, false, false}},
};

// A file the run did not write is compared as the text "<not written>", so it shows up as a
// readable golden mismatch.
void ExpectGolden(const std::string& actualPath, const std::string& goldenName) {
    test::ExpectGolden("compiler/linker/" + goldenName,
                       ReadFileBytes(actualPath).value_or("<not written>"));
}

class GoldenFiles : public testing::TestWithParam<TGoldenCase> {};

}  // namespace

TEST_P(GoldenFiles, MapAndKernelListingMatch) {
    const TGoldenCase& c = GetParam();
    test::TLinkFixture f;
    for (const char* name : {"Kernel.pasm", "Lib.zt4", "Top.zt4"})
        f.Folder.CopyFixture(std::string("compiler/linker/") + name, name);
    // The golden comparisons run only after a generated compile, and a failure prints the run's
    // messages.
    ASSERT_EQ(f.Run(f.File("Top.zt4"), c.Options), TCompileOutcome::Generated)
        << testing::PrintToString(f.Messages);
    ExpectGolden(f.File("Top.map"), std::string("Top.") + c.Name + ".map");
    ExpectGolden(f.File("Top.kernel"), std::string("Top.") + c.Name + ".kernel");
}

// The name generator gives each instance its case name, for example
// OptionSets/GoldenFiles.MapAndKernelListingMatch/noheaders.
INSTANTIATE_TEST_SUITE_P(OptionSets, GoldenFiles, testing::ValuesIn(kGoldenCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace zt
