// One row of the Forth disassembly: word rows by kind, body rows by the called word's name.
#include "debugger/forth_disasm.h"

#include <optional>
#include <string_view>

#include "compiler/word_kind.h"
#include "debugger/hex_text.h"
#include "util/text.h"

namespace zt {

namespace {

// The kinds of in-line data after a row's first cell: None takes no further cell, Bits16 and
// Branch one, Bits32 two, and String as many as its length needs.
enum class TOperand { None, Bits16, Bits32, String, Branch };

// How the row text of a word's first cell starts, by the word's kind number.
struct TKindForm {
    int Kind;
    const char* Prefix;
    TOperand Operand;
};

constexpr TKindForm kKindForms[] = {
    {wkCore, "CORE: ", TOperand::None},      {wkColon, ": ", TOperand::None},
    {wkCon16, "CON16 ", TOperand::Bits16},   {wkCon32, "CON32 ", TOperand::Bits32},
    {wkVar16, "VAR16 ", TOperand::Bits16},   {wkVar32, "VAR32 ", TOperand::Bits32},
    {wkUser16, "USER16 ", TOperand::Bits16}, {wkCreate, "CREATE ", TOperand::None},
    {wkPasm, "PASM: ", TOperand::None},
};

// The kernel words that carry in-line operands after their cell (names match exactly).
struct TInlineOperand {
    std::string_view Name;
    TOperand Operand;
};

// Compared with ==, so only these exact spellings take an operand; any other called word, or a
// cell that calls no known word, takes none.
constexpr TInlineOperand kInlineOperands[] = {
    {"(LIT16)", TOperand::Bits16}, {"(LIT32)", TOperand::Bits32}, {"(.\")", TOperand::String},
    {"(S\")", TOperand::String},   {"(IF)", TOperand::Branch},    {"(JMP)", TOperand::Branch},
    {"(LOOP)", TOperand::Branch},  {"(+LOOP)", TOperand::Branch},
};

// Reads the cells of one row, never at or past the end of the image.
class TCellReader {
  public:
    TCellReader(const TMapVars& map, int address)
        : image_(map.Tokens), address_(address), end_(ImageEnd(map)) {}

    // Answers nothing at the end of the image and advances only when a cell was read, so Address
    // stays at the first unread cell.
    std::optional<std::uint16_t> Next() {
        if (address_ >= end_) return std::nullopt;
        auto cell = image_.Cell(address_);
        if (cell) address_ += 2;
        return cell;
    }
    int Address() const { return address_; }
    int End() const { return end_; }

  private:
    const TCodeImage& image_;
    int address_;
    int end_;
};

// Callers pass the decimal part signed for 32 bits: 0xFFFE gives "$FFFE  65534", while 0xFFFFFFFE
// gives "$FFFFFFFE  -2".
std::string DollarHexAndDecimal(std::uint32_t hexValue, long long decimal) {
    return "$" + HexBare(hexValue) + "  " + std::to_string(decimal);
}

// A counted string: the length in the low byte of the first cell, the first character in
// its high byte, the rest two per cell, low byte first.
std::optional<std::string> ReadString(TCellReader& reader, std::string& codes) {
    auto first = reader.Next();
    if (!first) return std::nullopt;
    codes += Hex4(*first) + " ";
    // For "abc" the first cell is 0x6103 (length 3, 'a') and the next is 0x6362 ('b', 'c'); length
    // 0 takes just the one cell.
    int length = *first & 0xFF;
    std::string text;
    if (length == 0) return text;
    text += static_cast<char>(*first >> 8);
    while (static_cast<int>(text.size()) < length) {
        auto cell = reader.Next();
        if (!cell) return std::nullopt;
        codes += Hex4(*cell) + " ";
        text += static_cast<char>(*cell & 0xFF);
        // Each further cell gives up to two characters, so length n takes 1 + n/2 cells, rounded
        // down; when the count is reached at a low byte, its high byte is skipped.
        if (static_cast<int>(text.size()) < length) text += static_cast<char>(*cell >> 8);
    }
    return text;
}

// Reads an operand, appends its cells to `codes` and answers its text.
std::optional<std::string> ReadOperand(TOperand kind, TCellReader& reader, std::string& codes,
                                       std::uint16_t branchBase) {
    switch (kind) {
        case TOperand::None:
            return std::string();
        case TOperand::Bits16: {
            auto v = reader.Next();
            if (!v) return std::nullopt;
            codes += Hex4(*v) + " ";
            return DollarHexAndDecimal(*v, *v);
        }
        case TOperand::Bits32: {
            auto lo = reader.Next();
            // The high cell is read only after the low one, and either one missing makes the whole
            // operand fail.
            auto hi = lo ? reader.Next() : std::nullopt;
            if (!hi) return std::nullopt;
            // The low cell comes first: cells 0x5678 then 0x1234 make 0x12345678.
            std::uint32_t v = (static_cast<std::uint32_t>(*hi) << 16) | *lo;
            codes += Hex8(v) + " ";
            return DollarHexAndDecimal(v, static_cast<std::int32_t>(v));
        }
        case TOperand::Branch: {
            // The offset is relative to the operand cell's own address, taken before Next
            // advances. Operand 0x0040 holding 0x0010 with base 0x8000 shows "8050"; 0xFFF0 shows
            // "8030", because Hex4 keeps 16 bits.
            int operandAddress = reader.Address();
            auto offset = reader.Next();
            if (!offset) return std::nullopt;
            codes += Hex4(*offset) + " ";
            return Hex4(static_cast<std::uint32_t>(branchBase + *offset + operandAddress));
        }
        case TOperand::String:
            return ReadString(reader, codes);
    }
    return std::nullopt;
}

TOperand InlineOperandOf(const std::string& name) {
    for (const auto& entry : kInlineOperands)
        if (entry.Name == name) return entry.Operand;
    return TOperand::None;
}

const TKindForm* KindFormOf(int kind) {
    for (const auto& form : kKindForms)
        if (form.Kind == kind) return &form;
    return nullptr;
}

}  // namespace

int ImageEnd(const TMapVars& map) {
    // An image shorter than CodeSize ends the walk early, so no cell is read beyond the bytes the
    // image holds.
    return std::min(static_cast<int>(map.CodeSize), map.Tokens.SizeBytes());
}

TDisasmRow DisassembleRow(TMapVars& map, int address, std::uint16_t branchBase) {
    TDisasmRow row;
    row.Address = address;
    TCellReader reader(map, address);
    const TMapWord* word = map.WordAt(address);
    auto first = reader.Next();
    // Even at or past the end a row is made, and NextAddress moves on by at least 2, so a walk
    // calling this always advances.
    if (!first) {
        row.Text = kPastImageEnd;
        row.Truncated = true;
        row.NextAddress = std::max(reader.End(), address + 2);
        return row;
    }
    row.WordCodes = Hex4(*first) + " ";

    TOperand operand = TOperand::None;
    // The map starts a word here, so this cell is a code field; otherwise it is a body cell naming
    // the word it calls.
    if (word) {
        row.WordStart = true;
        // BREAK's word code is its own relative address, the value body cells hold to call it and
        // that WordAt(*first) looks up.
        if (SameText(word->Name, "BREAK")) map.BreakWordCode = static_cast<std::uint16_t>(address);
        const TKindForm* form = KindFormOf(word->Kind);
        row.Text = (form ? form->Prefix : "??? ") + word->Name;
        if (form && form->Operand != TOperand::None) {
            row.Text += " ";
            operand = form->Operand;
        }
    } else {
        // Only body cells are marked breakable; a word's first cell never is.
        map.SetBreakable(address);
        // A target the map does not know gives an empty name, a text of three blanks, and no
        // operand.
        const TMapWord* target = map.WordAt(*first);
        std::string name = target ? target->Name : std::string();
        row.Text = "  " + name + " ";
        operand = InlineOperandOf(name);
    }

    auto operandText = ReadOperand(operand, reader, row.WordCodes, branchBase);
    if (operandText) {
        row.Text += *operandText;
        // The next row starts after every cell the operand used.
        row.NextAddress = reader.Address();
    } else {
        row.Text += kPastImageEnd;
        row.Truncated = true;
        // On a truncated operand the reader stands at or below the end, so this jumps to the end
        // and a walk stops there.
        row.NextAddress = std::max(reader.End(), reader.Address());
    }
    return row;
}

}  // namespace zt
