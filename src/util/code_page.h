// Code page 1252, the core's text encoding: Latin-1 except for 0x80..0x9F, which hold
// typographic characters.
#pragma once

namespace zt {

// The Unicode character of a code page 1252 byte.
char16_t UnicodeOfCp1252(unsigned char c);
// The code page 1252 byte of a Unicode character; "?" when the code page has none.
char Cp1252OfUnicode(char32_t u);

}  // namespace zt
