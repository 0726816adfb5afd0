/*
 * Encodes RGBA pictures into an MP4 or WebM stream on a QIODevice, or refuses all of them when
 * built without FFmpeg. The constructor picks and opens an encoder, attaches the device through
 * callbacks and writes the header; the first step that fails sets startError_ and returns, after
 * which addFrame() and finish() return false. Each addFrame() converts one picture to YUV, numbers
 * it and lets drain() pass the finished packets to the muxer. finish() comes last, after at least
 * one frame, to flush the encoder and write the trailer.
 */
#include "platform/video/videoanimationwriter.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#ifdef MIREVO_HAVE_FFMPEG
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}
#endif

namespace mirevo {

#ifdef MIREVO_HAVE_FFMPEG
namespace {
constexpr int kIoBufferBytes = 64 * 1024;

// How an encoder turns 0..100 into its own quality scale, best first.
enum class QualityScale { Crf, QScale };
struct EncoderEntry {
    VideoAnimationWriter::Container container;
    const char* encoder;
    QualityScale scale;
    int best, worst, usual;  // the scale's values for 100, 0 and -1
};
// In order of preference per container.
const EncoderEntry kEncoders[] = {
    {VideoAnimationWriter::Container::MP4, "libx264", QualityScale::Crf, 10, 51, 20},
    {VideoAnimationWriter::Container::MP4, "mpeg4", QualityScale::QScale, 2, 31, 4},
    {VideoAnimationWriter::Container::WebM, "libvpx-vp9", QualityScale::Crf, 10, 63, 31},
};

const char* muxerName(VideoAnimationWriter::Container container) {
    return container == VideoAnimationWriter::Container::MP4 ? "mp4" : "webm";
}

// An entry counts only if the linked libavcodec has its encoder, so MP4 falls back to mpeg4 where
// libx264 is absent. Null when the container has none.
const EncoderEntry* encoderFor(VideoAnimationWriter::Container container) {
    for (const EncoderEntry& e : kEncoders)
        if (e.container == container && avcodec_find_encoder_by_name(e.encoder)) return &e;
    return nullptr;
}

// Runs linearly from worst at 0 to best at 100 and rounds to the nearest step; anything above 100
// counts as 100. For libx264, 75 gives 51 + (10 - 51) * 0.75 = 20.25, so 20.
int scaled(const EncoderEntry& e, int quality) {
    if (quality < 0) return e.usual;
    return int(std::lround(e.worst + (e.best - e.worst) * (std::clamp(quality, 0, 100) / 100.0)));
}

// The codecs' chatter ("using cpu capabilities...") is not for our users' terminals.
void quietLibraries() {
    // The log level belongs to the whole process; it is set once even if writers start on several
    // threads.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_ERROR); });
}

// A short write is reported as an I/O error, not as a smaller count, so a full disk makes the
// encoding fail.
int writeToDevice(void* opaque, uint8_t* data, int size) {
    auto* device = static_cast<QIODevice*>(opaque);
    return device->write(reinterpret_cast<const char*>(data), size) == size ? size : AVERROR(EIO);
}

// MP4 goes back to its start at the end to fill in the size of the media data.
int64_t seekDevice(void* opaque, int64_t offset, int whence) {
    auto* device = static_cast<QIODevice*>(opaque);
    // FFmpeg may add this flag to whence, and the comparisons below would then match nothing.
    whence &= ~AVSEEK_FORCE;
    // A question about the length, which must not move the position.
    if (whence == AVSEEK_SIZE) return device->size();
    const int64_t target = whence == SEEK_SET   ? offset
                           : whence == SEEK_CUR ? device->pos() + offset
                           : whence == SEEK_END ? device->size() + offset
                                                : -1;
    // An unknown whence arrives here as -1 and fails like a seek before the start.
    if (target < 0 || !device->seek(target)) return AVERROR(EIO);
    return target;
}
}  // namespace

// Owns the FFmpeg objects. The constructor can stop at any step, so the destructor has to cope
// with members that are still null.
struct VideoAnimationWriter::State {
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVCodecContext* codec = nullptr;
    // Belongs to format and is freed with it.
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    // Counts in the codec's time base, one tick per frame, so it is also the number of frames
    // taken so far.
    int64_t nextPts = 0;
    QSize size;

    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        // Leaves a custom pb alone, which is why io is freed separately.
        if (format) avformat_free_context(format);
        if (io) {
            // FFmpeg may have replaced the buffer it was given, so the one it holds now is freed;
            // avio_context_free() does not do that.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    // Hands every packet the encoder has ready to the muxer.
    bool drain() {
        for (;;) {
            const int rc = avcodec_receive_packet(codec, packet);
            // EAGAIN means the encoder wants more pictures first, EOF that it is fully flushed.
            // Both end the loop normally.
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
            if (rc < 0) return false;
            // Writing the header may change the stream's time base, so ticks must be converted. At
            // 25 frames per second and a stream base of 1/12800, frame 3 moves from 3 to 3 * 512 =
            // 1536.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Takes over the packet's data and leaves the packet blank, ready for the next round.
            if (av_interleaved_write_frame(format, packet) < 0) return false;
        }
    }
};

bool VideoAnimationWriter::isAvailable(Container container) {
    return av_guess_format(muxerName(container), nullptr, nullptr) && encoderFor(container);
}

VideoAnimationWriter::VideoAnimationWriter(QIODevice& out, Container container, QSize size,
                                           double framesPerSecond, int quality, int threads,
                                           const ImageMetadata& metadata)
    : state_(std::make_unique<State>()) {
    quietLibraries();
    State& s = *state_;
    s.size = size;
    const EncoderEntry* entry = encoderFor(container);
    const AVCodec* codec = entry ? avcodec_find_encoder_by_name(entry->encoder) : nullptr;
    if (!codec ||
        avformat_alloc_output_context2(&s.format, nullptr, muxerName(container), nullptr) < 0 ||
        !s.format) {
        startError_ = QStringLiteral("no encoder for this format");
        return;
    }
    s.stream = avformat_new_stream(s.format, nullptr);
    s.codec = avcodec_alloc_context3(codec);
    s.frame = av_frame_alloc();
    s.packet = av_packet_alloc();
    if (!s.stream || !s.codec || !s.frame || !s.packet) {
        startError_ = QStringLiteral("not enough memory for the encoder");
        return;
    }
    // The nearest fraction with terms up to 100000: 29.97 becomes 2997/100. The time base is its
    // inverse, so a frame lasts exactly one tick.
    const AVRational rate = av_d2q(framesPerSecond, 100000);
    s.codec->width = size.width();
    s.codec->height = size.height();
    s.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    s.codec->time_base = av_inv_q(rate);
    s.codec->framerate = rate;
    // The same file for any thread count: x264's stream depends on its thread count, VP9's is
    // one stream for any two or more threads and another for one.
    s.codec->thread_count =
        container == Container::WebM ? (threads == 0 ? 0 : std::max(2, threads)) : 1;
    // What the scaler's default coefficients and range produce from our sRGB pixels.
    s.codec->color_range = AVCOL_RANGE_MPEG;
    s.codec->colorspace = AVCOL_SPC_SMPTE170M;
    s.codec->color_primaries = AVCOL_PRI_BT709;
    s.codec->color_trc = AVCOL_TRC_IEC61966_2_1;
    // These containers keep the codec's headers in their own header, so the encoder must know
    // before it is opened.
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER)
        s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int level = scaled(*entry, quality);
    if (entry->scale == QualityScale::Crf) {
        // VP9 takes crf as pure constant quality only when the bit rate is zero; otherwise the
        // rate acts as a cap.
        s.codec->bit_rate = 0;
        av_opt_set_int(s.codec->priv_data, "crf", level, 0);
        if (container == Container::WebM) {
            av_opt_set(s.codec->priv_data, "deadline", "good", 0);
            av_opt_set_int(s.codec->priv_data, "cpu-used", 4, 0);
            av_opt_set_int(s.codec->priv_data, "row-mt", 1, 0);
        }
    } else {
        // A fixed quantiser is passed in lambda units, hence the factor: level 4 becomes 4 * 118 =
        // 472.
        s.codec->flags |= AV_CODEC_FLAG_QSCALE;
        s.codec->global_quality = FF_QP2LAMBDA * level;
    }
    if (avcodec_open2(s.codec, codec, nullptr) < 0 ||
        avcodec_parameters_from_context(s.stream->codecpar, s.codec) < 0) {
        startError_ = QStringLiteral("the %1 encoder refused a %2x%3 picture")
                          .arg(QLatin1String(entry->encoder))
                          .arg(size.width())
                          .arg(size.height());
        return;
    }
    s.stream->time_base = s.codec->time_base;
    s.stream->avg_frame_rate = rate;

    // av_dict_set() copies its strings, so the temporary byte arrays may go at the end of each
    // statement.
    av_dict_set(&s.format->metadata, "title", metadata.description.toUtf8().constData(), 0);
    av_dict_set(&s.format->metadata, "comment", metadata.magicCode.toUtf8().constData(), 0);
    av_dict_set(&s.format->metadata, "copyright", metadata.copyrightLine.toUtf8().constData(), 0);
    av_dict_set(&s.format->metadata, "artist", metadata.productName.toUtf8().constData(), 0);

    // Must come from av_malloc(), since FFmpeg may free or reallocate it.
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    s.io = buffer ? avio_alloc_context(buffer, kIoBufferBytes, 1, &out, nullptr, writeToDevice,
                                       seekDevice)
                  : nullptr;
    if (!s.io) {
        // No context took the buffer over, so it is still ours to free; null is fine.
        av_free(buffer);
        startError_ = QStringLiteral("not enough memory for the encoder");
        return;
    }
    s.format->pb = s.io;
    // Bit-exact: no random segment id or library version, so a file can be made again.
    s.format->flags |= AVFMT_FLAG_CUSTOM_IO | AVFMT_FLAG_BITEXACT;
    // av_frame_get_buffer() works out the planes from these three fields, so they are set first.
    s.frame->format = s.codec->pix_fmt;
    s.frame->width = size.width();
    s.frame->height = size.height();
    s.scaler = sws_getContext(size.width(), size.height(), AV_PIX_FMT_RGBA, size.width(),
                              size.height(), AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND,
                              nullptr, nullptr, nullptr);
    if (av_frame_get_buffer(s.frame, 0) < 0 || !s.scaler) {
        startError_ = QStringLiteral("not enough memory for the encoder");
        return;
    }
    // The first write to the device: a failure in an earlier step leaves it untouched.
    if (avformat_write_header(s.format, nullptr) < 0) {
        startError_ = QStringLiteral("cannot write the file");
        return;
    }
}

// Defined here because unique_ptr needs the complete State to delete it.
VideoAnimationWriter::~VideoAnimationWriter() = default;

bool VideoAnimationWriter::addFrame(const QImage& frame, const QByteArray&) {
    State& s = *state_;
    // The scaler was set up for one size and pixel layout and would misread any other picture.
    if (!startError_.isEmpty() || frame.size() != s.size ||
        frame.format() != QImage::Format_RGBA8888_Premultiplied)
        return false;
    // The encoder may still hold the previous picture; if so, the frame gets new buffers and the
    // old ones are not overwritten.
    if (av_frame_make_writable(s.frame) < 0) return false;
    // Alpha is dropped: premultiplied colours are the pattern over black.
    const uint8_t* source[1] = {frame.constBits()};
    const int sourceStride[1] = {int(frame.bytesPerLine())};
    sws_scale(s.scaler, source, sourceStride, 0, s.size.height(), s.frame->data, s.frame->linesize);
    s.frame->pts = s.nextPts++;
    // An encoder may hold pictures back, so success does not mean that a packet was written.
    return avcodec_send_frame(s.codec, s.frame) >= 0 && s.drain();
}

bool VideoAnimationWriter::finish() {
    State& s = *state_;
    if (!startError_.isEmpty() || s.nextPts == 0) return false;
    // A null frame tells the encoder that no more will come, and drain() then runs until EOF. No
    // frame can be added after this.
    if (avcodec_send_frame(s.codec, nullptr) < 0 || !s.drain()) return false;
    if (av_write_trailer(s.format) < 0) return false;
    // Bytes still in the buffer reach the device only now, so the error is checked after the
    // flush.
    avio_flush(s.io);
    return s.io->error == 0;
}
#else
struct VideoAnimationWriter::State {};

bool VideoAnimationWriter::isAvailable(Container) { return false; }
VideoAnimationWriter::VideoAnimationWriter(QIODevice&, Container, QSize, double, int, int,
                                           const ImageMetadata&)
    : startError_(QStringLiteral("this build has no video encoder")) {}

VideoAnimationWriter::~VideoAnimationWriter() = default;
bool VideoAnimationWriter::addFrame(const QImage&, const QByteArray&) { return false; }
bool VideoAnimationWriter::finish() { return false; }
#endif

}  // namespace mirevo
