// The data module's start-up (first run, upgrade merge), schema and settings.
#include "library/data_module.h"

#include <cstdio>

#include "library/library_pack.h"
#include "library/lz_comp.h"
#include "library/sql_create_table.h"
#include "util/files.h"
#include "util/text.h"

namespace zt {

namespace {

const char* const kWorkingDatabase = "Zenthra.zth";
const char* const kUpdateFile = "Update.zth";

// Writes the file whole or not at all, so a failed first run leaves no half database behind.
void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::string partial = path + ".part";
    if (!WriteFileBytes(partial, bytes) ||
        std::rename(NativePath(partial).c_str(), NativePath(path).c_str()) != 0) {
        std::remove(NativePath(partial).c_str());
        throw ELibraryError("Could not write " + path);
    }
}

// Removes the update file when the upgrade check ends, also after a failed merge.
class TUpdateFileRemover {
  public:
    explicit TUpdateFileRemover(std::string path) : path_(std::move(path)) {}
    ~TUpdateFileRemover() { std::remove(NativePath(path_).c_str()); }
    TUpdateFileRemover(const TUpdateFileRemover&) = delete;
    TUpdateFileRemover& operator=(const TUpdateFileRemover&) = delete;

  private:
    std::string path_;
};

void DeclareLibraryTables(TSQLiteDB& db) {
    TSQLCreateTable t(db);
    t.Table("Ini");
    t.AddColumn("Section  text  unique");
    t.AddColumn("Value    text");
    t.Table("Help");
    t.AddColumn("Path  char(80) unique");
    t.AddColumn("Type  integer");
    t.AddColumn("LastUpdate char(6)");
    t.AddColumn("Data  blob");
    t.AddColumn("Comment blob");
    t.Table("Source");
    t.AddColumn("FileName  text unique");
    t.AddColumn("LastUpdate char(6)");
    t.AddColumn("Data  blob");
    t.Table("");
}

}  // namespace

// All three tables are brought up to date together or not at all: a failure in the last one
// leaves the first two as they were.
void CreateLibrarySchema(TSQLiteDB& db) {
    db.ExecStatement("SAVEPOINT zt_schema");
    try {
        DeclareLibraryTables(db);
        db.ExecStatement("RELEASE zt_schema");
    } catch (...) {
        db.ExecStatement("ROLLBACK TO zt_schema");
        db.ExecStatement("RELEASE zt_schema");
        throw;
    }
}

TDM::TDM(TLibraryFolders& folders, TLibraryDialogs& dialogs, const TEmbeddedLibrary* embedded,
         std::string programVersion)
    : folders_(folders),
      dialogs_(dialogs),
      embedded_(embedded),
      programVersion_(programVersion.substr(0, 8)) {}

std::string TDM::WorkingDatabasePath() const {
    return JoinPath(folders_.AppDataFolder(), kWorkingDatabase);
}

std::string TDM::UpdateFilePath() const {
    return JoinPath(folders_.AppDataFolder(), kUpdateFile);
}

void TDM::Start() {
    if (IsBlank(folders_.AppDataFolder()))
        throw ELibraryError("No application data folder for the library database");
    ForceFolders(folders_.AppDataFolder());
    ForceFolders(folders_.LibraryFolder());
    std::string working = WorkingDatabasePath();
    if (FileExists(working)) {
        OpenDatabase(working);
        CheckLibraryVersion();
    } else {
        CreateFromEmbedded(working);
    }
}

void TDM::ForceFolders(const std::string& path) {
    if (IsBlank(path)) return;
    std::string error;
    if (!ForceFolder(path, &error)) dialogs_.ShowMessage(error, "Program Failure");
}

void TDM::OpenDatabase(const std::string& path, TAccess access) {
    const bool readOnly = access == TAccess::ReadOnly;
    if (!db_ || db_->FileName() != path || db_->ReadOnly() != readOnly) {
        query_.reset();
        db_ = std::make_unique<TSQLiteDB>(path, readOnly);
    }
    if (!query_) query_ = std::make_unique<TSQLQuery>(*db_);
    db_->Open();
    // Its stored names are checked; a database opened read-only is not brought up to date.
    CreateSchema();
}

// Says what is wrong: no file, an SQLite failure (permission, damage) with SQLite's reason,
// or a database that is not ours (tables missing, a stored table we cannot have).
void TDM::OpenExistingDatabase(const std::string& path, TAccess access) {
    std::string problem = FileProblem(path);
    if (!problem.empty())
        throw ELibraryError("Cannot open the library database " + path + ": " + problem);
    const char* const tables[] = {"Source", "Help", "Ini"};
    try {
        TSQLiteDB probe(path, true);
        for (const char* table : tables)
            if (!probe.TableExists(table))
                throw ELibraryError("Not a library database: " + path + ": no table " + table);
        probe.Close();
        OpenDatabase(path, access);
    } catch (const EZTSchema& e) {
        query_.reset();
        db_.reset();
        throw ELibraryError("Not a library database: " + path + ": " + e.what());
    } catch (const EZTSQL& e) {
        query_.reset();
        db_.reset();
        throw ELibraryError("Cannot read the library database " + path + ": " + e.what());
    }
}

void TDM::CreateSchema() {
    CreateLibrarySchema(Database());
}

TSQLiteDB& TDM::Database() {
    if (!db_) throw ELibraryError("The library database is not open");
    return *db_;
}

TSQLQuery& TDM::Query() {
    Database();
    return *query_;
}

void TDM::CreateFromEmbedded(const std::string& path) {
    if (!embedded_) throw ELibraryError("No embedded library database to start from");
    WriteWholeFile(path, embedded_->Bytes());
    try {
        OpenDatabase(path);
        WriteSetting("VERSION", programVersion_);
        ExtractLibraryFiles();
    } catch (...) {
        // Without its library files the first run is not done: the next start tries again.
        query_.reset();
        db_.reset();
        std::remove(NativePath(path).c_str());
        throw;
    }
}

void TDM::CheckLibraryVersion() {
    std::string stored = ReadSetting("VERSION", kDefaultVersion);
    if (UpperCase(stored) >= UpperCase(programVersion_)) return;
    if (!embedded_) throw ELibraryError("No embedded library database to update from");
    std::string update = UpdateFilePath();
    {
        std::remove(NativePath(update).c_str());
        TUpdateFileRemover remover(update);
        WriteWholeFile(update, embedded_->Bytes());
        MergeUpdate();
    }
    if (dialogs_.AskYesNo("Apply updates to the library? Select \"NO\" if you've made changes to "
                          "the library that you need to preserve.",
                          "Update Library?")) {
        ExtractLibraryFiles();
        WriteSetting("VERSION", programVersion_);
    }
}

void TDM::MergeUpdate() {
    std::string update = UpdateFilePath();
    if (!FileExists(update)) return;
    TSQLiteDB& db = Database();
    TSQLQuery attach(db);
    attach.SetSQL("ATTACH DATABASE ?1 AS MoreHelp");
    attach.BindText(1, update);
    attach.Execute();
    attach.Close();
    // Newer rows of the update win; rows the user stored since are newer and survive. An
    // update carries library files only: a row with a full path is not taken.
    static const char* const kMerge[] = {
        "INSERT OR IGNORE INTO main.Help (Path, Type, LastUpdate, Data, Comment) "
        "SELECT Path, Type, LastUpdate, Data, Comment FROM MoreHelp.Help",
        "REPLACE INTO main.Help (Path, Type, LastUpdate, Data) "
        "SELECT Path, Type, LastUpdate, Data FROM MoreHelp.Help "
        "WHERE LastUpdate > (SELECT LastUpdate FROM main.Help WHERE Path = MoreHelp.Help.Path)",
        "INSERT OR IGNORE INTO main.Source (FileName, LastUpdate, Data) "
        "SELECT FileName, LastUpdate, Data FROM MoreHelp.Source "
        "WHERE substr(FileName, 1, 10) IN ('{Zenthra}\\', '{Zenthra}/')",
        "REPLACE INTO main.Source (FileName, LastUpdate, Data) "
        "SELECT FileName, LastUpdate, Data FROM MoreHelp.Source "
        "WHERE substr(FileName, 1, 10) IN ('{Zenthra}\\', '{Zenthra}/') AND LastUpdate > "
        "(SELECT LastUpdate FROM main.Source WHERE FileName = MoreHelp.Source.FileName)",
    };
    try {
        for (const char* sql : kMerge) db.Exec(sql);
    } catch (...) {
        db.Exec("DETACH DATABASE MoreHelp");
        throw;
    }
    db.Exec("DETACH DATABASE MoreHelp");
}

std::string TDM::ReadSetting(const std::string& key, const std::string& defaultValue) {
    TSQLQuery& q = Query();
    q.SetSQL("SELECT Value FROM Ini WHERE Section = ?1");
    q.BindText(1, key);
    if (!q.Open()) return defaultValue;
    std::string value = q.FieldAsString("Value");
    q.Close();
    return value;
}

void TDM::WriteSetting(const std::string& key, const std::string& value) {
    TSQLQuery q(Database());
    q.SetSQL("INSERT OR REPLACE INTO Ini(Section, Value) VALUES(?1, ?2)");
    q.BindText(1, key);
    q.BindText(2, value);
    q.Execute();
}

std::optional<std::string> TDM::FetchHelpRow(const std::string& key) {
    if (!IsOpen()) return std::nullopt;
    TSQLQuery q(Database());
    q.SetSQL("SELECT Type, Data FROM Help WHERE Path = ?1");
    q.BindText(1, UpperCase(key));
    if (!q.Open()) return std::nullopt;
    std::string data = q.FieldAsBlob("Data");
    if (q.FieldAsInteger("Type") == 0) return data;
    // A page asked for while another one is being expanded gets the placeholder picture.
    std::string text;
    Codec().Decompress(data, text);
    return text;
}

std::vector<std::string> TDM::HelpPageKeys() {
    std::vector<std::string> keys;
    if (!IsOpen()) return keys;
    TSQLQuery q(Database());
    if (!q.Open("SELECT Path FROM Help ORDER BY Path")) return keys;
    do {
        std::string key = q.FieldAsString("Path");
        if (!IsHelpPicture(key)) keys.push_back(key);
    } while (q.Next() == TSQLQuery::kRow);
    q.Close();
    return keys;
}

}  // namespace zt
