// The thumbnail list's pictures: see ThumbnailList.h.
#include "document/ThumbnailList.h"

#include <QImage>

namespace Zorpa::Document {

namespace {

const QString kStampKey = QStringLiteral("Thumbnail");

class ImageStore : public ThumbnailList::Store
{
public:
    // QImage shares its data until a copy is modified, so cloning is cheap and restamping the
    // clone leaves the original untouched.
    std::unique_ptr<Store> Clone() const override { return std::make_unique<ImageStore>(*this); }
    bool Empty() const override { return images.empty(); }
    QString Stamp() const override { return images.empty() ? QString() : images.front().text(kStampKey); }
    void SetStamp(const QString& stamp) override
    {
        for (QImage& image : images)
            image.setText(kStampKey, stamp);
    }

    std::vector<QImage> images;
};

} // namespace

std::vector<QImage>& ThumbnailList::Images()
{
    if (!m_store)
        m_store = std::make_unique<ImageStore>();
    // Clone() also yields an ImageStore, so a copied list keeps the type this unchecked cast
    // relies on.
    return static_cast<ImageStore&>(*m_store).images;
}

const std::vector<QImage>& ThumbnailList::Images() const
{
    // Reading an empty list creates no store; the static vector keeps the returned reference
    // valid.
    static const std::vector<QImage> kNone;
    return m_store ? static_cast<const ImageStore&>(*m_store).images : kNone;
}

} // namespace Zorpa::Document
