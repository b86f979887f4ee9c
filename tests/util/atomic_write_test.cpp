// File helpers that guard the user's files: the atomic replace and the change stamp.
#include "util/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace zt {
namespace {

class FilesTest : public testing::Test {
  protected:
    std::string Path(const char* name) const { return temp_ / name; }
    test::TTempFolder temp_;
    const std::string& folder_ = temp_.Path();
};

TEST_F(FilesTest, AtomicWriteReplacesAndLeavesNoTemporary) {
    std::string path = Path("a.zt4");
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteFileAtomically(path, "new text"));
    EXPECT_EQ(ReadFileBytes(path), "new text");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder_)) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(FilesTest, FailedAtomicWriteKeepsTheOldFile) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(Path("missing/a.zt4"), "x", &error));
    EXPECT_NE(error.find("missing/a.zt4"), std::string::npos);
    // A path that is a folder cannot be replaced by a file.
    fs::create_directory(Path("dir"));
    EXPECT_FALSE(WriteFileAtomically(Path("dir"), "x"));
    EXPECT_TRUE(fs::is_directory(Path("dir")));
}

// A save through a symbolic link writes the file it names and keeps the link; a read-only
// file is refused and stays as it was.
TEST_F(FilesTest, AtomicWriteGoesThroughLinksAndRefusesReadOnlyFiles) {
    std::string file = Path("real.zt4");
    std::string link = Path("link.zt4");
    ASSERT_TRUE(WriteFileBytes(file, "old"));
    fs::create_symlink(file, link);
    ASSERT_TRUE(WriteFileAtomically(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(file), "new");

    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(file, "newer", &error));
    EXPECT_EQ(error, "The file " + file + " is read-only and was not written.");
    EXPECT_FALSE(WriteFileAtomically(link, "newer"));
    EXPECT_EQ(ReadFileBytes(file), "new");
}

TEST_F(FilesTest, StampChangesWithTheFile) {
    std::string path = Path("s.pasm");
    EXPECT_FALSE(FileStampOf(path));
    WriteFileBytes(path, "one");
    auto first = FileStampOf(path);
    ASSERT_TRUE(first);
    WriteFileBytes(path, "three");
    EXPECT_NE(FileStampOf(path), first);
}

}  // namespace
}  // namespace zt
