// Blanks out the comments of Spin source and splits its code lines into tokens.
#include "sim/spin_source.h"

#include <cctype>
#include <stdexcept>

#include "util/files.h"

namespace zt {

namespace {

bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsNameChar(char c) {
    return IsNameStart(c) || std::isdigit(static_cast<unsigned char>(c));
}

// The value of the digit `c` in `base`, or -1 when it is none.
int DigitValue(char c, int base) {
    int lower = std::tolower(static_cast<unsigned char>(c));
    int value = std::isdigit(lower)              ? lower - '0'
                : (lower >= 'a' && lower <= 'f') ? lower - 'a' + 10
                                                 : -1;
    // -1 stays -1 here; a digit too big for the base, such as 2 in binary, also gives -1.
    return value < base ? value : -1;
}

// The end of the digits (and _) of `base` from `pos`.
std::size_t DigitsEnd(const std::string& s, std::size_t pos, int base) {
    while (pos < s.size() && (s[pos] == '_' || DigitValue(s[pos], base) >= 0)) ++pos;
    return pos;
}

// The end of the number that starts at `pos`: its base prefix and digits, and for a decimal a
// fraction and an exponent.
std::size_t NumberEnd(const std::string& s, std::size_t pos) {
    if (s[pos] == '$') return DigitsEnd(s, pos + 1, 16);
    // Tested before the single % so %%123 reads as one base-4 number rather than a % with no
    // binary digits.
    if (s.compare(pos, 2, "%%") == 0) return DigitsEnd(s, pos + 2, 4);
    if (s[pos] == '%') return DigitsEnd(s, pos + 1, 2);
    pos = DigitsEnd(s, pos, 10);
    auto digitAt = [&](std::size_t i) { return i < s.size() && DigitValue(s[i], 10) >= 0; };
    // The dot joins the number only with a digit after it, so in "3." the number is 3 and the dot
    // becomes a symbol.
    if (pos < s.size() && s[pos] == '.' && digitAt(pos + 1)) pos = DigitsEnd(s, pos + 1, 10);
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        std::size_t exponent = pos + 1;
        if (exponent < s.size() && (s[exponent] == '+' || s[exponent] == '-')) ++exponent;
        // Without a digit after e and its optional sign, the e is left out, so "2e" is the number
        // 2 followed by the name e.
        if (digitAt(exponent)) pos = DigitsEnd(s, exponent, 10);
    }
    return pos;
}

// Where the comments stand at the start of a line: inside {{ }}, or how deep inside { }.
struct TCommentState {
    bool Doc = false;
    // Depth counts the { } levels still open; Doc and Depth are each entered only from code, so at
    // most one of them is set at a time.
    int Depth = 0;
};

// Blanks the comments of one line, carrying open block comments on to the next.
void BlankComments(std::string& line, TCommentState& state) {
    bool inString = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char& c = line[i];
        if (state.Doc) {
            // Braces do not nest inside a doc comment; the first }} ends it, and both its
            // characters are blanked.
            if (line.compare(i, 2, "}}") == 0) {
                state.Doc = false;
                line[i + 1] = ' ';
                ++i;
            }
            c = ' ';
        } else if (state.Depth > 0) {
            // Braces nest: in "{ a { b } c }" Depth goes 1, 2, 1, 0, and the closing brace is
            // blanked too.
            state.Depth += c == '{' ? 1 : c == '}' ? -1 : 0;
            c = ' ';
        } else if (inString) {
            inString = c != '"';
        } else if (c == '"') {
            inString = true;
        } else if (c == '\'') {
            // Everything from the ' on becomes blanks, keeping the line length and columns; '' is
            // covered the same way.
            line.replace(i, std::string::npos, line.size() - i, ' ');
            return;
        } else if (line.compare(i, 2, "{{") == 0) {
            state.Doc = true;
            c = line[i + 1] = ' ';
            ++i;
        } else if (c == '{') {
            state.Depth = 1;
            c = ' ';
        }
    }
}

}  // namespace

std::vector<std::string> SpinCodeLines(const std::string& text) {
    std::vector<std::string> lines = SplitLines(text);
    TCommentState state;
    // The state passes from line to line, so an open comment blanks later lines until it closes.
    for (std::string& line : lines) BlankComments(line, state);
    return lines;
}

std::vector<TSpinToken> SpinTokens(const std::string& line) {
    using K = TSpinToken::TKind;
    std::vector<TSpinToken> tokens;
    std::size_t pos = 0;
    for (;;) {
        while (pos < line.size() && static_cast<unsigned char>(line[pos]) <= ' ') ++pos;
        TSpinToken t;
        t.Column = static_cast<int>(pos + 1);
        if (pos == line.size()) break;
        std::size_t start = pos;
        char c = line[pos];
        if (IsNameStart(c)) {
            t.Kind = K::Name;
            while (pos < line.size() && IsNameChar(line[pos])) ++pos;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '$' || c == '%') {
            t.Kind = K::Number;
            // A fraction or exponent is kept in the token; SpinNumberValue refuses it later.
            pos = NumberEnd(line, pos);
        } else if (c == '"') {
            t.Kind = K::String;
            pos = line.find('"', pos + 1);
            pos = pos == std::string::npos ? line.size() : pos + 1;
        } else {
            t.Kind = K::Symbol;
            bool assignment =
                pos + 1 < line.size() && line[pos + 1] == '=' && (c == ':' || c == '+' || c == '-');
            pos += assignment ? 2 : 1;
        }
        t.Text = line.substr(start, pos - start);
        tokens.push_back(std::move(t));
    }
    // After trailing blanks pos equals the line length, so End's column is one past the last
    // character.
    tokens.push_back(TSpinToken{K::End, "", static_cast<int>(pos + 1)});
    return tokens;
}

std::int64_t SpinNumberValue(const std::string& text) {
    // The prefix is every leading $ and %; a mix other than $, % or %% gives base 0 and throws.
    std::size_t pos = text.find_first_not_of("$%");
    pos = pos == std::string::npos ? text.size() : pos;
    const std::string prefix = text.substr(0, pos);
    int base = prefix == "$"    ? 16
               : prefix == "%%" ? 4
               : prefix == "%"  ? 2
               : prefix.empty() ? 10
                                : 0;
    if (base == 0) throw std::invalid_argument("not a number: " + text);
    std::int64_t value = 0;
    bool any = false;
    for (; pos < text.size(); ++pos) {
        if (text[pos] == '_') continue;
        int digit = DigitValue(text[pos], base);
        // A fraction's dot, a decimal exponent's e, or a digit too big for the base ends up here.
        if (digit < 0) throw std::invalid_argument("not a whole number: " + text);
        value = value * base + digit;
        // Checked after each digit, so the 64-bit value never overflows; the largest accepted is
        // $FFFF_FFFF, 4294967295.
        if (value > 0xFFFFFFFFLL) throw std::invalid_argument("number too large");
        any = true;
    }
    if (!any) throw std::invalid_argument("number without digits");
    return value;
}

bool IsSpinName(const std::string& text) {
    if (text.empty() || !IsNameStart(text[0])) return false;
    for (char c : text)
        if (!IsNameChar(c)) return false;
    return true;
}

bool IsSpinToken(const TSpinToken& token, const char* symbol) {
    return token.Kind == TSpinToken::TKind::Symbol && token.Text == symbol;
}

}  // namespace zt
