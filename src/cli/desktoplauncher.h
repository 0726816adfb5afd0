#pragma once

namespace mirevo {

namespace cli {
// Replaces this process with the desktop application, a separate executable so that the
// command line never loads Qt Widgets and its companions. Returns only on failure.
int startDesktop(int argc, char** argv);
}  // namespace cli

}  // namespace mirevo
