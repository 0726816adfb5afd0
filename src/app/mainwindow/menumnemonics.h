#pragma once

class QMenu;

namespace mirevo {

// Gives each item of a menu a keyboard mnemonic, as KDE's accelerator manager does: texts come
// from the translation tables without one, and a fixed letter would clash in some language.
// An item's own mnemonic is kept; others take the first free letter that starts a word, else
// the first free letter. Run before the menu shows, since texts such as "Undo %1" change.
class MenuMnemonics {
public:
    static void assign(QMenu* menu);
    // Assigns on every show of each menu of the bar's.
    static void assignOnShow(QMenu* menu);
};

}  // namespace mirevo
