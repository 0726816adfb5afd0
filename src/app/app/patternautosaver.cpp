/*
 * Turns frequent preview updates into occasional saves: the first one arms a single-shot timer,
 * later ones are absorbed while it runs, and its expiry saves the document if the encoded settings
 * have changed.
 */
#include "app/app/patternautosaver.h"

#include "app/app/applicationcontroller.h"
#include "app/mainwindow/mainview.h"
#include "app/views/previewpane.h"
#include "app/views/previewwidget.h"
#include "core/codes/patterncodes.h"
#include "core/document/patterndocument.h"

namespace mirevo {

PatternAutosaver::PatternAutosaver(MainView* view) : QObject(view), view_(view) {
    timer_.setSingleShot(true);
    timer_.setInterval(kDelayMs);
    connect(&timer_, &QTimer::timeout, this, &PatternAutosaver::storeNow);
    connect(view->preview()->previewWidget(), &PreviewWidget::shown, this,
            &PatternAutosaver::changed);
}

void PatternAutosaver::changed() {
    if (!timer_.isActive()) timer_.start();
}

void PatternAutosaver::storeNow() {
    timer_.stop();
    if (!view_ || !view_->document()) return;
    const std::string code = PatternCodes::encode(view_->document()->settings());
    // lastStored_ starts empty, so the first non-empty code is saved without any comparison to
    // earlier runs.
    if (code.empty() || code == lastStored_) return;
    view_->document()->save();
    lastStored_ = code;
    emit stored();
}

}  // namespace mirevo
