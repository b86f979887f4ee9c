// The .list file: the Forth disassembly as text, one line per file row and code row,
// fields separated by "¦", relative addresses, written with CR LF line ends.
//   file line   AAAA¦File:¦display path
//   code line   AAAA¦word codes¦text      (at address 0: AAAA¦word code, nothing more)
#pragma once

#include <string>
#include <vector>

#include "debugger/map_vars.h"

namespace zt {

// The lines of the list file for `map` (after LoadMap and with its code image set).
std::vector<std::string> ListFileLines(TMapVars& map);

struct TListFileResult {
    bool Written = false;
    std::string Error;  // why nothing was written
};

// Writes the list file to `path` (a real path). Nothing is written when the map gives no
// image size or the code image is shorter than the map's image.
TListFileResult WriteListFile(TMapVars& map, const std::string& path,
                              const TLibraryFolders& folders);

}  // namespace zt
