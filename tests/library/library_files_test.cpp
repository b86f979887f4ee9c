// Library file operations: extraction, adding inside and outside the library folder, the
// overwrite question, update marks, and packing a lib/ folder.
#include <gtest/gtest.h>

#include "library/data_module.h"
#include "library/library_date.h"
#include "library/lz_comp.h"
#include "library_test_support.h"
#include "util/text.h"

namespace zt {

// Fixture: each test gets its own temporary folder holding the app-data, library and docs folders
// and a fresh work.zth database, so rows and files never carry over between tests.
class LibraryFiles : public ::testing::Test {
  protected:
    TTempFolder tmp;
    TLibraryFolders folders{tmp / "appdata", tmp / "library", tmp / "docs"};
    TScriptedDialogs dialogs;
    TDM dm{folders, dialogs, nullptr, "08.10.00"};
    // AddLibraryFiles stamps rows with the current date in this same format, so the expected list
    // lines are built from it.
    const std::string today = FormatLibraryDate(std::time(nullptr));

    void SetUp() override { dm.OpenDatabase(tmp / "work.zth"); }

    // Maps a relative path under the library folder, written with '/', to its place on disk.
    std::string Lib(const std::string& relative) {
        return folders.LibraryFolder() + "/" + relative;
    }

    // Writes straight into Source, bypassing TDM, so tests can plant any name, date or raw blob,
    // including blobs that are empty or not compressed at all.
    void StoreRow(const std::string& name, const std::string& date, const std::string& blob) {
        TSQLQuery q(dm.Database());
        q.SetSQL("INSERT INTO Source(FileName, LastUpdate, Data) VALUES(?1, ?2, ?3)");
        q.BindText(1, name);
        q.BindText(2, date);
        q.BindBlob(3, blob);
        q.Execute();
    }

    // Rows hold TLZ-compressed data; extraction decompresses it, so stored contents must go
    // through here unless the test wants a raw blob.
    static std::string Blob(const std::string& content) {
        TLZ lz;
        std::string blob;
        lz.Compress(content, blob);
        return blob;
    }

    // Each entry reads "date name", as in "20.01.01 {Zenthra}\Lib\Core.zt4".
    std::vector<std::string> List() {
        std::vector<std::string> list;
        dm.ListLibraryFiles(list);
        return list;
    }
};

TEST_F(LibraryFiles, ExtractionWritesEveryRowToItsPlace) {
    const std::string outside = tmp / "elsewhere/Own.zt4";
    StoreRow("{Zenthra}\\Lib\\Core.zt4", "20.01.01", Blob(": CORE ;"));
    // A raw empty blob only creates the folder, while Blob("") below is a real zero-length file;
    // the checks at the end tell the two apart.
    StoreRow("{Zenthra}\\Empty\\Nothing.zt4", "20.01.01", "");
    StoreRow("{Zenthra}\\Lib\\Zero.zt4", "20.01.01", Blob(""));
    StoreRow(outside, "20.01.01", Blob("own"));
    // A file already on disk is overwritten with the stored copy, without asking.
    WriteFile(Lib("Lib/Core.zt4"), "replaced by the stored copy");
    dm.ExtractLibraryFiles();
    EXPECT_EQ(ReadFile(Lib("Lib/Core.zt4")), ": CORE ;");
    EXPECT_TRUE(FolderExists(Lib("Empty")));
    EXPECT_FALSE(FileExists(Lib("Empty/Nothing.zt4")));
    EXPECT_EQ(ReadFile(Lib("Lib/Zero.zt4")), "");
    EXPECT_EQ(ReadFile(outside), "own");
}

TEST_F(LibraryFiles, RestoringChosenFilesWritesOnlyThose) {
    StoreRow("{Zenthra}\\Lib\\Core.zt4", "20.01.01", Blob(": CORE ;"));
    StoreRow("{Zenthra}\\Lib\\Other.zt4", "20.01.01", Blob(": OTHER ;"));
    WriteFile(Lib("Lib/Core.zt4"), "edited");
    WriteFile(Lib("Lib/Other.zt4"), "edited");
    std::vector<std::string> lines;
    // Fills lines in "[* ]date name" form; LibraryListName strips the mark and the date, keeping
    // spaces inside the name.
    dm.MarkUpdatedLibraryFiles(lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(LibraryListName(lines[0]), "{Zenthra}\\Lib\\Core.zt4");
    // A chosen name with no row is passed over without an error; only the named existing row is
    // written.
    dm.ExtractLibraryFiles({LibraryListName(lines[0]), "{Zenthra}\\Lib\\Unknown.zt4"});
    EXPECT_EQ(ReadFile(Lib("Lib/Core.zt4")), ": CORE ;");
    EXPECT_EQ(ReadFile(Lib("Lib/Other.zt4")), "edited");
    EXPECT_EQ(LibraryListName("20.01.01 /home/my files/a.zt4"), "/home/my files/a.zt4");
}

// A library name is "{Zenthra}" and a separator, and stays inside the library folder, also
// through a link; a bad row stops extraction before anything is written.
TEST_F(LibraryFiles, RowsThatWouldLandOutsideTheirPlaceAreRefused) {
    std::filesystem::create_directories(folders.LibraryFolder());
    std::filesystem::create_directories(tmp / "linked");
    // A link inside the library folder that points outside it, so a name that goes through it
    // would land in tmp/linked.
    std::filesystem::create_directory_symlink(tmp / "linked", Lib("Link"));
    const char* const names[] = {
        "{Zenthra}..\\x.zt4",
        "{Zenthra}_x\\y.zt4",
        "{Zenthra}\\..\\..\\x.zt4",
        "{Zenthra}\\Lib\\..\\..\\x.zt4",
        "{Zenthra}/../x.zt4",
        "{Zenthra}\\Link\\x.zt4",
        "{Zenthra}\\",
        "{Zenthra}",
        "relative\\name.zt4",
    };
    // Each name gets a fresh TDM and a cleared Source table, so only the bad row and a valid row
    // are present when extraction runs.
    for (std::string name : names) {
        TDM fresh(folders, dialogs, nullptr, "08.10.00");
        fresh.OpenDatabase(tmp / "bad.zth");
        fresh.Database().Exec("DELETE FROM Source");
        TSQLQuery q(fresh.Database());
        // The valid '{Zenthra}\A.zt4' row is inserted in the same statement; the check for
        // library/A.zt4 below shows that the whole run is refused before anything is written.
        q.SetSQL("INSERT INTO Source VALUES(?1, '20.01.01', ?2), ('{Zenthra}\\A.zt4', '', ?2)");
        q.BindText(1, name);
        q.BindBlob(2, Blob("x"));
        q.Execute();
        EXPECT_THROW(fresh.ExtractLibraryFiles(), ELibraryError) << name;
    }
    // "library_x" would come from "{Zenthra}_x" being joined onto the folder name without a
    // separator.
    for (const char* path : {"x.zt4", "library_x", "linked/x.zt4", "library/A.zt4"})
        EXPECT_FALSE(std::filesystem::exists(tmp / path)) << path;
    // A name that is neither "{Zenthra}\..." nor a full path is refused outright, not treated as
    // an outside file needing confirmation.
    EXPECT_TRUE(dialogs.questions.empty());
}

// Rows with full paths are files the user added from elsewhere: written only when confirmed.
TEST_F(LibraryFiles, FullPathRowsAreWrittenOnlyWhenConfirmed) {
    const std::string profile = tmp / "home/.profile";
    StoreRow(profile, "20.01.01", Blob("planted"));
    StoreRow("{Zenthra}\\Lib\\Core.zt4", "20.01.01", Blob(": CORE ;"));
    // Answers are consumed in order; false declines writing files outside the library, and
    // ExtractLibraryFiles returns those skipped paths.
    dialogs.answers = {false};
    EXPECT_EQ(dm.ExtractLibraryFiles(), std::vector<std::string>{profile});
    EXPECT_FALSE(FileExists(profile));
    EXPECT_EQ(ReadFile(Lib("Lib/Core.zt4")), ": CORE ;");
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0],
              "Files Outside the Library: These library files lie outside the library folder:\r\n" +
                  profile + "\r\n\r\nWrite them too?");
    // With the answers used up, the dialog gives its default of yes, so nothing is skipped and the
    // outside file is written.
    EXPECT_TRUE(dm.ExtractLibraryFiles().empty());  // the default answer is yes
    EXPECT_EQ(ReadFile(profile), "planted");
}

TEST_F(LibraryFiles, ACorruptRowStopsExtractionWithAnError) {
    // Data that does not decompress makes extraction throw ELZError and leaves no partial file
    // behind.
    StoreRow("{Zenthra}\\Bad.zt4", "20.01.01", std::string("\0\0\x10\0garbage", 11));
    EXPECT_THROW(dm.ExtractLibraryFiles(), ELZError);
    EXPECT_FALSE(FileExists(Lib("Bad.zt4")));
}

// A large page is decompressed so that Progress fires; calling ExtractLibraryFiles from inside it
// must throw ELibraryError and write nothing.
TEST_F(LibraryFiles, ExtractionNeverStoresThePlaceholder) {
    StoreRow("{Zenthra}\\Lib\\Core.zt4", "20.01.01", Blob(": CORE ;"));
    std::string page = Blob(std::string(20000, 'p'));
    TLZ viewer;
    bool refused = false;
    viewer.Progress = [&] {
        // Progress may fire more than once; after the first refusal the callback does nothing.
        if (refused) return;
        try {
            dm.ExtractLibraryFiles();  // as if the user restored the library meanwhile
        } catch (const ELibraryError&) {
            refused = true;
        }
    };
    std::string out;
    viewer.Decompress(page, out);
    EXPECT_TRUE(refused);
    EXPECT_FALSE(FileExists(Lib("Lib/Core.zt4")));
}

TEST_F(LibraryFiles, AddingStoresLibraryNamesOrFullPaths) {
    WriteFile(Lib("Demo/Blink.zt4"), ": BLINK ;");
    const std::string outside = tmp / "projects/Mine.zt4";
    WriteFile(outside, ": MINE ;");
    // An empty result means every file was stored: a file inside the library becomes a
    // "{Zenthra}\..." name with backslashes, and any other file keeps its full path.
    EXPECT_TRUE(dm.AddLibraryFiles({Lib("Demo/Blink.zt4"), outside}).empty());
    EXPECT_EQ(List(), (std::vector<std::string>{today + " " + outside,
                                                today + " {Zenthra}\\Demo\\Blink.zt4"}));
    EXPECT_TRUE(dialogs.questions.empty());
    // Removing both copies and extracting again shows that each stored name leads back to its
    // original place, the outside one through the default yes.
    std::filesystem::remove_all(tmp / "projects");
    std::filesystem::remove_all(folders.LibraryFolder());
    dm.ExtractLibraryFiles();
    EXPECT_EQ(ReadFile(outside), ": MINE ;");
    EXPECT_EQ(ReadFile(Lib("Demo/Blink.zt4")), ": BLINK ;");
    // No files: nothing is asked and nothing is skipped. A missing file throws instead of being
    // skipped.
    EXPECT_TRUE(dm.AddLibraryFiles({}).empty());
    EXPECT_THROW(dm.AddLibraryFiles({tmp / "missing.zt4"}), ELibraryError);
}

TEST_F(LibraryFiles, ReplacingAStoredNameAsksFirst) {
    StoreRow("{Zenthra}\\Lib\\Core.zt4", "20.01.01", Blob("old"));
    WriteFile(Lib("Lib/Core.zt4"), "new");
    // The first add is declined and returns the name, leaving the old date and contents; the
    // second is accepted and stamps today's date.
    dialogs.answers = {false, true};
    std::vector<std::string> skipped = dm.AddLibraryFiles({Lib("Lib/Core.zt4")});
    EXPECT_EQ(skipped, std::vector<std::string>{"{Zenthra}\\Lib\\Core.zt4"});
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0],
              "Overwrite File?: {Zenthra}\\Lib\\Core.zt4 already exists! Do you want to overwrite "
              "it?");
    EXPECT_EQ(List(), std::vector<std::string>{"20.01.01 {Zenthra}\\Lib\\Core.zt4"});
    // Names are looked up without regard to case.
    EXPECT_EQ(dm.ReadLibraryFile("{zenthra}\\lib\\core.ZT4"), "old");
    dm.AddLibraryFiles({Lib("Lib/Core.zt4")});
    EXPECT_EQ(List(), std::vector<std::string>{today + " {Zenthra}\\Lib\\Core.zt4"});
    EXPECT_EQ(dm.ReadLibraryFile("{Zenthra}\\Lib\\Core.zt4"), "new");
}

// Dates have the form YY.MM.DD, so LocalDate(2021, 3, 4) reads as "21.03.04": SameDay is marked
// because the disk date equals the row date, and Older is not marked because it is a day before
// its row.
TEST_F(LibraryFiles, UpdateMarksFilesAsNewAsOrNewerThanTheirRow) {
    StoreRow("{Zenthra}\\Edited.zt4", "20.01.01", Blob("a"));   // edited today on disk
    StoreRow("{Zenthra}\\SameDay.zt4", "21.03.04", Blob("b"));  // disk date equals row date
    StoreRow("{Zenthra}\\Older.zt4", "21.03.05", Blob("c"));    // disk copy older
    StoreRow("{Zenthra}\\Missing.zt4", "20.01.01", Blob("d"));  // no disk copy
    WriteFile(Lib("Edited.zt4"), "a2");
    for (const char* name : {"SameDay.zt4", "Older.zt4"}) {
        WriteFile(Lib(name), "x");
        auto when = std::chrono::system_clock::from_time_t(LocalDate(2021, 3, 4));
        // Sets the modification time through file_clock, which is the date the mark is compared
        // against.
        std::filesystem::last_write_time(Lib(name), std::chrono::file_clock::from_sys(when));
    }
    std::vector<std::string> list;
    dm.MarkUpdatedLibraryFiles(list);
    // The list is ordered by name rather than by date; a row with no disk copy is listed without a
    // mark.
    EXPECT_EQ(list, (std::vector<std::string>{
                        "* 20.01.01 {Zenthra}\\Edited.zt4", "20.01.01 {Zenthra}\\Missing.zt4",
                        "21.03.05 {Zenthra}\\Older.zt4", "* 21.03.04 {Zenthra}\\SameDay.zt4"}));
}

// The key is the path uppercased, with only the last extension dropped, '/' turned into '\' and
// %XX escapes decoded, so "W/%2F.htm" becomes "W\/".
TEST(LibraryPack, HelpKeysFollowTheFileNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"CONTENTS.htm", "CONTENTS"},
        {"edit/main.htm", "EDIT\\MAIN"},
        {"WORDS/KERNEL.PASM.htm", "WORDS\\KERNEL.PASM"},
        {"W/c!.htm", "W\\C!"},
        {"W/%2F.htm", "W\\/"},
        {"W/%2e.htm", "W\\."},
        {"ICON/Clear.bmp", "ICON\\CLEAR"},
    };
    for (const auto& [file, key] : cases) EXPECT_EQ(HelpKeyOfFile(file), key) << file;
    EXPECT_TRUE(IsHelpPicture("ICON/Clear.BMP"));
    EXPECT_FALSE(IsHelpPicture("CONTENTS.htm"));
}

// Only the Lib and Help subfolders are packed; the top-level CMakeLists.txt is not counted. The
// help count includes the picture.
TEST(LibraryPack, PacksSourcesHelpAndVersion) {
    TTempFolder tmp;
    TPackCounts counts;
    std::string folder = tmp / "lib";
    WriteFile(folder + "/CMakeLists.txt", "# build rules, not packed");
    WriteFile(folder + "/Lib/Core.zt4", ": CORE ;");
    WriteFile(folder + "/Help/CONTENTS.htm", "<b>Contents</b>");
    WriteFile(folder + "/Help/ICON/CLEAR.bmp", "BMraw");
    counts = PackLibraryFolder(folder, tmp / "out.zth", "01.02.03", LocalDate(2024, 5, 6));
    EXPECT_EQ(counts.sourceFiles, 1);
    EXPECT_EQ(counts.helpRows, 2);

    TLibraryFolders folders(tmp / "appdata", tmp / "library", tmp / "docs");
    TScriptedDialogs dialogs;
    TDM dm(folders, dialogs, nullptr, "01.02.03");
    dm.OpenExistingDatabase(tmp / "out.zth");
    std::vector<std::string> list;
    dm.ListLibraryFiles(list);
    EXPECT_EQ(list, std::vector<std::string>{"24.05.06 {Zenthra}\\Lib\\Core.zt4"});
    EXPECT_EQ(dm.ReadSetting("VERSION", ""), "01.02.03");
    EXPECT_EQ(dm.FetchHelpRow("CONTENTS"), "<b>Contents</b>");
    EXPECT_EQ(dm.FetchHelpRow("ICON\\CLEAR"), "BMraw");
    TSQLQuery q(dm.Database());
    ASSERT_TRUE(q.Open("SELECT Path, Type, LastUpdate FROM Help ORDER BY Path"));
    // Read in Path order, CONTENTS comes before ICON\CLEAR; the stored help date drops the dots,
    // so LocalDate(2024, 5, 6) yields "240506", and Type is 1.
    EXPECT_EQ(q.FieldAsString("Path") + q.FieldAsString("Type") + q.FieldAsString("LastUpdate"),
              "CONTENTS1240506");

    // CONTENTS.htm and CONTENTS.html both give the key CONTENTS, so packing throws; the .part file
    // is gone and the earlier out.zth is left as it was.
    WriteFile(folder + "/Help/CONTENTS.html", "twice");
    EXPECT_THROW(PackLibraryFolder(folder, tmp / "out.zth", "01.02.03", 0), ELibraryError);
    EXPECT_FALSE(FileExists(tmp / "out.zth.part"));
    EXPECT_TRUE(FileExists(tmp / "out.zth"));  // the earlier pack stays
}

// A second folder adds its files (the generated help pages); a key given twice is refused.
TEST(LibraryPack, PacksSeveralFoldersAndRefusesAKeyGivenTwice) {
    TTempFolder tmp;
    WriteFile(tmp / "lib/Lib/Core.zt4", ": CORE ;");
    WriteFile(tmp / "lib/Help/CONTENTS.htm", "<b>Contents</b>");
    WriteFile(tmp / "gen/Help/W/%2F.htm", "divide");
    TPackCounts counts = PackLibraryFolders({tmp / "lib", tmp / "gen"}, tmp / "out.zth", "01.02.03",
                                            LocalDate(2024, 5, 6));
    EXPECT_EQ(counts.sourceFiles, 1);
    EXPECT_EQ(counts.helpRows, 2);
    // A help key or a source name that appears in both folders refuses the whole pack.
    for (const char* twice : {"gen/Help/CONTENTS.html", "gen/Lib/Core.zt4"}) {
        TTempFolder other;
        WriteFile(other / "lib/Lib/Core.zt4", ": CORE ;");
        WriteFile(other / "lib/Help/CONTENTS.htm", "<b>Contents</b>");
        WriteFile(other / twice, "again");
        EXPECT_THROW(
            PackLibraryFolders({other / "lib", other / "gen"}, other / "out.zth", "01.02.03", 0),
            ELibraryError)
            << twice;
    }
}

// Every blob of the database the build packed from lib/ expands to its stated length.
TEST(LibraryPack, TheShippedDatabaseExpandsCompletely) {
    const std::string shipped = std::string(ZENTHRA_BINARY_DIR) + "/lib/Zenthra.zth";
    if (!FileExists(shipped)) GTEST_SKIP() << "not built: " << shipped;
    TSQLiteDB db(shipped);
    TSQLQuery q(db);
    int rows = 0;
    // Source and Help rows with Type other than 0 are both compressed blobs; Open stands on the
    // first row, hence the do-while.
    ASSERT_TRUE(q.Open("SELECT Data FROM Source UNION ALL SELECT Data FROM Help WHERE Type <> 0"));
    do {
        std::string blob = q.FieldAsBlob("Data"), out;
        TLZ lz;
        ASSERT_TRUE(lz.Decompress(blob, out));
        // StatedLength reads the expected size from the blob itself, so a stream that ends early
        // shows up here.
        EXPECT_EQ(out.size(), TLZ::StatedLength(blob));
        ++rows;
    } while (q.Next() == TSQLQuery::kRow);
    EXPECT_GE(rows, 2);  // the two help pages at least; the library files vary
    q.Close();
    TLibraryFolders folders;
    TScriptedDialogs dialogs;
    TDM dm(folders, dialogs, nullptr, ProgramVersionText());
    dm.OpenExistingDatabase(shipped);
    EXPECT_EQ(dm.ReadSetting("VERSION", ""), ProgramVersionText());
    // The two pages packed from lib/ must be present under their keys.
    for (const char* page : {"CONTENTS", "QUICKHELP"}) EXPECT_TRUE(dm.FetchHelpRow(page)) << page;
}

}  // namespace zt
