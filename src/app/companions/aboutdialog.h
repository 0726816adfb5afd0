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

    void setAboutBoxWindowTitle(const QString& text) { _aboutBoxWindowTitle = text; }
    void setAppName(const QString& text) { _appName = text; }
    void setAppVersion(const QString& text) { _appVersion = text; }
    void setAppBuildInfo(const QString& text) { _appBuildInfo = text; }
    void setAppDescriptionString(const QString& text) { _appDescriptionString = text; }
    void setAppCopyrightString(const QString& text);  // also updates a loaded window
    void setCreditsString(const QString& html) { _creditsString = html; }
    void setExtraCreditsString(const QString& html) { _extraCreditsString = html; }
    void setShowDetails(bool on) { _showDetails = on; }
    void setAboutBoxWindowBackgroundColor(const QColor& color);
    void setCreditsBackgroundColor(const QColor& color);
    void setCreditsScrollSpeed(double speed) { _creditsScrollSpeed = speed; }
    void setBackgroundMusicAssetName(const QString& name) { _backgroundMusicAssetName = name; }
    void setShowVisitWebsiteButton(bool on) { _showVisitWebsiteButton = on; }
    void setAppWebsiteURL(const QUrl& url) { _appWebsiteURL = url; }
    void setShowLeaveReviewButton(bool on) { _showLeaveReviewButton = on; }

    // Shows the window, resumes the credits and starts the music (when an asset is set).
    void showWindow(QObject* sender = nullptr);
    void appDetailsToggled(bool on);
    void visitWebsite();
    void populateCreditsField();

    CreditsRoll* creditsView() const { return uiCredits; }
    QCheckBox* detailsCheckBox() const { return uiDetails; }
    bool showDetails() const { return _showDetails; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void windowDidLoad();
    static QString loadCreditsResource(const QString& name);

    bool loaded = false;
    QString _aboutBoxWindowTitle, _appName, _appVersion, _appBuildInfo, _appDescriptionString,
        _appCopyrightString;
    QString _creditsString, _extraCreditsString;
    bool _showDetails = false;
    QColor _aboutBoxWindowBackgroundColor;
    bool _useAboutBoxWindowBackgroundColor = false;
    QColor _creditsBGColor;
    bool _useCreditsBGColor = false;
    double _creditsScrollSpeed = 0.2;
    QString _backgroundMusicAssetName;
    bool _showVisitWebsiteButton = false;
    QUrl _appWebsiteURL;
    bool _showLeaveReviewButton = false;

    QLabel* uiIcon;
    QLabel* uiName;
    QLabel* uiVersion;
    QLabel* uiBuildInfo;
    QLabel* uiDescription;
    QLabel* uiCopyright;
    CreditsRoll* uiCredits;
    QCheckBox* uiDetails;
    QPushButton* uiVisitWebsite;
    QPushButton* uiLeaveReview;
};

}  // namespace mirevo
