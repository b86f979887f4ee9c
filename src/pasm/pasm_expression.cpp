// The assembler's expression evaluator. The "-" and "+" rules nest to the right only
// (left - (rest), left + (rest)), so they run as a loop with a running sum and sign.
#include "pasm/pasm_expression.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "pasm/pasm_tables.h"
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

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "ab" -> 0x6162: at most four characters between the quotes.
TTerminal StringLiteral(std::string_view text, std::string& error) {
    if (text.size() < 2 || text.size() > 6 || text.back() != '"')
        return Fail(error, "'" + std::string(text) + "' is not a valid string literal.");
    std::uint64_t value = 0;
    for (char c : text.substr(1, text.size() - 2))
        value = value << 8 | static_cast<unsigned char>(c);
    return Decided(value);
}

int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    char u = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// $1F, $B2D0_5E00; "$" alone is 0. Digits beyond 64 bits drop out at the top.
TTerminal HexLiteral(std::string_view text, std::string& error) {
    std::uint64_t value = 0;
    for (char c : text.substr(1)) {
        if (c == '_') continue;
        int d = HexDigit(c);
        if (d < 0) return Fail(error, std::string(text) + " is not a valid hexadecimal literal.");
        value = value << 4 | static_cast<std::uint64_t>(d);
    }
    return Decided(value);
}

TTerminal BinaryLiteral(std::string_view text, std::string& error) {
    std::uint64_t value = 0;
    for (char c : text.substr(1)) {
        if (c == '_') continue;
        if (c != '0' && c != '1')
            return Fail(error, std::string(text) + " is not a valid boolean literal.");
        value = value << 1 | static_cast<std::uint64_t>(c - '0');
    }
    return Decided(value);
}

std::string WithoutUnderscores(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '_') out += c;
    return out;
}

// Optional sign and decimal digits within the signed 32-bit range.
bool DecimalInteger(std::string_view text, std::int64_t& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return false;
    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return false;
        v = v * 10 + (text[i] - '0');
        if (v > std::int64_t{1} << 31) return false;
    }
    v = negative ? -v : v;
    if (v > std::numeric_limits<std::int32_t>::max()) return false;
    value = v;
    return true;
}

// [sign] digits [. digits] [e [sign] digits], with a digit somewhere in the mantissa; "_"
// may stand anywhere. Stops at the first character out of place, so that scanning a long
// expression for a number costs little.
bool IsDecimalNumber(std::string_view t) {
    std::size_t i = 0, mantissaDigits = 0, exponentDigits = 0;
    auto skip = [&] {
        while (i < t.size() && t[i] == '_') ++i;
    };
    auto sign = [&] {
        skip();
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    };
    auto digits = [&](std::size_t& count) {
        for (skip(); i < t.size() && IsDigit(t[i]); skip()) ++i, ++count;
    };
    sign();
    digits(mantissaDigits);
    if (i < t.size() && t[i] == '.') {
        ++i;
        digits(mantissaDigits);
    }
    if (mantissaDigits == 0) return false;
    if (i < t.size() && t[i] == 'e') {
        ++i;
        sign();
        digits(exponentDigits);
        if (exponentDigits == 0) return false;
    }
    return i == t.size();
}

// A decimal number too small for a single rounds to zero, as any other number rounds to its
// nearest single. Only called for texts that passed IsDecimalNumber.
bool SingleUnderflows(std::string_view text) {
    double d = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec == std::errc()) return std::abs(d) < 1;
    return text.find("e-") != std::string_view::npos;  // beyond even the double range
}

// The single-precision bit pattern of a decimal number; a number beyond the single range
// is no number here.
bool DecimalFloat(std::string_view text, std::uint64_t& pattern) {
    bool negative = text[0] == '-';
    if (text[0] == '+' || text[0] == '-') text.remove_prefix(1);
    float f = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
    if (ec == std::errc::result_out_of_range && SingleUnderflows(text))
        f = 0;
    else if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(f))
        return false;
    pattern = std::bit_cast<std::uint32_t>(negative ? -f : f);
    return true;
}

// A decimal integer in the signed 32-bit range, else the single-precision pattern of a
// decimal number; "_" is ignored in both.
TTerminal Numeric(std::string_view text) {
    if (!IsDecimalNumber(text)) return {};
    const std::string digits = WithoutUnderscores(text);
    std::int64_t integer = 0;
    if (DecimalInteger(digits, integer)) return Decided(static_cast<std::uint64_t>(integer));
    std::uint64_t pattern = 0;
    if (DecimalFloat(digits, pattern)) return Decided(pattern);
    return {};
}

// The rules that take the text as a whole (everything before the "-" and "+" splits).
TTerminal Terminal(std::string_view text, const TLabelTable& labels, std::string& error) {
    if (IsBlank(text)) return Fail(error, "A literal or address value is expected!");
    if (auto address = labels.Find(text)) return Decided(*address);
    if (auto address = PasmTables().SpecialRegister(text)) return Decided(*address);
    switch (text[0]) {
        case '"':
            return StringLiteral(text, error);
        case '$':
            return HexLiteral(text, error);
        case '%':
            return BinaryLiteral(text, error);
        default:
            return Numeric(text);
    }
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
