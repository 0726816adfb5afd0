#pragma once
#include <QString>

namespace mirevo {

// The application's name and version as its windows show them. The application controller makes
// the one set at start-up (the subtitle is drawn then) and hands it to the window.
struct AppIdentity {
    QString name;                  // "Mirevo"
    QString subtitle;              // one of a few, or none
    QString fullVersion;           // the version and build as the window's corner shows them
    bool magicallyOpened = false;  // started with Alt held down
};

}  // namespace mirevo
