// The owner drawing of the disassembly grid: file rows bold on grey, soft breakpoints red,
// the cell that executes next highlighted, word starts with a rule above.
#pragma once

#include <QStyledItemDelegate>
#include <functional>

namespace zt {

class TForthDisassembly;

struct TDisasmRowLook {
    bool File = false;
    bool Current = false;
    bool SoftBreak = false;
    bool WordStart = false;
};

// How row `row` is drawn, given the relative address of the cell that executes next.
TDisasmRowLook DisasmRowLook(TForthDisassembly& disassembly, int row, int current, bool inBreak);

class TDisasmGridDelegate : public QStyledItemDelegate {
  public:
    using TLookOf = std::function<TDisasmRowLook(int row)>;
    TDisasmGridDelegate(TLookOf lookOf, QObject* parent)
        : QStyledItemDelegate(parent), lookOf_(std::move(lookOf)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  private:
    TLookOf lookOf_;
};

}  // namespace zt
