// Where one compile's files lie.
#include "compiler/compile_files.h"

#include "util/files.h"
#include "util/text.h"

namespace zt {

// Resolves a compile's file names into real paths and derives each side file from them. The map
// and the kernel listing follow the top source file when one is set, and the Spin file otherwise.
// The list file, the build's top object and the image always follow the Spin file. A blank name
// resolves to an empty path.
TCompileFiles TCompileFiles::FromNames(const TLibraryFolders& folders, const std::string& topName,
                                       const std::string& spinName) {
    auto real = [&](const std::string& name) {
        return IsBlank(name) ? std::string() : NativePath(folders.FromLibraryName(Trim(name)));
    };
    return {real(topName), real(spinName)};
}

std::string TCompileFiles::SideFile(const char* extension) const {
    // With no top file, e.g. only out.spin known, Map gives out.map beside it.
    return ChangeFileExt(Top.empty() ? Spin : Top, extension);
}

std::string TCompileFiles::Map() const {
    return SideFile(".map");
}

std::string TCompileFiles::KernelListing() const {
    return SideFile(".kernel");
}

std::string TCompileFiles::List() const {
    return ChangeFileExt(Spin, ".list");
}

std::string TCompileFiles::BuildTop() const {
    // The extension is replaced by nothing before "Top.spin" is appended, e.g. out.spin gives
    // outTop.spin.
    return ChangeFileExt(Spin, "") + "Top.spin";
}

std::string TCompileFiles::Binary() const {
    return ChangeFileExt(Spin, ".binary");
}

}  // namespace zt
