// Search-path lookup of source files.
#include "compiler/search_path.h"

#include <filesystem>
#include <system_error>

#include "util/files.h"
#include "util/text.h"

namespace zt {

namespace {
// The real folders a name is looked for in, in order: the top file's, then the search path's.
std::vector<std::string> SearchOrder(const std::string& topFile,
                                     const std::vector<std::string>& folders,
                                     const TLibraryFolders& libraryFolders) {
    // The top file may be given as a library name, so it is turned into a real path before its
    // folder is taken. That folder always comes first, and each search-path folder follows in the
    // order given.
    std::vector<std::string> order{
        ExtractFileDir(NativePath(libraryFolders.FromLibraryName(topFile)))};
    for (const auto& folder : folders) order.push_back(libraryFolders.FromLibraryName(folder));
    return order;
}

// This answers "" when neither the exact name nor a match that ignores case exists in the folder,
// and both lookups treat an empty answer as not found.
std::string FindIn(const std::string& folder, const std::string& name) {
    return FindFileIgnoringCase(NativePath(JoinPath(folder, name)));
}

bool InLibrary(const std::string& folder, const TLibraryFolders& libraryFolders) {
    // A folder counts as part of the library when its library-name form starts with kPrefix. The
    // rfind at position 0 is a prefix test.
    return libraryFolders.ToLibraryName(folder).rfind(TLibraryFolders::kPrefix, 0) == 0;
}

// The same file under two spellings (the top file's folder named again on the search path).
bool SameFile(const std::string& a, const std::string& b) {
    // The error_code overload of equivalent does not throw. When either path cannot be checked it
    // gives false, so only the string comparison decides.
    std::error_code ec;
    return a == b || std::filesystem::equivalent(a, b, ec);
}
}  // namespace

std::string FindOnSearchPath(const std::string& name, const std::string& topFile,
                             const std::vector<std::string>& folders,
                             const TLibraryFolders& libraryFolders) {
    if (IsBlank(name)) return {};
    for (const auto& folder : SearchOrder(topFile, folders, libraryFolders))
        if (std::string found = FindIn(folder, name); !found.empty()) return found;
    return {};
}

TSearchHit FindOnSearchPathAndHidden(const std::string& name, const std::string& topFile,
                                     const std::vector<std::string>& folders,
                                     const TLibraryFolders& libraryFolders) {
    TSearchHit hit;
    if (IsBlank(name)) return hit;
    std::vector<std::string> order = SearchOrder(topFile, folders, libraryFolders);
    auto folder = order.begin();
    // The loop stops at the first folder that holds the name. Its increment leaves `folder` one
    // past that folder, so the next loop starts just after the hit.
    for (; folder != order.end() && hit.Path.empty(); ++folder) hit.Path = FindIn(*folder, name);
    for (; folder != order.end() && !hit.Path.empty(); ++folder) {
        if (!InLibrary(*folder, libraryFolders)) continue;
        std::string other = FindIn(*folder, name);
        // Suppose the order is [top, L1, L2] and the name is found in top. If L1 lacks it and L2
        // has it, HiddenLibraryFile is L2's file. A copy that is the same file as Path is skipped,
        // such as the top folder listed again.
        if (!other.empty() && !SameFile(other, hit.Path)) {
            hit.HiddenLibraryFile = other;
            break;
        }
    }
    return hit;
}

}  // namespace zt
