/*
 * Renders a pattern and writes it as a picture file, reporting progress and an outcome. run()
 * checks the size, sets up the renderer and picks a path by format: PNG is rendered band by band
 * as the encoder asks for rows, other formats as one bitmap. Both paths draw the crop marks onto
 * the rendered pixels and give deliver() a producer, and deliver() chooses where the bytes go.
 */
#include "platform/output/picturefileexport.h"

#include <cmath>
#include <memory>
#include <new>

#include <QPainter>

#include "core/render/bitmap.h"
#include "platform/output/bitmapimage.h"
#include "platform/output/pngencoder.h"
#include "platform/output/safefilewriter.h"

namespace mirevo {

namespace {
void drawCropMarks(const std::optional<GraphPaperPainter>& marks, QImage& rows, int y0,
                   QSize whole) {
    if (!marks || !marks->showCornerCropMarks()) return;
    QPainter painter(&rows);
    // In the whole picture's coordinates, so every band gets its own part of the same marks.
    painter.translate(0, -y0);
    marks->draw(painter, QRectF(QPointF(0, 0), QSizeF(whole)));
}
}  // namespace

int PictureFileExport::maxSide(ImageFileWriter::FileFormat format) {
    return format == ImageFileWriter::FileFormat::PNG ? kMaxBandedSide
                                                      : static_cast<int>(Bitmap::kMaxSide);
}

void PictureFileExport::cancel() {
    // The flag is set before the renderer is stopped, so a render that ends early because of this
    // finds it set and run() reports Cancelled, not Failed.
    cancelled_.store(true);
    renderer_.cancel();
}

PictureFileExport::Outcome PictureFileExport::run(const std::function<void(int)>& progress) {
    const QSize size = request_.size;
    const int limit = maxSide(request_.format);
    // A side below 1 is reported as TooLarge as well. Past this check the height is at least 1,
    // which the percentages divide by.
    if (size.width() < 1 || size.height() < 1 || size.width() > limit || size.height() > limit)
        return Outcome::TooLarge;
    renderer_.loadSettings(request_.settings, request_.grayscale);
    renderer_.setThreadCount(request_.threads);
    bool noMemory = false;
    const bool written = request_.format == ImageFileWriter::FileFormat::PNG
                             ? writeBanded(progress, noMemory)
                             : writeWhole(progress, noMemory);
    // Asked first, because a cancelled render also makes the writers return false.
    if (cancelled_.load()) return Outcome::Cancelled;
    if (noMemory) return Outcome::NoMemory;
    return written ? Outcome::Written : Outcome::Failed;
}

bool PictureFileExport::writeBanded(const std::function<void(int)>& progress, bool& noMemory) {
    const QSize size = request_.size;
    const auto width = static_cast<uint64_t>(size.width());
    const auto height = static_cast<uint64_t>(size.height());
    const uint64_t rowBytes = 4 * width;
    const auto rows =
        static_cast<uint64_t>(PngEncoder::bandRows(size, request_.bandBytes, request_.threads));
    // Two bands, one rendered while the other is deflated, each with the row above it.
    std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[2 * (rows + 1) * rowBytes]);
    // The nothrow new gives null instead of throwing, which becomes the NoMemory outcome. With
    // 1000 pixels across and 100 rows, each half is 101 * 4000 = 404000 bytes.
    if (!pixels) {
        noMemory = true;
        return false;
    }
    int turn = 0;
    std::atomic<uint64_t> rowsBefore{0};
    if (progress)
        renderer_.setProgressCallback([&](uint64_t done, uint64_t) {
            // The renderer counts rows within the current band, so the band's first row is added:
            // 50 rows into a band that starts at row 400 of 1000 gives 45.
            progress(static_cast<int>((rowsBefore.load() + done) * 100 / height));
        });
    ImageEncodeOptions encoding;
    encoding.dotsPerInch = request_.dotsPerInch;
    encoding.threads = request_.threads;
    return deliver([&](const SafeFileWriter::Writer& write) {
        return PngEncoder::writeBands(
            size, static_cast<int>(rows),
            [&](int y0, int y1) {
                if (cancelled_.load()) return QImage();
                // turn goes 1, 0, 1, so a new band never overwrites the one handed out just before
                // it, which may still be being deflated.
                uint8_t* band = pixels.get() + (turn ^= 1) * (rows + 1) * rowBytes;
                rowsBefore = static_cast<uint64_t>(y0);
                if (!renderer_.renderRegion(
                        band, rowBytes,
                        {width, height, 0, uint64_t(y0), width, uint64_t(y1 - y0)}))
                    return QImage();
                // The image is a view of the band's memory, not a copy: the crop marks are painted
                // straight into it, and pixels has to outlive the encode.
                QImage image(band, size.width(), y1 - y0, qsizetype(rowBytes),
                             QImage::Format_RGBA8888_Premultiplied);
                drawCropMarks(request_.cropMarks, image, y0, size);
                return image;
            },
            [&](const QImage& picture) {
                return ImageFileWriter::slowEncodedImage(picture, ImageFileWriter::FileFormat::PNG,
                                                         request_.metadata, encoding);
            },
            write, request_.threads);
    });
}

bool PictureFileExport::writeWhole(const std::function<void(int)>& progress, bool& noMemory) {
    const QSize size = request_.size;
    Bitmap bitmap(static_cast<uint64_t>(size.width()), static_cast<uint64_t>(size.height()),
                  Bitmap::Content::Unset);
    if (!bitmap.data()) {
        noMemory = true;
        return false;
    }
    if (progress)
        renderer_.setProgressCallback([&](uint64_t done, uint64_t rows) {
            progress(static_cast<int>(done * 100 / rows));
        });
    // The flag is asked again so that a cancel arriving as the render ends skips the encoding.
    if (!renderer_.render(bitmap) || cancelled_.load()) return false;
    QImage picture = bitmapAsImage(bitmap);
    drawCropMarks(request_.cropMarks, picture, 0, size);
    ImageEncodeOptions encoding;
    encoding.dotsPerInch = request_.dotsPerInch;
    encoding.threads = request_.threads;
    return deliver([&](const SafeFileWriter::Writer& write) {
        return ImageFileWriter::writeImage(picture, request_.format, request_.metadata, encoding,
                                           write);
    });
}

bool PictureFileExport::deliver(const SafeFileWriter::Producer& produce) const {
    // A destination takes over completely and the path is ignored. Without one, an empty path
    // fails before the writer is called.
    if (request_.destination) return request_.destination(produce);
    return !request_.path.isEmpty() && SafeFileWriter::writeFile(request_.path, produce);
}

}  // namespace mirevo
