// The disassembly tab's state: building the rows at a break and moving about them.
#include "debugger/forth_disassembly.h"

namespace zt {

TMapLoadResult TForthDisassembly::OpenMap() {
    // Recorded before loading; BuildDisassembly clears it again on failure, which keeps
    // NeedsRebuild true.
    loadedMapFor_ = files_.Map();
    // The map object is made once and reused for every later load; only ClearMap destroys it.
    if (!map_) map_ = std::make_unique<TMapVars>();
    return map_->LoadMap(loadedMapFor_, folders_);
}

void TForthDisassembly::ClearMap() {
    loadedMapFor_.clear();
    map_.reset();
}

TBuildResult TForthDisassembly::BuildDisassembly(const THubReader& readHub,
                                                 std::uint16_t codeBase) {
    TBuildResult result;
    // Cleared first, so a failed build leaves no rows and the first selection after a build is not
    // passed over as unchanged.
    rows_.clear();
    lastLocation_.clear();
    codeBase_ = codeBase;
    // Only a complete build belongs to the output file; after a failure the next break
    // tries again.
    TMapLoadResult loaded = OpenMap();
    if (!loaded.Loaded) {
        loadedMapFor_.clear();
        result.Error = loaded.Error;
        return result;
    }
    result.Problems = loaded.Problems;
    std::optional<std::string> bytes;
    // With no image size the hub is not read; the walk then yields no rows, since the image end is
    // 0.
    if (map_->CodeSize > 0)
        bytes = readHub(codeBase, map_->CodeSize);
    else
        bytes = std::string();
    // No Error is set: the failed read has already ended the command, and the cleared map name
    // makes the next break try again.
    if (!bytes) {
        loadedMapFor_.clear();
        return result;
    }
    map_->Tokens.SetHubBytes(*bytes);
    TForthRows rows = BuildDisassemblyRows(*map_, TWalkOptions{codeBase, false});
    if (!rows.Problem.empty()) result.Problems.push_back(rows.Problem);
    rows_ = std::move(rows.Rows);
    result.Built = true;
    return result;
}

std::optional<std::size_t> TForthDisassembly::GotoAddress(std::string_view hubAddress) const {
    return FindRowOfAddress(rows_, hubAddress);
}

std::optional<TSourceLocation> TForthDisassembly::SelectRow(std::size_t row) {
    // A row with the same location as the last selection answers nothing, so moving between rows
    // of one source line gives no new location.
    if (row >= rows_.size() || rows_[row].Location == lastLocation_) return std::nullopt;
    lastLocation_ = rows_[row].Location;
    if (!map_) return std::nullopt;
    return LocationOfRow(*map_, lastLocation_);
}

std::optional<std::size_t> TForthDisassembly::DefinitionOf(std::size_t selectedRow) {
    if (!map_ || selectedRow >= rows_.size()) return std::nullopt;
    const TForthRow& row = rows_[selectedRow];
    // The row being left is recorded even when no row holds the definition.
    history_.Add(row.HubAddress);
    return GotoAddress(DefinitionAddress(*map_, row.Address, codeBase_));
}

std::optional<std::size_t> TForthDisassembly::GoBack(std::optional<std::int64_t> returnStackTop) {
    // The history answers a hub address text, which is then found among the rows like any other
    // address.
    std::optional<std::string> address = history_.GoBack(returnStackTop);
    if (!address) return std::nullopt;
    return GotoAddress(*address);
}

}  // namespace zt
