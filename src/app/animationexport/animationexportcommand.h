#pragma once
#include <functional>

#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include "app/animationexport/animationexportdialog.h"
#include "platform/output/animationexporter.h"

namespace mirevo {

class AnimationExportJob;
class PatternWorkspace;

// File > Export Animation…: the options dialog, the save dialog, then the export on a worker
// with a progress dialog that cancels it. The main window stays as it is meanwhile (its own
// animation too); the file appears only when it was written whole. Success is told through
// animationSaved (the window shows it in its status bar), a failure in an alert; a cancel says
// nothing.
class AnimationExportCommand : public QObject {
    Q_OBJECT
public:
    // `view` parents the command and its dialogs; the workspace outlives it.
    AnimationExportCommand(PatternWorkspace& workspace, QWidget* view);
    ~AnimationExportCommand() override;

    // Opens the options dialog (or raises what is already open).
    void exportAnimation();
    // The options the dialog starts with: the export size, the whole loop, grey scale as the
    // preview shows it, the last choices made in this session.
    AnimationExportOptions initialOptions() const;
    // The path as it will be written and the format it is written in: an extension that names
    // a format this build writes wins, else the chosen format's first extension is added.
    static QString exportPath(const QString& chosen, AnimationExportOptions& options);
    // Starts the export of the current pattern; false when one is already running.
    bool startExport(const AnimationExportOptions& options, const QString& path);

    bool isExporting() const { return job_ != nullptr; }
    AnimationExportDialog* optionsDialog() const { return dialog_; }
    QProgressDialog* progressDialog() const { return progress_; }
    AnimationExportJob* job() const { return job_; }

    // A stand-in for the save dialog (title, filter line, proposed name -> chosen path, empty
    // for cancel), so tests drive no real dialog.
    using SaveDialogChooser =
        std::function<QString(const QString& title, const QString& filter, const QString& name)>;
    void setSaveDialogChooser(SaveDialogChooser chooser) {
        saveDialogChooser_ = std::move(chooser);
    }

    // "Animation saved to …" for a written file.
    static QString savedMessage(const QString& path);

signals:
    void animationSaved(const QString& path);
    // After each export ended, the progress dialog closed and the outcome told.
    void exportEnded(bool written);

private:
    void chooseFile(const AnimationExportOptions& options);
    void jobFinished(bool written, const QString& error);
    QString proposedFileName(AnimationFormat format) const;

    PatternWorkspace& workspace_;
    QWidget* view_;
    QPointer<AnimationExportDialog> dialog_;
    QPointer<QFileDialog> saveDialog_;
    QPointer<QProgressDialog> progress_;
    AnimationExportJob* job_ = nullptr;
    SaveDialogChooser saveDialogChooser_;
    bool hasLastOptions_ = false;
    AnimationExportOptions lastOptions_;
    QString lastFolder_;
};

}  // namespace mirevo
