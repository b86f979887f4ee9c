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

namespace {

// The kernel listing has one line per long, in address order, with no address column; the lines
// that hold no long are the markers ("'= NAME" and other comments) and the extra labels of an
// address that carries several (one name alone: a long's line always has a mnemonic after the
// label column). An empty line is taken for a long, as an emptied listing line stands for one.
bool HoldsNoLong(const std::string& line) {
    if (line.empty()) return false;
    if (line[0] == '\'') return true;
    return line.find_first_of(" \t") == std::string::npos;
}

// The listing lines of each register, by address: the lines without a long before it, then its
// own line.
struct TRegisterLines {
    std::vector<std::string> Before;
    std::string Own;
};

std::vector<TRegisterLines> ListingByAddress(const std::vector<std::string>& listing) {
    std::vector<TRegisterLines> registers(1);
    for (const std::string& line : listing) {
        if (HoldsNoLong(line)) {
            registers.back().Before.push_back(line);
            continue;
        }
        registers.back().Own = line;
        registers.emplace_back();
    }
    return registers;
}

}  // namespace

std::vector<TCogDumpLine> CogDumpLines(std::string_view longs,
                                       const std::vector<std::string>& listing) {
    const std::vector<TRegisterLines> byAddress = ListingByAddress(listing);
    std::vector<TCogDumpLine> lines;
    for (std::size_t reg = 0; 4 * reg + 3 < longs.size(); ++reg) {
        std::string text;
        if (reg < byAddress.size()) {
            for (const std::string& line : byAddress[reg].Before)
                lines.push_back({std::string(15, ' ') + line, true});
            text = byAddress[reg].Own;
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
