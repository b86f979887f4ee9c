// The assembler's label table: names in order of definition with their cog addresses, and an
// index for lookup. Names are unique; a rollback drops the labels defined after a point.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zt {

struct TLabel {
    std::string Name;
    std::uint32_t Address = 0;
};

// Lets the index be searched with a string_view without building a string.
struct TNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

class TLabelTable {
  public:
    std::optional<std::uint32_t> Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name).has_value(); }
    // Adds a name that is not yet in the table.
    void Add(std::string_view name, std::uint32_t address);
    // Keeps the first `count` labels.
    void Truncate(std::size_t count);
    void Clear();

    std::size_t Count() const { return labels_.size(); }
    const std::vector<TLabel>& Labels() const { return labels_; }

  private:
    std::vector<TLabel> labels_;
    std::unordered_map<std::string, std::uint32_t, TNameHash, std::equal_to<>> index_;
    std::size_t longestName_ = 0;  // longer texts are never labels: no need to hash them
};

}  // namespace zt
