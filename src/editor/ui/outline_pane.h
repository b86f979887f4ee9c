// The outline beside the editors: the words the shown file defines, in file order, each with
// its defining word; a click (or Enter) selects the definition in the editor. It follows the
// file's edits a moment after typing stops, so a long file is not read at every keystroke;
// a file loaded shows at once.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "editor/source_words.h"

class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace zt {

class TEditorFrame;

class TOutlinePane : public QWidget {
  public:
    explicit TOutlinePane(QWidget* parent = nullptr);

    // The frame whose file the outline shows (none: empty).
    void ShowFrame(TEditorFrame* frame);
    QTreeWidget* List() const { return list_; }
    // Reads the file's definitions again now (the timer does it after edits).
    void Refresh();

    // How long after the last edit the outline is read again, and the size of a change
    // (characters removed and added) shown at once.
    static constexpr int kRefreshDelay = 400;
    static constexpr int kLargeChange = 1000;

  private:
    QTreeWidget* list_;
    QTimer* timer_;
    QPointer<TEditorFrame> frame_;
    QMetaObject::Connection edits_;
    std::vector<TDefinedWord> shown_;

    void Jump(QTreeWidgetItem* item);
};

}  // namespace zt
