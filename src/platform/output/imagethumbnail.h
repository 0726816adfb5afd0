#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include <QImage>

#include "core/codes/thumbnailimage.h"

namespace mirevo {

// A bookmark thumbnail held as a QImage. Its PNG form is made once, when first asked for.
class ImageThumbnail : public ThumbnailImage {
public:
    explicit ImageThumbnail(QImage image) : image_(std::move(image)) {}
    // A thumbnail read from stored bytes keeps them as its PNG form: storing a library again
    // must not encode every thumbnail anew.
    ImageThumbnail(QImage image, std::vector<uint8_t> png);

    const QImage& image() const { return image_; }
    std::optional<std::vector<uint8_t>> dataFromImage() const override;

    // The QImage of a bookmark's thumbnail; a null QImage when there is none.
    static QImage imageOf(const std::shared_ptr<const ThumbnailImage>& thumbnail);
    static std::shared_ptr<const ThumbnailImage> make(const QImage& image);
    // The same with its PNG form made now, on the calling thread, rather than when first stored.
    static std::shared_ptr<const ThumbnailImage> makeEncoded(const QImage& image);

private:
    QImage image_;
    mutable std::once_flag encoded_;
    mutable std::optional<std::vector<uint8_t>> png_;
};

}  // namespace mirevo
