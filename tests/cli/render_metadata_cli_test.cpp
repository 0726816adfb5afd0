// Pictures made by `mirevo render` carry the same metadata as those saved from the application.
#include <cstdlib>
#include <memory>
#include <string>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "core/codes/patterncodes.h"
#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"
#include "platform/output/exivmetadata.h"
#include "platform/output/imagemetadata.h"
#include "support/clitestfiles.h"

using namespace mirevo;

namespace {
using mirevo::test::slurp;

const char* const kBytes = "17,3,80,60,9,2,40,180,0,40,230,0,5,1,0,0,0,2";

// Renders with the fixed bytes and returns the exit status, or -1 if the command did not exit
// normally. The file name stands between plain single quotes, so it must not contain one.
int renderTo(const QTemporaryDir& config, const QString& file) {
    const std::string cmd = "env XDG_CONFIG_HOME='" + config.path().toStdString() + "' '" +
                            std::string(MIREVO_EXE) + "' render --bytes " + kBytes +
                            " --size 48 -o '" + file.toStdString() + "' >/dev/null 2>&1 </dev/null";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Builds the expected summary in the test process from the same bytes the executable gets, so the
// text in the PNG can be compared with the core library's own.
std::string summaryOfBytes() {
    PatternSettings settings(std::make_shared<PatternCatalogue>());
    std::string list = kBytes;
    for (int i = 0; i < PatternSettings::kNumSettings; ++i) {
        const size_t comma = list.find(',');
        settings.setting(i)->setByteValue(static_cast<uint8_t>(std::stoi(list.substr(0, comma))));
        // Cuts off the number just read. After the last one the list is empty, and a further
        // std::stoi would throw, so kBytes must hold a number for every setting.
        list = comma == std::string::npos ? "" : list.substr(comma + 1);
    }
    return PatternCodes::summary(settings);
}
}  // namespace

TEST(RenderMetadataCli, PngAndJpegCarryExifIptcAndPngTheSummary) {
    QTemporaryDir config, work;
    // A default-constructed object supplies the expected product texts, so a changed name or
    // version needs no edit here.
    const ImageMetadata meta;
    for (const char* name : {"m.png", "m.jpg"}) {
        const QString path = work.filePath(name);
        ASSERT_EQ(renderTo(config, path), 0) << name;
        const auto entries = ExivMetadata::entriesOf(slurp(path));
        ASSERT_TRUE(entries.has_value()) << name;
        EXPECT_EQ(entries->exifUserComment, meta.productSignature()) << name;
        EXPECT_EQ(entries->iptcOriginatingProgram, meta.productName) << name;
        EXPECT_EQ(entries->iptcProgramVersion, meta.programVersion) << name;
        EXPECT_EQ(entries->iptcByline, meta.productName) << name;
        EXPECT_EQ(entries->iptcCopyrightNotice, meta.copyrightLine) << name;
    }
    const QImage png(work.filePath("m.png"));
    // The summary is checked in the PNG only; for the JPEG the test stops at the Exif and IPTC
    // entries.
    EXPECT_EQ(png.text("Description").toStdString(), summaryOfBytes());
    EXPECT_EQ(png.text("Software"), meta.productSignature());
}
