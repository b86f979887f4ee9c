// The data module's start-up: first run, version check, upgrade merge, and settings.
#include "library/data_module.h"

#include <gtest/gtest.h>

#include "library/library_date.h"
#include "library_test_support.h"

namespace zt {

namespace {

// Version 1 of the embedded library: keys under Lib/ and Demo/ become library files, keys under
// Help/ become help rows; the picture holds a NUL byte, so its string is built with an explicit
// length of 11 to keep the bytes after it.
const std::map<std::string, std::string> kShippedV1 = {
    {"Lib/Core.zt4", ": CORE-V1 ;\r\n"},
    {"Demo/Blink.zt4", ": BLINK-V1 ;\r\n"},
    {"Help/CONTENTS.htm", "<b>Contents v1</b>"},
    {"Help/ICON/CLEAR.bmp", std::string("BM\0\x01picture", 11)},
};

// Version 2 changes both library files and the contents page, adds Lib/New.zt4 and leaves the
// picture as it was, so a merge has rows to replace, one to add and one to keep.
const std::map<std::string, std::string> kShippedV2 = {
    {"Lib/Core.zt4", ": CORE-V2 ;\r\n"},
    {"Demo/Blink.zt4", ": BLINK-V2 ;\r\n"},
    {"Lib/New.zt4", ": NEW ;\r\n"},
    {"Help/CONTENTS.htm", "<b>Contents v2</b>"},
    {"Help/ICON/CLEAR.bmp", std::string("BM\0\x01picture", 11)},
};

}  // namespace

// Each test gets a fresh temporary folder holding the application data folder, the library folder
// and the documents folder, plus two packed embedded copies whose version strings match the
// versions the tests start with.
class DataModule : public ::testing::Test {
  protected:
    TTempFolder tmp;
    TLibraryFolders folders{tmp / "appdata/Pellmoor/Zenthra", tmp / "docs/Pellmoor/Zenthra",
                            tmp / "docs"};
    TScriptedDialogs dialogs;
    // The packing date becomes the date of each row: LocalDate(2025, 6, 1) for v2 is listed as
    // "25.06.01" in the update test below.
    TEmbeddedLibraryBytes v1{
        PackedLibrary(tmp, "v1", kShippedV1, "08.10.00", LocalDate(2020, 1, 2))};
    TEmbeddedLibraryBytes v2{
        PackedLibrary(tmp, "v2", kShippedV2, "08.11.01", LocalDate(2025, 6, 1))};

    // Answers the file on disk in the extracted library folder, as opposed to the stored rows that
    // ReadLibraryFile reads under "{Zenthra}\\" paths.
    std::string Lib(const std::string& relative) {
        return folders.LibraryFolder() + "/" + relative;
    }
};

TEST_F(DataModule, FirstRunWritesTheEmbeddedCopyAndEveryLibraryFile) {
    TDM dm(folders, dialogs, &v1, "08.10.00");
    dm.Start();
    EXPECT_TRUE(FileExists(dm.WorkingDatabasePath()));
    EXPECT_EQ(dm.ReadSetting("VERSION", ""), "08.10.00");
    EXPECT_EQ(ReadFile(Lib("Lib/Core.zt4")), ": CORE-V1 ;\r\n");
    EXPECT_EQ(ReadFile(Lib("Demo/Blink.zt4")), ": BLINK-V1 ;\r\n");
    EXPECT_EQ(dm.FetchHelpRow("contents"), "<b>Contents v1</b>");
    // The help key is found in another case and with a backslash for the folder, and the NUL byte
    // of the picture comes back whole.
    EXPECT_EQ(dm.FetchHelpRow("icon\\clear"), std::string("BM\0\x01picture", 11));
    EXPECT_EQ(dm.FetchHelpRow("NOWHERE"), std::nullopt);
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(DataModule, AnEqualVersionLeavesEverythingUntouched) {
    { TDM(folders, dialogs, &v1, "08.10.00").Start(); }
    WriteFile(Lib("Lib/Core.zt4"), "edited");
    // Only the version string is compared, so v2's content is never read and the edited file on
    // disk survives.
    TDM dm(folders, dialogs, &v2, "08.10.00");  // same version, other embedded content
    dm.Start();
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(ReadFile(Lib("Lib/Core.zt4")), "edited");
    EXPECT_EQ(dm.ReadLibraryFile("{Zenthra}\\Lib\\Core.zt4"), ": CORE-V1 ;\r\n");
}

// Deleting every Ini row drops the VERSION row: a start at kDefaultVersion then sees nothing newer
// and asks nothing, while 08.07.02, though older than the 08.10.00 once stored, still counts as
// newer than a missing row and asks.
TEST_F(DataModule, AMissingVersionRowCountsAsTheOldestVersion) {
    { TDM(folders, dialogs, &v1, "08.10.00").Start(); }
    {
        TSQLiteDB db(folders.AppDataFolder() + "/Zenthra.zth");
        db.Exec("DELETE FROM Ini");
    }
    { TDM(folders, dialogs, &v2, TDM::kDefaultVersion).Start(); }
    EXPECT_TRUE(dialogs.questions.empty());
    { TDM(folders, dialogs, &v2, "08.07.02").Start(); }
    EXPECT_EQ(dialogs.questions.size(), 1u);
}

TEST_F(DataModule, AnUpgradeMergesNewerRowsAndKeepsTheUsersRows) {
    { TDM(folders, dialogs, &v1, "08.10.00").Start(); }
    {
        // The user changes a shipped file and adds one of their own; both are stored today.
        TDM dm(folders, dialogs, &v1, "08.10.00");
        dm.Start();
        WriteFile(Lib("Lib/Core.zt4"), ": CORE-MINE ;");
        WriteFile(Lib("Lib/Mine.zt4"), ": MINE ;");
        dm.AddLibraryFiles({Lib("Lib/Core.zt4"), Lib("Lib/Mine.zt4")});
    }
    dialogs.questions.clear();
    // The first question is answered no; once the scripted answers run out, the answer is yes.
    dialogs.answers = {false};
    TDM dm(folders, dialogs, &v2, "08.11.01");
    dm.Start();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0],
              "Update Library?: Apply updates to the library? Select \"NO\" if you've made "
              "changes to the library that you need to preserve.");
    // The update copy is removed once merged, whatever the answer.
    EXPECT_FALSE(FileExists(dm.UpdateFilePath()));
    // The merge happened whatever the answer.
    EXPECT_EQ(dm.ReadLibraryFile("{Zenthra}\\Demo\\Blink.zt4"), ": BLINK-V2 ;\r\n");
    EXPECT_EQ(dm.ReadLibraryFile("{Zenthra}\\Lib\\New.zt4"), ": NEW ;\r\n");
    EXPECT_EQ(dm.ReadLibraryFile("{Zenthra}\\Lib\\Core.zt4"), ": CORE-MINE ;");
    EXPECT_EQ(dm.ReadLibraryFile("{Zenthra}\\Lib\\Mine.zt4"), ": MINE ;");
    EXPECT_EQ(dm.FetchHelpRow("CONTENTS"), "<b>Contents v2</b>");
    // "No": neither the folder nor the stored version changes, so the question comes again.
    EXPECT_EQ(ReadFile(Lib("Demo/Blink.zt4")), ": BLINK-V1 ;\r\n");
    EXPECT_EQ(dm.ReadSetting("VERSION", ""), "08.10.00");

    TDM again(folders, dialogs, &v2, "08.11.01");
    // The question comes a second time and is answered yes: the folder is rewritten from the
    // merged rows, so Blink and New arrive while Core keeps the user's text.
    again.Start();  // the default answer is yes
    EXPECT_EQ(dialogs.questions.size(), 2u);
    EXPECT_EQ(ReadFile(Lib("Demo/Blink.zt4")), ": BLINK-V2 ;\r\n");
    EXPECT_EQ(ReadFile(Lib("Lib/New.zt4")), ": NEW ;\r\n");
    EXPECT_EQ(ReadFile(Lib("Lib/Core.zt4")), ": CORE-MINE ;");
    EXPECT_EQ(again.ReadSetting("VERSION", ""), "08.11.01");
}

// An update carries library files only; a row naming a full path stays out of the library.
TEST_F(DataModule, AnUpdateBringsNoFullPathRows) {
    TDM dm(folders, dialogs, &v1, "08.10.00");
    dm.Start();
    // The update file is v2's packed bytes plus two rows with empty content: one whose path lies
    // outside the library and one with forward slashes under {Zenthra}.
    WriteFile(dm.UpdateFilePath(), v2.Bytes());
    {
        TSQLiteDB update(dm.UpdateFilePath());
        update.Exec("INSERT INTO Source VALUES ('" + tmp / "home/.profile" +
                    "', '99.01.01', x''), ('{Zenthra}/Lib/Slash.zt4', '99.01.01', x'')");
    }
    // Only the {Zenthra} row comes through; the v1 rows dated 20.01.02 give way to v2's 25.06.01
    // rows.
    dm.MergeUpdate();
    std::vector<std::string> list;
    dm.ListLibraryFiles(list);
    EXPECT_EQ(list, (std::vector<std::string>{
                        "99.01.01 {Zenthra}/Lib/Slash.zt4", "25.06.01 {Zenthra}\\Demo\\Blink.zt4",
                        "25.06.01 {Zenthra}\\Lib\\Core.zt4", "25.06.01 {Zenthra}\\Lib\\New.zt4"}));
}

TEST_F(DataModule, MergeWithoutAnUpdateFileDoesNothing) {
    TDM dm(folders, dialogs, &v1, "08.10.00");
    dm.Start();
    dm.MergeUpdate();
    // Two Source rows, Lib/Core and Demo/Blink: the Help entries of the package are not Source
    // rows.
    EXPECT_EQ(dm.Database().CountRows("Source"), 2);
}

TEST_F(DataModule, SettingsKeepOneRowPerKeyAndAnyCharacters) {
    TDM dm(folders, dialogs, &v1, "08.10.00");
    dm.Start();
    EXPECT_EQ(dm.ReadSetting("RecentProject", "none"), "none");
    const std::string path = "/home/o'brien/\"my\" project's.ztp";
    // A second write to the same key replaces the first, so a single Ini row remains.
    dm.WriteSetting("RecentProject", "first");
    dm.WriteSetting("RecentProject", path);
    EXPECT_EQ(dm.ReadSetting("RecentProject", ""), path);
    EXPECT_EQ(dm.Database().CountRows("SELECT * FROM Ini WHERE Section = 'RecentProject'"), 1);
    // Quotes in keys and values are stored and read back exactly.
    dm.WriteSetting("it's \"odd\"", "v");
    EXPECT_EQ(dm.ReadSetting("it's \"odd\"", ""), "v");
}

TEST_F(DataModule, AFolderThatCannotBeMadeIsShownAndStartUpGoesOn) {
    // A file where the library folder's parent should be makes the folder impossible to create.
    WriteFile(tmp / "blocked", "a file where a folder should be");
    TLibraryFolders blocked(tmp / "appdata", tmp / "blocked/library", tmp / "docs");
    TDM dm(blocked, dialogs, &v1, "08.10.00");
    EXPECT_THROW(dm.Start(), ELibraryError);  // extraction cannot write into it
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages[0].rfind("Program Failure: Could not make directory : ", 0), 0u);
    // No working database is left, so the next start runs the first run again.
    EXPECT_FALSE(FileExists(dm.WorkingDatabasePath()));  // the next start runs the first run again
}

TEST_F(DataModule, ACorruptEmbeddedCopyRaisesAndLeavesNoFileBehind) {
    TEmbeddedLibraryBytes corrupt("this is no database");
    {
        TDM dm(folders, dialogs, &corrupt, "08.10.00");
        EXPECT_THROW(dm.Start(), EZTSQL);
        EXPECT_FALSE(FileExists(dm.WorkingDatabasePath()));
    }
    { TDM(folders, dialogs, &v1, "08.10.00").Start(); }
    // An upgrade from a corrupt copy raises before any question, leaves no update file and keeps
    // the stored version.
    TDM dm(folders, dialogs, &corrupt, "08.11.00");  // an upgrade from a corrupt copy
    EXPECT_THROW(dm.Start(), EZTSQL);
    EXPECT_FALSE(FileExists(dm.UpdateFilePath()));
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(dm.ReadSetting("VERSION", ""), "08.10.00");
    // This ATTACH fails if the MoreHelp alias used in the failed merge were still attached.
    dm.Database().Exec("ATTACH DATABASE ':memory:' AS MoreHelp");  // the name is free again
}

TEST_F(DataModule, WithoutAnApplicationDataFolderStartUpRefuses) {
    TLibraryFolders none("", "", "");
    TDM dm(none, dialogs, &v1, "08.10.00");
    EXPECT_THROW(dm.Start(), ELibraryError);
    // With no folders given, nothing is written under the bare file name in the current directory.
    EXPECT_FALSE(FileExists("Zenthra.zth"));
}

TEST_F(DataModule, ToolsRefuseFilesThatAreNoLibraryDatabase) {
    // No embedded copy is needed to open an existing database.
    TDM dm(folders, dialogs, nullptr, "08.10.00");
    EXPECT_THROW(dm.OpenExistingDatabase(tmp / "missing.zth"), ELibraryError);
    WriteFile(tmp / "text.zth", "not a database at all, just some text");
    EXPECT_THROW(dm.OpenExistingDatabase(tmp / "text.zth"), ELibraryError);
    {
        TSQLiteDB other(tmp / "other.zth");
        other.Exec("CREATE TABLE Unrelated (A text)");
    }
    EXPECT_THROW(dm.OpenExistingDatabase(tmp / "other.zth"), ELibraryError);
    // A refused file is left as it was.
    EXPECT_EQ(ReadFile(tmp / "text.zth"), "not a database at all, just some text");
    // The packed v1 copy in the temporary folder has the library tables, so it opens and reports
    // its version.
    dm.OpenExistingDatabase(tmp / "v1.zth");
    EXPECT_EQ(dm.ReadSetting("VERSION", ""), "08.10.00");
}

}  // namespace zt
