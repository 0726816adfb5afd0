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
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QProgressDialog>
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
#include "app/mainwindow/picturesavetask.h"
#include "app/mainwindow/picturesizeeditor.h"
#include "app/views/previewpane.h"
#include "buildinfo.h"
#include "core/codes/lettercodeinteger.h"
#include "core/codes/patterncodes.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"
#include "core/render/bitmap.h"
#include "platform/output/exportpicture.h"
#include "platform/output/imagefilewriter.h"
#include "platform/output/picturecodereader.h"
#include "platform/output/picturefileexport.h"

namespace mirevo {

namespace {
// Any stored value other than 1 gives png, so an unknown one still yields a usable extension.
QString fileExtensionForFileType(int64_t fileType) {
    return fileType == 1 ? QStringLiteral("jpg") : QStringLiteral("png");
}

// "name" -> "name 2", "name 3", ... until nothing of that name is in the folder.
QString uniquePathInFolder(const QString& folder, const QString& stem, const QString& ext) {
    const QDir dir(folder);
    QString path = dir.filePath(stem + QLatin1Char('.') + ext);
    // The parts are filled in by a single arg() call, so a "%1" inside the stem is kept as text
    // and not taken for a place marker.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 %2.%3").arg(stem, QString::number(n), ext));
    return path;
}

// The one local file a drag carries, if that is what it carries.
QString droppedFile(const QMimeData* mime) {
    // Two or more files count as none, and so does a missing mime object; callers test only for an
    // empty path.
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return {};
    const QUrl url = mime->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// The clipboard's text comes from anyone: only this much of it is looked through.
constexpr qsizetype kMaxPastedTextChars = 64 * 1024;

bool isCode(const QString& text, const PatternSettings& settings) {
    return PatternCodes::isValidCode(text.toStdString(), settings);
}

// The whole text, else the first run of code letters that is a code: "…#CODE" in a link,
// "MagicCode: CODE" in a note.
QString codeInText(const QString& text, const PatternSettings& settings) {
    // Cut before trimming, so leading blanks use up part of the 65,536 characters.
    const QString trimmed = text.left(kMaxPastedTextChars).trimmed();
    if (trimmed.isEmpty()) return {};
    if (isCode(trimmed, settings)) return trimmed;
    qsizetype start = -1;
    // Goes one place past the end: there is no letter at size(), which closes a run that reaches
    // the last character so that it is tested like the others.
    for (qsizetype i = 0; i <= trimmed.size(); ++i) {
        // A code's groups are joined by hyphens.
        const bool letter =
            i < trimmed.size() && (trimmed.at(i) == QLatin1Char('-') ||
                                   LetterCodeInteger::isValidCodeChar(trimmed.at(i).unicode()));
        if (letter && start < 0) start = i;
        // Inside a run, or between two, there is nothing to test yet. Past this line, i is the
        // first place after a run that began at start.
        if (letter || start < 0) continue;
        const QString run = trimmed.mid(start, i - start);
        if (isCode(run, settings)) return run;
        // An ordinary word made of code letters is passed over, and the search goes on with the
        // next run.
        start = -1;
    }
    return {};
}

QString openPanelFilter() {
    QStringList patterns;
    for (const QString& name : ImageFileWriter::formatNames()) {
        const QString filter = ImageFileWriter::nameFilter(*ImageFileWriter::fileFormatNamed(name));
        // Keeps what stands between the parentheses: "PNG (*.png)" gives "*.png". The pieces are
        // joined into one entry that covers every readable name.
        patterns << filter.mid(filter.indexOf(u'(') + 1).chopped(1);
    }
    return LocalizedStrings::format("kOpenPictureFilter_FMT", {patterns.join(u' ')});
}

// File names must not smuggle in folders.
QString safeFileStem(QString stem) {
    // "a/b" becomes "a_b". A stem that is empty or blank after trimming falls back to a fixed
    // name, so that no file is called just ".png".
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
    // Escape is taken only while the opener is reading; at other times it stays free for whatever
    // else in the window uses it.
    cancel->setEnabled(false);
    connect(cancel, &QShortcut::activated, opener_, &PictureOpener::cancel);
    connect(opener_, &PictureOpener::readingChanged, cancel, &QShortcut::setEnabled);
}

bool PictureCommands::eventFilter(QObject* watched, QEvent* event) {
    // Returning false passes the event on to the view; true is returned only for a drag or drop
    // taken here.
    if (watched != view_) return false;
    if (event->type() == QEvent::DragEnter) {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        // A drag without exactly one local file is not accepted here, so no drop of it is promised
        // to the user.
        if (droppedFile(drag->mimeData()).isEmpty()) return false;
        drag->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        // The path is copied out now, since the event's data does not last until the queued call
        // below runs.
        const QString path = droppedFile(drop->mimeData());
        if (path.isEmpty()) return false;
        drop->acceptProposedAction();
        // After the drop returns, so the dragging program is not held up by an alert.
        QPointer<PictureCommands> self(this);
        // The call is posted with this object as its context, so Qt discards it if the object is
        // destroyed first.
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
    // One panel at a time: a second request brings the open one to the front.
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
    // Returns at once; the choice arrives later through fileSelected, and a cancelled panel sends
    // nothing.
    panel->open();
}

// The result comes back through PictureOpener::finished, which the constructor wires to
// applyOpenedPicture.
void PictureCommands::openPictureFile(const QString& path) { opener_->open(path); }

// Ends every opened picture with one pictureOpened signal, whose flag tells whether the pattern
// was taken over. A failure also posts an alert.
void PictureCommands::applyOpenedPicture(const QString& path,
                                         const PictureCodeReader::Result& found) {
    using Outcome = PictureCodeReader::Outcome;
    // A code that was found can still be refused by applyCode. The picture is then reported as
    // having no code, which is why Found appears again in the test below.
    if (found.outcome == Outcome::Found &&
        workspace_.applyCode(found.code, LocalizedStrings::text("kStepOpenPicture"))) {
        emit pictureOpened(path, true);
        return;
    }
    const bool noCode = found.outcome == Outcome::Found || found.outcome == Outcome::NoCode ||
                        found.outcome == Outcome::CannotCarry;
    // Outcomes not listed above get the message for a file that could not be read.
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

QSize PictureCommands::exportSize() const {
    // A size set through setExportSize wins over the preference. A default QSize is invalid, with
    // sides of -1, and so falls through to the square below.
    if (exportSize_.isValid()) return exportSize_;
    const int d = userExportDimension();
    return QSize(d, d);
}

void PictureCommands::setExportSize(QSize size, int dotsPerInch) {
    // Kept for more than the next save: copying and sharing take their size from exportSize() too.
    exportSize_ = size;
    exportDotsPerInch_ = dotsPerInch;
}

QImage PictureCommands::makeImageAtSize(const QSize& size) const {
    // The crop marks follow the preference in every picture that leaves Mirevo.
    return ExportPicture::makeImageAtSize(workspace_.document(), size, workspace_.preferences());
}

QImage PictureCommands::makeDestImageAtExportSize() const {
    // The clipboard and sharing hold the picture whole, so they keep the bitmap's limit.
    const auto whole = static_cast<int>(Bitmap::kMaxSide);
    return makeImageAtSize(exportSize().boundedTo(QSize(whole, whole)));
}

QString PictureCommands::sharedStringTextPrompt() const {
    // Capped in the same way as makeDestImageAtExportSize, so the text names the size of the
    // picture that goes out with it.
    const QSize size = exportSize().boundedTo(
        QSize(static_cast<int>(Bitmap::kMaxSide), static_cast<int>(Bitmap::kMaxSide)));
    return LocalizedStrings::format(
        "kShareInfoText_FMT",
        {LocalizedStrings::text("kstrCreatedItemName"), appName_,
         QString::fromLatin1(buildinfo::kVersion), LocalizedStrings::text("kAppProductPageURL"),
         QString::number(size.width()), QString::number(size.height()),
         workspace_.fullDescription(QStringLiteral("\t"))});
}

void PictureCommands::copyInfoText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(sharedStringTextPrompt());
}

// The caller owns the result until it passes it to QClipboard::setMimeData, which takes it over.
QMimeData* PictureCommands::pictureAndTextMimeData(const QImage& picture, const QString& text) {
    auto* mime = new QMimeData;
    // Without a picture the description still goes; an empty image entry would paste as nothing.
    if (!picture.isNull()) mime->setImageData(picture);
    mime->setText(text);
    return mime;
}

// Looks for a code in the raw bytes of each image format, then in the decoded picture's text
// entry, then in plain text. A candidate counts only if it is valid for the present settings; an
// empty result means that none was.
QString PictureCommands::pastedCode(const QMimeData* mime) const {
    if (mime == nullptr) return {};
    // Another program's PNG keeps its text entries and XMP only in its own bytes.
    for (const QString& format : mime->formats()) {
        if (!format.startsWith(QLatin1String("image/"))) continue;
        const QByteArray bytes = mime->data(format);
        // The size limit is tested before the bytes are searched, so an oversized entry is skipped
        // and the next format gets its turn.
        if (bytes.isEmpty() || bytes.size() > PictureCodeReader::kMaxFileBytes) continue;
        const PictureCodeReader::Result found = PictureCodeReader::fromBytes(bytes);
        if (found.outcome == PictureCodeReader::Outcome::Found &&
            isCode(found.code, workspace_.settings()))
            return found.code;
    }
    // A picture held only in decoded form still carries its text entries, such as the MagicCode
    // that copyImage sets.
    if (mime->hasImage()) {
        const QString code =
            qvariant_cast<QImage>(mime->imageData()).text(QStringLiteral("MagicCode")).trimmed();
        if (isCode(code, workspace_.settings())) return code;
    }
    // Reached when no image gave a code, so the description that came with a picture is searched
    // as well.
    return mime->hasText() ? codeInText(mime->text(), workspace_.settings()) : QString();
}

// Tries a code first, then a copied file, and posts the alert only if neither is there. A code
// that applyCode refuses falls through to the same two steps.
void PictureCommands::paste() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    const QString code = pastedCode(mime);
    if (!code.isEmpty() && workspace_.applyCode(code, LocalizedStrings::text("kStepPaste"))) return;
    // A picture file copied in a file manager reads like an opened one, with its own alerts.
    if (const QString file = droppedFile(mime); !file.isEmpty()) {
        openPictureFile(file);
        return;
    }
    AlertPrompt::postWarningAlert(view_, AlertPrompt::Kind::Failure,
                                  LocalizedStrings::text(kPasteFailedTitle),
                                  LocalizedStrings::text(kPasteNothingMessage),
                                  LocalizedStrings::text("kAlertOK"), QString(), {}, {});
}

void PictureCommands::copyImage() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    QImage picture = makeDestImageAtExportSize();
    // Goes into the PNG the clipboard hands to other programs, so pasting it back restores it.
    picture.setText(QStringLiteral("MagicCode"), workspace_.magicCode());
    const QString text = sharedStringTextPrompt();
    // One entry, so a paste gets both the picture and its description.
    clipboard->setMimeData(pictureAndTextMimeData(picture, text));
}

// ---- saving ----------------------------------------------------------------------------------

QString PictureCommands::saveDialogMessage() const {
    const QSize size = exportSize();
    const QString ext = fileExtensionForFileType(workspace_.preferences().fileType());
    // Of the two file types the preference can give, only PNG holds transparency. The note is
    // added for it alone, and only while the pattern's transparency setting is not zero.
    const QString suffix = ext == QLatin1String("png") &&
                                   workspace_.settings().byteValue(SettingIndex::Transparency) != 0
                               ? LocalizedStrings::text("kSavePanelTransparency")
                               : QString();
    return LocalizedStrings::format("kSavePanelMessage_FMT",
                                    {QString::number(size.width()),
                                     QString::number(size.height()), ext, suffix});
}

void PictureCommands::saveImage() { promptToSave(); }

// Gets a path from the chooser function or from the save panel and passes it to one handler,
// confirmed, so both ways share the rules for a missing extension.
void PictureCommands::promptToSave() {
    const QString ext = fileExtensionForFileType(workspace_.preferences().fileType());
    const QString message = saveDialogMessage();
    const QString proposed = workspace_.proposedFileName();
    QPointer<PictureCommands> self(this);
    auto confirmed = [self](const QString& chosenPath) {
        if (!self || chosenPath.isEmpty()) return;  // cancelled
        QString path = chosenPath;
        // Both "picture" and "picture." become "picture.png". If that file exists, the name moves
        // on to "picture 2.png" rather than replacing a file the user was never asked about.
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
        self->savePictureFile(path);
    };

    // A chooser, when set, stands in for the panel: it returns the path directly, and an empty
    // path means cancelled.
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
        // The preferred format already heads the list, and formats the writer cannot produce are
        // left out.
        if (format != preferred && ImageFileWriter::canWrite(format))
            filters << FormatNames::filter(ImageFileWriter::nameFilter(format));
    }
    panel->setNameFilters(filters);
    // Must be set before addSizeEditor runs, which reads it to find the largest side allowed for
    // the format.
    panel->setDefaultSuffix(ext);
    connect(panel, &QFileDialog::filterSelected, panel, [panel](const QString& filter) {
        const QString first =
            filter.mid(filter.indexOf(QLatin1String("*.")) + 2).section(u' ', 0, 0);
        if (const auto format = ImageFileWriter::fileFormatNamed(first))
            panel->setDefaultSuffix(ImageFileWriter::preferredSuffix(*format));
    });
    panel->setDirectory(saveDialogFolder());
    // Only the stem is given; the panel adds the default suffix when the name has no extension.
    panel->selectFile(safeFileStem(proposed));
    addSizeEditor(panel);
    connect(panel, &QFileDialog::fileSelected, this, confirmed);
    saveDialog_ = panel;
    panel->open();
}

void PictureCommands::addSizeEditor(QFileDialog* panel) {
    // Qt's own panel, so the size can sit under the name and type rows.
    panel->setOption(QFileDialog::DontUseNativeDialog);
    // Relies on Qt's own panel being laid out in a grid. If it is not, the panel opens without the
    // size row and the save uses the size already in force.
    auto* grid = qobject_cast<QGridLayout*>(panel->layout());
    if (!grid) return;
    auto* editor = new PictureSizeEditor(panel);
    auto* label = new QLabel(LocalizedStrings::text("kPictureSizeLabel"), panel);
    label->setBuddy(editor);
    // The unit, size and limit are all filled in before sizeChanged is connected, so setting up
    // the editor does not write back to the export size.
    editor->setUnit(exportSizeUnit_);
    editor->setPixelSize(exportSize());
    const auto limitFor = [panel] {
        const QString suffix = panel->defaultSuffix();
        const auto format =
            ImageFileWriter::fileFormatNamed(suffix).value_or(ImageFileWriter::FileFormat::PNG);
        return PictureFileExport::maxSide(format);
    };
    editor->setMaximumSide(limitFor());
    // promptToSave connected its own slot to this signal first, and Qt calls slots in the order of
    // connection, so the handling of the default suffix is done when limitFor reads it.
    connect(panel, &QFileDialog::filterSelected, editor,
            [editor, limitFor] { editor->setMaximumSide(limitFor()); });
    QPointer<PictureCommands> self(this);
    // Each edit is stored at once and not on acceptance, so the size holds for later copies and
    // shares even if the panel is cancelled. The title is renewed because it names the size.
    const auto chosen = [self, editor, panel] {
        if (!self) return;
        self->setExportSize(editor->pixelSize(), editor->dotsPerInch());
        self->exportSizeUnit_ = editor->unit();
        panel->setWindowTitle(self->saveDialogMessage());
    };
    connect(editor, &PictureSizeEditor::sizeChanged, panel, chosen);
    // rowCount() is the first row below the panel's own. The editor spans all columns but the
    // label's: in a grid of three it takes two.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(editor, row, 1, 1, grid->columnCount() - 1);
}

// Checks the size, gathers a request and hands it to a task; finishSave does the rest when the
// task reports back. The method returns before the file is written.
void PictureCommands::savePictureFile(const QString& path) {
    if (saveTask_) return;  // one at a time; its progress is on screen
    const QSize size = exportSize();
    const auto format = ImageFileWriter::fileFormatForPath(path);
    const int limit = PictureFileExport::maxSide(format);
    // The editor's limit follows the chosen filter, but the extension in the path decides the
    // format, so the size is tested again for the format that will be written.
    if (size.width() > limit || size.height() > limit) {
        AlertPrompt::postWarningAlert(
            view_, AlertPrompt::Kind::Failure, LocalizedStrings::text("kPictureTooLarge_Title"),
            LocalizedStrings::format("kPictureTooLarge_FMT",
                                     {ImageFileWriter::formatName(format).toUpper(),
                                      QString::number(limit)}),
            LocalizedStrings::text("kAlertOK"), QString(), {}, {});
        return;
    }
    // The size, grey-scale choice and metadata are fixed here, so a preference changed while the
    // task runs does not alter this file.
    PictureFileExport::Request request(workspace_.settings());
    request.size = size;
    request.grayscale = workspace_.preferences().useGrayScale();
    request.cropMarks =
        ExportPicture::cropMarksForFiles(request.settings, size, workspace_.preferences());
    request.dotsPerInch = exportDotsPerInch_;
    request.path = path;
    request.format = format;
    request.metadata.description = workspace_.summary();
    request.metadata.magicCode = workspace_.magicCode();

    preview_->setBusy(true);
    auto* task = new PictureSaveTask(std::move(request), this);
    // Set before the task starts, because finishSave ignores a result while this is null. It also
    // comes before the progress dialog: a modal one may handle waiting events in setValue, and a
    // second save arriving then has to be turned away.
    saveTask_ = task;
    auto* progress = new QProgressDialog(
        LocalizedStrings::format("kSavingPicture_FMT", {QFileInfo(path).fileName()}),
        LocalizedStrings::text("kAnimExportCancel"), 0, 100, view_->window());
    progress->setObjectName(QStringLiteral("saveProgress"));
    progress->setWindowTitle(LocalizedStrings::text("kSavingPicture_Title"));
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->setWindowModality(Qt::WindowModal);
    // Without these two calls the dialog would reset and hide itself on reaching 100; finishSave
    // closes it instead, when the task has given its outcome.
    progress->setAutoReset(false);
    progress->setAutoClose(false);
    // Small pictures are done before the dialog would show.
    progress->setMinimumDuration(500);
    progress->setValue(0);
    saveProgress_ = progress;
    connect(task, &PictureSaveTask::progressed, progress, &QProgressDialog::setValue);
    connect(progress, &QProgressDialog::canceled, task, &PictureSaveTask::cancel);
    // Connected before start(), so that the outcome of even a very quick save is received.
    connect(task, &PictureSaveTask::finished, this, &PictureCommands::finishSave);
    task->start();
}

// Clears up after the task whatever the outcome, then reports it. Taking saveTask_ back to null is
// what allows the next save.
void PictureCommands::finishSave(PictureFileExport::Outcome outcome) {
    using Outcome = PictureFileExport::Outcome;
    PictureSaveTask* task = saveTask_;
    if (!task) return;
    const QString path = task->path();
    task->deleteLater();
    saveTask_ = nullptr;
    // Closing a QProgressDialog emits canceled, which leads to the task's cancel(). The task is
    // still there for that call, since deleteLater frees it only from the event loop.
    if (saveProgress_) saveProgress_->close();
    preview_->setBusy(false);
    if (outcome == Outcome::Written) {
        // Only a folder that took the file is worth opening again.
        workspace_.preferences().setLastSaveFolder(QFileInfo(path).absolutePath().toStdString());
        emit pictureSaved(path);
    } else if (outcome == Outcome::NoMemory) {
        const QSize size = exportSize();
        AlertPrompt::postWarningAlert(
            view_, AlertPrompt::Kind::Failure, LocalizedStrings::text("kPictureTooLarge_Title"),
            LocalizedStrings::format("kPictureNoMemory_FMT", {QString::number(size.width()),
                                                              QString::number(size.height())}),
            LocalizedStrings::text("kAlertOK"), QString(), {}, {});
    } else if (outcome != Outcome::Cancelled) {
        // Reached for outcomes other than written, out of memory and cancelled. A cancelled save
        // ends without an alert, as the user asked for it.
        reportWriteFailure(path);
    }
}

QString PictureCommands::saveDialogFolder() const {
    const QString last = QString::fromStdString(workspace_.preferences().lastSaveFolder());
    // The stored folder may have been removed or be on an unmounted disk, so it is used only while
    // it is still a directory.
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Without a Pictures folder, start at home rather than wherever the app was started from.
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

QString PictureCommands::savedMessage(const QString& path) {
    QString shown = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString home = QDir::cleanPath(QDir::homePath());
    // With home at /home/me, /home/me/Pictures/a.png is shown as ~/Pictures/a.png. The added slash
    // keeps /home/me2 from matching, and a home of "/" is left out because every path would begin
    // with it.
    if (home != QLatin1String("/") && shown.startsWith(home + QLatin1Char('/')))
        shown = QLatin1Char('~') + shown.mid(home.size());
    return LocalizedStrings::format("kSavedTo_FMT", {QDir::toNativeSeparators(shown)});
}

// Writes on the calling thread, unlike savePictureFile, and leaves the reporting to its callers. A
// null image, as from a failed rendering, counts as a failed write.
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
    // An empty stored value counts as not set and gives the default folder under Pictures.
    if (stored && !stored->empty()) return QString::fromStdString(*stored);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
        .filePath(QStringLiteral("Mirevo Development"));
}

void PictureCommands::saveCurrentImageToUniqueFile() {
    const QImage picture = makeDestImageAtExportSize();
    if (picture.isNull()) return;
    const QString folder = developmentImageFolder();
    // Does nothing if the folder exists. If it cannot be made, the write below fails too, and its
    // warning covers both.
    QDir().mkpath(folder);
    const QString name = safeFileStem(QStringLiteral("-mv_%1").arg(workspace_.functionKeyName()));
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    // A development aid: no alert, but a failure is not silent either.
    if (!writePicture(picture, path)) qWarning("!! Error: could not write %s", qPrintable(path));
}

// ---- sharing ---------------------------------------------------------------------------------

void PictureCommands::share() {
    const QString text = sharedStringTextPrompt();
    // The rendering blocks the main thread, so it waits for a later turn of the event loop, after
    // the preview has been told to look busy.
    preview_->setBusy(true);
    QPointer<PictureCommands> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, text] {
            if (!self) return;
            const QImage picture = self->makeDestImageAtExportSize();
            // Cleared before the menu opens, since the slow part is over once the picture exists.
            self->preview_->setBusy(false);
            self->showShareMenu(text, picture);
        },
        Qt::QueuedConnection);
}

// Gives the viewer and mail actions a file to work on. An empty result means that the write failed
// and that the alert is already posted, so callers just return.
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

// The text and the picture were made when sharing began, and the actions use those same copies;
// QImage shares its pixels, so capturing it is cheap. The link and the file names are read from
// the workspace when an action is chosen.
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
        // The link goes in both as text and as a URL, so that a text field and a program that asks
        // for URLs can each take it.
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
            // No panel asks about replacing a file here, so a name already taken gets a number
            // instead.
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
            // The write went well, so a failure here means that no program took the file; the
            // alert names the path where the picture lies.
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
            // Tells only that a mail program could be started or the address opened. Whether a
            // message is then sent is not known here.
            bool started = false;
            const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
            if (!xdgEmail.isEmpty()) {
                // Arguments go to the program as they are; no shell sees them.
                started = self->startProgram(
                    xdgEmail, {QStringLiteral("--subject"), subject, QStringLiteral("--body"), text,
                               QStringLiteral("--attach"), path});
            } else {
                // Without xdg-email, a mailto address has to do. Its standard has no field for
                // attachments, so it depends on the mail program whether the picture is attached.
                QUrl url(QStringLiteral("mailto:"));
                QUrlQuery query;
                query.addQueryItem(QStringLiteral("subject"), subject);
                query.addQueryItem(QStringLiteral("body"), text);
                query.addQueryItem(QStringLiteral("attach"), path);
                url.setQuery(query);
                started = self->openURL(url);
            }
            // Serves both ways above, so either one failing gives the same alert.
            if (!started) self->reportShareFailure(path);
        });
    mail->setObjectName(QStringLiteral("shareEmail"));

    shareMenu_ = menu;
    // The menu opens at the lower left corner of the share button, or of the view if that button
    // is gone. popup() returns at once, and the actions run later.
    QWidget* anchor = shareAnchor_ ? shareAnchor_.data() : view_;
    menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

// A function set in urlOpener_ replaces the desktop's handler, and its result is reported in the
// same way.
bool PictureCommands::openURL(const QUrl& url) {
    if (urlOpener_) return urlOpener_(url);
    return QDesktopServices::openUrl(url);
}

bool PictureCommands::startProgram(const QString& program, const QStringList& arguments) {
    if (programStarter_) return programStarter_(program, arguments);
    // A detached program goes on running after Mirevo quits; the result tells only whether it
    // started.
    return QProcess::startDetached(program, arguments);
}

}  // namespace mirevo
