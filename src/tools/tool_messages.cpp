// Reading the Spin compilers' error lines.
#include "tools/tool_messages.h"

#include <charconv>
#include <filesystem>

#include "library/library_folders.h"
#include "util/comp_status.h"
#include "util/text.h"

namespace zt {

namespace {

std::optional<int> Number(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Only the whole text as a number of 1 or more counts. `12` gives 12, while `12a`, ` 12`, `0`,
    // `-3`, an empty text or an out-of-range value give none.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 1)
        return std::nullopt;
    return value;
}

// "error : TEXT" or "error: TEXT" (any letter case, blanks around the colon) after the
// location; sets the kind and the text.
bool ReadKindAndText(std::string_view rest, TToolMessage& message) {
    std::string trimmed = Trim(rest);
    // After the kind word, the next non-blank must be the colon, so `errors: x` and `error 42: x`
    // are not messages. A text starting with `error` is never tried as `warning`.
    for (const char* kind : {"error", "warning"}) {
        if (!StartsWithText(trimmed, kind)) continue;
        std::string after = Trim(std::string_view(trimmed).substr(std::string_view(kind).size()));
        if (after.empty() || after.front() != ':') return false;
        message.IsError = *kind == 'e';
        message.Text = Trim(std::string_view(after).substr(1));
        return true;
    }
    return false;
}

// FILE(LINE:COL) : error : TEXT
std::optional<TToolMessage> OpenSpinForm(std::string_view line) {
    // For `a(b).spin(12:5) : error : bad`, close is the first `) :` and open is the last `(`
    // before it. The place is then `12:5` and the number 12. A `(` at the very start leaves no
    // file name and is refused.
    std::size_t close = line.find(") :");
    if (close == std::string_view::npos) close = line.find("):");
    if (close == std::string_view::npos) return std::nullopt;
    std::size_t open = line.rfind('(', close);
    if (open == std::string_view::npos || open == 0) return std::nullopt;
    std::string_view place = line.substr(open + 1, close - open - 1);
    std::optional<int> number = Number(place.substr(0, place.find(':')));
    TToolMessage message;
    std::size_t colon = line.find(':', close);
    if (!number || !ReadKindAndText(line.substr(colon + 1), message)) return std::nullopt;
    message.File = Trim(line.substr(0, open));
    message.Line = *number;
    return message;
}

// FILE:LINE: error: TEXT; the file's name may hold colons (a drive letter), so the line
// number is the last number between colons before the kind.
std::optional<TToolMessage> FlexSpinForm(std::string_view line) {
    // Each colon is tried in turn. With `C:\p\a.spin:12: error: x`, the first colon gives
    // `\p\a.spin`, which is not a number, and the next gives 12 with a valid kind after it. Colon
    // 0 is skipped so that the file name is never empty.
    for (std::size_t colon = line.find(':'); colon != std::string_view::npos;
         colon = line.find(':', colon + 1)) {
        std::size_t next = line.find(':', colon + 1);
        if (next == std::string_view::npos) return std::nullopt;
        std::optional<int> number = Number(line.substr(colon + 1, next - colon - 1));
        TToolMessage message;
        if (colon == 0 || !number || !ReadKindAndText(line.substr(next + 1), message)) continue;
        message.File = Trim(line.substr(0, colon));
        message.Line = *number;
        return message;
    }
    return std::nullopt;
}

}  // namespace

std::optional<TToolMessage> ParseToolMessage(const std::string& line) {
    if (auto message = OpenSpinForm(line)) return message;
    return FlexSpinForm(line);
}

std::string LocatedToolMessage(const TToolMessage& message, const std::string& folder,
                               const TLibraryFolders& folders) {
    std::filesystem::path file(message.File);
    // A relative name is joined to the tool's folder and normalised, which removes `.` and `..`
    // parts, before ToLibraryName sees it.
    if (file.is_relative() && !folder.empty()) file = std::filesystem::path(folder) / file;
    std::string display = folders.ToLibraryName(file.lexically_normal().string());
    std::string kind = message.IsError ? "Spin Error: " : "Spin Warning: ";
    // Number guarantees that Line is at least 1, so the 0-based line is never negative.
    return Located(kind + message.Text, message.Line - 1, display);
}

}  // namespace zt
