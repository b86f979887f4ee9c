// Undo ring. At most capacity - 1 snapshots count as stored, so the slot the next snapshot
// overwrites is never read back. The undo depth counts undo steps only: a redo does not lower
// it, so an undo after redos goes back from the deepest state reached.
#include "editor/undo.h"

#include <exception>
#include <stdexcept>

namespace zt {

TRTFUndo::TRTFUndo(TUndoTextControl& editor, int capacity) : editor_(editor), capacity_(capacity) {
    if (capacity < 2) throw std::invalid_argument("The undo store needs at least two slots");
    slots_.resize(static_cast<std::size_t>(capacity));
}

void TRTFUndo::Clear() {
    next_ = 0;
    undoDepth_ = 0;
    redoCount_ = 0;
    stored_ = 0;
}

bool TRTFUndo::Snapshot() {
    try {
        TSlot& slot = slots_[static_cast<std::size_t>(next_)];
        slot.Text.clear();
        slot.Text = editor_.PlainText();
        slot.TopLine = editor_.FirstVisibleLine();
        slot.CaretPosition = editor_.SelectionStart();
        slot.SelectionLength = editor_.SelectionLength();
    } catch (const std::exception&) {
        return false;
    }
    next_ = (next_ + 1) % capacity_;
    if (stored_ < capacity_ - 1) ++stored_;
    undoDepth_ = 0;
    redoCount_ = 0;
    return true;
}

int TRTFUndo::SlotBack(int steps) const {
    int slot = next_ - steps;
    return slot < 0 ? slot + capacity_ : slot;
}

bool TRTFUndo::Step(bool undo) {
    if (undo) {
        if (undoDepth_ == 0) {
            // The state on screen, so that redo can come back to it.
            if (!Snapshot()) return false;
            undoDepth_ = 1;
        }
        if (undoDepth_ >= stored_) return true;
        ++undoDepth_;
        if (Restore(SlotBack(undoDepth_))) return true;
        --undoDepth_;  // the step was not taken; the same state can be tried again
        return false;
    }
    // Outside an undo sequence there is nothing to redo; entering one here would skip the
    // snapshot of the state on screen at the next undo and lose that state.
    if (undoDepth_ == 0) return true;
    if (redoCount_ >= undoDepth_ - 1) {
        undoDepth_ = 1;
        redoCount_ = 0;
        return true;
    }
    ++redoCount_;
    if (Restore(SlotBack(undoDepth_ - redoCount_))) return true;
    --redoCount_;
    return false;
}

bool TRTFUndo::Restore(int slot) {
    const TSlot& s = slots_[static_cast<std::size_t>(slot)];
    editor_.SuspendRedraw();
    try {
        editor_.SetPlainText(s.Text);
        editor_.ScrollToFirstVisibleLine(s.TopLine);
        editor_.SetSelection(s.CaretPosition, s.SelectionLength);
    } catch (const std::exception&) {
        editor_.ResumeRedraw();
        return false;
    }
    editor_.ResumeRedraw();
    return true;
}

}  // namespace zt
