// The line-number gutter is a child widget over the text edit's left viewport margin; it
// paints the numbers of the blocks the viewport shows, and follows the viewport's scrolling.
#include "editor/ui/code_edit.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QWheelEvent>

#include "util/ui/scheme_palette.h"

namespace zt {

// The gutter keeps no state of its own: its width and painting come from the edit that owns it as
// parent.
class TLineGutter : public QWidget {
  public:
    explicit TLineGutter(TCodeEdit* edit) : QWidget(edit), edit_(edit) {
        setObjectName("LineGutter");
    }
    QSize sizeHint() const override { return QSize(edit_->GutterWidth(), 0); }

  protected:
    void paintEvent(QPaintEvent* event) override { edit_->PaintGutter(event); }

  private:
    TCodeEdit* edit_;
};

// blockCountChanged resizes the gutter, and updateRequest repaints or scrolls it with the
// viewport. Each caret move redraws the caret-line highlight. The two calls set up the first
// margin and highlight.
TCodeEdit::TCodeEdit(QWidget* parent) : QPlainTextEdit(parent), gutter_(new TLineGutter(this)) {
    connect(this, &QPlainTextEdit::blockCountChanged, this, &TCodeEdit::UpdateGutterWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &TCodeEdit::UpdateGutter);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TCodeEdit::ShowSelections);
    UpdateGutterWidth();
    ShowSelections();
}

int TCodeEdit::GutterWidth() const {
    int digits = 1;
    // The digit count of the block count is found by dividing by ten: 1234 blocks gives 4 digits,
    // and 42 blocks gives 2, raised to 3 below.
    for (int count = std::max(1, blockCount()); count >= 10; count /= 10) ++digits;
    // Never narrower than three digits, so the gutter does not jump in small files.
    digits = std::max(digits, 3);
    int margin = fontMetrics().horizontalAdvance(' ');
    return 2 * margin + digits * fontMetrics().horizontalAdvance('9');
}

void TCodeEdit::SetMarks(const QList<QTextEdit::ExtraSelection>& marks) {
    // Skips rebuilding the selections when an empty list replaces an empty list, which is the
    // common case on caret moves with no matched pair.
    if (marks.isEmpty() && marks_.isEmpty()) return;
    marks_ = marks;
    ShowSelections();
}

void TCodeEdit::SetPointSize(int points) {
    QFont changed = font();
    changed.setPointSize(points);
    setFont(changed);
    gutter_->setFont(changed);
    // Tab stops are eight spaces of the new font. The gutter width is recomputed because the width
    // of a digit changed.
    setTabStopDistance(8 * fontMetrics().horizontalAdvance(' '));
    UpdateGutterWidth();
}

QColor TCodeEdit::CurrentLineColour() {
    return ToQColor(ActiveScheme().CurrentLine);
}

QColor TCodeEdit::MatchColour() {
    return ToQColor(ActiveScheme().BracketMatch);
}

// A new scheme: the caret's line takes its colour.
void TCodeEdit::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) ShowSelections();
}

// The gutter spans the full height of the contents rectangle at its left edge, under the viewport
// margin UpdateGutterWidth reserves.
void TCodeEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    QRect area = contentsRect();
    gutter_->setGeometry(QRect(area.left(), area.top(), GutterWidth(), area.height()));
}

void TCodeEdit::wheelEvent(QWheelEvent* event) {
    // Without Ctrl the wheel scrolls as usual. With Ctrl the event is always accepted and does not
    // scroll; a zero vertical delta, as from a purely horizontal wheel, asks for no step.
    if (!(event->modifiers() & Qt::ControlModifier)) return QPlainTextEdit::wheelEvent(event);
    int delta = event->angleDelta().y();
    if (OnZoomStep && delta != 0) OnZoomStep(delta > 0 ? 1 : -1);
    event->accept();
}

void TCodeEdit::UpdateGutterWidth() {
    // The left viewport margin keeps the text clear of the gutter, which is then placed in that
    // margin.
    setViewportMargins(GutterWidth(), 0, 0, 0);
    QRect area = contentsRect();
    gutter_->setGeometry(QRect(area.left(), area.top(), GutterWidth(), area.height()));
}

void TCodeEdit::UpdateGutter(const QRect& rect, int dy) {
    // When the viewport scrolls by dy pixels, the gutter's pixels are shifted by the same amount.
    // Otherwise only the requested strip of the gutter is repainted.
    if (dy != 0)
        gutter_->scroll(0, dy);
    else
        gutter_->update(0, rect.y(), gutter_->width(), rect.height());
}

void TCodeEdit::ShowSelections() {
    // The gutter shows the caret's line number in the text colour.
    if (int block = textCursor().blockNumber(); block != caretBlock_) {
        caretBlock_ = block;
        gutter_->update();
    }
    // The caret line comes first and the marks follow it, so the marks are drawn over the line's
    // background. The selection is cleared so that the full-width format covers just the caret's
    // line.
    QTextEdit::ExtraSelection line;
    line.format.setBackground(CurrentLineColour());
    line.format.setProperty(QTextFormat::FullWidthSelection, true);
    line.cursor = textCursor();
    line.cursor.clearSelection();
    QList<QTextEdit::ExtraSelection> all{line};
    all += marks_;
    setExtraSelections(all);
}

void TCodeEdit::PaintGutter(QPaintEvent* event) {
    QPainter painter(gutter_);
    QPalette colours = palette();
    painter.fillRect(event->rect(), colours.color(QPalette::Window));
    int right = gutter_->width() - fontMetrics().horizontalAdvance(' ');
    // Painting starts at the first visible block, with `top` in viewport coordinates, and stops
    // once a block starts below the rectangle being painted. Hidden blocks and blocks ending above
    // the rectangle are skipped. Numbers are 1-based and right-aligned one space from the gutter's
    // edge.
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && top + height >= event->rect().top()) {
            bool current = block.blockNumber() == caretBlock_;
            painter.setPen(
                colours.color(current ? QPalette::WindowText : QPalette::PlaceholderText));
            painter.drawText(0, top, right, fontMetrics().height(), Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        }
        top += height;
        block = block.next();
    }
}

}  // namespace zt
