#pragma once
#include <QColor>
#include <QString>
#include <QUrl>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace mirevo {

class CreditsRoll;

// The about box: name, version, build information, description, copyright, a credits roll with a
// details check box, a visit-web-site button, and background music while it is open.
// Settings take effect when the window first loads (its first showing); the music starts at
// every showing and stops when the window closes.
class AboutDialog : public QWidget {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
    // Registers the icon and credits resources (idempotent).
    static void initCompanionResources();

    void setAboutBoxWindowTitle(const QString& text) { aboutBoxWindowTitle_ = text; }
    void setAppName(const QString& text) { appName_ = text; }
    void setAppVersion(const QString& text) { appVersion_ = text; }
    void setAppBuildInfo(const QString& text) { appBuildInfo_ = text; }
    void setAppDescriptionString(const QString& text) { appDescriptionString_ = text; }
    void setAppCopyrightString(const QString& text);  // also updates a loaded window
    void setCreditsString(const QString& html) { creditsString_ = html; }
    void setExtraCreditsString(const QString& html) { extraCreditsString_ = html; }
    void setShowDetails(bool on) { showDetails_ = on; }
    void setAboutBoxWindowBackgroundColor(const QColor& color);
    void setCreditsBackgroundColor(const QColor& color);
    void setCreditsScrollSpeed(double speed) { creditsScrollSpeed_ = speed; }
    void setBackgroundMusicAssetName(const QString& name) { backgroundMusicAssetName_ = name; }
    void setShowVisitWebsiteButton(bool on) { showVisitWebsiteButton_ = on; }
    void setAppWebsiteURL(const QUrl& url) { appWebsiteURL_ = url; }
    void setShowLeaveReviewButton(bool on) { showLeaveReviewButton_ = on; }

    // Shows the window, resumes the credits and starts the music (when an asset is set).
    void showWindow(QObject* sender = nullptr);
    void appDetailsToggled(bool on);
    void visitWebsite();
    void populateCreditsField();

    CreditsRoll* creditsView() const { return creditsRoll_; }
    QCheckBox* detailsCheckBox() const { return detailsCheckBox_; }
    bool showDetails() const { return showDetails_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void loadContents();
    static QString loadCreditsResource(const QString& name);

    bool loaded = false;
    QString aboutBoxWindowTitle_, appName_, appVersion_, appBuildInfo_, appDescriptionString_,
        appCopyrightString_;
    QString creditsString_, extraCreditsString_;
    bool showDetails_ = false;
    QColor aboutBoxWindowBackgroundColor_;
    bool useAboutBoxWindowBackgroundColor_ = false;
    QColor creditsBGColor_;
    bool useCreditsBGColor_ = false;
    double creditsScrollSpeed_ = 0.2;
    QString backgroundMusicAssetName_;
    bool showVisitWebsiteButton_ = false;
    QUrl appWebsiteURL_;
    bool showLeaveReviewButton_ = false;

    QLabel* iconLabel_;
    QLabel* nameLabel_;
    QLabel* versionLabel_;
    QLabel* buildInfoLabel_;
    QLabel* descriptionLabel_;
    QLabel* copyrightLabel_;
    CreditsRoll* creditsRoll_;
    QCheckBox* detailsCheckBox_;
    QPushButton* visitWebsiteButton_;
    QPushButton* leaveReviewButton_;
};

}  // namespace mirevo
