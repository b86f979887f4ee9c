// Moving about the Forth disassembly without a window: finding the row of an address,
// "Definition of", the "Go Back" history, and the source location of a row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "debugger/disasm_rows.h"
#include "debugger/map_vars.h"

namespace zt {

// The row to select for a hub address given as 4 hex digits (compared exactly, as the
// "Addr" column shows it). A code row is preferred to the file row at the same address,
// so the selection shows a source line; nothing when no row has that address.
std::optional<std::size_t> FindRowOfAddress(const std::vector<TForthRow>& rows,
                                            std::string_view hubAddress);

// "Definition of": the hub address (4 hex digits) of the word whose code is in the first
// cell of the row at relative address `rowAddress`.
std::string DefinitionAddress(const TMapVars& map, int rowAddress, std::uint16_t codeBase);

// A return-stack entry or any hub address as the "Addr" column shows it.
std::string HubAddressText(std::int64_t value);

// The addresses visited by "Definition of", newest last, for "Go Back".
class TDisasmHistory {
  public:
    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }
    // Remembers the "Addr" text of the row "Definition of" leaves.
    void Add(std::string hubAddress) { entries_.push_back(std::move(hubAddress)); }
    // "Go Back": drops the newest entry and answers the address to show: the entry now
    // newest, else the top of the return stack when there is one, else nothing.
    std::optional<std::string> GoBack(std::optional<std::int64_t> returnStackTop);

  private:
    std::vector<std::string> entries_;
};

// A source position: the file's display path and its line counted from 0.
struct TSourceLocation {
    std::string FileName;
    int Line = 0;
};

// The source position of a row's location text (file index "=" line); nothing for a text
// without "=" after its first character, a file index the map does not have, or a file
// with a blank name.
std::optional<TSourceLocation> LocationOfRow(const TMapVars& map, std::string_view location);

}  // namespace zt
