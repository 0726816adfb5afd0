#pragma once
#include <memory>
#include <optional>

#include <QGraphicsEffect>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

#include "app/app/applicationcontroller.h"
#include "app/app/mirevoapp.h"
#include "app/common/localizedstrings.h"
#include "app/common/patternhandoff.h"
#include "app/common/patternworkspace.h"
#include "app/mainwindow/mainview.h"
#include "app/mainwindow/mainwindow.h"
#include "app/views/previewpane.h"
#include "app/views/previewwidget.h"
#include "core/prefs/preferencestore.h"
#include "testhome.h"

namespace mirevo {

// The desktop application as the window tests drive it: a home of the test's own, the app's
// resources and translations, a fresh store, one ApplicationController and the main window it
// opens over a new workspace.
class AppTestFixture {
public:
    // From initTestCase. Translations of `locale`, else of the system's.
    bool setUp(const std::optional<QLocale>& locale = {}) {
        if (!setUpHome(locale)) return false;
        startController();
        return true;
    }
    // The two halves of setUp, for a test that changes the store or the environment between.
    bool setUpHome(const std::optional<QLocale>& locale = {}) {
        home_ = std::make_unique<QTemporaryDir>();
        if (!home_->isValid()) return false;
        useTestHome(*home_);
        mirevoInitAppResources();
        const int tables = locale ? LocalizedStrings::installTranslations(*locale)
                                  : LocalizedStrings::installTranslations();
        PreferenceStore::resetForTesting();
        return tables > 0;
    }
    void startController() { controller_ = std::make_unique<ApplicationController>(); }
    // From cleanupTestCase.
    void tearDown() {
        closeWindow();
        controller_.reset();
    }

    // Shows a new main window over a new workspace, closing any open one first, and waits until
    // it is exposed.
    bool openWindow() {
        closeWindow();
        controller_->openMainWindow();
        QObject::connect(view(), &MainView::fadedIn, view(), [this] { ++fadeIns_; });
        return QTest::qWaitForWindowExposed(window());
    }
    void closeWindow() {
        delete window();
        fadeIns_ = 0;
    }

    // Every asked-for render on screen and no fade running. A fade leaves its opacity effect on
    // the preview until it has faded fully in.
    bool idle() const {
        return !preview()->previewWidget()->isRendering() &&
               preview()->container()->graphicsEffect() == nullptr;
    }
    // A completion that starts the next step is queued, so idle must hold across a few turns of
    // the event loop.
    bool waitUntilSettled() {
        for (int quiet = 0; quiet < 3;) {
            if (!QTest::qWaitFor([this] { return idle(); }, 20000)) return false;
            QTest::qWait(30);
            quiet = idle() ? quiet + 1 : 0;
        }
        return true;
    }

    ApplicationController* controller() const { return controller_.get(); }
    MainWindow* window() const { return controller_ ? controller_->mainWindow() : nullptr; }
    MainView* view() const { return window()->mainView(); }
    PatternWorkspace& workspace() const { return window()->workspace(); }
    PatternSettings& settings() const { return workspace().settings(); }
    PatternEditor* editor() const { return view()->editor(); }
    PreviewPane* preview() const { return part<PreviewPane>(); }
    // A part of the main view by its type, and by its object name where several share one.
    template <class T>
    T* part(const char* objectName = nullptr) const {
        return objectName ? view()->findChild<T*>(QLatin1String(objectName))
                          : view()->findChild<T*>();
    }
    // Fade-ins since the window opened.
    int fadeIns() const { return fadeIns_; }
    QString homePath() const { return home_->path(); }
    QString homePath(const QString& name) const { return home_->filePath(name); }

private:
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<ApplicationController> controller_;
    int fadeIns_ = 0;
};

}  // namespace mirevo
