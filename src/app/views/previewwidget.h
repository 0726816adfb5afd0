#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include <QImage>
#include <QSize>
#include <QWidget>

#include "app/views/previewrenderer.h"
#include "core/model/patternsettings.h"
#include "core/render/bitmap.h"

class QPainter;

namespace mirevo {

class Preferences;

// The pattern preview: shows the bitmaps its PreviewRenderer makes in the background.
//
// loadSettings() takes a copy of the settings; requestRender() asks for a render of the last
// settings loaded, so the last settings loaded always end up on screen. shown(serial) follows
// each finished render: every request up to that serial is on screen or superseded by it, so a
// superseded request is answered by a newer render's shown(). Serials only grow.
//
// The bitmap has the widget's size in device pixels when screen scaling is allowed, else in
// device-independent pixels; a resize renders again, and until that render is in the previous
// bitmap is drawn scaled to the new size. The renderer draws into a back bitmap that is swapped in
// when complete, so painting never reads pixels being written nor memory being freed.
//
// The preview takes focus (it is a stop of the window's Tab chain) and reads as a picture to a
// screen reader, described by the summary of the settings last loaded.
//
// Tiled, the same bitmap is drawn 3 x 3, scaled down once per bitmap and cell size into device
// pixels, so the seams between copies show without a second render.
class PreviewWidget : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWidget(Preferences& preferences, QWidget* parent = nullptr);
    ~PreviewWidget() override;

    bool allowScreenScaling() const { return allowScreenScaling_; }
    void setAllowScreenScaling(bool allow) { allowScreenScaling_ = allow; }

    bool isTiled() const { return tiled_; }
    void setTiled(bool tiled);
    static constexpr int kTileCount = 3;
    // One tile's size in device pixels: a third of the widget's device size, rounded up, so
    // the copies meet without a gap and only the last row and column may be cut.
    QSize tileSize() const;

    // From now on a resize renders again; renders the last settings loaded.
    void startRendering();
    // The bitmap size for a widget of `size`: each side truncated to a whole number, 1..10000.
    static QSize bitmapSizeForViewSize(const QSizeF& size);
    // The bitmap size this widget renders at now.
    QSize renderSize() const;

    void loadSettings(const PatternSettings& settings);
    // The request's serial, for shown().
    quint64 requestRender();

    // A render is asked for or running.
    bool isRendering() const { return lastRequested_ > lastDelivered_; }
    bool isPainting() const { return painting_; }
    // The bitmap on screen (null before the first render finished).
    const Bitmap* bitmap() const { return front_.get(); }
    QImage snapshot() const;
    // Finished renders shown so far; renders started (cancelled ones included).
    uint64_t completedRenderCount() const { return completedRenders_; }
    uint64_t startedRenderCount() const { return renderer_.startedRenderCount(); }
    // The most renders that ever ran at the same time (must stay 1).
    int maxOverlappingRenders() const { return renderer_.maxOverlappingRenders(); }

    // What Return, Enter or Space do on the focused preview (and a screen reader's press).
    Q_INVOKABLE void activate() { emit activated(); }
    // The focus ring shows: the preview has focus that came from the keyboard.
    bool showsFocusRing() const { return keyboardFocus_ && hasFocus(); }

signals:
    void shown(quint64 serial);
    void activated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showRender(std::shared_ptr<Bitmap> bitmap, quint64 serial);
    void paintTiled(QPainter& painter, const QImage& image);

    Preferences& preferences_;
    bool allowScreenScaling_ = false;
    bool painting_ = false;
    bool started_ = false;
    bool keyboardFocus_ = false;
    bool tiled_ = false;
    // The scaled copy the tiles are drawn from, and the bitmap and size it was made for.
    QImage tile_;
    uint64_t tileRender_ = 0;
    std::optional<PatternSettings> settings_;  // the last settings loaded
    std::shared_ptr<Bitmap> front_;
    uint64_t completedRenders_ = 0;
    uint64_t lastRequested_ = 0;
    uint64_t lastDelivered_ = 0;
    // Last member: destroyed (its thread joined) before anything it delivers to.
    PreviewRenderer renderer_;
};

}  // namespace mirevo
