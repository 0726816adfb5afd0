#pragma once
#include <vector>

#include <QWidget>

class QGridLayout;

namespace mirevo {

class Preferences;

class PatternSettings;
class PaletteCell;
class Popover;

// The settings palette: a grid of one cell per setting (18), each a button that opens the
// setting's slider popover. The main window embeds it and listens to its popover signals.
//
// The settings table is not owned (the pattern document owns it) and must outlive the palette.
// Each setting popover reports to its cell, which passes opening and value changes on unchanged
// and closing after refreshing the cell; a setting popover's popoverID is its setting's index
// (0..17).
//
// The pattern editor calls reloadData() on every re-render: every cell re-reads its
// tooltip, colour dot and label (the "ShowSettingsLabelText" preference).
class PaletteWidget : public QWidget {
    Q_OBJECT
public:
    PaletteWidget(PatternSettings* settings, Preferences& preferences, QWidget* parent = nullptr);
    ~PaletteWidget() override;

    PatternSettings* settings() const { return settings_; }

    int cellCount() const;
    // The cell for setting i, or null when i is out of range.
    PaletteCell* itemAtIndex(int i) const;

    void reloadData();
    // The grid's column count (3 by default); the cells are placed row by row in index order.
    int numberOfColumns() const { return numberOfColumns_; }
    void setNumberOfColumns(int columns);

signals:
    void popoverOpening(mirevo::Popover* popover);
    void popoverClosing(mirevo::Popover* popover);
    void popoverValueChanged(mirevo::Popover* popover);

private:
    void layoutItems();

    PatternSettings* settings_ = nullptr;
    QGridLayout* grid_ = nullptr;
    std::vector<PaletteCell*> items_;
    int numberOfColumns_ = 3;
};

}  // namespace mirevo
