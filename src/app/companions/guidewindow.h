#pragma once
#include <QString>
#include <QWidget>

class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;

namespace mirevo {

// Shows a PDF document (the user guide), or an error label when the document is missing or
// does not open. Closing only hides the window; controller and document stay for the next time.
class GuideWindow : public QWidget {
    Q_OBJECT
public:
    static GuideWindow* makeWindow();
    explicit GuideWindow(QWidget* parent = nullptr);

    // A file path or a resource path (":/...").
    void setUserGuidePDFURL(const QString& path) { userGuidePDFURL = path; }
    void setUserGuideWindowTitle(const QString& title) { userGuideWindowTitle = title; }

    // Loads the document when its address changed since the last showing, then shows the window.
    void showWindow();
    void handleDoneButton();
    void dismiss();

    bool documentShown() const;
    QLabel* errorLabel() const { return errorLabel_; }
    QPdfView* pdfView() const { return pdfView_; }
    QPdfDocument* document() const { return pdfDocument_; }

private:
    void loadContents();

    QString userGuidePDFURL;
    QString userGuideWindowTitle;
    QString loadedURL;
    bool loaded = false;
    QPdfDocument* pdfDocument_;
    QPdfView* pdfView_;
    QLabel* errorLabel_;
    QPushButton* doneButton_;
};

}  // namespace mirevo
