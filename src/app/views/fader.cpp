#include "app/views/fader.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>
#include <utility>

namespace mirevo {

namespace {
constexpr const char* kFadeAnimationName = "omFaderAnimation";

// An opacity animation that carries its completion; the completion dies with it.
class FadeAnimation : public QPropertyAnimation {
public:
    FadeAnimation(QObject* target, const QByteArray& property, QObject* parent,
                  std::function<void()> completion)
        : QPropertyAnimation(target, property, parent), completion_(std::move(completion)) {
        setObjectName(kFadeAnimationName);
    }
    std::function<void()> takeCompletion() {
        setObjectName(QString());
        return std::exchange(completion_, {});
    }

private:
    std::function<void()> completion_;
};

QGraphicsOpacityEffect* opacityEffectOf(QWidget* view) {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        effect->setOpacity(1.0);
        view->setGraphicsEffect(effect);  // the view owns it from here on
    }
    return effect;
}

// Stops a running fade of `view` and hands back its completion, which still has to run.
std::function<void()> takeRunningFade(QWidget* view) {
    std::function<void()> pending;
    const auto running = view->findChildren<QPropertyAnimation*>(kFadeAnimationName,
                                                                 Qt::FindDirectChildrenOnly);
    for (QPropertyAnimation* a : running) {
        auto* anim = dynamic_cast<FadeAnimation*>(a);
        if (!anim) continue;
        auto block = anim->takeCompletion();
        if (block) pending = std::move(block);
        anim->stop();
        anim->deleteLater();
    }
    return pending;
}
}  // namespace

int Fader::effectiveDurationMs(double seconds) {
    if (!(seconds > 0.0)) seconds = 1.0;
    return static_cast<int>(seconds * 1000.0 + 0.5);
}

void Fader::fadeIn(QWidget* view) { fadeTo(view, 1.0, static_cast<int>(kDefaultDuration * 1000), {}); }
void Fader::fadeOut(QWidget* view) { fadeTo(view, 0.0, static_cast<int>(kDefaultDuration * 1000), {}); }

void Fader::fadeInWithDuration(QWidget* view, double seconds) {
    fadeTo(view, 1.0, effectiveDurationMs(seconds), {});
}
void Fader::fadeOutWithDuration(QWidget* view, double seconds) {
    fadeTo(view, 0.0, effectiveDurationMs(seconds), {});
}
void Fader::fadeInWithDuration(QWidget* view, double seconds, std::function<void()> completion) {
    fadeTo(view, 1.0, effectiveDurationMs(seconds), std::move(completion));
}
void Fader::fadeOutWithDuration(QWidget* view, double seconds, std::function<void()> completion) {
    fadeTo(view, 0.0, effectiveDurationMs(seconds), std::move(completion));
}

double Fader::alphaValue(const QWidget* view) {
    if (!view) return 0.0;
    if (view->isWindow()) return view->windowOpacity();
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

void Fader::fadeTo(QWidget* view, double target, int durationMs,
                   std::function<void()> completionBlock) {
    if (!view) return;
    QPointer<QWidget> alive(view);
    // The replaced fade's completion waits for this one, so whatever it starts still happens,
    // and happens once the view has settled.
    std::function<void()> interrupted = takeRunningFade(view);
    if (interrupted) {
        completionBlock = [first = std::move(interrupted), then = std::move(completionBlock)] {
            first();
            if (then) then();
        };
    }

    QObject* animated = view->isWindow() ? static_cast<QObject*>(view) : opacityEffectOf(view);
    const QByteArray property = view->isWindow() ? "windowOpacity" : "opacity";
    auto* anim = new FadeAnimation(animated, property, view, std::move(completionBlock));
    anim->setDuration(durationMs);
    anim->setEndValue(target);
    QObject::connect(anim, &QPropertyAnimation::finished, anim, [anim, alive, target] {
        auto block = anim->takeCompletion();
        anim->deleteLater();
        // Fully opaque again: drop the effect, so the widget paints directly as before.
        if (alive && target >= 1.0 && !alive->isWindow()) alive->setGraphicsEffect(nullptr);
        if (alive && block) block();
    });
    anim->start();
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
