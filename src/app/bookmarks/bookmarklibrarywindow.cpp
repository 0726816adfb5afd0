/*
 * Manages the bookmark library in a window: filtering, ordering, opening, deleting, and moving
 * bookmarks to and from picture files. The view sits on a proxy over BookmarkListModel, so a row
 * on screen must be mapped back before it is used as an index into the workspace's list. Import
 * and export gather their input here, hand it to a BackgroundBatch as shared data, and report in
 * its finished handler. batch_ marks a running transfer: while it is set, no other can start and
 * both transfer buttons are disabled.
 */
#include "app/bookmarks/bookmarklibrarywindow.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QUrl>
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
#include "app/bookmarks/bookmarkfilenames.h"
#include "app/bookmarks/bookmarklibraryview.h"
#include "app/bookmarks/bookmarklistmodel.h"
#include "app/common/alertprompt.h"
#include "app/common/backgroundbatch.h"
#include "app/common/localizedstrings.h"
#include "app/common/patternworkspace.h"
#include "app/views/accessiblewidget.h"
#include "core/codes/bookmarklist.h"
#include "core/codes/patterncodes.h"
#include "core/render/supersampler.h"
#include "platform/output/exportpicture.h"
#include "platform/output/imagemetadata.h"
#include "platform/output/imagethumbnail.h"
#include "platform/output/picturecodereader.h"
#include "platform/output/picturefileexport.h"

namespace mirevo {

namespace {
QString text(const char* key) { return LocalizedStrings::text(key); }
QString number(qsizetype n) { return QLocale().toString(static_cast<qlonglong>(n)); }

// "1 thing" or "%1 things", by the two keys.
QString counted(qsizetype n, const char* one, const char* many) {
    // Zero takes the plural text as well.
    return n == 1 ? text(one) : LocalizedStrings::format(many, {number(n)});
}

const QStringList kPictureSuffixes{QStringLiteral("png"), QStringLiteral("jpg"),
                                   QStringLiteral("jpeg"), QStringLiteral("webp"),
                                   QStringLiteral("tif"), QStringLiteral("tiff")};

// What the reader made of one picture to import.
struct ImportItem {
    QString path;
    // NoPattern is the starting value, so a worker that returns early needs to set nothing.
    enum class Outcome { NoPattern, Known, Read } outcome = Outcome::NoPattern;
    std::string code;
    QString name;
    QImage thumbnail;
    // Null when crop marks are wanted; the finished handler then draws them and makes it.
    std::shared_ptr<const ThumbnailImage> stored;  // with its PNG made, when it needs no marks
};

// The cells a window of the first size shows side by side and one above the other.
constexpr int kColumnsShown = 4;
constexpr int kRowsShown = 3;
}  // namespace

// The widgets the slots below use are all made in the initialiser list, before the first signal is
// connected, so no slot can meet a missing one.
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
      deleteButton_(new QPushButton(text("kLibraryDeleteButton"), this)),
      importButton_(new QPushButton(text("kLibraryImportButton"), this)),
      exportButton_(new QPushButton(text("kLibraryExportButton"), this)) {
    // A window of its own to a screen reader, not a filler inside another.
    AccessibleWidget::registerRole(staticMetaObject, QAccessible::Window, false);
    setObjectName(QStringLiteral("bookmarkLibraryWindow"));
    setWindowTitle(text("kLibraryWindowTitle"));

    proxy_->setSourceModel(model_);
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy_->setFilterRole(Qt::DisplayRole);
    proxy_->setSortLocaleAware(true);
    // Keeps the filter and the order in force as bookmarks are added or renamed.
    proxy_->setDynamicSortFilter(true);

    filterField_->setObjectName(QStringLiteral("libraryFilter"));
    filterField_->setPlaceholderText(text("kLibraryFilterPlaceholder"));
    filterField_->setAccessibleName(text("kLibraryFilterName"));
    filterField_->setClearButtonEnabled(true);
    connect(filterField_, &QLineEdit::textChanged, proxy_,
            &QSortFilterProxyModel::setFilterFixedString);
    // Connected after the proxy's slot, since slots run in the order they were connected: the
    // count is taken once the new filter has been applied.
    connect(filterField_, &QLineEdit::textChanged, this, &BookmarkLibraryWindow::updateCount);

    auto* orderLabel = new QLabel(text("kLibraryOrderLabel"), this);
    orderLabel->setBuddy(orderChoice_);
    orderChoice_->setObjectName(QStringLiteral("libraryOrder"));
    orderChoice_->setAccessibleName(text("kLibraryOrderName"));
    orderChoice_->addItem(text("kLibraryOrderNewest"), static_cast<int>(Order::Newest));
    orderChoice_->addItem(text("kLibraryOrderByName"), static_cast<int>(Order::Name));
    // Connected only after the items are added, because adding the first one changes the current
    // index and would already call setOrder.
    connect(orderChoice_, &QComboBox::currentIndexChanged, this, [this](int i) {
        setOrder(static_cast<Order>(orderChoice_->itemData(i).toInt()));
    });

    view_->setObjectName(QStringLiteral("libraryView"));
    view_->setAccessibleName(text("kLibraryListName"));
    view_->setModel(proxy_);
    connect(view_, &QListView::activated, this, [this] { openCurrent(); });
    // Must follow setModel, which gives the view a new selection model; connections made to an
    // earlier one would not carry over.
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
    importButton_->setObjectName(QStringLiteral("libraryImport"));
    exportButton_->setObjectName(QStringLiteral("libraryExport"));
    for (QPushButton* b : {openButton_, deleteButton_, importButton_, exportButton_})
        b->setAutoDefault(false);
    connect(importButton_, &QPushButton::clicked, this, &BookmarkLibraryWindow::chooseImport);
    connect(exportButton_, &QPushButton::clicked, this, &BookmarkLibraryWindow::chooseExport);
    setAcceptDrops(true);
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
    bottom->addWidget(importButton_);
    bottom->addWidget(exportButton_);
    bottom->addSpacing(12);
    bottom->addWidget(deleteButton_);
    bottom->addWidget(openButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(view_, 1);
    layout->addLayout(bottom);
    // As they stand: left to right, top to bottom.
    const QList<QWidget*> chain{filterField_, orderChoice_, view_,        importButton_,
                                exportButton_, deleteButton_, openButton_};
    for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);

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
    // With a line spacing of 16 a cell is 140 by 178 and the gap 8, so the window is 4 * 148 + 60
    // = 652 wide plus the frame, and 3 * 186 + 140 = 698 high.
    resize(kColumnsShown * (cell.width() + gap) + 2 * view_->frameWidth() + 60,
           kRowsShown * (cell.height() + gap) + 140);
    // Sets the first count, empty-grid text and button states, for which no signal has come yet.
    updateCount();
}

BookmarkLibraryWindow::~BookmarkLibraryWindow() = default;

// Gives library indexes in ascending order, whatever the filter, the sort order or the order of
// selecting. The result holds only until the library next changes.
std::vector<uint64_t> BookmarkLibraryWindow::selectedBookmarks() const {
    std::vector<uint64_t> rows;
    for (const QModelIndex& i : view_->selectionModel()->selectedIndexes())
        rows.push_back(static_cast<uint64_t>(proxy_->mapToSource(i).row()));
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Works on the current cell, not on the selection: with several selected, one pattern is opened.
// patternOpened is emitted only if the workspace took the code.
void BookmarkLibraryWindow::openCurrent() {
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid()) return;
    const QString code = current.data(BookmarkListModel::CodeRole).toString();
    if (workspace_.applyCode(code, text("kStepLoadBookmark"))) emit patternOpened();
}

void BookmarkLibraryWindow::deleteSelected() {
    const std::vector<uint64_t> rows = selectedBookmarks();
    if (rows.empty()) return;
    // A single bookmark goes at once, by its row, as no question leaves time for the library to
    // change.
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
            // The codes are looked up again in the list as it is now. If rows 1 and 3 were chosen
            // and a bookmark has since been put in at row 0, they are found at 2 and 4; a code
            // that has disappeared adds no row.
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
    // Keeps the combo box and the proxy in step, whichever asked first. Setting a different index
    // calls this method again through currentIndexChanged; that inner call finds the index equal,
    // does the sorting and ends the recursion.
    if (i >= 0 && i != orderChoice_->currentIndex()) {
        orderChoice_->setCurrentIndex(i);  // comes back here
        return;
    }
    if (order == Order::Name) {
        // The role is changed first, so that sort() compares by it.
        proxy_->setSortRole(BookmarkListModel::SortNameRole);
        proxy_->sort(0, Qt::AscendingOrder);
    } else {
        proxy_->sort(-1);  // the library's own order
    }
}

void BookmarkLibraryWindow::updateCount() {
    const int shown = proxy_->rowCount();
    const int all = model_->rowCount();
    // Set even while cells are showing, since the view draws it only over an empty grid. An empty
    // library gets the hint; otherwise the text names the filter that matches nothing.
    view_->setPlaceholderText(all == 0 ? text("kLibraryEmptyHint")
                                       : LocalizedStrings::format("kLibraryNoMatch_FMT",
                                                                  {filterField_->text()}));
    // The filtered case is tested before the case of one bookmark, so a filter that hides the only
    // one reports 0 of 1.
    if (all == 0)
        countLabel_->setText(text("kLibraryCountNone"));
    else if (shown < all)
        countLabel_->setText(
            LocalizedStrings::format("kLibraryCountFiltered_FMT", {number(shown), number(all)}));
    else if (all == 1)
        countLabel_->setText(text("kLibraryCountOne"));
    else
        countLabel_->setText(LocalizedStrings::format("kLibraryCount_FMT", {number(all)}));
    // Export depends on the library's row count, so the buttons follow each recount.
    updateButtons();
}

void BookmarkLibraryWindow::updateButtons() {
    const bool any = view_->selectionModel()->hasSelection();
    deleteButton_->setEnabled(any);
    // Opening needs a current cell and deleting needs a selection; either can exist without the
    // other.
    openButton_->setEnabled(view_->currentIndex().isValid());
    importButton_->setEnabled(!batch_);
    // Asks the library's model, not the proxy: export stays available when the filter matches
    // nothing, because without a selection it takes the whole library.
    exportButton_->setEnabled(!batch_ && model_->rowCount() > 0);
}

// ---- import and export -----------------------------------------------------------------------

void BookmarkLibraryWindow::chooseImport() {
    auto* panel = new QFileDialog(this, text("kImportPanelTitle"));
    panel->setObjectName(QStringLiteral("importPanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setAcceptMode(QFileDialog::AcceptOpen);
    panel->setFileMode(QFileDialog::ExistingFiles);
    panel->setWindowModality(Qt::WindowModal);
    panel->setNameFilters({text("kImportPanelFilter"), text("kOpenPictureAllFiles")});
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The system can name a Pictures folder that does not exist; the home folder then serves
    // instead.
    panel->setDirectory(QFileInfo(pictures).isDir() ? pictures : QDir::homePath());
    connect(panel, &QFileDialog::filesSelected, this, &BookmarkLibraryWindow::importFiles);
    // open() returns at once. The choice arrives later through filesSelected, and the panel
    // deletes itself on closing.
    panel->open();
}

void BookmarkLibraryWindow::chooseExport() {
    auto* panel = new QFileDialog(this, text("kExportPanelTitle"));
    panel->setObjectName(QStringLiteral("exportPanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    // One folder is chosen here, not file names: exportTo names each file after its bookmark.
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly, true);
    panel->setWindowModality(Qt::WindowModal);
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    panel->setDirectory(QFileInfo(pictures).isDir() ? pictures : QDir::homePath());
    connect(panel, &QFileDialog::fileSelected, this, &BookmarkLibraryWindow::exportTo);
    panel->open();
}

void BookmarkLibraryWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Leaving the event unaccepted refuses the drag, so nothing can be dropped during a transfer.
    if (batch_ || !event->mimeData()->hasUrls()) return;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            return;
        }
}

void BookmarkLibraryWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    // In a mixed drop the web addresses are left out and the local files kept. Folders pass too,
    // as importFiles opens them up.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    if (paths.isEmpty()) return;
    event->acceptProposedAction();
    importFiles(paths);
}

// Shows progress for a batch, starts it and clears up after it. Callers connect their own finished
// handler before calling this, so theirs runs first, while the batch still exists and batch_ still
// blocks another transfer.
void BookmarkLibraryWindow::runBatch(BackgroundBatch* batch, const QString& label) {
    // Set before the buttons are updated and the batch starts, since both the button states and
    // the guards in importFiles and exportTo read it.
    batch_ = batch;
    updateButtons();
    progress_ = new QProgressDialog(label, text("kAlertReset_Btn_Cancel"), 0, batch->count(), this);
    progress_->setObjectName(QStringLiteral("libraryProgress"));
    progress_->setWindowModality(Qt::WindowModal);
    // Without these two calls the dialog would reset and close itself when the last step is
    // counted; it is to stay until the batch has finished.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    // In milliseconds: a transfer expected to be shorter shows no dialog.
    progress_->setMinimumDuration(400);
    progress_->setValue(0);
    connect(progress_, &QProgressDialog::canceled, batch, &BackgroundBatch::cancel);
    connect(batch, &BackgroundBatch::progressed, progress_, &QProgressDialog::setValue);
    connect(batch, &BackgroundBatch::finished, this, [this, batch] {
        if (progress_) progress_->deleteLater();
        // Deleted later because the batch is still emitting the signal handled here.
        batch->deleteLater();
        batch_ = nullptr;
        updateButtons();
    });
    batch->start();
}

void BookmarkLibraryWindow::alertLibraryFull(QWidget* parent) {
    AlertPrompt::postWarningAlert(parent, AlertPrompt::Kind::Failure,
                                  text("kBookmarkLibraryFullTitle"), libraryFullMessage(),
                                  text("kAlertOK"), QString(), {}, {});
}

QString BookmarkLibraryWindow::libraryFullMessage() {
    return LocalizedStrings::format("kBookmarkLibraryFullDesc",
                                    {number(PatternWorkspace::kMaxBookmarks)});
}

// Ends a transfer that has something to tell. transferFinished carries the same text as the alert;
// a cancelled import never gets here.
void BookmarkLibraryWindow::report(const QString& title, const QString& message) {
    AlertPrompt::postWarningAlert(this, AlertPrompt::Kind::Information, title, message,
                                  text("kAlertOK"), QString(), {}, {});
    emit transferFinished(message);
}

// Import runs in three stages: collect the paths, read and render each picture in the batch, then
// add all the finds to the workspace together in the finished handler.
void BookmarkLibraryWindow::importFiles(const QStringList& chosen) {
    if (batch_) return;
    // Asked before any file is read, so a full library costs no wasted work. One that fills up
    // during the import is dealt with by the refused count at the end.
    if (workspace_.bookmarks().isFull()) {
        alertLibraryFull(this);
        return;
    }
    // A folder gives the pictures in it, by name; below it nothing is looked for.
    QStringList paths;
    for (const QString& path : chosen) {
        const QFileInfo info(path);
        // A path that is not a folder is taken whatever its suffix; if it cannot be read as a
        // pattern, it is counted as having none.
        if (!info.isDir()) {
            paths << path;
            continue;
        }
        QStringList filters;
        for (const QString& suffix : kPictureSuffixes) filters << QStringLiteral("*.") + suffix;
        const QDir dir(path);
        for (const QString& name :
             dir.entryList(filters, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase))
            paths << dir.filePath(name);
    }
    if (paths.isEmpty()) return;

    // Sized once and not resized later, so each job can write to its own element. The worker and
    // the finished handler share ownership, which keeps the items alive until both are gone.
    auto items = std::make_shared<std::vector<ImportItem>>(static_cast<size_t>(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i) (*items)[static_cast<size_t>(i)].path = paths[i];
    // The worker's own copies: what the library knows now, and a pattern to read codes into.
    auto known = std::make_shared<std::unordered_set<std::string>>();
    for (const Bookmark& b : workspace_.bookmarks().bookmarkItemArray())
        known->insert(b.magicCodeString());
    const PatternSettings base = workspace_.settings();
    const bool grayscale = workspace_.preferences().useGrayScale();
    const bool marked = workspace_.preferences().useCropMarksOnFiles();
    const QString productName = ImageMetadata().productName;
    // The worker captures values and shared data but not this, so it never reaches into the window
    // or the workspace.
    auto* batch = new BackgroundBatch(
        static_cast<int>(paths.size()),
        [items, known, base, grayscale, marked, productName](int i,
                                                             const std::atomic<bool>& cancelled) {
            ImportItem& item = (*items)[static_cast<size_t>(i)];
            // The flag goes along so that reading a picture can notice a cancel too, not only the
            // step between pictures.
            const PictureCodeReader::Result read = PictureCodeReader::fromFile(item.path, &cancelled);
            if (read.outcome != PictureCodeReader::Outcome::Found) return;
            // Each picture starts from a fresh copy of the same settings, so nothing carries over
            // from the one before.
            PatternSettings pattern = base;
            if (!PatternCodes::applyCode(pattern, read.code.toStdString())) return;
            // The code is encoded anew from the settings it produced, so comparing and storing use
            // the form encode() gives and not the one found in the file.
            item.code = PatternCodes::encode(pattern);
            // insert() both tests and records. Of two pictures in one import with the same
            // pattern, the second is counted as known, even if the library has neither.
            if (!known->insert(item.code).second) {
                item.outcome = ImportItem::Outcome::Known;
                return;
            }
            // Every Mirevo picture is titled with the product's name; only a bookmark's is its own.
            const QString title = read.title.simplified();
            // A title of the bookmark's own wins. An untitled "blue star.png", or one titled with
            // just the product's name, becomes "blue star".
            item.name = !title.isEmpty() && title != productName
                            ? title
                            : QFileInfo(item.path).completeBaseName().simplified();
            // A file called just ".png" has an empty base name; the pattern's summary then names
            // the bookmark.
            if (item.name.isEmpty()) item.name = QString::fromStdString(PatternCodes::summary(pattern));
            const int side = BookmarkDelegate::kThumbnailSide;
            item.thumbnail = ExportPicture::renderPattern(pattern, QSize(side, side), grayscale,
                                                          Supersampler::kDefaultFactor);
            // A picture that cannot be rendered keeps the outcome NoPattern and is counted with
            // those.
            if (item.thumbnail.isNull()) return;
            // Encoded here, so storing a large import does not hold up the window.
            if (!marked) item.stored = ImageThumbnail::makeEncoded(item.thumbnail);
            // Set last, so Read promises that the code, name and thumbnail are all filled in.
            item.outcome = ImportItem::Outcome::Read;
        },
        this);
    // Handles the results once every job is over: it counts the outcomes, completes the
    // thumbnails, adds the bookmarks and reports.
    connect(batch, &BackgroundBatch::finished, this, [this, items, batch, base] {
        // A cancelled import takes nothing: half of what was asked for is no step to undo.
        if (batch->wasCancelled()) return;
        std::vector<Bookmark> found;
        qsizetype known = 0, none = 0;
        for (ImportItem& item : *items) {
            if (item.outcome == ImportItem::Outcome::Known) ++known;
            if (item.outcome == ImportItem::Outcome::NoPattern) ++none;
            if (item.outcome != ImportItem::Outcome::Read) continue;
            // The marks depend on the workspace's preferences, which the worker does not have, so
            // the thumbnail is completed here.
            if (!item.stored) {
                // The same little picture Save to Bookmarks makes, crop marks included.
                PatternSettings pattern = base;
                // The result needs no check: this code was encoded from a pattern built on the
                // same base.
                PatternCodes::applyCode(pattern, item.code);
                const QSize side(item.thumbnail.size());
                if (auto marks =
                        ExportPicture::cropMarksForFiles(pattern, side, workspace_.preferences())) {
                    // The painter ends with this block, before the image is turned into the stored
                    // thumbnail below.
                    QPainter painter(&item.thumbnail);
                    marks->draw(painter, QRectF(QPointF(0, 0), QSizeF(side)));
                }
                item.stored = ImageThumbnail::make(item.thumbnail);
            }
            found.emplace_back(item.code, 0, 1, 0, item.stored, item.name.toStdString());
        }
        // All finds go in with one call under one step name, not bookmark by bookmark.
        const PatternWorkspace::Additions added =
            workspace_.addBookmarks(found, text("kStepImportBookmarks"));
        // The library may have gained some of these patterns since the worker's copy was made; the
        // workspace finds them, and they join the known ones.
        known += static_cast<qsizetype>(added.known);
        // The number added always comes first, even when it is 0; the other parts appear only if
        // they count something. Of 5 pictures with 3 added, 1 known and 1 without a pattern, the
        // message has three parts.
        QStringList parts{counted(static_cast<qsizetype>(added.added), "kImportedOne", "kImported_FMT")};
        if (known > 0) parts << counted(known, "kImportKnownOne", "kImportKnown_FMT");
        if (none > 0) parts << counted(none, "kImportNoPatternOne", "kImportNoPattern_FMT");
        if (added.refused > 0)
            parts << counted(static_cast<qsizetype>(added.refused), "kImportRefusedOne",
                             "kImportRefused_FMT");
        const QString message = parts.join(QStringLiteral("; ")) + QLatin1Char('.');
        // When some found no room, the title says the library is full and the limit follows the
        // counts.
        if (added.refused > 0)
            report(text("kBookmarkLibraryFullTitle"),
                   message + QLatin1Char(' ') + libraryFullMessage());
        else
            report(text("kImportDoneTitle"), message);
    });
    runBatch(batch, text("kImportProgress"));
}

// Prepares a complete write request for each bookmark here, so the worker needs nothing from the
// workspace, and then lets the batch find the names and write the files.
void BookmarkLibraryWindow::exportTo(const QString& folder) {
    if (batch_ || folder.isEmpty()) return;
    std::vector<uint64_t> rows = selectedBookmarks();
    // With nothing selected the whole library is exported, including bookmarks the filter hides.
    if (rows.empty())
        for (uint64_t i = 0; i < workspace_.bookmarks().count(); ++i) rows.push_back(i);
    if (rows.empty()) return;

    struct Job {
        PictureFileExport::Request request;
        QString stem;
        // Stays false until a write succeeds, so a job that never ran is counted as failed.
        bool written = false;
    };
    auto jobs = std::make_shared<std::vector<Job>>();
    const QSize size(kExportSide, kExportSide);
    for (const uint64_t row : rows) {
        const Bookmark* b = workspace_.bookmarks().at(row);
        if (!b) continue;
        PatternSettings pattern = workspace_.settings();
        // A bookmark whose code cannot be applied makes no job, and so appears in neither the
        // written nor the failed count.
        if (!PatternCodes::applyCode(pattern, b->magicCodeString())) continue;
        Job job{PictureFileExport::Request(pattern), {}, false};
        job.request.size = size;
        job.request.grayscale = workspace_.preferences().useGrayScale();
        // Made per bookmark, for the exported size and not the thumbnail's.
        job.request.cropMarks = ExportPicture::cropMarksForFiles(pattern, size, workspace_.preferences());
        job.request.format = ImageFileWriter::FileFormat::PNG;
        job.request.metadata.description = QString::fromStdString(PatternCodes::summary(pattern));
        job.request.metadata.magicCode = QString::fromStdString(b->magicCodeString());
        job.request.metadata.title = QString::fromStdString(b->displayString());
        // The title is cleaned for use as a file name; if nothing usable is left, the stem made
        // from the pattern takes its place.
        job.stem = BookmarkFileNames::safeStem(job.request.metadata.title,
                                               QString::fromStdString(PatternCodes::fileNameStem(pattern)));
        jobs->push_back(std::move(job));
    }
    // Holds the names already given out in this export, with case folded. Bookmarks titled "Star"
    // and "star" become "Star.png" and "star 2.png", also on a file system that tells the two
    // apart.
    auto taken = std::make_shared<QSet<QString>>();
    auto* batch = new BackgroundBatch(
        static_cast<int>(jobs->size()),
        [jobs, taken, folder](int i, const std::atomic<bool>&) {
            Job& job = (*jobs)[static_cast<size_t>(i)];
            // Looked for just before the write: a file that appeared meanwhile keeps its name.
            job.request.path = BookmarkFileNames::freePath(folder, job.stem, *taken);
            PictureFileExport write(job.request);
            job.written = write.run() == PictureFileExport::Outcome::Written;
        },
        this);
    // Unlike import, this reports after a cancel as well, because files written by then stay in
    // the folder.
    connect(batch, &BackgroundBatch::finished, this, [this, jobs, folder] {
        qsizetype written = 0;
        for (const Job& job : *jobs) written += job.written ? 1 : 0;
        const qsizetype failed = static_cast<qsizetype>(jobs->size()) - written;
        const QString where = QDir::toNativeSeparators(folder);
        // Only exactly one file takes the singular text; none written is reported with the plural
        // one and a 0.
        QString message = written == 1 ? LocalizedStrings::format("kExportedOne", {where})
                                       : LocalizedStrings::format("kExported_FMT", {number(written), where});
        if (failed > 0) message += QStringLiteral("; ") + counted(failed, "kExportFailedOne", "kExportFailed_FMT");
        report(text("kExportDoneTitle"), message + QLatin1Char('.'));
    });
    runBatch(batch, text("kExportProgress"));
}

}  // namespace mirevo
