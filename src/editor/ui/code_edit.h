// The editor's text widget: a plain text edit with a line-number gutter at its left, the
// caret's line highlighted and extra marks (the matched pair) shown over the text.
#pragma once

#include <QList>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>

namespace zt {

class TCodeEdit : public QPlainTextEdit {
  public:
    explicit TCodeEdit(QWidget* parent = nullptr);

    // The gutter's width for the current line count: the digits and a margin each side.
    int GutterWidth() const;
    QWidget* Gutter() const { return gutter_; }
    // Marks shown over the text besides the caret's line (the matched pair).
    void SetMarks(const QList<QTextEdit::ExtraSelection>& marks);
    // The font's point size; the gutter and the tab stops follow it.
    void SetPointSize(int points);

    // Ctrl with the mouse wheel asks for one step larger (1) or smaller (-1) text; the owner
    // sizes every editor alike. Without a handler the wheel only scrolls.
    std::function<void(int)> OnZoomStep;

    // The marks' colours, from the colour scheme in force.
    static QColor CurrentLineColour();
    static QColor MatchColour();

  protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    friend class TLineGutter;
    QWidget* gutter_;
    QList<QTextEdit::ExtraSelection> marks_;
    int caretBlock_ = -1;

    void PaintGutter(QPaintEvent* event);
    void UpdateGutterWidth();
    void UpdateGutter(const QRect& rect, int dy);
    void ShowSelections();
};

}  // namespace zt
