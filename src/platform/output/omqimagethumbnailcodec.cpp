/*
 * Decodes stored thumbnail bytes through OmImageExtras and registers the codec with BookmarkItem.
 */
#include "output/omqimagethumbnailcodec.h"

#include "codes/bookmarkitem.h"
#include "output/omimageextras.h"
#include "output/omqimagethumbnail.h"

std::shared_ptr<const OmThumbnailImage> OmQImageThumbnailCodec::imageFromData(
    const std::vector<uint8_t>& data) const {
    if (data.empty()) return nullptr;
    // Qt takes signed chars, hence the cast; the constructor copies the bytes.
    const QByteArray bytes(reinterpret_cast<const char*>(data.data()),
                           static_cast<qsizetype>(data.size()));
    const auto image = OmImageExtras::imageFromData(bytes);
    // A failed decode returns null, like empty input.
    return image ? OmQImageThumbnail::make(*image) : nullptr;
}

void OmQImageThumbnailCodec::install() {
    BookmarkItem::setThumbnailCodec(std::make_shared<OmQImageThumbnailCodec>());
}
