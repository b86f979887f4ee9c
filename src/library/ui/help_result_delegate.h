// THelpResultDelegate: draws a help search result as its page's title in bold over two lines
// of the snippet around the first hit, so the list reads like a search engine's.
#pragma once

#include <QStyledItemDelegate>

namespace zt {

class THelpResultDelegate : public QStyledItemDelegate {
  public:
    // The item's snippet, beside its title (the display text).
    static constexpr int kSnippetRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace zt
