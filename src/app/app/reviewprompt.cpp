/*
 * Decides whether this launch should ask for a review, shows the question after a delay and acts
 * on the answer. The launch count and a stored preference decide; answering "now" or ticking the
 * check box clears that preference, which keeps later launches from scheduling the prompt. The
 * alert opens without blocking, so its answer arrives in a callback.
 */
#include "app/app/reviewprompt.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "app/app/applicationcontroller.h"
#include "app/common/alertprompt.h"
#include "app/common/localizedstrings.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"

namespace mirevo {

ReviewPrompt::ReviewPrompt(std::function<QWidget*()> window, Preferences& preferences,
                           QObject* parent)
    : QObject(parent), window_(std::move(window)), preferences_(preferences) {}

bool ReviewPrompt::scheduleIfDue() {
    const int64_t n = PreferenceStore::launchCount();
    // Launch 100 fails the lower bound, 150 is the first to pass, 151 leaves a remainder of 1 and
    // 200 passes again.
    if (!preferences_.showReviewPrompt() || n < 101 || n % 50 != 0) return false;
    // With this as the context object, the timer calls nothing if the prompt is destroyed first.
    QTimer::singleShot(kDelay, Qt::PreciseTimer, this, [this] { open(); });
    return true;
}

QMessageBox* ReviewPrompt::open() {
    const QString now = LocalizedStrings::text("kAppReviewPrompt_Btn_Now");
    const QString later = LocalizedStrings::text("kAppReviewPrompt_Btn_Later");
    QWidget* window = window_ ? window_() : nullptr;
    auto* box = new QMessageBox(window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    AlertPrompt::dress(box, AlertPrompt::Kind::Question,
                       LocalizedStrings::text("kAppReviewPrompt_Title"),
                       LocalizedStrings::format("kAppReviewPrompt_Text", {now, later}));
    QPushButton* nowButton = box->addButton(now, QMessageBox::AcceptRole);
    QPushButton* laterButton = box->addButton(later, QMessageBox::RejectRole);
    box->setDefaultButton(nowButton);
    box->setEscapeButton(laterButton);
    box->setCheckBox(new QCheckBox(LocalizedStrings::text("kAlertSuppress_Text"), box));
    QPointer<ReviewPrompt> self(this);
    // The alert can outlive the prompt, so self is checked before it is used. The check box counts
    // with either button: "later" with a tick also ends the prompts.
    connect(box, &QMessageBox::finished, box, [self, box, nowButton](int) {
        if (box->clickedButton() == nowButton && self) self->reviewNow();
        if (self && box->checkBox() != nullptr && box->checkBox()->isChecked())
            self->preferences_.setShowReviewPrompt(false);
    });
    box->setWindowModality(window != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    box->open();
    return box;
}

void ReviewPrompt::reviewNow() {
    ApplicationController::openURL(
        LocalizedStrings::format("kAppReviewURL_FMT", {LocalizedStrings::text("kAppStoreID")}));
    preferences_.setShowReviewPrompt(false);
}

}  // namespace mirevo
