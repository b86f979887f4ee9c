// Search-path lookup of source files.
#include "compiler/search_path.h"

#include "util/files.h"
#include "util/text.h"

namespace zt {

std::string FindOnSearchPath(const std::string& name, const std::string& topFile,
                             const std::vector<std::string>& folders,
                             const TLibraryFolders& libraryFolders) {
    if (IsBlank(name)) return {};
    std::string topFolder = ExtractFileDir(NativePath(libraryFolders.FromLibraryName(topFile)));
    std::string found = FindFileIgnoringCase(NativePath(JoinPath(topFolder, name)));
    if (!found.empty()) return found;
    for (const auto& folder : folders) {
        std::string real = libraryFolders.FromLibraryName(folder);
        found = FindFileIgnoringCase(NativePath(JoinPath(real, name)));
        if (!found.empty()) return found;
    }
    return {};
}

}  // namespace zt
