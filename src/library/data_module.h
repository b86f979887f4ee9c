// TDM, the data module: owns the working library database (tables Ini, Help, Source) for the
// whole run, creates it from the embedded copy on first run, merges a newer embedded copy
// after an upgrade, keeps the installation settings, and moves library files between the
// database and the library folder.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "library/library_folders.h"
#include "library/library_host.h"
#include "library/lz_comp.h"
#include "library/zt_sqlite.h"

namespace zt {

// A library file that cannot be read, written or placed; or a database that is no library.
class ELibraryError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Whether a stored name is a library name: "{Zenthra}" and a separator.
bool IsLibraryName(const std::string& name);

// Declares the three tables of a library database (creating or migrating them).
void CreateLibrarySchema(TSQLiteDB& db);

// The stored name in a line of ListLibraryFiles or MarkUpdatedLibraryFiles.
std::string LibraryListName(const std::string& line);

class TDM {
  public:
    static constexpr const char* kDefaultVersion = "08.07.01";  // a database without "VERSION"

    // `embedded` may be null where no first run or upgrade can happen (a tool on a given file).
    TDM(TLibraryFolders& folders, TLibraryDialogs& dialogs, const TEmbeddedLibrary* embedded,
        std::string programVersion);
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    // Start-up: the folders, then the working database opened (and checked for an upgrade)
    // or, on first run, created from the embedded copy.
    void Start();

    const std::string& ProgramVersion() const { return programVersion_; }
    std::string WorkingDatabasePath() const;
    std::string UpdateFilePath() const;
    TLibraryFolders& Folders() { return folders_; }

    // Creates every missing folder of `path`; one it cannot create is shown, start-up goes on.
    void ForceFolders(const std::string& path);
    // Read-only: the file is read as it is, its tables are never brought up to date.
    enum class TAccess { ReadWrite, ReadOnly };
    void OpenDatabase(const std::string& path, TAccess access = TAccess::ReadWrite);
    // Opens an existing library database, refusing a missing file or one without its tables.
    void OpenExistingDatabase(const std::string& path, TAccess access = TAccess::ReadWrite);
    void CreateSchema();
    void CreateFromEmbedded(const std::string& path);
    void CheckLibraryVersion();
    void MergeUpdate();

    std::string ReadSetting(const std::string& key, const std::string& defaultValue);
    void WriteSetting(const std::string& key, const std::string& value);

    // Writes every stored file to its place on disk. Rows with full paths (files added from
    // outside the library folder) are written only as the dialogs confirm; answers those
    // not written. A row whose name would leave its place raises before anything is written.
    std::vector<std::string> ExtractLibraryFiles();
    // The same for the stored files of these names (as listed); unknown names are passed over.
    std::vector<std::string> ExtractLibraryFiles(const std::vector<std::string>& names);
    // Stores the files (asking before replacing a stored name); answers the names skipped.
    std::vector<std::string> AddLibraryFiles(const std::vector<std::string>& paths);
    // One line per stored file, ordered by name: LastUpdate + " " + FileName.
    void ListLibraryFiles(std::vector<std::string>& list);
    // As ListLibraryFiles, "* " before the files whose disk copy is as new or newer.
    void MarkUpdatedLibraryFiles(std::vector<std::string>& list);

    // The content of one stored file (the name compared without regard to case).
    std::optional<std::string> ReadLibraryFile(const std::string& name);
    // A help page's text or picture bytes by key; none when there is no such row.
    std::optional<std::string> FetchHelpRow(const std::string& key);
    // The keys of every help page (pictures left out), in the database's order of keys.
    std::vector<std::string> HelpPageKeys();

    bool IsOpen() const { return db_ && db_->IsOpen(); }
    TSQLiteDB& Database();
    // The shared query of the data module's own reads and of the help viewer.
    TSQLQuery& Query();

    // The codec of the data module's own blobs; the GUI sets its progress hook.
    TLZ& Codec();

  private:
    std::string DiskPathOf(const std::string& fileName) const;
    void ExtractRow(const std::string& fileName, const std::string& blob);
    bool SourceRowExists(const std::string& name);
    void StoreLibraryFile(TSQLQuery& insert, const std::string& path, const std::string& name);

    TLibraryFolders& folders_;
    TLibraryDialogs& dialogs_;
    const TEmbeddedLibrary* embedded_;
    std::string programVersion_;
    std::unique_ptr<TSQLiteDB> db_;
    std::unique_ptr<TSQLQuery> query_;
    std::unique_ptr<TLZ> lz_;
};

}  // namespace zt
