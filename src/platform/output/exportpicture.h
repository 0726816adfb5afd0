#pragma once
#include <cstdint>
#include <optional>

#include <QImage>
#include <QSize>

#include "core/prefs/preferences.h"
#include "platform/output/graphpaperpainter.h"

namespace mirevo {

class PatternSettings;
class PatternDocument;

// Makes the pictures the application hands out (files, the clipboard, sharing, bookmark
// thumbnails; the command line renders its own): the pattern rendered at exactly the requested
// pixel size on the calling thread (all cores help), with the corner crop marks drawn above it
// when "UseCropMarksOnFiles" is on. Nothing is painted behind the pattern, so its transparent
// pixels stay transparent.
//
//     QImage picture = ExportPicture::makeImageAtSize(model, QSize(600, 600), preferences);
//
// A size outside 1..10000 on either side, or a picture that cannot be allocated, gives a null
// QImage.
class ExportPicture {
public:
    static constexpr double kCropMarkLineWidth = 2.0;
    static QColor cropMarkColor() { return QColor::fromRgbF(0.2f, 0.2f, 0.6f, 0.8f); }

    // Grey scale and crop marks follow the preferences as they are at each render.
    explicit ExportPicture(const Preferences& preferences) : preferences_(preferences) {}

    // Above 1, the pattern is rendered that many times larger and averaged down (Supersampler):
    // for thumbnails only, never for a picture saved at a chosen size. 1 by default.
    void setSupersampling(uint32_t factor) { supersampling_ = factor; }

    // Prepares and renders the whole picture.
    void render(const PatternDocument& model, const QSize& size);
    void render(const PatternSettings& settings, const QSize& size);

    // The finished picture (Format_RGBA8888_Premultiplied); null before render().
    const QImage& image() const { return image_; }
    const GraphPaperPainter& graphPaperViewCrosshair() const { return crosshair_; }
    QSize imageSize() const { return imageSize_; }

    static QImage makeImageAtSize(const PatternDocument& model, const QSize& size,
                                  const Preferences& preferences = Preferences());
    static QImage makeImageAtSize(const PatternSettings& settings, const QSize& size,
                                  const Preferences& preferences = Preferences());
    // The pattern alone, without crop marks and without reading any preference, so a worker
    // thread may make it; null as render() gives it.
    static QImage renderPattern(const PatternSettings& settings, const QSize& size, bool grayscale,
                                uint32_t supersampling = 1);
    // The corner crop marks of a picture of this size, as files get them; none when the
    // preference is off. Main thread only (the painter's defaults live there).
    static std::optional<GraphPaperPainter> cropMarksForFiles(const PatternSettings& settings,
                                                              const QSize& size,
                                                              const Preferences& preferences);
    // A small picture that looks like the pattern: supersampled, crop marks as for files.
    static QImage makeThumbnailAtSize(const PatternSettings& settings, const QSize& size,
                                      const Preferences& preferences = Preferences());

private:
    void prepareCropMarks(const PatternSettings& settings);
    void setCropMarkInsetPercentage(double percent);

    const Preferences& preferences_;
    QSize imageSize_;
    QImage image_;
    GraphPaperPainter crosshair_;
    uint32_t supersampling_ = 1;
};

}  // namespace mirevo
