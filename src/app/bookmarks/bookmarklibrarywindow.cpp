#include "app/bookmarks/bookmarklibrarywindow.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

#include "app/bookmarks/bookmarkdelegate.h"
#include "app/bookmarks/bookmarklibraryview.h"
#include "app/bookmarks/bookmarklistmodel.h"
#include "app/common/alertprompt.h"
#include "app/common/localizedstrings.h"
#include "app/common/patternworkspace.h"
#include "core/codes/bookmarklist.h"

namespace mirevo {

namespace {
QString text(const char* key) { return LocalizedStrings::text(key); }
QString number(qsizetype n) { return QLocale().toString(static_cast<qlonglong>(n)); }

// The cells a window of the first size shows side by side and one above the other.
constexpr int kColumnsShown = 4;
constexpr int kRowsShown = 3;
}  // namespace

BookmarkLibraryWindow::BookmarkLibraryWindow(PatternWorkspace& workspace, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window),
      workspace_(workspace),
      model_(new BookmarkListModel(workspace, this)),
      proxy_(new QSortFilterProxyModel(this)),
      view_(new BookmarkLibraryView(this)),
      filterField_(new QLineEdit(this)),
      orderChoice_(new QComboBox(this)),
      countLabel_(new QLabel(this)),
      openButton_(new QPushButton(text("kLibraryOpenButton"), this)),
      deleteButton_(new QPushButton(text("kLibraryDeleteButton"), this)) {
    setObjectName(QStringLiteral("bookmarkLibraryWindow"));
    setWindowTitle(text("kLibraryWindowTitle"));

    proxy_->setSourceModel(model_);
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy_->setFilterRole(Qt::DisplayRole);
    proxy_->setSortLocaleAware(true);
    proxy_->setDynamicSortFilter(true);

    filterField_->setObjectName(QStringLiteral("libraryFilter"));
    filterField_->setPlaceholderText(text("kLibraryFilterPlaceholder"));
    filterField_->setAccessibleName(text("kLibraryFilterName"));
    filterField_->setClearButtonEnabled(true);
    connect(filterField_, &QLineEdit::textChanged, proxy_,
            &QSortFilterProxyModel::setFilterFixedString);

    auto* orderLabel = new QLabel(text("kLibraryOrderLabel"), this);
    orderLabel->setBuddy(orderChoice_);
    orderChoice_->setObjectName(QStringLiteral("libraryOrder"));
    orderChoice_->setAccessibleName(text("kLibraryOrderName"));
    orderChoice_->addItem(text("kLibraryOrderNewest"), static_cast<int>(Order::Newest));
    orderChoice_->addItem(text("kLibraryOrderByName"), static_cast<int>(Order::Name));
    connect(orderChoice_, &QComboBox::currentIndexChanged, this, [this](int i) {
        setOrder(static_cast<Order>(orderChoice_->itemData(i).toInt()));
    });

    view_->setObjectName(QStringLiteral("libraryView"));
    view_->setAccessibleName(text("kLibraryListName"));
    view_->setModel(proxy_);
    connect(view_, &QListView::activated, this, [this] { openCurrent(); });
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BookmarkLibraryWindow::updateButtons);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &BookmarkLibraryWindow::updateButtons);
    // The Delete key belongs to the grid: in the filter field it deletes letters.
    auto* remove = new QAction(text("kLibraryDeleteButton"), view_);
    remove->setShortcut(QKeySequence::Delete);
    remove->setShortcutContext(Qt::WidgetShortcut);
    connect(remove, &QAction::triggered, this, &BookmarkLibraryWindow::deleteSelected);
    view_->addAction(remove);

    openButton_->setObjectName(QStringLiteral("libraryOpen"));
    deleteButton_->setObjectName(QStringLiteral("libraryDelete"));
    for (QPushButton* b : {openButton_, deleteButton_}) b->setAutoDefault(false);
    connect(openButton_, &QPushButton::clicked, this, &BookmarkLibraryWindow::openCurrent);
    connect(deleteButton_, &QPushButton::clicked, this, &BookmarkLibraryWindow::deleteSelected);
    countLabel_->setObjectName(QStringLiteral("libraryCount"));

    auto* top = new QHBoxLayout;
    top->addWidget(filterField_, 1);
    top->addSpacing(12);
    top->addWidget(orderLabel);
    top->addWidget(orderChoice_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(countLabel_, 1);
    bottom->addWidget(deleteButton_);
    bottom->addWidget(openButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(view_, 1);
    layout->addLayout(bottom);
    setTabOrder(filterField_, orderChoice_);
    setTabOrder(orderChoice_, view_);

    // The proxy takes rows out before the library's model has, so both are heard.
    for (QAbstractItemModel* m : {static_cast<QAbstractItemModel*>(proxy_),
                                  static_cast<QAbstractItemModel*>(model_)}) {
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(m, signal, this, &BookmarkLibraryWindow::updateCount);
        connect(m, &QAbstractItemModel::modelReset, this, &BookmarkLibraryWindow::updateCount);
        connect(m, &QAbstractItemModel::layoutChanged, this, &BookmarkLibraryWindow::updateCount);
    }

    QStyleOptionViewItem option;
    option.initFrom(view_);
    const QSize cell = view_->itemDelegate()->sizeHint(option, QModelIndex());
    const int gap = 2 * view_->spacing();
    resize(kColumnsShown * (cell.width() + gap) + 2 * view_->frameWidth() + 60,
           kRowsShown * (cell.height() + gap) + 140);
    updateCount();
}

BookmarkLibraryWindow::~BookmarkLibraryWindow() = default;

std::vector<uint64_t> BookmarkLibraryWindow::selectedBookmarks() const {
    std::vector<uint64_t> rows;
    for (const QModelIndex& i : view_->selectionModel()->selectedIndexes())
        rows.push_back(static_cast<uint64_t>(proxy_->mapToSource(i).row()));
    std::sort(rows.begin(), rows.end());
    return rows;
}

void BookmarkLibraryWindow::openCurrent() {
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid()) return;
    const QString code = current.data(BookmarkListModel::CodeRole).toString();
    if (workspace_.applyCode(code, text("kStepLoadBookmark"))) emit patternOpened();
}

void BookmarkLibraryWindow::deleteSelected() {
    const std::vector<uint64_t> rows = selectedBookmarks();
    if (rows.empty()) return;
    if (rows.size() == 1) {
        workspace_.removeBookmark(rows.front());
        return;
    }
    // By code: the library may change while the question is open (another copy's write).
    QStringList codes;
    for (const uint64_t row : rows)
        codes << model_->index(static_cast<int>(row)).data(BookmarkListModel::CodeRole).toString();
    QPointer<BookmarkLibraryWindow> self(this);
    AlertPrompt::postWarningAlert(
        this, AlertPrompt::Kind::Destructive,
        LocalizedStrings::format("kDeleteBookmarksTitle", {number(codes.size())}),
        text("kDeleteAllBookmarksDesc"), text("kLibraryDeleteButton"),
        text("kAlertReset_Btn_Cancel"),
        [self, codes] {
            if (!self) return;
            std::vector<uint64_t> now;
            const auto& items = self->workspace_.bookmarks().bookmarkItemArray();
            for (size_t i = 0; i < items.size(); ++i)
                if (codes.contains(QString::fromStdString(items[i].magicCodeString())))
                    now.push_back(i);
            self->workspace_.removeBookmarks(now);
        },
        {});
}

void BookmarkLibraryWindow::setOrder(Order order) {
    const int i = orderChoice_->findData(static_cast<int>(order));
    if (i >= 0 && i != orderChoice_->currentIndex()) {
        orderChoice_->setCurrentIndex(i);  // comes back here
        return;
    }
    if (order == Order::Name) {
        proxy_->setSortRole(BookmarkListModel::SortNameRole);
        proxy_->sort(0, Qt::AscendingOrder);
    } else {
        proxy_->sort(-1);  // the library's own order
    }
}

void BookmarkLibraryWindow::updateCount() {
    const int shown = proxy_->rowCount();
    const int all = model_->rowCount();
    if (all == 0)
        countLabel_->setText(text("kLibraryCountNone"));
    else if (shown < all)
        countLabel_->setText(
            LocalizedStrings::format("kLibraryCountFiltered_FMT", {number(shown), number(all)}));
    else if (all == 1)
        countLabel_->setText(text("kLibraryCountOne"));
    else
        countLabel_->setText(LocalizedStrings::format("kLibraryCount_FMT", {number(all)}));
    updateButtons();
}

void BookmarkLibraryWindow::updateButtons() {
    const bool any = view_->selectionModel()->hasSelection();
    deleteButton_->setEnabled(any);
    openButton_->setEnabled(view_->currentIndex().isValid());
}

}  // namespace mirevo
