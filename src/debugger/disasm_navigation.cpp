// Navigation in the Forth disassembly: rows of addresses, definitions, history, locations.
#include "debugger/disasm_navigation.h"

#include <charconv>

#include "debugger/hex_text.h"
#include "util/text.h"

namespace zt {

std::optional<std::size_t> FindRowOfAddress(const std::vector<TForthRow>& rows,
                                            std::string_view hubAddress) {
    // Holds the first file row at the address and is used only when no code row matches. With a
    // file row and a code row both at 0010, the code row is answered.
    std::optional<std::size_t> fileRow;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].HubAddress != hubAddress) continue;
        // A code row wins at once, even when a file row with the same address came before it.
        if (!rows[r].IsFile) return r;
        if (!fileRow) fileRow = r;
    }
    return fileRow;
}

std::string DefinitionAddress(const TMapVars& map, int rowAddress, std::uint16_t codeBase) {
    return Hex4(static_cast<std::uint32_t>(map.Tokens.ValueAt(rowAddress) + codeBase));
}

std::string HubAddressText(std::int64_t value) {
    return Hex4(static_cast<std::uint32_t>(value));
}

std::optional<std::string> TDisasmHistory::GoBack(std::optional<std::int64_t> returnStackTop) {
    // The newest entry is the address being left, so it is dropped before the one before it is
    // looked at.
    if (!entries_.empty()) entries_.pop_back();
    if (!entries_.empty()) return entries_.back();
    if (returnStackTop) return HubAddressText(*returnStackTop);
    return std::nullopt;
}

namespace {
std::optional<int> Number(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit, so the end check rejects texts such as "3x"; an
    // empty text fails too.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

std::optional<TSourceLocation> LocationOfRow(const TMapVars& map, std::string_view location) {
    // Searching from 1 means a text starting with "=", such as "=5", has no index; an empty text
    // gives npos as well.
    std::size_t eq = location.find('=', 1);
    if (location.empty() || eq == std::string_view::npos) return std::nullopt;
    auto index = Number(location.substr(0, eq));
    auto line = Number(location.substr(eq + 1));
    // Only the file index is checked against the map, so "2=17" needs at least 3 map files; a
    // negative line passes.
    if (!index || !line || *index < 0 || *index >= static_cast<int>(map.MapFiles.size()))
        return std::nullopt;
    const std::string& file = map.MapFiles[static_cast<std::size_t>(*index)].Name;
    if (IsBlank(file)) return std::nullopt;
    return TSourceLocation{file, *line};
}

}  // namespace zt
