#pragma once
#include <functional>

#include <QString>

class QMessageBox;
class QWidget;

namespace mirevo {

// Titled alerts with up to two buttons. Over a window the alert is window-modal (a sheet);
// without one it is application-modal. Neither blocks the caller: the callbacks run when the
// alert closes, the ok callback when the first button was chosen, the cancel callback otherwise.
class AlertPrompt {
public:
    // The ok button is added only for a non-empty text, then the cancel button likewise, so the
    // ok button is the first whenever it exists. Returns the open alert, which deletes itself
    // when it closes.
    static QMessageBox* postWarningAlert(QWidget* anchorOwner, bool isCritical,
                                         const QString& withTitleText, const QString& descText,
                                         const QString& okButtonText,
                                         const QString& cancelButtonText,
                                         std::function<void()> okHandler,
                                         std::function<void()> cancelHandler);
};

}  // namespace mirevo
