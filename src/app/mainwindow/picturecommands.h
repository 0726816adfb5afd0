#pragma once
#include <functional>

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QSize>
#include <QString>

class QFileDialog;
class QImage;
class QMenu;
class QMessageBox;
class QMimeData;
class QUrl;

#include "app/mainwindow/pictureopener.h"
#include "app/mainwindow/picturesavetask.h"
#include "platform/output/picturefileexport.h"

namespace mirevo {

class PatternWorkspace;
class PictureSizeEditor;
class PreviewPane;

// The main window's picture commands: pictures leaving Mirevo as files, on the clipboard and
// through the share menu, and pictures coming in to give their pattern back. Every picture is
// rendered anew at the export size.
class PictureCommands : public QObject {
    Q_OBJECT
public:
    // Where saveCurrentImageToUniqueFile writes; a Pictures subfolder when unset.
    static constexpr const char* kDevelopmentImageFolderKey = "DevelopmentImageFolder";

    // `view` parents the commands, their dialogs and alerts and takes dropped pictures; the
    // preview shows that a picture is being made; the share menu opens under `shareAnchor`.
    PictureCommands(PatternWorkspace& workspace, PreviewPane* preview, QWidget* shareAnchor,
                    const QString& appName, QWidget* view);

    void share();
    void copyImage();
    void copyInfoText();
    // Edit > Paste: a magic code in the clipboard's text (alone, in a link or among other
    // words), a picture Mirevo copied or saved, or the one picture file copied in a file
    // manager replaces the pattern as one step; anything else gets an alert and changes nothing.
    void paste();
    // The code `mime` carries directly (text or picture), or empty.
    QString pastedCode(const QMimeData* mime) const;
    static constexpr const char* kPasteFailedTitle = "kPasteFailed_Title";
    static constexpr const char* kPasteNothingMessage = "kPasteNothing";
    void saveImage();
    void saveCurrentImageToUniqueFile();
    // File > Open Picture... and a picture dropped on the window: the pattern a picture saved
    // by Mirevo carries replaces the current one; a picture without one gets an alert. The
    // picture is read off the main thread (Escape cancels); pictureOpened tells the outcome.
    void openPicture();
    void openPictureFile(const QString& path);
    PictureOpener* pictureOpener() const { return opener_; }
    // Ids of the texts an unusable picture is reported with.
    static constexpr const char* kOpenPictureFailedTitle = "kOpenPictureFailed_Title";
    static constexpr const char* kNoCodeMessageFormat = "kOpenPictureNoCode_FMT";
    static constexpr const char* kUnreadableMessageFormat = "kOpenPictureUnreadable_FMT";

    int userExportDimension() const;
    // The size pictures are saved and copied at: the one last chosen in the save panel, else
    // the "ImagePixelSize" square. Its resolution is 0 while it is given in pixels.
    QSize exportSize() const;
    int exportDotsPerInch() const { return exportDotsPerInch_; }
    void setExportSize(QSize size, int dotsPerInch = 0);
    // Writes the pattern at the export size off the main thread, with progress and Cancel for
    // a large picture; pictureSaved or an alert tells the outcome, a cancel tells nothing.
    void savePictureFile(const QString& path);
    PictureSaveTask* saveTask() const { return saveTask_; }
    QProgressDialog* saveProgress() const { return saveProgress_; }
    QImage makeImageAtSize(const QSize& size) const;
    QImage makeDestImageAtExportSize() const;
    QString sharedStringTextPrompt() const;
    QString saveDialogMessage() const;
    void promptToSave();
    // The picture with the pattern's description and magic code; true when written.
    bool writePicture(const QImage& image, const QString& path) const;
    QMessageBox* reportWriteFailure(const QString& path);
    static QString developmentImageFolder();
    QMenu* shareMenu() const;
    QFileDialog* saveDialog() const;
    // Where the save dialog opens: the folder last saved into while it exists, else Pictures,
    // else home.
    QString saveDialogFolder() const;
    // "Saved to ~/Pictures/name.png": what the window tells after a save.
    static QString savedMessage(const QString& path);

    // Stand-ins for the save dialog (message, extension, proposed name -> chosen path, empty
    // for cancel), the desktop's URL opener and program start, so tests drive no real dialog
    // and open nothing.
    using SaveDialogChooser =
        std::function<QString(const QString& message, const QString& ext, const QString& name)>;
    void setSaveDialogChooser(SaveDialogChooser chooser) {
        saveDialogChooser_ = std::move(chooser);
    }
    void setURLOpener(std::function<bool(const QUrl&)> opener) { urlOpener_ = std::move(opener); }
    void setProgramStarter(std::function<bool(const QString&, const QStringList&)> starter) {
        programStarter_ = std::move(starter);
    }

signals:
    // An opened picture was read: its pattern is now the current one (applied), or an alert
    // said why not.
    void pictureOpened(const QString& path, bool applied);
    // A picture was written to `path` by the save dialog or into the Pictures folder.
    void pictureSaved(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QMimeData* pictureAndTextMimeData(const QImage& picture, const QString& text);
    void showShareMenu(const QString& text, const QImage& picture);
    QString writeSharedPicture(const QImage& picture);
    void reportShareFailure(const QString& what);
    bool openURL(const QUrl& url);
    bool startProgram(const QString& program, const QStringList& arguments);
    void applyOpenedPicture(const QString& path, const PictureCodeReader::Result& found);
    void finishSave(PictureFileExport::Outcome outcome);
    void addSizeEditor(QFileDialog* panel);

    PatternWorkspace& workspace_;
    PreviewPane* preview_;
    QPointer<QWidget> shareAnchor_;
    QString appName_;
    QWidget* view_;
    QPointer<QMenu> shareMenu_;
    QPointer<QFileDialog> saveDialog_;
    QPointer<QFileDialog> openDialog_;
    PictureOpener* opener_;
    SaveDialogChooser saveDialogChooser_;
    QSize exportSize_;  // invalid: the preference's square
    int exportDotsPerInch_ = 0;
    int exportSizeUnit_ = 0;
    QPointer<PictureSaveTask> saveTask_;
    QPointer<QProgressDialog> saveProgress_;
    std::function<bool(const QUrl&)> urlOpener_;
    std::function<bool(const QString&, const QStringList&)> programStarter_;
};

}  // namespace mirevo
