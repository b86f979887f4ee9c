// Number text: the literal forms Forth source, assembly and the stack editor share - "ab"
// characters, $hex, %binary, decimal integers and decimal numbers as IEEE single bit
// patterns, "_" ignored between digits - with their documented differences as parameters.
#pragma once

#include <cstdint>
#include <string_view>

namespace zt {

// Where the forms differ. Nothing else does: digits, ranges and "_" follow one grammar.
struct TNumberRules {
    // `"` alone: 0 (Forth source), or a bad string literal (assembly).
    bool LoneQuoteIsZero = false;
    // A decimal number is read as a double and then rounded to single precision (Forth
    // source), or read directly in single precision (assembly); the two can differ in the
    // last bit of a few numbers.
    bool FloatViaDouble = false;
    // A decimal number the reading cannot hold: out of range, which Forth source warns about;
    // or, in assembly, 0 when it is too small even for a single (1e-400) and no number at
    // all when too large (1e39: the assembler goes on to read the text as an expression).
    bool FloatRangeIsError = false;
};

inline constexpr TNumberRules kForthNumbers{true, true, true};
inline constexpr TNumberRules kAssemblyNumbers{false, false, false};
// What a user types into the stack editor is read as Forth source reads it.
inline constexpr TNumberRules kStackEditorNumbers = kForthNumbers;

enum class TNumberStatus {
    Value,       // Value holds the number
    NotNumber,   // the text is no literal of these forms
    BadString,   // a "..." literal of more than four characters or without its closing quote
    BadHex,      // $ followed by something else than hex digits and "_"
    BadBinary,   // % followed by something else than 0, 1 and "_"
    OutOfRange,  // a decimal number outside the single-precision range
};

struct TNumber {
    TNumberStatus Status = TNumberStatus::NotNumber;
    // Characters and $ and % literals: the digits' value, wrapping beyond 64 bits; decimal
    // integers in the signed 32-bit range as themselves; other decimal numbers as the 32-bit
    // pattern of their single-precision value.
    std::int64_t Value = 0;
    bool IsFloat = false;
};

// Reads `text` (no blanks) as one literal. Decimal: [sign] digits [. digits] [e|E [sign]
// digits], with a digit in the mantissa; an integer when it has neither point nor exponent
// and fits 32 bits signed.
TNumber ReadNumber(std::string_view text, const TNumberRules& rules);

}  // namespace zt
