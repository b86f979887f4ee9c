// Kernel marker lines.
#include "editor/kernel_markers.h"

#include "util/text.h"

namespace zt {

// The space after the sign is required, so "'=X" is not a marker line.
bool IsMarkerLine(std::string_view line) {
    return line.size() >= 3 && line[0] == '\'' && (line[1] == '=' || line[1] == '#') &&
           line[2] == ' ';
}

std::string MarkerName(std::string_view line) {
    // Callers pass lines that IsMarkerLine accepted, so position 3 exists; only 40 bytes are read,
    // which cuts a longer name.
    std::string name = Trim(UpperCase(line.substr(3, 40)));
    std::size_t blank = 0;
    while (blank < name.size() && static_cast<unsigned char>(name[blank]) > 32) ++blank;
    return name.substr(0, blank);
}

}  // namespace zt
