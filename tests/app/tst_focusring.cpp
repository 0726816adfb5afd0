// The focus ring over the desktop's style: the style and palette stay the desktop's, a control
// reached by the keyboard carries a 2-pixel ring in the highlight colour around it, one focused
// by a click does not, and on a dark theme whose highlight hardly shows the ring is lightened
// until it does.
#include <cmath>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStyleFactory>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "app/views/focusringstyle.h"

using namespace mirevo;

namespace {
double linear(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double contrast(const QColor& a, const QColor& b) {
    const auto lum = [](const QColor& c) {
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) +
               0.0722 * linear(c.blueF());
    };
    const double la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool near(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) <= 6 && qAbs(a.green() - b.green()) <= 6 &&
           qAbs(a.blue() - b.blue()) <= 6;
}

// Pixels of the ring's colour in the widget.
int ringPixels(QWidget* w, const QColor& ring) {
    const QImage img = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (near(img.pixelColor(x, y), ring)) ++n;
    return n;
}

QPalette darkPaletteWithDimHighlight() {
    QPalette p;
    const QColor window(0x35, 0x35, 0x35), text(0xee, 0xee, 0xee);
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
        p.setColor(role, window);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(role, text);
    p.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9e));  // a dark theme's dim blue
    return p;
}

struct Control {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    // Qt frames a view's current item however the focus came, as every base style does.
    bool ringedAfterClick = false;
};
}  // namespace

class TstFocusRing : public QObject {
    Q_OBJECT
    QString desktopStyle_;
    QPalette desktopPalette_;

    static const QList<Control>& controls() {
        static const QList<Control> list = {
            {"push button", [](QWidget* p) { return new QPushButton(QStringLiteral("Lock"), p); }},
            {"check box", [](QWidget* p) { return new QCheckBox(QStringLiteral("Sticky"), p); }},
            {"slider", [](QWidget* p) { return new QSlider(Qt::Horizontal, p); }},
            {"tool button",
             [](QWidget* p) {
                 auto* b = new QToolButton(p);
                 b->setText(QStringLiteral(">"));
                 b->setAutoRaise(true);
                 b->setFocusPolicy(Qt::TabFocus);
                 return b;
             }},
            {"combo box",
             [](QWidget* p) {
                 auto* c = new QComboBox(p);
                 c->addItems({QStringLiteral("PNG"), QStringLiteral("JPEG")});
                 return c;
             }},
            {"list view", [](QWidget* p) {
                 auto* l = new QListWidget(p);
                 l->addItems({QStringLiteral("one"), QStringLiteral("two")});
                 // Only the ring in the highlight colour, no selection.
                 l->setSelectionMode(QAbstractItemView::NoSelection);
                 l->setCurrentRow(0, QItemSelectionModel::NoUpdate);
                 l->setFixedSize(160, 80);
                 return l;
             },
             true}};
        return list;
    }

private slots:
    void initTestCase() {
        desktopStyle_ = QApplication::style()->name();
        desktopPalette_ = QApplication::palette();
        FocusRingStyle::install();
    }

    void theDesktopStyleAndPaletteStay() {
        auto* style = qobject_cast<FocusRingStyle*>(QApplication::style());
        QVERIFY(style);
        QCOMPARE(style->baseStyle()->name(), desktopStyle_);
        QCOMPARE(QApplication::palette(), desktopPalette_);
    }

    void keyboardFocusShowsARing_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<bool>("dark");
        for (int i = 0; i < controls().size(); ++i) {
            QTest::newRow(qPrintable(QStringLiteral("%1, light").arg(controls()[i].name)))
                << i << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, dark").arg(controls()[i].name)))
                << i << true;
        }
    }
    // Tab onto the control: a ring of its highlight around it; focused by a click in a fresh
    // window: none. The same control without focus is the baseline.
    void keyboardFocusShowsARing() {
        QFETCH(int, control);
        QFETCH(bool, dark);
        const QPalette palette = dark ? darkPaletteWithDimHighlight() : desktopPalette_;
        const QColor ring = FocusRingStyle::ringColor(palette);
        QVERIFY(contrast(ring, palette.color(QPalette::Window)) >= FocusRingStyle::kRingContrast);
        if (!dark) QCOMPARE(ring, palette.color(QPalette::Highlight));

        const auto showFocused = [&](bool byTab, int* pixels, int* perimeter) {
            QWidget window;
            window.setPalette(palette);
            auto* layout = new QVBoxLayout(&window);
            auto* other = new QPushButton(QStringLiteral("first"), &window);
            QWidget* w = controls()[control].make(&window);
            layout->addWidget(other);
            layout->addWidget(w);
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            other->setFocus(Qt::OtherFocusReason);
            const int before = ringPixels(w, ring);
            if (byTab)
                QTest::keyClick(other, Qt::Key_Tab);
            else
                w->setFocus(Qt::MouseFocusReason);
            QVERIFY(w->hasFocus());
            *pixels = ringPixels(w, ring) - before;
            *perimeter = 2 * (w->width() + w->height());
            if (qEnvironmentVariableIsSet("MIREVO_SCREENSHOT_DIR"))
                w->grab().save(qEnvironmentVariable("MIREVO_SCREENSHOT_DIR") +
                               QStringLiteral("/focusring-%1-%2.png").arg(control).arg(byTab));
        };
        int byTab = 0, byClick = 0, perimeter = 0;
        showFocused(true, &byTab, &perimeter);
        showFocused(false, &byClick, &perimeter);
        // A ring round the control, or round the part of it a style frames (a check box's label,
        // a list's current item and its frame the list's own view half covers): at least half
        // the control's outline.
        QVERIFY2(byTab >= perimeter / 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(byTab).arg(perimeter)));
        if (!controls()[control].ringedAfterClick)
            QVERIFY2(byClick <= perimeter / 10, qPrintable(QString::number(byClick)));
        else
            QVERIFY(byClick < byTab);
    }
};

QTEST_MAIN(TstFocusRing)
#include "tst_focusring.moc"
