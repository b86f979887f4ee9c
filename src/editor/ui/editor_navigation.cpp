// The editor page's navigation: outline, references and word tooltips.
#include "editor/ui/editor_navigation.h"

#include "editor/find_references.h"
#include "editor/ui/editor_frame.h"
#include "editor/ui/outline_pane.h"
#include "editor/ui/references_view.h"
#include "help/word_pages.h"
#include "util/text.h"

namespace zt {

// The reader lambda keeps a reference to `folders`, not a copy, so the folders must outlive the
// navigation.
TEditorNavigation::TEditorNavigation(const TLibraryFolders& folders, QWidget* owner)
    : QObject(owner),
      wordDocs_([&folders] { return ReadLibraryWordDocs(folders.LibraryFolder()); }),
      outline_(new TOutlinePane(owner)),
      references_(new TReferencesView(owner)) {}

void TEditorNavigation::Attach(TEditorFrame* frame) {
    // Every attached frame gets a pointer to the same index, so all editors share one set of word
    // documentation.
    frame->SetWordDocs(&wordDocs_);
    // QPointer turns null when the editor is destroyed, so OpenText skips closed editors.
    frames_.emplace_back(frame);
}

void TEditorNavigation::ShowFrame(TEditorFrame* frame) {
    outline_->ShowFrame(frame);
}

void TEditorNavigation::FindReferences(const TEditorFrame& frame) {
    // OpenText is the text source here, so unsaved edits in open editors count as references.
    references_->Show(
        zt::FindReferences(frame.WordAtCaret(), frame.Scanner(),
                           [this](const std::string& path) { return OpenText(path); }));
}

std::optional<std::string> TEditorNavigation::OpenText(const std::string& path) const {
    // The first attached editor whose path matches (compared by SameText) wins. Only when none
    // matches is the file read from disk.
    for (const QPointer<TEditorFrame>& frame : frames_)
        if (frame && SameText(frame->FilePath(), path)) return frame->Text();
    return DiskText(path);
}

}  // namespace zt
