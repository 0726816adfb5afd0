/*
 * Merges user info into an activity and coalesces its saves: repeated setNeedsSave(true) calls
 * share one queued main-thread block, which does nothing if the flag has been cleared by then.
 */
#include "services/omuseractivity.h"

#include "services/omdispatchblock.h"
#include "services/omxuseractivities.h"

void OmUserActivity::addUserInfoEntriesFromDictionary(const QVariantMap& entries) {
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) userInfo_.insert(it.key(), it.value());
}

void OmUserActivity::setNeedsSave(bool needsSave) {
    needsSave_ = needsSave;
    if (!needsSave || saveScheduled_) return;
    saveScheduled_ = true;
    std::weak_ptr<OmUserActivity> weak = weak_from_this();
    OmDispatchBlock::dispatchBlockOnMainThread([weak] {
        if (auto self = weak.lock()) {
            self->saveScheduled_ = false;
            self->saveIfNeeded();
        }
    });
}

void OmUserActivity::saveIfNeeded() {
    if (!needsSave_) return;
    // Cleared before the handler runs, so a setNeedsSave(true) made inside it is kept.
    needsSave_ = false;
    if (updateHandler_) updateHandler_(*this);
    if (OmXUserActivities::currentActivity().get() == this) OmXUserActivities::publishActivity(*this);
}
