#pragma once

// Starts the desktop application; returns its exit status.
int mirevoAppMain(int argc, char** argv);
