#pragma once
#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include "platform/services/handoffactivity.h"

namespace mirevo {

// Hand-off activities. The current activity is published as a JSON file in the XDG state
// directory ("$XDG_STATE_HOME/mirevo/current-activity.json", by default under
// ~/.local/state); `mirevo --continue FILE` reads one back. The file is outside input: reading
// it checks its size, shape and every field. Main thread only.
class HandoffActivities {
public:
    static constexpr qint64 kMaxActivityFileBytes = 64 * 1024;
    static constexpr qsizetype kMaxTextLength = 1024;
    static constexpr qsizetype kMaxUserInfoEntries = 32;

    // "<application id>.<activity id>".
    static QString typeFor(const QString& applicationId, const QString& activityId);
    // The part after the last full stop when the name has at least two parts.
    static std::optional<QString> activityIdOfType(const QString& activityType);

    static std::shared_ptr<HandoffActivity> makeActivity(const QString& activityType,
                                                         const QString& activityTitle,
                                                         const QVariantMap& userInfo);
    static std::shared_ptr<HandoffActivity> makeActivity(const QString& activityType,
                                                         const QString& activityTitle,
                                                         const QString& suggestedPhrase,
                                                         const QVariantMap& userInfo);

    static void startCurrentActivity(const std::shared_ptr<HandoffActivity>& activity);
    static void stopCurrentActivity(const std::shared_ptr<HandoffActivity>& activity);
    static std::shared_ptr<HandoffActivity> currentActivity();

    // Runs for every activity just before it is published (the application controller adds
    // its version entry there).
    static void setBeforePublishHandler(std::function<void(HandoffActivity&)> handler);

    static QString currentActivityFilePath();
    // Writes the activity's file (atomically); false when it cannot be written.
    static bool publishActivity(HandoffActivity& activity);
    static bool publishActivityToFile(const HandoffActivity& activity, const QString& path);
    // A published activity read back, or none with the reason in *error.
    static std::shared_ptr<HandoffActivity> readActivityFromFile(const QString& path,
                                                                 QString* error = nullptr);
};

}  // namespace mirevo
