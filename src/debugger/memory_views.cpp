// Stack items and memory dumps as the debugger shows them.
#include "debugger/memory_views.h"

#include "debugger/hex_text.h"
#include "util/text.h"

namespace zt {

std::string StackItemText(std::int32_t value) {
    return "$" + Hex8(static_cast<std::uint32_t>(value)) + "  " + std::to_string(value);
}

namespace {
std::string Hex2(std::uint8_t b) {
    return Hex4(b).substr(2);
}
std::uint8_t ByteAt(std::string_view bytes, std::size_t i) {
    return static_cast<std::uint8_t>(bytes[i]);
}
}  // namespace

std::vector<std::string> HubDumpLines(std::string_view bytes, std::uint16_t start) {
    std::vector<std::string> lines;
    for (std::size_t row = 0; row < bytes.size(); row += 16) {
        std::string line = Hex4(static_cast<std::uint32_t>(start + row)) + "  ";
        for (std::size_t i = row; i < row + 16 && i < bytes.size(); ++i)
            line += Hex2(ByteAt(bytes, i)) + " ";
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<TCogDumpLine> CogDumpLines(std::string_view longs,
                                       const std::vector<std::string>& listing) {
    std::vector<TCogDumpLine> lines;
    std::size_t next = 0;
    for (std::size_t reg = 0; 4 * reg + 3 < longs.size(); ++reg) {
        std::string text;
        while (next < listing.size()) {
            const std::string& line = listing[next++];
            if (line.empty() || line[0] != '\'') {
                text = line;
                break;
            }
            lines.push_back({std::string(15, ' ') + line, true});
        }
        std::string value;
        for (std::size_t i = 4; i-- > 0;) value += Hex2(ByteAt(longs, 4 * reg + i));
        std::string number = Hex4(static_cast<std::uint32_t>(reg)).substr(1);
        // The register lines are written in lower-case hex, as the kernel listing is.
        lines.push_back({LowerCase(number + "  " + value) + "  " + text, false});
    }
    return lines;
}

}  // namespace zt
