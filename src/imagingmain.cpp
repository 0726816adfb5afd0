// The picture library the mirevo command loads for render and --from-image: everything of the
// command line that needs Qt Gui, exiv2 or oneTBB.
#include <algorithm>
#include <cstring>
#include <iterator>

#include <QFile>

#include "cli/clicommands.h"
#include "cli/commandrunner.h"
#include "cli/imagingentry.h"
#include "cli/nativename.h"
#include "cli/patternarguments.h"
#include "platform/output/picturecodereader.h"
#include "platform/services/modulelibrary.h"

using namespace mirevo;

namespace {
struct ImagingCommand {
    const char* name;
    int (*run)(const QStringList& args, const Preferences& preferences);
};
constexpr ImagingCommand kImagingCommands[] = {{"render", runRenderCommand},
                                               {"animate", runAnimateCommand}};

PictureCodeReader::Result pictureCodeAt(const QString& path) {
    const cli::ReadableName readable(path);
    if (readable.name().isEmpty()) return {PictureCodeReader::Outcome::Unreadable, {}, {}};
    return PictureCodeReader::fromFile(readable.name());
}
}  // namespace

// The front door sends only the commands of the table here.
extern "C" MIREVO_EXPORT int mirevoImagingCommand(int argc, char** argv) {
    patternarguments::setPictureCodeSource(
        [](const QString& path) -> patternarguments::PictureCode { return pictureCodeAt(path); });
    QStringList args;
    for (int i = 2; i < argc; ++i) args << cli::argumentText(argv[i]);
    const auto run =
        std::find_if(std::begin(kImagingCommands), std::end(kImagingCommands),
                     [&](const ImagingCommand& c) { return std::strcmp(c.name, argv[1]) == 0; });
    return cli::runWithPreferences(run != std::end(kImagingCommands) ? run->run : runRenderCommand,
                                   args);
}

extern "C" MIREVO_EXPORT int mirevoImagingPictureCode(const char* path,
                                                      void (*found)(void*, const char*, size_t),
                                                      void* context) {
    const PictureCodeReader::Result result = pictureCodeAt(cli::argumentText(path));
    const QByteArray text =
        (result.outcome == PictureCodeReader::Outcome::Found ? result.code : result.detail)
            .toUtf8();
    if (!text.isEmpty()) found(context, text.constData(), size_t(text.size()));
    return int(result.outcome);
}

// The loader casts what dlsym finds to these types: they must be the functions' own.
[[maybe_unused]] constexpr MirevoCommandEntry kCommandEntry = &mirevoImagingCommand;
[[maybe_unused]] constexpr MirevoPictureCodeEntry kPictureCodeEntry = &mirevoImagingPictureCode;
