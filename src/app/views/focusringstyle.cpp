#include "app/views/focusringstyle.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace mirevo {

namespace {
// Controls ringed whole: base styles mark their focus in ways of their own (a push button's
// outline) or frame only a part of them (a slider's groove, a tool button's inside).
constexpr QStyle::ControlElement kRingedControls[] = {QStyle::CE_PushButton,
                                                      QStyle::CE_ShapedFrame};  // list views
constexpr QStyle::PrimitiveElement kRingedPrimitives[] = {QStyle::PE_PanelLineEdit};
constexpr QStyle::ComplexControl kRingedComplexControls[] = {
    QStyle::CC_Slider, QStyle::CC_ComboBox, QStyle::CC_SpinBox, QStyle::CC_ToolButton};

double linear(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double luminance(const QColor& c) {
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

template <class T, std::size_t N>
bool isOneOf(T value, const T (&table)[N]) {
    for (T entry : table)
        if (entry == value) return true;
    return false;
}
}  // namespace

FocusRingStyle::FocusRingStyle() : QProxyStyle() {}

void FocusRingStyle::install() { QApplication::setStyle(new FocusRingStyle); }

bool FocusRingStyle::wantsRing(const QStyleOption* option) {
    return option && (option->state & State_HasFocus) &&
           (option->state & State_KeyboardFocusChange);
}

void FocusRingStyle::paintRing(QPainter* painter, const QRect& rect, const QPalette& palette,
                               const QColor& background) {
    if (rect.width() < 2 * kRingWidth || rect.height() < 2 * kRingWidth) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(ringColor(palette, background), kRingWidth));
    painter->setBrush(Qt::NoBrush);
    const double inset = kRingWidth / 2.0;
    painter->drawRoundedRect(QRectF(rect).adjusted(inset, inset, -inset, -inset), 3.0, 3.0);
    painter->restore();
}

QColor FocusRingStyle::ringColor(const QPalette& palette, QColor background) {
    // The active group's colours: a window whose focus is drawn is the one being used. Some dark
    // themes pick a highlight close to their window colour, so it is lightened (or, on a light
    // window, darkened) until it stands out as a control's border must, 3:1. On a selected
    // item, which is highlight itself, the ring takes the selection's text colour.
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    if (!background.isValid()) background = palette.color(QPalette::Active, QPalette::Window);
    QColor ring = contrast(highlight, background) < 1.5
                      ? palette.color(QPalette::Active, QPalette::HighlightedText)
                      : highlight;
    const QColor window = background;
    const bool darkWindow = window.lightnessF() < 0.5;
    for (int step = 0; step < 20 && contrast(ring, window) < kRingContrast; ++step) {
        const float h = ring.hslHueF(), sat = ring.hslSaturationF(), l = ring.lightnessF();
        ring = QColor::fromHslF(h, sat, std::clamp(l + (darkWindow ? 0.05f : -0.05f), 0.0f, 1.0f));
    }
    return ring;
}

void FocusRingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    if (isOneOf(element, kRingedPrimitives) && wantsRing(option)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        paintRing(painter, option->rect, option->palette);
        return;
    }
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (ringingControl_) return;
    // A focus frame asked for without keyboard use is one the base style would skip too.
    if (option && (option->state & State_KeyboardFocusChange)) {
        const auto* frame = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
        paintRing(painter, option->rect, option->palette,
                  frame ? frame->backgroundColor : QColor());
    }
}

void FocusRingStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    if (!isOneOf(element, kRingedControls) || !wantsRing(option)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    ringingControl_ = true;
    QProxyStyle::drawControl(element, option, painter, widget);
    ringingControl_ = false;
    paintRing(painter, option->rect, option->palette);
}

void FocusRingStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const {
    if (!isOneOf(control, kRingedComplexControls) || !wantsRing(option)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    ringingControl_ = true;
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    ringingControl_ = false;
    paintRing(painter, option->rect, option->palette);
}

}  // namespace mirevo
