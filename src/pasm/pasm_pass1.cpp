// Pass 1 of the assembler: reads source lines into slots, labels and markers.
// Line syntax: ['# NAME | '= NAME]  or  {label | condition} [mnemonic operands | macro X |
// long expr, expr ...] [' comment]
#include <algorithm>

#include "pasm/pasm.h"
#include "util/text.h"

namespace zt {

namespace {

bool IsWordSeparator(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 1 && u <= 32;
}

bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

void FoldToLowerCase(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
}

// Cuts the first word and the separators after it from the front of `text`.
std::string_view TakeWord(std::string_view& text) {
    std::size_t end = 0;
    while (end < text.size() && !IsWordSeparator(text[end])) ++end;
    std::string_view word = text.substr(0, end);
    while (end < text.size() && IsWordSeparator(text[end])) ++end;
    text.remove_prefix(end);
    return word;
}

// "'# NAME ..." or "'= NAME ..." in the first column.
bool IsMarkerLine(std::string_view line) {
    return line.size() >= 3 && line[0] == '\'' && (line[1] == '#' || line[1] == '=') &&
           line[2] == ' ';
}

constexpr const char* kTableFull = "The code does not fit into the cog: more than 497 longs!";

}  // namespace

std::uint32_t TAssembler::FileIndexOf(const std::string& fileName) {
    auto it = std::find_if(fileNames_.begin(), fileNames_.end(),
                           [&](const std::string& name) { return SameText(name, fileName); });
    if (it != fileNames_.end()) return static_cast<std::uint32_t>(it - fileNames_.begin());
    fileNames_.push_back(fileName);
    return static_cast<std::uint32_t>(fileNames_.size() - 1);
}

bool TAssembler::AssembleLines(const std::string& fileName, int firstLine,
                               const std::vector<std::string>& lines) {
    fileIndex_ = FileIndexOf(fileName);
    line_ = static_cast<std::uint32_t>(firstLine);
    for (const std::string& line : lines) {
        if (!AssembleLine(line)) return false;
        ++line_;
    }
    return true;
}

bool TAssembler::AssembleLine(std::string_view line) {
    if (IsMarkerLine(line)) {
        std::string name = Trim(line.substr(3));
        name.erase(std::find_if(name.begin(), name.end(), IsBlankOrControl), name.end());
        markers_.push_back({std::move(name), static_cast<std::uint32_t>(slotCount_)});
        return true;
    }
    std::string text = Trim(line.substr(0, line.find('\'')));
    if (text.empty()) return true;
    HintUpperCaseInString(text);
    FoldToLowerCase(text);
    std::string_view rest = text;
    std::string_view first = TakeWord(rest);
    if (TPasmTables::IsUnsupportedDirective(first))
        return FailAtLine("Use of " + std::string(first) + " is not supported!");
    return ReadWords(text);
}

// The line is folded to lower case, so "AB" is "ab": say so where a string holds capitals.
void TAssembler::HintUpperCaseInString(std::string_view text) {
    bool inString = false;
    for (char c : text) {
        if (c == '"') inString = !inString;
        if (inString && c >= 'A' && c <= 'Z') {
            status_.Hint(
                Located("Letters in string literals are read in lower case; write the "
                        "character code for an upper-case letter.",
                        static_cast<int>(line_), DisplayName(fileIndex_)));
            return;
        }
    }
}

// Labels and condition words in any order, up to a mnemonic, a macro or "long".
bool TAssembler::ReadWords(std::string_view text) {
    while (!text.empty()) {
        std::string_view word = TakeWord(text);
        TWordClass word_class = PasmTables().ClassifyWord(word);
        switch (word_class.Kind) {
            case TPasmWordKind::Long:
                return AddDataLongs(text);
            case TPasmWordKind::Mnemonic:
                return AddInstruction(*word_class.Instruction, text);
            case TPasmWordKind::Macro:
                return ExpandMacro(*word_class.Macro, text);
            case TPasmWordKind::Condition:
                // Recorded on the next slot: it applies to the next instruction assembled.
                if (slotCount_ >= kSlotCapacity) return FailAtLine(kTableFull);
                slots_[slotCount_].ConditionName = std::string(word);
                slots_[slotCount_].ConditionBits = word_class.ConditionBits;
                break;
            case TPasmWordKind::Other:
                if (labels_.Contains(word))
                    return FailAtLine("The label " + std::string(word) + " has already been used!");
                labels_.Add(word, static_cast<std::uint32_t>(slotCount_));
                break;
        }
    }
    return true;
}

TCogAddress* TAssembler::NextSlot() {
    if (slotCount_ >= kSlotCapacity) {
        FailAtLine(kTableFull);
        return nullptr;
    }
    TCogAddress& slot = slots_[slotCount_++];
    slot.FileIndex = fileIndex_;
    slot.LineNumber = line_;
    return &slot;
}

// long expr, expr, ...: one data slot per comma-separated part (empty parts included).
bool TAssembler::AddDataLongs(std::string_view rest) {
    for (;;) {
        std::size_t comma = rest.find(',');
        TCogAddress* slot = NextSlot();
        if (!slot) return false;
        slot->IsData = true;
        slot->Operands = Trim(rest.substr(0, comma));
        if (comma == std::string_view::npos) return true;
        rest.remove_prefix(comma + 1);
    }
}

bool TAssembler::AddInstruction(const TInstruction& ins, std::string_view operands) {
    TCogAddress* slot = NextSlot();
    if (!slot) return false;
    slot->Mnemonic = std::string(ins.Mnemonic);
    slot->OpcodeBits = ins.BaseLong;
    slot->OpType = ins.OpType;
    slot->Operands = std::string(operands);
    slot->IsData = false;
    return true;
}

// next, drop-next, nip-next, exit: jmp #entry.  push X: add R,#4 / wrlong X,R.
// pop X: rdlong X,R / sub R,#4.  R is the stack pointer of the macro's stack.
bool TAssembler::ExpandMacro(const TMacro& macro, std::string_view rest) {
    const TPasmTables& tables = PasmTables();
    const std::string reg(macro.Argument);
    const std::string x(rest);
    switch (macro.Kind) {
        case TMacroKind::Jump:
            return AddInstruction(*tables.FindInstruction("jmp"), macro.Argument);
        case TMacroKind::Push:
            if (!AddInstruction(*tables.FindInstruction("add"), reg + ",#4")) return false;
            if (!AddInstruction(*tables.FindInstruction("wrlong"), x + "," + reg)) return false;
            break;
        case TMacroKind::Pop:
            if (!AddInstruction(*tables.FindInstruction("rdlong"), x + "," + reg)) return false;
            if (!AddInstruction(*tables.FindInstruction("sub"), reg + ",#4")) return false;
            break;
    }
    const TCogAddress& first = slots_[slotCount_ - 2];
    TCogAddress& second = slots_[slotCount_ - 1];
    second.ConditionName = first.ConditionName;
    second.ConditionBits = first.ConditionBits;
    return true;
}

}  // namespace zt
