#include "app/companions/creditsroll.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace mirevo {

CreditsRoll::CreditsRoll(QWidget* parent) : QWidget(parent) {
    _scrollTimer.setTimerType(Qt::PreciseTimer);
    connect(&_scrollTimer, &QTimer::timeout, this, &CreditsRoll::scrollOneStep);
    setCursor(Qt::PointingHandCursor);
}

CreditsRoll::~CreditsRoll() = default;

void CreditsRoll::setString(const QString& plainText) {
    setAttrString(plainText.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")));
}

void CreditsRoll::setAttrString(const QString& html) {
    stopTimer();
    _pauseScrolling = false;
    _attributedString = std::make_unique<QTextDocument>();
    _attributedString->setDefaultFont(font());
    _attributedString->setHtml(html);
    layOutText();
    update();
}

void CreditsRoll::layOutText() {
    if (!_attributedString || _attributedString->isEmpty()) {
        _textRect = QRectF(0, -50.0, width(), 50.0);
        return;
    }
    _attributedString->setTextWidth(width());
    const QSizeF used = _attributedString->documentLayout()->documentSize();
    const double usedHeight = std::min<double>(used.height(), height() + 8000.0);
    const double h = used.isEmpty() ? 50.0 : 1.3 * usedHeight + 50.0;
    // The bottom of the text sits on the top edge: out of sight until it comes round from below.
    _textRect = QRectF(0.0, -h, used.width(), h);
}

void CreditsRoll::setScrollSpeed(double speed) {
    _timerSpeed = speed <= 0.0 ? 0.01 : std::min(speed, 1.0);
}

void CreditsRoll::setBackgroundColor(const QColor& color) {
    _bgColor = color;
    _useBgColor = true;
    update();
}

void CreditsRoll::restartAutoScroll() {
    _pauseScrolling = false;
}

void CreditsRoll::startTimer() {
    // Tenths of a second: 0.2 ticks every 20 ms.
    _scrollTimer.start(std::max(1, int(std::lround(_timerSpeed * 100.0))));
}

void CreditsRoll::stopTimer() {
    _scrollTimer.stop();
}

QString CreditsRoll::plainText() const {
    return _attributedString ? _attributedString->toPlainText() : QString();
}

void CreditsRoll::scrollOneStep() {
    if (_pauseScrolling) return;
    if (!_textRect.intersects(QRectF(rect()))) _textRect.moveTop(height());
    _textRect.translate(0.0, -1.0);
    update();
}

void CreditsRoll::paintEvent(QPaintEvent*) {
    if (!_scrollTimer.isActive()) startTimer();
    QPainter p(this);
    if (_useBgColor) p.fillRect(rect(), _bgColor);
    if (!_attributedString) return;
    p.setClipRect(rect());
    p.translate(_textRect.topLeft());
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette = palette();
    ctx.palette.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    _attributedString->documentLayout()->draw(&p, ctx);
}

void CreditsRoll::mousePressEvent(QMouseEvent*) {
    _pauseScrolling = !_pauseScrolling;
}

void CreditsRoll::resizeEvent(QResizeEvent*) {
    // Keep the roll where it is, but wrap the text to the new width.
    if (_attributedString) {
        const double top = _textRect.top();
        layOutText();
        _textRect.moveTop(top);
    }
}

}  // namespace mirevo
