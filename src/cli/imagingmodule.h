#pragma once
#include <string>

#include <QString>

#include "cli/imagingentry.h"
#include "cli/patternarguments.h"
#include "platform/output/picturecodereader.h"

namespace mirevo {

namespace cli {

// The picture library, loaded on first use: help, --version and code start without the
// libraries that rendering and reading pictures need.
class ImagingModule {
public:
    // The library, loaded once; nullptr when it cannot be, failure() then says why.
    static const ImagingModule* load();
    static const std::string& failure();

    int run(int argc, char** argv) const;
    PictureCodeReader::Result pictureCode(const QString& path) const;

    // For --from-image: the code, or the failure to load the library.
    static patternarguments::PictureCode pictureCodeOf(const QString& path);

private:
    ImagingModule(MirevoCommandEntry command, MirevoPictureCodeEntry pictureCode)
        : command_(command), pictureCode_(pictureCode) {}

    MirevoCommandEntry command_;
    MirevoPictureCodeEntry pictureCode_;
};

}  // namespace cli

}  // namespace mirevo
