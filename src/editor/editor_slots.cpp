// Editor slot choice.
#include "editor/editor_slots.h"

namespace zt {

// An exact path wins over earlier free frames. For example, with slot 0 a free frame and slot 1
// showing `path`, the answer is slot 1.
TSlotChoice ChooseSlot(const std::vector<TSlotView>& slots, const std::string& path) {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].Exists && slots[i].Path == path) return {static_cast<int>(i), false};
    int firstEmpty = -1;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // A free existing frame is preferred to an empty slot even when the empty slot comes
        // first.
        if (slots[i].Exists && !slots[i].InUse) return {static_cast<int>(i), false};
        if (!slots[i].Exists && firstEmpty < 0) firstEmpty = static_cast<int>(i);
    }
    if (firstEmpty < 0) return {};
    return {firstEmpty, true};
}

// Searches left first. With visible {true, false, true, true}, closing slot 3 gives 2; closing
// slot 0 gives 2.
int TabAfterClose(const std::vector<bool>& visible, int slot) {
    for (int i = slot - 1; i >= 0; --i)
        if (visible[static_cast<std::size_t>(i)]) return i;
    for (std::size_t i = static_cast<std::size_t>(slot) + 1; i < visible.size(); ++i)
        if (visible[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace zt
