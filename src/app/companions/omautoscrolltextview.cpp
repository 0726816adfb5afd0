/*
 * Rolls a rich text upwards through the widget, one pixel per timer tick, and starts over from
 * below once it has left the view. _textRect holds the position of the text in widget coordinates:
 * layOutText sizes it, scrollOneStep moves it and paintEvent draws the document at its top left
 * corner. A click only sets the pause flag; the timer keeps ticking meanwhile.
 */
#include "companions/omautoscrolltextview.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

OmAutoScrollTextView::OmAutoScrollTextView(QWidget* parent) : QWidget(parent) {
    _scrollTimer.setTimerType(Qt::PreciseTimer);
    connect(&_scrollTimer, &QTimer::timeout, this, &OmAutoScrollTextView::scrollOneStep);
    setCursor(Qt::PointingHandCursor);
}

OmAutoScrollTextView::~OmAutoScrollTextView() = default;

void OmAutoScrollTextView::setString(const QString& plainText) {
    // Escaping comes first; done after the replacement it would turn the <br> tags into visible
    // text.
    setAttrString(plainText.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")));
}

void OmAutoScrollTextView::setAttrString(const QString& html) {
    stopTimer();
    _pauseScrolling = false;
    _attributedString = std::make_unique<QTextDocument>();
    _attributedString->setDefaultFont(font());
    _attributedString->setHtml(html);
    layOutText();
    update();
}

void OmAutoScrollTextView::layOutText() {
    if (!_attributedString || _attributedString->isEmpty()) {
        _textRect = QRectF(0, -50.0, width(), 50.0);
        return;
    }
    _attributedString->setTextWidth(width());
    const QSizeF used = _attributedString->documentLayout()->documentSize();
    const double usedHeight = std::min<double>(used.height(), height() + 8000.0);
    // The surplus height is a blank stretch after the text before it returns: a text 200 high
    // gives 1.3 * 200 + 50 = 310.
    const double h = used.isEmpty() ? 50.0 : 1.3 * usedHeight + 50.0;
    // The bottom of the text sits on the top edge: out of sight until it comes round from below.
    _textRect = QRectF(0.0, -h, used.width(), h);
}

void OmAutoScrollTextView::setScrollSpeed(double speed) {
    // The value is a delay, so larger means slower: 0.01 gives 1 ms per tick, 1.0 gives 100 ms. A
    // running timer keeps its interval until startTimer is called again.
    _timerSpeed = speed <= 0.0 ? 0.01 : std::min(speed, 1.0);
}

void OmAutoScrollTextView::setBackgroundColor(const QColor& color) {
    _bgColor = color;
    _useBgColor = true;
    update();
}

void OmAutoScrollTextView::restartAutoScroll() {
    _pauseScrolling = false;
}

void OmAutoScrollTextView::startTimer() {
    // Tenths of a second: 0.2 ticks every 20 ms.
    _scrollTimer.start(std::max(1, int(std::lround(_timerSpeed * 100.0))));
}

void OmAutoScrollTextView::stopTimer() {
    _scrollTimer.stop();
}

QString OmAutoScrollTextView::plainText() const {
    return _attributedString ? _attributedString->toPlainText() : QString();
}

void OmAutoScrollTextView::scrollOneStep() {
    if (_pauseScrolling) return;
    // Rectangles that only touch do not intersect. In a view 300 high, a text at -310 with height
    // 310 ends at 0, so it jumps to 300 and the step below puts it at 299.
    if (!_textRect.intersects(QRectF(rect()))) _textRect.moveTop(height());
    _textRect.translate(0.0, -1.0);
    update();
}

void OmAutoScrollTextView::paintEvent(QPaintEvent*) {
    // Scrolling begins with the first paint, and after stopTimer() the next paint starts it again.
    if (!_scrollTimer.isActive()) startTimer();
    QPainter p(this);
    if (_useBgColor) p.fillRect(rect(), _bgColor);
    if (!_attributedString) return;
    p.setClipRect(rect());
    p.translate(_textRect.topLeft());
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette = palette();
    // Text without a colour of its own is drawn in the palette's Text colour, so it is set to
    // match ordinary labels.
    ctx.palette.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    _attributedString->documentLayout()->draw(&p, ctx);
}

void OmAutoScrollTextView::mousePressEvent(QMouseEvent*) {
    _pauseScrolling = !_pauseScrolling;
}

void OmAutoScrollTextView::resizeEvent(QResizeEvent*) {
    // Keep the roll where it is, but wrap the text to the new width.
    if (_attributedString) {
        const double top = _textRect.top();
        layOutText();
        _textRect.moveTop(top);
    }
}
