// The P8X32A instruction, condition, effect and register tables, as rows in manual order,
// and the word index the assembler looks them up in.
#include "pasm/pasm_tables.h"

#include <algorithm>
#include <array>

namespace zt {

namespace {

// One instruction in the manual's field layout. BaseLong packs INSTR, ZCRI and SRC into the long
// that pass 2 ORs operands, condition and effects into. Two rows may share INSTR and differ only
// in ZCRI, as cmp and sub or test and and do, so the R bit is what tells them apart.
struct TInstructionRow {
    std::string_view Mnemonic;
    std::uint32_t Instr;  // bits 31..26
    std::uint32_t Zcri;   // bits 25..22
    std::uint32_t Src;    // preset SRC field
    // Selects the encoder pass 2 runs: otNone takes no operands, otDestSource dest and source,
    // otDestOnly dest alone, otJump a target, otCall a label and its _ret label.
    TOpType OpType;
};

// clang-format off
// ZCRI = Z C R I. Two-operand instructions never preset I; the hub operations of otDestOnly
// always set it. "cmpsub" writes its result (R = 1) as the published instruction set has it.
constexpr std::array<TInstructionRow, TPasmTables::kInstructionCount> kInstructionRows{{
    // mnemonic   INSTR      ZCRI    SRC  operands
    {"abs",      0b101010, 0b0010, 0, otDestSource},
    {"absneg",   0b101011, 0b0010, 0, otDestSource},
    {"add",      0b100000, 0b0010, 0, otDestSource},
    {"addabs",   0b100010, 0b0010, 0, otDestSource},
    {"adds",     0b110100, 0b0010, 0, otDestSource},
    {"addsx",    0b110110, 0b0010, 0, otDestSource},
    {"addx",     0b110010, 0b0010, 0, otDestSource},
    {"and",      0b011000, 0b0010, 0, otDestSource},
    {"andn",     0b011001, 0b0010, 0, otDestSource},
    {"cmp",      0b100001, 0b0000, 0, otDestSource},
    {"cmps",     0b110000, 0b0000, 0, otDestSource},
    {"cmpsub",   0b111000, 0b0010, 0, otDestSource},
    {"cmpsx",    0b110001, 0b0000, 0, otDestSource},
    {"cmpx",     0b110011, 0b0000, 0, otDestSource},
    {"djnz",     0b111001, 0b0010, 0, otDestSource},
    {"hubop",    0b000011, 0b0000, 0, otDestSource},
    {"jmpret",   0b010111, 0b0010, 0, otDestSource},
    {"max",      0b010011, 0b0010, 0, otDestSource},
    {"maxs",     0b010001, 0b0010, 0, otDestSource},
    {"min",      0b010010, 0b0010, 0, otDestSource},
    {"mins",     0b010000, 0b0010, 0, otDestSource},
    {"mov",      0b101000, 0b0010, 0, otDestSource},
    {"movd",     0b010101, 0b0010, 0, otDestSource},
    {"movi",     0b010110, 0b0010, 0, otDestSource},
    {"movs",     0b010100, 0b0010, 0, otDestSource},
    {"muxc",     0b011100, 0b0010, 0, otDestSource},
    {"muxnc",    0b011101, 0b0010, 0, otDestSource},
    {"muxnz",    0b011111, 0b0010, 0, otDestSource},
    {"muxz",     0b011110, 0b0010, 0, otDestSource},
    {"neg",      0b101001, 0b0010, 0, otDestSource},
    {"negc",     0b101100, 0b0010, 0, otDestSource},
    {"negnc",    0b101101, 0b0010, 0, otDestSource},
    {"negnz",    0b101111, 0b0010, 0, otDestSource},
    {"negz",     0b101110, 0b0010, 0, otDestSource},
    {"or",       0b011010, 0b0010, 0, otDestSource},
    {"rdbyte",   0b000000, 0b0010, 0, otDestSource},
    {"rdlong",   0b000010, 0b0010, 0, otDestSource},
    {"rdword",   0b000001, 0b0010, 0, otDestSource},
    {"rcl",      0b001101, 0b0010, 0, otDestSource},
    {"rcr",      0b001100, 0b0010, 0, otDestSource},
    {"rev",      0b001111, 0b0010, 0, otDestSource},
    {"rol",      0b001001, 0b0010, 0, otDestSource},
    {"ror",      0b001000, 0b0010, 0, otDestSource},
    {"sar",      0b001110, 0b0010, 0, otDestSource},
    {"shl",      0b001011, 0b0010, 0, otDestSource},
    {"shr",      0b001010, 0b0010, 0, otDestSource},
    {"sub",      0b100001, 0b0010, 0, otDestSource},
    {"subabs",   0b100011, 0b0010, 0, otDestSource},
    {"subs",     0b110101, 0b0010, 0, otDestSource},
    {"subsx",    0b110111, 0b0010, 0, otDestSource},
    {"subx",     0b110011, 0b0010, 0, otDestSource},
    {"sumc",     0b100100, 0b0010, 0, otDestSource},
    {"sumnc",    0b100101, 0b0010, 0, otDestSource},
    {"sumnz",    0b100111, 0b0010, 0, otDestSource},
    {"sumz",     0b100110, 0b0010, 0, otDestSource},
    {"test",     0b011000, 0b0000, 0, otDestSource},
    {"tjnz",     0b111010, 0b0000, 0, otDestSource},
    {"tjz",      0b111011, 0b0000, 0, otDestSource},
    {"waitcnt",  0b111110, 0b0010, 0, otDestSource},
    {"waitpeq",  0b111100, 0b0000, 0, otDestSource},
    {"waitpne",  0b111101, 0b0000, 0, otDestSource},
    {"waitvid",  0b111111, 0b0000, 0, otDestSource},
    {"wrbyte",   0b000000, 0b0000, 0, otDestSource},
    {"wrlong",   0b000010, 0b0000, 0, otDestSource},
    {"wrword",   0b000001, 0b0000, 0, otDestSource},
    {"xor",      0b011011, 0b0010, 0, otDestSource},
    {"nop",      0b000000, 0b0000, 0, otNone},
    {"ret",      0b010111, 0b0001, 0, otNone},
    {"clkset",   0b000011, 0b0001, 0, otDestOnly},
    {"cogid",    0b000011, 0b0011, 1, otDestOnly},
    {"coginit",  0b000011, 0b0001, 2, otDestOnly},
    {"cogstop",  0b000011, 0b0001, 3, otDestOnly},
    {"lockclr",  0b000011, 0b0001, 7, otDestOnly},
    {"locknew",  0b000011, 0b0011, 4, otDestOnly},
    {"lockret",  0b000011, 0b0001, 5, otDestOnly},
    {"lockset",  0b000011, 0b0001, 6, otDestOnly},
    {"jmp",      0b010111, 0b0000, 0, otJump},
    {"call",     0b010111, 0b0010, 0, otCall},
}};

// Several words may carry one code. Each becomes its own entry in the word index, and
// ConditionName picks one of them for display.
struct TConditionRow {
    std::string_view Word;
    // Raw 0..15. The constructor shifts it left by 18 into the condition field, so if_z, 0b1010,
    // becomes 0x00280000.
    std::uint32_t Code;  // 4-bit condition code
};

constexpr std::array<TConditionRow, TPasmTables::kConditionCount> kConditionRows{{
    {"if_never", 0b0000},
    {"if_a", 0b0001},        {"if_nc_and_nz", 0b0001}, {"if_nz_and_nc", 0b0001},
    {"if_nc_and_z", 0b0010}, {"if_z_and_nc", 0b0010},
    {"if_ae", 0b0011},       {"if_nc", 0b0011},
    {"if_c_and_nz", 0b0100}, {"if_nz_and_c", 0b0100},
    {"if_ne", 0b0101},       {"if_nz", 0b0101},
    {"if_c_ne_z", 0b0110},   {"if_z_ne_c", 0b0110},
    {"if_nc_or_nz", 0b0111}, {"if_nz_or_nc", 0b0111},
    {"if_c_and_z", 0b1000},  {"if_z_and_c", 0b1000},
    {"if_c_eq_z", 0b1001},   {"if_z_eq_c", 0b1001},
    {"if_e", 0b1010},        {"if_z", 0b1010},
    {"if_z_or_nc", 0b1011},  {"if_nc_or_z", 0b1011},
    {"if_b", 0b1100},        {"if_c", 0b1100},
    {"if_nz_or_c", 0b1101},  {"if_c_or_nz", 0b1101},
    {"if_z_or_c", 0b1110},   {"if_c_or_z", 0b1110},    {"if_be", 0b1110},
    {"if_always", 0b1111},
}};

struct TRegisterRow {
    std::string_view Name;
    std::uint32_t Address;
};

// Addresses 496 to 511, the top sixteen of the 512 registers RegisterValue accepts. Every name is
// three or four letters long, which SpecialRegister relies on.
constexpr std::array<TRegisterRow, TPasmTables::kSpecialRegisterCount> kSpecialRegisterRows{{
    {"par", 496},  {"cnt", 497},  {"ina", 498},  {"inb", 499},
    {"outa", 500}, {"outb", 501}, {"dira", 502}, {"dirb", 503},
    {"ctra", 504}, {"ctrb", 505}, {"frqa", 506}, {"frqb", 507},
    {"phsa", 508}, {"phsb", 509}, {"vcfg", 510}, {"vscl", 511},
}};

// The kernel idioms: kernel entry points and stack pointers are ordinary labels of the kernel.
constexpr std::array<TMacro, TPasmTables::kMacroCount> kMacros{{
    {"next", TMacroKind::Jump, "#knext"},
    {"drop-next", TMacroKind::Jump, "#kdrop"},
    {"nip-next", TMacroKind::Jump, "#knip"},
    {"exit", TMacroKind::Jump, "#kexit"},
    {"push", TMacroKind::Push, "kpsp"},
    {"pop", TMacroKind::Pop, "kpsp"},
    {"a-push", TMacroKind::Push, "kasp"},
    {"a-pop", TMacroKind::Pop, "kasp"},
    {"r-push", TMacroKind::Push, "krsp"},
    {"r-pop", TMacroKind::Pop, "krsp"},
}};

// clang-format on

struct TEffectRow {
    // Matched exactly against a word of the operand text, which pass 1 has already folded to lower
    // case.
    std::string_view Word;
    TEffect Effect;
};

// Set bits are ORed in and Clear bits masked out after all presets, so nr removes the R bit a row
// such as add presets.
constexpr std::array<TEffectRow, 4> kEffectRows{{
    {"wz", {kBitZ, 0}},
    {"wc", {kBitC, 0}},
    {"wr", {kBitR, 0}},
    {"nr", {0, kBitR}},
}};

// For add, 0b100000 << 26 is 0x80000000 and 0b0010 << 22 is 0x00800000, so the base long is
// 0x80800000. The condition field is masked out so that only the slot's ConditionBits set it.
constexpr std::uint32_t BaseLong(const TInstructionRow& row) {
    return (row.Instr << 26 | row.Zcri << 22 | row.Src) & ~kConditionMask;
}

// Keeps the row order, so kInstructions[i] describes kInstructionRows[i]. Being constexpr, the
// table costs nothing at startup.
constexpr std::array<TInstruction, TPasmTables::kInstructionCount> BuildInstructions() {
    std::array<TInstruction, TPasmTables::kInstructionCount> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = {kInstructionRows[i].Mnemonic, BaseLong(kInstructionRows[i]),
                  kInstructionRows[i].OpType};
    return out;
}

// Static storage: the word index keeps pointers into this array, and they stay valid for the
// program's life.
constexpr std::array<TInstruction, TPasmTables::kInstructionCount> kInstructions =
    BuildInstructions();

// Projects one name per row through `name`, in row order, for the name lists handed out below.
template <std::size_t N, class TRow, class TName>
constexpr std::array<std::string_view, N> NamesOf(const std::array<TRow, N>& rows, TName name) {
    std::array<std::string_view, N> names{};
    for (std::size_t i = 0; i < N; ++i) names[i] = name(rows[i]);
    return names;
}

constexpr auto kInstructionNames =
    NamesOf(kInstructionRows, [](const TInstructionRow& r) { return r.Mnemonic; });
constexpr auto kConditionNames =
    NamesOf(kConditionRows, [](const TConditionRow& r) { return r.Word; });
constexpr auto kSpecialRegisterNames =
    NamesOf(kSpecialRegisterRows, [](const TRegisterRow& r) { return r.Name; });
constexpr auto kMacroNames = NamesOf(kMacros, [](const TMacro& m) { return m.Name; });
constexpr auto kEffectNames = NamesOf(kEffectRows, [](const TEffectRow& r) { return r.Word; });
// Words the assembler refuses outright as the first word of a line.
constexpr std::array<std::string_view, 3> kUnsupportedDirectives = {"res", "fit", "org"};

}  // namespace

// One index over every word pass 1 recognises; the first entry of a word wins.
TPasmTables::TPasmTables() {
    // Inserted first so that, since emplace never replaces, no later table can take the word long.
    // Conditions likewise win over mnemonics, and mnemonics over macro names.
    words_.emplace("long", TWordClass{TPasmWordKind::Long});
    for (const TConditionRow& row : kConditionRows)
        words_.emplace(row.Word,
                       TWordClass{TPasmWordKind::Condition, nullptr, nullptr, row.Code << 18});
    for (const TInstruction& ins : kInstructions)
        words_.emplace(ins.Mnemonic, TWordClass{TPasmWordKind::Mnemonic, &ins});
    for (const TMacro& macro : kMacros)
        words_.emplace(macro.Name, TWordClass{TPasmWordKind::Macro, nullptr, &macro});
    // Registers stay out of words_, so ClassifyWord answers a register name like any unknown word.
    // Only SpecialRegister finds them.
    for (const TRegisterRow& row : kSpecialRegisterRows) registers_.emplace(row.Name, row.Address);
}

// An unknown word answers a value-initialised TWordClass. A found one is copied out, so callers
// get pointers into the static tables, not into the map.
TWordClass TPasmTables::ClassifyWord(std::string_view word) const {
    auto it = words_.find(word);
    return it == words_.end() ? TWordClass{} : it->second;
}

// Goes through the shared index, so a word answers only if its first entry is the mnemonic.
// ExpandMacro dereferences the result for jmp, add, sub, rdlong and wrlong, so those must stay
// mnemonics.
const TInstruction* TPasmTables::FindInstruction(std::string_view mnemonic) const {
    TWordClass c = ClassifyWord(mnemonic);
    return c.Kind == TPasmWordKind::Mnemonic ? c.Instruction : nullptr;
}

std::optional<std::uint32_t> TPasmTables::ConditionBits(std::string_view word) const {
    TWordClass c = ClassifyWord(word);
    if (c.Kind != TPasmWordKind::Condition) return std::nullopt;
    // Answers the shifted bits stored at construction, ready to OR into a long, not the raw 4-bit
    // code.
    return c.ConditionBits;
}

// A linear scan of four rows. The words are not in words_, so effects are recognised only inside
// operand text.
std::optional<TEffect> TPasmTables::Effect(std::string_view word) const {
    for (const TEffectRow& row : kEffectRows)
        if (row.Word == word) return row.Effect;
    return std::nullopt;
}

std::optional<std::uint32_t> TPasmTables::SpecialRegister(std::string_view name) const {
    // Every register name has three or four letters, so other lengths are rejected before hashing.
    // A longer name added to the rows would need this bound widened.
    if (name.size() < 3 || name.size() > 4) return std::nullopt;
    auto it = registers_.find(name);
    if (it == registers_.end()) return std::nullopt;
    return it->second;
}

const TMacro* TPasmTables::FindMacro(std::string_view name) const {
    TWordClass c = ClassifyWord(name);
    return c.Kind == TPasmWordKind::Macro ? c.Macro : nullptr;
}

// Exact, case-sensitive comparison: callers pass text already folded to lower case.
bool TPasmTables::IsUnsupportedDirective(std::string_view word) {
    return std::find(kUnsupportedDirectives.begin(), kUnsupportedDirectives.end(), word) !=
           kUnsupportedDirectives.end();
}

std::span<const TInstruction> TPasmTables::Instructions() {
    return kInstructions;
}

// Among the words with this code it prefers one naming the flags c or z, and among those the
// shortest, the earliest on a tie. For 0b1010, if_e comes first, then if_z replaces it for naming
// z. For 0b0001, if_nc_and_nz replaces if_a, and if_nz_and_nc, of equal length, does not. A code
// no row has gives an empty view.
std::string_view TPasmTables::ConditionName(std::uint32_t code) {
    std::string_view found;
    for (const TConditionRow& row : kConditionRows) {
        if (row.Code != code) continue;
        bool flags = row.Word.find_first_of("cz") != std::string_view::npos;
        bool foundFlags = found.find_first_of("cz") != std::string_view::npos;
        if (found.empty() || (flags && (!foundFlags || row.Word.size() < found.size())))
            found = row.Word;
    }
    return found;
}

// The first row with this address names it. Any address outside 496..511 gives an empty view.
std::string_view TPasmTables::SpecialRegisterName(std::uint32_t address) {
    for (const TRegisterRow& row : kSpecialRegisterRows)
        if (row.Address == address) return row.Name;
    return {};
}

// Built once, on first call. C++ initialises a function-local static exactly once, even under
// concurrent first calls.
const TPasmTables& PasmTables() {
    static const TPasmTables tables;
    return tables;
}

// These spans view static constexpr arrays, so they stay valid for the whole program and list
// names in row order.
std::span<const std::string_view> PasmInstructionNames() {
    return kInstructionNames;
}
std::span<const std::string_view> PasmConditionNames() {
    return kConditionNames;
}
std::span<const std::string_view> PasmSpecialRegisterNames() {
    return kSpecialRegisterNames;
}
std::span<const std::string_view> PasmMacroNames() {
    return kMacroNames;
}
std::span<const std::string_view> PasmEffectNames() {
    return kEffectNames;
}
std::span<const std::string_view> PasmUnsupportedDirectives() {
    return kUnsupportedDirectives;
}

}  // namespace zt
