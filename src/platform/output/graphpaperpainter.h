#pragma once
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace mirevo {

// The graph paper overlay: up to three layers drawn over whatever lies beneath them, a
// checkerboard that makes transparent pixels visible, interior grid lines where tiles meet, and
// four corner registration crosses (crop marks). Nothing is painted unless a layer is switched on,
// so the overlay is transparent by default.
//
// One piece serves every user: a widget's paintEvent, an export QImage, a bookmark cell.
//
//     GraphPaperPainter paper;                     // starts from the class defaults
//     paper.setShowCornerCropMarks(true);
//     paper.setCornerCropMarkLineWidth(2.0);
//     paper.setCornerCropMarkInsetPercentage(10.0, QSizeF(600, 600));
//     QPainter p(&image);                            // or a widget, a pixmap, a printer
//     paper.draw(p, QRectF(0, 0, 600, 600));
//
// All geometry (insets, line and cross positions, checker squares) is in the overlay's own
// units with the origin at the LOWER-left corner of the target rectangle and y growing upward;
// draw() maps that onto Qt's top-left coordinates itself, so callers never flip anything.
// The percentage setters turn a percentage into units with the size passed in, once: a later
// change of the target size does not move the grid or the marks until they are set again.
// Setters only store; a widget owner calls update() when it has finished changing fields.
// Main thread only for the class defaults; a painter object itself may be copied anywhere.
class GraphPaperPainter {
public:
    GraphPaperPainter();  // every field from the class defaults below

    // Class-wide defaults read by painters made afterwards.
    static QColor defaultTintColor();
    static void setDefaultTintColor(const QColor& color);
    static QColor defaultGridColor();
    static void setDefaultGridColor(const QColor& color);
    static double defaultGridLineWidth();
    static void setDefaultGridLineWidth(double width);
    static QColor defaultCornerCropMarkColor();
    static void setDefaultCornerCropMarkColor(const QColor& color);
    static double defaultCornerCropMarkLineWidth();
    static void setDefaultCornerCropMarkLineWidth(double width);

    bool showGridLines() const { return showGridLines_; }
    void setShowGridLines(bool on) { showGridLines_ = on; }
    bool showCheckerboard() const { return showCheckerboard_; }
    void setShowCheckerboard(bool on) { showCheckerboard_ = on; }
    bool showCornerCropMarks() const { return showCornerCropMarks_; }
    void setShowCornerCropMarks(bool on) { showCornerCropMarks_ = on; }

    // Interior lines: (columns, rows); the rectangle's own edges never get a line.
    QSizeF numGridLines() const { return numGridLines_; }
    void setNumGridLines(const QSizeF& n) { numGridLines_ = n; }
    double viewGridLineWidth() const { return viewGridLineWidth_; }  // <= 0 hides the grid
    void setViewGridLineWidth(double width) { viewGridLineWidth_ = width; }
    QColor viewGridColor() const { return viewGridColor_; }
    void setViewGridColor(const QColor& color) { viewGridColor_ = color; }
    QSizeF viewGridInsetPoints() const { return viewGridInsetPoints_; }
    void setViewGridInsetPoints(const QSizeF& inset) { viewGridInsetPoints_ = inset; }
    void setViewGridInsetPercentage(double percent, const QSizeF& bounds);

    double checkerSize() const { return checkerSize_; }  // <= 0 draws no checkers
    void setCheckerSize(double size) { checkerSize_ = size; }

    QColor cornerCropMarkColor() const { return cornerCropMarkColor_; }
    void setCornerCropMarkColor(const QColor& color) { cornerCropMarkColor_ = color; }
    double cornerCropMarkLineWidth() const { return cornerCropMarkLineWidth_; }  // <= 0 hides
    void setCornerCropMarkLineWidth(double width) { cornerCropMarkLineWidth_ = width; }
    QSizeF cornerCropMarkInsetPoints() const { return cornerCropMarkInsetPoints_; }
    void setCornerCropMarkInsetPoints(const QSizeF& inset) { cornerCropMarkInsetPoints_ = inset; }
    void setCornerCropMarkInsetPercentage(double percent, const QSizeF& bounds);

    // Kept for the owner; drawing never uses it.
    QColor viewTintColor() const { return viewTintColor_; }
    void setViewTintColor(const QColor& color) { viewTintColor_ = color.toRgb(); }

    // Draws the switched-on layers (grid, then checkerboard, then crop marks) over `bounds`, a
    // rectangle in the painter's own (top-left) coordinates. Drawing is clipped to it. The
    // painter's state is restored afterwards.
    void draw(QPainter& painter, const QRectF& bounds) const;

    // The centres of the four crosses for a target of `size`, in the overlay's lower-left
    // coordinates, in the order (left, top), (right, top), (left, bottom), (right, bottom).
    struct CropMarkGeometry {
        QPointF centres[4];
        double armLength = 0.0;
    };
    CropMarkGeometry cornerCropMarkGeometry(const QSizeF& size) const;

private:
    void drawGridLines(QPainter& painter, QRectF r) const;
    void drawGridLine(QPainter& painter, double fromX, double fromY, double toX, double toY) const;
    void drawCheckerboard(QPainter& painter, const QRectF& r) const;
    void drawCornerCropMarks(QPainter& painter, const QRectF& r) const;

    bool showGridLines_ = false;
    bool showCheckerboard_ = false;
    bool showCornerCropMarks_ = false;
    QSizeF numGridLines_{1.0, 1.0};
    double viewGridLineWidth_;
    QColor viewGridColor_;
    QSizeF viewGridInsetPoints_{0.0, 0.0};
    double checkerSize_ = 10.0;
    QColor cornerCropMarkColor_;
    double cornerCropMarkLineWidth_;
    QSizeF cornerCropMarkInsetPoints_{0.0, 0.0};
    QColor viewTintColor_;
};

}  // namespace mirevo
