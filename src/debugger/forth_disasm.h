// Disassembly of one row of the code image: the first cell of a word with its kind and
// operand, or a body cell with the name of the word it calls and that word's in-line
// operand (literal, string or branch offset). Shared by the debugger's grid and the
// .list file.
#pragma once

#include <cstdint>
#include <string>

#include "debugger/map_vars.h"

namespace zt {

struct TDisasmRow {
    int Address = 0;         // relative address of the row's first cell
    int NextAddress = 0;     // relative address of the next row
    std::string WordCodes;   // the row's cells in hex, each group followed by a blank
    std::string Text;        // the disassembly text
    bool WordStart = false;  // the row is the first cell (code field) of a word
    bool Truncated = false;  // an operand ran past the end of the image
};

// The text shown for an operand that runs past the end of the image.
inline constexpr const char* kPastImageEnd = "<past end of image>";

// Disassembles the row at `address`. Cells are read only below the end of the image
// (CodeSize, or the code image when it is shorter). Branch targets are shown as
// `branchBase` + target: the hub address of the image in the grid, 0 in the .list file.
// Marks body cells breakable and notes the word code of BREAK in `map`.
TDisasmRow DisassembleRow(TMapVars& map, int address, std::uint16_t branchBase);

// The last address a row may read a cell below.
int ImageEnd(const TMapVars& map);

}  // namespace zt
