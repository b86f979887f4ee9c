// Library folders and names, mapped onto the XDG folders of the platform.
#include "library/library_folders.h"

#include <cstdlib>

#include "util/files.h"
#include "util/text.h"

namespace zt {

namespace {
// Both directions cut the part after the prefix to this length with substr: a longer rest is
// shortened, not refused.
constexpr std::size_t kMaxNameRest = 255;

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    // An unset or empty variable both give the fallback.
    return (v && *v) ? std::string(v) : fallback;
}

std::string ToStoredSeparators(std::string s) {
    for (char& c : s)
        if (c == '/') c = '\\';
    return s;
}
}  // namespace

TLibraryFolders TLibraryFolders::FromPlatform() {
    std::string home = EnvOr("HOME", "");
    std::string dataHome = EnvOr("XDG_DATA_HOME", home.empty() ? "" : home + "/.local/share");
    std::string documents = EnvOr("XDG_DOCUMENTS_DIR", home.empty() ? "" : home + "/Documents");
    auto sub = [](const std::string& base) {
        // With no HOME and no XDG variable the base is empty, and so is the folder built on it.
        // ToLibraryName then treats every path as lying outside the library.
        return base.empty() ? std::string() : JoinPath(JoinPath(base, "Pellmoor"), "Zenthra");
    };
    return TLibraryFolders(sub(dataHome), sub(documents), documents);
}

TLibraryFolders::TLibraryFolders(std::string appData, std::string library,
                                 std::string userDocuments)
    : appData_(std::move(appData)),
      library_(std::move(library)),
      userDocuments_(std::move(userDocuments)) {}

std::string TLibraryFolders::ToLibraryName(const std::string& path) const {
    // A case-sensitive text prefix test. With library "/d/Zenthra", the path "/d/Zenthra2/x"
    // leaves the rest "2/x", which is no separator, so the path comes back unchanged.
    if (library_.empty() || path.compare(0, library_.size(), library_) != 0) return path;
    std::string rest = path.substr(library_.size());
    if (!rest.empty() && !IsPathSeparator(rest[0])) return path;  // a sibling folder
    return kPrefix + ToStoredSeparators(rest.substr(0, kMaxNameRest));
}

std::string TLibraryFolders::FromLibraryName(const std::string& name) const {
    std::string prefix = kPrefix;
    if (name.compare(0, prefix.size(), prefix) != 0) return name;
    // The inverse of ToLibraryName: "{Zenthra}\Lib\Core.zt4" becomes the library folder +
    // "\Lib\Core.zt4", turned into the platform's separators by NativePath.
    return NativePath(library_ + name.substr(prefix.size(), kMaxNameRest));
}

}  // namespace zt
