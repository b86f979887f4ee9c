// The database wrapper: queries, bound values, errors, and declared tables with migration.
#include "library/zt_sqlite.h"

#include <gtest/gtest.h>

#include "library/sql_create_table.h"
#include "support/temp_folder.h"
#include "util/text.h"

namespace zt {

using test::TTempFolder;

namespace {

// SQLite's schema_version changes with every schema change, so an equal value before and after
// means nothing was altered; -1 stands for no row.
std::int64_t SchemaVersion(TSQLiteDB& db) {
    TSQLQuery q(db);
    return q.Open("PRAGMA schema_version") ? q.FieldAsInteger("schema_version") : -1;
}

// Returns an empty string when no table or index has that name.
std::string StoredSQL(TSQLiteDB& db, const std::string& table) {
    TSQLQuery q(db);
    q.SetSQL("SELECT sql FROM sqlite_master WHERE name = ?1");
    q.BindText(1, table);
    return q.Open() ? q.FieldAsString("SQL") : "";
}

// Joins the fields of each row with '|' and writes NULL for null fields; the do/while is needed
// because Open already stands on the first row.
std::vector<std::string> Rows(TSQLiteDB& db, const std::string& sql) {
    std::vector<std::string> rows;
    TSQLQuery q(db);
    if (q.Open(sql)) {
        do {
            std::string row;
            for (std::size_t i = 0; i < q.ColumnNames().size(); ++i) {
                const std::string& name = q.ColumnNames()[i];
                if (i) row += '|';
                row += q.FieldIsNull(name) ? std::string("NULL") : q.FieldAsString(name);
            }
            rows.push_back(row);
        } while (q.Next() == TSQLQuery::kRow);
        q.Close();
    }
    return rows;
}

// Table(name) starts a declaration, AddColumn adds one "name definition" line each, and Table("")
// applies what is pending.
void Declare(TSQLiteDB& db, const std::string& table, const std::vector<std::string>& columns) {
    TSQLCreateTable t(db);
    t.Table(table);
    for (const auto& c : columns) t.AddColumn(c);
    t.Table("");
}

}  // namespace

// Items has a unique Name and two rows; row b has a null Data field.
class SQLiteWrapper : public ::testing::Test {
  protected:
    TTempFolder tmp;
    TSQLiteDB db{tmp / "test.zth"};
    void SetUp() override {
        db.Exec(
            "CREATE TABLE Items (Name text unique, Size integer, Data blob);"
            "INSERT INTO Items VALUES ('a', 1, x'00FF'), ('b', 2, NULL);");
    }
};

// Open answers false when there is no row and keeps no prepared statement.
TEST_F(SQLiteWrapper, QueryWithoutRowsAnswersFalseAndKeepsNoStatement) {
    TSQLQuery q(db);
    EXPECT_FALSE(q.Open("SELECT * FROM Items WHERE Size > 5"));
    EXPECT_FALSE(q.IsPrepared());
    // CountRows accepts either a whole SELECT or a bare table name.
    EXPECT_EQ(db.CountRows("SELECT * FROM Items WHERE Size > 5"), 0);
    EXPECT_EQ(db.CountRows("Items"), 2);
}

TEST_F(SQLiteWrapper, FieldsAreFoundByNameInAnyLetterCase) {
    TSQLQuery q(db);
    ASSERT_TRUE(q.Open("SELECT name, Size, Data FROM Items ORDER BY Name"));
    // Column names come back in upper case, whatever case the query used.
    EXPECT_EQ(q.ColumnNames(), (std::vector<std::string>{"NAME", "SIZE", "DATA"}));
    EXPECT_TRUE(SameText(q.ColumnDeclTypes()[1], "integer"));
    EXPECT_EQ(q.FieldIndex("nAmE"), 0);
    EXPECT_EQ(q.FieldIndex("data"), 2);
    EXPECT_EQ(q.FieldIndex("Missing"), -1);
    EXPECT_EQ(q.FieldAsString("NAME"), "a");
    EXPECT_EQ(q.FieldAsBlob("data"), std::string("\0\xFF", 2));
    EXPECT_EQ(q.Next(), TSQLQuery::kRow);
    EXPECT_EQ(q.FieldAsInteger("size"), 2);
    // A null blob reads as an empty string.
    EXPECT_EQ(q.FieldAsBlob(2), "");
    EXPECT_EQ(q.Next(), TSQLQuery::kDone);
    EXPECT_THROW(q.FieldAsString("Missing"), EZTSQL);
}

TEST_F(SQLiteWrapper, BoundValuesArriveUnchanged) {
    // The quotes and the statement inside the text must arrive as plain data, because they are
    // bound and not pasted into the SQL.
    const std::string tricky = "it's \"quoted\"'); DROP TABLE Items; --";
    const std::string bytes("\0\x01\x80\xFF rest", 8);
    TSQLQuery q(db);
    q.SetSQL("INSERT INTO Items(Name, Size, Data) VALUES(:name, :size, :data)");
    q.ReadParamNames();
    // Parameter names are read without their ':' prefix.
    EXPECT_EQ(q.ParamNames(), (std::vector<std::string>{"name", "size", "data"}));
    q.BindText(1, tricky);
    q.BindInteger(2, 7);
    q.BindBlob(3, bytes);
    q.Execute();
    q.Restart();
    q.BindText(1, "second");
    // Open runs the insert again after Restart and reports no row; the count of 4 shows that both
    // inserts ran.
    EXPECT_FALSE(q.Open());  // an insert returns no row
    q.SetSQL("SELECT * FROM Items WHERE Name = ?1");
    q.BindText(1, tricky);
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.FieldAsBlob("Data"), bytes);
    EXPECT_EQ(db.CountRows("Items"), 4);
    // TableExists ignores letter case but needs the whole name.
    EXPECT_TRUE(db.TableExists("items"));
    EXPECT_FALSE(db.TableExists("Item"));
}

TEST_F(SQLiteWrapper, FailuresRaiseWithCodeAndMessageAndTheConnectionGoesOn) {
    try {
        db.Exec("SELEC nonsense");
        FAIL() << "no exception";
    } catch (const EZTSQL& e) {
        // Messages have the form "code - message"; 1 is SQLite's generic error code.
        EXPECT_EQ(std::string(e.what()).rfind("1 - ", 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find("syntax error"), std::string::npos);
    }
    TSQLQuery q(db);
    q.SetSQL("INSERT INTO Items(Name) VALUES(?1)");
    q.BindText(1, "a");
    EXPECT_THROW(q.Execute(), EZTSQL);  // unique constraint
    // A missing table is reported by SetSQL itself, when the statement is prepared.
    EXPECT_THROW(q.SetSQL("SELECT * FROM Nowhere"), EZTSQL);
    // The failed statements changed nothing, and the connection still answers.
    EXPECT_EQ(db.CountRows("Items"), 2);
    // Opening a file in a folder that does not exist throws.
    EXPECT_THROW(TSQLiteDB(tmp / "no/such/folder/x.zth").Open(), EZTSQL);
    TSQLQuery unprepared(db);
    // Stepping a query that has no statement is a programming error, not a database error.
    EXPECT_THROW(unprepared.Next(), std::logic_error);
    unprepared.SetSQL("SELECT ?");
    EXPECT_THROW(unprepared.ReadParamNames(), std::logic_error);  // a parameter without a name
}

TEST_F(SQLiteWrapper, DeclaringANewTableCreatesItOneColumnPerLine) {
    Declare(db, "Ini", {"Section  text  unique", "Value    text"});
    // Each column sits on its own CRLF line with its name quoted; only the blanks after the name
    // collapse to one, and those inside the definition stay.
    EXPECT_EQ(StoredSQL(db, "Ini"),
              "CREATE TABLE \"Ini\" ( \r\n\"Section\" text  unique,\r\n\"Value\" text\r\n)");
}

TEST_F(SQLiteWrapper, AMatchingDeclarationExecutesNothing) {
    const std::vector<std::string> help = {"Path  char(80) unique", "Type  integer",
                                           "LastUpdate char(6)", "Data  blob", "Comment blob"};
    Declare(db, "Help", help);
    std::int64_t version = SchemaVersion(db);
    TSQLCreateTable t(db);
    // The table name differs only in letter case, yet it counts as the same table.
    t.Table("help");
    for (const auto& c : help) t.AddColumn(c);
    EXPECT_FALSE(t.IsNewTable());
    EXPECT_TRUE(t.NewColumns().empty());
    EXPECT_TRUE(t.ChangedColumns().empty());  // the two-blank definitions compare equal
    t.Table("");
    // An unchanged schema_version shows that applying the matching declaration ran no statement.
    EXPECT_EQ(SchemaVersion(db), version);
}

TEST_F(SQLiteWrapper, QuotedStoredColumnNamesReadBackAsPlainNames) {
    db.Exec("CREATE TABLE Q ( \r\n\"Name\" text unique,\r\n\"Size\" integer\r\n);");
    TSQLCreateTable t(db);
    t.Table("Q");
    // Stored columns read back as "Name=definition", with the quotes removed.
    EXPECT_EQ(t.ExistingColumns(), (std::vector<std::string>{"Name=text unique", "Size=integer"}));
    t.AddColumn("Name text unique");
    t.AddColumn("Size integer");
    EXPECT_TRUE(t.NewColumns().empty());
    EXPECT_TRUE(t.ChangedColumns().empty());
    t.AddColumn("SIZE int");  // the same column (names ignore case), another definition
    EXPECT_EQ(t.ChangedColumns(), std::vector<std::string>{"SIZE=int"});
    EXPECT_TRUE(t.NewColumns().empty());
}

TEST_F(SQLiteWrapper, AnAddedColumnKeepsTheOldRows) {
    Declare(db, "Source", {"FileName  text unique", "Data  blob"});
    db.Exec("INSERT INTO Source VALUES ('x.zt4', x'41'), ('y.zt4', NULL)");
    // The table is rebuilt with the new column: kept columns stay in place and LastUpdate goes
    // last, so x.zt4's Data 'A' reads as the second field and the new column is NULL.
    Declare(db, "Source", {"FileName  text unique", "LastUpdate char(6)", "Data  blob"});
    EXPECT_EQ(Rows(db, "SELECT * FROM Source ORDER BY FileName"),
              (std::vector<std::string>{"x.zt4|A|NULL", "y.zt4|NULL|NULL"}));
    // The rebuild's copy table is gone afterwards.
    EXPECT_FALSE(db.TableExists("Source_BAK"));
}

TEST_F(SQLiteWrapper, AChangedColumnKeepsItsDataAndAnUndeclaredOneStays) {
    Declare(db, "T", {"A text", "B text", "C text"});
    db.Exec("INSERT INTO T VALUES ('a', 'b', 'c')");
    Declare(db, "T", {"B integer", "D text"});  // B changed, D new, A and C no longer declared
    // Undeclared A and C keep their place first, then changed B, then new D, and the row's values
    // follow their columns.
    EXPECT_EQ(StoredSQL(db, "T"),
              "CREATE TABLE \"T\" ( \r\n\"A\" text,\r\n\"C\" text,\r\n\"B\" integer,\r\n\"D\" "
              "text\r\n)");
    EXPECT_EQ(Rows(db, "SELECT * FROM T"), (std::vector<std::string>{"a|c|b|NULL"}));
}

TEST_F(SQLiteWrapper, AFailedRebuildLeavesTheTableExactlyAsItWas) {
    Declare(db, "T", {"Name text", "Size integer"});
    db.Exec("INSERT INTO T VALUES ('same', 1), ('same', 2)");
    const std::string before = StoredSQL(db, "T");
    TSQLCreateTable t(db);
    t.Table("T");
    // Every row is named "same", so copying the rows into the rebuilt unique table fails.
    t.AddColumn("Name text unique");  // the copy back fails on the duplicate names
    EXPECT_THROW(t.Apply(), EZTSQL);
    // The stored SQL, the rows and the absence of T_BAK all show the failed rebuild was undone
    // completely.
    EXPECT_EQ(StoredSQL(db, "T"), before);
    EXPECT_EQ(Rows(db, "SELECT * FROM T ORDER BY Size"),
              (std::vector<std::string>{"same|1", "same|2"}));
    EXPECT_FALSE(db.TableExists("T_BAK"));
    t.Table("");                                   // nothing pending any more
    db.Exec("INSERT INTO T VALUES ('other', 3)");  // no transaction left open
    EXPECT_EQ(db.CountRows("T"), 3);
}

TEST_F(SQLiteWrapper, NamesThatAreNotPlainIdentifiersAreRefused) {
    TSQLCreateTable t(db);
    // Table and column names with punctuation throw before any SQL is built from them.
    EXPECT_THROW(t.Table("T; DROP TABLE Items"), EZTSQL);
    t.Table("T");
    EXPECT_THROW(t.AddColumn("A) text"), EZTSQL);
}

}  // namespace zt
