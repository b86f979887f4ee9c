// Fixed name tables sorted at compile time, so membership is a binary search.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace zt {

template <std::size_t N>
constexpr std::array<std::string_view, N> Sorted(std::array<std::string_view, N> names) {
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace zt
