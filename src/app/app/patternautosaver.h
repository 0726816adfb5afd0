#pragma once
#include <string>

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace mirevo {

class MainView;

// Stores the current pattern a moment after it changes, so a crash or a SIGKILL loses at most
// kDelayMs of work. Each shown preview is a possible change; the timer is not restarted by the
// next one, so a running animation is still stored about once per kDelayMs. Only a pattern
// that differs from the one stored last is written.
class PatternAutosaver : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 700;

    explicit PatternAutosaver(MainView* view);

    void changed();
    void storeNow();

signals:
    void stored();

private:
    QPointer<MainView> view_;
    QTimer timer_;
    std::string lastStored_;
};

}  // namespace mirevo
