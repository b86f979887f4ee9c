// One cog long as PASM text for traces ("if_z add 5, #3 wc"), with the assembler's names.
#pragma once

#include <cstdint>
#include <string>

namespace zt {

std::string DisassembleLong(std::uint32_t instruction);

}  // namespace zt
