#pragma once
#include <QWidget>

class QLabel;

namespace mirevo {

class Fader;
class GraphPaperOverlay;
class PatternSettings;
class Preferences;
class PreviewWidget;

// The framed pattern preview: a checkerboard behind the pattern where it is transparent, the
// tile grid and crop marks over it, and a busy label that takes the preview's place while a
// picture is made. The preview fades out and in around a change of pattern. The framed preview
// stays square: the largest square the pane's rectangle holds, at its top, centred across.
class PreviewPane : public QWidget {
    Q_OBJECT
public:
    static constexpr double kFadeOutSeconds = 0.2;
    static constexpr double kFadeInSeconds = 0.6;
    // The preview's side when the window opens, and the least it shrinks to.
    static constexpr int kSide = 600;
    static constexpr int kMinSide = 240;

    explicit PreviewPane(Preferences& preferences, QWidget* parent = nullptr);

    // Starts rendering, sets the overlays up and fades the first pattern in.
    void prepare();
    // Shows the checkerboard and the grid or crop marks the settings ask for.
    void showOverlaysFor(const PatternSettings& settings);
    // Steps that wait for a fade connect to its finished() queued.
    Fader* fadeOut();
    Fader* fadeIn();
    void setBusy(bool busy);
    // The picture 3 x 3; the tile grid and crop marks, drawn for one copy, hide meanwhile.
    void setTiled(bool tiled);
    bool isTiled() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    PreviewWidget* previewWidget() const { return previewWidget_; }
    // The faded widget that stacks the overlays and the preview.
    QWidget* container() const { return container_; }
    QLabel* busyLabel() const { return busyLabel_; }
    // The bordered square around the container.
    QWidget* frame() const { return frame_; }
    GraphPaperOverlay* checkerboardOverlay() const { return checkerboardOverlay_; }
    GraphPaperOverlay* gridOverlay() const { return gridOverlay_; }

signals:
    // After each fade-in, queued.
    void fadedIn();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void prepareOverlays();
    void showGrid(bool show, double tiles, double cropInset);

    QWidget* frame_ = nullptr;
    QWidget* container_ = nullptr;
    GraphPaperOverlay* checkerboardOverlay_ = nullptr;
    PreviewWidget* previewWidget_ = nullptr;
    GraphPaperOverlay* gridOverlay_ = nullptr;
    QLabel* busyLabel_ = nullptr;
    bool gridWanted_ = false;  // what the settings ask of the grid overlay
};

}  // namespace mirevo
