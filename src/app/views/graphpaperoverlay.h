#pragma once
#include <QWidget>

#include "platform/output/graphpaperpainter.h"

namespace mirevo {

// A transparent overlay widget over the graph paper drawing: checkerboard, tile grid and corner
// crop marks over its whole rectangle. Clicks pass through to what lies beneath. Field changes
// through paper() only store; call update() when done (the percentage setters do it).
class GraphPaperOverlay : public QWidget {
    Q_OBJECT
public:
    explicit GraphPaperOverlay(QWidget* parent = nullptr);

    GraphPaperPainter& paper() { return paper_; }
    const GraphPaperPainter& paper() const { return paper_; }

    // Percentages of the view's size; a resize applies them to the new size.
    void setViewGridInsetPercentage(double percent);
    void setCornerCropMarkInsetPercentage(double percent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    GraphPaperPainter paper_;
    double viewGridInsetPercent_ = 0.0;
    double cornerCropMarkInsetPercent_ = 0.0;
};

}  // namespace mirevo
