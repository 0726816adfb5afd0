/*
 * Shows a grid of pattern thumbnails, the current settings in the centre and variations around
 * them, and emits the variation the user clicks. makeVariations() fills the cells and starts a new
 * generation; renderNext() asks for one thumbnail, and thumbnailRendered() places it and asks for
 * the next, so a set is rendered one cell after another. The generation number, packed into each
 * serial, ties a result to its set. The centre settings do not change while the dialog lives.
 */
#include "app/variations/variationsdialog.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/common/localizedstrings.h"
#include "app/views/previewrenderer.h"
#include "core/codes/patterncodes.h"
#include "core/prefs/preferences.h"
#include "core/render/renderparams.h"
#include "core/render/supersampler.h"
#include "platform/output/bitmapimage.h"

namespace mirevo {

namespace {
// In logical pixels; at a device pixel ratio of 2, renderNext() asks for 256 by 256 real ones.
constexpr int kThumbnail = 128;
// Serials carry the set they belong to, so a render of an older set is never shown.
constexpr quint64 kSerialsPerSet = 16;
}  // namespace

VariationsDialog::VariationsDialog(const PatternSettings& current, PatternSettings::LockMask locked,
                                   Preferences& preferences, QWidget* parent)
    : QDialog(parent),
      preferences_(preferences),
      locked_(locked),
      variations_(kCells, current),
      nearbySource_(std::random_device{}()) {
    setObjectName(QStringLiteral("variationsDialog"));
    setWindowTitle(LocalizedStrings::text("kVariationsTitle"));
    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    for (int i = 0; i < kCells; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("variation%1").arg(i));
        button->setFixedSize(kThumbnail + 8, kThumbnail + 8);
        button->setIconSize(QSize(kThumbnail, kThumbnail));
        button->setAutoRaise(i != kCentre);
        button->setToolTip(i == kCentre ? LocalizedStrings::text("kVariationsTipCurrent")
                                        : LocalizedStrings::text("kVariationsTipUse"));
        // A screen reader has only the name to tell the pictures apart.
        button->setAccessibleDescription(button->toolTip());
        grid->addWidget(button, i / 3, i % 3);
        cells_.push_back(button);
        // The centre holds the settings the dialog was opened with, so clicking it closes the
        // dialog without emitting anything.
        connect(button, &QToolButton::clicked, this, [this, i] {
            if (i != kCentre) emit adopted(variations_[static_cast<size_t>(i)]);
            accept();
        });
    }
    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("variationsMode"));
    mode_->addItems({LocalizedStrings::text("kVariationsModeRandom"),
                     LocalizedStrings::text("kVariationsModeNearby")});
    auto* more = new QPushButton(LocalizedStrings::text("kVariationsBtnMore"), this);
    more->setObjectName(QStringLiteral("moreVariations"));
    auto* close = new QPushButton(LocalizedStrings::text("kVariationsBtnClose"), this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(mode_);
    bar->addStretch(1);
    bar->addWidget(more);
    bar->addWidget(close);
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addLayout(bar);

    // makeVariations() needs both mode_ and renderer_, so it is called last. mode_ is connected
    // after its items are added, because adding the first one changes the current index.
    renderer_ = new PreviewRenderer(this);
    connect(renderer_, &PreviewRenderer::rendered, this, &VariationsDialog::thumbnailRendered);
    connect(more, &QPushButton::clicked, this, &VariationsDialog::makeVariations);
    connect(mode_, &QComboBox::currentIndexChanged, this, &VariationsDialog::makeVariations);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    makeVariations();
}

VariationsDialog::~VariationsDialog() = default;

void VariationsDialog::makeVariations() {
    // A reference into the vector: the loop must keep skipping kCentre, or later cells would start
    // from altered settings.
    const PatternSettings& centre = variations_[kCentre];
    const bool random = mode_->currentIndex() == 0;
    for (int i = 0; i < kCells; ++i) {
        if (i == kCentre) continue;
        PatternSettings v = centre;
        if (random)
            v.randomize(locked_);
        else
            v = nearby(centre);
        variations_[static_cast<size_t>(i)] = v;
        cells_[static_cast<size_t>(i)]->setIcon(QIcon());
    }
    for (int i = 0; i < kCells; ++i) {
        cells_[static_cast<size_t>(i)]->setAccessibleName(
            QString::fromStdString(PatternCodes::summary(variations_[static_cast<size_t>(i)])));
    }
    // Raised before renderNext(), so that a thumbnail still under way for the previous set fails
    // the test in thumbnailRendered().
    ++generation_;
    next_ = 0;
    rendered_ = 0;
    renderNext();
}

PatternSettings VariationsDialog::nearby(const PatternSettings& from) {
    PatternSettings v = from;
    std::vector<int32_t> free;
    // Bit i of the mask locks setting i: a mask of 5 keeps settings 0 and 2 as they are.
    for (int32_t i = 0; i < PatternSettings::kNumSettings; ++i)
        if ((locked_ >> i & 1U) == 0) free.push_back(i);
    if (free.empty()) return v;
    std::shuffle(free.begin(), free.end(), nearbySource_);
    const int moves = std::uniform_int_distribution<int>(1, 3)(nearbySource_);
    // Walking the front of the shuffled list moves up to three different settings, without picking
    // one twice.
    for (int m = 0; m < moves && m < static_cast<int>(free.size()); ++m) {
        Setting* s = v.setting(free[static_cast<size_t>(m)]);
        const uint64_t steps =
            s->valueNames() ? s->valueNames()->size() : std::max<uint64_t>(s->stepCount(), 1);
        // For a discrete setting one step is one byte. A continuous one spreads its steps over 256
        // bytes: 16 steps make a step of 16, so the move is 16, 32 or 48.
        const int stepBytes = s->isDiscrete() ? 1 : std::max(1, 256 / static_cast<int>(steps));
        const int size = std::uniform_int_distribution<int>(1, 3)(nearbySource_) * stepBytes;
        const int sign = std::uniform_int_distribution<int>(0, 1)(nearbySource_) ? 1 : -1;
        // A discrete setting with five values ends at 4.
        const int top =
            s->isDiscrete() ? static_cast<int>(std::min<uint64_t>(steps, 256)) - 1 : 255;
        int b = std::clamp(int(s->byteValue()) + sign * size, 0, top);
        // At an end of the range the clamp can cancel the move, so it is made the other way: 255
        // plus 16 stays 255, then becomes 239.
        if (b == s->byteValue()) b = std::clamp(int(s->byteValue()) - sign * size, 0, top);
        s->setByteValue(static_cast<uint8_t>(b));
    }
    return v;
}

void VariationsDialog::renderNext() {
    // The centre renders once; "More" only renders the eight around it.
    while (next_ < kCells && next_ == kCentre && centreShown_) ++next_;
    if (next_ >= kCells) return;
    const auto& s = variations_[static_cast<size_t>(next_)];
    const qreal scale = devicePixelRatioF();
    // A dense screen has more pixels to sample already: about the same large render either way.
    const auto factor = static_cast<uint32_t>(
        std::max(1.0, std::round(Supersampler::kDefaultFactor / std::max(scale, 1.0))));
    renderer_->render(RenderParams::fromSettings(s, preferences_.useGrayScale()),
                      QSize(kThumbnail, kThumbnail) * scale,
                      generation_ * kSerialsPerSet + static_cast<quint64>(next_), factor);
}

void VariationsDialog::thumbnailRendered(std::shared_ptr<Bitmap> bitmap, quint64 serial) {
    if (!bitmap || serial / kSerialsPerSet != generation_) return;
    // Undoes the packing in renderNext(): generation 3 and cell 5 give serial 53, and 53 / 16 is
    // 3, 53 % 16 is 5.
    const int i = static_cast<int>(serial % kSerialsPerSet);
    QPixmap pixmap = QPixmap::fromImage(bitmapSnapshot(*bitmap));
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    cells_[static_cast<size_t>(i)]->setIcon(QIcon(pixmap));
    ++rendered_;
    // Set only when the picture has arrived, so a set replaced before that has its centre rendered
    // again.
    if (i == kCentre) centreShown_ = true;
    next_ = i + 1;
    renderNext();
}

}  // namespace mirevo
