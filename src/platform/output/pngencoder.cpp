#include "core/render/threadsanitizer.h"

#ifdef MIREVO_THREAD_SANITIZER
#include <atomic>
#include <thread>
#else
// oneTBB first: it has a member named emit, which Qt defines as a macro.
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>
#include <tbb/task_group.h>
#endif
#include <zlib.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/output/pngencoder.h"

namespace mirevo {

namespace {
constexpr std::array<char, 8> kSignature = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
constexpr int kFilterCount = 5;  // None, Sub, Up, Average, Paeth
constexpr size_t kPixelBytes = 4;
// Qt converts larger images on its own thread pool; blocks below this stay on the caller's core.
constexpr qsizetype kConvertBlockPixels = 65536;

uint32_t readBigEndian(const char* p) {
    const auto* u = reinterpret_cast<const uint8_t*>(p);
    return uint32_t(u[0]) << 24 | uint32_t(u[1]) << 16 | uint32_t(u[2]) << 8 | uint32_t(u[3]);
}

void writeBigEndian(char* p, uint32_t v) {
    p[0] = char(v >> 24);
    p[1] = char(v >> 16);
    p[2] = char(v >> 8);
    p[3] = char(v);
}

// The slow encoder's file around its pixels: IHDR's data, and the chunks before and after the
// IDAT run, each still whole (length, type, data, CRC).
struct ChunkTemplate {
    QByteArray header;
    QByteArray before;
    QByteArray after;
};

std::optional<ChunkTemplate> chunkTemplate(const QByteArray& png) {
    if (png.size() < qsizetype(kSignature.size()) ||
        std::memcmp(png.constData(), kSignature.data(), kSignature.size()) != 0)
        return std::nullopt;
    ChunkTemplate out;
    enum class Stage { Header, Before, Pixels, After } stage = Stage::Header;
    qsizetype pos = kSignature.size();
    while (pos + 12 <= png.size()) {
        const qsizetype length = readBigEndian(png.constData() + pos);
        if (length > png.size() - pos - 12) return std::nullopt;
        const QByteArray type = png.mid(pos + 4, 4);
        const QByteArray whole = png.mid(pos, length + 12);
        pos += length + 12;
        if (type == "IEND")
            return stage == Stage::Pixels || stage == Stage::After
                       ? std::optional<ChunkTemplate>(out)
                       : std::nullopt;
        if (stage == Stage::Header) {
            if (type != "IHDR" || length != 13) return std::nullopt;
            out.header = whole.mid(8, 13);
            stage = Stage::Before;
        } else if (type == "IDAT") {
            if (stage == Stage::After) return std::nullopt;
            stage = Stage::Pixels;
        } else if (stage == Stage::Before) {
            out.before += whole;
        } else {
            stage = Stage::After;
            out.after += whole;
        }
    }
    return std::nullopt;
}

// Runs work(0) .. work(count - 1) on every core (or threads of them), in any order.
template <class Work>
void forEachIndex(int count, [[maybe_unused]] int threads, const Work& work) {
#ifdef MIREVO_THREAD_SANITIZER
    // The packaged oneTBB is not instrumented, so the thread sanitizer cannot see its hand-offs;
    // plain threads claim the same strips instead.
    std::atomic<int> next{0};
    const auto worker = [&] {
        for (int i = next++; i < count; i = next++) work(i);
    };
    const int cores =
        threads > 0 ? threads : int(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> helpers;
    for (int t = 1; t < std::min(cores, count); ++t) helpers.emplace_back(worker);
    worker();
    for (std::thread& t : helpers) t.join();
#else
    tbb::parallel_for(0, count, work);
#endif
}

bool isPlainRgba8(const QByteArray& header) {
    // Bit depth 8, colour type 6, deflate, adaptive filters, no interlace.
    return header.size() == 13 && header.mid(8) == QByteArray("\x08\x06\x00\x00\x00", 5);
}

struct Strip {
    std::vector<uint8_t> deflated;
    uLong adler = 1;
    uLong length = 0;
    bool ok = false;
};

// Straight R, G, B, A rows as Qt's writer gets them: each row converted to ARGB32 by Qt itself,
// whose unpremultiply (rounding, SIMD path) we then match by construction.
class StraightRows {
public:
    StraightRows(const QImage& image, int y0, int y1) : image_(image), next_(y0), end_(y1) {
        blockRows_ = int(std::max<qsizetype>(1, kConvertBlockPixels / std::max(1, image.width())));
    }

    // The next row, or nullptr after the last (or when Qt could not convert); valid until the
    // call after next.
    const uint8_t* next() {
        if (next_ >= end_ || failed_) return nullptr;
        if (const uint8_t* row = asItStands(next_)) {
            ++next_;
            return row;
        }
        if ((next_ < blockStart_ || next_ >= blockEnd_) && !load()) return nullptr;
        const auto* argb =
            reinterpret_cast<const uint32_t*>(block_.constScanLine(next_ - blockStart_));
        std::vector<uint8_t>& row = rows_[parity_ ^= 1];
        const int width = image_.width();
        row.resize(size_t(width) * 4);
        for (int x = 0; x < width; ++x) {
            // ARGB32 pixels are 0xAARRGGBB words.
            const uint32_t p = argb[x];
            row[4 * x] = uint8_t(p >> 16);
            row[4 * x + 1] = uint8_t(p >> 8);
            row[4 * x + 2] = uint8_t(p);
            row[4 * x + 3] = uint8_t(p >> 24);
        }
        ++next_;
        return row.data();
    }

    bool failed() const { return failed_; }

private:
    // The row itself when its bytes are already straight R, G, B, A: always in RGBA8888, and in
    // its premultiplied form when every pixel is opaque, which Qt's unpremultiply leaves alone.
    const uint8_t* asItStands(int y) const {
        const uint8_t* row = image_.constScanLine(y);
        if (image_.format() == QImage::Format_RGBA8888) return row;
        if (image_.format() != QImage::Format_RGBA8888_Premultiplied) return nullptr;
        const int width = image_.width();
        uint8_t alpha = 0xFF;
        for (int x = 0; x < width; ++x) alpha &= row[4 * x + 3];
        return alpha == 0xFF ? row : nullptr;
    }

    bool load() {
        blockStart_ = next_;
        blockEnd_ = std::min(end_, next_ + blockRows_);
        const QImage view(image_.constScanLine(blockStart_), image_.width(),
                          blockEnd_ - blockStart_, image_.bytesPerLine(), image_.format());
        block_ = view.convertToFormat(QImage::Format_ARGB32);
        failed_ = block_.isNull();
        return !failed_;
    }

    const QImage& image_;
    int next_;
    int end_;
    int blockRows_;
    int blockStart_ = 0;
    int blockEnd_ = 0;
    QImage block_;
    std::array<std::vector<uint8_t>, 2> rows_;
    int parity_ = 0;
    bool failed_ = false;
};

int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The sum of the bytes' magnitudes read as signed: min(v, 256 - v) each.
uint64_t signedMagnitudeSum(const uint8_t* v, size_t size) {
    uint64_t sum = 0;
    size_t i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    __m128i sums = zero;
    for (; i + 16 <= size; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + i));
        sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_min_epu8(x, _mm_sub_epi8(zero, x)), zero));
    }
    sum = uint64_t(_mm_cvtsi128_si64(sums)) +
          uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
#endif
    for (; i < size; ++i) sum += v[i] < 128 ? v[i] : 256 - v[i];
    return sum;
}

// Every filter of the row, and the one whose bytes, read as signed, sum smallest in magnitude
// (the first on a tie): libpng's choice, so the files stay as small as Qt's.
uint8_t filteredRow(const uint8_t* row, const uint8_t* above, size_t rowBytes,
                    std::array<std::vector<uint8_t>, kFilterCount>& out) {
    // One simple loop per filter, so that the compiler can vectorise them.
    const size_t first = std::min(kPixelBytes, rowBytes);
    uint8_t* sub = out[1].data();
    uint8_t* up = out[2].data();
    uint8_t* average = out[3].data();
    uint8_t* pae = out[4].data();
    std::memcpy(out[0].data(), row, rowBytes);
    for (size_t i = 0; i < first; ++i) {
        sub[i] = row[i];
        average[i] = uint8_t(row[i] - (above[i] >> 1));
        pae[i] = uint8_t(row[i] - above[i]);
    }
    for (size_t i = first; i < rowBytes; ++i) sub[i] = uint8_t(row[i] - row[i - kPixelBytes]);
    for (size_t i = 0; i < rowBytes; ++i) up[i] = uint8_t(row[i] - above[i]);
    for (size_t i = first; i < rowBytes; ++i)
        average[i] = uint8_t(row[i] - ((row[i - kPixelBytes] + above[i]) >> 1));
    for (size_t i = first; i < rowBytes; ++i)
        pae[i] = uint8_t(row[i] - paeth(row[i - kPixelBytes], above[i], above[i - kPixelBytes]));
    uint8_t best = 0;
    uint64_t bestSum = UINT64_MAX;
    for (int f = 0; f < kFilterCount; ++f) {
        const uint64_t sum = signedMagnitudeSum(out[f].data(), rowBytes);
        if (sum < bestSum) {
            bestSum = sum;
            best = uint8_t(f);
        }
    }
    return best;
}

// Rows y0 .. y1 - 1 of image; the row above y0 is the image's row y0 - 1, or none when top.
Strip deflatedStrip(const QImage& image, int y0, int y1, bool top, bool last) {
    Strip strip;
    const size_t rowBytes = size_t(image.width()) * 4;
    std::vector<uint8_t> filtered((rowBytes + 1) * size_t(y1 - y0));
    StraightRows rows(image, top ? y0 : y0 - 1, y1);
    const std::vector<uint8_t> zeros(top ? rowBytes : 0, 0);
    const uint8_t* above = top ? zeros.data() : rows.next();
    uint8_t* out = filtered.data();
    std::array<std::vector<uint8_t>, kFilterCount> candidates;
    for (auto& c : candidates) c.resize(rowBytes);
    while (const uint8_t* row = rows.next()) {
        *out = filteredRow(row, above, rowBytes, candidates);
        std::memcpy(out + 1, candidates[*out].data(), rowBytes);
        out += rowBytes + 1;
        above = row;
    }
    if (rows.failed()) return strip;

    z_stream z{};
    // Z_FILTERED, as libpng does for filtered rows: about 4 % smaller than the default strategy.
    if (deflateInit2(&z, PngEncoder::kCompressionLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_FILTERED) !=
        Z_OK)
        return strip;
    // Room for the sync-flush marker on top of the bound for a finished stream.
    strip.deflated.resize(deflateBound(&z, uLong(filtered.size())) + 16);
    z.next_in = filtered.data();
    z.avail_in = uInt(filtered.size());
    z.next_out = strip.deflated.data();
    z.avail_out = uInt(strip.deflated.size());
    // A sync flush ends on a byte boundary without a final block, so strips concatenate.
    const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    strip.ok = (last ? rc == Z_STREAM_END : rc == Z_OK) && z.avail_in == 0;
    strip.deflated.resize(strip.deflated.size() - z.avail_out);
    // The bound is about the raw size: hundreds of strips held at it would cost a bitmap's worth.
    strip.deflated.shrink_to_fit();
    deflateEnd(&z);
    strip.length = uLong(filtered.size());
    strip.adler = adler32(1, filtered.data(), uInt(filtered.size()));
    return strip;
}

void appendChunk(QByteArray& out, const char* type, const QByteArray& data);

// Writes the zlib stream as IDAT chunks of at most kIdatChunkBytes. Only the chunk being filled
// is held here: finished ones are in out, which may be handed on between writes.
class IdatWriter {
public:
    explicit IdatWriter(QByteArray& out) : out_(out) {}

    void write(const uint8_t* data, size_t size) {
        while (size > 0) {
            if (chunk_.size() == PngEncoder::kIdatChunkBytes) close();
            const size_t n = std::min(size, size_t(PngEncoder::kIdatChunkBytes - chunk_.size()));
            chunk_.append(reinterpret_cast<const char*>(data), qsizetype(n));
            data += n;
            size -= n;
        }
    }

    void close() {
        if (chunk_.isEmpty()) return;
        appendChunk(out_, "IDAT", chunk_);
        chunk_.clear();
    }

private:
    QByteArray& out_;
    QByteArray chunk_;
};

void appendChunk(QByteArray& out, const char* type, const QByteArray& data) {
    char length[4];
    writeBigEndian(length, uint32_t(data.size()));
    out.append(length, 4);
    const qsizetype typeAt = out.size();
    out.append(type, 4);
    out.append(data);
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(out.constData() + typeAt), uInt(data.size() + 4));
    char crcBytes[4];
    writeBigEndian(crcBytes, uint32_t(crc));
    out.append(crcBytes, 4);
}
}  // namespace

bool PngEncoder::handlesFormat(QImage::Format format) {
    return format == QImage::Format_RGBA8888_Premultiplied ||
           format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGBA8888 ||
           format == QImage::Format_ARGB32;
}

int PngEncoder::rowsPerStrip(QSize size) {
    const qsizetype filteredRow = qsizetype(size.width()) * 4 + 1;
    return int(std::clamp<qsizetype>(kStripBytes / filteredRow, 1, std::max(1, size.height())));
}

int PngEncoder::bandRows(QSize size, qsizetype bandBytes, int threads) {
#ifdef MIREVO_THREAD_SANITIZER
    const int cores =
        threads > 0 ? threads : int(std::max(1u, std::thread::hardware_concurrency()));
#else
    const int cores = threads > 0 ? threads : tbb::this_task_arena::max_concurrency();
#endif
    const qsizetype round = qsizetype(rowsPerStrip(size)) * std::max(1, cores);
    const qsizetype rows = bandBytes / std::max<qsizetype>(1, qsizetype(size.width()) * 4);
    const qsizetype whole = std::max<qsizetype>(1, rows / round) * round;
    return int(std::clamp<qsizetype>(whole, 1, std::max(1, size.height())));
}

namespace {
bool bandedEncode(QSize size, int bandRows, const PngEncoder::BandSource& band,
                  const PngEncoder::SlowEncoder& slowEncoder, const QImage* whole,
                  const PngEncoder::ByteSink& sink, int threads) {
    if (size.isEmpty()) return false;
    const int height = size.height();
    const int stripRows = PngEncoder::rowsPerStrip(size);
    const int stripCount = (height + stripRows - 1) / stripRows;
    // Whole strips per band, so the strips (and so the bytes) are the same for any band size.
    const int stripsPerBand = std::clamp(bandRows / stripRows, 1, stripCount);

    QByteArray out;
    QByteArray after;
    IdatWriter idat(out);
    // What is finished goes on at once: only the bands in flight are ever held.
    const auto handOn = [&] {
        const bool ok = out.isEmpty() || sink(out.constData(), size_t(out.size()));
        out.clear();
        return ok;
    };
    uLong adler = 1;
    // Rows first .. of the band starting at strip first, from the row above it (for the filters
    // of its first row).
    const auto bandStart = [&](int first) { return std::max(0, first * stripRows - 1); };
    const auto bandEnd = [&](int first) {
        return std::min(height, std::min(stripCount, first + stripsPerBand) * stripRows);
    };
    const auto fetch = [&](int first) {
        const int b0 = bandStart(first), b1 = bandEnd(first);
        QImage rows = band(b0, b1);
        const bool usable = !rows.isNull() && rows.width() == size.width() &&
                            rows.height() == b1 - b0 && PngEncoder::handlesFormat(rows.format());
        return usable ? rows : QImage();
    };
    QImage next = fetch(0);
    for (int first = 0; first < stripCount; first += stripsPerBand) {
        const int last = std::min(stripCount, first + stripsPerBand);
        const int b0 = bandStart(first);
        const QImage rows = next;
        if (rows.isNull()) return false;
        if (first == 0) {
            // The whole picture's copy keeps its text, resolution and colour space.
            const QImage standIn = (whole ? *whole : rows).copy(0, 0, 1, 1);
            const auto standInPng = slowEncoder(standIn);
            if (!standInPng) return false;
            const auto chunks = chunkTemplate(*standInPng);
            if (!chunks) return false;
            if (!isPlainRgba8(chunks->header)) {
                if (!whole) return false;
                const auto slow = slowEncoder(*whole);
                return slow && !slow->isEmpty() && sink(slow->constData(), size_t(slow->size()));
            }
            out.append(kSignature.data(), kSignature.size());
            QByteArray header = chunks->header;
            writeBigEndian(header.data(), uint32_t(size.width()));
            writeBigEndian(header.data() + 4, uint32_t(height));
            appendChunk(out, "IHDR", header);
            out.append(chunks->before);
            after = chunks->after;
            // Window 32K, default level: what zlib itself puts before a level-6 stream.
            const uint8_t zlibHeader[2] = {0x78, 0x9c};
            idat.write(zlibHeader, 2);
        }
        std::vector<Strip> strips(size_t(last - first));
        const auto deflateBand = [&] {
            forEachIndex(last - first, threads, [&](int i) {
                const int s = first + i;
                const int sy0 = s * stripRows;
                const int sy1 = std::min(height, sy0 + stripRows);
                strips[size_t(i)] =
                    deflatedStrip(rows, sy0 - b0, sy1 - b0, s == 0, s == stripCount - 1);
            });
        };
        // The next band is made while this one is deflated: neither waits for the other's tail.
        // Not under a thread limit, though: the band's maker may use as many threads again.
#ifdef MIREVO_THREAD_SANITIZER
        const bool overlap = false;
#else
        const bool overlap = threads <= 0;
#endif
        if (last < stripCount && overlap) {
#ifndef MIREVO_THREAD_SANITIZER
            tbb::task_group group;
            group.run([&] { next = fetch(last); });
            deflateBand();
            group.wait();
#endif
        } else {
            deflateBand();
            if (last < stripCount) next = fetch(last);
        }
        for (Strip& strip : strips) {
            if (!strip.ok) return false;
            adler = adler32_combine(adler, strip.adler, z_off_t(strip.length));
            idat.write(strip.deflated.data(), strip.deflated.size());
            std::vector<uint8_t>().swap(strip.deflated);
        }
        if (!handOn()) return false;
    }
    uint8_t trailer[4];
    writeBigEndian(reinterpret_cast<char*>(trailer), uint32_t(adler));
    idat.write(trailer, 4);
    idat.close();

    out.append(after);
    appendChunk(out, "IEND", QByteArray());
    return handOn();
}

// The encode on at most threads cores (0: all), the caller's among them.
bool limitedEncode(QSize size, int bandRows, const PngEncoder::BandSource& band,
                   const PngEncoder::SlowEncoder& slowEncoder, const QImage* whole,
                   const PngEncoder::ByteSink& sink, int threads) {
#ifndef MIREVO_THREAD_SANITIZER
    if (threads > 0) {
        tbb::task_arena arena(threads);
        return arena.execute(
            [&] { return bandedEncode(size, bandRows, band, slowEncoder, whole, sink, threads); });
    }
#endif
    return bandedEncode(size, bandRows, band, slowEncoder, whole, sink, threads);
}

// The whole file in memory, from an encode that writes it out.
template <class Encode>
std::optional<QByteArray> collected(const Encode& encode) {
    QByteArray bytes;
    const bool ok = encode([&bytes](const char* data, size_t size) {
        bytes.append(data, qsizetype(size));
        return true;
    });
    return ok ? std::optional<QByteArray>(bytes) : std::nullopt;
}

QImage rowsOf(const QImage& image, int y0, int y1) {
    return QImage(image.constScanLine(y0), image.width(), y1 - y0, image.bytesPerLine(),
                  image.format());
}
}  // namespace

bool PngEncoder::writeBands(QSize size, int bandRows, const BandSource& band,
                            const SlowEncoder& slowEncoder, const ByteSink& sink, int threads) {
    return limitedEncode(size, bandRows, band, slowEncoder, nullptr, sink, threads);
}

std::optional<QByteArray> PngEncoder::encodedBands(QSize size, int bandRows, const BandSource& band,
                                                   const SlowEncoder& slowEncoder, int threads) {
    return collected([&](const ByteSink& sink) {
        return writeBands(size, bandRows, band, slowEncoder, sink, threads);
    });
}

bool PngEncoder::write(const QImage& image, const SlowEncoder& slowEncoder, const ByteSink& sink,
                       int threads) {
    if (image.isNull()) return false;
    if (!handlesFormat(image.format())) {
        const auto slow = slowEncoder(image);
        return slow && !slow->isEmpty() && sink(slow->constData(), size_t(slow->size()));
    }
    // One band: every strip of the picture in flight at once.
    return limitedEncode(
        image.size(), image.height(), [&image](int y0, int y1) { return rowsOf(image, y0, y1); },
        slowEncoder, &image, sink, threads);
}

std::optional<QByteArray> PngEncoder::encoded(const QImage& image, const SlowEncoder& slowEncoder,
                                              int threads) {
    if (image.isNull()) return std::nullopt;
    if (!handlesFormat(image.format())) return slowEncoder(image);
    return collected(
        [&](const ByteSink& sink) { return write(image, slowEncoder, sink, threads); });
}

}  // namespace mirevo
