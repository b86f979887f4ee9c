// The editor page's Forth-aware navigation, beside "Goto Definition": the outline of the shown
// file, "Find References" with its list in the messages panel, and the editors' word tooltips
// from the library's word documentation (read once, at the first tooltip).
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "help/word_doc_index.h"
#include "library/library_folders.h"

namespace zt {

class TEditorFrame;
class TOutlinePane;
class TReferencesView;

class TEditorNavigation : public QObject {
  public:
    // The folders must outlive the navigation; the word documentation is read from the
    // library folder's kernel and library sources. The navigation and its widgets belong to
    // `owner`.
    TEditorNavigation(const TLibraryFolders& folders, QWidget* owner);

    // The widgets, for the page to place.
    TOutlinePane* Outline() const { return outline_; }
    TReferencesView* References() const { return references_; }

    // Every editor is attached when made: its tooltips, and its text for the references.
    void Attach(TEditorFrame* frame);
    // The editor shown: the outline follows it.
    void ShowFrame(TEditorFrame* frame);
    // Lists the uses of the word at the frame's caret.
    void FindReferences(const TEditorFrame& frame);
    TWordDocIndex& WordDocs() { return wordDocs_; }

  private:
    TWordDocIndex wordDocs_;
    TOutlinePane* outline_;
    TReferencesView* references_;
    std::vector<QPointer<TEditorFrame>> frames_;

    // An open editor's text (with its unsaved changes), else the file on disk.
    std::optional<std::string> OpenText(const std::string& path) const;
};

}  // namespace zt
