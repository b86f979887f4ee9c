// Builds the pristine library database from the lib/ folder; the build runs this through
// zenthralib.
#include "library/library_pack.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "library/data_module.h"
#include "library/library_date.h"
#include "library/lz_comp.h"
#include "library/zt_sqlite.h"
#include "util/files.h"
#include "util/text.h"

namespace fs = std::filesystem;

namespace zt {

namespace {

const char* const kHelpFolder = "Help";
// Files of lib/ that describe or build it rather than belong to the library.
const char* const kNotPacked[] = {"CMakeLists.txt", "README.md"};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Setting bit 0x20 lowers ASCII letters, so "A" to "F" read as 10 to 15 like "a" to "f". Any
    // other character gives -1.
    c = static_cast<char>(c | 0x20);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string DecodePercent(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The test "i + 2 < size" ensures both digits exist. "%2F" becomes "/", while "%G1" and a
        // trailing "%4" stay as written.
        if (s[i] == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string StoredSeparators(std::string s) {
    std::replace(s.begin(), s.end(), '/', '\\');
    return s;
}

// The folder's regular files as relative paths with "/", sorted so that a pack is repeatable.
std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    fs::path root(NativePath(folder));
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        // generic_string gives "/" separators on every platform. The "Help/" prefix test and the
        // kNotPacked comparison rely on this.
        files.push_back(entry.path().lexically_relative(root).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Holds one prepared insert per table, reused for every file. Both dates are formatted once, so
// every row of a pack carries the same date.
class TPacker {
  public:
    TPacker(TSQLiteDB& db, std::time_t when)
        : source_(db),
          help_(db),
          sourceDate_(FormatLibraryDate(when)),
          helpDate_(FormatHelpDate(when)) {
        source_.SetSQL("INSERT INTO Source(FileName, LastUpdate, Data) VALUES(?1, ?2, ?3)");
        help_.SetSQL("INSERT INTO Help(Path, Type, LastUpdate, Data) VALUES(?1, ?2, ?3, ?4)");
    }

    void AddSource(const std::string& relative, const std::string& content) {
        std::string blob;
        lz_.Compress(content, blob);
        // "Lib/Core.zt4" is stored as "{Zenthra}\Lib\Core.zt4".
        source_.BindText(1,
                         std::string(TLibraryFolders::kPrefix) + "\\" + StoredSeparators(relative));
        source_.BindText(2, sourceDate_);
        source_.BindBlob(3, blob);
        source_.Execute();
    }

    void AddHelp(const std::string& key, bool picture, const std::string& content) {
        std::string data = content;
        // Pictures are kept as they are (Type 0); pages are compressed (Type 1).
        if (!picture) lz_.Compress(content, data);
        help_.BindText(1, key);
        help_.BindInteger(2, picture ? 0 : 1);
        help_.BindText(3, helpDate_);
        help_.BindBlob(4, data);
        help_.Execute();
    }

  private:
    TSQLQuery source_;
    TSQLQuery help_;
    TLZ lz_;
    std::string sourceDate_;
    std::string helpDate_;
};

}  // namespace

std::string HelpKeyOfFile(const std::string& relativePath) {
    std::string path = StoredSeparators(relativePath);
    std::string name = ExtractFileName(path);
    std::size_t dot = name.rfind('.');
    // dot > 0 keeps a name such as ".hidden" whole. Percent codes are decoded only after the
    // extension is cut, so "%2E" never counts as a dot. A decoded "/" stays in the key instead of
    // becoming a separator: "Sub/W%2F.htm" gives "SUB\W/".
    if (dot != std::string::npos && dot > 0) path.resize(path.size() - (name.size() - dot));
    return UpperCase(DecodePercent(path));
}

bool IsHelpPicture(const std::string& relativePath) {
    static const char* const kPictures[] = {".BMP", ".PNG", ".GIF", ".JPG", ".JPEG", ".ICO"};
    // The extension is upper-cased, so ".png" and ".Png" both match.
    std::string ext = UpperCase(ExtractFileExt(relativePath));
    return std::any_of(std::begin(kPictures), std::end(kPictures),
                       [&](const char* p) { return ext == p; });
}

TPackCounts PackLibraryFolder(const std::string& folder, const std::string& databasePath,
                              const std::string& version, std::time_t when) {
    return PackLibraryFolders({folder}, databasePath, version, when);
}

TPackCounts PackLibraryFolders(const std::vector<std::string>& folders,
                               const std::string& databasePath, const std::string& version,
                               std::time_t when) {
    // Every folder is checked before the partial file is touched.
    for (const std::string& folder : folders)
        if (!FolderExists(folder)) throw ELibraryError("No such folder: " + folder);
    // The database is built in "<path>.part" and replaces databasePath only after COMMIT, so a
    // failed pack leaves the earlier database in place. A ".part" left by an earlier run is
    // removed first.
    std::string partial = databasePath + ".part";
    std::remove(NativePath(partial).c_str());
    TPackCounts counts;
    try {
        TSQLiteDB db(partial);
        db.Open();
        CreateLibrarySchema(db);
        // A single transaction covers every insert and the version setting.
        db.Exec("BEGIN");
        TPacker packer(db, when);
        std::map<std::string, std::string>
            keys;  // help key or file name -> file, to refuse doubles
        const std::string helpPrefix = std::string(kHelpFolder) + "/";
        for (const std::string& folder : folders)
            for (const std::string& relative : FilesBelow(folder)) {
                if (std::find(std::begin(kNotPacked), std::end(kNotPacked), relative) !=
                    std::end(kNotPacked))
                    continue;
                std::string path = JoinPath(folder, relative);
                auto content = ReadFileBytes(path);
                if (!content) throw ELibraryError("Could not read " + path);
                // Only the top-level "Help/" spelled exactly so makes help rows; "help/x.htm"
                // becomes a Source row.
                bool help = relative.rfind(helpPrefix, 0) == 0;
                std::string below = help ? relative.substr(helpPrefix.size()) : relative;
                std::string key = help ? HelpKeyOfFile(below) : UpperCase(relative);
                auto [it, fresh] = keys.emplace((help ? "help " : "file ") + key, path);
                if (!fresh)
                    throw ELibraryError((help ? "Help files " : "Library files ") + it->second +
                                        " and " + path + " have the same key " + key);
                if (help) {
                    packer.AddHelp(key, IsHelpPicture(below), *content);
                    ++counts.helpRows;
                } else {
                    packer.AddSource(relative, *content);
                    ++counts.sourceFiles;
                }
            }
        TSQLQuery setting(db);
        setting.SetSQL("INSERT OR REPLACE INTO Ini(Section, Value) VALUES('VERSION', ?1)");
        setting.BindText(1, version);
        setting.Execute();
        setting.Close();
        db.Exec("COMMIT");
    } catch (...) {
        std::remove(NativePath(partial).c_str());
        throw;
    }
    // The old file is removed first, because what std::rename does onto an existing file is
    // implementation-defined.
    std::remove(NativePath(databasePath).c_str());
    if (std::rename(NativePath(partial).c_str(), NativePath(databasePath).c_str()) != 0)
        throw ELibraryError("Could not write " + databasePath);
    return counts;
}

}  // namespace zt
