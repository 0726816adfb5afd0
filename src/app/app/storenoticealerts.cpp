/*
 * Turns notices waiting in the settings store into warning alerts, one alert for each. The
 * constructor and the store's handler only queue showPending with a zero timer, and queued_ folds
 * reports that arrive before it runs into a single pass.
 */
#include "app/app/storenoticealerts.h"

#include <QTimer>

#include "app/common/alertprompt.h"
#include "app/common/localizedstrings.h"
#include "platform/store/inipreferencebackend.h"

namespace mirevo {

StoreNoticeAlerts::StoreNoticeAlerts(IniPreferenceBackend* store, QObject* parent)
    : QObject(parent), store_(store) {
    if (!store_) return;
    QPointer<StoreNoticeAlerts> self(this);
    store_->setNoticeHandler([self] {
        if (!self || self->queued_) return;
        self->queued_ = true;
        QTimer::singleShot(0, self, &StoreNoticeAlerts::showPending);
    });
    queued_ = true;
    QTimer::singleShot(0, this, &StoreNoticeAlerts::showPending);
}

StoreNoticeAlerts::~StoreNoticeAlerts() {
    if (store_) store_->setNoticeHandler({});
}

void StoreNoticeAlerts::showPending() {
    // Cleared before the loop, so a notice raised while alerts are being posted can queue another
    // pass.
    queued_ = false;
    while (const auto notice = store_->takeNotice()) {
        ++shown_;
        AlertPrompt::postWarningAlert(
            anchor_, AlertPrompt::Kind::Failure, LocalizedStrings::text("kErrSettingsStore_Title"),
            QString::fromStdString(*notice), LocalizedStrings::text("kAlertOK"), QString(), {}, {});
    }
}

}  // namespace mirevo
