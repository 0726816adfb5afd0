/*
 * Builds one PaletteCell per entry of the settings table and arranges them in a grid. The cells
 * are created once, in the constructor; later reloadData() hands each its setting again and
 * setNumberOfColumns() only moves them. A cell's position in items_ is also its setting's index,
 * on which both the lookup and the grid place rely.
 */
#include "app/palette/palettewidget.h"

#include <QGridLayout>

#include "app/palette/palettecell.h"
#include "core/model/patternsettings.h"

namespace mirevo {

PaletteWidget::PaletteWidget(PatternSettings* settings, Preferences& preferences, QWidget* parent)
    : QWidget(parent), settings_(settings) {
    setObjectName(QStringLiteral("paletteWidget"));
    grid_ = new QGridLayout(this);
    // The cells carry their own padding; the panel around the palette gives the margin.
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(0);
    const int n = cellCount();
    items_.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The palette is the cell's parent and deletes it; items_ only holds plain pointers.
        auto* cell = new PaletteCell(preferences, this);
        connect(cell, &PaletteCell::popoverOpening, this, &PaletteWidget::popoverOpening);
        connect(cell, &PaletteCell::popoverClosing, this, &PaletteWidget::popoverClosing);
        connect(cell, &PaletteCell::popoverValueChanged, this, &PaletteWidget::popoverValueChanged);
        items_.push_back(cell);
    }
    layoutItems();
    reloadData();
}

PaletteWidget::~PaletteWidget() = default;

int PaletteWidget::cellCount() const {
    return settings_ ? static_cast<int>(settings_->all().size()) : 0;
}

PaletteCell* PaletteWidget::itemAtIndex(int i) const {
    if (i < 0 || i >= static_cast<int>(items_.size())) return nullptr;
    return items_[static_cast<size_t>(i)];
}

void PaletteWidget::reloadData() {
    for (size_t i = 0; i < items_.size(); ++i) {
        const int index = static_cast<int>(i);
        items_[i]->showSetting(settings_ ? settings_->setting(index) : nullptr, settings_);
    }
}

void PaletteWidget::setNumberOfColumns(int columns) {
    // layoutItems() divides by this number, so it must be at least 1.
    numberOfColumns_ = columns < 1 ? 1 : columns;
    layoutItems();
}

void PaletteWidget::layoutItems() {
    for (auto* item : items_) grid_->removeWidget(item);
    // QGridLayout never lowers its row count. Going from 3 to 6 columns with 18 cells leaves rows
    // 3 to 5 empty, and with their old stretch they would still take up height.
    for (int r = 0; r < grid_->rowCount(); ++r) grid_->setRowStretch(r, 0);
    for (size_t i = 0; i < items_.size(); ++i) {
        const int index = static_cast<int>(i);
        // With 3 columns, cell 7 lands in row 2, column 1, both counted from 0.
        grid_->addWidget(items_[i], index / numberOfColumns_, index % numberOfColumns_,
                         Qt::AlignHCenter);
    }
    // Equal rows share out the palette's height, so the cells spread evenly over the panel.
    const int rows = (static_cast<int>(items_.size()) + numberOfColumns_ - 1) / numberOfColumns_;
    // The row count is rounded up, so 18 cells in 4 columns give 21 / 4 = 5 rows and the
    // part-filled last one gets an equal share.
    for (int r = 0; r < rows; ++r) grid_->setRowStretch(r, 1);
}

}  // namespace mirevo
