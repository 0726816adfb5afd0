/*
 * Takes an animation export from options to finished file without blocking the caller.
 * exportAnimation() opens the options dialog; accepting it leads to chooseFile(), whose answer
 * goes through exportPath() into startExport(), and the job's finished signal ends in
 * jobFinished(). A non-null job_ is the sign that an export is running, so it is set when one
 * starts and cleared first when it ends. The dialogs are held in QPointers because they delete
 * themselves or are deleted later, which turns the pointers null. The choices last accepted and
 * the last folder stay in memory for the next export.
 */
#include "app/animationexport/animationexportcommand.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStandardPaths>

#include "app/animationexport/animationexportdialog.h"
#include "app/animationexport/animationexportjob.h"
#include "app/common/alertprompt.h"
#include "app/common/formatnames.h"
#include "app/common/localizedstrings.h"
#include "app/common/nameonlyiconprovider.h"
#include "app/common/patternworkspace.h"
#include "core/document/patterndocument.h"
#include "core/prefs/preferences.h"

namespace mirevo {

namespace {
// The extensions of a filter line, "Animated PNG (*.png *.apng)" -> {"png", "apng"}.
QStringList filterSuffixes(const QString& filter) {
    QStringList suffixes;
    const qsizetype open = filter.indexOf(u'(');
    const qsizetype close = filter.lastIndexOf(u')');
    // Without a well-formed bracket pair the list is empty, which the callers take as no extension
    // to add.
    if (open < 0 || close < open) return suffixes;
    for (const QString& pattern : filter.mid(open + 1, close - open - 1).split(u' ')) {
        // The size test skips a bare "*.", which would otherwise give an empty extension.
        if (pattern.startsWith(QLatin1String("*.")) && pattern.size() > 2)
            suffixes << pattern.mid(2);
    }
    return suffixes;
}

// File names must not smuggle in folders.
QString safeFileStem(QString stem) {
    // "a/b" becomes "a_b". Trimming comes before the empty test, so a name of nothing but spaces
    // also gets the default.
    stem.replace(QLatin1Char('/'), QLatin1Char('_'));
    stem = stem.trimmed();
    return stem.isEmpty() ? QStringLiteral("Mirevo") : stem;
}
}  // namespace

AnimationExportCommand::AnimationExportCommand(PatternWorkspace& workspace, QWidget* view)
    : QObject(view), workspace_(workspace), view_(view) {}

// A running job is our child: it cancels and joins its worker as it goes, so nothing is left
// half written.
AnimationExportCommand::~AnimationExportCommand() = default;

AnimationExportOptions AnimationExportCommand::initialOptions() const {
    AnimationExportOptions options;
    if (hasLastOptions_) {
        options = lastOptions_;
    } else {
        const int side = static_cast<int>(workspace_.preferences().imagePixelSize());
        options.width = options.height = side;
    }
    // Taken from the preferences even when the last options are reused, so a change of the
    // preference since then is followed.
    options.grayscale = workspace_.preferences().useGrayScale();
    return options;
}

// Changes options.format in place when the typed extension decides, so callers pass a copy they
// can spare. If the format's first extension is png, "loop" and "loop." both become "loop.png":
// the dot is added only where there is none. Any other ending that names no writable format is
// kept and the extension put after it.
QString AnimationExportCommand::exportPath(const QString& chosen, AnimationExportOptions& options) {
    if (const auto named = AnimationExporter::formatForPath(chosen);
        named && AnimationExporter::canWrite(*named)) {
        options.format = *named;
        return chosen;
    }
    const QStringList suffixes = filterSuffixes(AnimationExporter::nameFilter(options.format));
    if (suffixes.isEmpty()) return chosen;
    QString path = chosen;
    if (!path.endsWith(u'.')) path += u'.';
    return path + suffixes.front();
}

QString AnimationExportCommand::proposedFileName(AnimationFormat format) const {
    const QString stem = safeFileStem(workspace_.proposedFileName());
    const QStringList suffixes = filterSuffixes(AnimationExporter::nameFilter(format));
    return suffixes.isEmpty() ? stem : stem + u'.' + suffixes.front();
}

void AnimationExportCommand::exportAnimation() {
    // A running export comes first: its progress dialog is raised if visible, and no second
    // options dialog opens. After a cancel the dialog is hidden but job_ stays set until the
    // worker has ended, so the call then does nothing.
    if (job_ != nullptr) {
        if (progress_ && progress_->isVisible()) progress_->raise();
        return;
    }
    if (dialog_) {
        dialog_->raise();
        dialog_->activateWindow();
        return;
    }
    auto* dialog = new AnimationExportDialog(view_->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setOptions(initialOptions());
    // The options are stored before the save dialog opens, so they are offered again even if that
    // dialog is cancelled.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        lastOptions_ = dialog->options();
        hasLastOptions_ = true;
        chooseFile(lastOptions_);
    });
    dialog_ = dialog;
    dialog->open();
}

void AnimationExportCommand::chooseFile(const AnimationExportOptions& options) {
    const QString title = LocalizedStrings::text("kAnimExportSavePanelTitle");
    const QString filter = FormatNames::filter(AnimationExporter::nameFilter(options.format));
    const QString name = proposedFileName(options.format);
    QPointer<AnimationExportCommand> self(this);
    // Serves both the injected chooser and the real panel. The options are captured by value
    // because the panel answers after this method has returned, and self is checked in case the
    // command has gone by then.
    auto confirmed = [self, options](const QString& chosen) {
        if (!self || chosen.isEmpty()) return;  // cancelled
        // exportPath() may switch the format, and it does so on this copy: lastOptions_ keeps the
        // format picked in the options dialog.
        AnimationExportOptions chosenOptions = options;
        const QString path = exportPath(chosen, chosenOptions);
        // Remembered as soon as a path is chosen, whether or not the export then succeeds.
        self->lastFolder_ = QFileInfo(path).absolutePath();
        self->startExport(chosenOptions, path);
    };
    if (saveDialogChooser_) {
        confirmed(saveDialogChooser_(title, filter, name));
        return;
    }
    auto* panel = new QFileDialog(view_->window(), title);
    panel->setObjectName(QStringLiteral("animationSavePanel"));
    NameOnlyIconProvider::applyTo(panel);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setWindowModality(Qt::WindowModal);
    panel->setNameFilters({filter});
    const QStringList suffixes = filterSuffixes(filter);
    // The panel adds this to a name typed without an extension.
    if (!suffixes.isEmpty()) panel->setDefaultSuffix(suffixes.front());
    QString folder = lastFolder_;
    // A remembered folder that no longer exists is passed over for Pictures.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Without a Pictures folder, start at home rather than wherever the app was started from.
    panel->setDirectory(QFileInfo(folder).isDir() ? folder : QDir::homePath());
    panel->selectFile(name);
    connect(panel, &QFileDialog::fileSelected, this, confirmed);
    saveDialog_ = panel;
    panel->open();
}

bool AnimationExportCommand::startExport(const AnimationExportOptions& options,
                                         const QString& path) {
    if (job_ != nullptr) return false;
    job_ = new AnimationExportJob(this);
    auto* progress = new QProgressDialog(view_->window());
    progress->setObjectName(QStringLiteral("animationExportProgress"));
    progress->setWindowTitle(LocalizedStrings::text("kAnimExportTitle"));
    progress->setLabelText(LocalizedStrings::format(
        "kAnimExportProgress_FMT", {QString::number(0), QString::number(options.frames)}));
    progress->setCancelButtonText(LocalizedStrings::text("kAnimExportCancel"));
    progress->setRange(0, options.frames);
    progress->setValue(0);
    // Left on, these two would reset and hide the dialog as soon as the value reached the maximum.
    // It has to stay until jobFinished() hides it.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(0);
    progress->setMinimumWidth(progress->fontMetrics().averageCharWidth() * 48);
    progress->setWindowModality(Qt::WindowModal);
    // The lambdas below hold a QPointer since the job and the dialog are deleted separately, and
    // either may be the first to go.
    QPointer<AnimationExportJob> job(job_);
    // The dialog hides at once; the worker stops after the frame it is on.
    auto cancel = [job] {
        if (job) job->cancel();
    };
    // The Cancel button arrives as canceled, a dismissal of the dialog itself as rejected; both
    // have to stop the job.
    connect(progress, &QProgressDialog::canceled, this, cancel);
    connect(progress, &QDialog::rejected, this, cancel);
    // Reports that still arrive after a cancel are dropped, so the dismissed dialog is not
    // updated. With progress as the context object, the connection ends when the dialog is
    // deleted.
    connect(job_, &AnimationExportJob::progressed, progress, [job, progress](int done, int total) {
        if (!job || job->wasCancelled()) return;
        progress->setMaximum(total);
        progress->setValue(done);
        progress->setLabelText(LocalizedStrings::format(
            "kAnimExportProgress_FMT", {QString::number(done), QString::number(total)}));
    });
    connect(job_, &AnimationExportJob::finished, this, &AnimationExportCommand::jobFinished);
    progress_ = progress;
    progress->open();
    // Started last, when the signals are connected and the dialog is open, so no report or early
    // end is missed.
    job_->start(workspace_.settings(), options, path);
    return true;
}

QString AnimationExportCommand::savedMessage(const QString& path) {
    return LocalizedStrings::format("kAnimExportSaved_FMT", {QDir::toNativeSeparators(path)});
}

void AnimationExportCommand::jobFinished(bool written, const QString& error) {
    AnimationExportJob* job = job_;
    // Cleared before any signal goes out, so a slot on animationSaved or exportEnded sees
    // isExporting() as false and may start another export.
    job_ = nullptr;
    const bool cancelled = job->wasCancelled();
    const QString path = job->path();
    // Deleted later because this runs in answer to the job's own signal; what is needed from it
    // has been read above.
    job->deleteLater();
    if (progress_) {
        progress_->hide();  // close() would report a cancel
        progress_->deleteLater();
    }
    if (written) {
        emit animationSaved(path);
    } else if (!cancelled) {
        // Reached only by a real failure: a cancelled export skips both branches, yet still emits
        // exportEnded(false) below.
        AlertPrompt::postWarningAlert(
            view_, AlertPrompt::Kind::Failure, LocalizedStrings::text("kAnimExportFailedTitle"),
            LocalizedStrings::format("kAnimExportFailed_FMT",
                                     {QDir::toNativeSeparators(path), error}),
            LocalizedStrings::text("kAlertOK"), QString(), {}, {});
    }
    emit exportEnded(written);
}

}  // namespace mirevo
