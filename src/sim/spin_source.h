// Spin source text as code: the lines of a file with its comments blanked out, and the tokens of
// a line with their columns. The object reader and the name checker both read through it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

struct TSpinToken {
    enum class TKind { Name, Number, String, Symbol, End };
    TKind Kind = TKind::End;
    std::string Text;  // as written ("..." with its quotes)
    int Column = 0;    // counted from 1
};

// The lines of a Spin file (CR LF, LF or CR line ends) with every comment replaced by blanks, so
// that a token keeps its column: ' and '' run to the end of the line, { } (nesting) and {{ }}
// over any number of lines. A ' or { inside a "string" starts no comment.
std::vector<std::string> SpinCodeLines(const std::string& text);

// The tokens of one code line, the last of them End: names, numbers (decimal, $hex, %binary and
// %%quaternary, with _ between digits; a decimal may have a fraction and exponent), "strings"
// and symbols of one character, but for the assignments := += -= which are one token each.
std::vector<TSpinToken> SpinTokens(const std::string& line);

// The value of a whole-number token; throws std::invalid_argument when it has no digits, is a
// floating-point number or does not fit in 32 bits.
std::int64_t SpinNumberValue(const std::string& text);

// A Spin identifier: a letter or _ followed by letters, digits and _.
bool IsSpinName(const std::string& text);

bool IsSpinToken(const TSpinToken& token, const char* symbol);  // a Symbol spelled `symbol`

}  // namespace zt
