#pragma once
#include <memory>
#include <random>
#include <vector>

#include <QDialog>
#include <QImage>

#include "core/model/patternsettings.h"

class QComboBox;
class QToolButton;

namespace mirevo {

class Bitmap;
class Preferences;
class PreviewRenderer;

// The current pattern in the middle of a 3 x 3 grid and eight variations around it, rendered
// one after another on the preview's kind of background worker; closing cancels the render.
// "Random" randomizes from the shared random source as Randomize does, "Nearby" moves a few
// unlocked settings a few steps with a generator of its own. Both keep the locked settings.
class VariationsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kCells = 9;
    static constexpr int kCentre = 4;

    VariationsDialog(const PatternSettings& current, PatternSettings::LockMask locked,
                     Preferences& preferences, QWidget* parent = nullptr);
    ~VariationsDialog() override;

    const std::vector<PatternSettings>& variations() const { return variations_; }
    QToolButton* cell(int i) const { return cells_[static_cast<size_t>(i)]; }
    QComboBox* modeBox() const { return mode_; }
    int renderedCount() const { return rendered_; }

    // A fresh set of eight around the centre.
    void makeVariations();

signals:
    void adopted(const mirevo::PatternSettings& settings);

private:
    void renderNext();
    void thumbnailRendered(std::shared_ptr<Bitmap> bitmap, quint64 serial);
    PatternSettings nearby(const PatternSettings& from);

    Preferences& preferences_;
    PatternSettings::LockMask locked_;
    std::vector<PatternSettings> variations_;
    std::vector<QToolButton*> cells_;
    QComboBox* mode_ = nullptr;
    PreviewRenderer* renderer_ = nullptr;
    std::mt19937 nearbySource_;
    quint64 generation_ = 0;
    int next_ = 0;
    int rendered_ = 0;
    bool centreShown_ = false;  // a new set before the first one finished still needs it
};

}  // namespace mirevo
