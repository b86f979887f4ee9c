// The undo and redo store: a ring of whole-text snapshots of one editor control, each with its
// view position and selection. The editor snapshots before the keys and commands that end a
// unit of typing, so one undo step returns to the text before the last such key or command.
#pragma once

#include <string>
#include <vector>

namespace zt {

// What the store needs from an editor control; the GUI implements it over its text widget.
class TUndoTextControl {
  public:
    virtual ~TUndoTextControl() = default;
    virtual std::string PlainText() const = 0;
    virtual void SetPlainText(const std::string& text) = 0;
    virtual int FirstVisibleLine() const = 0;
    virtual void ScrollToFirstVisibleLine(int line) = 0;
    virtual int SelectionStart() const = 0;
    virtual int SelectionLength() const = 0;
    virtual void SetSelection(int start, int length) = 0;
    virtual void SuspendRedraw() = 0;
    virtual void ResumeRedraw() = 0;
};

// The keys that end a unit of typing: the editor takes a snapshot before they act.
enum class TEditKey { Space, Enter, Backspace, Clear, Delete, Other };
inline bool SnapshotBefore(TEditKey key) {
    return key != TEditKey::Other;
}

class TRTFUndo {
  public:
    // Throws std::invalid_argument for a capacity below 2: one slot is never read back.
    TRTFUndo(TUndoTextControl& editor, int capacity);

    void Clear();
    // Each answers false when the control failed; the history stays consistent.
    bool Snapshot();
    bool Undo() { return Step(true); }
    bool Redo() { return Step(false); }

    int Capacity() const { return capacity_; }
    int Stored() const { return stored_; }

  private:
    struct TSlot {
        std::string Text;
        int TopLine = 0;
        int CaretPosition = 0;
        int SelectionLength = 0;
    };

    TUndoTextControl& editor_;
    int capacity_;
    int next_ = 0;
    int undoDepth_ = 0;
    int redoCount_ = 0;
    int stored_ = 0;
    std::vector<TSlot> slots_;

    bool Step(bool undo);
    bool Restore(int slot);
    int SlotBack(int steps) const;
};

}  // namespace zt
