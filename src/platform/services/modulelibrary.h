#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// What a library loaded by ModuleLibrary exports, by name, for dlsym.
#define MIREVO_EXPORT __attribute__((visibility("default")))

namespace mirevo {

struct ModuleLookup {
    // /proc/self/exe is asked only when the start path says nothing; off, as when /proc is not
    // mounted.
    bool useProc = true;
};

// The optional parts of Mirevo (the picture library, the video library, the desktop
// application) are found in one way: in the folder of the code that asks, or a folder named
// relative to it, and nowhere else: never the current folder or a search path, so a file
// planted where Mirevo runs is never loaded or started.
class ModuleLibrary {
public:
    using Lookup = ModuleLookup;

    // The absolute, resolved folder of the executable or library holding the code at address
    // (by default this class's own, that is, the binary that asks); none when it cannot be told.
    static std::optional<std::string> folderOf(const void* address = nullptr, Lookup lookup = {});

    // name in each folder (relative to the asking binary's, "." for that one), in order; empty
    // when the binary's folder is unknown.
    static std::vector<std::string> candidates(const char* name,
                                               std::initializer_list<const char*> relativeFolders,
                                               const void* address = nullptr, Lookup lookup = {});

    // The first candidate there is, loaded for good; nullptr and *why when none is or it fails.
    static void* open(const std::vector<std::string>& candidates, std::string* why);

    template <class Entry>
    static Entry entry(void* handle, const char* symbol) {
        return reinterpret_cast<Entry>(symbolOf(handle, symbol));
    }

private:
    static void* symbolOf(void* handle, const char* symbol);
};

}  // namespace mirevo
