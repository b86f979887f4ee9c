// Reading a file's text for the navigation commands.
#include "editor/text_source.h"

#include "editor/line_ends.h"
#include "util/files.h"

namespace zt {

std::optional<std::string> DiskText(const std::string& path) {
    // A file that cannot be read gives no text; otherwise its line ends are converted to "\n" by
    // ToLfText.
    std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    return ToLfText(*bytes);
}

std::vector<std::string_view> TextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    // A text with N "\n" characters gives N + 1 lines. Text ending in "\n" gives a final empty
    // line, and an empty text gives one empty line. The views point into `text`, which must
    // outlive them.
    for (std::size_t start = 0;;) {
        std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

}  // namespace zt
