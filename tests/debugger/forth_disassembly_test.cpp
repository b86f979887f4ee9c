// The disassembly tab's state: building at a break, rebuild rules, selection and history.
#include "debugger/forth_disassembly.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_image.h"

namespace zt {

namespace fs = std::filesystem;

namespace {
constexpr std::uint16_t kCodeBase = 0x0010;

// The hub of a target whose image lies at kCodeBase, read through the debug link.
std::optional<std::string> ReadTestHub(std::uint16_t start, int count) {
    std::string hub(0x10000, '\0');
    std::vector<std::uint16_t> words = test::TestImage();
    for (std::size_t i = 0; i < words.size(); ++i) {
        hub[kCodeBase + 2 * i] = static_cast<char>(words[i] & 0xFF);
        hub[kCodeBase + 2 * i + 1] = static_cast<char>(words[i] >> 8);
    }
    return hub.substr(start, static_cast<std::size_t>(count));
}

class ForthDisassemblyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder per test: ctest runs the tests in parallel processes.
        dir_ = std::string(ZENTHRA_BINARY_DIR) + "/test_tmp/debugger_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_ + "/Demo");
        fs::copy_file(test::FixturePath("test.map"), dir_ + "/Demo/Test.map");
        folders_ = TLibraryFolders("/nowhere", dir_, "/nowhere");
        files_ = TCompileFiles::FromNames(folders_, "", "{Zenthra}\\Demo\\Test.spin");
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string dir_;
    TLibraryFolders folders_;
    TCompileFiles files_;
};
}  // namespace

TEST_F(ForthDisassemblyTest, BuildsAtTheFirstBreakAndAgainAfterAChange) {
    TForthDisassembly view(folders_, files_);
    EXPECT_EQ(view.Map(), nullptr);
    EXPECT_TRUE(view.NeedsRebuild());
    int reads = 0;
    auto reader = [&](std::uint16_t start, int count) {
        ++reads;
        EXPECT_EQ(start, kCodeBase);
        EXPECT_EQ(count, 116);
        return ReadTestHub(start, count);
    };
    TBuildResult r = view.BuildDisassembly(reader, kCodeBase);
    EXPECT_TRUE(r.Built);
    EXPECT_TRUE(r.Problems.empty());
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(view.Rows().size(), 40u);
    EXPECT_EQ(view.Map()->BreakWordCode, 22);
    EXPECT_EQ(view.LoadedMapFor(), dir_ + "/Demo/Test.map");
    EXPECT_FALSE(view.NeedsRebuild());

    files_ = TCompileFiles::FromNames(folders_, "", "{Zenthra}\\Demo\\Other.spin");
    EXPECT_TRUE(view.NeedsRebuild());
    files_ = TCompileFiles::FromNames(folders_, "", "{Zenthra}\\Demo\\Test.spin");
    EXPECT_FALSE(view.NeedsRebuild());
    view.ClearMap();  // a compile started
    EXPECT_EQ(view.Map(), nullptr);
    EXPECT_TRUE(view.NeedsRebuild());
}

TEST_F(ForthDisassemblyTest, FailedBuildsAreTriedAgainAtTheNextBreak) {
    TForthDisassembly view(folders_, files_);
    TBuildResult r = view.BuildDisassembly(
        [](std::uint16_t, int) { return std::optional<std::string>(); }, kCodeBase);
    EXPECT_FALSE(r.Built);
    EXPECT_EQ(r.Error, "");  // the timed-out wait has ended the command silently
    EXPECT_TRUE(view.Rows().empty());
    EXPECT_TRUE(view.NeedsRebuild());

    files_ = TCompileFiles::FromNames(folders_, "", "{Zenthra}\\Demo\\Absent.spin");
    r = view.BuildDisassembly(ReadTestHub, kCodeBase);
    EXPECT_FALSE(r.Built);
    EXPECT_EQ(r.Error, "Cannot read the map file {Zenthra}\\Demo\\Absent.map.");
    EXPECT_TRUE(view.NeedsRebuild());

    // A read that returns less than the map's image: the rows stop where the bytes do.
    files_ = TCompileFiles::FromNames(folders_, "", "{Zenthra}\\Demo\\Test.spin");
    r = view.BuildDisassembly([](std::uint16_t start, int) { return ReadTestHub(start, 60); },
                              kCodeBase);
    EXPECT_TRUE(r.Built);
    EXPECT_EQ(r.Problems,
              std::vector<std::string>{"The code image holds 60 bytes; the map describes 116."});
    EXPECT_EQ(view.Rows().back().Address, 58);
}

TEST_F(ForthDisassemblyTest, SelectionShowsEachNewLocationOnce) {
    TForthDisassembly view(folders_, files_);
    view.BuildDisassembly(ReadTestHub, kCodeBase);
    std::size_t dup = *view.GotoAddress("0050");       // relative 64, line 11
    std::size_t lit = *view.GotoAddress("0052");       // relative 66, line 11 too
    std::size_t file = *view.GotoAddress("0010") - 1;  // the file row before address 0
    ASSERT_TRUE(view.Rows()[file].IsFile);

    auto shown = view.SelectRow(dup);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->FileName, "{Zenthra}\\Demo\\Test.zt4");
    EXPECT_EQ(shown->Line, 11);
    EXPECT_FALSE(view.SelectRow(lit));   // same location: the source window stays
    EXPECT_FALSE(view.SelectRow(file));  // a file row has no location
    EXPECT_TRUE(view.SelectRow(lit));    // changed again
    EXPECT_FALSE(view.SelectRow(9999));
}

TEST_F(ForthDisassemblyTest, DefinitionOfAndGoBack) {
    TForthDisassembly view(folders_, files_);
    EXPECT_FALSE(view.DefinitionOf(0));  // no map yet
    view.BuildDisassembly(ReadTestHub, kCodeBase);
    std::size_t a = *view.GotoAddress("007A");  // relative 106: calls X
    std::size_t x = *view.DefinitionOf(a);
    EXPECT_EQ(view.Rows()[x].Text, "CON16 X $5  5");
    std::size_t b = *view.GotoAddress("0050");  // relative 64: calls DUP
    std::size_t dup = *view.DefinitionOf(b);
    EXPECT_EQ(view.Rows()[dup].Text, "CORE: DUP");

    EXPECT_EQ(view.GoBack(kCodeBase + 104), a);
    EXPECT_EQ(view.GoBack(kCodeBase + 104), view.GotoAddress("0078"));  // the return stack
    EXPECT_FALSE(view.GoBack(std::nullopt));
}

}  // namespace zt
