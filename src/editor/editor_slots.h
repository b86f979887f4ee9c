// The bookkeeping of the main window's editor tabs: sixteen slots, each empty or holding an
// editor frame that may show a file. Frames are never destroyed; a frame that shows no file
// is reused for the next one.
#pragma once

#include <string>
#include <vector>

namespace zt {

constexpr int kEditorSlots = 16;

// What the choice needs to know of one slot.
struct TSlotView {
    bool Exists = false;  // a frame was created for the slot
    bool InUse = false;   // the frame shows a file
    std::string Path;     // the frame's file path
};

// Where a file goes: the slot whose frame has exactly this path, else the first frame not in
// use, else the first empty slot (Create: a frame must be made for it). Slot -1: all sixteen
// frames are in use.
struct TSlotChoice {
    int Slot = -1;
    bool Create = false;
};
TSlotChoice ChooseSlot(const std::vector<TSlotView>& slots, const std::string& path);

// The tab to show after closing tab `slot`: the nearest visible tab before it, else the
// nearest after it; -1 when `slot` is the only visible tab (it then stays, as a new file).
int TabAfterClose(const std::vector<bool>& visible, int slot);

}  // namespace zt
