// The zenthralib commands, run through the tool's entry point as the program runs them.
#include "library/library_tool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "library/library_date.h"
#include "library/zt_sqlite.h"
#include "library_test_support.h"
#include "util/text.h"

namespace zt {

// Each test gets a fresh temporary folder with lib.zth packed from src; `library` is where library
// names resolve when a command runs through RunInLibrary.
class LibraryTool : public ::testing::Test {
  protected:
    TTempFolder tmp;
    std::string db = tmp / "lib.zth";
    std::string library = tmp / "library";
    std::string out, err;

    void SetUp() override {
        WriteFile(tmp / "src/Lib/Core.zt4", ": CORE ;\r\n");
        WriteFile(tmp / "src/Help/W/DUP.htm", "<b>DUP</b>");
        // Packing must succeed, or every test would run against a missing database; err shows why
        // it failed.
        ASSERT_EQ(Run({db, "pack", tmp / "src"}), 0) << err;
    }

    int Run(const std::vector<std::string>& args) { return RunTool(args, out, err); }

    int RunInLibrary(std::vector<std::string> args) {
        // Options go before the database argument, so --library is put at the front; `{Zenthra}`
        // names then resolve inside the temporary library folder.
        args.insert(args.begin(), {"--library", library});
        return Run(args);
    }
};

TEST_F(LibraryTool, ListsExtractsAndShowsStoredFiles) {
    // Packed files carry the packing time, so each listed line starts with today's date in library
    // form.
    const std::string today = FormatLibraryDate(std::time(nullptr));
    EXPECT_EQ(RunInLibrary({db, "list"}), 0);
    EXPECT_EQ(out, today + " {Zenthra}\\Lib\\Core.zt4\n");
    EXPECT_EQ(RunInLibrary({db, "updated"}), 0);
    EXPECT_EQ(out, today + " {Zenthra}\\Lib\\Core.zt4\n");  // not on disk yet
    EXPECT_EQ(RunInLibrary({db, "extract"}), 0) << err;
    EXPECT_EQ(ReadFile(library + "/Lib/Core.zt4"), ": CORE ;\r\n");
    EXPECT_EQ(RunInLibrary({db, "updated"}), 0);
    // The line gains the "* " prefix once the stored file exists in the library folder.
    EXPECT_EQ(out, "* " + today + " {Zenthra}\\Lib\\Core.zt4\n");
    // cat accepts forward slashes in a library name, and help ignores letter case and takes a
    // backslash as separator.
    EXPECT_EQ(Run({db, "cat", "{Zenthra}/Lib/Core.zt4"}), 0);
    EXPECT_EQ(out, ": CORE ;\r\n");
    EXPECT_EQ(Run({db, "help", "w\\dup"}), 0);
    EXPECT_EQ(out, "<b>DUP</b>");
}

// The CREATE texts of a database's tables and indexes, read without writing.
std::string SchemaOf(const std::string& path) {
    TSQLiteDB db(path, true);
    TSQLQuery q(db);
    std::string schema;
    // Open reports whether a first row exists and Next moves on while rows remain; "SQL" works
    // because field names match in any case, and ORDER BY name keeps two schemas comparable.
    for (bool row = q.Open("SELECT sql FROM sqlite_master ORDER BY name"); row;
         row = q.Next() == TSQLQuery::kRow)
        schema += q.FieldAsString("SQL") + ";\n";
    return schema;
}

// Reading commands never change a database, even one whose tables a writing command would
// rebuild, and work on a read-only file; a rebuild that fails part-way changes nothing.
TEST_F(LibraryTool, ReadingNeverWritesAndRebuildsAreAllOrNothing) {
    // An older layout is built by hand: Source has no unique constraint and holds the same name
    // twice, so rebuilding it with unique names must fail.
    const std::string old = tmp / "old.zth";
    {
        TSQLiteDB create(old);
        create.Exec(
            "CREATE TABLE Ini(Section, Value);"
            "CREATE TABLE Help(Path char(80) unique, Type integer, LastUpdate char(6), Data blob,"
            " Comment blob);"
            "CREATE TABLE Source(FileName text, LastUpdate char(6), Data blob);"
            "INSERT INTO Source VALUES('{Zenthra}\\A.zt4', '261215', x'00');"
            "INSERT INTO Source VALUES('{Zenthra}\\A.zt4', '261215', x'00');");
    }
    // The whole file is compared byte for byte, so any write by list would show.
    const std::string before = ReadFile(old);
    EXPECT_EQ(Run({old, "list"}), 0) << err;
    EXPECT_EQ(ReadFile(old), before);
    // With only owner_read, list must still open and read the file.
    std::filesystem::permissions(old, std::filesystem::perms::owner_read);
    EXPECT_EQ(Run({old, "list"}), 0) << err;
    // Write permission comes back so that the add below can try to change the database.
    std::filesystem::permissions(old, std::filesystem::perms::owner_read |
                                          std::filesystem::perms::owner_write);
    // Source cannot take its unique names: Ini and Help are not rebuilt either.
    const std::string schema = SchemaOf(old);
    WriteFile(library + "/B.zt4", ": B ;");
    // The add fails on the duplicate rows, SQLite's UNIQUE message reaches err, and the stored
    // CREATE texts stay as they were.
    EXPECT_NE(RunInLibrary({old, "add", library + "/B.zt4"}), 0);
    EXPECT_NE(err.find("UNIQUE"), std::string::npos) << err;
    EXPECT_EQ(SchemaOf(old), schema);
}

TEST_F(LibraryTool, AddSkipsStoredNamesUnlessToldYes) {
    WriteFile(library + "/Lib/Core.zt4", ": CHANGED ;");
    WriteFile(library + "/Lib/Extra.zt4", ": EXTRA ;");
    // The stored name is skipped with a note on err while the new file is added, and the exit code
    // stays 0.
    EXPECT_EQ(RunInLibrary({db, "add", library + "/Lib/Core.zt4", library + "/Lib/Extra.zt4"}), 0);
    EXPECT_EQ(err, "{Zenthra}\\Lib\\Core.zt4 already exists, not replaced (--yes replaces it)\n");
    Run({db, "cat", "{Zenthra}\\Lib\\Core.zt4"});
    EXPECT_EQ(out, ": CORE ;\r\n");
    Run({db, "cat", "{Zenthra}\\Lib\\Extra.zt4"});
    EXPECT_EQ(out, ": EXTRA ;");
    // --yes replaces the stored file without any note.
    EXPECT_EQ(RunInLibrary({db, "add", "--yes", library + "/Lib/Core.zt4"}), 0);
    EXPECT_EQ(err, "");
    Run({db, "cat", "{Zenthra}\\Lib\\Core.zt4"});
    EXPECT_EQ(out, ": CHANGED ;");
}

TEST_F(LibraryTool, ExtractWritesFullPathsOnlyWhenNamed) {
    // A file outside the library folder is stored under its full path.
    const std::string own = tmp / "projects/Own.zt4";
    WriteFile(own, ": OWN ;");
    ASSERT_EQ(RunInLibrary({db, "add", own}), 0) << err;
    // The file is removed so extract would have to recreate it.
    std::filesystem::remove(own);
    // --yes does not cover paths outside the library folder; only --outside with that exact path
    // writes one, while Core.zt4 is extracted either way.
    EXPECT_EQ(RunInLibrary({"--yes", db, "extract"}), 0) << err;
    EXPECT_EQ(err, own + " lies outside the library folder, not written (--outside " + own +
                       " writes it)\n");
    EXPECT_FALSE(FileExists(own));
    EXPECT_EQ(ReadFile(library + "/Lib/Core.zt4"), ": CORE ;\r\n");
    EXPECT_EQ(RunInLibrary({"--outside", own, db, "extract"}), 0) << err;
    EXPECT_EQ(err, "");
    EXPECT_EQ(ReadFile(own), ": OWN ;");
}

TEST_F(LibraryTool, ErrorsAreOneLineAndExitCodeOne) {
    WriteFile(tmp / "plain.txt", "text");
    // Each case must exit with 1, print nothing on out and write exactly one err line starting
    // with "zenthralib: ".
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{tmp / "none.zth", "list"},
         "zenthralib: Cannot open the library database " + tmp / "none.zth" + ": no such file\n"},
        {{tmp / "plain.txt", "list"},
         "zenthralib: Cannot read the library database " + tmp / "plain.txt" +
             ": 26 - file is not a database\n"},
        {{db, "cat", "{Zenthra}\\Nope.zt4"},
         "zenthralib: No such file in the library: {Zenthra}\\Nope.zt4\n"},
        {{db, "help", "NOPE"}, "zenthralib: No such help page: NOPE\n"},
        {{db, "add", tmp / "missing.zt4"},
         "zenthralib: Could not read " + tmp / "missing.zt4" + "\n"},
        {{db, "pack", tmp / "nowhere"}, "zenthralib: No such folder: " + tmp / "nowhere" + "\n"},
    };
    for (const auto& [args, message] : cases) {
        // args[1] is the command, which names the failing case.
        EXPECT_EQ(Run(args), 1) << args[1];
        EXPECT_EQ(err, message);
        EXPECT_EQ(out, "");
    }
    EXPECT_EQ(Run({db}), 1);
    // A usage error prints its message and then the usage text; rfind at position 0 checks that
    // err starts with the message.
    EXPECT_EQ(err.rfind("zenthralib: a database and a command are needed\nusage:", 0), 0u) << err;
    // The command is checked before the database is opened: none.zth does not exist, yet the
    // unknown command is what gets reported.
    EXPECT_EQ(Run({tmp / "none.zth", "frobnicate"}), 1);
    EXPECT_EQ(err.rfind("zenthralib: unknown command frobnicate\n", 0), 0u) << err;
    EXPECT_EQ(Run({db, "cat"}), 1);
    EXPECT_EQ(err.rfind("zenthralib: wrong number of arguments for cat\n", 0), 0u) << err;
    // --help on its own prints usage on out and succeeds.
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_EQ(out.rfind("usage: zenthralib", 0), 0u);
}

// The program itself forwards to the same entry point.
TEST_F(LibraryTool, TheBuiltProgramRuns) {
    const std::string program = std::string(ZENTHRA_BINARY_DIR) + "/apps/zenthralib/zenthralib";
    // The test is skipped rather than failed when the program was not built.
    if (!FileExists(program)) GTEST_SKIP() << "not built: " << program;
    // Single quotes keep the shell from touching the backslashes in the library name; stdout goes
    // to out.txt.
    std::string command = "\"" + program + "\" \"" + db + "\" cat '{Zenthra}\\Lib\\Core.zt4' > \"" +
                          tmp / "out.txt" + "\"";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadFile(tmp / "out.txt"), ": CORE ;\r\n");
    // A missing database must give a nonzero exit status; stderr is discarded to keep the test
    // output quiet.
    command = "\"" + program + "\" \"" + tmp / "none.zth" + "\" list 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace zt
