// Menu item painting in the colour scheme's menu colours (in the light scheme: gutter
// RGB(239,235,222); selection outline RGB(49,105,198) filled with RGB(198,211,239)); caption at
// 30 pixels; shortcut ending 6 pixels before the right edge.
#include "ide/menu_style.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

#include "util/ui/scheme_palette.h"

namespace zt {

// Only menu items with a menu-item option are painted here; anything else goes to the base style.
// The item is painted in layers: gutter, row background, then either a separator line or the
// caption and shortcut, the check frame, the icon and the submenu arrow.
void TMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    // The cast yields null when the option is not a menu-item option, which sends the call to the
    // base style below.
    auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect r = item->rect;
    const TColourScheme& scheme = ActiveScheme();
    // Paired with the restore on both return paths, so the pen, brush and font set below do not
    // leak to the caller's painter.
    painter->save();
    // The gutter is painted for every item, separators included, so the strip runs unbroken down
    // the menu.
    painter->fillRect(QRect(r.left(), r.top(), kGutter, r.height()), ToQColor(scheme.MenuGutter));
    // The row is what is left right of the gutter: for an item at left 0 and 200 wide, it spans x
    // 25 to 199 (175 pixels).
    QRect row(r.left() + kGutter, r.top(), r.width() - kGutter, r.height());
    const bool enabled = item->state & State_Enabled;
    // Separators are never highlighted, even when their state says selected.
    const bool selected =
        (item->state & State_Selected) && item->menuItemType != QStyleOptionMenuItem::Separator;
    if (selected) {
        painter->setPen(ToQColor(scheme.MenuSelectFrame));
        painter->setBrush(ToQColor(scheme.MenuSelectFill));
        // A one-pixel pen draws the rectangle's outline one pixel past its right and bottom edges,
        // so the rectangle is shrunk by one to keep the outline inside the row.
        painter->drawRect(row.adjusted(0, 0, -1, -1));
    } else {
        painter->fillRect(row, ToQColor(scheme.MenuPanel));
    }
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        painter->setPen(ToQColor(scheme.MenuSeparator));
        int y = r.center().y();
        // The line starts 5 pixels after the gutter and ends 2 pixels before the right edge; the
        // painter is restored before this early return.
        painter->drawLine(r.left() + kGutter + 5, y, r.right() - 2, y);
        painter->restore();
        return;
    }
    // Disabled text takes its colour from the item's own palette rather than from the scheme.
    QColor text = enabled ? ToQColor(scheme.MenuText)
                          : item->palette.color(QPalette::Disabled, QPalette::Text);
    painter->setPen(text);
    painter->setFont(item->font);
    QString caption = item->text;
    QString shortcut;
    // Only the first tab splits: "&Save\tCtrl+S" gives caption "&Save" and shortcut "Ctrl+S"; any
    // later tab stays in the shortcut.
    if (qsizetype tab = caption.indexOf('\t'); tab >= 0) {
        shortcut = caption.mid(tab + 1);
        caption.truncate(tab);
    }
    QRect textRect(r.left() + 30, r.top() + 2, r.width() - 36, r.height() - 2);
    // Caption and shortcut share one rectangle, one aligned left and one right; TextShowMnemonic
    // underlines the letter after "&".
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, caption);
    if (!shortcut.isEmpty())
        painter->drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, shortcut);
    // Asked through this style, whose own metric override passes this metric on to the base style.
    const int size = pixelMetric(PM_SmallIconSize, option, widget);
    // The frame is drawn only for a checkable item that is checked, before the icon so the icon
    // lies on top of it.
    if (item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked) {
        // A chosen entry's icon stands in a frame, as a selected entry's row does.
        int top = r.top() + std::max(3, (r.height() - size) / 2);
        painter->setPen(ToQColor(scheme.MenuSelectFrame));
        painter->setBrush(ToQColor(scheme.MenuSelectFill));
        // The frame starts 2 pixels above and 2 pixels left of the icon, which is drawn at left +
        // 3; with a 16-pixel icon it is a 19-pixel square around it.
        painter->drawRect(QRect(r.left() + 1, top - 2, size + 3, size + 3));
        painter->setPen(text);
    }
    if (!item->icon.isNull()) {
        // Icons stay in full colour on disabled items; drawn at the screen's pixel ratio.
        QPixmap pixmap =
            item->icon.pixmap(QSize(size, size), painter->device()->devicePixelRatio());
        int top = r.top() + std::max(3, (r.height() - size) / 2);
        painter->drawPixmap(QRect(r.left() + 3, top, size, size), pixmap);
    }
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // A copy is changed, so the caller's option keeps its rectangle and palette. The arrow box
        // is 10 pixels wide and ends 4 pixels before the right edge.
        QStyleOption arrow = *option;
        arrow.rect = QRect(r.right() - 14, r.top(), 10, r.height());
        arrow.palette.setColor(QPalette::ButtonText, text);
        // Through proxy(), so a style that wraps this one can still paint the arrow; ButtonText
        // carries the item's text colour to it.
        proxy()->drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
    }
    painter->restore();
}

// Paints the menu's background and its outline from the active scheme; other primitives go to the
// base style.
void TMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    // A white panel with a thin outline, so that the menu stands out on a white editor.
    if (element == PE_PanelMenu) {
        // The same panel colour as unselected rows, so the rows blend into the background.
        painter->fillRect(option->rect, ToQColor(ActiveScheme().MenuPanel));
        return;
    }
    if (element == PE_FrameMenu) {
        // Saved and restored because the pen and brush are changed for the outline.
        painter->save();
        painter->setPen(ToQColor(ActiveScheme().MenuFrame));
        painter->setBrush(Qt::NoBrush);
        // Shrunk by one pixel so that the one-pixel outline stays inside the rectangle, matching
        // the panel width of 1 below.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// A one-pixel panel width matches the outline drawn in drawPrimitive; zero margins let the rows
// and the gutter run up to that outline.
int TMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                            const QWidget* widget) const {
    if (metric == PM_MenuPanelWidth) return 1;
    if (metric == PM_MenuHMargin || metric == PM_MenuVMargin) return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize TMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const {
    // The base size comes first and is returned unchanged for separators and for anything that is
    // not a menu item.
    QSize base = QProxyStyle::sizeFromContents(type, option, size, widget);
    auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || !item || item->menuItemType == QStyleOptionMenuItem::Separator)
        return base;
    // Every other item grows by 40 pixels in width and 2 in height: a 120 by 22 base becomes 160
    // by 24.
    return base + QSize(40, 2);
}

}  // namespace zt
