// Packing a folder laid out like the repository's lib/ into a library database: every file
// becomes a Source row under its {Zenthra} name, except the pages and pictures below Help/,
// which become Help rows keyed by their upper-case path.
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace zt {

struct TPackCounts {
    int sourceFiles = 0;
    int helpRows = 0;
};

// Creates `databasePath` anew (replacing a file there) with the folder's files, stored on the
// date `when`, and the setting "VERSION" = `version`. Raises on an unreadable file or a key
// that two help files share.
TPackCounts PackLibraryFolder(const std::string& folder, const std::string& databasePath,
                              const std::string& version, std::time_t when);
// The same with the files of several folders laid out alike (the build adds the generated help
// pages this way); a help key or library file given by two folders is refused.
TPackCounts PackLibraryFolders(const std::vector<std::string>& folders,
                               const std::string& databasePath, const std::string& version,
                               std::time_t when);

// The Help key of a file below Help/ (relative path, either separator): upper case, "\" as
// separator, the last extension removed, "%XX" turned into the byte XX (for keys such as W\/
// that a file name cannot hold).
std::string HelpKeyOfFile(const std::string& relativePath);
// Pictures are stored as they are (Type 0); pages compressed (Type 1).
bool IsHelpPicture(const std::string& relativePath);

}  // namespace zt
