/*
 * Folds repeated refresh requests into one queued call on the application object's thread, which
 * lets the update handler fill in the activity and then publishes it again if it is still the
 * current one.
 */
#include "platform/services/handoffactivity.h"

#include <QCoreApplication>

#include "platform/services/handoffactivities.h"

namespace mirevo {

void HandoffActivity::addUserInfo(const QVariantMap& entries) {
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        userInfo_.insert(it.key(), it.value());
}

void HandoffActivity::setNeedsSave(bool needsSave) {
    needsSave_ = needsSave;
    if (!needsSave || saveScheduled_) return;
    saveScheduled_ = true;
    // The queued call must not keep the activity alive: if it is gone by then, nothing runs.
    std::weak_ptr<HandoffActivity> weak = weak_from_this();
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;  // no event loop: nothing could run the save
    QMetaObject::invokeMethod(
        app,
        [weak] {
            if (auto self = weak.lock()) {
                self->saveScheduled_ = false;
                self->saveIfNeeded();
            }
        },
        Qt::QueuedConnection);
}

void HandoffActivity::saveIfNeeded() {
    if (!needsSave_) return;
    // Cleared before the handler runs, so a setNeedsSave(true) made inside it is kept.
    needsSave_ = false;
    if (updateHandler_) updateHandler_(*this);
    if (HandoffActivities::currentActivity().get() == this)
        HandoffActivities::publishActivity(*this);
}

}  // namespace mirevo
