/*
 * Encodes RGBA pictures as MP4 or WebM video through FFmpeg into a caller's QIODevice; a build
 * without FFmpeg gets a writer that refuses. The constructor opens an encoder and writes the
 * header, leaving a message in startError_ when a step fails. addFrame converts a picture to YUV,
 * sends it to the encoder and passes finished packets to the muxer. finish empties the encoder,
 * writes the trailer and, for MP4, copies the scratch file to the output. The muxer reaches its
 * device through callbacks on a DeviceCursor, so both must outlive the I/O context.
 */
#include "platform/video/videoanimationwriter.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <QTemporaryFile>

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
// Lower numbers mean better quality on both scales, so best is smaller than worst.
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

// The first entry whose encoder the linked FFmpeg has is taken, so MP4 falls back from libx264 to
// mpeg4; null when there is none.
const EncoderEntry* encoderFor(VideoAnimationWriter::Container container) {
    for (const EncoderEntry& e : kEncoders)
        if (e.container == container && avcodec_find_encoder_by_name(e.encoder)) return &e;
    return nullptr;
}

// Linear from worst at 0 to best at 100: for libx264, 50 gives 51 + (10 - 51) * 0.5 = 30.5,
// rounded to 31. A negative quality takes the usual value, and one above 100 counts as 100.
int scaled(const EncoderEntry& e, int quality) {
    if (quality < 0) return e.usual;
    return int(std::lround(e.worst + (e.best - e.worst) * (std::clamp(quality, 0, 100) / 100.0)));
}

// The codecs' chatter ("using cpu capabilities...") is not for our users' terminals.
void quietLibraries() {
    // FFmpeg's log level belongs to the whole process, so setting it once covers later writers
    // too.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_ERROR); });
}

// A device with a position of its own: MP4's second pass reads the file while it writes it,
// each through its own context, so neither may rely on where the other left the device.
struct DeviceCursor {
    QIODevice* device;
    int64_t pos = 0;
    // Seeks only when the device stands somewhere else, for instance after the other cursor used
    // it.
    bool at() { return device->pos() == pos || device->seek(pos); }
};

// A short write counts as a failure. The negative result is kept by the I/O context in its error
// field, which finish() checks.
int writeToDevice(void* opaque, uint8_t* data, int size) {
    auto* cursor = static_cast<DeviceCursor*>(opaque);
    if (!cursor->at() ||
        cursor->device->write(reinterpret_cast<const char*>(data), size) != size)
        return AVERROR(EIO);
    cursor->pos += size;
    return size;
}

int readFromDevice(void* opaque, uint8_t* data, int size) {
    auto* cursor = static_cast<DeviceCursor*>(opaque);
    if (!cursor->at()) return AVERROR(EIO);
    const qint64 n = cursor->device->read(reinterpret_cast<char*>(data), size);
    if (n < 0) return AVERROR(EIO);
    // FFmpeg wants the end of the data told by AVERROR_EOF, not by a count of zero.
    if (n == 0) return AVERROR_EOF;
    cursor->pos += n;
    return int(n);
}

// MP4 goes back to its start at the end to fill in the size of the media data.
int64_t seekDevice(void* opaque, int64_t offset, int whence) {
    auto* cursor = static_cast<DeviceCursor*>(opaque);
    // AVSEEK_FORCE is a flag bit that may be combined with whence; left in, it would defeat the
    // comparisons below.
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) return cursor->device->size();
    // An unknown whence becomes -1 and is turned down by the check that follows.
    const int64_t target = whence == SEEK_SET   ? offset
                           : whence == SEEK_CUR ? cursor->pos + offset
                           : whence == SEEK_END ? cursor->device->size() + offset
                                                : -1;
    if (target < 0 || !cursor->device->seek(target)) return AVERROR(EIO);
    cursor->pos = target;
    return target;
}

AVIOContext* deviceContext(DeviceCursor* cursor, bool writing) {
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    AVIOContext* io = buffer ? avio_alloc_context(buffer, kIoBufferBytes, writing ? 1 : 0, cursor,
                                                  writing ? nullptr : readFromDevice,
                                                  writing ? writeToDevice : nullptr, seekDevice)
                             : nullptr;
    // The context owns the buffer only once it has been made, so on failure the buffer is freed
    // here; av_free accepts null.
    if (!io) av_free(buffer);
    return io;
}

// avio_context_free leaves the buffer alone, so it goes first. It is taken from io->buffer because
// FFmpeg may have replaced the one first allocated. The caller's pointer ends up null.
void freeDeviceContext(AVIOContext*& io) {
    if (!io) return;
    av_freep(&io->buffer);
    avio_context_free(&io);
}

// The muxer's faststart pass reopens the file to read it back: the scratch file the MP4 is
// muxed into (the only file this writer opens for reading).
int openForReading(AVFormatContext* format, AVIOContext** pb, const char*, int flags,
                   AVDictionary**) {
    auto* scratch = static_cast<QIODevice*>(format->opaque);
    if ((flags & AVIO_FLAG_WRITE) || !scratch) return AVERROR(EINVAL);
    // This cursor starts at 0, apart from the writing one. The context carries it as its opaque
    // pointer until closeReading deletes it.
    auto* cursor = new DeviceCursor{scratch};
    *pb = deviceContext(cursor, false);
    if (!*pb) {
        delete cursor;
        return AVERROR(ENOMEM);
    }
    return 0;
}

int closeReading(AVFormatContext*, AVIOContext* pb) {
    delete static_cast<DeviceCursor*>(pb->opaque);
    freeDeviceContext(pb);
    return 0;
}
}  // namespace

// What one encoding holds. The constructor may return with part of it filled, which the destructor
// copes with because the FFmpeg free functions used accept null, and format is checked first.
struct VideoAnimationWriter::State {
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    // MP4 is muxed into an unnamed scratch file first: putting its index in front (so a
    // browser plays it before the end arrives) means reading it back, which `out` may not allow.
    std::unique_ptr<QTemporaryFile> scratch;
    std::unique_ptr<DeviceCursor> cursor;
    QIODevice* out = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int64_t nextPts = 0;
    QSize size;

    // The format context goes before the I/O context it points to. The cursor and scratch file are
    // members, so they are destroyed after this body and outlast both.
    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (format) avformat_free_context(format);
        freeDeviceContext(io);
    }

    // Hands every packet the encoder has ready to the muxer.
    bool drain() {
        for (;;) {
            const int rc = avcodec_receive_packet(codec, packet);
            // EAGAIN means the encoder needs another frame first, EOF that it has been emptied;
            // neither is an error.
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
            if (rc < 0) return false;
            // The encoder counts in frames, but the muxer may have chosen its own stream time base
            // when the header was written. At 25 frames per second, pts 3 becomes 120 in WebM's
            // milliseconds.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves the packet blank, so it can be
            // filled again without an unref.
            if (av_interleaved_write_frame(format, packet) < 0) return false;
        }
    }
};

// An FFmpeg build may lack the muxer or the encoder, so both are looked up.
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
    // Whichever of these did succeed is freed by State's destructor.
    if (!s.stream || !s.codec || !s.frame || !s.packet) {
        startError_ = QStringLiteral("not enough memory for the encoder");
        return;
    }
    // Turns the rate into a fraction, 29.97 into 2997/100. The time base is its inverse, so one
    // pts step lasts one frame.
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
    // Such containers, MP4 among them, store the codec's headers once, outside the frames. The
    // encoder has to know before it is opened.
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER)
        s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int level = scaled(*entry, quality);
    if (entry->scale == QualityScale::Crf) {
        // With a bit rate set, VP9 would treat crf as a limit on quality under that rate; zero
        // asks for constant quality.
        s.codec->bit_rate = 0;
        av_opt_set_int(s.codec->priv_data, "crf", level, 0);
        if (container == Container::WebM) {
            av_opt_set(s.codec->priv_data, "deadline", "good", 0);
            av_opt_set_int(s.codec->priv_data, "cpu-used", 4, 0);
            av_opt_set_int(s.codec->priv_data, "row-mt", 1, 0);
        }
    } else {
        s.codec->flags |= AV_CODEC_FLAG_QSCALE;
        // The fixed quantiser is given in lambda units: level 4 becomes 118 * 4 = 472.
        s.codec->global_quality = FF_QP2LAMBDA * level;
    }
    // An odd width or height, which libx264 cannot take with 4:2:0 colour, fails here, hence the
    // size in the message.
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

    // av_dict_set copies its strings, so the temporary byte arrays may go at the end of the
    // statement.
    av_dict_set(&s.format->metadata, "title", metadata.description.toUtf8().constData(), 0);
    av_dict_set(&s.format->metadata, "comment", metadata.magicCode.toUtf8().constData(), 0);
    av_dict_set(&s.format->metadata, "copyright", metadata.copyrightLine.toUtf8().constData(), 0);
    av_dict_set(&s.format->metadata, "artist", metadata.productName.toUtf8().constData(), 0);

    s.out = &out;
    QIODevice* target = &out;
    AVDictionary* muxerOptions = nullptr;
    if (container == Container::MP4) {
        s.scratch = std::make_unique<QTemporaryFile>();
        if (!s.scratch->open()) {
            startError_ = QStringLiteral("cannot make a scratch file");
            return;
        }
        target = s.scratch.get();
        // openForReading finds the scratch file through this pointer.
        s.format->opaque = target;
        s.format->io_open = openForReading;
        s.format->io_close2 = closeReading;
        av_dict_set(&muxerOptions, "movflags", "+faststart", 0);
    }
    // The I/O context keeps the bare pointer, so the cursor sits on the heap at an address that
    // does not change.
    s.cursor = std::make_unique<DeviceCursor>(DeviceCursor{target, target->pos()});
    s.io = deviceContext(s.cursor.get(), true);
    if (!s.io) {
        // From here on the options may hold an entry, so each early return has to free them.
        av_dict_free(&muxerOptions);
        startError_ = QStringLiteral("not enough memory for the encoder");
        return;
    }
    s.format->pb = s.io;
    // Bit-exact: no random segment id or library version, so a file can be made again.
    s.format->flags |= AVFMT_FLAG_CUSTOM_IO | AVFMT_FLAG_BITEXACT;
    s.frame->format = s.codec->pix_fmt;
    s.frame->width = size.width();
    s.frame->height = size.height();
    s.scaler = sws_getContext(size.width(), size.height(), AV_PIX_FMT_RGBA, size.width(),
                              size.height(), AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND,
                              nullptr, nullptr, nullptr);
    if (av_frame_get_buffer(s.frame, 0) < 0 || !s.scaler) {
        av_dict_free(&muxerOptions);
        startError_ = QStringLiteral("not enough memory for the encoder");
        return;
    }
    // Takes out the options it recognises and leaves the rest in the dictionary, which still needs
    // freeing.
    const int header = avformat_write_header(s.format, &muxerOptions);
    av_dict_free(&muxerOptions);
    if (header < 0) {
        startError_ = QStringLiteral("cannot write the file");
        return;
    }
}

// Defined where State is complete, as deleting it requires. A writer dropped without finish() gets
// no trailer, and an MP4 then leaves nothing in the output.
VideoAnimationWriter::~VideoAnimationWriter() = default;

// A picture of another size or pixel format is refused before it uses up a pts, so the next good
// one follows without a gap.
bool VideoAnimationWriter::addFrame(const QImage& frame, const QByteArray&) {
    State& s = *state_;
    if (!startError_.isEmpty() || frame.size() != s.size ||
        frame.format() != QImage::Format_RGBA8888_Premultiplied)
        return false;
    // The encoder may still refer to the previous picture's buffer; this gives the frame a buffer
    // of its own before it is overwritten.
    if (av_frame_make_writable(s.frame) < 0) return false;
    // Alpha is dropped: premultiplied colours are the pattern over black.
    const uint8_t* source[1] = {frame.constBits()};
    // The stride comes from the image because its rows may be longer than width * 4 bytes.
    const int sourceStride[1] = {int(frame.bytesPerLine())};
    sws_scale(s.scaler, source, sourceStride, 0, s.size.height(), s.frame->data, s.frame->linesize);
    s.frame->pts = s.nextPts++;
    return avcodec_send_frame(s.codec, s.frame) >= 0 && s.drain();
}

bool VideoAnimationWriter::finish() {
    State& s = *state_;
    // With no frame added there is no video to close, and the result is false.
    if (!startError_.isEmpty() || s.nextPts == 0) return false;
    // A null frame tells the encoder that no more will come, so drain() then runs until EOF and
    // collects the frames it held back.
    if (avcodec_send_frame(s.codec, nullptr) < 0 || !s.drain()) return false;
    // For MP4 this also runs the faststart pass, which reads the scratch file through
    // openForReading.
    if (av_write_trailer(s.format) < 0) return false;
    // avio_flush returns nothing, so a failure to write the last buffered bytes shows only in the
    // error field.
    avio_flush(s.io);
    if (s.io->error != 0) return false;
    if (!s.scratch) return true;
    if (!s.scratch->seek(0)) return false;
    QByteArray block;
    // An empty block means either the end or a read error; the scratch file's error state below
    // tells them apart.
    while (!(block = s.scratch->read(1024 * 1024)).isEmpty())
        if (s.out->write(block) != block.size()) return false;
    return s.scratch->error() == QFileDevice::NoError;
}
#else
// Empty, but still needed as a complete type so that the state_ pointer can be destroyed.
struct VideoAnimationWriter::State {};

bool VideoAnimationWriter::isAvailable(Container) { return false; }
// state_ stays null here, which is fine because the methods below do not touch it.
VideoAnimationWriter::VideoAnimationWriter(QIODevice&, Container, QSize, double, int, int,
                                           const ImageMetadata&)
    : startError_(QStringLiteral("this build has no video encoder")) {}

VideoAnimationWriter::~VideoAnimationWriter() = default;
bool VideoAnimationWriter::addFrame(const QImage&, const QByteArray&) { return false; }
bool VideoAnimationWriter::finish() { return false; }
#endif

}  // namespace mirevo
