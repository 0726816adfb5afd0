// The animation exporter: the file appears whole or not at all, and its bytes do not depend on
// how many threads made it.
#include "platform/output/animationexporter.h"

#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"
#include "platform/output/apngwriter.h"

using namespace mirevo;

namespace {
// Byte i goes to setting i. The values are fixed so that each export gets the same pattern, with
// Swirl at 180 instead of its rest byte 127 and waffle code 9, which is 4x-45d-Thk.
const uint8_t kBytes[PatternSettings::kNumSettings] = {17, 3,   80, 60, 9, 2, 40, 180, 0,
                                                       40, 230, 0,  5,  1, 0, 0,  0,   2};

PatternSettings pattern() {
    PatternSettings settings(std::make_shared<PatternCatalogue>());
    for (int i = 0; i < PatternSettings::kNumSettings; ++i)
        settings.setting(i)->setByteValue(kBytes[i]);
    return settings;
}

// A file that cannot be opened reads as empty, so a deleted old file fails the comparison with
// "old contents".
QByteArray slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Formats that canWrite turns down are left out, so the loops over this list skip them instead of
// failing. APNG is expected to be in it, as FormatsByNameAndExtension checks.
std::vector<AnimationFormat> writableFormats() {
    std::vector<AnimationFormat> formats;
    for (AnimationFormat f : {AnimationFormat::APNG, AnimationFormat::WebP, AnimationFormat::MP4,
                              AnimationFormat::WebM})
        if (AnimationExporter::canWrite(f)) formats.push_back(f);
    return formats;
}

// The cancel test relies on the 12 frames: it expects 12 as the progress total and stops at 5 at
// the latest, before the end.
AnimationExportOptions small(AnimationFormat format) {
    AnimationExportOptions options;
    options.width = 48;
    options.height = 32;
    options.frames = 12;
    options.loopSteps = 12;
    options.format = format;
    return options;
}
}  // namespace

TEST(AnimationExporter, CancelOrFailureLeavesTheOldFileAndNoTempFile) {
    const PatternSettings settings = pattern();
    for (AnimationFormat format : writableFormats()) {
        const QString name = AnimationExporter::formatName(format);
        QTemporaryDir dir;
        const QString path = dir.path() + "/loop." + AnimationExporter::preferredSuffix(format);
        {
            // The inner scope closes the file, which flushes it, before the exporter touches the
            // path.
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old contents");
        }
        for (int stopAt : {1, 5}) {
            std::vector<int> seen;
            QString error;
            // The callback returns false to cancel. With stopAt 5 it returns true for 1 to 4 and
            // false for 5, so seen has to be 1, 2, 3, 4, 5: progress comes in order, one frame at
            // a time, and not again after the refusal.
            const bool written = AnimationExporter::exportAnimation(
                settings, small(format), path,
                [&](int done, int total) {
                    EXPECT_EQ(total, 12);
                    // The vector has no lock, so the exporter must not run this callback on two
                    // threads at once.
                    seen.push_back(done);
                    return done < stopAt;
                },
                &error);
            EXPECT_FALSE(written) << name.toStdString();
            EXPECT_EQ(error, QStringLiteral("Cancelled")) << name.toStdString();
            std::vector<int> expected;
            for (int i = 1; i <= stopAt; ++i) expected.push_back(i);
            EXPECT_EQ(seen, expected) << name.toStdString();
            EXPECT_EQ(slurp(path), QByteArray("old contents")) << name.toStdString();
            // Hidden files are counted too, since a temporary file may have a name that starts
            // with a dot.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
                << name.toStdString();
        }
        // Run to the end, the same call replaces the file.
        QString error;
        ASSERT_TRUE(AnimationExporter::exportAnimation(settings, small(format), path, {}, &error))
            << name.toStdString() << ": " << error.toStdString();
        EXPECT_NE(slurp(path), QByteArray("old contents"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // Three refusals share this folder: a parent folder that does not exist, a folder as the
    // target, and 0 frames. The check at the end sees that none of them left a file behind.
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(AnimationExporter::exportAnimation(settings, small(AnimationFormat::APNG),
                                                    dir.path() + "/missing/loop.png", {}, &error));
    EXPECT_TRUE(error.contains("missing")) << error.toStdString();
    EXPECT_FALSE(AnimationExporter::exportAnimation(settings, small(AnimationFormat::APNG),
                                                    dir.path(), {}, &error));
    EXPECT_TRUE(error.contains("folder")) << error.toStdString();
    auto odd = small(AnimationFormat::APNG);
    odd.frames = 0;
    EXPECT_FALSE(
        AnimationExporter::exportAnimation(settings, odd, dir.path() + "/x.png", {}, &error));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(AnimationExporter, ThreadCountDoesNotChangeTheBytes) {
    const PatternSettings settings = pattern();
    QTemporaryDir dir;
    for (AnimationFormat format : writableFormats()) {
        QByteArray first;
        // The run with one thread comes first and sets the reference bytes; 3 and 0 are compared
        // with it.
        for (int threads : {1, 3, 0}) {
            AnimationExportOptions options = small(format);
            options.threads = threads;
            // The thread count is part of the name, so a run cannot pass by leaving an earlier
            // run's file in place.
            const QString path = dir.path() + "/t" + QString::number(threads) + "." +
                                 AnimationExporter::preferredSuffix(format);
            QString error;
            ASSERT_TRUE(AnimationExporter::exportAnimation(settings, options, path, {}, &error))
                << error.toStdString();
            const QByteArray bytes = slurp(path);
            if (first.isEmpty())
                first = bytes;
            else
                EXPECT_TRUE(bytes == first) << AnimationExporter::formatName(format).toStdString()
                                            << " with " << threads << " threads";
        }
    }
}

TEST(AnimationExporter, FormatsByNameAndExtension) {
    struct Case {
        const char* text;
        std::optional<AnimationFormat> byName, byPath;
    };
    const Case cases[] = {
        {"png", AnimationFormat::APNG, AnimationFormat::APNG},
        {"APNG", AnimationFormat::APNG, AnimationFormat::APNG},
        {"webp", AnimationFormat::WebP, AnimationFormat::WebP},
        {"Mp4", AnimationFormat::MP4, AnimationFormat::MP4},
        {"webm", AnimationFormat::WebM, AnimationFormat::WebM},
        {"gif", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnimationExporter::formatNamed(c.text), c.byName) << c.text;
        // With the empty text the path is "a/loop.", which ends in a dot and has no extension to
        // go by.
        EXPECT_EQ(AnimationExporter::formatForPath(QStringLiteral("a/loop.") + c.text), c.byPath)
            << c.text;
    }
    EXPECT_EQ(AnimationExporter::formatNames(), QStringList({"apng", "webp", "mp4", "webm"}));
    // Both letter cases are listed because a file pattern may be matched case-sensitively.
    EXPECT_EQ(AnimationExporter::nameFilter(AnimationFormat::APNG),
              "Animated PNG (*.png *.apng *.PNG *.APNG)");
    EXPECT_TRUE(AnimationExporter::canWrite(AnimationFormat::APNG));
}

// The delay in seconds is 1 / fps: 12.5 gives 0.08, which is 2/25, and 29.97 gives 100/2997,
// already in lowest terms. APNG stores the two parts as 16-bit numbers, so neither may exceed
// 65535.
TEST(ApngWriter, DelayIsTheFrameRateAsAReducedFraction) {
    struct Case {
        double fps;
        uint16_t numerator, denominator;
    };
    const Case cases[] = {
        {20, 1, 20}, {29.97, 100, 2997}, {12.5, 2, 25}, {0.1, 10, 1}, {240, 1, 240}};
    for (const Case& c : cases) {
        const ApngWriter::Delay d = ApngWriter::delayFor(c.fps);
        EXPECT_EQ(d.numerator, c.numerator) << c.fps;
        EXPECT_EQ(d.denominator, c.denominator) << c.fps;
    }
}
