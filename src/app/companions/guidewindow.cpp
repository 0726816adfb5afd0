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

GuideWindow* GuideWindow::makeWindow() {
    return new GuideWindow;
}

GuideWindow::GuideWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("OmPDFDocWindowController"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    pdfDocument = new QPdfDocument(this);
    uiPdfView = new QPdfView(this);
    uiPdfView->setDocument(pdfDocument);
    uiPdfView->setPageMode(QPdfView::PageMode::MultiPage);
    uiPdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    uiErrorLabel = new QLabel(qtTrId("kUserGuideMissingText"), this);
    uiErrorLabel->setAlignment(Qt::AlignCenter);
    uiErrorLabel->setWordWrap(true);
    uiErrorLabel->setMargin(24);
    uiErrorLabel->hide();
    uiDone = new QPushButton(qtTrId("kUserGuideDoneButton"), this);
    layout->addWidget(uiPdfView, 1);
    layout->addWidget(uiErrorLabel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->addStretch(1);
    buttons->addWidget(uiDone);
    layout->addLayout(buttons);
    connect(uiDone, &QPushButton::clicked, this, &GuideWindow::handleDoneButton);
    resize(720, 860);
}

void GuideWindow::loadContents() {
    loaded = true;
    loadedURL = userGuidePDFURL;
    if (!userGuideWindowTitle.isEmpty()) setWindowTitle(userGuideWindowTitle);
    pdfDocument->close();
    const bool opened = !userGuidePDFURL.isEmpty() && QFile::exists(userGuidePDFURL) &&
                        pdfDocument->load(userGuidePDFURL) == QPdfDocument::Error::None &&
                        pdfDocument->pageCount() > 0;
    if (opened) {
        uiPdfView->pageNavigator()->jump(0, QPointF(), 0);
        uiErrorLabel->hide();
        uiPdfView->show();
    } else {
        pdfDocument->close();
        uiPdfView->hide();
        uiErrorLabel->show();
    }
}

void GuideWindow::showWindow() {
    if (!loaded || loadedURL != userGuidePDFURL) loadContents();
    else if (!userGuideWindowTitle.isEmpty()) setWindowTitle(userGuideWindowTitle);
    show();
    raise();
    activateWindow();
}

bool GuideWindow::documentShown() const {
    return loaded && !uiPdfView->isHidden() && pdfDocument->status() == QPdfDocument::Status::Ready;
}

void GuideWindow::handleDoneButton() {
    dismiss();
}

void GuideWindow::dismiss() {
    hide();
}

}  // namespace mirevo
