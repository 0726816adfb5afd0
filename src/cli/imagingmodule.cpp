#include "cli/imagingmodule.h"

#include <cstdio>
#include <string>
#include <utility>

#include <QFile>
#include <dlfcn.h>

#include "cli/helperlocation.h"

namespace mirevo {

namespace cli {

const ImagingModule* ImagingModule::load() {
    static const ImagingModule* const module = []() -> const ImagingModule* {
        std::string why;
        const std::vector<std::string> candidates = helperCandidates(imagingentry::kLibraryName);
        for (const std::string& path : candidates) {
            // Never unloaded: its worker threads may outlive the command that started them.
            void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
            if (!handle) {
                // The last place tried is the installed one: its failure is the one to tell.
                why = ::dlerror();
                continue;
            }
            const auto command =
                reinterpret_cast<MirevoCommandEntry>(::dlsym(handle, imagingentry::kCommandSymbol));
            const auto code = reinterpret_cast<MirevoPictureCodeEntry>(
                ::dlsym(handle, imagingentry::kPictureCodeSymbol));
            if (command && code) return new ImagingModule(command, code);
            why = path + " is not Mirevo's picture library";
        }
        std::fprintf(stderr, "mirevo: cannot load the picture library %s: %s\n",
                     candidates.back().c_str(), why.c_str());
        return nullptr;
    }();
    return module;
}

int ImagingModule::run(int argc, char** argv) const { return command_(argc, argv); }

PictureCodeReader::Result ImagingModule::pictureCode(const QString& path) const {
    PictureCodeReader::Result result;
    const auto found = [](void* context, const char* text, size_t size) {
        static_cast<PictureCodeReader::Result*>(context)->detail =
            QString::fromUtf8(text, qsizetype(size));
    };
    result.outcome = PictureCodeReader::Outcome(
        pictureCode_(QFile::encodeName(path).constData(), found, &result));
    if (result.outcome == PictureCodeReader::Outcome::Found) std::swap(result.code, result.detail);
    return result;
}

PictureCodeReader::Result ImagingModule::pictureCodeOf(const QString& path) {
    if (const ImagingModule* module = load()) return module->pictureCode(path);
    return {PictureCodeReader::Outcome::Unreadable, {}, {}};
}

}  // namespace cli

}  // namespace mirevo
