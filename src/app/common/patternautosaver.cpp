/*
 * Turns patternChanged signals into delayed saves: changed() starts a one-shot timer whose timeout
 * runs storeNow(), which compares magic codes before saving.
 */
#include "app/common/patternautosaver.h"

#include "app/common/patternworkspace.h"

namespace mirevo {

PatternAutosaver::PatternAutosaver(PatternWorkspace& workspace)
    : QObject(&workspace), workspace_(workspace) {
    timer_.setSingleShot(true);
    timer_.setInterval(kDelayMs);
    connect(&timer_, &QTimer::timeout, this, &PatternAutosaver::storeNow);
    connect(&workspace_, &PatternWorkspace::patternChanged, this, &PatternAutosaver::changed);
    changed();
}

void PatternAutosaver::changed() {
    if (!timer_.isActive()) timer_.start();
}

void PatternAutosaver::storeNow() {
    // A direct call also cancels the pending timeout, so one change isn't handled twice.
    timer_.stop();
    const std::string code = workspace_.magicCode().toStdString();
    if (code.empty() || code == lastStored_) return;
    workspace_.save();
    lastStored_ = code;
    emit stored();
}

}  // namespace mirevo
