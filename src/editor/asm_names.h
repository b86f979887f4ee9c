// P8X32A instruction, condition, register and directive names as the colourers group them:
// five tables for assembly inside Forth definitions, four for assembly files.
#pragma once

#include <span>
#include <string_view>

namespace zt {

enum class TAsmNames {
    // Assembly bodies of CORE: and PASM: definitions in Forth sources.
    Instructions,  // 78
    Registers,     // 16
    Conditions,    // 32: the 12 plain and the 20 combined conditions
    MacroWords,    // 11: the kernel's macro words
    Effects,       // 4
    // Assembly files.
    PasmKeywordsA,   // 90: the instructions and the 12 plain conditions
    PasmRegisters,   // 20: the effects and the registers
    PasmKeywordsB,   // 20: the combined conditions
    PasmDirectives,  // 4
};

// The members of a table, upper case and sorted.
std::span<const std::string_view> AsmNameMembers(TAsmNames table);
// Membership of a key that is already upper case.
bool IsAsmNameUpper(TAsmNames table, std::string_view upper);

}  // namespace zt
