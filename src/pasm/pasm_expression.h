// The operand and data expression evaluator of the assembler: labels, special registers,
// string, hexadecimal, binary, decimal and floating-point literals, joined by "-" and "+".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pasm/pasm_labels.h"

namespace zt {

// Evaluates `text` (already folded to lower case). The first rule that applies decides:
// blank text fails; a label gives its address; a special register its address; "..." holds up
// to four characters, the first most significant; $hex and %binary ("_" ignored); a decimal
// integer in the signed 32-bit range; a decimal number as its single-precision bit pattern;
// else the text is split at its first "-" (left minus right), or at its first "+".
// So a-b-c is a-(b-c) and a+b-c is (a+b)-c. On failure answers false with the message in
// `error`. Works without deep recursion whatever the length of the text.
// When `grouping` is given, it receives the text with parentheses where the right-to-left
// grouping of "-" differs from the usual left-to-right one ("a-b+c" gives "a-(b+c)"), and
// is left empty for a text without such a place.
bool EvaluateLiteral(std::string_view text, const TLabelTable& labels, std::int64_t& value,
                     std::string& error, std::string* grouping = nullptr);

}  // namespace zt
