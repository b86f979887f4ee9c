// The Editor page's search and navigation commands: go to line, "Goto Definition", the
// location jump used by compiler messages, and quick help for the word at the caret.
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "editor/editor_slots.h"
#include "editor/location.h"
#include "editor/ui/editor_frame.h"
#include "ide/editor_page.h"
#include "util/text.h"
#include "util/ui/qt_text.h"

namespace zt {

void TEditorPage::GotoLineCommand() {
    TEditorFrame* frame = ActiveFrame();
    if (!frame) return;
    QPlainTextEdit* editor = frame->Editor();
    int count = editor->document()->blockCount();
    bool accepted = false;
    // The dialog accepts 1 to the block count and proposes the caret's line; blockNumber counts
    // from 0, so a caret in the third block proposes 3.
    int line =
        QInputDialog::getInt(this, "Go to Line", QString("Line number (1 to %1):").arg(count),
                             editor->textCursor().blockNumber() + 1, 1, count, 1, &accepted);
    // Cancel leaves the caret where it was. GotoLine takes the 1-based number and column 0.
    if (accepted) frame->GotoLine(line, 0);
}

std::string TEditorPage::DefinitionLocation(const std::string& word) const {
    TEditorFrame* frame = ActiveFrame();
    return frame ? frame->Scanner().DefinitionOf(word) : std::string();
}

void TEditorPage::GotoDefinition() {
    TEditorFrame* frame = ActiveFrame();
    if (!frame) return;
    std::string word = UpperCase(Trim(frame->WordAtCaret()));
    // The location text gets a "Line " prefix so that it parses like a compiler message. When the
    // trimmed, upper-cased word has no definition to jump to, FetchStoreBase gives a second word
    // to try.
    if (JumpToLocation("Line " + DefinitionLocation(word))) return;
    // COUNT! and COUNT@ lead to COUNT when they have no definition of their own.
    std::string base = FetchStoreBase(word);
    if (!base.empty()) JumpToLocation("Line " + DefinitionLocation(base));
}

bool TEditorPage::JumpToLocation(const std::string& text) {
    std::optional<TLocation> location = ParseLocation(text);
    // Text that does not parse, or a location without a file name, is not a jump, and the caret
    // stays put.
    if (!location || location->File.empty()) return false;
    std::string file = context_.Folders.FromLibraryName(location->File);
    for (int slot = 0; slot < kEditorSlots; ++slot) {
        TEditorFrame* frame = Frame(slot);
        if (frame && frame->InUse() && SameText(frame->FilePath(), file)) {
            ShowTab(slot);
            break;
        }
    }
    // No tab was showing the file, so TabForFile picks or makes a slot and the file is loaded into
    // it.
    if (TEditorFrame* active = ActiveFrame(); !active || !SameText(active->FilePath(), file)) {
        int slot = TabForFile(file);
        if (slot < 0) return false;
        ShowTab(slot);
        if (!Frame(slot)->LoadFile(file)) return false;
    }
    TEditorFrame* frame = ActiveFrame();
    // This is checked again because showing a tab or loading a file can leave another file active.
    if (!frame || !SameText(frame->FilePath(), file)) return false;
    if (OnShowPage) OnShowPage();
    UpdateCaption();
    // GotoLine takes 1-based lines, as GotoLineCommand shows, so the location's line is shifted by
    // one.
    frame->GotoLine(location->Line + 1, 0);
    return true;
}

void TEditorPage::QuickHelpCommand() {
    // Index 0 is the Quick Help tab, the first one NewMessagePanel adds.
    pMessages->setCurrentIndex(0);
    if (TEditorFrame* frame = ActiveFrame()) ShowQuickHelp(Trim(frame->WordAtCaret()));
}

}  // namespace zt
