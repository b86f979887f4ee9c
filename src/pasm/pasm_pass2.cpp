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

// dest, [#]source [wz] [wc] [wr] [nr]: effects in any order, with or without commas.
bool TAssembler::EncodeDestSource(TCogAddress& slot, std::uint32_t& code) {
    if (IsBlank(slot.Operands)) return FailAtSlot("Missing destination and source addresses!");
    const std::string dest = TextBefore(slot.Operands, ",");
    const std::string after = TextAfter(slot.Operands, ",");
    std::string source;
    std::size_t i = 0;
    while (i < after.size()) {
        while (i < after.size() && IsEffectSeparator(after[i])) ++i;
        std::size_t start = i;
        while (i < after.size() && !IsEffectSeparator(after[i])) ++i;
        std::string_view word = std::string_view(after).substr(start, i - start);
        if (auto effect = PasmTables().Effect(word)) {
            slot.EffectSet |= effect->Set;
            slot.EffectClear |= effect->Clear;
        } else {
            source += word;
        }
    }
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

// Hub operations: the destination register; the table presets SRC and I.
bool TAssembler::EncodeDestOnly(TCogAddress& slot, std::uint32_t& code) {
    if (IsBlank(slot.Operands)) return FailAtSlot("Missing destination address!");
    std::uint32_t d = 0;
    if (!RegisterValue(slot.Operands, d)) return false;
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
        HintMissingImmediate(slot);
    }
    return target;
}

void TAssembler::HintMissingImmediate(const TCogAddress& slot) {
    status_.Hint(Located("Do you require a # for this destination?",
                         static_cast<int>(slot.LineNumber), DisplayName(slot.FileIndex)));
}

bool TAssembler::Evaluate(std::string_view text, std::int64_t& value) {
    std::string error;
    if (EvaluateLiteral(text, labels_, value, error)) return true;
    return FailAtSlot(std::move(error));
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
