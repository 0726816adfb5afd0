// The desktop application's executable, started by the mirevo command (src/main.cpp).
#include "app/app/mirevoapp.h"

int main(int argc, char** argv) { return mirevo::mirevoAppMain(argc, argv); }
