#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace mirevo {

class IniPreferenceBackend;

// Tells the user, once each, what the settings store reports: a damaged file kept aside at
// start, or settings that cannot be saved (a read-only folder, a full disk) at any time.
// The alerts are shown from the event loop, never from inside the write that failed.
class StoreNoticeAlerts : public QObject {
    Q_OBJECT
public:
    StoreNoticeAlerts(IniPreferenceBackend* store, QObject* parent);
    ~StoreNoticeAlerts() override;

    void setAnchor(QWidget* window) { anchor_ = window; }
    int shownCount() const { return shown_; }

private:
    void showPending();

    IniPreferenceBackend* store_;
    QPointer<QWidget> anchor_;
    bool queued_ = false;
    int shown_ = 0;
};

}  // namespace mirevo
