// The result item: the view's own background and selection, then the title and the snippet.
#include "library/ui/help_result_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace zt {

namespace {

constexpr int kMargin = 4;
constexpr int kGap = 2;  // between the title and the snippet

// The bold copy of the item's font, used by both paint and sizeHint so that the height reserved
// for the title matches the height drawn.
QFont TitleFont(const QFont& font) {
    QFont bold(font);
    bold.setBold(true);
    return bold;
}

// The text broken into its first line and the rest, that rest cut short with "..." to fit.
QString TwoLines(const QString& text, const QFont& font, int width) {
    // Lays out only the first line at the given width. If the whole text fits on it, or no line
    // can be made, the text comes back unchanged. Example: at a width that holds 40 characters, a
    // 100-character snippet keeps its first 40 on line one, and the other 60 are elided to one
    // line's width.
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (first.isValid()) first.setLineWidth(width);
    layout.endLayout();
    if (!first.isValid() || first.textLength() >= text.size()) return text;
    int cut = first.textStart() + first.textLength();
    return text.left(cut).trimmed() + '\n' +
           QFontMetrics(font).elidedText(text.mid(cut).trimmed(), Qt::ElideRight, width);
}

}  // namespace

void THelpResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // With the text cleared, the style draws only the background, the selection and the focus. The
    // title and the snippet are then drawn by hand below.
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    bool selected = opt.state & QStyle::State_Selected;
    QPalette::ColorGroup group =
        opt.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    QColor text = opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    QRect area = opt.rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    QFont titleFont = TitleFont(opt.font);
    QFontMetrics titleMetrics(titleFont);

    painter->save();
    painter->setPen(text);
    painter->setFont(titleFont);
    QRect titleRect(area.left(), area.top(), area.width(), titleMetrics.height());
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                              Qt::ElideRight, area.width()));
    // An unselected snippet is drawn partly transparent so it reads lighter than its title. A
    // selected one keeps the full highlighted-text colour.
    if (!selected) text.setAlpha(200);
    painter->setPen(text);
    painter->setFont(opt.font);
    // The snippet starts one title line plus kGap below the top and takes the rest of the area.
    QRect snippetRect = area.adjusted(0, titleMetrics.height() + kGap, 0, 0);
    painter->drawText(snippetRect, Qt::AlignLeft | Qt::AlignTop,
                      TwoLines(index.data(kSnippetRole).toString(), opt.font, area.width()));
    painter->restore();
}

QSize THelpResultDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Title line in bold, the gap, two snippet lines and the top and bottom margins: the same
    // layout paint uses. The width falls back to 200 when the option carries no width yet.
    int height = QFontMetrics(TitleFont(option.font)).height() + kGap +
                 2 * QFontMetrics(option.font).lineSpacing() + 2 * kMargin;
    return QSize(option.rect.width() > 0 ? option.rect.width() : 200, height);
}

}  // namespace zt
