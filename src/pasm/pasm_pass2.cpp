// Pass 2 of the assembler: evaluates the operands of every slot and encodes its long.
#include "pasm/pasm.h"
#include "pasm/pasm_expression.h"
#include "util/text.h"

namespace zt {

namespace {

constexpr std::uint32_t kRegisterLimit = 512;

bool IsEffectSeparator(char c) {
    return c == ' ' || c == ',';
}

// Reads the effects "wz", "wc", "wr", "nr" out of `text` into the slot; they stand in any
// order, separated by blanks or commas. The other words, joined without separators, are the
// operand.
std::string TakeEffects(TCogAddress& slot, std::string_view text) {
    std::string operand;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsEffectSeparator(text[i])) ++i;
        std::size_t start = i;
        while (i < text.size() && !IsEffectSeparator(text[i])) ++i;
        std::string_view word = text.substr(start, i - start);
        if (auto effect = PasmTables().Effect(word)) {
            slot.EffectSet |= effect->Set;
            slot.EffectClear |= effect->Clear;
        } else {
            operand += word;
        }
    }
    return operand;
}

}  // namespace

bool TAssembler::WriteCode(std::vector<std::uint8_t>& stream) {
    stream.clear();
    stream.reserve(static_cast<std::size_t>(slotCount_) * 4);
    for (encodeAddress_ = 0; encodeAddress_ < slotCount_; ++encodeAddress_) {
        TCogAddress& slot = slots_[encodeAddress_];
        std::uint32_t code = 0;
        if (slot.IsData) {
            std::int64_t value = 0;
            if (!Evaluate(slot.Operands, value)) return false;
            code = static_cast<std::uint32_t>(value);
        } else if (!EncodeSlot(slot, code)) {
            return false;
        }
        for (int shift = 0; shift < 32; shift += 8)
            stream.push_back(static_cast<std::uint8_t>(code >> shift));
    }
    return true;
}

bool TAssembler::EncodeSlot(TCogAddress& slot, std::uint32_t& code) {
    code = 0;
    bool ok = false;
    switch (slot.OpType) {
        case otNone:
            if (!IsBlank(slot.Operands)) return FailAtSlot("Excess parameters!");
            // nop is the all-zero long, whatever condition was written before it.
            if (slot.Mnemonic == "nop") slot.ConditionBits = 0;
            ok = true;
            break;
        case otDestSource:
            ok = EncodeDestSource(slot, code);
            break;
        case otDestOnly:
            ok = EncodeDestOnly(slot, code);
            break;
        case otJump:
            ok = EncodeJump(slot, code);
            break;
        case otCall:
            ok = EncodeCall(slot, code);
            break;
        default:
            return FailAtSlot("Unhandled OpType is PASM Compiler!");
    }
    if (!ok) return false;
    code |= slot.OpcodeBits | slot.ConditionBits | slot.EffectSet;
    code &= ~slot.EffectClear;
    return true;
}

// dest, [#]source [wz] [wc] [wr] [nr]
bool TAssembler::EncodeDestSource(TCogAddress& slot, std::uint32_t& code) {
    if (IsBlank(slot.Operands)) return FailAtSlot("Missing destination and source addresses!");
    const std::string dest = TextBefore(slot.Operands, ",");
    const std::string source = TakeEffects(slot, TextAfter(slot.Operands, ","));
    std::string_view sourceText = source;
    if (!sourceText.empty() && sourceText.front() == '#') {
        slot.OpcodeBits |= kBitI;
        sourceText.remove_prefix(1);
    }
    std::uint32_t d = 0, s = 0;
    if (!RegisterValue(dest, d) || !RegisterValue(sourceText, s)) return false;
    code |= d << kDestShift | s;
    return true;
}

// Hub operations: dest [wz] [wc] [wr] [nr]; the table presets SRC and I. (lockset id wc
// takes a lock, coginit id wc, wr reports the new cog.)
bool TAssembler::EncodeDestOnly(TCogAddress& slot, std::uint32_t& code) {
    if (IsBlank(slot.Operands)) return FailAtSlot("Missing destination address!");
    const std::string dest = TakeEffects(slot, slot.Operands);
    std::uint32_t d = 0;
    if (!RegisterValue(dest, d)) return false;
    code |= d << kDestShift;
    return true;
}

// jmp [#|*]target
bool TAssembler::EncodeJump(TCogAddress& slot, std::uint32_t& code) {
    if (IsBlank(slot.Operands)) return FailAtSlot("JMP requires a destination!");
    std::string_view target = TakeTargetPrefix(slot, slot.Operands);
    std::uint32_t s = 0;
    if (!RegisterValue(target, s)) return false;
    code |= s;
    return true;
}

// call [#|*]label: the label's address in SRC, that of label_ret (the routine's ret) in DEST.
bool TAssembler::EncodeCall(TCogAddress& slot, std::uint32_t& code) {
    if (IsBlank(slot.Operands)) return FailAtSlot("CALL requires a destination!");
    const std::string target(TakeTargetPrefix(slot, slot.Operands));
    const std::string returnLabel = target + "_ret";
    auto address = labels_.Find(target);
    if (!address) return FailAtSlot("Destination " + target + " cannot be found!");
    auto returnAddress = labels_.Find(returnLabel);
    if (!returnAddress) return FailAtSlot("Return label " + returnLabel + " cannot be found!");
    if (*address >= kRegisterLimit) return FailAtSlot("Address " + target + " is invalid!");
    if (*returnAddress >= kRegisterLimit)
        return FailAtSlot("Address " + returnLabel + " is invalid!");
    code |= *returnAddress << kDestShift | *address;
    return true;
}

// "*" marks a register-indirect target on purpose; "#" an immediate one. A bare target in
// code assembled since the mark is probably a forgotten "#".
std::string_view TAssembler::TakeTargetPrefix(TCogAddress& slot, std::string_view target) {
    if (!target.empty() && target.front() == '*') {
        target.remove_prefix(1);
    } else if (!target.empty() && target.front() == '#') {
        target.remove_prefix(1);
        slot.OpcodeBits |= kBitI;
    } else if (encodeAddress_ >= markCount_) {
        HintAtSlot("Do you require a # for this destination?");
    }
    return target;
}

void TAssembler::HintAtSlot(const std::string& text) {
    const TCogAddress& slot = slots_[encodeAddress_];
    status_.Hint(Located(text, static_cast<int>(slot.LineNumber), DisplayName(slot.FileIndex)));
}

// A chain such as a-b+c is read as a-(b+c): kernels rely on that, but a reader may not
// expect it, so code assembled since the mark says how it was read.
bool TAssembler::Evaluate(std::string_view text, std::int64_t& value) {
    std::string error, grouping;
    if (!EvaluateLiteral(text, labels_, value, error, &grouping))
        return FailAtSlot(std::move(error));
    if (!grouping.empty() && encodeAddress_ >= markCount_)
        HintAtSlot(std::string(text) + " is read as " + grouping + ".");
    return true;
}

// A register address or immediate: below 512 when read as an unsigned 32-bit value.
bool TAssembler::RegisterValue(std::string_view text, std::uint32_t& value) {
    std::int64_t v = 0;
    if (!Evaluate(text, v)) return false;
    value = static_cast<std::uint32_t>(v);
    if (value >= kRegisterLimit) return FailAtSlot("Value " + std::string(text) + " is invalid!");
    return true;
}

bool TAssembler::FailAtSlot(std::string message) {
    const TCogAddress& slot = slots_[encodeAddress_];
    return Fail(std::move(message), slot.FileIndex, slot.LineNumber);
}

}  // namespace zt
