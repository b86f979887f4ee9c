// Disassembly of one cog long (placeholder until the table-driven version lands).
#include "sim/disassemble.h"

namespace zt {

std::string DisassembleLong(std::uint32_t instruction) {
    return "long " + std::to_string(instruction);
}

}  // namespace zt
