// The renderer's buffer manager: one scratch pool per renderer (the scene
// graph, a transform, a panel) holding named planes, named raw buffers,
// shared channels and the flattened-path caches of vector paths, all kept
// between calls so that compositing a tile or rasterising a path does not
// allocate. One pool serves one thread at a time; it takes no lock. Planes
// and buffers handed out stay owned by the pool and keep whatever their
// previous user left in them.
//
// Raw buffers double as request flags between a caller and the code it
// calls: a transform reads the int buffer "DirectXForm" (first element non-
// zero: take the given transform as the new placement) without creating it.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/RefCounted.h"

#include <QMap>
#include <QPainterPath>
#include <QSize>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace Zorpa::DataStorage {

namespace Private {

// Painter path of one vector path, valid while its stamp matches.
struct sPathCache : public RefCounted<MultiThreadedLocks>
{
    ~sPathCache() override = default;
    int32_t stamp = 0;
    QPainterPath path;
};

// Painter path of a path set, valid while every member's stamp matches.
struct sPathsCache : public RefCounted<MultiThreadedLocks>
{
    ~sPathsCache() override = default;
    std::vector<int32_t> stamps;
    QPainterPath path;
};

} // namespace Private

template <class Plane>
class tBufferMgr
{
public:
    using PlanePtr = SharedPtr<Plane>;
    using ChannelPtr = SharedPtr<DataChannel>;

    // The plane stored under name + type suffix, created on first use and
    // reshaped to the request: with exact the size is the requested one,
    // otherwise the plane only grows. A resize drops the content. The
    // channels become exactly those of mask (new ones with the given type).
    Plane* GetPlane(const QString& name, int type, const QSize& size, uint32_t mask, bool exact);

    // A growable raw buffer: size in bytes and C-allocated data, freed with
    // the buffer.
    struct sBuffer : public RefCounted<MultiThreadedLocks>
    {
        sBuffer() = default;
        sBuffer(const sBuffer&) = delete;
        sBuffer& operator=(const sBuffer&) = delete;
        ~sBuffer() override { std::free(data); }
        uint64_t size = 0;
        void* data = nullptr;
    };

    // The raw buffer of that name seen as T (the name alone is the key,
    // whatever T), grown to at least count elements with its contents kept
    // (new bytes zeroed).
    // Missing and !create: null. Null too when the size cannot be had (the
    // buffer is then left as it was).
    template <class T>
    T* GetBuffer(const QString& name, uint64_t count, bool create);

    ChannelPtr& GetShared(const QString& name) { return m_shared[name]; }

    // Precalculated records of the adjustments (their lookup tables), by
    // the adjustment kind's name; an empty slot is made on first request.
    using PrecalcPtr = SharedPtr<RefCounted<MultiThreadedLocks>, NeverClone<RefCounted<MultiThreadedLocks>>>;
    PrecalcPtr& GetPrecalcSlot(const QString& name) { return m_precalc[name]; }

    // Flattened-path caches of vector paths, created empty on first request.
    Private::sPathCache& PathEntry(const QString& key) { return Entry(m_paths, key); }
    Private::sPathsCache& PathsEntry(const QString& key) { return Entry(m_sets, key); }
    int PathCacheCount() const { return m_paths.size() + m_sets.size(); }
    // Lets go of every flattened-path cache (for paths drawn once).
    void DropPathCaches()
    {
        m_paths.clear();
        m_sets.clear();
    }

    // The object of type T in the slot of that name (the same slots: the
    // vector layers' renderers keep their caches there), made on first
    // request. A slot that holds an object of another type gets a new T.
    template <class T>
    T& GetObject(const QString& name)
    {
        PrecalcPtr& slot = m_precalc[name];
        T* object = dynamic_cast<T*>(slot.get());
        if (!object) {
            object = new T;
            slot.Reset(object);
        }
        return *object;
    }

    int PlaneCount() const { return m_planes.size(); }

    // Key suffix for a sample type: "_8bit", "_16bit", "_Float", or none.
    static QString TypeSuffix(int type);

private:
    template <class E>
    static E& Entry(QMap<QString, SharedPtr<E>>& map, const QString& key)
    {
        SharedPtr<E>& slot = map[key];
        if (!slot)
            slot.Reset(new E);
        return *slot;
    }

    QMap<QString, PlanePtr> m_planes;
    QMap<QString, SharedPtr<sBuffer>> m_buffers;
    QMap<QString, ChannelPtr> m_shared;
    QMap<QString, SharedPtr<Private::sPathCache>> m_paths;
    QMap<QString, SharedPtr<Private::sPathsCache>> m_sets;
    QMap<QString, PrecalcPtr> m_precalc;
};

template <class Plane>
template <class T>
T* tBufferMgr<Plane>::GetBuffer(const QString& name, uint64_t count, bool create)
{
    auto it = m_buffers.find(name);
    if (it == m_buffers.end()) {
        if (!create)
            return nullptr;
        it = m_buffers.insert(name, SharedPtr<sBuffer>(new sBuffer));
    }
    sBuffer& b = **it;
    // count * sizeof(T) must neither wrap nor exceed what realloc takes.
    if (count > std::numeric_limits<size_t>::max() / sizeof(T))
        return nullptr;
    const uint64_t bytes = count * sizeof(T);
    if (bytes > b.size || !b.data) {
        void* grown = std::realloc(b.data, bytes ? size_t(bytes) : 1);
        if (!grown)
            return nullptr;
        // The grown tail starts as zeros: a flag buffer made by growing
        // must not read as a request by chance.
        if (bytes > b.size)
            std::memset(static_cast<char*>(grown) + b.size, 0, size_t(bytes - b.size));
        b.data = grown;
        b.size = std::max<uint64_t>(bytes, b.size);
    }
    return static_cast<T*>(b.data);
}

template <class Plane>
QString tBufferMgr<Plane>::TypeSuffix(int type)
{
    switch (type) {
    case -1: return QStringLiteral("_8bit");
    case -2: return QStringLiteral("_16bit");
    case -3: return QStringLiteral("_Float");
    default: return QString();
    }
}

template <class Plane>
Plane* tBufferMgr<Plane>::GetPlane(const QString& name, int type, const QSize& size, uint32_t mask, bool exact)
{
    // A type no channel can have would make the plane throw: such a request
    // gets a plane without channels instead.
    if (ChannelElementSize(type) == 0)
        mask = 0;
    const QString key = name + TypeSuffix(type);
    const QSize want(std::max(0, size.width()), std::max(0, size.height()));
    PlanePtr& slot = m_planes[key];
    if (!slot)
        slot = PlanePtr(new Plane(mask, type, want));
    Plane* plane = slot.get();

    if (exact) {
        if (plane->Size() != want)
            plane->Resize(want, false);
    } else if (want.width() > plane->Width() || want.height() > plane->Height()) {
        plane->Resize(QSize(std::max(want.width(), plane->Width()), std::max(want.height(), plane->Height())), false);
    }

    for (int id = 1; id <= 30; ++id) {
        if (plane->HasChannel(id) && !(mask & (1u << id)))
            plane->RemoveChannel(id);
    }
    for (int id = 1; id <= 30; ++id) {
        if ((mask & (1u << id)) && !plane->HasChannel(id))
            plane->AddChannel(id, type);
    }
    return plane;
}

} // namespace Zorpa::DataStorage

namespace Zorpa::Document {
// The buffer manager as the document model passes it around: blend scratch,
// layer-effect buffers, transform requests and path caches.
using BlendPool = DataStorage::tBufferMgr<DataStorage::PixelPlane>;
} // namespace Zorpa::Document
