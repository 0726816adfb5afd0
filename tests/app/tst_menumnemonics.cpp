/*
 * Checks which letter each entry of a menu gets as its keyboard mnemonic. A table runs lists of
 * item texts through a fresh QMenu and compares the rewritten texts with the expected ones. A
 * second test hooks the assignment to the menu's show signal, changes a text afterwards and raises
 * that signal by hand.
 */
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QtTest>

#include "app/mainwindow/menumnemonics.h"

using namespace mirevo;

class TstMenuMnemonics : public QObject {
    Q_OBJECT
private slots:
    void eachItemGetsAFreeLetter_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("expected");
        // Save Image takes the S, so Save to Bookmarks moves on to the start of its next word and
        // gets the t.
        QTest::newRow("word starts first")
            << QStringList{"Open Picture…", "Save Image…", "Export Animation…", "Save to Bookmarks",
                           "Quit Mirevo"}
            << QStringList{"&Open Picture…", "&Save Image…", "&Export Animation…",
                           "Save &to Bookmarks", "&Quit Mirevo"};
        // The C that the second item already carries counts as taken before the first item gets
        // its letter, so Copy Text falls to T although it stands earlier in the menu.
        QTest::newRow("own mnemonics kept and taken")
            << QStringList{"Copy Text", "&Copy Picture", "Preferences…"}
            << QStringList{"Copy &Text", "&Copy Picture", "&Preferences…"};
        // U and R are gone and Rest has no second word, so the first free letter inside it, the e,
        // is marked.
        QTest::newRow("inside a word when the starts are taken")
            << QStringList{"Undo Reset", "Redo Reset", "Rest"}
            << QStringList{"&Undo Reset", "&Redo Reset", "R&est"};
        // Qt draws && as a plain ampersand. The item is expected to stay as it is and to claim no
        // letter, which leaves S free for Share.
        QTest::newRow("a written ampersand is no mnemonic")
            << QStringList{"Save && Share", "Share"} << QStringList{"Save && Share", "&Share"};
        // The lone Ö has no other letter to fall back on once Öffnen has taken it, so it stays
        // unmarked instead of sharing one.
        QTest::newRow("umlauts and digits")
            << QStringList{"Öffnen", "3 × 3", "Ö"} << QStringList{"&Öffnen", "&3 × 3", "Ö"};
    }
    void eachItemGetsAFreeLetter() {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, expected);
        QMenu menu;
        for (const QString& text : texts) menu.addAction(text);
        menu.addSeparator();
        MenuMnemonics::assign(&menu);
        MenuMnemonics::assign(&menu);  // a second show changes nothing
        QStringList got;
        for (const QAction* a : menu.actions())
            if (!a->isSeparator()) got << a->text();
        QCOMPARE(got, expected);
    }

    // A text that changed since the last show (an undo step's name) gets a letter again.
    void changedTextsAreAssignedOnShow() {
        QMenu menu;
        QAction* undo = menu.addAction(QStringLiteral("Undo Randomize"));
        MenuMnemonics::assignOnShow(&menu);
        undo->setText(QStringLiteral("Undo Zoom"));
        // Raising the signal by name avoids opening a real popup. Menu and caller share a thread,
        // so the call is direct and the text is final on the next line.
        QMetaObject::invokeMethod(&menu, "aboutToShow");
        QCOMPARE(undo->text(), QStringLiteral("&Undo Zoom"));
    }
};

QTEST_MAIN(TstMenuMnemonics)
#include "tst_menumnemonics.moc"
