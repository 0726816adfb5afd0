/*
 * Encodes frames one by one into libwebp's animation encoder and writes the finished file to the
 * device in a single step at the end. The constructor sets the encoder up; if any part of that
 * fails it stays null, and addFrame() and finish() then return false. Frames come first, then
 * finish(), which needs at least one. The metadata chunks are taken from a one-pixel still made by
 * the ordinary picture encoder. Without libwebp, stubs that report failure take the place of all
 * this.
 */
#include "platform/output/webpanimationwriter.h"

#include <cmath>
#include <optional>
#include <utility>

#include "platform/output/imagefilewriter.h"

#ifdef MIREVO_HAVE_WEBP
#include <webp/encode.h>
#include <webp/mux.h>
#endif

namespace mirevo {

#ifdef MIREVO_HAVE_WEBP
// Owns the libwebp encoder; a null pointer means the setup failed. The configuration is kept
// beside it because every added frame is encoded with it.
struct WebpAnimationWriter::Encoder {
    WebPAnimEncoder* encoder = nullptr;
    WebPConfig config{};
    ~Encoder() {
        if (encoder) WebPAnimEncoderDelete(encoder);
    }
};

namespace {
// Milliseconds from the start to frame k; rounding each time, not summing rounded delays,
// keeps 30 frames a second from drifting.
int timestampOf(int frame, double framesPerSecond) {
    // At 30 frames a second frames 1, 2 and 3 start at 33, 67 and 100 ms; summing a rounded 33
    // would reach only 99. The rate must be above zero.
    return int(std::lround(double(frame) * 1000.0 / framesPerSecond));
}

// The chunk of a still WebP by its four-letter name; empty when it has none.
QByteArray chunkOf(const QByteArray& webp, const char* fourcc) {
    // The 0 below makes the mux refer to these bytes without copying them, so the array has to
    // outlive it. The chunk found belongs to the mux too, hence the copy into out before the mux
    // is deleted.
    const WebPData data{reinterpret_cast<const uint8_t*>(webp.constData()), size_t(webp.size())};
    WebPMux* mux = WebPMuxCreate(&data, 0);
    if (!mux) return {};
    WebPData chunk{};
    QByteArray out;
    if (WebPMuxGetChunk(mux, fourcc, &chunk) == WEBP_MUX_OK)
        out = QByteArray(reinterpret_cast<const char*>(chunk.bytes), qsizetype(chunk.size));
    WebPMuxDelete(mux);
    return out;
}

// The animation with the chunks a still picture of the same pattern carries.
std::optional<QByteArray> withMetadata(const WebPData& animation, const QByteArray& exif,
                                       const QByteArray& xmp) {
    WebPMux* mux = WebPMuxCreate(&animation, 0);
    if (!mux) return std::nullopt;
    bool ok = true;
    // An empty chunk is skipped and is no error. After a first failure ok stays false, so the
    // later steps do nothing and the result is none.
    const auto set = [&](const char* fourcc, const QByteArray& bytes) {
        if (bytes.isEmpty()) return;
        const WebPData data{reinterpret_cast<const uint8_t*>(bytes.constData()),
                            size_t(bytes.size())};
        ok = ok && WebPMuxSetChunk(mux, fourcc, &data, 1) == WEBP_MUX_OK;
    };
    set("EXIF", exif);
    set("XMP ", xmp);
    // Zeroed so that clearing it below is harmless even when assembly was never reached.
    WebPData assembled{};
    ok = ok && WebPMuxAssemble(mux, &assembled) == WEBP_MUX_OK;
    WebPMuxDelete(mux);
    std::optional<QByteArray> out;
    if (ok)
        out = QByteArray(reinterpret_cast<const char*>(assembled.bytes), qsizetype(assembled.size));
    WebPDataClear(&assembled);
    return out;
}
}  // namespace

bool WebpAnimationWriter::isAvailable() { return true; }

WebpAnimationWriter::WebpAnimationWriter(QIODevice& out, QSize size, double framesPerSecond,
                                         int quality, ImageMetadata metadata,
                                         ImageEncodeOptions encoding)
    : out_(out),
      size_(size),
      framesPerSecond_(framesPerSecond),
      quality_(quality),
      metadata_(std::move(metadata)),
      encoding_(encoding),
      encoder_(std::make_unique<Encoder>()) {
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&encoder_->config)) return;
    options.anim_params.loop_count = 0;  // forever
    // Quality 100 switches to lossless, where libwebp reads the quality number as compression
    // effort, so 75 there costs no picture detail. A quality of 90 stays lossy at 90.
    encoder_->config.lossless = quality_ >= 100 ? 1 : 0;
    encoder_->config.quality = float(quality_ >= 100 ? 75 : quality_);
    // Lets libwebp change the colour hidden under fully transparent pixels, which compresses
    // better and cannot be seen.
    encoder_->config.exact = 0;
    if (!WebPValidateConfig(&encoder_->config)) return;
    encoder_->encoder = WebPAnimEncoderNew(size.width(), size.height(), &options);
}

// Defined here, where Encoder is a complete type; the header only declares it, and unique_ptr
// could not delete it there.
WebpAnimationWriter::~WebpAnimationWriter() = default;

bool WebpAnimationWriter::addFrame(const QImage& frame, const QByteArray&) {
    if (!encoder_->encoder || frame.size() != size_) return false;
    // libwebp takes straight alpha: Qt's own unpremultiply, as for still pictures.
    const QImage straight = frame.convertToFormat(QImage::Format_RGBA8888);
    if (straight.isNull()) return false;
    // One pixel is enough, as finish() uses only the metadata chunks of the still made from it.
    if (framesAdded_ == 0) firstFrame_ = frame.copy(0, 0, 1, 1);
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return false;
    // Keeps the imported pixels as ARGB; a YUV import would lose colour detail before a lossless
    // encode began.
    picture.use_argb = 1;
    picture.width = size_.width();
    picture.height = size_.height();
    bool ok = WebPPictureImportRGBA(&picture, straight.constBits(), int(straight.bytesPerLine()));
    ok = ok && WebPAnimEncoderAdd(encoder_->encoder, &picture,
                                  timestampOf(framesAdded_, framesPerSecond_), &encoder_->config);
    WebPPictureFree(&picture);
    // Only an accepted frame moves the clock on, so a rejected one leaves no gap in the
    // timestamps.
    if (ok) ++framesAdded_;
    return ok;
}

bool WebpAnimationWriter::finish() {
    if (!encoder_->encoder || framesAdded_ == 0) return false;
    // Timestamps mark where frames start, so a closing call without a picture gives the end of the
    // last one: three frames at 10 a second start at 0, 100 and 200 ms and end at 300.
    if (!WebPAnimEncoderAdd(encoder_->encoder, nullptr, timestampOf(framesAdded_, framesPerSecond_),
                            nullptr))
        return false;
    WebPData animation;
    WebPDataInit(&animation);
    if (!WebPAnimEncoderAssemble(encoder_->encoder, &animation)) return false;
    // The still encoder's Exif and XMP: the same entries as every WebP picture of ours.
    ImageEncodeOptions still = encoding_;
    still.quality = -1;
    // The pixels of this still are thrown away. If it cannot be encoded, file stays empty and
    // finish() fails without writing anything.
    const auto stillWebp = ImageFileWriter::slowEncodedImage(
        firstFrame_, ImageFileWriter::FileFormat::WebP, metadata_, still);
    std::optional<QByteArray> file;
    if (stillWebp)
        file = withMetadata(animation, chunkOf(*stillWebp, "EXIF"), chunkOf(*stillWebp, "XMP "));
    WebPDataClear(&animation);
    // A short write counts as a failure.
    return file && out_.write(*file) == file->size();
}
#else
// Empty, but it must be defined for the unique_ptr member to be destroyed.
struct WebpAnimationWriter::Encoder {};

bool WebpAnimationWriter::isAvailable() { return false; }

WebpAnimationWriter::WebpAnimationWriter(QIODevice& out, QSize size, double framesPerSecond,
                                         int quality, ImageMetadata metadata,
                                         ImageEncodeOptions encoding)
    : out_(out),
      size_(size),
      framesPerSecond_(framesPerSecond),
      quality_(quality),
      metadata_(std::move(metadata)),
      encoding_(encoding) {}

WebpAnimationWriter::~WebpAnimationWriter() = default;

bool WebpAnimationWriter::addFrame(const QImage&, const QByteArray&) { return false; }
bool WebpAnimationWriter::finish() { return false; }
#endif

}  // namespace mirevo
