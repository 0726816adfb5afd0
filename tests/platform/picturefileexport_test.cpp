/*
 * Checks that a picture exported in bands is, byte for byte, the file that the whole picture
 * makes, and that refused or cancelled exports leave the disk as it was. The fixture keeps a
 * pattern's settings, preferences and metadata; request() turns them into a Request,
 * PictureFileExport runs it to a path or to the caller's destination, and contents() reads the
 * result back for comparison. The preference store is shared by the whole process, so it is reset
 * before and after each test.
 */
#include "platform/output/picturefileexport.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/document/patterndocument.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"
#include "platform/output/exportpicture.h"
#include "platform/output/imagefilewriter.h"

using namespace mirevo;
using Outcome = PictureFileExport::Outcome;
using FileFormat = ImageFileWriter::FileFormat;

namespace {
class PictureFileExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        PreferenceStore::resetForTesting();
        preferences.saveInitialValues();
        // Settings and metadata are filled in so that the border, the crop and the embedded text
        // take part in the byte comparisons.
        settings.setNormedValue(0.6, SettingIndex::BorderInset);
        settings.setting(SettingIndex::CropInset)->setByteValue(51);
        metadata.description = QStringLiteral("a test pattern");
        metadata.magicCode = QStringLiteral("code");
    }
    void TearDown() override { PreferenceStore::resetForTesting(); }

    // The crop marks are worked out here from the preferences as they stand, so a test must change
    // those before it calls this. A later change would leave the request with the old marks.
    PictureFileExport::Request request(QSize size, const QString& name, FileFormat format) {
        PictureFileExport::Request r(settings);
        r.size = size;
        r.cropMarks = ExportPicture::cropMarksForFiles(settings, size, preferences);
        r.path = dir.filePath(name);
        r.format = format;
        r.metadata = metadata;
        return r;
    }
    // A file that cannot be opened reads as empty, so two missing files would compare equal; the
    // tests therefore assert that the write succeeded first.
    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    Preferences preferences;
    PatternDocument model;
    // Refers into `model`, which must be declared above it: members are built in order of
    // declaration.
    PatternSettings& settings = model.settings();
    ImageMetadata metadata;
};
}  // namespace

// Band by band, crop marks included, the file is the one the whole picture makes.
TEST_F(PictureFileExportTest, BandedFileIsTheWholePicturesFile) {
    for (const bool marks : {false, true}) {
        preferences.setUseCropMarksOnFiles(marks);
        const QSize size(300, 210);
        auto banded = request(size, QStringLiteral("banded.png"), FileFormat::PNG);
        // 300 × 4 × 16 is 19200 bytes, room for 16 rows of four-byte pixels, so 210 rows cannot
        // fit in one band and the seams between bands are put to the test.
        banded.bandBytes = 300 * 4 * 16;  // many bands of a few strips
        ASSERT_EQ(banded.cropMarks.has_value(), marks);
        ASSERT_EQ(PictureFileExport(banded).run(), Outcome::Written);
        const QImage whole = ExportPicture::makeImageAtSize(settings, size, preferences);
        ASSERT_TRUE(ImageFileWriter::saveImage(whole, dir.filePath(QStringLiteral("whole.png")),
                                               metadata));
        // Comparing bytes rather than pixels also covers compression, metadata and chunk order.
        EXPECT_EQ(contents(banded.path), contents(dir.filePath(QStringLiteral("whole.png"))))
            << marks;
    }
}

// A caller's own destination (the command line's standard output) gets the bytes the file
// would hold, on one thread as on all; nothing then appears at the path.
TEST_F(PictureFileExportTest, ADestinationGetsTheFilesBytesOnAnyThreadCount) {
    for (const FileFormat format : {FileFormat::PNG, FileFormat::TIFF}) {
        const QString name =
            format == FileFormat::PNG ? QStringLiteral("p.png") : QStringLiteral("p.tif");
        auto toFile = request(QSize(240, 150), name, format);
        toFile.bandBytes = 240 * 4 * 16;
        ASSERT_EQ(PictureFileExport(toFile).run(), Outcome::Written);
        // With several threads the bands may be finished out of order, yet their bytes must reach
        // the destination in order; the single thread is the reference.
        for (const int threads : {1, 3}) {
            auto elsewhere = request(QSize(240, 150), QStringLiteral("unused"), format);
            elsewhere.bandBytes = toFile.bandBytes;
            elsewhere.threads = threads;
            QByteArray got;
            // The destination is handed a producer and must call it with a writer that takes each
            // piece in turn. The writer's true means "go on", and the producer's own result is
            // passed back as the destination's.
            elsewhere.destination = [&](const SafeFileWriter::Producer& produce) {
                return produce([&](const char* data, size_t size) {
                    got.append(data, qsizetype(size));
                    return true;
                });
            };
            ASSERT_EQ(PictureFileExport(elsewhere).run(), Outcome::Written);
            EXPECT_EQ(got, contents(toFile.path)) << name.toStdString() << " " << threads;
            EXPECT_FALSE(QFile::exists(elsewhere.path));
        }
        // A destination that fails is a failed write.
        auto refusing = request(QSize(40, 30), QStringLiteral("unused"), format);
        // The producer is not even called here: the destination's false alone decides the outcome.
        refusing.destination = [](const SafeFileWriter::Producer&) { return false; };
        EXPECT_EQ(PictureFileExport(refusing).run(), Outcome::Failed);
    }
}

TEST_F(PictureFileExportTest, OtherFormatsAreWholeAndCarryTheirSize) {
    auto jpeg = request(QSize(120, 80), QStringLiteral("p.jpg"), FileFormat::JPEG);
    ASSERT_EQ(PictureFileExport(jpeg).run(), Outcome::Written);
    // Decoding the file shows that it is complete and has the requested size. Its bytes are not
    // compared with a whole picture's, as the PNG ones are above.
    EXPECT_EQ(QImage(jpeg.path).size(), QSize(120, 80));
}

// A size past the format's limit writes nothing and says so; a cancelled write leaves the
// file that was there.
TEST_F(PictureFileExportTest, TooLargeAndCancelledLeaveTheFileAlone) {
    struct Case {
        QSize size;
        FileFormat format;
        bool cancel;
        Outcome outcome;
    };
    // The first two rows are one pixel past the limits of 10000 and 20000. An empty side is
    // answered with TooLarge as well.
    const Case cases[] = {
        {QSize(10001, 10), FileFormat::JPEG, false, Outcome::TooLarge},
        {QSize(20001, 10), FileFormat::PNG, false, Outcome::TooLarge},
        {QSize(0, 10), FileFormat::PNG, false, Outcome::TooLarge},
        {QSize(400, 400), FileFormat::PNG, true, Outcome::Cancelled},
        {QSize(400, 400), FileFormat::TIFF, true, Outcome::Cancelled},
    };
    for (const Case& c : cases) {
        // The name has no suffix, so the format can come from the request alone.
        auto r = request(c.size, QStringLiteral("kept"), c.format);
        QFile old(r.path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("saved before");
        old.close();
        PictureFileExport job(r);
        // Cancelling comes before run(), so run() must respect a request made earlier and not
        // clear it at its start.
        if (c.cancel) job.cancel();
        EXPECT_EQ(job.run(), c.outcome) << c.size.width();
        EXPECT_EQ(contents(r.path), QByteArray("saved before")) << c.size.width();
    }
    EXPECT_EQ(PictureFileExport::maxSide(FileFormat::PNG), 20000);
    EXPECT_EQ(PictureFileExport::maxSide(FileFormat::WebP), 10000);
}

TEST_F(PictureFileExportTest, ProgressRisesToTheEnd) {
    auto r = request(QSize(200, 300), QStringLiteral("p.png"), FileFormat::PNG);
    r.bandBytes = 200 * 4 * 16;
    std::vector<int> seen;
    // The callback may be called from worker threads, hence the lock. Reports can then arrive out
    // of order, so the checks ask for the range and for a maximum of 100, not for a sorted list.
    std::mutex lock;
    ASSERT_EQ(PictureFileExport(r).run([&](int percent) {
        const std::lock_guard<std::mutex> hold(lock);
        seen.push_back(percent);
    }),
              Outcome::Written);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 100);
    for (int p : seen) EXPECT_TRUE(p >= 0 && p <= 100) << p;
}
