/*
 * Builds a message box from a title, a detail text and up to two button texts, opens it without a
 * nested event loop and returns it at once. Which button counts as the first is settled before the
 * box opens; when the box finishes, that choice picks the one callback to run. The box deletes
 * itself on closing, so the returned pointer is good only while the alert is open.
 */
#include "app/app/alertprompt.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace mirevo {

QMessageBox* AlertPrompt::postWarningAlert(QWidget* anchorOwner, bool isCritical,
                                           const QString& withTitleText, const QString& descText,
                                           const QString& okButtonText,
                                           const QString& cancelButtonText,
                                           std::function<void()> okHandler,
                                           std::function<void()> cancelHandler) {
    QWidget* window = anchorOwner != nullptr ? anchorOwner->window() : nullptr;
    auto* box = new QMessageBox(window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(isCritical ? QMessageBox::Critical : QMessageBox::Information);
    box->setText(withTitleText);
    box->setInformativeText(descText);
    box->setWindowTitle(withTitleText);
    QPushButton* first = nullptr;
    if (!okButtonText.isEmpty()) first = box->addButton(okButtonText, QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    if (!cancelButtonText.isEmpty())
        cancel = box->addButton(cancelButtonText, QMessageBox::RejectRole);
    if (first == nullptr && cancel == nullptr) {
        // A box without buttons gets the platform's own OK, which is then the first button.
        first = box->addButton(QMessageBox::Ok);
    }
    if (first == nullptr) first = cancel;  // the first button is then the cancel button
    if (first != nullptr) box->setDefaultButton(first);
    if (cancel != nullptr) box->setEscapeButton(cancel);
    QPointer<QPushButton> firstButton(first);
    // False only when the cancel button stands alone and so became the first. With an empty ok
    // text and "Close" as the cancel text, clicking Close therefore runs cancelHandler, not
    // okHandler.
    const bool firstIsOk = !okButtonText.isEmpty() || cancel == nullptr;
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, firstButton, firstIsOk, okHandler = std::move(okHandler),
                      cancelHandler = std::move(cancelHandler)](int) {
                         // The signal's result number is ignored, as it is opaque for custom
                         // buttons. The null test keeps a missing button from matching a null
                         // clickedButton().
                         const bool choseFirst =
                             firstButton != nullptr && box->clickedButton() == firstButton;
                         if (choseFirst && firstIsOk) {
                             if (okHandler) okHandler();
                         } else if (cancelHandler) {
                             cancelHandler();
                         }
                     });
    box->setWindowModality(window != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    box->open();
    return box;
}

}  // namespace mirevo
