#pragma once
#include <cstddef>

// The entry points of the picture library (mirevo-imaging.so), which holds everything of the
// command line that needs Qt Gui, exiv2 or oneTBB. Plain C, looked up by name with dlsym; the
// library keeps its own copy of Mirevo's code, so nothing but these crosses over.
extern "C" {
// mirevo render or animate: argv as main got it (argv[1] names the command); its exit status.
using MirevoCommandEntry = int (*)(int argc, char** argv);
// The magic code a picture carries: a PictureCodeReader::Outcome, and found(context, text,
// size) called at most once: with the code when it is Found, else with the outcome's detail.
using MirevoPictureCodeEntry = int (*)(const char* path,
                                       void (*found)(void* context, const char* code, size_t size),
                                       void* context);
}

namespace mirevo {

namespace imagingentry {
inline constexpr const char* kLibraryName = "mirevo-imaging.so";
inline constexpr const char* kCommandSymbol = "mirevoImagingCommand";
inline constexpr const char* kPictureCodeSymbol = "mirevoImagingPictureCode";
}  // namespace imagingentry

}  // namespace mirevo
