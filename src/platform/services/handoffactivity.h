#pragma once
#include <functional>
#include <memory>

#include <QString>
#include <QVariantMap>

namespace mirevo {

// One hand-off activity: a type name ("<bundle id>.<activity id>"), a title and a user-info
// dictionary of texts. While it is current it is published as a small JSON file (see
// HandoffActivities); setNeedsSave(true) asks for the published copy to be refreshed.
class HandoffActivity : public std::enable_shared_from_this<HandoffActivity> {
public:
    explicit HandoffActivity(QString activityType) : activityType_(std::move(activityType)) {}

    const QString& activityType() const { return activityType_; }
    const QString& title() const { return title_; }
    void setTitle(QString t) { title_ = std::move(t); }
    const QVariantMap& userInfo() const { return userInfo_; }
    void setUserInfo(QVariantMap info) { userInfo_ = std::move(info); }
    void addUserInfo(const QVariantMap& entries);
    const QString& persistentIdentifier() const { return persistentIdentifier_; }
    void setPersistentIdentifier(QString id) { persistentIdentifier_ = std::move(id); }

    bool eligibleForHandoff() const { return eligibleForHandoff_; }
    void setEligibleForHandoff(bool v) { eligibleForHandoff_ = v; }
    bool eligibleForSearch() const { return eligibleForSearch_; }
    void setEligibleForSearch(bool v) { eligibleForSearch_ = v; }
    bool eligibleForPublicIndexing() const { return eligibleForPublicIndexing_; }
    void setEligibleForPublicIndexing(bool v) { eligibleForPublicIndexing_ = v; }

    // The refresh runs later on the main thread: the owner's update hook fills the user info,
    // then the activity is published again. Several requests in a row refresh once.
    bool needsSave() const { return needsSave_; }
    void setNeedsSave(bool needsSave);
    // The owner's hook: the place to put the current state in.
    void setUpdateHandler(std::function<void(HandoffActivity&)> handler) {
        updateHandler_ = std::move(handler);
    }
    // Runs the pending refresh now (what the scheduled refresh does).
    void saveIfNeeded();

private:
    QString activityType_;
    QString title_;
    QVariantMap userInfo_;
    QString persistentIdentifier_;
    bool eligibleForHandoff_ = true;
    bool eligibleForSearch_ = false;
    bool eligibleForPublicIndexing_ = false;
    bool needsSave_ = false;
    bool saveScheduled_ = false;
    std::function<void(HandoffActivity&)> updateHandler_;
};

}  // namespace mirevo
