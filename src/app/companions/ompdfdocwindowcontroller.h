#pragma once
#include <QString>
#include <QWidget>

class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;

// Shows a PDF document (the user guide), or an error label when the document is missing or
// does not open. Closing only hides the window; controller and document stay for the next time.
class OmPDFDocWindowController : public QWidget {
    Q_OBJECT
public:
    static OmPDFDocWindowController* makeWindowController();
    explicit OmPDFDocWindowController(QWidget* parent = nullptr);

    // A file path or a resource path (":/...").
    void setUserGuidePDFURL(const QString& path) { userGuidePDFURL = path; }
    void setUserGuideWindowTitle(const QString& title) { userGuideWindowTitle = title; }

    // Loads the document when its address changed since the last showing, then shows the window.
    void showWindow();
    void handleDoneButton();
    void closeThySelf();

    bool documentShown() const;
    QLabel* errorLabel() const { return uiErrorLabel; }
    QPdfView* pdfView() const { return uiPdfView; }
    QPdfDocument* document() const { return pdfDocument; }

private:
    void windowDidLoad();

    QString userGuidePDFURL;
    QString userGuideWindowTitle;
    QString loadedURL;
    bool loaded = false;
    QPdfDocument* pdfDocument;
    QPdfView* uiPdfView;
    QLabel* uiErrorLabel;
    QPushButton* uiDone;
};
