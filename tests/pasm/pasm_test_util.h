// Helpers for the assembler tests: assemble lines into longs, and build expected longs from
// the P8X32A instruction fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pasm/pasm.h"

namespace zt::pasm_test {

// Folders without a library folder: file names in messages stay as given.
inline const TLibraryFolders kPlainFolders;

// INSTR (6 bits) | ZCRI (4 bits) | CON (4 bits) | DEST (9 bits) | SRC (9 bits).
constexpr std::uint32_t Long(std::uint32_t instr, std::uint32_t zcri, std::uint32_t con,
                             std::uint32_t dest, std::uint32_t src) {
    return instr << 26 | zcri << 22 | con << 18 | dest << 9 | src;
}

struct TAssembly {
    bool Ok = false;
    std::vector<std::uint32_t> Longs;
    std::string Error;  // ErrorMessage when not Ok
    int ErrorLine = -1;
};

// Resets `pasm`, runs both passes over `lines` (file "test.pasm", first line 0).
inline TAssembly Assemble(TAssembler& pasm, const std::vector<std::string>& lines,
                          const std::string& fileName = "test.pasm", int firstLine = 0) {
    TAssembly result;
    pasm.Reset();
    std::vector<std::uint8_t> bytes;
    result.Ok = pasm.AssembleLines(fileName, firstLine, lines) && pasm.WriteCode(bytes);
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
        result.Longs.push_back(std::uint32_t{bytes[i]} | std::uint32_t{bytes[i + 1]} << 8 |
                               std::uint32_t{bytes[i + 2]} << 16 |
                               std::uint32_t{bytes[i + 3]} << 24);
    if (!result.Ok) {
        result.Error = pasm.ErrorMessage();
        result.ErrorLine = pasm.ErrorLine();
    }
    return result;
}

}  // namespace zt::pasm_test
