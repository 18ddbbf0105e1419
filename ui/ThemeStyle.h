#pragma once

#include <QProxyStyle>

namespace Pindeck {

// Fusion with the parts that Fusion draws for light themes only: check box and radio button
// indicators in the palette's text and accent colors (Fusion outlines them in a darkened window
// color, which disappears on a dark window), and combo boxes drawn like the style sheet's line
// edits (a rounded panel, a plain chevron for the arrow). The theme's style sheet styles
// everything else.
class ThemeStyle : public QProxyStyle {
    Q_OBJECT

public:
    ThemeStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;

private:
    void DrawCheckBox(const QStyleOption* option, QPainter* painter) const;
    void DrawRadioButton(const QStyleOption* option, QPainter* painter) const;
    void DrawComboBox(const QStyleOptionComplex* option, QPainter* painter,
                      const QWidget* widget) const;
};

}  // namespace Pindeck
