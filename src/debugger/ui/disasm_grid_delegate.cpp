// The disassembly grid's owner drawing.
#include "debugger/ui/disasm_grid_delegate.h"

#include <QPainter>

#include "debugger/forth_disassembly.h"
#include "util/ui/scheme_palette.h"

namespace zt {

// Rows out of range get the all-false look. File rows are never marked current or as a soft break,
// and the current mark needs a break in progress, so a matching address is not highlighted while
// the target runs.
TDisasmRowLook DisasmRowLook(TForthDisassembly& disassembly, int row, int current, bool inBreak) {
    TDisasmRowLook look;
    const auto& rows = disassembly.Rows();
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return look;
    const TForthRow& r = rows[static_cast<std::size_t>(row)];
    look.File = r.IsFile;
    look.WordStart = r.WordStart;
    look.Current = inBreak && !r.IsFile && r.Address == current;
    TMapVars* map = disassembly.Map();
    // Without a map, no row shows a soft break.
    look.SoftBreak = map && !r.IsFile && map->SoftBreak(r.Address);
    return look;
}

void TDisasmGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    TDisasmRowLook look = lookOf_(index.row());
    QStyleOptionViewItem opt = option;
    const TColourScheme& scheme = ActiveScheme();
    // Stays invalid when no mark applies, which leaves the style's own background.
    QColor background;
    // Later marks replace the background: a current row wins over a soft break, which wins over a
    // file row.
    if (look.File) {
        background = ToQColor(scheme.GridFileRow);
        opt.font.setBold(true);
    }
    if (look.SoftBreak) {
        background = ToQColor(scheme.GridBreakRow);
        opt.palette.setColor(QPalette::Text, ToQColor(scheme.GridRowText));
    }
    if (look.Current) {
        background = ToQColor(scheme.GridCurrentRow);
        opt.palette.setColor(QPalette::Text, ToQColor(scheme.GridRowText));
        opt.palette.setColor(QPalette::HighlightedText, ToQColor(scheme.GridRowText));
        // A selected current row keeps its own colour instead of the selection colour.
        opt.palette.setColor(QPalette::Highlight, background);
        opt.font.setBold(true);
    }
    // Filled before the base paint so the cell text draws over it.
    if (background.isValid()) painter->fillRect(option.rect, background);
    QStyledItemDelegate::paint(painter, opt, index);
    // Drawn after the base paint so the cell background cannot cover the rule.
    if (look.WordStart) {
        painter->setPen(ToQColor(scheme.GridWordRule));
        painter->drawLine(option.rect.topLeft(), option.rect.topRight());
    }
}

}  // namespace zt
