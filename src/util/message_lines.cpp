// Message box lines.
#include "util/message_lines.h"

#include "util/files.h"

namespace zt {

// A one- or two-line message gets a single-space line on top; three lines or more stay unchanged.
std::vector<std::string> MessageBoxLines(const std::string& text) {
    std::vector<std::string> lines = SplitLines(text);
    if (lines.size() <= 2) lines.insert(lines.begin(), " ");
    return lines;
}

}  // namespace zt
