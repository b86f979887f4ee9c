// The "References" tab of the messages panel: a header line with the word and the count, then
// one row per use: its location in the form compiler messages use, "definition" on the row
// that defines the word, and the source line. Double-click or Enter opens the file there and
// selects the word.
#pragma once

#include <QTreeWidget>
#include <functional>
#include <string>

#include "editor/find_references.h"

namespace zt {

class TEditorFrame;

class TReferencesView : public QTreeWidget {
  public:
    explicit TReferencesView(QWidget* parent = nullptr);

    void Show(const TReferences& found);
    // The header line: "3 references to DUP", "No references to DUP", or for no word at all
    // "No word at the caret".
    static QString Header(const TReferences& found);

    // Opens the file and line of a location text and answers the editor showing it (none when
    // it cannot be opened); the window's location jump.
    std::function<TEditorFrame*(const std::string& location)> OnOpen;

  private:
    void Open(QTreeWidgetItem* item);
};

}  // namespace zt
