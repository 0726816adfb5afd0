#pragma once
#include <memory>

#include <QColor>
#include <QRectF>
#include <QTimer>
#include <QWidget>

class QTextDocument;

namespace mirevo {

// The about box's credits roll: rich text that rises one unit per timer tick from below the
// bottom edge to beyond the top edge and starts again. A click pauses and resumes it.
class CreditsRoll : public QWidget {
    Q_OBJECT
public:
    explicit CreditsRoll(QWidget* parent = nullptr);
    ~CreditsRoll() override;

    void setString(const QString& plainText);
    void setAttrString(const QString& html);  // stops the roll and starts it again above the top
    // Timer interval in tenths of a second, kept in 0.01..1 (0.01 for a value <= 0); used
    // the next time the timer starts.
    void setScrollSpeed(double speed);
    void setBackgroundColor(const QColor& color);
    void restartAutoScroll();
    void startTimer();
    void stopTimer();

    double timerSpeed() const { return timerSpeed_; }
    int timerIntervalMs() const { return scrollTimer_.interval(); }
    bool timerRunning() const { return scrollTimer_.isActive(); }
    bool pauseScrolling() const { return pauseScrolling_; }
    QRectF textRect() const { return textRect_; }
    QString plainText() const;
    // One step of the roll, as the timer does it.
    void scrollOneStep();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOutText();

    std::unique_ptr<QTextDocument> attributedString_;
    bool pauseScrolling_ = false;
    QRectF textRect_;
    bool useBgColor_ = false;
    QColor bgColor_;
    QTimer scrollTimer_;
    double timerSpeed_ = 0.2;
};

}  // namespace mirevo
