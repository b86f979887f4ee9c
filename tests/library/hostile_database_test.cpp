// Library databases from elsewhere (an update file, a colleague's library) are outside input:
// crafted schemas must run no SQL of their own, damaged files must say what is wrong.
#include <gtest/gtest.h>

#include "library/library_tool.h"
#include "library/sql_create_table.h"
#include "library_test_support.h"

namespace zt {

namespace {

const char* const kHelpAndSource =
    "CREATE TABLE Help (Path char(80) unique, Type integer, LastUpdate char(6), Data blob, "
    "Comment blob);"
    "CREATE TABLE Source (FileName text unique, LastUpdate char(6), Data blob);";

std::string StoredSQL(TSQLiteDB& db, const std::string& table) {
    TSQLQuery q(db);
    q.SetSQL("SELECT sql FROM sqlite_master WHERE name = ?1");
    q.BindText(1, table);
    return q.Open() ? q.FieldAsString("SQL") : "";
}

}  // namespace

class HostileDatabase : public ::testing::Test {
  protected:
    TTempFolder tmp;
    std::string db = tmp / "crafted.zth";
    std::string out, err;

    // Builds the database from `sql` (run as the attacker's tool would).
    void Craft(const std::string& sql) {
        TSQLiteDB crafted(db);
        crafted.Exec(sql);
    }

    int Run(const std::vector<std::string>& args) { return RunTool(args, out, err); }
};

// A column name that closes the CREATE text, commits and attaches a file of its own.
TEST_F(HostileDatabase, StoredColumnNamesRunNoSQL) {
    const std::string planted = tmp / "planted.db";
    Craft("CREATE TABLE Ini ( \r\n\"a);COMMIT;ATTACH/**/DATABASE/**/'" + planted +
          "'/**/AS/**/e;CREATE/**/TABLE/**/e.t(x);--\" text,\r\nSection text unique\r\n);" +
          kHelpAndSource + "INSERT INTO Ini (Section) VALUES ('VERSION');");
    std::string before;
    {
        TSQLiteDB crafted(db);
        before = StoredSQL(crafted, "Ini");
    }
    EXPECT_EQ(Run({db, "list"}), 1);
    EXPECT_FALSE(FileExists(planted));
    EXPECT_EQ(err.rfind("zenthralib: Not a library database: " + db + ": ", 0), 0u) << err;
    EXPECT_NE(err.find("not a plain name"), std::string::npos) << err;
    TSQLiteDB crafted(db);
    EXPECT_EQ(StoredSQL(crafted, "Ini"), before);  // no table changed
    EXPECT_EQ(crafted.CountRows("Ini"), 1);
}

// Tables written by other tools put a whole CREATE text on one line.
TEST_F(HostileDatabase, OneLineSchemasOpenAndKeepTheirRows) {
    Craft(std::string("CREATE TABLE Ini (Section text unique, Value text);") + kHelpAndSource +
          "INSERT INTO Source VALUES ('{Zenthra}\\Empty.zt4', '24.01.02', x'');");
    EXPECT_EQ(Run({db, "list"}), 0) << err;
    EXPECT_EQ(out, "24.01.02 {Zenthra}\\Empty.zt4\n");

    // One missing column: the one-line table is rebuilt and keeps its rows.
    std::string older = tmp / "older.zth";
    {
        TSQLiteDB other(older);
        other.Exec(std::string("CREATE TABLE Ini (Section text unique);") +
                   "CREATE TABLE Help (Path char(80) unique, Type integer, LastUpdate char(6), "
                   "Data blob);"
                   "CREATE TABLE Source (FileName text unique, LastUpdate char(6), Data blob);"
                   "INSERT INTO Help VALUES ('W\\DUP', 0, '24.01.02', 'dup');");
    }
    EXPECT_EQ(Run({older, "help", "W\\DUP"}), 0) << err;
    EXPECT_EQ(out, "dup");
}

// Each refusal names its reason instead of one text for all.
TEST_F(HostileDatabase, RefusalsSayWhatIsWrong) {
    Craft(std::string("CREATE TABLE Ini (Section text unique, Value text);") + kHelpAndSource);
    std::string damaged = ReadFile(db);
    damaged.replace(100, 8, 8, '\xA5');  // the page header of the schema table
    WriteFile(tmp / "damaged.zth", damaged);
    {
        TSQLiteDB other(tmp / "other.zth");
        other.Exec("CREATE TABLE Source (FileName text)");
    }
    const std::pair<std::string, std::string> cases[] = {
        {tmp.Path(), "Cannot open the library database " + tmp.Path() + ": a folder, not a file"},
        {tmp / "other.zth", "Not a library database: " + tmp / "other.zth" + ": no table Help"},
        {tmp / "damaged.zth", "Cannot read the library database " + tmp / "damaged.zth" +
                                  ": 11 - database disk image is malformed"},
    };
    for (const auto& [path, message] : cases) {
        EXPECT_EQ(Run({path, "list"}), 1) << path;
        EXPECT_EQ(err, "zenthralib: " + message + "\n");
    }
}

// Keywords and odd letters in declared names reach SQL quoted.
TEST_F(HostileDatabase, DeclaredNamesAreQuoted) {
    TSQLiteDB plain(tmp / "plain.zth");
    plain.Exec("CREATE TABLE \"Select\" (\"From\" text); INSERT INTO \"Select\" VALUES ('x');");
    {
        TSQLCreateTable t(plain);
        t.Table("Select");
        t.AddColumn("From text");
        t.AddColumn("Where integer");
        t.Table("");
    }
    TSQLQuery q(plain);
    ASSERT_TRUE(q.Open("SELECT \"From\", \"Where\" FROM \"Select\""));
    EXPECT_EQ(q.FieldAsString("From"), "x");
}

}  // namespace zt
