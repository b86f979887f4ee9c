// The walk over the whole code image that yields the disassembly's file rows and code rows.
#include "debugger/disasm_rows.h"

#include "debugger/forth_disasm.h"
#include "debugger/hex_text.h"

namespace zt {

namespace {

// The address of the file record after `index`, or -1 when none follows.
int NextFileAddress(const TMapVars& map, int index) {
    auto next = static_cast<std::size_t>(index + 1);
    return next < map.MapFiles.size() ? map.MapFiles[next].Address : -1;
}

TForthRow FileRow(const TMapVars& map, int address, int fileIndex, std::uint16_t codeBase) {
    TForthRow row;
    row.IsFile = true;
    row.Address = address;
    row.HubAddress = Hex4(static_cast<std::uint32_t>(codeBase + address));
    row.WordCodes = "File:";
    row.Text = map.MapFiles[static_cast<std::size_t>(fileIndex)].Name;
    return row;
}

}  // namespace

TForthRows BuildDisassemblyRows(TMapVars& map, TWalkOptions options) {
    TForthRows out;
    int end = ImageEnd(map);
    if (end < map.CodeSize)
        out.Problem = "The code image holds " + std::to_string(map.Tokens.SizeBytes()) +
                      " bytes; the map describes " + std::to_string(map.CodeSize) + ".";
    // The first file row stands at address 0; later ones where the next file record is, or
    // at the next row when a row's operand runs over a file record (a corrupt image), so
    // the rows after it still name the right file.
    int fileIndex = -1;
    int nextFile = map.MapFiles.empty() ? -1 : 0;
    int a = 0;
    while (a < end) {
        if (nextFile >= 0 && a >= nextFile) {
            ++fileIndex;
            out.Rows.push_back(FileRow(map, a, fileIndex, options.CodeBase));
            nextFile = NextFileAddress(map, fileIndex);
        }
        TForthRow row;
        row.Address = a;
        row.HubAddress = Hex4(static_cast<std::uint32_t>(options.CodeBase + a));
        row.Location = std::to_string(fileIndex) + "=" + std::to_string(map.SourceLineAt(a));
        if (options.ListForm && a == 0) {
            row.WordCodes = Hex4(map.Tokens.ValueAt(0)) + " ";
            a += 2;
        } else {
            TDisasmRow cells = DisassembleRow(map, a, options.CodeBase);
            row.WordCodes = cells.WordCodes;
            row.Text = cells.Text;
            row.WordStart = cells.WordStart;
            row.Truncated = cells.Truncated;
            a = cells.NextAddress;
        }
        out.Rows.push_back(std::move(row));
    }
    return out;
}

}  // namespace zt
