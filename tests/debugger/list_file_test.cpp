// The .list file: the golden file, refusals, and the compile command's list-file step.
#include "debugger/list_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "debugger/compile_list_file.h"
#include "debugger/map_vars.h"
#include "support/golden.h"
#include "support/temp_folder.h"
#include "test_image.h"
#include "util/files.h"

namespace zt {

namespace fs = std::filesystem;

namespace {
// Returns the file's bytes, or the text "<not written>" when the read gives no value, so a missing
// file shows as a readable mismatch against the golden file instead of a failed access.
std::string ListFileOf(const test::TTempFolder& dir, const std::string& name) {
    return ReadFileBytes(dir / name).value_or("<not written>");
}
}  // namespace

TEST(ListFile, MatchesTheGoldenFile) {
    test::TTempFolder dir;
    TMapVars map;
    // The image words go into Tokens before the map loads; the list file is written from these
    // words, and its length is checked against the map's image size.
    map.Tokens.SetMemoryWords(test::TestImage());
    ASSERT_TRUE(map.LoadMap(test::FixturePath("test.map"), test::FixtureFolders()).Loaded);
    TListFileResult r = WriteListFile(map, dir / "Test.list", test::FixtureFolders());
    ASSERT_TRUE(r.Written) << r.Error;
    test::ExpectGolden("debugger/test.list", ListFileOf(dir, "Test.list"));
    // Writing the list also sets marks on the map: the BREAK word code and which cells are
    // breakable, so a cell at 64 can take a breakpoint while cell 0 cannot.
    EXPECT_EQ(map.BreakWordCode, 22);
    EXPECT_TRUE(map.Breakable(64));
    EXPECT_FALSE(map.Breakable(0));  // the cell at 0 is listed, not disassembled
}

TEST(ListFile, RefusesWhatItCannotListFaithfully) {
    test::TTempFolder dir;
    TLibraryFolders folders("/nowhere", dir.Path(), "/nowhere");

    TMapVars noEnd;
    noEnd.Tokens.SetMemoryWords(test::TestImage());
    // The load result is ignored: noend.map still loads, but with no end record CodeSize stays 0,
    // and that is what WriteListFile refuses.
    noEnd.LoadMap(test::FixturePath("noend.map"), folders);
    TListFileResult r = WriteListFile(noEnd, dir / "a.list", folders);
    EXPECT_FALSE(r.Written);
    EXPECT_EQ(r.Error,
              "The map gives no image size; the list file {Zenthra}\\a.list was not written.");

    TMapVars shortImage;
    std::vector<std::uint16_t> image = test::TestImage();
    // Ten words are 20 bytes, far short of the 116 bytes the end record of test.map gives, so the
    // image cannot cover what the map describes.
    image.resize(10);
    shortImage.Tokens.SetMemoryWords(image);
    shortImage.LoadMap(test::FixturePath("test.map"), folders);
    r = WriteListFile(shortImage, dir / "b.list", folders);
    EXPECT_FALSE(r.Written);
    EXPECT_EQ(r.Error,
              "The code image holds 20 bytes, the map describes 116; the list file "
              "{Zenthra}\\b.list was not written.");

    TMapVars good;
    good.Tokens.SetMemoryWords(test::TestImage());
    good.LoadMap(test::FixturePath("test.map"), folders);
    // The folder missing/folder is never created, so the file cannot be opened; the message still
    // turns the separators into backslashes.
    r = WriteListFile(good, dir / "missing/folder/c.list", folders);
    EXPECT_FALSE(r.Written);
    EXPECT_EQ(r.Error, "Cannot write the list file {Zenthra}\\missing\\folder\\c.list.");
    // Neither refusal that failed a check left a partial file behind.
    EXPECT_FALSE(FileExists(dir / "a.list") || FileExists(dir / "b.list"));
}

// The map and list names come from the output file: Demo\Test.spin leads to Demo\Test.map, and
// Test.list is written beside it with the same text a direct WriteListFile gives.
TEST(CompileListFile, WritesTheListBesideTheOutputFile) {
    test::TTempFolder dir;
    fs::create_directories(dir / "Demo");
    fs::copy_file(test::FixturePath("test.map"), dir / "Demo/Test.map");
    TLibraryFolders folders("/nowhere", dir.Path(), "/nowhere");
    TCompileFiles files = TCompileFiles::FromNames(folders, "", "{Zenthra}\\Demo\\Test.spin");

    TCompileListResult r = WriteCompileListFile(test::TestImage(), files, folders);
    EXPECT_TRUE(r.Written);
    EXPECT_TRUE(r.Messages.empty());
    test::ExpectGolden("debugger/test.list", ListFileOf(dir, "Demo/Test.list"));
}

// No map is copied this time, so the read failure comes back as the only message and no list file
// appears.
TEST(CompileListFile, ReportsAMissingMapAndWritesNothing) {
    test::TTempFolder dir;
    TLibraryFolders folders("/nowhere", dir.Path(), "/nowhere");
    TCompileFiles files = TCompileFiles::FromNames(folders, "", "{Zenthra}\\Demo\\Test.spin");
    TCompileListResult r = WriteCompileListFile(test::TestImage(), files, folders);
    EXPECT_FALSE(r.Written);
    EXPECT_EQ(r.Messages,
              std::vector<std::string>{"Cannot read the map file {Zenthra}\\Demo\\Test.map."});
    EXPECT_FALSE(FileExists(dir / "Demo/Test.list"));
}

// Skipped map records do not stop the list: the 11 problems of malformed.map, the same ones
// LoadMap reports, are passed on in Messages and M.list is still written.
TEST(CompileListFile, PassesOnSkippedMapRecords) {
    test::TTempFolder dir;
    fs::copy_file(test::FixturePath("malformed.map"), dir / "M.map");
    TLibraryFolders folders("/nowhere", dir.Path(), "/nowhere");
    // The output file is given as a real path rather than a {Zenthra} name; M.map and M.list are
    // still found beside it.
    TCompileFiles files{"", dir / "M.spin"};
    TCompileListResult r = WriteCompileListFile(test::TestImage(), files, folders);
    EXPECT_TRUE(r.Written);
    ASSERT_EQ(r.Messages.size(), 11u);
    EXPECT_EQ(r.Messages[0],
              "Map record skipped: the address is not a decimal number. Line 2 : {Zenthra}\\M.map");
    EXPECT_TRUE(FileExists(dir / "M.list"));
}

}  // namespace zt
