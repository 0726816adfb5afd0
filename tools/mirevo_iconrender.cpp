// Renders the SVG application icon to PNG files of the given sizes.
// Usage: mirevo_iconrender ICON.svg OUTPUT_DIR SIZE...   writes OUTPUT_DIR/SIZExSIZE/NAME.png
#include <cstdio>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

int main(int argc, char** argv) {
    // Set before QGuiApplication is constructed, since the platform is chosen there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: mirevo_iconrender ICON.svg OUTPUT_DIR SIZE...\n");
        return 2;
    }
    const QString svgPath = QString::fromLocal8Bit(argv[1]);
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "mirevo_iconrender: cannot read %s\n", argv[1]);
        return 1;
    }
    // Only the last suffix is removed, so "a.b.svg" gives "a.b.png". Every size uses this same
    // name in its own directory.
    const QString name = QFileInfo(svgPath).completeBaseName() + QStringLiteral(".png");
    for (int i = 3; i < argc; ++i) {
        const int side = QString::fromLocal8Bit(argv[i]).toInt();
        // toInt() gives 0 for text that is not a number, so the lower bound rejects that too.
        // Sizes are handled in turn, and files written before a bad one stay.
        if (side < 1 || side > 4096) {
            std::fprintf(stderr, "mirevo_iconrender: bad size %s\n", argv[i]);
            return 2;
        }
        // The single side argument fills both %2 places: 48 gives "48x48".
        const QString dir =
            QStringLiteral("%1/%2x%2").arg(QString::fromLocal8Bit(argv[2])).arg(side);
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has uninitialized pixels, so it is cleared before drawing.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        // Painting must end before the image is saved.
        painter.end();
        // mkpath() also succeeds when the directory already exists.
        if (!QDir().mkpath(dir) || !image.save(dir + QLatin1Char('/') + name, "PNG")) {
            std::fprintf(stderr, "mirevo_iconrender: cannot write %s/%s\n", qPrintable(dir),
                         qPrintable(name));
            return 1;
        }
    }
    return 0;
}
