#pragma once
#include <QWidget>
#include <vector>

class MSettings;
class OmXPopoverCallbackDelegate;
class QGridLayout;
class SettingsCollectionViewItem;

// The settings palette: a grid of one cell per setting (18), each a button that opens the
// setting's slider popover. The main window embeds it and is its callback receiver.
//
// The settings table is not owned (the model controller owns it) and must outlive the palette.
// Each setting popover reports to its cell, which passes popoverIsOpening / popoverUIValueChanged
// on unchanged and popoverIsClosing after refreshing the cell; a setting popover's popoverID is
// its setting's index (0..17).
//
// The main window's reloadSettingsCollectionView() calls reloadData(): every cell re-reads its
// tooltip, colour dot and label (the "ShowSettingsLabelText" preference).
class SettingsCollectionViewController : public QWidget {
    Q_OBJECT
public:
    SettingsCollectionViewController(MSettings* settings,
                                     OmXPopoverCallbackDelegate* popoverCallbackDelegate,
                                     QWidget* parent = nullptr);
    ~SettingsCollectionViewController() override;

    MSettings* mSettings() const { return mSettings_; }
    OmXPopoverCallbackDelegate* popoverCallbackDelegate() const { return popoverCallbackDelegate_; }
    void setPopoverCallbackDelegate(OmXPopoverCallbackDelegate* d);

    static int numberOfSectionsInCollectionView() { return 1; }
    int numberOfItemsInSection() const;
    // The cell for setting i, or null when i is out of range.
    SettingsCollectionViewItem* itemAtIndex(int i) const;

    void reloadData();
    // The grid's column count (3 by default); the cells are placed row by row in index order.
    int numberOfColumns() const { return numberOfColumns_; }
    void setNumberOfColumns(int columns);

    void closeSliders() {}

private:
    void layoutItems();

    MSettings* mSettings_ = nullptr;
    OmXPopoverCallbackDelegate* popoverCallbackDelegate_ = nullptr;
    QGridLayout* grid_ = nullptr;
    std::vector<SettingsCollectionViewItem*> items_;
    int numberOfColumns_ = 3;
};
