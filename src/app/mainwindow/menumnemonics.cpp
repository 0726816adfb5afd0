/*
 * Hands out menu mnemonics in two passes: the first collects the letters already marked with '&',
 * the second gives each unmarked item a letter not yet taken. assignOnShow repeats this at every
 * aboutToShow, where items marked earlier keep their letter because their text now holds an '&'.
 */
#include "app/mainwindow/menumnemonics.h"

#include <QAction>
#include <QMenu>
#include <QSet>

namespace mirevo {

namespace {

// The letter after a lone '&', or none ("&&" is a written ampersand).
QChar mnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return text[i + 1].toLower();
        ++i;
    }
    return {};
}

qsizetype freeLetterAt(const QString& text, const QSet<QChar>& taken, bool wordStartsOnly) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!c.isLetterOrNumber() || taken.contains(c.toLower())) continue;
        if (wordStartsOnly && i > 0 && text[i - 1].isLetterOrNumber()) continue;
        return i;
    }
    return -1;
}

}  // namespace

void MenuMnemonics::assign(QMenu* menu) {
    const QList<QAction*> actions = menu->actions();
    QSet<QChar> taken;
    // Existing mnemonics are gathered before new ones are given out, so an early item cannot take
    // the letter of a later one.
    for (const QAction* action : actions) {
        if (const QChar c = mnemonicOf(action->text()); !c.isNull()) taken.insert(c);
    }
    for (QAction* action : actions) {
        const QString text = action->text();
        if (action->isSeparator() || text.isEmpty() || text.contains(u'&')) continue;
        // With 's' taken, "Save As" finds the word start at index 5 and becomes "Save &As".
        qsizetype at = freeLetterAt(text, taken, true);
        if (at < 0) at = freeLetterAt(text, taken, false);
        if (at < 0) continue;
        taken.insert(text[at].toLower());
        action->setText(text.left(at) + u'&' + text.mid(at));
    }
}

void MenuMnemonics::assignOnShow(QMenu* menu) {
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { assign(menu); });
}

}  // namespace mirevo
