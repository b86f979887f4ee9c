// The assembler's label table.
#include "pasm/pasm_labels.h"

#include <algorithm>

namespace zt {

std::optional<std::uint32_t> TLabelTable::Find(std::string_view name) const {
    // longestName_ only grows until Clear, since Truncate leaves it, so it stays an upper bound
    // and never rejects a present name.
    if (name.size() > longestName_) return std::nullopt;
    auto it = index_.find(name);
    if (it == index_.end()) return std::nullopt;
    return it->second;
}

void TLabelTable::Add(std::string_view name, std::uint32_t address) {
    labels_.push_back({std::string(name), address});
    // emplace keeps an existing key, so a repeated name would keep its first address here while
    // labels_ lists both.
    index_.emplace(std::string(name), address);
    longestName_ = std::max(longestName_, name.size());
}

void TLabelTable::Truncate(std::size_t count) {
    while (labels_.size() > count) {
        index_.erase(labels_.back().Name);
        labels_.pop_back();
    }
}

void TLabelTable::Clear() {
    labels_.clear();
    index_.clear();
    longestName_ = 0;
}

}  // namespace zt
