/*
 * Runs opacity fades as self-deleting objects that hang on the widget they fade. fadeIn and
 * fadeOut go through fadeTo, which creates the new fade, lets it take over from a running one and
 * starts the animation; finish() then reports the end. Fades that were taken over form a chain
 * through replaced_, so the end of one animation finishes the whole chain.
 */
#include "app/views/fader.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QWidget>

namespace mirevo {

namespace {
// A fade carries this name only while it runs: handOver and finish clear it, so the lookup in
// fadeTo misses ended fades that still await deletion.
constexpr const char* kFaderName = "fader";

QGraphicsOpacityEffect* opacityEffectOf(QWidget* view) {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        effect->setOpacity(1.0);
        view->setGraphicsEffect(effect);  // the view owns it from here on
    }
    return effect;
}
}  // namespace

int Fader::effectiveDurationMs(double seconds) {
    // The negated test also catches NaN; 0.25 s gives 250 ms, 0 gives 1000 ms.
    if (!(seconds > 0.0)) seconds = 1.0;
    return static_cast<int>(seconds * 1000.0 + 0.5);
}

Fader* Fader::fadeIn(QWidget* view, double seconds) {
    return fadeTo(view, 1.0, effectiveDurationMs(seconds));
}

Fader* Fader::fadeOut(QWidget* view, double seconds) {
    return fadeTo(view, 0.0, effectiveDurationMs(seconds));
}

double Fader::alphaValue(const QWidget* view) {
    if (!view) return 0.0;
    if (view->isWindow()) return view->windowOpacity();
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

Fader* Fader::fadeTo(QWidget* view, double target, int durationMs) {
    if (!view) return nullptr;
    // Looked up before this fade joins the view's children.
    const auto running = view->findChildren<Fader*>(kFaderName, Qt::FindDirectChildrenOnly);
    auto* fader = new Fader(view, target, durationMs);
    // The replaced fade finishes with this one, so whatever waits on it still happens, and
    // happens once the view has settled.
    for (Fader* old : running) old->handOver(fader);
    fader->animation_->start();
    return fader;
}

Fader::Fader(QWidget* view, double target, int durationMs)
    : QObject(view), view_(view), target_(target) {
    setObjectName(kFaderName);
    QObject* animated = view->isWindow() ? static_cast<QObject*>(view) : opacityEffectOf(view);
    const QByteArray property = view->isWindow() ? "windowOpacity" : "opacity";
    animation_ = new QPropertyAnimation(animated, property, this);
    animation_->setDuration(durationMs);
    // No start value is set, so the animation starts from the current opacity: a fade-out replaced
    // at 0.4 rises from 0.4 without a jump.
    animation_->setEndValue(target);
    connect(animation_, &QPropertyAnimation::finished, this, [this] { finish(true); });
}

void Fader::handOver(Fader* successor) {
    if (!running_) return;
    running_ = false;
    setObjectName(QString());
    animation_->stop();
    // Walks to the oldest fade of this chain and appends there, so no waiting fade is lost: A
    // replaced by B, then B by C, gives the chain C, B, A, and finish emits for A first.
    Fader* last = this;
    while (last->replaced_) last = last->replaced_;
    last->replaced_ = successor->replaced_;
    successor->replaced_ = this;
}

void Fader::finish(bool animated) {
    running_ = false;
    setObjectName(QString());
    // Fully opaque again: drop the effect, so the widget paints directly as before.
    if (animated && view_ && target_ >= 1.0 && !view_->isWindow())
        view_->setGraphicsEffect(nullptr);
    if (replaced_) replaced_->finish(false);
    emit finished();
    deleteLater();
}

QWidget* Fader::subviewWithViewID(const QWidget* view, const QString& viewID) {
    if (!view) return nullptr;
    for (QObject* child : view->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && w->objectName() == viewID) return w;
    }
    return nullptr;
}

}  // namespace mirevo
