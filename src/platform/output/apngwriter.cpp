/*
 * Builds an animated PNG out of complete single-frame PNG files. prepareFrame encodes a picture on
 * its own, and addFrame takes those bytes apart into chunks and writes them back with animation
 * chunks around the pixels. The first frame settles the file's header and trailing chunks; later
 * frames contribute only pixel data. Frames must be added in playing order, because one sequence
 * counter runs through the whole file, and finish closes it once the announced number has been
 * written.
 */
#include "platform/output/apngwriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QImageWriter>
#include <zlib.h>

#include "platform/output/imagefilewriter.h"
#include "platform/output/pngencoder.h"

namespace mirevo {

namespace {
// The array also holds a terminating zero, so its size is 9; kSignatureSize is what gets compared
// and written.
constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype kSignatureSize = 8;

// Goes through uint8_t because a plain char may be signed, and a byte above 127 would then smear
// ones over the higher bits. The bytes 00 00 01 02 give 258.
uint32_t readBigEndian(const char* p) {
    const auto* u = reinterpret_cast<const uint8_t*>(p);
    return uint32_t(u[0]) << 24 | uint32_t(u[1]) << 16 | uint32_t(u[2]) << 8 | uint32_t(u[3]);
}

void appendBigEndian(QByteArray& out, uint32_t v) {
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(bytes, 4);
}

void appendBigEndian16(QByteArray& out, uint16_t v) {
    const char bytes[2] = {char(v >> 8), char(v)};
    out.append(bytes, 2);
}

// One PNG file taken apart: IHDR's data, the whole chunks before and after the pixels, and the
// data of each IDAT chunk.
struct PngParts {
    QByteArray header;
    QByteArray before;
    std::vector<QByteArray> pixels;
    QByteArray after;
};

// Succeeds only on reaching IEND with a 13-byte IHDR and at least one IDAT seen; bytes that end
// earlier give nothing.
std::optional<PngParts> partsOf(const QByteArray& png) {
    if (png.size() < kSignatureSize || std::memcmp(png.constData(), kSignature, kSignatureSize))
        return std::nullopt;
    PngParts parts;
    qsizetype pos = kSignatureSize;
    // 12 is what a chunk takes besides its data: 4 bytes each for length, type and CRC.
    while (pos + 12 <= png.size()) {
        const qsizetype length = readBigEndian(png.constData() + pos);
        // The loop condition keeps the right side from going negative, so a length reaching past
        // the end is caught before mid() would quietly shorten it.
        if (length > png.size() - pos - 12) return std::nullopt;
        const QByteArray type = png.mid(pos + 4, 4);
        if (type == "IEND")
            return parts.header.size() == 13 && !parts.pixels.empty()
                       ? std::optional<PngParts>(std::move(parts))
                       : std::nullopt;
        // IHDR and IDAT keep their data only, since put() wraps it anew. Other chunks stay whole
        // with length and CRC, so addFrame can write them unchanged on the same side of the
        // pixels.
        if (type == "IHDR")
            parts.header = png.mid(pos + 8, length);
        else if (type == "IDAT")
            parts.pixels.push_back(png.mid(pos + 8, length));
        else
            (parts.pixels.empty() ? parts.before : parts.after) += png.mid(pos, length + 12);
        pos += length + 12;
    }
    return std::nullopt;
}

// The later frames need no metadata: Qt's writer alone makes their stand-in's chunks.
std::optional<QByteArray> plainPng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) return std::nullopt;
    return bytes;
}
}  // namespace

ApngWriter::ApngWriter(QIODevice& out, QSize size, int frameCount, double framesPerSecond,
                       ImageMetadata metadata, ImageEncodeOptions encoding)
    : out_(out),
      size_(size),
      frameCount_(frameCount),
      delay_(delayFor(framesPerSecond)),
      metadata_(std::move(metadata)),
      encoding_(encoding) {}

ApngWriter::Delay ApngWriter::delayFor(double framesPerSecond) {
    // Hundredths of a frame per second: 20 gives 1/20, 29.97 gives 100/2997.
    const double hundredths = std::round(framesPerSecond * 100.0);
    // The clamp keeps the denominator non-zero and within 16 bits: a rate of 0 becomes 100/1, a
    // hundred seconds per frame, and rates above 655.35 are held there.
    uint32_t denominator = uint32_t(std::clamp(hundredths, 1.0, 65535.0));
    uint32_t numerator = 100;
    const uint32_t common = std::gcd(numerator, denominator);
    return {uint16_t(numerator / common), uint16_t(denominator / common)};
}

// The CRC covers type and data but not the length, hence the offset of 4 and the size plus 4. A
// short write counts as failure.
bool ApngWriter::put(const char* type, const QByteArray& data) {
    QByteArray chunk;
    chunk.reserve(data.size() + 12);
    appendBigEndian(chunk, uint32_t(data.size()));
    chunk.append(type, 4);
    chunk.append(data);
    appendBigEndian(chunk, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(chunk.constData() + 4),
                                          uInt(data.size() + 4))));
    return out_.write(chunk) == chunk.size();
}

QByteArray ApngWriter::frameControl(uint32_t sequence) const {
    QByteArray data;
    appendBigEndian(data, sequence);
    appendBigEndian(data, uint32_t(size_.width()));
    appendBigEndian(data, uint32_t(size_.height()));
    appendBigEndian(data, 0);  // x offset
    appendBigEndian(data, 0);  // y offset
    appendBigEndian16(data, delay_.numerator);
    appendBigEndian16(data, delay_.denominator);
    data.append(char(0));  // dispose: none
    data.append(char(0));  // blend: source, so a frame replaces the one before
    return data;
}

// Reads only members set in the constructor, so it does not depend on which frames were already
// added. A wrong size or a failed encoding gives empty bytes, which addFrame then refuses.
QByteArray ApngWriter::prepareFrame(const QImage& frame, int index) const {
    if (frame.size() != size_) return {};
    const auto png = index == 0 ? ImageFileWriter::encodedImage(
                                      frame, ImageFileWriter::FileFormat::PNG, metadata_, encoding_)
                                : PngEncoder::encoded(frame, plainPng);
    return png.value_or(QByteArray());
}

// A false result does not take back bytes already written to the device.
bool ApngWriter::addFrame(const QImage& frame, const QByteArray& prepared) {
    if (framesWritten_ >= frameCount_ || frame.size() != size_) return false;
    const bool first = framesWritten_ == 0;
    const auto parts = partsOf(prepared);
    if (!parts) return false;
    if (first) {
        header_ = parts->header;
        trailer_ = parts->after;
        QByteArray control;
        // The count goes out before the frames do, which is why finish insists on exactly this
        // many.
        appendBigEndian(control, uint32_t(frameCount_));
        appendBigEndian(control, 0);  // loops forever
        // acTL has to come before the first IDAT, and fcTL directly announces the frame's pixels.
        // The chain stops at the first failed write.
        if (out_.write(kSignature, kSignatureSize) != kSignatureSize || !put("IHDR", header_) ||
            !put("acTL", control) || out_.write(parts->before) != parts->before.size() ||
            !put("fcTL", frameControl(sequence_++)))
            return false;
        for (const QByteArray& data : parts->pixels)
            if (!put("IDAT", data)) return false;
    } else {
        // Qt could choose another pixel layout for a frame; the file has one for all.
        if (parts->header != header_) return false;
        if (!put("fcTL", frameControl(sequence_++))) return false;
        for (const QByteArray& data : parts->pixels) {
            QByteArray sequenced;
            sequenced.reserve(data.size() + 4);
            // fcTL and fdAT share one numbering, while IDAT has none. If the second frame has two
            // pixel chunks, the numbers run fcTL 0, fcTL 1, fdAT 2, fdAT 3, and the third frame's
            // fcTL gets 4.
            appendBigEndian(sequenced, sequence_++);
            sequenced.append(data);
            if (!put("fdAT", sequenced)) return false;
        }
    }
    ++framesWritten_;
    return true;
}

bool ApngWriter::finish() {
    if (framesWritten_ != frameCount_) return false;
    return out_.write(trailer_) == trailer_.size() && put("IEND", QByteArray());
}

}  // namespace mirevo
