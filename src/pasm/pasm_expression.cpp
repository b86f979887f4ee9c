// The assembler's expression evaluator. The "-" and "+" rules nest to the right only
// (left - (rest), left + (rest)), so they run as a loop with a running sum and sign.
#include "pasm/pasm_expression.h"

#include "pasm/pasm_tables.h"
#include "util/number_text.h"
#include "util/text.h"

namespace zt {

namespace {

enum class TOutcome { Value, Error, Undecided };

struct TTerminal {
    TOutcome Outcome = TOutcome::Undecided;
    std::uint64_t Value = 0;
};

TTerminal Fail(std::string& error, std::string message) {
    error = std::move(message);
    return {TOutcome::Error, 0};
}

TTerminal Decided(std::uint64_t value) {
    return {TOutcome::Value, value};
}

// A literal as assembly writes it (util/number_text.h); undecided when the text is none. The
// text is copied only for a message: a long chain asks this of every tail.
TTerminal Number(std::string_view text, std::string& error) {
    TNumber number = ReadNumber(text, kAssemblyNumbers);
    switch (number.Status) {
        case TNumberStatus::Value:
            return Decided(static_cast<std::uint64_t>(number.Value));
        case TNumberStatus::BadString:
            return Fail(error, "'" + std::string(text) + "' is not a valid string literal.");
        case TNumberStatus::BadHex:
            return Fail(error, std::string(text) + " is not a valid hexadecimal literal.");
        case TNumberStatus::BadBinary:
            return Fail(error, std::string(text) + " is not a valid boolean literal.");
        case TNumberStatus::NotNumber:
        case TNumberStatus::OutOfRange:  // not with the assembly rules
            break;
    }
    return {};
}

// The rules that take the text as a whole (everything before the "-" and "+" splits).
TTerminal Terminal(std::string_view text, const TLabelTable& labels, std::string& error) {
    if (IsBlank(text)) return Fail(error, "A literal or address value is expected!");
    if (auto address = labels.Find(text)) return Decided(*address);
    if (auto address = PasmTables().SpecialRegister(text)) return Decided(*address);
    return Number(text, error);
}

// Records how a text is grouped: after a "-", a rest that is split again is one operand.
struct TGrouping {
    std::string* Reading = nullptr;  // null when nobody asks
    int Open = 0;
    bool AfterMinus = false;

    void Split(std::string_view left, char op) {
        if (!Reading) return;
        if (AfterMinus) *Reading += '(', ++Open;
        *Reading += left;
        *Reading += op;
        AfterMinus = op == '-';
    }
    void End(std::string_view last) {
        if (!Reading) return;
        *Reading += last;
        Reading->append(static_cast<std::size_t>(Open), ')');
        if (Open == 0) Reading->clear();
    }
};

// Evaluates text as sum + sign * value(text), walking the chain of "-" and "+" splits.
bool EvaluateChain(std::string_view text, const TLabelTable& labels, std::uint64_t& value,
                   std::string& error, TGrouping grouping = {}) {
    std::uint64_t sum = 0;
    bool negate = false;
    bool minusLeft = true;  // once a text holds no "-", none of its tails does
    auto accumulate = [&](std::uint64_t v) { sum += negate ? 0 - v : v; };
    for (;;) {
        TTerminal t = Terminal(text, labels, error);
        if (t.Outcome == TOutcome::Error) return false;
        if (t.Outcome == TOutcome::Value) {
            accumulate(t.Value);
            value = sum;
            grouping.End(text);
            return true;
        }
        std::size_t minus = minusLeft ? text.find('-') : std::string_view::npos;
        minusLeft = minus != std::string_view::npos;
        std::size_t split = minus != std::string_view::npos ? minus : text.find('+');
        if (split == std::string_view::npos) {
            error = std::string(text) + " is not a valid literal.";
            return false;
        }
        // The left side holds no "-" (nor "+" after a "+" split): its own chain is short.
        std::uint64_t left = 0;
        if (!EvaluateChain(text.substr(0, split), labels, left, error)) return false;
        accumulate(left);
        if (text[split] == '-') negate = !negate;
        grouping.Split(text.substr(0, split), text[split]);
        text.remove_prefix(split + 1);
    }
}

}  // namespace

bool EvaluateLiteral(std::string_view text, const TLabelTable& labels, std::int64_t& value,
                     std::string& error, std::string* grouping) {
    if (grouping) grouping->clear();
    std::uint64_t v = 0;
    if (!EvaluateChain(text, labels, v, error, {grouping})) return false;
    value = static_cast<std::int64_t>(v);
    return true;
}

}  // namespace zt
