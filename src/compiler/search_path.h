// Finding a NEEDS or KERNEL file: beside the top file first, then in each search-path
// folder in order. Folders and the top file may be library names; either separator works.
#pragma once

#include <string>
#include <vector>

#include "library/library_folders.h"

namespace zt {

// The real path of the first existing candidate, or "" when none exists. A candidate whose
// exact name is missing is also found by matching every folder and the file name of its
// path without regard to case (FindFileIgnoringCase); the compiler and the editor share this.
std::string FindOnSearchPath(const std::string& name, const std::string& topFile,
                             const std::vector<std::string>& folders,
                             const TLibraryFolders& libraryFolders);

// What a directive's name finds, and the library file the find takes the place of.
struct TSearchHit {
    std::string Path;  // FindOnSearchPath's answer
    // A file of the same name (found the same way) in a folder of the library later in the
    // search order, other than Path: the file a program's own file of that name hides.
    std::string HiddenLibraryFile;
};

// FindOnSearchPath, then the rest of the search order for the library file it hides.
TSearchHit FindOnSearchPathAndHidden(const std::string& name, const std::string& topFile,
                                     const std::vector<std::string>& folders,
                                     const TLibraryFolders& libraryFolders);

}  // namespace zt
