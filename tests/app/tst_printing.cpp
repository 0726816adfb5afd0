// Printing: the pattern at its physical size or tiled, on paper and in a PDF alike.
#include <QImage>
#include <QPdfDocument>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include "app/common/patternworkspace.h"
#include "app/mainwindow/mainmenu.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/patternprinter.h"
#include "apptestfixture.h"
#include "core/prefs/preferences.h"

using namespace mirevo;

class TstPrinting : public QObject {
    Q_OBJECT
    AppTestFixture app_;

    // The first page of a PDF the printer writes, as a picture 300 pixels wide.
    QImage printedPage(PatternPrinter& printer, const QString& path) {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(path);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        if (!printer.paint(&pdf)) return {};
        QPdfDocument document;
        if (document.load(path) != QPdfDocument::Error::None || document.pageCount() != 1)
            return {};
        const QSizeF points = document.pagePointSize(0);
        return document.render(0, QSize(300, int(300 * points.height() / points.width())))
            .convertToFormat(QImage::Format_ARGB32);
    }
    // Nothing painted there (Qt PDF leaves the page transparent) or white.
    static bool isPaper(QRgb pixel) {
        return qAlpha(pixel) < 16 || (qRed(pixel) > 245 && qGreen(pixel) > 245 && qBlue(pixel) > 245);
    }

private slots:
    void initTestCase() { QVERIFY(app_.setUpHome()); }

    // A4 rendered 300 pixels wide: a picture 7 cm wide is about a third of the middle row.
    void thePatternIsPrintedAtItsWidthOrTiled() {
        Preferences preferences;
        preferences.saveInitialValues();
        PatternWorkspace workspace(preferences);
        PatternPrinter printer(workspace);
        QTemporaryDir dir;

        printer.setWidthCentimetres(7.0);
        const QImage single = printedPage(printer, dir.filePath(QStringLiteral("single.pdf")));
        QVERIFY(!single.isNull());
        const int middleRow = single.height() / 2;
        int inked = 0;
        for (int x = 0; x < single.width(); ++x) inked += !isPaper(single.pixel(x, middleRow));
        // 7 cm of 21: a third of the row, give or take the pattern's own light pixels.
        QVERIFY2(inked > 70 && inked <= 102, qPrintable(QString::number(inked)));
        QVERIFY(isPaper(single.pixel(5, 5)));

        printer.setTiled(true);
        const QImage tiled = printedPage(printer, dir.filePath(QStringLiteral("tiled.pdf")));
        QVERIFY(!tiled.isNull());
        int tiledInk = 0;
        for (int x = 0; x < tiled.width(); ++x) tiledInk += !isPaper(tiled.pixel(x, middleRow));
        QVERIFY2(tiledInk > 2 * inked, qPrintable(QString::number(tiledInk)));
        // Only the margins stay paper.
        QVERIFY(!isPaper(tiled.pixel(tiled.width() / 6, tiled.height() / 6)));
    }

    void filePrintOpensThePreview() {
        QVERIFY(app_.setUp());
        QVERIFY(app_.openWindow());
        auto* menu = app_.window()->findChild<MainMenu*>();
        QVERIFY(menu && menu->printAction());
        QCOMPARE(menu->printAction()->shortcut(), QKeySequence(QKeySequence::Print));
        menu->printAction()->trigger();
        QPointer<QPrintPreviewDialog> preview;
        QTRY_VERIFY((preview = app_.window()->findChild<QPrintPreviewDialog*>()) != nullptr);
        QVERIFY(preview->findChild<QWidget*>(QStringLiteral("printWidth")));
        QVERIFY(preview->findChild<QWidget*>(QStringLiteral("printTiled")));
        preview->reject();
        QTRY_VERIFY(!preview);
    }

    void cleanupTestCase() { app_.tearDown(); }
};

QTEST_MAIN(TstPrinting)
#include "tst_printing.moc"
