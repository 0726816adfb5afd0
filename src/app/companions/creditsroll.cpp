#include "app/companions/creditsroll.h"

#include <algorithm>
#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

namespace mirevo {

CreditsRoll::CreditsRoll(QWidget* parent) : QWidget(parent) {
    scrollTimer_.setTimerType(Qt::PreciseTimer);
    connect(&scrollTimer_, &QTimer::timeout, this, &CreditsRoll::scrollOneStep);
    setCursor(Qt::PointingHandCursor);
}

CreditsRoll::~CreditsRoll() = default;

void CreditsRoll::setString(const QString& plainText) {
    setAttrString(plainText.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")));
}

void CreditsRoll::setAttrString(const QString& html) {
    stopTimer();
    pauseScrolling_ = false;
    attributedString_ = std::make_unique<QTextDocument>();
    attributedString_->setDefaultFont(font());
    attributedString_->setHtml(html);
    layOutText();
    update();
}

void CreditsRoll::layOutText() {
    if (!attributedString_ || attributedString_->isEmpty()) {
        textRect_ = QRectF(0, -50.0, width(), 50.0);
        return;
    }
    attributedString_->setTextWidth(width());
    const QSizeF used = attributedString_->documentLayout()->documentSize();
    const double usedHeight = std::min<double>(used.height(), height() + 8000.0);
    // The extra height leaves a blank stretch after the text before it comes round again: 200
    // units of text give 1.3 * 200 + 50 = 310.
    const double h = used.isEmpty() ? 50.0 : 1.3 * usedHeight + 50.0;
    // The bottom of the text sits on the top edge: out of sight until it comes round from below.
    textRect_ = QRectF(0.0, -h, used.width(), h);
}

void CreditsRoll::setScrollSpeed(double speed) {
    timerSpeed_ = speed <= 0.0 ? 0.01 : std::min(speed, 1.0);
}

void CreditsRoll::setBackgroundColor(const QColor& color) {
    bgColor_ = color;
    useBgColor_ = true;
    update();
}

void CreditsRoll::restartAutoScroll() { pauseScrolling_ = false; }

// A larger timerSpeed_ means a longer interval and so a slower roll: 0.15 gives 15 ms, 1.0 gives
// 100 ms.
void CreditsRoll::startTimer() {
    // Tenths of a second: 0.2 ticks every 20 ms.
    scrollTimer_.start(std::max(1, int(std::lround(timerSpeed_ * 100.0))));
}

void CreditsRoll::stopTimer() { scrollTimer_.stop(); }

QString CreditsRoll::plainText() const {
    return attributedString_ ? attributedString_->toPlainText() : QString();
}

void CreditsRoll::scrollOneStep() {
    if (pauseScrolling_) return;
    // Rectangles that only touch do not intersect, so freshly set text jumps to the bottom edge on
    // its first tick. The step below then brings it one unit into view, which keeps the next tick
    // from resetting it.
    if (!textRect_.intersects(QRectF(rect()))) textRect_.moveTop(height());
    textRect_.translate(0.0, -1.0);
    update();
}

void CreditsRoll::paintEvent(QPaintEvent*) {
    if (!scrollTimer_.isActive()) startTimer();
    QPainter p(this);
    if (useBgColor_) p.fillRect(rect(), bgColor_);
    if (!attributedString_) return;
    p.setClipRect(rect());
    p.translate(textRect_.topLeft());
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette = palette();
    // The text colour of whatever the roll is drawn on, as the labels above it have.
    ctx.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    attributedString_->documentLayout()->draw(&p, ctx);
}

// Pausing leaves the timer running; scrollOneStep() just returns early.
void CreditsRoll::mousePressEvent(QMouseEvent*) { pauseScrolling_ = !pauseScrolling_; }

void CreditsRoll::resizeEvent(QResizeEvent*) {
    // Keep the roll where it is, but wrap the text to the new width.
    if (attributedString_) {
        // Saved because layOutText() moves the text back above the top edge.
        const double top = textRect_.top();
        layOutText();
        textRect_.moveTop(top);
    }
}

}  // namespace mirevo
