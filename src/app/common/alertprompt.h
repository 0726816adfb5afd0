#pragma once
#include <cstdint>
#include <functional>

#include <QMessageBox>
#include <QString>

class QWidget;

namespace mirevo {

// Titled alerts with up to two buttons. Over a window the alert is window-modal (a sheet);
// without one it is application-modal. Neither blocks the caller: the callbacks run when the
// alert closes, the ok callback when the first button was chosen, the cancel callback otherwise.
class AlertPrompt {
public:
    // What the alert is about decides its icon.
    enum class Kind : uint8_t { Question, Destructive, Failure, Information };

    static QMessageBox::Icon iconFor(Kind kind);

    // The ok button is added only for a non-empty text, then the cancel button likewise, so the
    // ok button is the first whenever it exists. Returns the open alert, which deletes itself
    // when it closes.
    static QMessageBox* postWarningAlert(QWidget* anchorOwner, Kind kind,
                                         const QString& withTitleText, const QString& descText,
                                         const QString& okButtonText,
                                         const QString& cancelButtonText,
                                         std::function<void()> okHandler,
                                         std::function<void()> cancelHandler);

    // Gives a box made elsewhere the same face: the title as its bold main text, the
    // description under it, the application's name in the title bar, the kind's icon and a
    // width a description reads well at. Call it before the box is shown.
    static void dress(QMessageBox* box, Kind kind, const QString& titleText,
                      const QString& descText);

    // The widest a description line gets, in average characters.
    static constexpr int kLineCharacters = 60;
};

}  // namespace mirevo
