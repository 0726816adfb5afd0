#pragma once
#include <QDialog>
#include <QList>

#include "platform/output/animationexporter.h"

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

namespace mirevo {

// Asks how to export the settings animation: the picture size, how many frames of how long a
// loop, the frame rate and the format (only those this build can write). The frames never
// outnumber the loop's steps, and follow the loop length while they equal it, so the whole
// loop stays the easy choice.
class AnimationExportDialog : public QDialog {
    Q_OBJECT
public:
    // The animation's step rule knows loops of 4 to 999 steps.
    static constexpr int kMinLoopSteps = 4;
    static constexpr int kMaxLoopSteps = 999;

    explicit AnimationExportDialog(QWidget* parent = nullptr);

    // Options the dialog does not show (quality, grey scale, threads) pass through unchanged.
    void setOptions(const AnimationExportOptions& options);
    AnimationExportOptions options() const;

    // The formats offered, in the exporter's order, each once.
    static QList<AnimationFormat> offeredFormats();
    // The filter line's name without its patterns ("Animated PNG").
    static QString formatLabel(AnimationFormat format);

    QSpinBox* widthBox() const { return width_; }
    QSpinBox* heightBox() const { return height_; }
    QSpinBox* framesBox() const { return frames_; }
    QSpinBox* loopStepsBox() const { return loopSteps_; }
    QDoubleSpinBox* frameRateBox() const { return frameRate_; }
    QComboBox* formatBox() const { return format_; }
    QLabel* durationText() const { return duration_; }
    QDialogButtonBox* buttons() const { return buttons_; }

private:
    void loopStepsChanged(int steps);
    void updateDuration();

    AnimationExportOptions passed_;
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QSpinBox* frames_ = nullptr;
    QSpinBox* loopSteps_ = nullptr;
    QDoubleSpinBox* frameRate_ = nullptr;
    QComboBox* format_ = nullptr;
    QLabel* duration_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    int lastLoopSteps_ = 0;
};

}  // namespace mirevo
