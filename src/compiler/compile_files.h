// Where one compile's files lie. The compile writes the map and the kernel listing beside the
// top source file and the Spin file where the output names it; the list file goes beside the
// Spin file. A build writes its top object (the chosen top object naming the Spin file as its
// object "Forth") and the Spin compiler's image beside the Spin file. The compiler, the compile
// command, the debugger and "Run in Simulator" all ask this one place, so they never disagree about
// a file.
#pragma once

#include <string>

#include "library/library_folders.h"

namespace zt {

struct TCompileFiles {
    std::string Top;   // real path of the top source file; empty when none is set
    std::string Spin;  // real path of the Spin file; empty when none is set

    // From the names the Compiler page shows and the project file stores ({Zenthra} names or
    // real paths).
    static TCompileFiles FromNames(const TLibraryFolders& folders, const std::string& topName,
                                   const std::string& spinName);

    bool HasOutput() const { return !Spin.empty(); }
    // Beside the top source file; beside the Spin file when no top file is known (a program
    // compiled elsewhere, debugged from its output file alone).
    std::string Map() const;
    std::string KernelListing() const;
    std::string List() const;
    // The build's top object: "<Spin file's name>Top.spin" beside the Spin file.
    std::string BuildTop() const;
    // The image the Spin compiler writes and the loader loads: the Spin file's ".binary".
    std::string Binary() const;

    bool operator==(const TCompileFiles&) const = default;

  private:
    std::string SideFile(const char* extension) const;
};

}  // namespace zt
