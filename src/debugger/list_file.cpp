// Writing the .list file from the disassembly walk.
#include "debugger/list_file.h"

#include "debugger/disasm_rows.h"
#include "util/files.h"

namespace zt {

namespace {
std::string ListLine(const TForthRow& row) {
    const char sep = TMapVars::kSeparator;
    // File rows keep their "File:" marker and file name, split by the map's separator.
    if (row.IsFile) return row.HubAddress + sep + row.WordCodes + sep + row.Text;
    // In list form the row at address 0 holds its cell alone and no text, so the line ends after
    // its codes.
    if (row.Address == 0) return row.HubAddress + sep + row.WordCodes;
    return row.HubAddress + sep + row.WordCodes + sep + row.Text;
}
}  // namespace

std::vector<std::string> ListFileLines(TMapVars& map) {
    // Base 0 shows addresses and branch targets relative to the image; ListForm shows the cell at
    // 0 alone.
    TForthRows rows = BuildDisassemblyRows(map, TWalkOptions{0, true});
    std::vector<std::string> lines;
    lines.reserve(rows.Rows.size());
    for (const TForthRow& row : rows.Rows) lines.push_back(ListLine(row));
    return lines;
}

TListFileResult WriteListFile(TMapVars& map, const std::string& path,
                              const TLibraryFolders& folders) {
    TListFileResult result;
    std::string display = folders.ToLibraryName(path);
    // Unlike the grid, which shows a short image with a problem note, the list file needs the
    // whole image and is not written otherwise.
    if (map.CodeSize <= 0) {
        result.Error =
            "The map gives no image size; the list file " + display + " was not written.";
        return result;
    }
    if (map.Tokens.SizeBytes() < map.CodeSize) {
        result.Error = "The code image holds " + std::to_string(map.Tokens.SizeBytes()) +
                       " bytes, the map describes " + std::to_string(map.CodeSize) +
                       "; the list file " + display + " was not written.";
        return result;
    }
    // The file is written at its native path, while every error names it by its library display
    // name.
    if (!WriteTextLines(NativePath(path), ListFileLines(map))) {
        result.Error = "Cannot write the list file " + display + ".";
        return result;
    }
    result.Written = true;
    return result;
}

}  // namespace zt
