// The data module's library file operations: the Source table is the master copy of the
// library files; these move them between it and the library folder.
#include <algorithm>
#include <filesystem>

#include "library/data_module.h"
#include "library/library_date.h"
#include "util/files.h"
#include "util/text.h"

namespace zt {

// The codec is created on first use and kept. Every later compression or expansion of library
// files goes through this one instance.
TLZ& TDM::Codec() {
    if (!lz_) lz_ = std::make_unique<TLZ>();
    return *lz_;
}

namespace {

// Compares whole path components, not text. "/lib/a" lies inside "/lib", but "/lib" itself does
// not (no component left over), and neither does "/library/a" ("library" differs from "lib").
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto [end, rest] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end() && rest != path.end();
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// "{Zenthra}" and a separator: a file of the library folder. Other names are full paths.
bool IsLibraryName(const std::string& name) {
    // A name is a library name only when the prefix is followed by a separator: "{Zenthra}" alone
    // or "{Zenthra}x" is not one.
    const std::string prefix = TLibraryFolders::kPrefix;
    return StartsWith(name, prefix) && name.size() > prefix.size() &&
           IsPathSeparator(name[prefix.size()]);
}

// The disk path of a stored name. A library name is "{Zenthra}" and a separator, and its
// real path (links followed) lies inside the library folder; any other name must be a full
// path (a file the user added from elsewhere). Anything else is refused.
std::string TDM::DiskPathOf(const std::string& fileName) const {
    namespace fs = std::filesystem;
    const std::string prefix = TLibraryFolders::kPrefix;
    // Any name that starts with the prefix is taken down this branch, even a malformed one. Such a
    // name is refused below rather than read as a full path.
    if (StartsWith(fileName, prefix)) {
        if (IsBlank(folders_.LibraryFolder())) throw ELibraryError("No library folder");
        std::error_code folderError, pathError;
        // weakly_canonical resolves links in the part that exists. A link inside the library
        // folder that points elsewhere therefore lands outside the folder and fails IsInside. An
        // error from either call also refuses the name.
        fs::path folder = fs::weakly_canonical(NativePath(folders_.LibraryFolder()), folderError);
        fs::path path = fs::weakly_canonical(folders_.FromLibraryName(fileName), pathError);
        if (!IsLibraryName(fileName) || folderError || pathError || folder.empty() ||
            !IsInside(path, folder))
            throw ELibraryError("Library name leaves the library folder: " + fileName);
        return path.string();
    }
    // A relative name is refused, so no stored name can resolve against the current directory.
    if (!fs::path(NativePath(fileName)).is_absolute())
        throw ELibraryError("Stored name is neither a library name nor a full path: " + fileName);
    return NativePath(fileName);
}

// Every name is checked before anything is written; full paths only as the user confirms.
std::vector<std::string> TDM::ExtractLibraryFiles() {
    std::vector<std::string> names;
    TSQLQuery q(Database());
    // Open leaves the first row current, which is why the loop reads it before calling Next. An
    // empty table gives an empty list.
    if (q.Open("SELECT FileName FROM Source")) {
        do names.push_back(q.FieldAsString("FileName"));
        while (q.Next() == TSQLQuery::kRow);
    }
    return ExtractLibraryFiles(names);
}

std::vector<std::string> TDM::ExtractLibraryFiles(const std::vector<std::string>& names) {
    std::vector<std::string> outside;
    // First pass, before anything is written: DiskPathOf throws on the first bad name, so one bad
    // name stops the whole extraction. Full paths are gathered so the user is asked once.
    for (const std::string& name : names) {
        DiskPathOf(name);
        if (!IsLibraryName(name)) outside.push_back(name);
    }
    std::vector<std::string> allowed;
    // The user is asked only when there is at least one full path. Otherwise allowed stays empty,
    // and only library names pass the second loop.
    if (!outside.empty()) allowed = dialogs_.ConfirmOutsidePaths(outside);
    std::vector<std::string> skipped;
    for (const std::string& name : names) {
        if (!IsLibraryName(name) &&
            std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            skipped.push_back(name);
            continue;
        }
        TSQLQuery q(Database());
        q.SetSQL("SELECT FileName, Data FROM Source WHERE FileName = ?1");
        q.BindText(1, name);
        // A name without a row writes nothing.
        if (q.Open()) ExtractRow(q.FieldAsString("FileName"), q.FieldAsBlob("Data"));
    }
    return skipped;
}

// The disk path is checked again here, because this row's name is the one stored. The folder is
// created even for an empty Data, so an empty stored file leaves its folder behind but no file.
void TDM::ExtractRow(const std::string& fileName, const std::string& blob) {
    std::string path = DiskPathOf(fileName);
    ForceFolders(ExtractFileDir(path));
    if (blob.empty()) return;
    std::string content;
    if (!Codec().Decompress(blob, content))
        throw ELibraryError("Library files cannot be extracted while another one is expanded");
    if (!WriteFileBytes(path, content)) throw ELibraryError("Could not write " + path);
}

std::string LibraryListName(const std::string& line) {
    // Undoes the "date name" lines of ListLibraryFiles, after dropping the "* " mark of
    // MarkUpdatedLibraryFiles. "* 24.05.01 {Zenthra}\Lib\Core.zt4" gives "{Zenthra}\Lib\Core.zt4".
    // Everything after the first blank is the name, so blanks inside it survive. A line without a
    // blank gives "".
    std::string rest = line.rfind("* ", 0) == 0 ? line.substr(2) : line;
    std::size_t blank = rest.find(' ');
    return blank == std::string::npos ? std::string() : rest.substr(blank + 1);
}

bool TDM::SourceRowExists(const std::string& name) {
    TSQLQuery q(Database());
    // UPPER on both sides makes the existence check ignore case.
    q.SetSQL("SELECT COUNT(*) AS N FROM Source WHERE UPPER(FileName) = UPPER(?1)");
    q.BindText(1, name);
    return q.Open() && q.FieldAsInteger("N") > 0;
}

// The three parameters are bound by position, in the order of the statement's :p1, :t1 and :d1.
// Restart readies the same prepared insert for the next file.
void TDM::StoreLibraryFile(TSQLQuery& insert, const std::string& path, const std::string& name) {
    auto content = ReadFileBytes(path);
    if (!content) throw ELibraryError("Could not read " + path);
    std::string blob;
    Codec().Compress(*content, blob);
    insert.BindText(1, name);
    // The stored date is the day of storing, not the file's modified date, so
    // MarkUpdatedLibraryFiles marks a file just stored, whose date then compares equal.
    insert.BindText(2, FormatLibraryDate(std::time(nullptr)));
    insert.BindBlob(3, blob);
    insert.Execute();
    insert.Restart();
}

std::vector<std::string> TDM::AddLibraryFiles(const std::vector<std::string>& paths) {
    std::vector<std::string> skipped;
    if (paths.empty()) return skipped;
    TSQLQuery insert(Database());
    insert.SetSQL(
        "INSERT OR REPLACE INTO Source(FileName, LastUpdate, Data) VALUES(:p1, :t1, :d1)");
    insert.ReadParamNames();
    for (const std::string& path : paths) {
        std::string name = folders_.ToLibraryName(path);
        // The user is asked only when a row of that name exists, ignoring case. No skips the file;
        // yes stores it through INSERT OR REPLACE.
        if (SourceRowExists(name) &&
            !dialogs_.AskYesNo(name + " already exists! " + "Do you want to overwrite it?",
                               "Overwrite File?")) {
            skipped.push_back(name);
            continue;
        }
        StoreLibraryFile(insert, path, name);
    }
    insert.Close();
    return skipped;
}

void TDM::ListLibraryFiles(std::vector<std::string>& list) {
    list.clear();
    TSQLQuery q(Database());
    if (!q.Open("SELECT FileName, LastUpdate FROM Source ORDER BY FileName")) return;
    do {
        list.push_back(q.FieldAsString("LastUpdate") + " " + q.FieldAsString("FileName"));
    } while (q.Next() == TSQLQuery::kRow);
}

// "yy.mm.dd" compares as text in date order within one century. With a stored date of "24.05.01",
// a file modified on 24.05.01 or later is marked "* ", while one modified on 24.04.30 is not. A
// file missing on disk stays unmarked.
void TDM::MarkUpdatedLibraryFiles(std::vector<std::string>& list) {
    ListLibraryFiles(list);
    for (std::string& line : list) {
        std::string stored = TextBefore(line, " ");
        std::string path = folders_.FromLibraryName(TextAfter(line, " "));
        if (!FileExists(path)) continue;
        if (!(FormatLibraryDate(FileModifiedTime(path)) < stored)) line = "* " + line;
    }
}

std::optional<std::string> TDM::ReadLibraryFile(const std::string& name) {
    TSQLQuery q(Database());
    // Matches ignoring case. When several rows differ only in case, "FileName = ?1 DESC" puts the
    // exact spelling first.
    q.SetSQL(
        "SELECT Data FROM Source WHERE UPPER(FileName) = UPPER(?1) "
        "ORDER BY FileName = ?1 DESC LIMIT 1");
    q.BindText(1, name);
    if (!q.Open()) return std::nullopt;
    std::string blob = q.FieldAsBlob("Data");
    // An empty Data gives empty content without going through the codec. A missing row gives
    // nullopt instead.
    if (blob.empty()) return std::string();
    std::string content;
    if (!Codec().Decompress(blob, content))
        throw ELibraryError("Library files cannot be read while another one is expanded");
    return content;
}

}  // namespace zt
