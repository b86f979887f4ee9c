// The list-file step of a successful compile: the compiled image and the new map file
// become the .list file beside the Spin file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "compiler/compile_files.h"
#include "library/library_folders.h"

namespace zt {

struct TCompileListResult {
    bool Written = false;
    // What the user should see: records of the map that were skipped, and why the list
    // file was not written. Empty after a clean run.
    std::vector<std::string> Messages;
};

// `memory` is the compiled image's memory words 0 .. Here (Here + 1 words). Reads the map
// file `files.Map()` and writes `files.List()`; `folders` name files in messages.
TCompileListResult WriteCompileListFile(std::span<const std::uint16_t> memory,
                                        const TCompileFiles& files,
                                        const TLibraryFolders& folders);

}  // namespace zt
