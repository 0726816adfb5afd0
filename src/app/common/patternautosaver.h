#pragma once
#include <string>

#include <QObject>
#include <QTimer>

namespace mirevo {

class PatternWorkspace;

// Stores the workspace's pattern a moment after it changes, so a crash or a SIGKILL loses at
// most kDelayMs of work. The timer is not restarted by the next change, so a running animation
// is still stored about once per kDelayMs. Only a pattern that differs from the one stored last
// is written; the pattern the workspace opened with counts as a change (a random one is new).
class PatternAutosaver : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 700;

    // A child of the workspace, so it goes with it.
    explicit PatternAutosaver(PatternWorkspace& workspace);

    void changed();
    void storeNow();

signals:
    void stored();

private:
    PatternWorkspace& workspace_;
    QTimer timer_;
    std::string lastStored_;
};

}  // namespace mirevo
