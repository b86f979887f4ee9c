// The texts of the stack pane and of the hub and cog memory dumps, without a window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// One stack item as the stack lists draw it: "$FFFFFFFF  -1".
std::string StackItemText(std::int32_t value);

// The hub dump: one line per 16 bytes, "AAAA  " then each byte as 2 hex digits and a space.
// A short last group (an abandoned dump) gives a short last line.
std::vector<std::string> HubDumpLines(std::string_view bytes, std::uint16_t start = 0);

// A line of the cog dump; comment lines of the kernel listing are shown bold blue.
struct TCogDumpLine {
    std::string Text;
    bool Comment = false;
};

// The cog dump: each register's line "rrr  LLLLLLLL  listing line", beside the listing line of
// that register's address, preceded by the listing's lines that hold no long of their own,
// indented by 15 spaces as comment lines: the markers (lines starting with an apostrophe) and
// the labels that share the next long's address (a line of one name). `longs` holds 4 bytes per
// register, least significant first; registers beyond the listing get an empty text.
std::vector<TCogDumpLine> CogDumpLines(std::string_view longs,
                                       const std::vector<std::string>& listing);

}  // namespace zt
