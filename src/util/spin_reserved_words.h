// The reserved words and built-in names of the Spin language (Propeller 1): no name a Spin
// object declares may be spelled as one of them, whatever its letter case. The compiler's export
// checks and the simulator's Spin name checker share this one list.
#pragma once

#include <span>
#include <string_view>

namespace zt {

std::span<const std::string_view> SpinReservedWords();  // upper case, sorted
bool IsSpinReservedWord(std::string_view name);         // ignoring letter case

}  // namespace zt
