#pragma once
#include <QString>

#include "cli/imagingentry.h"
#include "platform/output/picturecodereader.h"

namespace mirevo {

namespace cli {

// The picture library, loaded on first use: help, --version and code start without the
// libraries that rendering and reading pictures need.
class ImagingModule {
public:
    // The library, loaded once; nullptr (and one line on standard error, once) when it cannot be.
    static const ImagingModule* load();

    int run(int argc, char** argv) const;
    PictureCodeReader::Result pictureCode(const QString& path) const;

    // For --from-image: the code, or Unreadable when the library is missing.
    static PictureCodeReader::Result pictureCodeOf(const QString& path);

private:
    ImagingModule(MirevoCommandEntry command, MirevoPictureCodeEntry pictureCode)
        : command_(command), pictureCode_(pictureCode) {}

    MirevoCommandEntry command_;
    MirevoPictureCodeEntry pictureCode_;
};

}  // namespace cli

}  // namespace mirevo
