#pragma once
#include <QTemporaryDir>
#include <QtGlobal>

namespace mirevo {

// Points the store and the state folder into a test's own home, so no test reads or writes the
// user's.
inline void useTestHome(const QTemporaryDir& home) {
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_STATE_HOME", home.filePath("state").toUtf8());
}

}  // namespace mirevo
