// Where the navigation commands read a file's text: an editor's text when the file is open
// (with its unsaved changes), else the file on disk.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// The text of the file at a real path with "\n" line ends; none when it cannot be read.
using TTextSource = std::function<std::optional<std::string>(const std::string& path)>;

// The file on disk, its line ends made "\n".
std::optional<std::string> DiskText(const std::string& path);

// The lines of a text with "\n" line ends, views into it.
std::vector<std::string_view> TextLines(std::string_view text);

}  // namespace zt
