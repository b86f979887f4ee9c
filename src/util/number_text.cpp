// Reading number text: one grammar per form, the differences between the users as rules.
#include "util/number_text.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

namespace zt {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    char u = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return u >= 'A' && u <= 'F' ? u - 'A' + 10 : -1;
}

TNumber Value(std::uint64_t value, bool isFloat = false) {
    return {TNumberStatus::Value, static_cast<std::int64_t>(value), isFloat};
}

TNumber Status(TNumberStatus status) {
    return {status, 0, false};
}

// "ab" -> 0x6162: at most four characters between the quotes, the first most significant.
TNumber Characters(std::string_view t, const TNumberRules& rules) {
    if (t.size() == 1 && rules.LoneQuoteIsZero) return Value(0);
    if (t.size() < 2 || t.size() > 6 || t.back() != '"') return Status(TNumberStatus::BadString);
    std::uint64_t value = 0;
    for (char c : t.substr(1, t.size() - 2)) value = value << 8 | static_cast<unsigned char>(c);
    return Value(value);
}

// $ or % and digits of base 16 or 2; "$" alone is 0.
TNumber Digits(std::string_view t, int shift, TNumberStatus bad) {
    std::uint64_t value = 0;
    for (char c : t.substr(1)) {
        if (c == '_') continue;
        int digit = HexDigit(c);
        if (digit < 0 || digit >= (1 << shift)) return Status(bad);
        value = value << shift | static_cast<std::uint64_t>(digit);
    }
    return Value(value);
}

std::string WithoutUnderscores(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '_') out += c;
    return out;
}

// [sign] digits, within the signed 32-bit range.
bool DecimalInteger(const std::string& t, std::int64_t& value) {
    std::size_t i = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
    if (i == t.size()) return false;
    std::int64_t v = 0;
    for (; i < t.size(); ++i) {
        if (!IsDigit(t[i])) return false;
        v = v * 10 + (t[i] - '0');
        if (v > 2147483648LL) return false;
    }
    v = t[0] == '-' ? -v : v;
    if (v > 2147483647LL) return false;
    value = v;
    return true;
}

// [sign] digits [. digits] [e|E [sign] digits], at least one digit in the mantissa; "_" may
// stand anywhere. Stops at the first character out of place, so that the assembler's scan of
// a long expression for a number costs little.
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
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        sign();
        digits(exponentDigits);
        if (exponentDigits == 0) return false;
    }
    return i == t.size();
}

TNumber Unreadable(const TNumberRules& rules) {
    return Status(rules.FloatRangeIsError ? TNumberStatus::OutOfRange : TNumberStatus::NotNumber);
}

// Read as a double, then rounded to single precision.
TNumber FloatViaDouble(const std::string& t, const TNumberRules& rules) {
    const char* first = t.data() + (t[0] == '+' ? 1 : 0);
    const char* last = t.data() + t.size();
    double d = 0;
    auto [end, ec] = std::from_chars(first, last, d);
    if (ec != std::errc() || end != last || !std::isfinite(d) ||
        std::fabs(d) > static_cast<double>(FLT_MAX))
        return Unreadable(rules);
    return Value(std::bit_cast<std::uint32_t>(static_cast<float>(d)), true);
}

// A number too small for a single; only asked of a text that failed with out-of-range.
bool SingleUnderflows(std::string_view text) {
    double d = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec == std::errc()) return std::abs(d) < 1;
    return text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos;
}

// Read directly in single precision.
TNumber FloatDirect(std::string_view t, const TNumberRules& rules) {
    bool negative = t[0] == '-';
    if (t[0] == '+' || t[0] == '-') t.remove_prefix(1);
    float f = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), f);
    if (ec == std::errc::result_out_of_range && SingleUnderflows(t)) {
        if (rules.FloatRangeIsError) return Unreadable(rules);
        f = 0;
    } else if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(f)) {
        return Unreadable(rules);
    }
    return Value(std::bit_cast<std::uint32_t>(negative ? -f : f), true);
}

TNumber Decimal(std::string_view text, const TNumberRules& rules) {
    if (!IsDecimalNumber(text)) return Status(TNumberStatus::NotNumber);
    const std::string t = WithoutUnderscores(text);
    std::int64_t integer = 0;
    if (DecimalInteger(t, integer)) return {TNumberStatus::Value, integer, false};
    return rules.FloatViaDouble ? FloatViaDouble(t, rules) : FloatDirect(t, rules);
}

}  // namespace

TNumber ReadNumber(std::string_view text, const TNumberRules& rules) {
    if (text.empty()) return Status(TNumberStatus::NotNumber);
    switch (text[0]) {
        case '"':
            return Characters(text, rules);
        case '$':
            return Digits(text, 4, TNumberStatus::BadHex);
        case '%':
            return Digits(text, 1, TNumberStatus::BadBinary);
        default:
            return Decimal(text, rules);
    }
}

}  // namespace zt
