#include "platform/services/modulelibrary.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <dlfcn.h>
#include <link.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirevo {

namespace {
// The path the binary holding address was started or loaded from, as given.
std::string startPath(const void* address, ModuleLibrary::Lookup lookup) {
    Dl_info info{};
    link_map* map = nullptr;
    if (::dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 || !map)
        return {};
    // A library's own name is the path it was loaded by; ours are loaded by absolute paths.
    if (map->l_name && map->l_name[0] != '\0') return map->l_name;
    // The main program: the kernel keeps the path execve was given. dladdr would say argv[0],
    // which the caller may set to anything.
    const auto* execName = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
    if (execName && execName[0] == '/') return execName;
    if (lookup.useProc) {
        char self[PATH_MAX];
        const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (n > 0) return std::string(self, static_cast<size_t>(n));
    }
    // Relative to the folder the program started in; nothing in Mirevo leaves it.
    return execName ? execName : std::string();
}
}  // namespace

std::optional<std::string> ModuleLibrary::folderOf(const void* address, Lookup lookup) {
    if (!address) address = reinterpret_cast<const void*>(&startPath);
    const std::string path = startPath(address, lookup);
    if (path.empty()) return std::nullopt;
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                               &std::free);
    if (!resolved || resolved.get()[0] != '/') return std::nullopt;
    std::string folder = resolved.get();
    folder.erase(folder.rfind('/'));
    return folder.empty() ? std::string("/") : folder;
}

std::vector<std::string> ModuleLibrary::candidates(
    const char* name, std::initializer_list<const char*> relativeFolders, const void* address,
    Lookup lookup) {
    const auto folder = folderOf(address, lookup);
    if (!folder) return {};
    std::vector<std::string> paths;
    for (const char* relative : relativeFolders)
        paths.push_back(std::strcmp(relative, ".") == 0 ? *folder + "/" + name
                                                        : *folder + "/" + relative + "/" + name);
    return paths;
}

void* ModuleLibrary::open(const std::vector<std::string>& candidates, std::string* why) {
    if (candidates.empty()) {
        *why = "the folder Mirevo runs from cannot be found";
        return nullptr;
    }
    *why = std::strerror(ENOENT);
    for (const std::string& path : candidates) {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) continue;
        // Never unloaded: worker threads and the libraries' own state outlive any one use.
        if (void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE))
            return handle;
        *why = ::dlerror();
    }
    return nullptr;
}

void* ModuleLibrary::symbolOf(void* handle, const char* symbol) { return ::dlsym(handle, symbol); }

}  // namespace mirevo
