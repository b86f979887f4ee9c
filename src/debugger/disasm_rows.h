// The rows of the debugger's Forth disassembly: the whole code image, row by row, with a
// file row before the first row of each source file. The grid shows these rows as they
// are; the .list file is written from the same walk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "debugger/map_vars.h"

namespace zt {

struct TForthRow {
    bool IsFile = false;     // a file row ("File:" and the file name)
    int Address = 0;         // relative address (the grid's hidden column 1)
    std::string HubAddress;  // column "Addr": the hub address, 4 upper-case hex digits
    std::string WordCodes;   // column "Word Codes" ("File:" on a file row)
    std::string Text;        // column "Forth Disassembly" (the file name on a file row)
    std::string Location;    // hidden column 5: file index "=" source line; "" on file rows
    bool WordStart = false;  // first cell of a word (not breakable)
    bool Truncated = false;  // an operand ran past the end of the image
};

struct TForthRows {
    std::vector<TForthRow> Rows;
    // Set when the code image is shorter than the map's image: the rows stop where the
    // image does.
    std::string Problem;
};

// Options of the walk: where the image lies in the hub (shown in "Addr" and added to
// branch targets), and the .list file's form, where the cell at address 0 is shown alone.
struct TWalkOptions {
    std::uint16_t CodeBase = 0;
    bool ListForm = false;
};

// Disassembles the whole image described by `map` (after LoadMap and with its code image
// set); marks the breakable cells and BREAK's word code on the way.
TForthRows BuildDisassemblyRows(TMapVars& map, TWalkOptions options);

}  // namespace zt
