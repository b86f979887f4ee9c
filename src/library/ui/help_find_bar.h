// THelpFindBar: finds text in the help page shown, from a bar under the viewer: the text to
// find, next and previous, match case, whole words, and a notice when the search wraps or
// finds nothing. Escape closes it and gives the page the focus back.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTextBrowser;

namespace zt {

class THelpFindBar : public QWidget {
  public:
    explicit THelpFindBar(QTextBrowser* viewer, QWidget* parent = nullptr);

    // Shows the bar with the page's selected text to find (the last text when none selected),
    // the find box focused and selected.
    void Open();
    // The next (previous) occurrence after (before) the page's cursor, selected and scrolled
    // into view; past the end (start) the search starts again from the other end. Without a
    // text to find the bar opens instead.
    void FindNext();
    void FindPrevious();
    void Close();

    QLineEdit* FindEdit() const { return findEdit_; }
    QString Notice() const;

  private:
    QTextBrowser* viewer_;
    QLineEdit* findEdit_;
    QCheckBox* matchCase_;
    QCheckBox* wholeWord_;
    QLabel* notice_;

    void Find(bool backward);
};

}  // namespace zt
