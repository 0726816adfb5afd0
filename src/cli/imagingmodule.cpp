/*
 * Loads the picture library on demand and forwards calls to its two C entry points. load() settles
 * success or failure once and keeps the outcome, pictureCodeOf() builds on it, and the text behind
 * failure() is filled in only when loading fails.
 */
#include "cli/imagingmodule.h"

#include <string>
#include <utility>

#include <QFile>

#include "cli/nativename.h"
#include "platform/services/modulelibrary.h"

namespace mirevo {

namespace cli {

namespace {
std::string& failureText() {
    static std::string text;
    return text;
}
}  // namespace

const ImagingModule* ImagingModule::load() {
    // The initializer of a local static runs once, even with several threads calling, so a failed
    // load is not tried again and later calls get the same nullptr. The module object is never
    // deleted and lives until the process ends.
    static const ImagingModule* const module = []() -> const ImagingModule* {
        // Beside this executable (the build tree), then in the installation's libexec folder.
        const std::vector<std::string> candidates = ModuleLibrary::candidates(
            imagingentry::kLibraryName, {".", MIREVO_HELPER_RELATIVE_DIR});
        std::string why;
        if (void* handle = ModuleLibrary::open(candidates, &why)) {
            const auto command =
                ModuleLibrary::entry<MirevoCommandEntry>(handle, imagingentry::kCommandSymbol);
            const auto code = ModuleLibrary::entry<MirevoPictureCodeEntry>(
                handle, imagingentry::kPictureCodeSymbol);
            // Both symbols must resolve, so run() and pictureCode() can call their pointers
            // without a check.
            if (command && code) return new ImagingModule(command, code);
            why = "it is not Mirevo's picture library";
        }
        // The last place tried is the installed one: it is the one to name.
        const std::string where = candidates.empty() ? std::string() : " " + candidates.back();
        failureText() = "cannot load the picture library" + where + ": " + why;
        return nullptr;
    }();
    return module;
}

const std::string& ImagingModule::failure() { return failureText(); }

int ImagingModule::run(int argc, char** argv) const { return command_(argc, argv); }

PictureCodeReader::Result ImagingModule::pictureCode(const QString& path) const {
    PictureCodeReader::Result result;
    // The lambda captures nothing, which lets it convert to the plain function pointer the C
    // interface takes; the result travels through context instead.
    const auto found = [](void* context, const char* text, size_t size) {
        static_cast<PictureCodeReader::Result*>(context)->detail =
            QString::fromUtf8(text, qsizetype(size));
    };
    result.outcome =
        PictureCodeReader::Outcome(pictureCode_(nativeName(path).constData(), found, &result));
    // The callback cannot know the outcome, so its text lands in detail first and moves to code
    // only when a code was found.
    if (result.outcome == PictureCodeReader::Outcome::Found) std::swap(result.code, result.detail);
    return result;
}

patternarguments::PictureCode ImagingModule::pictureCodeOf(const QString& path) {
    if (const ImagingModule* module = load()) return module->pictureCode(path);
    return inputOutputFailure(failure());
}

}  // namespace cli

}  // namespace mirevo
