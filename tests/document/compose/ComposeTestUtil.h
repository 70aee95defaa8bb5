// Small planes and documents for the compositing tests: 8-bit RGBA planes
// from pixel buffers, documents from layer lists, a seeded generator, and a
// running hash for comparing document states.
#pragma once

#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/kernels/Processing.h"
#include "document/DocumentData.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace ComposeTest {

using Zorpa::DataStorage::PixelFormat;
using Zorpa::DataStorage::PixelPlane;

inline uint32_t Seed()
{
    if (const char* s = std::getenv("ZORPA_TEST_SEED"))
        return uint32_t(std::strtoul(s, nullptr, 10));
    return 20261218u;
}

// Interleaved samples of the channels of mask (ids ascending) of one type.
template <class T>
std::vector<T> Read(const PixelPlane& p, uint32_t mask)
{
    const PixelFormat f = PixelFormat::FromMask(mask, Zorpa::DataStorage::SampleTraits<T>::kType);
    const int n = __builtin_popcount(mask);
    std::vector<T> out(size_t(p.Width()) * size_t(p.Height()) * size_t(n));
    Zorpa::DataStorage::getPlaneData(p, p.Bounds(), out.data(), unsigned(p.Width() * n * int(sizeof(T))), f);
    return out;
}

template <class T>
PixelPlane Make(uint32_t mask, int w, int h, const std::vector<T>& samples)
{
    PixelPlane p(mask, Zorpa::DataStorage::SampleTraits<T>::kType, QSize(w, h));
    const PixelFormat f = PixelFormat::FromMask(mask, Zorpa::DataStorage::SampleTraits<T>::kType);
    const int n = __builtin_popcount(mask);
    Zorpa::DataStorage::setPlaneData(p, p.Bounds(), samples.data(), unsigned(w * n * int(sizeof(T))), f);
    return p;
}

// An 8-bit RGBA plane of random pixels; alpha drawn from `alphas` when not
// empty (so tests can force opaque or partial alpha).
inline PixelPlane RandomRgba(std::mt19937& rng, int w, int h, const std::vector<uint8_t>& alphas)
{
    std::vector<uint8_t> s(size_t(w) * size_t(h) * 4);
    std::uniform_int_distribution<int> d(0, 255);
    for (size_t i = 0; i < s.size(); i += 4) {
        s[i] = uint8_t(d(rng));
        s[i + 1] = uint8_t(d(rng));
        s[i + 2] = uint8_t(d(rng));
        s[i + 3] = alphas.empty() ? uint8_t(d(rng)) : alphas[size_t(d(rng)) % alphas.size()];
    }
    return Make<uint8_t>(Zorpa::DataStorage::kMaskRGB, w, h, s);
}

inline Zorpa::Document::DocumentData::ptr_t NewDocument(int w, int h, int colourFormat = Zorpa::DataStorage::kMaskRGB,
                                                        int type = -1)
{
    using namespace Zorpa::Document;
    DocumentData::ptr_t doc(new DocumentData);
    doc->SetSize(QSize(w, h));
    doc->SetColorFormat(colourFormat);
    doc->SetChannelType(type);
    doc->SetMetaData(MetaData::ptr_t(new MetaData));
    return doc;
}

inline Zorpa::Document::LayerGroup& Root(Zorpa::Document::DocumentData::ptr_t& doc)
{
    return *static_cast<Zorpa::Document::LayerGroup*>(doc->RootForWrite().get());
}

inline Zorpa::Document::Layer::ptr_t RasterOf(uint32_t id, const PixelPlane& plane, int x, int y, int mode = 2,
                                              float opacity = 1.0f, float fill = 1.0f)
{
    using namespace Zorpa::Document;
    RasterLayer::ptr_t l(new RasterLayer);
    l->SetId(id);
    l->SetData(RasterLayer::PlaneHolder(new PixelPlane(plane)));
    l->SetPosition(x, y);
    LayerCombiner::ptr_t c(new LayerCombiner);
    c->SetMode(mode);
    c->SetOpacity(opacity);
    c->SetFillOpacity(fill);
    l->SetCombiner(c);
    return Layer::ptr_t(l.get());
}

inline Zorpa::Document::Layer::ptr_t GroupOf(uint32_t id, int mode, float opacity = 1.0f, float fill = 1.0f)
{
    using namespace Zorpa::Document;
    Layer::ptr_t g(new LayerGroup);
    g->SetId(id);
    LayerCombiner::ptr_t c(new LayerCombiner);
    c->SetMode(mode);
    c->SetOpacity(opacity);
    c->SetFillOpacity(fill);
    g->SetCombiner(c);
    return g;
}

// FNV-1a over what a test feeds it: values by their bytes, texts as UTF-8
// with their length.
struct Hasher
{
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n)
    {
        const auto* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Value(const T& v)
    {
        Bytes(&v, sizeof v);
    }
    void Text(const QString& t)
    {
        const QByteArray u = t.toUtf8();
        Value(int(u.size()));
        Bytes(u.constData(), size_t(u.size()));
    }
};

} // namespace ComposeTest
