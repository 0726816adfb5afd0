/*
 * Turns stored bytes into an ImageThumbnail, or null when they are empty or do not decode, and
 * registers itself with Bookmark as the codec.
 */
#include "platform/output/imagethumbnailcodec.h"

#include "core/codes/bookmark.h"
#include "platform/output/imagethumbnail.h"
#include "platform/output/thumbnailpng.h"

namespace mirevo {

std::shared_ptr<const ThumbnailImage> ImageThumbnailCodec::imageFromData(
    const std::vector<uint8_t>& data) const {
    if (data.empty()) return nullptr;
    const QByteArray bytes(reinterpret_cast<const char*>(data.data()),
                           static_cast<qsizetype>(data.size()));
    const auto image = ThumbnailPng::decode(bytes);
    if (!image || image->isNull()) return nullptr;
    // Bytes far larger than a thumbnail needs carry something else: those are written anew.
    if (data.size() > kMaxKeptBytes) return ImageThumbnail::make(*image);
    // Exactly 262144 bytes still get here and are later handed back unchanged; one byte more is
    // encoded anew.
    return std::make_shared<ImageThumbnail>(*image, data);
}

void ImageThumbnailCodec::install() {
    Bookmark::setThumbnailCodec(std::make_shared<ImageThumbnailCodec>());
}

}  // namespace mirevo
