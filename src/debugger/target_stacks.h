// TTargetStacks: what the stacks reply (command 5) tells about the target at a break: where
// the code image and the three stacks lie in hub memory, and the stacks' entries.
#pragma once

#include <cstdint>
#include <vector>

namespace zt {

enum class TStackKind { Param, Return, Aux };

// A return-stack entry as an address relative to the image start, within hub memory's 16
// bits: the target sends any value, and none may lead to an overflow here.
inline int RelativeToCode(std::int32_t absolute, std::uint16_t codeBase) {
    return static_cast<int>((static_cast<std::uint32_t>(absolute) - codeBase) & 0xFFFFu);
}

struct TTargetStacks {
    std::uint16_t CodeBase = 0;        // hub address of relative address 0 of the image
    std::uint16_t ParamStackBase = 0;  // hub base addresses of the three stacks
    std::uint16_t ReturnStackBase = 0;
    std::uint16_t AuxStackBase = 0;
    // Entries top of stack first; Return[0] is where the program stopped (absolute).
    std::vector<std::int32_t> Param;
    std::vector<std::int32_t> Return;
    std::vector<std::int32_t> Aux;

    std::vector<std::int32_t>& Entries(TStackKind kind);
    const std::vector<std::int32_t>& Entries(TStackKind kind) const;
    std::uint16_t Base(TStackKind kind) const;
};

inline std::vector<std::int32_t>& TTargetStacks::Entries(TStackKind kind) {
    return kind == TStackKind::Param ? Param : kind == TStackKind::Return ? Return : Aux;
}
inline const std::vector<std::int32_t>& TTargetStacks::Entries(TStackKind kind) const {
    return kind == TStackKind::Param ? Param : kind == TStackKind::Return ? Return : Aux;
}
inline std::uint16_t TTargetStacks::Base(TStackKind kind) const {
    return kind == TStackKind::Param    ? ParamStackBase
           : kind == TStackKind::Return ? ReturnStackBase
                                        : AuxStackBase;
}

}  // namespace zt
