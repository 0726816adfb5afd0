#pragma once
#include <chrono>
#include <functional>

#include <QObject>

class QMessageBox;
class QWidget;

namespace mirevo {

// Asks for a review now and then: on every fiftieth launch from the 150th, a while after
// start-up, unless the user said not to ask again or has already answered "now".
class Preferences;

class ReviewPrompt : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDelay{8000};

    // `window` gives the alert's parent when it opens (null: application-modal).
    ReviewPrompt(std::function<QWidget*()> window, Preferences& preferences,
                 QObject* parent = nullptr);

    // Schedules the prompt when this launch is due; whether it was scheduled.
    bool scheduleIfDue();
    QMessageBox* open();  // the open alert
    void reviewNow();

private:
    std::function<QWidget*()> window_;
    Preferences& preferences_;
};

}  // namespace mirevo
