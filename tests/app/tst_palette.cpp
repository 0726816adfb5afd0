/*
 * Drives the palette of setting buttons and the slider popovers they open with simulated keys and
 * mouse clicks, then checks the stored bytes, the widgets' state and the signals the palette
 * sends. A settings object and a shown palette are built anew before a test function or data row
 * runs and are torn down after it, so rows do not influence one another. Tests usually open a
 * popover by clicking a cell's button, which makes the palette relay its signals to a recorder.
 * The recorder reads the setting's byte inside the signal handler, so a test can tell whether the
 * value was stored before the signal went out. Tests that build a popover directly bypass the
 * cells.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "app/app/mirevoapp.h"
#include "app/common/localizedstrings.h"
#include "app/palette/palettecell.h"
#include "app/palette/palettewidget.h"
#include "app/popovers/settingpopover.h"
#include "app/views/colordot.h"
#include "app/views/huestrip.h"
#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"

using namespace mirevo;

namespace {
// Stands in for the main window: records every call with the popover's identifier.
struct FakeReceiver {
    // One recorded signal. The byte is copied at that moment, because reading the setting later
    // would show only its final value.
    struct Call {
        char kind;  // 'o'pening, 'c'losing, 'v'alue changed
        // For popovers opened from a cell this equals the setting's index, which is why record()
        // can use it to look up the byte.
        int64_t popoverID;
        // Stays -1 when no settings object was attached, a value that no stored byte can have.
        int byteAtCall;
    };
    // Not owned. init() points it at the current settings object, and it must be set before
    // signals arrive if the bytes are to be recorded.
    PatternSettings* settings = nullptr;
    std::vector<Call> calls;
    void record(char kind, Popover* p) {
        const int id = static_cast<int>(p->popoverID());
        calls.push_back({kind, p->popoverID(), settings ? settings->byteValue(id) : -1});
    }
    // The lambdas capture this object's address, so it must stay in place for as long as the
    // palette can emit. With the palette as context object the connections end when it is
    // destroyed, and delivery within one thread is direct, so record() runs while the signal is
    // still being emitted.
    void listenTo(PaletteWidget* palette) {
        QObject::connect(palette, &PaletteWidget::popoverOpening, palette,
                         [this](Popover* p) { record('o', p); });
        QObject::connect(palette, &PaletteWidget::popoverClosing, palette,
                         [this](Popover* p) { record('c', p); });
        QObject::connect(palette, &PaletteWidget::popoverValueChanged, palette,
                         [this](Popover* p) { record('v', p); });
    }
    int count(char kind) const {
        int n = 0;
        // The comparison yields 0 or 1, so the sum is the number of matching calls.
        for (const auto& c : calls) n += c.kind == kind;
        return n;
    }
};

// Lets keys and mouse buttons share one data column; the test body turns the value into the
// matching event.
enum Input { KeyU, KeyD, KeyRight, KeyLeft, Key0, UpButton, DnButton, ResetButton };
}  // namespace
// QTest::addColumn and QFETCH carry values as QVariant, which needs this registration. The macro
// specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Input)

class TstPalette : public QObject {
    Q_OBJECT
    Preferences preferences_;
    // Has to live as long as the test object, since its destructor deletes the directory that
    // XDG_CONFIG_HOME points to.
    QTemporaryDir configDir_;
    // Declared before the palette, which is handed a raw pointer to it, so that reverse
    // destruction order also removes the palette first.
    std::unique_ptr<PatternSettings> settings_;
    std::unique_ptr<PaletteWidget> palette_;
    FakeReceiver receiver_;

    // Opens the popover of setting `index` by pressing its palette button.
    SettingPopover* openPopover(int index) {
        // Returns null if the click left the cell without a popover or if its window was not
        // exposed in time, so callers verify the result. They mostly keep it in a QPointer,
        // because a closed popover is deleted and a plain pointer would dangle.
        PaletteCell* cell = palette_->itemAtIndex(index);
        cell->button()->click();
        SettingPopover* p = cell->currentPopover();
        if (p && !QTest::qWaitForWindowExposed(p)) return nullptr;
        return p;
    }

private slots:
    // Runs once, ahead of the first init(), so the configuration path is already redirected when
    // that resets the preference store. The directory is checked first, because an invalid one
    // would give an unusable path.
    void initTestCase() {
        QVERIFY(configDir_.isValid());
        qputenv("XDG_CONFIG_HOME", configDir_.path().toUtf8());
        // The popovers are sized to their texts, so they are measured with the real ones.
        mirevoInitAppResources();
        LocalizedStrings::installTranslations();
    }

    // Runs before each test function and each data row. Preferences are reset and their initial
    // values saved before the settings and the palette are built, so a flag switched on by one
    // test, such as grey scale, does not carry over to the next.
    void init() {
        PreferenceStore::resetForTesting();
        Preferences().saveInitialValues();
        settings_ = std::make_unique<PatternSettings>(std::make_shared<PatternCatalogue>());
        // Assigning a fresh value drops the calls of the previous row but keeps the object at the
        // same address, which the lambdas made by listenTo() rely on.
        receiver_ = FakeReceiver{};
        receiver_.settings = settings_.get();
        palette_ = std::make_unique<PaletteWidget>(settings_.get(), preferences_);
        receiver_.listenTo(palette_.get());
        palette_->show();
        QVERIFY(QTest::qWaitForWindowExposed(palette_.get()));
    }

    void cleanup() {
        // The palette goes first because it was given a raw pointer to the settings.
        palette_.reset();
        settings_.reset();
    }

    void paletteShowsEighteenButtonsWithIconsAndTooltips() {
        QCOMPARE(palette_->cellCount(), 18);
        // Index 18 is one past the last cell and must give null rather than some other cell.
        QCOMPARE(palette_->itemAtIndex(18), nullptr);
        for (int i = 0; i < 18; ++i) {
            PaletteCell* cell = palette_->itemAtIndex(i);
            QVERIFY(cell);
            const Setting* item = settings_->setting(i);
            QVERIFY2(!cell->button()->icon().isNull(), item->assetName().c_str());
            // A broken SVG still gives an icon object, but it draws nothing.
            const QImage drawn = cell->button()->icon().pixmap(32, 32).toImage();
            // Pixel (16, 16) is the middle of a 32 by 32 image. The check therefore needs artwork
            // that paints its centre; an icon with a transparent middle would fail just like an
            // empty one.
            QVERIFY2(!drawn.isNull() && qAlpha(drawn.pixel(16, 16)) > 0, item->assetName().c_str());
            // The expected value is trimmed through QString, so padding in displayValue() must not
            // show up in the tooltip.
            QCOMPARE(cell->button()->toolTip(),
                     QString::fromStdString(
                         item->displayName() + ": " +
                         QString::fromStdString(item->displayValue()).trimmed().toStdString()));
            QVERIFY(!cell->label()->isVisible());
            // Indices 9 and 10 are the two colour settings; the other cells keep their dot hidden.
            QCOMPARE(cell->tintedColorDotView()->isVisible(), i == 9 || i == 10);
        }
        // Cells are laid out as a grid, row by row in index order.
        const QPoint first = palette_->itemAtIndex(0)->pos();
        // Cells 0 and 1 share a row. The cell whose index equals the column count is the first one
        // of the second row, so it must lie lower; this needs more than one column and fewer than
        // 18.
        QCOMPARE(palette_->itemAtIndex(1)->pos().y(), first.y());
        QVERIFY(palette_->itemAtIndex(1)->pos().x() > first.x());
        QVERIFY(palette_->itemAtIndex(palette_->numberOfColumns())->pos().y() > first.y());
    }

    void labelsAndDotsFollowReload() {
        // The bytes are written straight to the settings, with no popover involved, so
        // reloadData() is what has to bring tooltip, labels and dots up to date.
        settings_->setting(2)->setByteValue(255);
        settings_->setting(9)->setByteValue(40);
        Preferences().setShowSettingsLabelText(true);
        palette_->reloadData();
        for (int i = 0; i < 18; ++i) {
            QLabel* label = palette_->itemAtIndex(i)->label();
            QVERIFY(label->isVisible());
            QCOMPARE(label->text(), QString::fromStdString(settings_->setting(i)->displayName()));
        }
        // Byte 255 is the top of the range and is shown as 1.00.
        QCOMPARE(palette_->itemAtIndex(2)->button()->toolTip(), QStringLiteral("Amplitude: 1.00"));
        const Rgba c = settings_->lightColor(false);
        const QColor dot = *palette_->itemAtIndex(9)->tintedColorDotView()->fillColor();
        // QColor compares its stored components exactly, so the dot has to be filled with the very
        // colour the settings compute from the new byte, not a near match.
        QCOMPARE(dot, QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(c.a)));

        Preferences().setShowSettingsLabelText(false);
        palette_->reloadData();
        QVERIFY(!palette_->itemAtIndex(0)->label()->isVisible());
    }

    // Step rules and the keys, buttons and reset that drive them, on every style.
    void stepsKeysAndReset_data() {
        // A row sets startByte, opens the popover, sends one input and expects expectedByte. The
        // column staysOpen tells whether the popover must still be visible afterwards.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("startByte");
        QTest::addColumn<Input>("input");
        QTest::addColumn<int>("expectedByte");
        QTest::addColumn<bool>("staysOpen");
        // Amplitude: continuous range, steps of 2.
        QTest::newRow("range u from 0") << 2 << 0 << KeyU << 2 << true;
        // A step up is cut off at the top: 254 + 2 would be 256, which does not fit a byte, so the
        // result is 255.
        QTest::newRow("range right at 254") << 2 << 254 << KeyRight << 255 << true;
        QTest::newRow("range up at 255") << 2 << 255 << UpButton << 255 << true;
        // Downwards a step that does not fit is not taken at all: 1 - 2 would fall below 0 and the
        // byte remains 1. The next row is the smallest start that does move, 2 - 2 = 0.
        QTest::newRow("range d at 1 stays") << 2 << 1 << KeyD << 1 << true;
        QTest::newRow("range left at 2") << 2 << 2 << KeyLeft << 0 << true;
        QTest::newRow("range down button at 100") << 2 << 100 << DnButton << 98 << true;
        QTest::newRow("range 0 key resets, stays open") << 2 << 200 << Key0 << 0 << true;
        // Start and result match the row above; only the input differs. A reset by key leaves the
        // popover open, while one by mouse closes it as long as sliders are not sticky.
        QTest::newRow("range reset by mouse closes") << 2 << 200 << ResetButton << 0 << false;
        // Tile-Up: four named steps.
        QTest::newRow("discrete up at last stays") << 13 << 3 << KeyU << 3 << true;
        QTest::newRow("discrete down at 0 stays") << 13 << 0 << KeyLeft << 0 << true;
        QTest::newRow("discrete right") << 13 << 1 << KeyRight << 2 << true;
        QTest::newRow("discrete up button") << 13 << 2 << UpButton << 3 << true;
        QTest::newRow("discrete d") << 13 << 2 << KeyD << 1 << true;
        // The steps are 0 to 3, so a stored 9 lies outside them. Even the up button then ends on
        // 3, instead of counting on to 10 or leaving 9 in place.
        QTest::newRow("discrete beyond steps steps down to last")
            << 13 << 9 << UpButton << 3 << true;
        QTest::newRow("discrete 0 key") << 13 << 2 << Key0 << 0 << true;
        // Zoom: sixteen plain steps.
        QTest::newRow("steps up") << 1 << 7 << KeyU << 8 << true;
        // Swirl: centred range; 126 + 2 lands on the centre, which stores back as 127.
        QTest::newRow("centre snaps") << 7 << 126 << KeyU << 127 << true;
        // A centred setting resets to its middle, 127, and not to 0 as the others here do.
        QTest::newRow("centre reset") << 7 << 3 << Key0 << 127 << true;
        // The centre is also met from above: 130 - 2 = 128, which is read back as 127.
        QTest::newRow("centre down from 130") << 7 << 130 << KeyD << 127 << true;
        // Colour: continuous like a range.
        QTest::newRow("colour up") << 9 << 100 << UpButton << 102 << true;
        QTest::newRow("colour reset") << 10 << 178 << ResetButton << 0 << false;
    }

    void stepsKeysAndReset() {
        QFETCH(int, index);
        QFETCH(int, startByte);
        QFETCH(Input, input);
        QFETCH(int, expectedByte);
        QFETCH(bool, staysOpen);
        Setting* item = settings_->setting(index);
        // Set before the popover opens, so the slider starts from this byte and the write does not
        // count as a popover value change.
        item->setByteValue(static_cast<uint8_t>(startByte));
        QPointer<SettingPopover> p = openPopover(index);
        QVERIFY(p);
        QVERIFY(p->isKeyMonitorInstalled());
        // Keys are sent to the window and not to a chosen child widget, so the popover has to pick
        // them up whichever child has the focus.
        QWindow* w = p->windowHandle();
        switch (input) {
            case KeyU:
                QTest::keyClick(w, Qt::Key_U, Qt::NoModifier);
                break;
            case KeyD:
                QTest::keyClick(w, Qt::Key_D, Qt::NoModifier);
                break;
            case KeyRight:
                QTest::keyClick(w, Qt::Key_Right);
                break;
            case KeyLeft:
                QTest::keyClick(w, Qt::Key_Left);
                break;
            case Key0:
                QTest::keyClick(w, Qt::Key_0, Qt::NoModifier);
                break;
            case UpButton:
                QTest::mouseClick(p->upButton(), Qt::LeftButton);
                break;
            case DnButton:
                QTest::mouseClick(p->dnButton(), Qt::LeftButton);
                break;
            case ResetButton:
                QTest::mouseClick(p->settingResetButton(), Qt::LeftButton);
                break;
        }
        QCOMPARE(int(item->byteValue()), expectedByte);
        // Exactly one change is reported per input, even when the byte cannot move, as with up at
        // 255 or down at 0.
        QCOMPARE(receiver_.count('v'), 1);
        // The list also holds the opening and perhaps a closing call, so the change is searched
        // for by kind. The count checked above guarantees that the search finds one.
        const auto change = std::find_if(receiver_.calls.begin(), receiver_.calls.end(),
                                         [](const auto& c) { return c.kind == 'v'; });
        QCOMPARE(change->popoverID, int64_t(index));
        // Proves that the byte was stored before the signal went out; a receiver that reads the
        // setting in its handler sees the new value.
        QCOMPARE(change->byteAtCall, expectedByte);
        if (staysOpen) {
            QVERIFY(p->isVisible());
            // The open popover must show the stored result, not the raw step: after 126 + 2 both
            // slider and text follow the value read back from 127.
            QCOMPARE(p->sliderValue(), item->normedValue());
            QCOMPARE(p->settingVal()->text(),
                     QString::fromStdString(item->displayValue()).trimmed());
        } else {
            // Closing may need the event loop, so the condition is polled. The QPointer turns null
            // once the popover is deleted, which counts as closed too.
            QTRY_VERIFY(!p || !p->isVisible());
        }
    }

    void keysDoNothingOnceClosed() {
        Setting* item = settings_->setting(2);
        item->setByteValue(10);
        QPointer<SettingPopover> p = openPopover(2);
        QVERIFY(p);
        p->closePopover();
        // The popover may already be gone here, so the pointer is tested before it is used.
        QVERIFY(!p || !p->isKeyMonitorInstalled());
        // With the popover closed the key goes to the palette. A monitor still listening would
        // raise the byte from 10 to 12.
        QTest::keyClick(palette_.get(), Qt::Key_U, Qt::NoModifier);
        QCOMPARE(int(item->byteValue()), 10);
    }

    void sliderReleaseClosesUnlessSticky_data() {
        QTest::addColumn<bool>("sticky");
        QTest::newRow("not sticky") << false;
        QTest::newRow("sticky") << true;
    }

    void sliderReleaseClosesUnlessSticky() {
        QFETCH(bool, sticky);
        // Written before the popover opens, so it applies from the first press on the slider.
        Preferences().setStickySettingSliders(sticky);
        QPointer<SettingPopover> p = openPopover(15);
        QVERIFY(p);
        QSlider* s = p->slider();
        // Three quarters of a byte range is about 191. The check below only asks for more than
        // 100, which leaves room for the handle's width and the margins of the widget style.
        const QPoint target(s->width() * 3 / 4, s->height() / 2);
        QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, QPoint(4, s->height() / 2));
        QTest::mouseMove(s, target);
        QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, target);
        // A drag may report several changes on its way, so only a minimum is required.
        QVERIFY(receiver_.count('v') >= 1);
        QVERIFY(settings_->byteValue(15) > 100);
        QCOMPARE(settings_->normedValue(15), settings_->setting(15)->normedValue());
        if (sticky) {
            // Polling for visibility would succeed at once. The fixed wait gives a delayed close
            // the time to happen and be noticed.
            QTest::qWait(50);
            QVERIFY(p && p->isVisible());
            // A sticky popover also survives a reset by mouse.
            QTest::mouseClick(p->settingResetButton(), Qt::LeftButton);
            QTest::qWait(20);
            QVERIFY(p && p->isVisible());
            QCOMPARE(int(settings_->byteValue(15)), 0);
        } else {
            QTRY_VERIFY(!p || !p->isVisible());
        }
    }

    void cellPassesCallbacksAndRefreshesOnClose() {
        Setting* item = settings_->setting(9);
        item->setByteValue(10);
        PaletteCell* cell = palette_->itemAtIndex(9);
        // Copied by value, since the colour behind the pointer is expected to change later in this
        // test.
        const QColor dotBefore = *cell->tintedColorDotView()->fillColor();
        QPointer<SettingPopover> p = openPopover(9);
        QVERIFY(p);
        QCOMPARE(p->popoverID(), int64_t(9));
        QCOMPARE(cell->currentPopover(), p.data());
        QVERIFY(cell->button()->isChecked());
        QCOMPARE(receiver_.calls.size(), size_t(1));
        QCOMPARE(receiver_.calls[0].kind, 'o');
        QCOMPARE(receiver_.calls[0].popoverID, int64_t(9));

        // Twenty steps of 2 take the byte from 10 to 50, far enough for the dot's colour to differ
        // visibly, with one signal per step.
        for (int i = 0; i < 20; ++i) p->bumpSettingValueUp();
        QCOMPARE(int(item->byteValue()), 50);
        QCOMPARE(receiver_.count('v'), 20);
        // Value changes alone leave the palette cell as it was until the popover closes.
        QCOMPARE(*cell->tintedColorDotView()->fillColor(), dotBefore);

        p->closePopover();
        QVERIFY(!cell->button()->isChecked());
        // Closing may be reported more than once, so the test asks for at least one such call and
        // for it to be the last of the list.
        QVERIFY(receiver_.count('c') >= 1);
        QCOMPARE(receiver_.calls.back().kind, 'c');
        QCOMPARE(cell->button()->toolTip(),
                 QStringLiteral("Light Color: ") +
                     QString::fromStdString(item->displayValue()).trimmed());
        // Closing is what makes the cell read its setting again, so only now do tooltip and dot
        // show byte 50.
        QVERIFY(*cell->tintedColorDotView()->fillColor() != dotBefore);
        QTRY_VERIFY(!p);  // a closed popover goes away
    }

    void clickElsewhereCloses() {
        palette_->move(300, 100);
        QPointer<SettingPopover> p = openPopover(3);
        QVERIFY(p);
        PaletteCell* own = palette_->itemAtIndex(3);
        // A click on the popover's own button only closes it.
        const QPoint ownCentre =
            own->button()->mapTo(palette_.get(), own->button()->rect().center());
        // The click is sent to the palette's window at the button's position, as happens when a
        // user clicks outside an open popup. The same click must not also press the button and
        // open the popover again.
        QTest::mouseClick(palette_->windowHandle(), Qt::LeftButton, Qt::NoModifier, ownCentre);
        QTRY_VERIFY(!p || !p->isVisible());
        // Leaves time for an unwanted second opening, which would raise the count to 2.
        QTest::qWait(50);
        QCOMPARE(receiver_.count('o'), 1);
        QVERIFY(!own->button()->isChecked());

        p = openPopover(3);
        QVERIFY(p);
        PaletteCell* other = palette_->itemAtIndex(0);
        const QPoint otherCentre =
            other->button()->mapTo(palette_.get(), other->button()->rect().center());
        // Clicking another cell must close the popover and release the first button as well.
        // Whether the other cell opens its own popover is not checked here.
        QTest::mouseClick(palette_->windowHandle(), Qt::LeftButton, Qt::NoModifier, otherCentre);
        QTRY_VERIFY(!p || !p->isVisible());
        QVERIFY(!own->button()->isChecked());
    }

    void popoverSitsOnTheAskedEdge_data() {
        QTest::addColumn<int>("edge");
        // Edges travel through the data table as plain int, which needs no metatype of its own,
        // and are cast back when the popover is shown.
        QTest::newRow("bottom") << int(Qt::BottomEdge);
        QTest::newRow("top") << int(Qt::TopEdge);
        QTest::newRow("left") << int(Qt::LeftEdge);
        QTest::newRow("right") << int(Qt::RightEdge);
    }

    void popoverSitsOnTheAskedEdge() {
        QFETCH(int, edge);
        // Room on the asked side for the popover, which is wider than the cell.
        palette_->move(edge == Qt::LeftEdge ? 450 : 250, 250);
        QWidget* anchorView = palette_->itemAtIndex(4);
        auto* p =
            SettingPopover::makeSettingPopover(palette_.get(), settings_->setting(2), preferences_);
        // The popover is made directly, so setting 2 can be anchored to cell 4. The rectangle is
        // in the anchor widget's own coordinates, hence rect() and not geometry().
        Popover::showPopover(p, anchorView->rect(), anchorView, Qt::Edge(edge));
        QVERIFY(QTest::qWaitForWindowExposed(p));
        // Both rectangles are compared in global coordinates. QRect::bottom() is top + height - 1,
        // so a popover flush below the anchor starts at bottom() + 1; the checks tolerate an
        // overlap of a few pixels.
        const QRect a(anchorView->mapToGlobal(QPoint(0, 0)), anchorView->size());
        const QRect g = p->geometry();
        switch (edge) {
            case Qt::BottomEdge:
                QVERIFY(g.top() >= a.bottom() - 2);
                break;
            case Qt::TopEdge:
                QVERIFY(g.bottom() <= a.top() + 2);
                break;
            case Qt::LeftEdge:
                QVERIFY(g.right() <= a.left() + 2);
                break;
            case Qt::RightEdge:
                QVERIFY(g.left() >= a.right() - 2);
                break;
        }
        // The beak's tip, on the anchor's centre line, is part of the window's shape.
        const bool vertical = edge == Qt::BottomEdge || edge == Qt::TopEdge;
        const QPoint centre = p->mapFromGlobal(a.center());
        // The beak points back at the anchor, so it sits on the opposite side of the popover:
        // below the anchor the tip is near y = 1, above it near height - 2, and likewise in x for
        // right and left. One pixel inside the border avoids the outermost row.
        const QPoint tip = vertical
                               ? QPoint(centre.x(), edge == Qt::BottomEdge ? 1 : g.height() - 2)
                               : QPoint(edge == Qt::RightEdge ? 1 : g.width() - 2, centre.y());
        QVERIFY(p->mask().contains(tip));
        // A point in the same row or column but 4 pixels from the corner must be cut out of the
        // mask. Without this check a plain rectangular window would pass too.
        const QPoint besideTip = vertical ? QPoint(4, tip.y()) : QPoint(tip.x(), 4);
        QVERIFY(!p->mask().contains(besideTip));
        p->closePopover();
    }

    void popoverWithoutReceiverStillWorks() {
        Setting* item = settings_->setting(6);
        auto* p = SettingPopover::makeSettingPopover(palette_.get(), item, preferences_);
        Popover::showPopover(p, QRect(0, 0, 40, 40), palette_.get(), Qt::RightEdge);
        QVERIFY(QTest::qWaitForWindowExposed(p));
        // One step takes the fresh setting from 0 to 2, so the value is stored even though nobody
        // listens.
        p->bumpSettingValueUp();
        QCOMPARE(int(item->byteValue()), 2);
        // No cell opened this popover, so the palette has nothing to relay and the recorder stays
        // empty.
        QVERIFY(receiver_.calls.empty());
        p->closePopover();
    }

    void windowShortcutsStillWorkWhileAPopoverIsOpen() {
        // The popup takes the keyboard; the window's commands must not go dead behind it.
        QWidget host;
        host.resize(300, 200);
        int triggered = 0;
        auto* command = new QAction(&host);
        command->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        connect(command, &QAction::triggered, [&triggered] { ++triggered; });
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        Setting* item = settings_->setting(6);
        QPointer<SettingPopover> p = SettingPopover::makeSettingPopover(&host, item, preferences_);
        Popover::showPopover(p, QRect(0, 0, 40, 40), &host, Qt::RightEdge);
        QVERIFY(QTest::qWaitForWindowExposed(p));
        // Neither key may fire the command or close the popover: K lacks the modifier, and Ctrl+J
        // belongs to no action of the host.
        QTest::keyClick(p, Qt::Key_K);                       // a plain key is the popover's own
        QTest::keyClick(p, Qt::Key_J, Qt::ControlModifier);  // no such command
        QVERIFY(p && p->isVisible());
        QCOMPARE(triggered, 0);

        // A matching shortcut runs the command once and also closes the popover. Both are polled
        // because they may need the event loop.
        QTest::keyClick(p, Qt::Key_K, Qt::ControlModifier);
        QTRY_COMPARE(triggered, 1);
        QTRY_VERIFY(!p);
    }

    void sliderShapeFollowsStyle_data() {
        // The maximum is the slider's highest position: 255 for continuous settings, and one less
        // than the number of steps otherwise, so 16 steps give 15 and 4 give 3.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("ticks");
        QTest::addColumn<bool>("strip");
        QTest::newRow("range") << 2 << 255 << false << false;
        QTest::newRow("centre") << 7 << 255 << true << false;
        QTest::newRow("16 steps") << 1 << 15 << true << false;
        QTest::newRow("4 named") << 13 << 3 << true << false;
        QTest::newRow("light colour") << 9 << 255 << false << true;
        QTest::newRow("dark colour") << 10 << 255 << false << true;
    }

    void sliderShapeFollowsStyle() {
        QFETCH(int, index);
        QFETCH(int, maximum);
        QFETCH(bool, ticks);
        QFETCH(bool, strip);
        // Byte 2 is a valid step in all the styles listed, even in the one that ends at 3.
        settings_->setting(index)->setByteValue(2);
        QPointer<SettingPopover> p = openPopover(index);
        QVERIFY(p);
        QCOMPARE(p->slider()->maximum(), maximum);
        QCOMPARE(p->slider()->tickPosition() != QSlider::NoTicks, ticks);
        if (index == 7) QCOMPARE(p->slider()->tickInterval(), 128);  // ticks at 0, 128, 255
        // Stepped sliders use the byte itself as their position. The position on 255 wide sliders
        // is not checked here.
        if (maximum < 255) QCOMPARE(p->slider()->value(), 2);
        QCOMPARE(p->colorSmearView()->isVisible(), strip);
        // Checked on all rows, including those with a hidden strip: only setting 10 uses the dark
        // colours.
        QCOMPARE(p->colorSmearView()->darkColors(), index == 10);
        QVERIFY(!p->warningText()->isVisible());
        QCOMPARE(p->settingDesc()->text(),
                 QString::fromStdString(settings_->setting(index)->displayName()));
        p->closePopover();
    }

    void grayScaleShowsOnlyTheWarningOnColours() {
        // Has to be set before opening, since the popover is expected to come up with the warning
        // in place of its controls.
        Preferences().setUseGrayScale(true);
        QPointer<SettingPopover> colour = openPopover(10);
        QVERIFY(colour);
        QVERIFY(colour->warningText()->isVisible());
        QVERIFY(!colour->warningText()->text().isEmpty());
        // Without a translation the text may be just its lookup key, so the comparison is made
        // only when some were installed. The popover is opened again so that its texts are looked
        // up after that call.
        if (LocalizedStrings::installTranslations() > 0) {
            colour->closePopover();
            colour = openPopover(10);
            QVERIFY(colour);
            QVERIFY(colour->warningText()->text() !=
                    QLatin1String("SettingsWarnGrayScaleOn_macos"));
        }
        QVERIFY(!colour->slider()->isVisible());
        QVERIFY(!colour->colorSmearView()->isVisible());
        QVERIFY(!colour->settingVal()->isVisible());
        colour->closePopover();
        // Settings that are not colours keep their slider under grey scale and show no warning.
        QPointer<SettingPopover> other = openPopover(2);
        QVERIFY(other);
        QVERIFY(!other->warningText()->isVisible());
        QVERIFY(other->slider()->isVisible());
        other->closePopover();
    }

    // A colour hidden by grey scale cannot be stepped or reset, by button or key; with grey
    // scale off the same popover offers both.
    void grayScaleColoursTakeNoSteps_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("key");
        // Two settings times five keys give ten rows, with names such as "9 u" and "10 0". Only
        // the first pair spells out its type; the remaining braces are converted to it.
        for (const int index : {9, 10})
            for (const auto& [name, key] : {std::pair{"u", Qt::Key_U},
                                            {"d", Qt::Key_D},
                                            {"right", Qt::Key_Right},
                                            {"left", Qt::Key_Left},
                                            {"0", Qt::Key_0}})
                QTest::addRow("%d %s", index, name) << index << int(key);
    }
    void grayScaleColoursTakeNoSteps() {
        QFETCH(int, index);
        QFETCH(int, key);
        Setting* item = settings_->setting(index);
        // A value in mid range shows any unwanted input: a step would give 98 or 102, a reset 0.
        item->setByteValue(100);
        Preferences().setUseGrayScale(true);
        QPointer<SettingPopover> p = openPopover(index);
        QVERIFY(p);
        QVERIFY(!p->dnButton()->isVisible());
        QVERIFY(!p->upButton()->isVisible());
        QVERIFY(!p->settingResetButton()->isVisible());
        // Hidden buttons alone would not stop the keyboard, so the key is sent to the window as
        // well and must neither change the byte nor report a change.
        QTest::keyClick(p->windowHandle(), Qt::Key(key), Qt::NoModifier);
        QCOMPARE(int(item->byteValue()), 100);
        QCOMPARE(receiver_.count('v'), 0);
        p->closePopover();
        // Waits until the first popover is deleted, so that the second opening starts from a cell
        // with nothing open.
        QTRY_VERIFY(!p);

        Preferences().setUseGrayScale(false);
        p = openPopover(index);
        QVERIFY(p);
        QVERIFY(p->dnButton()->isVisible() && p->upButton()->isVisible());
        QVERIFY(p->settingResetButton()->isVisible());
        p->closePopover();
    }

    void popoverOpensBelowItsButton() {
        // Moves the palette away from the screen's corner, so the popover can be centred under the
        // button without being pushed sideways.
        palette_->move(300, 100);
        PaletteCell* cell = palette_->itemAtIndex(4);
        QPointer<SettingPopover> p = openPopover(4);
        QVERIFY(p);
        const QRect button(cell->button()->mapToGlobal(QPoint(0, 0)), cell->button()->size());
        QVERIFY(p->geometry().top() > button.top());
        // The popover may overlap the button's lower part or leave a gap of up to 8 pixels, but it
        // must start below the button's top.
        QVERIFY(p->geometry().top() <= button.bottom() + 8);
        // Two pixels allow for rounding when widths are odd or even.
        QVERIFY(qAbs(p->geometry().center().x() - button.center().x()) <= 2);
        QVERIFY(p->screen()->availableGeometry().contains(p->geometry()));
        p->closePopover();
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstPalette)
#include "tst_palette.moc"
