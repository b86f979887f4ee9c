// A small fixed set of upper-case names, each with a value, bucketed by first character: a
// look-up compares the lengths and bytes of a handful of entries. The colourers use it for
// their keyword and assembly name tables.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace zt {

template <class TValue>
class TNameIndex {
  public:
    // Names added first win when a name is added twice. The index keeps views of the names,
    // which must outlive it (the tables are static).
    void Add(std::string_view name, TValue value) {
        if (!name.empty() && !Find(name)) byFirst_[First(name)].push_back({name, value});
    }
    std::optional<TValue> Find(std::string_view upper) const {
        if (upper.empty()) return std::nullopt;
        for (const TEntry& e : byFirst_[First(upper)])
            if (e.Name.size() == upper.size() && e.Name == upper) return e.Value;
        return std::nullopt;
    }

  private:
    struct TEntry {
        std::string_view Name;
        TValue Value;
    };
    std::array<std::vector<TEntry>, 256> byFirst_;

    static std::size_t First(std::string_view s) { return static_cast<unsigned char>(s[0]); }
};

}  // namespace zt
