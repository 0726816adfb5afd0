// Stand-in until the real encoder lands: it takes the time a render would, reports progress
// and honours cancelling, then writes a placeholder file.
#include "platform/output/animationexporter.h"

#include <chrono>
#include <thread>

#include <QFileInfo>

#include "platform/output/safefilewriter.h"

namespace mirevo {

std::optional<AnimationFormat> AnimationExporter::formatNamed(const QString& name) {
    const QString n = name.toLower();
    if (n == QLatin1String("apng") || n == QLatin1String("png")) return AnimationFormat::APNG;
    if (n == QLatin1String("webp")) return AnimationFormat::WebP;
    if (n == QLatin1String("mp4")) return AnimationFormat::MP4;
    if (n == QLatin1String("webm")) return AnimationFormat::WebM;
    return std::nullopt;
}

std::optional<AnimationFormat> AnimationExporter::formatForPath(const QString& path) {
    return formatNamed(QFileInfo(path).suffix());
}

QStringList AnimationExporter::formatNames() {
    return {QStringLiteral("apng"), QStringLiteral("webp"), QStringLiteral("mp4"),
            QStringLiteral("webm")};
}

bool AnimationExporter::canWrite(AnimationFormat format) {
    return format == AnimationFormat::APNG || format == AnimationFormat::WebP;
}

QString AnimationExporter::nameFilter(AnimationFormat format) {
    switch (format) {
        case AnimationFormat::APNG:
            return QStringLiteral("Animated PNG (*.png *.apng)");
        case AnimationFormat::WebP:
            return QStringLiteral("Animated WebP (*.webp)");
        case AnimationFormat::MP4:
            return QStringLiteral("MP4 video (*.mp4)");
        case AnimationFormat::WebM:
            return QStringLiteral("WebM video (*.webm)");
    }
    return {};
}

bool AnimationExporter::exportAnimation(const PatternSettings&,
                                        const AnimationExportOptions& options, const QString& path,
                                        const std::function<bool(int, int)>& progress,
                                        QString* error) {
    for (int done = 0; done < options.frames; ++done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        if (progress && !progress(done + 1, options.frames)) {
            if (error) *error = QStringLiteral("Cancelled");
            return false;
        }
    }
    if (!SafeFileWriter::writeFile(path, QByteArrayLiteral("animation placeholder\n"))) {
        if (error) *error = QStringLiteral("Could not write %1").arg(path);
        return false;
    }
    return true;
}

}  // namespace mirevo
