#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class QPropertyAnimation;
class QWidget;

namespace mirevo {

// One opacity fade of a widget, a child of the widget it fades: it emits finished() once and
// then deletes itself, and never emits once its widget is gone. A child widget fades through a
// QGraphicsOpacityEffect (dropped again once it is fully opaque), a window through its window
// opacity. A new fade of the same widget replaces the running one; the replaced fade then
// finishes when the new one does, just before it.
class Fader : public QObject {
    Q_OBJECT
public:
    static constexpr double kDefaultDuration = 0.25;  // seconds

    // A duration of 0 or less animates over 1.0 s.
    static Fader* fadeIn(QWidget* view, double seconds = kDefaultDuration);
    static Fader* fadeOut(QWidget* view, double seconds = kDefaultDuration);

    // The widget's current opacity, 0..1 (1 when it has never faded).
    static double alphaValue(const QWidget* view);
    // Duration in milliseconds that a fade of `seconds` takes.
    static int effectiveDurationMs(double seconds);

    // The first direct child widget whose objectName is `viewID`; grandchildren are not searched.
    static QWidget* subviewWithViewID(const QWidget* view, const QString& viewID);

signals:
    void finished();

private:
    Fader(QWidget* view, double target, int durationMs);
    static Fader* fadeTo(QWidget* view, double target, int durationMs);
    // Stops the animation; this fade now finishes with `successor`.
    void handOver(Fader* successor);
    // `animated`: this fade ran to its end rather than being replaced.
    void finish(bool animated);

    QPointer<QWidget> view_;
    double target_;
    QPropertyAnimation* animation_ = nullptr;
    QPointer<Fader> replaced_;
    bool running_ = true;
};

}  // namespace mirevo
