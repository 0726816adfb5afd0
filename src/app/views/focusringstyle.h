#pragma once
#include <QProxyStyle>

namespace mirevo {

// The desktop's own style with one change: where the keyboard is shows as a 2-pixel ring in the
// palette's highlight colour, since the usual focus frames are a faint dotted or 1-pixel line.
// Everything else, and the palette, stays the desktop's (the style Qt would pick: the
// -style option or QT_STYLE_OVERRIDE, else the platform theme's, as with qt6ct).
//
// The ring replaces the base style's focus frame; buttons, sliders, combo and spin boxes, text
// fields and list views get it around the whole control, whatever the base style marks on them. As with the base styles, it
// shows once focus has moved by keyboard, not after a click.
class FocusRingStyle : public QProxyStyle {
    Q_OBJECT
public:
    FocusRingStyle();

    // Makes a new FocusRingStyle the application's style; call before the first window shows.
    static void install();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

    static constexpr int kRingWidth = 2;
    static constexpr double kRingContrast = 3.0;
    // The palette's highlight, or a lighter or darker one where it would not show on the
    // background (the window's unless given).
    static QColor ringColor(const QPalette& palette, QColor background = QColor());

private:
    static bool wantsRing(const QStyleOption* option);
    static void paintRing(QPainter* painter, const QRect& rect, const QPalette& palette,
                          const QColor& background = QColor());

    // While the base style paints a control ringed whole, its own focus frame is left out.
    mutable bool ringingControl_ = false;
};

}  // namespace mirevo
