// The stack editor's number forms: showing a 32-bit stack entry as decimal, hex, characters
// or a single-precision float, and reading a typed literal in any of those forms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

enum class TEntryForm { Decimal, Hex, Chars, Float };

// The display form of an entry.
std::string FormatEntry(std::int32_t value, TEntryForm form);

// A parsed literal: the value's 32-bit pattern, or the error text for "Conversion Error".
struct TLiteral {
    std::optional<std::int32_t> Value;
    std::string Error;
};

// Reads "c" (up to four characters), $hex, %binary, a decimal integer or a float; "_" may
// group digits. Values needing more than 32 bits are rejected.
TLiteral ParseLiteral(std::string_view text);

}  // namespace zt
