// Builds Mirevo's user guide PDF from its HTML source with Qt's own PDF writer. Pictures named
// "pattern:N" are rendered by Mirevo itself from the defaults randomized once with the random
// source set to N (as `mirevo render --random N` does); "{{code:N}}" becomes that pattern's magic
// code and "icon:mirevo" the application icon.
// Usage: mirevo_guidebuilder GUIDE.html ICON.svg OUTPUT.pdf
#include <cstdio>
#include <map>
#include <memory>

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QUrl>

#include "core/codes/patterncodes.h"
#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"
#include "core/model/random.h"
#include "core/render/bitmap.h"
#include "core/render/renderer.h"
#include "platform/output/bitmapimage.h"

using namespace mirevo;

namespace {

// Side in pixels of both the rendered bitmap and the image it is painted on, so the pattern is
// copied without scaling.
constexpr int kPictureSide = 360;

struct GuidePattern {
    QImage image;
    QString code;
};

// The picture and the code come from the same settings object, so the code printed in the guide
// describes the pattern shown beside it.
GuidePattern renderPattern(uint32_t state, const std::shared_ptr<const PatternCatalogue>& catalogue,
                           Renderer& driver) {
    PatternSettings settings(catalogue);
    // The random source is shared state. Seeding it right before randomize() makes the pattern
    // depend on the number alone, not on the patterns rendered earlier.
    Random::setSeed(state);
    settings.randomize();
    driver.loadSettings(settings, false);
    Bitmap bitmap(kPictureSide, kPictureSide);
    driver.render(bitmap);
    QImage picture(kPictureSide, kPictureSide, QImage::Format_RGB32);
    picture.fill(Qt::white);  // transparent parts show the page
    QPainter painter(&picture);
    painter.drawImage(0, 0, bitmapSnapshot(bitmap));
    painter.end();
    return {picture, QString::fromStdString(PatternCodes::encode(settings))};
}

}  // namespace

int main(int argc, char** argv) {
    // Lets the tool run without a display. It must come before QGuiApplication, which reads the
    // variable when constructed, and a value already set by the user wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application object exists, because Qt takes its own options out of argc
    // and argv.
    if (argc != 4) {
        std::fprintf(stderr, "usage: mirevo_guidebuilder GUIDE.html ICON.svg OUTPUT.pdf\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "mirevo_guidebuilder: cannot read %s\n", argv[1]);
        return 1;
    }
    QString html = QString::fromUtf8(source.readAll());

    auto catalogue = std::make_shared<const PatternCatalogue>();
    Renderer driver;
    std::map<uint32_t, GuidePattern> patterns;
    // Matches both "pattern:7" and "{{code:7}}" and captures the 7, so a number used in either way
    // or in both gets one entry.
    static const QRegularExpression uses(QStringLiteral("(?:pattern:|\\{\\{code:)(\\d+)"));
    for (auto it = uses.globalMatch(html); it.hasNext();) {
        const uint32_t state = it.next().captured(1).toUInt();
        // Rendering is done once per number, however often the guide uses it.
        if (!patterns.count(state)) patterns[state] = renderPattern(state, catalogue, driver);
    }
    // The closing braces are part of the searched text, so replacing number 1 leaves "{{code:12}}"
    // alone.
    for (const auto& [state, pattern] : patterns)
        html.replace(QStringLiteral("{{code:%1}}").arg(state), pattern.code);

    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    document.setDocumentMargin(0);
    // The resource URL has to equal the image source written in the HTML, since the document finds
    // the picture by that name.
    for (const auto& [state, pattern] : patterns)
        document.addResource(QTextDocument::ImageResource,
                             QUrl(QStringLiteral("pattern:%1").arg(state)), pattern.image);
    QSvgRenderer icon(QString::fromLocal8Bit(argv[2]));
    // The icon is optional: if the SVG cannot be loaded, the guide is still built, without that
    // resource.
    if (icon.isValid()) {
        QImage iconImage(288, 288, QImage::Format_ARGB32_Premultiplied);
        iconImage.fill(Qt::transparent);
        QPainter painter(&iconImage);
        icon.render(&painter);
        painter.end();
        document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("icon:mirevo")),
                             iconImage);
    }
    // Comes after the codes are filled in and the resources are registered, so the text is final
    // and the image names can be resolved.
    document.setHtml(html);

    // Written beside the target and renamed, so a failed build leaves no half-written guide.
    QSaveFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "mirevo_guidebuilder: cannot write %s\n", argv[3]);
        return 1;
    }
    {
        // The writer lives in its own block so that it is finished with the file before commit()
        // renames it.
        QPdfWriter writer(&out);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Left and right margins are 18 mm, which leaves 174 mm of A4's 210 mm width for text.
        writer.setPageMargins(QMarginsF(18, 16, 18, 16), QPageLayout::Millimeter);
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("Mirevo User Guide"));
        writer.setCreator(QStringLiteral("Mirevo"));
        document.print(&writer);
    }
    // Only here does the target get replaced. An earlier write error also makes commit() fail, so
    // this one check covers the whole output.
    if (!out.commit()) {
        std::fprintf(stderr, "mirevo_guidebuilder: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
