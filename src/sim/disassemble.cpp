// Disassembly of one cog long for traces, with the assembler's own mnemonic, condition and register
// names so that a trace reads like the source: "if_z add 5, #3 wc".
#include "sim/disassemble.h"

#include <cstdio>

#include "pasm/pasm_tables.h"

namespace zt {

namespace {

constexpr std::uint32_t kHubOpInstr = 0x03;

std::uint32_t Instr(std::uint32_t v) {
    return v >> 26;
}

// The table row for this long, preferring one whose default WR matches; nullptr for the unused
// opcodes $04-$07.
const TInstruction* FindRow(std::uint32_t v) {
    // A HUBOP long with an immediate source below 8 matches only dest-only rows, and among those
    // only the row whose base long carries the same source number; every other long matches only
    // rows that are not dest-only.
    const bool hubSystemOp = Instr(v) == kHubOpInstr && (v & kBitI) && (v & 0x1FF) < 8;
    const TInstruction* fallback = nullptr;
    for (const TInstruction& row : TPasmTables::Instructions()) {
        if (Instr(row.BaseLong) != Instr(v)) continue;
        if (hubSystemOp != (row.OpType == otDestOnly)) continue;
        if (hubSystemOp && (row.BaseLong & 0x1FF) != (v & 0x1FF)) continue;
        // Rows of these two types are never chosen, so a long that only they would match falls to
        // another row with the same INSTR, or to none.
        if (row.OpType == otNone || row.OpType == otCall) continue;
        // A row whose default R bit equals the long's is taken at once. Otherwise the first
        // non-jump row is kept, and AppendEffects prints the R difference as wr or nr.
        if ((row.BaseLong & kBitR) == (v & kBitR)) return &row;
        if (!fallback && row.OpType != otJump) fallback = &row;
    }
    return fallback;
}

void AppendRegister(std::string& out, std::uint32_t address) {
    std::string_view name = TPasmTables::SpecialRegisterName(address);
    if (name.empty())
        out += std::to_string(address);
    else
        out += name;
}

void AppendSource(std::string& out, std::uint32_t v) {
    if (v & kBitI) out += '#';
    if (v & kBitI)
        out += std::to_string(v & 0x1FF);
    else
        AppendRegister(out, v & 0x1FF);
}

void AppendEffects(std::string& out, std::uint32_t v, const TInstruction& row) {
    const char* separator = " ";
    auto add = [&](const char* word) {
        out += separator;
        out += word;
        separator = ", ";
    };
    if (v & kBitZ) add("wz");
    if (v & kBitC) add("wc");
    // The effect is printed only when R differs from the row's default.
    if ((v & kBitR) != (row.BaseLong & kBitR)) add((v & kBitR) ? "wr" : "nr");
}

}  // namespace

std::string DisassembleLong(std::uint32_t v) {
    // The all-zero long is shown as nop without any table lookup.
    if (v == 0) return "nop";
    const TInstruction* row = FindRow(v);
    if (!row) {
        char text[16];
        std::snprintf(text, sizeof text, "long $%08X", static_cast<unsigned>(v));
        return text;
    }
    std::string out;
    // The 4-bit condition field sits at bit 18. $F executes always and prints no prefix.
    std::uint32_t condition = (v & kConditionMask) >> 18;
    if (condition != 0xF) {
        out += TPasmTables::ConditionName(condition);
        out += ' ';
    }
    out += row->Mnemonic;
    out += ' ';
    // Jump rows print no destination and dest-only rows no source. Only dest-source rows get the
    // comma between them.
    if (row->OpType != otJump) AppendRegister(out, (v >> kDestShift) & 0x1FF);
    if (row->OpType == otDestSource) out += ", ";
    if (row->OpType != otDestOnly) AppendSource(out, v);
    AppendEffects(out, v, *row);
    return out;
}

}  // namespace zt
