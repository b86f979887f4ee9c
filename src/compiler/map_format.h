// The map file's format, written by the compiler and read by the debugger: one record per
// line, its fields separated by kMapSeparator, in ascending address order.
//   word record:  byte address | word kind (TWordKind, 1..9) | name | definition line
//   line record:  byte address | kMapLineRecord | source line
//   file record:  byte address | kMapFileRecord | display path of the file
//   end record:   image size in bytes | kMapFileRecord | (empty)
#pragma once

namespace zt {

// The broken bar of code page 1252.
inline constexpr char kMapSeparator = '\xA6';

inline constexpr int kMapLineRecord = 0;
inline constexpr int kMapFileRecord = -1;

}  // namespace zt
