// Everything that makes a picture leave Mirevo: the save panel and file writer, the
// clipboard, and the share menu.
#include "app/mainwindow/picturecommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QShortcut>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>

#include "app/common/alertprompt.h"
#include "app/common/formatnames.h"
#include "app/common/localizedstrings.h"
#include "app/common/nameonlyiconprovider.h"
#include "app/common/patternworkspace.h"
#include "app/views/previewpane.h"
#include "buildinfo.h"
#include "core/codes/patterncodes.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"
#include "platform/output/exportpicture.h"
#include "platform/output/imagefilewriter.h"
#include "platform/output/picturecodereader.h"

namespace mirevo {

namespace {
QString fileExtensionForFileType(int64_t fileType) {
    return fileType == 1 ? QStringLiteral("jpg") : QStringLiteral("png");
}

// "name" -> "name 2", "name 3", ... until nothing of that name is in the folder.
QString uniquePathInFolder(const QString& folder, const QString& stem, const QString& ext) {
    const QDir dir(folder);
    QString path = dir.filePath(stem + QLatin1Char('.') + ext);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 %2.%3").arg(stem, QString::number(n), ext));
    return path;
}

// The one local file a drag carries, if that is what it carries.
QString droppedFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return {};
    const QUrl url = mime->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

QString openPanelFilter() {
    QStringList patterns;
    for (const QString& name : ImageFileWriter::formatNames()) {
        const QString filter = ImageFileWriter::nameFilter(*ImageFileWriter::fileFormatNamed(name));
        patterns << filter.mid(filter.indexOf(u'(') + 1).chopped(1);
    }
    return LocalizedStrings::format("kOpenPictureFilter_FMT", {patterns.join(u' ')});
}

// File names must not smuggle in folders.
QString safeFileStem(QString stem) {
    stem.replace(QLatin1Char('/'), QLatin1Char('_'));
    stem = stem.trimmed();
    return stem.isEmpty() ? QStringLiteral("Mirevo") : stem;
}
}  // namespace

PictureCommands::PictureCommands(PatternWorkspace& workspace, PreviewPane* preview,
                                 QWidget* shareAnchor, const QString& appName, QWidget* view)
    : QObject(view),
      workspace_(workspace),
      preview_(preview),
      shareAnchor_(shareAnchor),
      appName_(appName),
      view_(view),
      opener_(new PictureOpener(this)) {
    view_->setAcceptDrops(true);
    view_->installEventFilter(this);
    connect(opener_, &PictureOpener::finished, this, &PictureCommands::applyOpenedPicture);
    auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), view_);
    cancel->setContext(Qt::WindowShortcut);
    cancel->setEnabled(false);
    connect(cancel, &QShortcut::activated, opener_, &PictureOpener::cancel);
    connect(opener_, &PictureOpener::readingChanged, cancel, &QShortcut::setEnabled);
}

bool PictureCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_) return false;
    if (event->type() == QEvent::DragEnter) {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        if (droppedFile(drag->mimeData()).isEmpty()) return false;
        drag->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = droppedFile(drop->mimeData());
        if (path.isEmpty()) return false;
        drop->acceptProposedAction();
        // After the drop returns, so the dragging program is not held up by an alert.
        QPointer<PictureCommands> self(this);
        QMetaObject::invokeMethod(
            this,
            [self, path] {
                if (self) self->openPictureFile(path);
            },
            Qt::QueuedConnection);
        return true;
    }
    return false;
}

void PictureCommands::openPicture() {
    if (openDialog_) {
        openDialog_->raise();
        return;
    }
    auto* panel =
        new QFileDialog(view_->window(), LocalizedStrings::text("kOpenPicturePanelTitle"));
    panel->setObjectName(QStringLiteral("openPicturePanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setAcceptMode(QFileDialog::AcceptOpen);
    panel->setFileMode(QFileDialog::ExistingFile);
    panel->setWindowModality(Qt::WindowModal);
    panel->setNameFilters({openPanelFilter(), LocalizedStrings::text("kOpenPictureAllFiles")});
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    panel->setDirectory(QFileInfo(pictures).isDir() ? pictures : QDir::homePath());
    connect(panel, &QFileDialog::fileSelected, this,
            [this](const QString& path) { openPictureFile(path); });
    openDialog_ = panel;
    panel->open();
}

void PictureCommands::openPictureFile(const QString& path) { opener_->open(path); }

void PictureCommands::applyOpenedPicture(const QString& path,
                                         const PictureCodeReader::Result& found) {
    using Outcome = PictureCodeReader::Outcome;
    if (found.outcome == Outcome::Found &&
        workspace_.applyCode(found.code, LocalizedStrings::text("kStepOpenPicture"))) {
        emit pictureOpened(path, true);
        return;
    }
    const bool noCode = found.outcome == Outcome::Found || found.outcome == Outcome::NoCode ||
                        found.outcome == Outcome::CannotCarry;
    const QString message = LocalizedStrings::format(
        noCode ? kNoCodeMessageFormat : kUnreadableMessageFormat, {QFileInfo(path).fileName()});
    AlertPrompt::postWarningAlert(view_, AlertPrompt::Kind::Failure,
                                  LocalizedStrings::text(kOpenPictureFailedTitle), message,
                                  LocalizedStrings::text("kAlertOK"), QString(), {}, {});
    emit pictureOpened(path, false);
}

QMenu* PictureCommands::shareMenu() const { return shareMenu_; }
QFileDialog* PictureCommands::saveDialog() const { return saveDialog_; }

// ---- pictures --------------------------------------------------------------------------------

int PictureCommands::userExportDimension() const {
    return static_cast<int>(workspace_.preferences().imagePixelSize());
}

QImage PictureCommands::makeImageAtSize(const QSize& size) const {
    return ExportPicture::makeImageAtSize(workspace_.document(), size);
}

QImage PictureCommands::makeDestImageAtExportSize() const {
    const int d = userExportDimension();
    return makeImageAtSize(QSize(d, d));
}

QString PictureCommands::sharedStringTextPrompt() const {
    const int d = userExportDimension();
    return LocalizedStrings::format(
        "kShareInfoText_FMT",
        {LocalizedStrings::text("kstrCreatedItemName"), appName_,
         QString::fromLatin1(buildinfo::kVersion), LocalizedStrings::text("kAppProductPageURL"),
         QString::number(d), QString::number(d), workspace_.fullDescription(QStringLiteral("\t"))});
}

void PictureCommands::copyInfoText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(sharedStringTextPrompt());
}

QMimeData* PictureCommands::pictureAndTextMimeData(const QImage& picture, const QString& text) {
    auto* mime = new QMimeData;
    // Without a picture the description still goes; an empty image entry would paste as nothing.
    if (!picture.isNull()) mime->setImageData(picture);
    mime->setText(text);
    return mime;
}

void PictureCommands::copyImage() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    const QImage picture = makeDestImageAtExportSize();
    const QString text = sharedStringTextPrompt();
    // One entry, so a paste gets both the picture and its description.
    clipboard->setMimeData(pictureAndTextMimeData(picture, text));
}

// ---- saving ----------------------------------------------------------------------------------

QString PictureCommands::saveDialogMessage() const {
    const int d = userExportDimension();
    const QString ext = fileExtensionForFileType(workspace_.preferences().fileType());
    const QString suffix = ext == QLatin1String("png") &&
                                   workspace_.settings().byteValue(SettingIndex::Transparency) != 0
                               ? LocalizedStrings::text("kSavePanelTransparency")
                               : QString();
    return LocalizedStrings::format("kSavePanelMessage_FMT",
                                    {QString::number(d), QString::number(d), ext, suffix});
}

void PictureCommands::saveImage() { promptToSave(); }

void PictureCommands::promptToSave() {
    const QString ext = fileExtensionForFileType(workspace_.preferences().fileType());
    const QString message = saveDialogMessage();
    const QString proposed = workspace_.proposedFileName();
    QPointer<PictureCommands> self(this);
    auto confirmed = [self](const QString& chosenPath) {
        if (!self || chosenPath.isEmpty()) return;  // cancelled
        self->preview_->setBusy(true);
        // Next turn, so the busy label is on screen while the picture renders.
        QMetaObject::invokeMethod(
            self.data(),
            [self, chosenPath] {
                if (!self) return;
                QString path = chosenPath;
                if (QFileInfo(path).suffix().isEmpty()) {
                    if (!path.endsWith(QLatin1Char('.'))) path += QLatin1Char('.');
                    path += QStringLiteral("png");
                    // The panel asked about replacing the name as chosen, not this one.
                    if (QFileInfo::exists(path)) {
                        const QFileInfo info(path);
                        path = uniquePathInFolder(info.path(), info.completeBaseName(),
                                                  QStringLiteral("png"));
                    }
                }
                const QImage picture = self->makeDestImageAtExportSize();
                if (self->writePicture(picture, path)) {
                    // Only a folder that took the file is worth opening again.
                    self->workspace_.preferences().setLastSaveFolder(
                        QFileInfo(path).absolutePath().toStdString());
                    emit self->pictureSaved(path);
                } else {
                    self->reportWriteFailure(path);
                }
                self->preview_->setBusy(false);
            },
            Qt::QueuedConnection);
    };

    if (saveDialogChooser_) {
        confirmed(saveDialogChooser_(message, ext, proposed));
        return;
    }
    auto* panel = new QFileDialog(view_->window(), message);
    panel->setObjectName(QStringLiteral("savePanel"));
    NameOnlyIconProvider::applyTo(panel);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setWindowModality(Qt::WindowModal);
    // The writer picks the format by the extension in any case; the panel offers the same,
    // the preferred file type first.
    QStringList filters;
    const auto preferred =
        ImageFileWriter::fileFormatNamed(ext).value_or(ImageFileWriter::FileFormat::PNG);
    filters << FormatNames::filter(ImageFileWriter::nameFilter(preferred));
    for (const QString& name : ImageFileWriter::formatNames()) {
        const auto format = *ImageFileWriter::fileFormatNamed(name);
        if (format != preferred && ImageFileWriter::canWrite(format))
            filters << FormatNames::filter(ImageFileWriter::nameFilter(format));
    }
    panel->setNameFilters(filters);
    panel->setDefaultSuffix(ext);
    connect(panel, &QFileDialog::filterSelected, panel, [panel](const QString& filter) {
        const QString first =
            filter.mid(filter.indexOf(QLatin1String("*.")) + 2).section(u' ', 0, 0);
        if (const auto format = ImageFileWriter::fileFormatNamed(first))
            panel->setDefaultSuffix(ImageFileWriter::preferredSuffix(*format));
    });
    panel->setDirectory(saveDialogFolder());
    panel->selectFile(safeFileStem(proposed));
    connect(panel, &QFileDialog::fileSelected, this, confirmed);
    saveDialog_ = panel;
    panel->open();
}

QString PictureCommands::saveDialogFolder() const {
    const QString last = QString::fromStdString(workspace_.preferences().lastSaveFolder());
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Without a Pictures folder, start at home rather than wherever the app was started from.
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

QString PictureCommands::savedMessage(const QString& path) {
    QString shown = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString home = QDir::cleanPath(QDir::homePath());
    if (home != QLatin1String("/") && shown.startsWith(home + QLatin1Char('/')))
        shown = QLatin1Char('~') + shown.mid(home.size());
    return LocalizedStrings::format("kSavedTo_FMT", {QDir::toNativeSeparators(shown)});
}

bool PictureCommands::writePicture(const QImage& image, const QString& path) const {
    if (image.isNull()) return false;
    ImageMetadata metadata;
    metadata.description = workspace_.summary();
    metadata.magicCode = workspace_.magicCode();
    return ImageFileWriter::saveImage(image, path, metadata);
}

QMessageBox* PictureCommands::reportWriteFailure(const QString& path) {
    return AlertPrompt::postWarningAlert(
        view_, AlertPrompt::Kind::Failure, QString::fromLatin1(ImageFileWriter::kWriteFailureTitle),
        ImageFileWriter::writeFailureMessageForPath(path),
        QString::fromLatin1(ImageFileWriter::kWriteFailureButton), QString(), {}, {});
}

QString PictureCommands::developmentImageFolder() {
    const auto stored = PreferenceStore::stringForKey(kDevelopmentImageFolderKey);
    if (stored && !stored->empty()) return QString::fromStdString(*stored);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
        .filePath(QStringLiteral("Mirevo Development"));
}

void PictureCommands::saveCurrentImageToUniqueFile() {
    const QImage picture = makeDestImageAtExportSize();
    if (picture.isNull()) return;
    const QString folder = developmentImageFolder();
    QDir().mkpath(folder);
    const QString name = safeFileStem(QStringLiteral("-mv_%1").arg(workspace_.functionKeyName()));
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    // A development aid: no alert, but a failure is not silent either.
    if (!writePicture(picture, path)) qWarning("!! Error: could not write %s", qPrintable(path));
}

// ---- sharing ---------------------------------------------------------------------------------

void PictureCommands::share() {
    const QString text = sharedStringTextPrompt();
    preview_->setBusy(true);
    QPointer<PictureCommands> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, text] {
            if (!self) return;
            const QImage picture = self->makeDestImageAtExportSize();
            self->preview_->setBusy(false);
            self->showShareMenu(text, picture);
        },
        Qt::QueuedConnection);
}

QString PictureCommands::writeSharedPicture(const QImage& picture) {
    const QString ext = fileExtensionForFileType(workspace_.preferences().fileType());
    // A folder of this user's own: a fixed name in the shared temporary folder could be taken
    // over by anyone, who could then swap the picture before the viewer or mail program reads it.
    const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                               .filePath(QStringLiteral("shared"));
    QDir().mkpath(folder);
    const QString path =
        QDir(folder).filePath(safeFileStem(workspace_.proposedFileName()) + QLatin1Char('.') + ext);
    if (!writePicture(picture, path)) {
        reportWriteFailure(path);
        return {};
    }
    return path;
}

void PictureCommands::reportShareFailure(const QString& what) {
    AlertPrompt::postWarningAlert(view_, AlertPrompt::Kind::Failure,
                                  LocalizedStrings::text("kShareFailed_Title"),
                                  LocalizedStrings::format("kShareFailed_FMT", {what}),
                                  LocalizedStrings::text("kAlertOK"), QString(), {}, {});
}

void PictureCommands::showShareMenu(const QString& text, const QImage& picture) {
    if (shareMenu_) shareMenu_->close();
    auto* menu = new QMenu(view_);
    menu->setObjectName(QStringLiteral("shareMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<PictureCommands> self(this);

    QAction* copy =
        menu->addAction(LocalizedStrings::text("kShareMenuCopy"), this, [text, picture] {
            QClipboard* clipboard = QGuiApplication::clipboard();
            clipboard->clear();
            clipboard->setMimeData(pictureAndTextMimeData(picture, text));
        });
    copy->setObjectName(QStringLiteral("shareCopy"));

    // The link opens the web app on this very pattern; the code rides in the fragment.
    QAction* link = menu->addAction(LocalizedStrings::text("kShareMenuCopyLink"), this, [self] {
        if (!self) return;
        const QString url = QString::fromStdString(PatternCodes::link(
            self->workspace_.settings(), self->workspace_.preferences().linkBaseOrDefault()));
        auto* data = new QMimeData;
        data->setText(url);
        data->setUrls({QUrl(url)});
        QGuiApplication::clipboard()->setMimeData(data);
    });
    link->setObjectName(QStringLiteral("shareCopyLink"));

    QAction* save =
        menu->addAction(LocalizedStrings::text("kShareMenuSaveToPictures"), this, [self, picture] {
            if (!self) return;
            const QString folder =
                QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
            QDir().mkpath(folder);
            const QString path = uniquePathInFolder(
                folder, safeFileStem(self->workspace_.proposedFileName()),
                fileExtensionForFileType(self->workspace_.preferences().fileType()));
            if (self->writePicture(picture, path))
                emit self->pictureSaved(path);
            else
                self->reportWriteFailure(path);
        });
    save->setObjectName(QStringLiteral("shareSaveToPictures"));

    QAction* view =
        menu->addAction(LocalizedStrings::text("kShareMenuOpenInViewer"), this, [self, picture] {
            if (!self) return;
            const QString path = self->writeSharedPicture(picture);
            if (path.isEmpty()) return;
            if (!self->openURL(QUrl::fromLocalFile(path))) self->reportShareFailure(path);
        });
    view->setObjectName(QStringLiteral("shareOpenInViewer"));

    QAction* mail =
        menu->addAction(LocalizedStrings::text("kShareMenuEmail"), this, [self, text, picture] {
            if (!self) return;
            const QString path = self->writeSharedPicture(picture);
            if (path.isEmpty()) return;
            const QString subject = LocalizedStrings::format(
                "kShareEmailSubject_FMT",
                {LocalizedStrings::text("kstrCreatedItemName"), self->appName_});
            bool started = false;
            const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
            if (!xdgEmail.isEmpty()) {
                // Arguments go to the program as they are; no shell sees them.
                started = self->startProgram(
                    xdgEmail, {QStringLiteral("--subject"), subject, QStringLiteral("--body"), text,
                               QStringLiteral("--attach"), path});
            } else {
                QUrl url(QStringLiteral("mailto:"));
                QUrlQuery query;
                query.addQueryItem(QStringLiteral("subject"), subject);
                query.addQueryItem(QStringLiteral("body"), text);
                query.addQueryItem(QStringLiteral("attach"), path);
                url.setQuery(query);
                started = self->openURL(url);
            }
            if (!started) self->reportShareFailure(path);
        });
    mail->setObjectName(QStringLiteral("shareEmail"));

    shareMenu_ = menu;
    QWidget* anchor = shareAnchor_ ? shareAnchor_.data() : view_;
    menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

bool PictureCommands::openURL(const QUrl& url) {
    if (urlOpener_) return urlOpener_(url);
    return QDesktopServices::openUrl(url);
}

bool PictureCommands::startProgram(const QString& program, const QStringList& arguments) {
    if (programStarter_) return programStarter_(program, arguments);
    return QProcess::startDetached(program, arguments);
}

}  // namespace mirevo
