#pragma once
#include <QIconEngine>
#include <QPalette>
#include <QString>

namespace mirevo {

// Draws a one-colour SVG icon in a colour role of a palette, at any size and pixel ratio, so the
// same icon reads on a light and on a dark palette. Only the drawing's coverage is kept: every
// painted pixel takes the role's colour, the icon's own colour is ignored.
class PaletteIconEngine : public QIconEngine {
public:
    PaletteIconEngine(const QString& svgPath, const QPalette& palette, QPalette::ColorRole role);

    // The colour the icon is drawn in for `mode`: the role's disabled colour for a disabled
    // control, the highlighted text colour for a selected one.
    QColor colorFor(QIcon::Mode mode) const;

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    QString svgPath_;
    QPalette palette_;
    QPalette::ColorRole role_;
};

}  // namespace mirevo
