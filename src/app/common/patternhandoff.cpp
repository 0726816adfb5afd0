/*
 * Carries the workspace's magic code in and out of a hand-off activity. start() creates the
 * activity and installs a handler that writes the current code into it; markForUpdate() only flags
 * it, leaving the code to be read when the handler runs. restore() goes the other way, through the
 * workspace's applyCode(), so a continued pattern becomes a history step.
 */
#include "app/common/patternhandoff.h"

#include <QPointer>

#include "app/common/localizedstrings.h"
#include "app/common/patternworkspace.h"
#include "buildinfo.h"
#include "platform/services/handoffactivities.h"
#include "platform/services/handoffactivity.h"

namespace mirevo {

namespace {
bool isOurs(const HandoffActivity& activity) {
    return HandoffActivities::activityIdOfType(activity.activityType()) ==
           QString::fromLatin1(PatternHandoff::kActivityID);
}
}  // namespace

PatternHandoff::PatternHandoff(PatternWorkspace& workspace, QObject* parent)
    : QObject(parent), workspace_(workspace) {}

QVariantMap PatternHandoff::userInfo() const {
    return {{QString::fromLatin1(kActivityUserInfoKey), workspace_.magicCode()}};
}

void PatternHandoff::start() {
    if (activity_) return;
    const QString type = HandoffActivities::typeFor(QString::fromLatin1(buildinfo::kApplicationId),
                                                    QString::fromLatin1(kActivityID));
    activity_ =
        HandoffActivities::makeActivity(type, QString::fromLatin1(kActivityTitle), userInfo());
    // The activity is shared and may outlive this object; the QPointer then reads null and the
    // handler does nothing.
    QPointer<PatternHandoff> self(this);
    activity_->setUpdateHandler([self](HandoffActivity& activity) {
        if (self) self->update(activity);
    });
    HandoffActivities::startCurrentActivity(activity_);
}

void PatternHandoff::markForUpdate() {
    if (activity_) activity_->setNeedsSave(true);
}

void PatternHandoff::update(HandoffActivity& activity) {
    if (isOurs(activity)) activity.addUserInfo(userInfo());
}

bool PatternHandoff::restore(const std::shared_ptr<HandoffActivity>& activity) {
    // The type is checked before the user info is read, so another activity's data is never taken
    // for a code.
    if (!activity || !isOurs(*activity)) return false;
    const QVariant code = activity->userInfo().value(QString::fromLatin1(kActivityUserInfoKey));
    if (!code.isValid()) return false;
    return workspace_.applyCode(code.toString(), LocalizedStrings::text("kStepRestorePattern"));
}

}  // namespace mirevo
