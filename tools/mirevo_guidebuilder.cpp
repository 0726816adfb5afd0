// Builds Mirevo's user guide from its HTML source: a PDF through Qt's own PDF writer and, for the
// guide window, the same HTML with its pictures beside it. Pictures named "pattern:N" are
// rendered by Mirevo itself from the defaults randomized once with the random source set to N
// (as `mirevo render --random N` does); "{{code:N}}" becomes that pattern's magic code and
// "icon:mirevo" the application icon. The window's copy names its pictures pattern-N-W.png and
// icon-W.png, W being the width the page shows them at; they are twice that size, for sharp
// pictures on screens of scale 2, and averaged down (never point-sampled) for the others.
// Usage: mirevo_guidebuilder GUIDE.html ICON.svg OUTPUT.pdf [HTMLDIR]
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
#include "core/render/supersampler.h"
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

GuidePattern renderPattern(uint32_t state, const std::shared_ptr<const PatternCatalogue>& catalogue,
                           Renderer& driver) {
    PatternSettings settings(catalogue);
    Random::setSeed(state);
    settings.randomize();
    driver.loadSettings(settings, false);
    Bitmap bitmap(kPictureSide, kPictureSide);
    Supersampler::render(driver, bitmap);
    QImage picture(kPictureSide, kPictureSide, QImage::Format_RGB32);
    picture.fill(Qt::white);  // transparent parts show the page
    QPainter painter(&picture);
    painter.drawImage(0, 0, bitmapSnapshot(bitmap));
    painter.end();
    return {picture, QString::fromStdString(PatternCodes::encode(settings))};
}

// The picture at twice the given width, rendered afresh at that size (supersampled) so that it
// is the pattern itself rather than a rescaled copy.
QImage windowPicture(uint32_t state, int width,
                     const std::shared_ptr<const PatternCatalogue>& catalogue, Renderer& driver) {
    const int side = 2 * width;
    PatternSettings settings(catalogue);
    Random::setSeed(state);
    settings.randomize();
    driver.loadSettings(settings, false);
    Bitmap bitmap(static_cast<uint64_t>(side), static_cast<uint64_t>(side));
    Supersampler::render(driver, bitmap);
    // Transparent parts stay so, and show the window's page in its light or dark colour.
    return bitmapSnapshot(bitmap);
}

bool writeImage(const QImage& image, const QString& path) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

// The window's copy of the guide: pictures as files beside the page, codes filled in.
bool writeHtmlGuide(const QString& html, const QString& dir, QSvgRenderer& icon, const std::shared_ptr<const PatternCatalogue>& catalogue,
                    Renderer& driver) {
    static const QRegularExpression image(
        QStringLiteral("src=\"(pattern:(\\d+)|icon:mirevo)\"\\s+width=\"(\\d+)\""));
    QString out;
    qsizetype from = 0;
    for (auto it = image.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int width = m.captured(3).toInt();
        QString name;
        QImage picture;
        if (m.captured(2).isEmpty()) {
            name = QStringLiteral("icon-%1.png").arg(width);
            picture = QImage(2 * width, 2 * width, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            icon.render(&painter);
        } else {
            const uint32_t state = m.captured(2).toUInt();
            name = QStringLiteral("pattern-%1-%2.png").arg(state).arg(width);
            picture = windowPicture(state, width, catalogue, driver);
        }
        if (picture.isNull() || !writeImage(picture, dir + QLatin1Char('/') + name)) {
            std::fprintf(stderr, "mirevo_guidebuilder: cannot write %s/%s\n", qPrintable(dir),
                         qPrintable(name));
            return false;
        }
        out += QStringView(html).mid(from, m.capturedStart(1) - from);
        out += name;
        from = m.capturedEnd(1);
    }
    out += QStringView(html).mid(from);
    QSaveFile page(dir + QStringLiteral("/index.html"));
    if (!page.open(QIODevice::WriteOnly) || page.write(out.toUtf8()) < 0 || !page.commit()) {
        std::fprintf(stderr, "mirevo_guidebuilder: cannot write %s/index.html\n", qPrintable(dir));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: mirevo_guidebuilder GUIDE.html ICON.svg OUTPUT.pdf [HTMLDIR]\n");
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
    static const QRegularExpression uses(QStringLiteral("(?:pattern:|\\{\\{code:)(\\d+)"));
    for (auto it = uses.globalMatch(html); it.hasNext();) {
        const uint32_t state = it.next().captured(1).toUInt();
        if (!patterns.count(state)) patterns[state] = renderPattern(state, catalogue, driver);
    }
    for (const auto& [state, pattern] : patterns)
        html.replace(QStringLiteral("{{code:%1}}").arg(state), pattern.code);

    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    document.setDocumentMargin(0);
    for (const auto& [state, pattern] : patterns)
        document.addResource(QTextDocument::ImageResource,
                             QUrl(QStringLiteral("pattern:%1").arg(state)), pattern.image);
    QSvgRenderer icon(QString::fromLocal8Bit(argv[2]));
    if (icon.isValid()) {
        QImage iconImage(288, 288, QImage::Format_ARGB32_Premultiplied);
        iconImage.fill(Qt::transparent);
        QPainter painter(&iconImage);
        icon.render(&painter);
        painter.end();
        document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("icon:mirevo")),
                             iconImage);
    }
    document.setHtml(html);
    // The PDF's title is the page's own, so each language's guide names itself.
    const QString title = document.metaInformation(QTextDocument::DocumentTitle);

    // Written beside the target and renamed, so a failed build leaves no half-written guide.
    QSaveFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "mirevo_guidebuilder: cannot write %s\n", argv[3]);
        return 1;
    }
    {
        QPdfWriter writer(&out);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(18, 16, 18, 16), QPageLayout::Millimeter);
        writer.setResolution(300);
        writer.setTitle(title.isEmpty() ? QStringLiteral("Mirevo User Guide") : title);
        writer.setCreator(QStringLiteral("Mirevo"));
        document.print(&writer);
    }
    if (!out.commit()) {
        std::fprintf(stderr, "mirevo_guidebuilder: cannot write %s\n", argv[3]);
        return 1;
    }
    if (argc == 5 && !writeHtmlGuide(html, QString::fromLocal8Bit(argv[4]), icon, catalogue,
                                     driver))
        return 1;
    return 0;
}
