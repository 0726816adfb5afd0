#pragma once
#include <QApplication>

namespace mirevo {

// The application object: an exception that escapes an event handler is logged as
// "!! EXCEPTION: ..." and ends the event loop the ordinary way, so shutdown still saves the
// current pattern.
class MirevoApplication : public QApplication {
    Q_OBJECT
public:
    MirevoApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    static void logException(const char* description);
};

}  // namespace mirevo
