#pragma once
#include <memory>

#include <QObject>
#include <QVariantMap>

namespace mirevo {

class HandoffActivity;
class PatternWorkspace;

// The workspace's pattern as the hand-off activity "CurrentPattern": published once the window
// is up, refreshed with the current magic code whenever it is marked for update, and continued
// from an activity another Mirevo published. Main thread only.
class PatternHandoff : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kActivityID = "CurrentPattern";
    static constexpr const char* kActivityTitle = "Current Pattern";
    static constexpr const char* kActivityUserInfoKey = "Current Pattern";

    // The workspace must outlive the hand-off.
    explicit PatternHandoff(PatternWorkspace& workspace, QObject* parent = nullptr);

    // Publishes the activity; later calls do nothing.
    void start();
    // The pattern on screen changed: the activity is refreshed when next published.
    void markForUpdate();
    // Applies a "CurrentPattern" activity's magic code; false (and nothing changes) for any
    // other activity or a code that does not read.
    bool restore(const std::shared_ptr<HandoffActivity>& activity);
    const std::shared_ptr<HandoffActivity>& activity() const { return activity_; }

private:
    void update(HandoffActivity& activity);
    QVariantMap userInfo() const;

    PatternWorkspace& workspace_;
    std::shared_ptr<HandoffActivity> activity_;
};

}  // namespace mirevo
