// The marker lines of a kernel file: "'= NAME ..." and "'# NAME ...", each naming the word
// whose assembly follows. The include scanner and the outline both read them.
#pragma once

#include <string>
#include <string_view>

namespace zt {

bool IsMarkerLine(std::string_view line);
// The word a marker line names: columns 4 to 43, trimmed, up to the first blank; upper case.
std::string MarkerName(std::string_view line);

}  // namespace zt
