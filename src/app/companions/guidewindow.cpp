/*
 * Keeps a PDF view and an error label in the same place of the layout and lets the outcome of
 * loading decide which of the two is visible. showWindow compares the path set last with the path
 * loaded last and runs loadContents only when they differ or nothing has been loaded yet. The Done
 * button ends in hide(), so a later showing finds the document as it was left.
 */
#include "app/companions/guidewindow.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirevo {

GuideWindow* GuideWindow::makeWindow() { return new GuideWindow; }

GuideWindow::GuideWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("guideWindow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    pdfDocument_ = new QPdfDocument(this);
    pdfView_ = new QPdfView(this);
    pdfView_->setDocument(pdfDocument_);
    pdfView_->setPageMode(QPdfView::PageMode::MultiPage);
    pdfView_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    errorLabel_ = new QLabel(qtTrId("kUserGuideMissingText"), this);
    errorLabel_->setAlignment(Qt::AlignCenter);
    errorLabel_->setWordWrap(true);
    errorLabel_->setMargin(24);
    errorLabel_->hide();
    doneButton_ = new QPushButton(qtTrId("kUserGuideDoneButton"), this);
    layout->addWidget(pdfView_, 1);
    layout->addWidget(errorLabel_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->addStretch(1);
    buttons->addWidget(doneButton_);
    layout->addLayout(buttons);
    connect(doneButton_, &QPushButton::clicked, this, &GuideWindow::handleDoneButton);
    resize(720, 860);
}

void GuideWindow::loadContents() {
    loaded = true;
    // Remembered even when loading fails, so the next showing with the same path does not try it
    // again.
    loadedURL = userGuidePDFURL;
    if (!userGuideWindowTitle.isEmpty()) setWindowTitle(userGuideWindowTitle);
    pdfDocument_->close();
    // The tests stop at the first failure, so pageCount() is asked only after a successful load; a
    // document with zero pages counts as failed.
    const bool opened = !userGuidePDFURL.isEmpty() && QFile::exists(userGuidePDFURL) &&
                        pdfDocument_->load(userGuidePDFURL) == QPdfDocument::Error::None &&
                        pdfDocument_->pageCount() > 0;
    if (opened) {
        pdfView_->pageNavigator()->jump(0, QPointF(), 0);
        errorLabel_->hide();
        pdfView_->show();
    } else {
        pdfDocument_->close();
        pdfView_->hide();
        errorLabel_->show();
    }
}

void GuideWindow::showWindow() {
    if (!loaded || loadedURL != userGuidePDFURL)
        loadContents();
    else if (!userGuideWindowTitle.isEmpty())
        setWindowTitle(userGuideWindowTitle);
    show();
    raise();
    activateWindow();
}

// isHidden() tells whether the view itself was hidden, not the window around it, so this stays
// true after dismiss().
bool GuideWindow::documentShown() const {
    return loaded && !pdfView_->isHidden() && pdfDocument_->status() == QPdfDocument::Status::Ready;
}

void GuideWindow::handleDoneButton() { dismiss(); }

void GuideWindow::dismiss() { hide(); }

}  // namespace mirevo
