#pragma once

namespace mirevo {

// Starts the desktop application; returns its exit status.
// `mirevo --continue FILE` restores a published hand-off activity once the window is up.
int mirevoAppMain(int argc, char** argv);

// Registers the application's built-in resources (icons); the app and its tests call it once
// a QApplication exists.
void mirevoInitAppResources();

}  // namespace mirevo
