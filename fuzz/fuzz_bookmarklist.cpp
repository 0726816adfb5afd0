// Feeds arbitrary text to the stored bookmark list reader, thumbnails decoded through Qt.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <QCoreApplication>

#include "core/codes/bookmark.h"
#include "core/codes/bookmarklist.h"
#include "platform/output/imagethumbnailcodec.h"

using namespace mirevo;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Image format plugins are found through the application object.
    static QCoreApplication app(*argc, *argv);
    ImageThumbnailCodec::install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Strict reading (mismatches archived) and revision 0 (everything taken), small maximum.
    const BookmarkList strict = BookmarkList::fromText(text, 4, 180, 1, 1, 0);
    const BookmarkList all = BookmarkList::fromText(text, 4, 180, 0, 0, 0);
    if (strict.count() > 4 || all.count() > 4) __builtin_trap();

    // What was read must write out and read back to the same magic codes.
    const std::string again = BookmarkList::toText(all);
    const BookmarkList back = BookmarkList::fromText(again, 4, 180, 0, 0, 0);
    if (back.count() != all.count()) __builtin_trap();
    for (uint64_t i = 0; i < back.count(); ++i) {
        if (back.at(i)->magicCodeString() != all.at(i)->magicCodeString() ||
            back.displayText(i) != all.displayText(i))
            __builtin_trap();
    }
    return 0;
}
