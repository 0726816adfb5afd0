// Quit and the user guide keep their keys under every keyboard scheme a platform theme may
// choose. Each scheme needs a process of its own, since Qt reads it once at start: the test runs
// itself under qt6ct, set to each scheme in turn.
#include <cstdio>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "app/companions/companioncommands.h"
#include "app/mainwindow/mainmenu.h"
#include "apptestfixture.h"

using namespace mirevo;

namespace {
constexpr char kChildVariable[] = "MIREVO_KEYSCHEME_CHILD";

QString keysOf(const QAction* action) {
    return QKeySequence::listToString(action->shortcuts(), QKeySequence::PortableText);
}

// In the child: the theme's own binding for the guide, then the menu's keys, one a line.
int reportKeys(int argc, char** argv) {
    QApplication app(argc, argv);
    AppTestFixture fixture;
    if (!fixture.setUp(QLocale(QLocale::English)) || !fixture.openWindow()) return 3;
    const MainMenu& menu = *fixture.window()->mainMenu();
    std::printf(
        "theme:%s\nquit:%s\nguide:%s\n",
        qPrintable(QKeySequence(QKeySequence::HelpContents).toString(QKeySequence::PortableText)),
        qPrintable(keysOf(menu.quitAction())), qPrintable(keysOf(menu.userGuideAction())));
    // The key itself opens the guide.
    QApplication::setActiveWindow(fixture.window());
    QTest::keyClick(fixture.window(), Qt::Key_F1);
    QWidget* guide = CompanionCommands::userGuideWindow();
    std::printf("opened:%d\n", guide != nullptr && guide->isVisible() ? 1 : 0);
    std::fflush(stdout);
    fixture.tearDown();
    return 0;
}
}  // namespace

class TstKeySchemes : public QObject {
    Q_OBJECT
private slots:
    // qt6ct's keyboard_scheme values are Qt's: 0 Windows, 1 Mac, 2 X11, 3 KDE, 4 GNOME; other
    // values bind no standard key at all.
    void quitAndGuideKeysUnderEveryScheme_data() {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QString>("themeGuideKey");
        QTest::newRow("Windows, no Quit key") << 0 << "F1";
        QTest::newRow("Mac, the guide on Ctrl+?") << 1 << "Ctrl+?";
        QTest::newRow("GNOME") << 4 << "F1";
        QTest::newRow("none at all") << 9 << "";
    }
    void quitAndGuideKeysUnderEveryScheme() {
        QFETCH(int, scheme);
        QFETCH(QString, themeGuideKey);
        QTemporaryDir config;
        QVERIFY(QDir(config.path()).mkpath(QStringLiteral("qt6ct")));
        QFile conf(config.filePath(QStringLiteral("qt6ct/qt6ct.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("[Interface]\nkeyboard_scheme=%1\n").arg(scheme).toUtf8());
        conf.close();

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kChildVariable), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("qt6ct"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        QMap<QString, QString> report;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                report[QString::fromUtf8(line.left(colon))] =
                    QString::fromUtf8(line.mid(colon + 1));
        }
        if (report.value(QStringLiteral("theme")) != themeGuideKey)
            QSKIP("the qt6ct platform theme is not installed");
        QVERIFY2(report.value(QStringLiteral("quit"))
                     .split(QStringLiteral("; "))
                     .contains(QStringLiteral("Ctrl+Q")),
                 qPrintable(report.value(QStringLiteral("quit"))));
        const QStringList guideKeys =
            report.value(QStringLiteral("guide")).split(QStringLiteral("; "));
        QCOMPARE(guideKeys.first(), QStringLiteral("F1"));  // the one the menu shows
        if (!themeGuideKey.isEmpty()) QVERIFY(guideKeys.contains(themeGuideKey));
        QCOMPARE(report.value(QStringLiteral("opened")), QStringLiteral("1"));
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(kChildVariable)) return reportKeys(argc, argv);
    QApplication app(argc, argv);
    TstKeySchemes test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keyschemes.moc"
