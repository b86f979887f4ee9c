// The flat menu look of the editor menu: a tinted icon gutter, a framed highlight for the
// selected item, captions after the gutter and shortcuts right-aligned.
#pragma once

#include <QProxyStyle>

namespace zt {

class TMenuStyle : public QProxyStyle {
    Q_OBJECT

  public:
    static constexpr int kGutter = 25;

    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
};

}  // namespace zt
