// The fixed vocabulary of the PASM assembler: P8X32A instructions with their base longs and
// operand forms, condition words, effect keywords, special registers and macro names.
// Every key is lower case; the assembler folds source lines to lower case before lookup.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>

namespace zt {

// Fields of an instruction long (bits 31..26 INSTR, 25 Z, 24 C, 23 R, 22 I, 21..18 CON,
// 17..9 DEST, 8..0 SRC).
inline constexpr std::uint32_t kBitZ = 1u << 25;
inline constexpr std::uint32_t kBitC = 1u << 24;
inline constexpr std::uint32_t kBitR = 1u << 23;
inline constexpr std::uint32_t kBitI = 1u << 22;
inline constexpr std::uint32_t kConditionMask = 0xFu << 18;
inline constexpr std::uint32_t kConditionAlways = 0xFu << 18;
inline constexpr int kDestShift = 9;

// Operand form of a mnemonic.
enum TOpType : std::uint8_t {
    otNone = 1,        // no operands
    otDestSource = 2,  // destination "," source, then optional effects
    otDestOnly = 3,    // one destination; SRC preset by the table (hub operations)
    otJump = 4,        // one jump target in SRC
    otCall = 5,        // target label in SRC, its "_ret" label in DEST
};

struct TInstruction {
    std::string_view Mnemonic;
    std::uint32_t BaseLong;  // INSTR, Z C R I and a preset SRC; CON and DEST are 0
    TOpType OpType;
};

enum class TMacroKind : std::uint8_t { Jump, Push, Pop };

struct TMacro {
    std::string_view Name;
    TMacroKind Kind;
    std::string_view Argument;  // the jump operand, or the stack pointer register
};

// What one source word is in pass 1 of the assembler.
enum class TPasmWordKind : std::uint8_t { Other, Long, Condition, Mnemonic, Macro };

struct TWordClass {
    TPasmWordKind Kind = TPasmWordKind::Other;
    const TInstruction* Instruction = nullptr;
    const TMacro* Macro = nullptr;
    std::uint32_t ConditionBits = 0;  // condition code in bits 21..18
};

// Effect keyword bits: "wz", "wc", "wr" set their bit, "nr" clears R.
struct TEffect {
    std::uint32_t Set = 0;
    std::uint32_t Clear = 0;
};

class TPasmTables {
  public:
    TPasmTables();

    static constexpr int kInstructionCount = 78;
    static constexpr int kConditionCount = 32;
    static constexpr int kSpecialRegisterCount = 16;
    static constexpr int kMacroCount = 10;

    // Lookups take lower-case words.
    TWordClass ClassifyWord(std::string_view word) const;
    const TInstruction* FindInstruction(std::string_view mnemonic) const;
    std::optional<std::uint32_t> ConditionBits(std::string_view word) const;
    std::optional<TEffect> Effect(std::string_view word) const;
    std::optional<std::uint32_t> SpecialRegister(std::string_view name) const;
    const TMacro* FindMacro(std::string_view name) const;
    // "res", "fit" and "org", refused as the first word of a line.
    static bool IsUnsupportedDirective(std::string_view word);

    // For disassembly: every instruction row in table order; the name of a condition code (0..15),
    // preferring one spelled with the flags ("if_nc" rather than "if_ae"); the name of a special
    // register ($1F0..$1FF), empty for other addresses.
    static std::span<const TInstruction> Instructions();
    static std::string_view ConditionName(std::uint32_t code);
    static std::string_view SpecialRegisterName(std::uint32_t address);

  private:
    std::unordered_map<std::string_view, TWordClass> words_;
    std::unordered_map<std::string_view, std::uint32_t> registers_;
};

// The tables, built on first use and never changed afterwards.
const TPasmTables& PasmTables();

// The names of each table, lower case, in table order; the colourers derive theirs from them.
std::span<const std::string_view> PasmInstructionNames();
std::span<const std::string_view> PasmConditionNames();
std::span<const std::string_view> PasmSpecialRegisterNames();
std::span<const std::string_view> PasmMacroNames();
std::span<const std::string_view> PasmEffectNames();
std::span<const std::string_view> PasmUnsupportedDirectives();  // "res", "fit", "org"

}  // namespace zt
