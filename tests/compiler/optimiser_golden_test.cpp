// The .map and .kernel files of the linker fixture project under several optimiser option
// sets, compared with golden files (set ZENTHRA_UPDATE_GOLDEN=1 to rewrite them).
#include <gtest/gtest.h>

#include <cstdlib>

#include "optimiser_test_util.h"

namespace zt {

namespace {

struct TGoldenCase {
    const char* Name;
    test::TOptions Options;
};

const TGoldenCase kGoldenCases[] = {
    {"off", {false, false, false}},
    {"on", {true, true, true}},
    {"noheaders", {true, false, false}},
};

std::string GoldenPath(const std::string& name) {
    return std::string(ZENTHRA_FIXTURES) + "/compiler/linker/" + name;
}

void ExpectGolden(const std::string& actualPath, const std::string& goldenName) {
    auto actual = ReadFileBytes(actualPath);
    ASSERT_TRUE(actual) << actualPath << " was not written";
    if (std::getenv("ZENTHRA_UPDATE_GOLDEN")) WriteFileBytes(GoldenPath(goldenName), *actual);
    auto golden = ReadFileBytes(GoldenPath(goldenName));
    ASSERT_TRUE(golden) << "missing golden file " << goldenName;
    // Line by line, so a difference shows as the records that differ.
    EXPECT_EQ(SplitLines(*actual), SplitLines(*golden)) << goldenName;
    EXPECT_EQ(*actual, *golden) << goldenName << ": same lines, different bytes (line ends?)";
}

class GoldenFiles : public testing::TestWithParam<TGoldenCase> {};

}  // namespace

TEST_P(GoldenFiles, MapAndKernelListingMatch) {
    const TGoldenCase& c = GetParam();
    test::TLinkFixture f;
    for (const char* name : {"Kernel.pasm", "Lib.zt4", "Top.zt4"})
        f.Folder.CopyFixture(std::string("linker/") + name, name);
    ASSERT_EQ(f.Run(f.File("Top.zt4"), c.Options), TCompileOutcome::Generated)
        << testing::PrintToString(f.Messages);
    ExpectGolden(f.File("Top.map"), std::string("Top.") + c.Name + ".map");
    ExpectGolden(f.File("Top.kernel"), std::string("Top.") + c.Name + ".kernel");
}

INSTANTIATE_TEST_SUITE_P(OptionSets, GoldenFiles, testing::ValuesIn(kGoldenCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace zt
