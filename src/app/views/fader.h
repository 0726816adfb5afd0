#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace mirevo {

// Opacity fades of widgets. A child widget fades through a QGraphicsOpacityEffect (dropped again
// once it is fully opaque), a window through its window opacity. A new fade of the same widget
// replaces the running one; the replaced fade's completion then runs when the new fade ends,
// before the new one's. A completion never runs once its widget is gone.
class Fader {
public:
    static constexpr double kDefaultDuration = 0.25;  // seconds, for fadeIn / fadeOut

    static void fadeIn(QWidget* view);
    static void fadeOut(QWidget* view);
    static void fadeInWithDuration(QWidget* view, double seconds);
    static void fadeOutWithDuration(QWidget* view, double seconds);
    // A duration of 0 or less animates over 1.0 s.
    static void fadeInWithDuration(QWidget* view, double seconds,
                                   std::function<void()> completionBlock);
    static void fadeOutWithDuration(QWidget* view, double seconds,
                                    std::function<void()> completionBlock);

    // The widget's current opacity, 0..1 (1 when it has never faded).
    static double alphaValue(const QWidget* view);
    // Duration in milliseconds that a fade of `seconds` takes.
    static int effectiveDurationMs(double seconds);

    // The first direct child widget whose objectName is `viewID`; grandchildren are not searched.
    static QWidget* subviewWithViewID(const QWidget* view, const QString& viewID);

private:
    static void fadeTo(QWidget* view, double target, int durationMs,
                       std::function<void()> completionBlock);
};

}  // namespace mirevo
