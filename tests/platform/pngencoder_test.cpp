/*
 * Compares a fast, multi-threaded PNG encoder with the slower route through Qt. Pictures come from
 * a seeded generator or from the renderer, go through both encoders, and the resulting files are
 * split into chunks and compared piece by piece. Pixel data is decoded twice, by zlib with a small
 * unfilter loop and by Qt, so that neither decoder has to be taken on its word. The band and sink
 * tests hand the encoder one picture whole, in slices and through a callback, and require the same
 * bytes each time.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "core/render/threadsanitizer.h"
#ifndef MIREVO_THREAD_SANITIZER
#include <tbb/info.h>
#include <tbb/task_arena.h>
#endif
#include <array>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include <QColorSpace>
#include <QImage>

#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"
#include "core/render/bitmap.h"
#include "core/render/renderer.h"
#include "platform/output/bitmapimage.h"
#include "platform/output/imagefilewriter.h"
#include "platform/output/pngencoder.h"

using namespace mirevo;

namespace {
struct Chunk {
    QByteArray type;
    QByteArray data;
};

// The cast to unsigned bytes matters: a plain char of 0xFF may be -1 and would smear ones over the
// higher bytes. Example: 00 00 01 02 gives 258.
uint32_t bigEndian(const char* p) {
    const auto* u = reinterpret_cast<const uint8_t*>(p);
    return uint32_t(u[0]) << 24 | uint32_t(u[1]) << 16 | uint32_t(u[2]) << 8 | uint32_t(u[3]);
}

// Every chunk of a PNG file, checking the signature, each CRC and that IEND ends the file.
std::vector<Chunk> chunksOf(const QByteArray& png) {
    std::vector<Chunk> chunks;
    EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    qsizetype pos = 8;
    // A chunk is at least 12 bytes: four each for length, type and CRC, with the data between type
    // and CRC.
    while (pos + 12 <= png.size()) {
        const qsizetype length = bigEndian(png.constData() + pos);
        EXPECT_LE(length, png.size() - pos - 12);
        // EXPECT_LE only records the failure, so the break is what keeps the CRC and the copies
        // below inside the buffer.
        if (length > png.size() - pos - 12) break;
        // The CRC covers type and data but not the length field, hence the start at pos + 4 and
        // the length + 4 bytes.
        const uLong crc =
            crc32(0, reinterpret_cast<const Bytef*>(png.constData() + pos + 4), uInt(length + 4));
        EXPECT_EQ(crc, bigEndian(png.constData() + pos + 8 + length)) << "chunk at " << pos;
        chunks.push_back({png.mid(pos + 4, 4), png.mid(pos + 8, length)});
        pos += length + 12;
    }
    // Holds only when the last chunk ends exactly at the end of the file; trailing bytes or a
    // chunk cut short leave pos elsewhere.
    EXPECT_EQ(pos, png.size());
    EXPECT_FALSE(chunks.empty());
    if (!chunks.empty()) {
        EXPECT_EQ(chunks.back().type, "IEND");
    }
    return chunks;
}

// The chunks that are not pixel data, in order.
std::vector<QByteArray> metadataChunks(const std::vector<Chunk>& chunks) {
    // The type is joined to the data so that comparing two lists checks kind, contents and order
    // at once. IDAT is left out because two encoders may compress and split the same pixels
    // differently.
    std::vector<QByteArray> out;
    for (const Chunk& c : chunks)
        if (c.type != "IDAT") out.push_back(c.type + c.data);
    return out;
}

// Decodes the pixel data with zlib alone (stream, Adler-32, filters), not with libpng.
QByteArray rowsByZlib(const std::vector<Chunk>& chunks, int width, int height) {
    // All IDAT chunks together carry one zlib stream, and a chunk may end in the middle of it, so
    // they are joined before inflating.
    QByteArray stream;
    for (const Chunk& c : chunks)
        if (c.type == "IDAT") stream += c.data;
    const size_t rowBytes = size_t(width) * 4;
    // Each row has one filter byte in front of its pixels. The extra byte at the end lets a stream
    // that is one byte too long show up in rawSize: a 1x1 picture must give 5 bytes into a buffer
    // of 6.
    std::vector<uint8_t> raw((rowBytes + 1) * size_t(height) + 1);
    uLongf rawSize = uLongf(raw.size());
    EXPECT_EQ(uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(stream.constData()),
                         uLong(stream.size())),
              Z_OK);
    EXPECT_EQ(rawSize, raw.size() - 1);
    QByteArray rows(qsizetype(rowBytes) * height, '\0');
    auto* out = reinterpret_cast<uint8_t*>(rows.data());
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = raw.data() + y * (rowBytes + 1);
        const uint8_t* above = y > 0 ? out + (y - 1) * rowBytes : nullptr;
        uint8_t* row = out + y * rowBytes;
        // Undoes the row filter byte by byte. a is the same channel of the pixel to the left, b
        // the one above, c the one above left; outside the picture they count as 0. They are read
        // from the decoded output, so rows must go top down and bytes left to right.
        for (size_t i = 0; i < rowBytes; ++i) {
            const int a = i >= 4 ? row[i - 4] : 0;
            const int b = above ? above[i] : 0;
            const int c = i >= 4 && above ? above[i - 4] : 0;
            const int p = a + b - c;
            const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            // Picks the neighbour closest to a + b - c, with ties going to a, then b. For a=100,
            // b=50, c=60 the estimate is 90, the distances are 10, 40 and 30, and a wins.
            const int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            const int predictor[5] = {0, a, b, (a + b) / 2, paeth};
            EXPECT_LE(in[0], 4);
            // The sum wraps modulo 256 as the filters require: 200 + 100 gives 44. The clamp keeps
            // a bad filter byte, already reported above, from indexing past the table.
            row[i] = uint8_t(in[1 + i] + predictor[std::min<int>(in[0], 4)]);
        }
    }
    return rows;
}

// Both encoders' files end up in the same straight-alpha layout, so images can be compared
// directly. Data that cannot be read gives a null image.
QImage decoded(const QByteArray& png) {
    QImage image = QImage::fromData(png, "png");
    return image.convertToFormat(QImage::Format_RGBA8888);
}

// Takes width * 4 bytes of each row, so the image must have four bytes per pixel. The result has
// the same layout as that of rowsByZlib.
QByteArray bytesOf(const QImage& rgba) {
    QByteArray out;
    for (int y = 0; y < rgba.height(); ++y)
        out.append(reinterpret_cast<const char*>(rgba.constScanLine(y)), rgba.width() * 4);
    return out;
}

// Both encoders are given the same description, so their text chunks must agree. Its last
// character is outside ASCII and so tests the text encoding too.
ImageMetadata sampleMetadata() {
    ImageMetadata meta;
    meta.description =
        QString::fromUtf8("Wavy Zoom:0.50 Waff:none RipF:1.0 Cool No Symmetry \u00e9");
    return meta;
}

std::optional<QByteArray> fastPng(const QImage& image, int threads) {
    const auto encode = [&] {
        return ImageFileWriter::encodedImage(image, ImageFileWriter::FileFormat::PNG,
                                             sampleMetadata());
    };
#ifdef MIREVO_THREAD_SANITIZER
    // Without oneTBB (see the encoder) every run uses all cores.
    (void)threads;
    return encode();
#else
    // Parallel work started inside execute() is limited to this arena's thread count, so the
    // encoder needs no parameter for it here.
    tbb::task_arena arena(threads);
    return arena.execute(encode);
#endif
}

int allCores() {
#ifdef MIREVO_THREAD_SANITIZER
    // hardware_concurrency() may return 0 when the count is unknown, so at least one is assumed.
    return int(std::max(1u, std::thread::hardware_concurrency()));
#else
    return tbb::info::default_concurrency();
#endif
}

// A failed encode becomes an empty array, which decodes to a null image.
QByteArray slowPng(const QImage& image) {
    return ImageFileWriter::slowEncodedImage(image, ImageFileWriter::FileFormat::PNG,
                                             sampleMetadata())
        .value_or(QByteArray());
}

// Raw premultiplied bytes straight into the image, as the renderer writes them (even values a
// premultiplied image should not hold, so those go the same way as in Qt's writer too).
QImage rawPicture(int width, int height, QImage::Format format, uint32_t seed, bool everyPair) {
    QImage image(width, height, format);
    // The standard fixes the output of this generator, so a seed gives the same picture on each
    // run.
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            uint8_t* p = row + 4 * x;
            if (everyPair) {
                // Colour x under alpha y, and everything else around it.
                p[0] = uint8_t(x);
                // Never above the alpha y, so this channel is a valid premultiplied value, while
                // p[0] goes beyond it when x > y. At x=200, y=100 the bytes are 200, 100, 55, 100.
                p[1] = uint8_t(std::min(x, y));
                p[2] = uint8_t(255 - x);
                p[3] = uint8_t(y);
            } else {
                const uint32_t r = random();
                // An odd top byte makes the pixel opaque, an even one is the alpha itself: 0x81
                // gives 255, 0x80 gives 128. About half the pixels are therefore opaque.
                const uint8_t a = (r >> 24) & 1 ? 255 : uint8_t(r >> 24);
                const uint32_t p32 =
                    Bitmap::premultipliedPixel(uint8_t(r), uint8_t(r >> 8), uint8_t(r >> 16), a);
                std::memcpy(p, &p32, 4);
                // Rows below the middle repeat the row above, which gives the compressor long
                // matches next to the noise. With height 23, rows 12 to 22 all equal row 11. Row 0
                // never gets here, so there is always a row to copy from.
                if (y > height / 2) std::memcpy(p, row - image.bytesPerLine() + 4 * x, 4);
            }
        }
    }
    return image;
}

struct Case {
    const char* name;
    int width;
    int height;
    QImage::Format format;
    bool everyPair;
};

// The everyPair cases are 256x256 because x and y stand for byte values there. In the strip case
// 1777 = 4 * 435 + 37, so the fifth strip has 37 rows.
const Case kCases[] = {
    {"one opaque pixel", 1, 1, QImage::Format_RGBA8888_Premultiplied, false},
    {"every colour under every alpha", 256, 256, QImage::Format_RGBA8888_Premultiplied, true},
    {"odd sizes", 37, 23, QImage::Format_RGBA8888_Premultiplied, false},
    // Strips of 435 rows: the last one is short.
    {"strips not dividing the height", 301, 1777, QImage::Format_RGBA8888_Premultiplied, false},
    {"a row longer than a strip", 140000, 3, QImage::Format_RGBA8888_Premultiplied, false},
    {"ARGB32 premultiplied", 256, 256, QImage::Format_ARGB32_Premultiplied, true},
    {"straight RGBA", 129, 700, QImage::Format_RGBA8888, false},
    {"straight ARGB", 65, 9, QImage::Format_ARGB32, false},
};
}  // namespace

TEST(PngEncoder, MatchesQtsPixelsAndMetadataOnAnyThreadCount) {
    const int all = allCores();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QImage image = rawPicture(c.width, c.height, c.format, 7, c.everyPair);
        const QByteArray slow = slowPng(image);
        const QImage expected = decoded(slow);
        // Without this, two files that both fail to decode would compare as equal null images.
        ASSERT_FALSE(expected.isNull());
        const auto slowChunks = chunksOf(slow);

        std::optional<QByteArray> first;
        // The one-thread file becomes the reference for the other runs, so a strip layout or order
        // that depends on scheduling shows as a byte difference.
        for (int threads : {1, 2, all}) {
            SCOPED_TRACE(threads);
            const auto fast = fastPng(image, threads);
            ASSERT_TRUE(fast.has_value());
            if (!first) first = fast;
            EXPECT_EQ(*fast, *first) << "bytes depend on the thread count";

            const auto chunks = chunksOf(*fast);
            EXPECT_EQ(metadataChunks(chunks), metadataChunks(slowChunks));
            for (const Chunk& chunk : chunks)
                EXPECT_LE(chunk.data.size(), PngEncoder::kIdatChunkBytes);
            // The expected rows are straight RGBA, so the file must store unpremultiplied colour
            // with four 8-bit channels, even for premultiplied input.
            EXPECT_EQ(rowsByZlib(chunks, c.width, c.height), bytesOf(expected));
            const QImage back = decoded(*fast);
            ASSERT_EQ(back.size(), expected.size());
            EXPECT_TRUE(back == expected);
        }
    }
}

TEST(PngEncoder, LeavesOtherFormatsToQt) {
    QImage opaque(19, 11, QImage::Format_RGB32);
    opaque.fill(QColor(10, 200, 30));
    const QImage grey = opaque.convertToFormat(QImage::Format_Grayscale8);
    // Compares whole files, not just pixels: for a format without alpha and for a one-byte format
    // the result must be byte for byte that of the slow route.
    for (const QImage& image : {opaque, grey}) EXPECT_EQ(*fastPng(image, 2), slowPng(image));
    EXPECT_FALSE(fastPng(QImage(), 2).has_value());
}

TEST(PngEncoder, CarriesThePicturesOwnTextResolutionAndColourSpace) {
    QImage image = rawPicture(40, 30, QImage::Format_RGBA8888_Premultiplied, 3, false);
    image.setText(QStringLiteral("Comment"),
                  QStringLiteral("a comment that is long enough to be compressed"));
    // The two axes differ so that swapping them would be noticed. Only x is read back below; y is
    // covered by the chunk comparison.
    image.setDotsPerMeterX(5000);
    image.setDotsPerMeterY(4000);
    image.setColorSpace(QColorSpace::SRgb);
    const auto fast = fastPng(image, 4);
    ASSERT_TRUE(fast.has_value());
    const auto chunks = chunksOf(*fast);
    EXPECT_EQ(metadataChunks(chunks), metadataChunks(chunksOf(slowPng(image))));
    const QImage back = QImage::fromData(*fast, "png");
    EXPECT_EQ(back.text(QStringLiteral("Comment")), image.text(QStringLiteral("Comment")));
    EXPECT_EQ(back.dotsPerMeterX(), 5000);
}

namespace {
QImage renderedPicture(const std::array<uint8_t, 18>& bytes, Bitmap& bitmap) {
    PatternSettings settings(std::make_shared<PatternCatalogue>());
    // Reads one byte per setting, so the array's 18 entries must cover kNumSettings.
    for (int i = 0; i < PatternSettings::kNumSettings; ++i)
        settings.setting(i)->setByteValue(bytes[i]);
    Renderer renderer;
    renderer.loadSettings(settings, false);
    renderer.render(bitmap);
    return bitmapAsImage(bitmap);
}
}  // namespace

TEST(PngEncoder, FilesOfRenderedPatternsAreAtMostAFewPercentLarger) {
    // A smooth pattern and the noise one, at the size users export.
    const std::array<uint8_t, 18> patterns[] = {
        {0, 3, 80, 0, 0, 2, 40, 180, 0, 40, 230, 0, 0, 0, 0, 0, 0, 0},
        {49, 5, 80, 0, 0, 2, 40, 180, 0, 40, 230, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& pattern : patterns) {
        // Declared before the image made from it, so the bitmap is destroyed after that image.
        Bitmap bitmap(3000, 3000);
        const QImage image = renderedPicture(pattern, bitmap);
        const QByteArray slow = slowPng(image);
        const auto fast = fastPng(image, allCores());
        ASSERT_TRUE(fast.has_value());
        // Sizes are compared as doubles: a slow file of 1,000,000 bytes allows 1,050,000. The
        // first pattern byte is printed as an int because a uint8_t would come out as a character.
        EXPECT_LE(double(fast->size()), 1.05 * double(slow.size())) << int(pattern[0]);
        EXPECT_TRUE(decoded(*fast) == decoded(slow)) << int(pattern[0]);
    }
}

TEST(PngEncoder, BandsGiveTheWholePicturesFile) {
    // Strips of 435 rows; bands smaller than a strip, not dividing the height, and all of it.
    const QImage image = rawPicture(301, 1777, QImage::Format_RGBA8888_Premultiplied, 5, false);
    // None of the encoder's other arguments carries the metadata, so this callback is the only way
    // for it to come in.
    const auto slow = [](const QImage& picture) {
        return ImageFileWriter::slowEncodedImage(picture, ImageFileWriter::FileFormat::PNG,
                                                 sampleMetadata());
    };
    const auto whole = PngEncoder::encoded(image, slow);
    ASSERT_TRUE(whole.has_value());
    for (int bandRows : {1, 435, 436, 900, 1777, 5000}) {
        // Holds the exclusive end of the previous band. If that was 435, the next band must start
        // at 434, since PNG filters predict a row from the one above it.
        int nextRow = 0;
        const auto banded = PngEncoder::encodedBands(
            image.size(), bandRows,
            [&](int y0, int y1) {
                // In order from the top, each band starting on the row above the next one.
                EXPECT_EQ(y0, std::max(0, nextRow - 1)) << bandRows;
                nextRow = y1;
                return image.copy(0, y0, image.width(), y1 - y0);
            },
            slow);
        ASSERT_TRUE(banded.has_value()) << bandRows;
        EXPECT_EQ(*banded, *whole) << bandRows;
        EXPECT_EQ(nextRow, image.height());
    }
    // The first band is good and the next one is null, so this fails half-way. The result must be
    // no file at all, not a partial one.
    const auto failing = PngEncoder::encodedBands(
        image.size(), 500,
        [&](int y0, int y1) { return y0 > 0 ? QImage() : image.copy(0, y0, 301, y1 - y0); }, slow);
    EXPECT_FALSE(failing.has_value());
}

TEST(PngEncoder, BandsAreWrittenAsTheyAreMadeOnAnyThreadLimit) {
    const QImage image = rawPicture(301, 1777, QImage::Format_RGBA8888_Premultiplied, 5, false);
    const auto slow = [](const QImage& picture) {
        return ImageFileWriter::slowEncodedImage(picture, ImageFileWriter::FileFormat::PNG,
                                                 sampleMetadata());
    };
    const auto whole = PngEncoder::encoded(image, slow);
    ASSERT_TRUE(whole.has_value());
    const auto band = [&](int y0, int y1) { return image.copy(0, y0, image.width(), y1 - y0); };
    for (int threads : {0, 1, 3}) {
        SCOPED_TRACE(threads);
        // Bands of one strip: four of them, and bytes out before the last is asked for.
        int bandsAsked = 0;
        // -1 means that no bytes have come out yet. The sink replaces it once, with the number of
        // bands requested by then.
        int bandsAskedAtFirstBytes = -1;
        QByteArray written;
        ASSERT_TRUE(PngEncoder::writeBands(
            image.size(), 435,
            [&](int y0, int y1) {
                ++bandsAsked;
                return band(y0, y1);
            },
            slow,
            [&](const char* data, size_t size) {
                if (bandsAskedAtFirstBytes < 0) bandsAskedAtFirstBytes = bandsAsked;
                written.append(data, qsizetype(size));
                return true;
            },
            threads));
        EXPECT_EQ(written, *whole);
        // 1777 rows make four bands of 435 and a last one of 37, not counting the repeated row
        // above each.
        EXPECT_EQ(bandsAsked, 5);
        // A smaller number proves that output began before the last band was requested, so the
        // picture was not gathered first.
        EXPECT_LT(bandsAskedAtFirstBytes, bandsAsked);

        QByteArray direct;
        ASSERT_TRUE(PngEncoder::write(
            image, slow,
            [&](const char* data, size_t size) {
                direct.append(data, qsizetype(size));
                return true;
            },
            threads));
        EXPECT_EQ(direct, *whole);
    }
    // A sink that fails stops the encode, and it says so.
    int calls = 0;
    // The sink accepts its first call (1 < 2) and refuses the second. The count staying at 2 shows
    // that it is not called again after refusing.
    EXPECT_FALSE(PngEncoder::writeBands(image.size(), 435, band, slow,
                                        [&](const char*, size_t) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}
