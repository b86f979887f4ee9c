// Undo ring over a fake text control: snapshots, undo and redo sequences, capacity, failures.
#include "editor/undo.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zt {
namespace {

class TFakeControl : public TUndoTextControl {
  public:
    std::string Text;
    int TopLine = 0, SelStart = 0, SelLength = 0;
    int Suspended = 0;
    bool FailReads = false, FailWrites = false;

    std::string PlainText() const override {
        if (FailReads) throw std::runtime_error("read failed");
        return Text;
    }
    void SetPlainText(const std::string& text) override {
        if (FailWrites) throw std::runtime_error("write failed");
        Text = text;
    }
    int FirstVisibleLine() const override { return TopLine; }
    void ScrollToFirstVisibleLine(int line) override { TopLine = line; }
    int SelectionStart() const override { return SelStart; }
    int SelectionLength() const override { return SelLength; }
    void SetSelection(int start, int length) override {
        SelStart = start;
        SelLength = length;
    }
    void SuspendRedraw() override { ++Suspended; }
    void ResumeRedraw() override { --Suspended; }

    // Replaces the whole text, as a paste over everything would.
    void Show(std::string text) { Text = std::move(text); }

    // Typing a character puts it at the caret.
    void Type(const std::string& s) {
        auto at = static_cast<std::size_t>(SelStart);
        Show(Text.substr(0, at) + s + Text.substr(at));
        SelStart += static_cast<int>(s.size());
        SelLength = 0;
    }
};

TEST(UndoStore, EmptyHistoryUndoStoresTheStateAndChangesNothing) {
    TFakeControl edit;
    edit.Show("abc");
    TRTFUndo undo(edit, 32);
    EXPECT_TRUE(undo.Undo());
    EXPECT_EQ(edit.Text, "abc");
    EXPECT_EQ(undo.Stored(), 1);
    EXPECT_TRUE(undo.Redo());
    EXPECT_EQ(edit.Text, "abc");
}

TEST(UndoStore, TypingASpaceThenUndoAndRedo) {
    TFakeControl edit;
    TRTFUndo undo(edit, 32);
    edit.Type("a");
    ASSERT_TRUE(undo.Snapshot());  // the space key snapshots before it acts
    edit.Type(" ");
    edit.Type("b");
    edit.TopLine = 7;

    EXPECT_TRUE(undo.Undo());
    EXPECT_EQ(edit.Text, "a");
    EXPECT_EQ(edit.SelStart, 1);
    EXPECT_EQ(edit.TopLine, 0);
    EXPECT_TRUE(undo.Redo());
    EXPECT_EQ(edit.Text, "a b");
    EXPECT_EQ(edit.SelStart, 3);
    EXPECT_EQ(edit.TopLine, 7);
    EXPECT_TRUE(undo.Redo());  // nothing further to redo
    EXPECT_EQ(edit.Text, "a b");
    EXPECT_TRUE(undo.Undo());  // the store is ready for the next undo
    EXPECT_EQ(edit.Text, "a");
    EXPECT_EQ(edit.Suspended, 0);
}

TEST(UndoStore, ACapacityOf32ReachesThirtyEarlierStates) {
    TFakeControl edit;
    TRTFUndo undo(edit, 32);
    for (int i = 0; i < 100; ++i) {
        edit.Show("state " + std::to_string(i));
        undo.Snapshot();
    }
    edit.Show("now");
    std::vector<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        undo.Undo();
        if (seen.empty() || seen.back() != edit.Text) seen.push_back(edit.Text);
    }
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_EQ(seen.front(), "state 99");
    EXPECT_EQ(seen.back(), "state 70");
    EXPECT_EQ(undo.Stored(), 31);
}

TEST(UndoStore, AnEditAfterUndoEndsTheSequence) {
    TFakeControl edit;
    TRTFUndo undo(edit, 32);
    edit.Show("one");
    undo.Snapshot();
    edit.Show("two");
    undo.Snapshot();
    edit.Show("three");
    undo.Undo();  // snapshots "three", shows "two"
    undo.Undo();  // "one"
    ASSERT_EQ(edit.Text, "one");
    undo.Snapshot();  // an editing key
    edit.Show("one!");
    undo.Undo();  // stores "one!" again, then goes back through the history in time order
    EXPECT_EQ(edit.Text, "one");
    undo.Undo();
    EXPECT_EQ(edit.Text, "three");
    undo.Undo();
    EXPECT_EQ(edit.Text, "two");
    undo.Redo();
    EXPECT_EQ(edit.Text, "three");
    undo.Redo();
    EXPECT_EQ(edit.Text, "one");
    undo.Redo();
    EXPECT_EQ(edit.Text, "one!");
}

TEST(UndoStore, UndoAfterRedosGoesBackFromTheDeepestState) {
    TFakeControl edit;
    TRTFUndo undo(edit, 8);
    for (std::string s : {"1", "2", "3"}) {
        edit.Show(s);
        undo.Snapshot();
    }
    edit.Show("4");
    undo.Undo();  // 3
    undo.Undo();  // 2
    undo.Redo();  // 3
    undo.Undo();
    EXPECT_EQ(edit.Text, "1");
}

// A redo with no undo sequence must not enter one: the next undo would otherwise skip the
// snapshot of the text on screen and lose it from the history.
TEST(UndoStore, RedoBeforeAnyUndoKeepsTheScreenStateRecoverable) {
    TFakeControl edit;
    TRTFUndo undo(edit, 8);
    edit.Show("a");
    undo.Snapshot();
    edit.Show("a b");
    undo.Redo();
    EXPECT_EQ(edit.Text, "a b");
    undo.Undo();
    EXPECT_EQ(edit.Text, "a");
    undo.Redo();
    EXPECT_EQ(edit.Text, "a b");
}

TEST(UndoStore, ClearForgetsTheHistory) {
    TFakeControl edit;
    TRTFUndo undo(edit, 4);
    edit.Show("old");
    undo.Snapshot();
    undo.Clear();
    edit.Show("new");
    undo.Undo();
    EXPECT_EQ(edit.Text, "new");
}

TEST(UndoStore, FailuresAnswerFalseAndResumeRedrawing) {
    TFakeControl edit;
    TRTFUndo undo(edit, 4);
    edit.Show("a");
    undo.Snapshot();
    edit.FailReads = true;
    EXPECT_FALSE(undo.Snapshot());
    EXPECT_EQ(undo.Stored(), 1);
    EXPECT_FALSE(undo.Undo());  // cannot store the state on screen
    edit.FailReads = false;
    edit.Show("b");
    edit.FailWrites = true;
    EXPECT_FALSE(undo.Undo());
    EXPECT_EQ(edit.Suspended, 0);
    EXPECT_EQ(edit.Text, "b");
    edit.FailWrites = false;
    EXPECT_TRUE(undo.Undo());
    EXPECT_EQ(edit.Text, "a");
    EXPECT_THROW(TRTFUndo(edit, 1), std::invalid_argument);
}

}  // namespace
}  // namespace zt
