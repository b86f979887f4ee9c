// The find and replace bar under an editor's text: it stays open while the user edits, with
// match case, whole words, replace, replace all and a notice (wrapped, not found, replaced).
#pragma once

#include <QWidget>
#include <functional>

#include "editor/find_text.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace zt {

class TFindBar : public QWidget {
  public:
    explicit TFindBar(QWidget* parent = nullptr);

    // Opens the bar with `text` to find (kept when empty) and the find box selected.
    void Open(const QString& text);
    QString Needle() const;
    QString Replacement() const;
    TFindOptions Options() const;
    void SetNotice(const QString& text);
    QString Notice() const;

    std::function<void()> OnFindNext;
    std::function<void()> OnReplace;
    std::function<void()> OnReplaceAll;
    std::function<void()> OnClose;

  private:
    QLineEdit* findEdit_;
    QLineEdit* replaceEdit_;
    QCheckBox* matchCase_;
    QCheckBox* wholeWord_;
    QLabel* notice_;
};

}  // namespace zt
