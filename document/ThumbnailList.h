// The small pictures an object of the document keeps (a master of at most
// 256 pixels on the longer side first, then the sizes asked of it), each
// carrying its stamp as the image text "Thumbnail".
//
// The pictures are QImages, which live in the painting library. The object
// that owns a list is made, copied, restamped and destroyed by code that
// programs without painting (the file tools) also run: those operations go
// through the list's store, made by the first call of Images() (in
// ThumbnailListImages.cpp, with the painting code), so that a program which
// never draws a thumbnail does not link that library for them.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QImage;

namespace Zorpa::Document {

class ThumbnailList
{
public:
    ThumbnailList() = default;
    ThumbnailList(const ThumbnailList& other);
    ThumbnailList& operator=(const ThumbnailList& other);
    ThumbnailList(ThumbnailList&&) noexcept = default;
    ThumbnailList& operator=(ThumbnailList&&) noexcept = default;
    ~ThumbnailList();

    bool Empty() const;
    void Clear() { m_store.reset(); }
    // The stamp of the first picture; empty when there is none.
    QString Stamp() const;
    // Gives every picture makeStamp()'s stamp when there are pictures and
    // force is set or the first has no stamp.
    void Restamp(bool force, const std::function<QString()>& makeStamp);

    // The pictures themselves (painting code only).
    std::vector<QImage>& Images();
    const std::vector<QImage>& Images() const;

    // What the list asks of its pictures (ThumbnailListImages.cpp).
    class Store
    {
    public:
        virtual ~Store();
        virtual std::unique_ptr<Store> Clone() const = 0;
        virtual bool Empty() const = 0;
        virtual QString Stamp() const = 0;
        virtual void SetStamp(const QString& stamp) = 0;
    };

private:
    std::unique_ptr<Store> m_store;
};

} // namespace Zorpa::Document
