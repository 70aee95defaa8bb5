// The LUT library cache, the 3D LUT adjustment and its processing.
#include "core/Locations.h"
#include "core/Settings.h"
#include "document/adjustments/LUT3D.h"
#include "document/adjustments/PixelWalk.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>

#include <atomic>
#include <mutex>

namespace Zorpa::Document {

using namespace Zorpa::DataStorage;

namespace {

// Ends with a slash so that callers can append a file name. The folder need not exist: ScanFolder
// tests for it and SaveToLibrary creates the user's.
QString LibraryFolder(bool builtIn)
{
    return Locations::FileOrFirst(builtIn ? Locations::ZorpaPresets : Locations::UserPresets, QStringLiteral("LUTs")) +
           QLatin1Char('/');
}

// Instance may run during static destruction, after the cache is gone. An atomic bool has nothing
// to destroy, so the flag can still be read then.
std::atomic<bool> g_cacheGone{false};

} // namespace

// ---- names and paths ---------------------------------------------------------

bool LUTCache::IsSafeName(const QString& name)
{
    // One leading "." marks a built-in name and is taken off before the tests: ".Film.cube" is
    // judged as "Film.cube", while ".." leaves "." and is refused by the next test.
    const QString file = name.startsWith(QLatin1Char('.')) ? name.mid(1) : name;
    if (file.isEmpty() || file == QLatin1String(".") || file == QLatin1String(".."))
        return false;
    for (const QChar c : file)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            return false;
    return !file.startsWith(QLatin1Char('.')) || file.size() > 1;
}

QString Adjustment_LUT3D::LUTFilePath(const sParams& p)
{
    if (p.name.isEmpty() || !LUTCache::IsSafeName(p.name))
        return QString();
    const bool builtIn = p.name.startsWith(QLatin1Char('.'));
    // The mark belongs to the record's name, not to the file: ".Film.cube" is "Film.cube" in the
    // built-in folder, and "Film.cube" is the user's file, so both can be cached side by side.
    return LibraryFolder(builtIn) + (builtIn ? p.name.mid(1) : p.name);
}

// ---- the cache -----------------------------------------------------------------

LUTCache::LUTCache()
{
    // ScanFolder changes m_records without locking, so the lock is taken here around both scans.
    // The mutex is not recursive: locking inside ScanFolder as well would deadlock.
    QMutexLocker lock(&m_mutex);
    ScanFolder(true);
    ScanFolder(false);
}

LUTCache::~LUTCache() { g_cacheGone.store(true); }

LUTCache* LUTCache::Instance()
{
    // Once the flag is set the local static must not be touched, so callers have to expect null,
    // as EnsureLUT does.
    if (g_cacheGone.load())
        return nullptr;
    static LUTCache cache;
    return g_cacheGone.load() ? nullptr : &cache;
}

void LUTCache::ScanFolder(bool builtIn)
{
    const QDir dir(LibraryFolder(builtIn));
    if (!dir.exists())
        return;
    const QStringList files = dir.entryList({QStringLiteral("*.cube"), QStringLiteral("*.3dl")},
                                            QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& f : files) {
        const QString name = builtIn ? QLatin1Char('.') + f : f;
        if (!IsSafeName(name))
            continue;
        // Only the name is recorded; Load reads the file on first demand. An entry of the same
        // name is replaced, but adjustments that share its table keep it.
        auto r = std::make_shared<Record>();
        r->name = name;
        m_records[name] = r;
    }
}

bool LUTCache::Load(Record& record)
{
    if (record.table && record.table->HasData())
        return true;
    if (record.name.isEmpty() || !IsSafeName(record.name))
        return false;
    QMutexLocker lock(&m_mutex);
    auto it = m_records.find(record.name);
    if (it == m_records.end())
        return false;
    Record& c = *it->second;
    if (!c.table || c.revision != 0) {
        // A new table, not a cleared one: the old one may still be shared, and shared tables must
        // not change. If the read fails, this empty table stays in the cache with the error text,
        // so later calls skip the file and answer false until Register puts in a fresh record or
        // the revision is nonzero.
        c.table = std::make_shared<cLUT_1D3_3D>();
        c.revision = 0;
        const QString path = Adjustment_LUT3D::LUTFilePath(record);
        QString error;
        if (!path.isEmpty() && !cLUT_1D3_3D::ReadFile(path, c, &error))
            c.table->errorText = error;
    }
    // The whole record is copied, texts and trilinear included, while the table itself is shared.
    // This happens after a failed read too, which is how the caller gets errorText.
    record = c;
    return record.table && record.table->HasData();
}

bool LUTCache::Register(const QString& name)
{
    if (name.isEmpty() || !IsSafeName(name))
        return false;
    QMutexLocker lock(&m_mutex);
    ++m_changeCount;
    // The fresh record has no table, so the next Load reads the file again. Whether the file
    // exists is not tested here.
    auto r = std::make_shared<Record>();
    r->name = name;
    m_records[name] = r;
    return true;
}

bool LUTCache::RegisterCopy(const Record& record)
{
    if (record.name.isEmpty() || !IsSafeName(record.name))
        return false;
    QMutexLocker lock(&m_mutex);
    // Unlike Register, an existing entry wins and the call is refused. A new entry shares the
    // caller's table, and no file is written.
    if (m_records.count(record.name))
        return false;
    ++m_changeCount;
    m_records[record.name] = std::make_shared<Record>(record);
    return true;
}

bool LUTCache::Remove(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || !IsSafeName(name))
        return false;
    QMutexLocker lock(&m_mutex);
    auto it = m_records.find(name);
    if (it == m_records.end())
        return false;
    ++m_changeCount;
    m_records.erase(it);
    // The true below stands for the erased entry; the outcome of the file deletion does not enter
    // into it.
    const QString path = LibraryFolder(false) + name;
    if (QFile::exists(path))
        QFile::remove(path);
    return true;
}

bool LUTCache::SaveToLibrary(const Record& record, bool refuseExisting)
{
    if (record.name.isEmpty() || !record.table || !record.table->HasData() ||
        record.name.startsWith(QLatin1Char('.')) || !IsSafeName(record.name))
        return false;
    // "Film.cube" is refused when ".Film.cube" exists too. The block releases the lock before
    // Register takes the same mutex, which would otherwise deadlock.
    if (refuseExisting) {
        QMutexLocker lock(&m_mutex);
        if (m_records.count(record.name) || m_records.count(QLatin1Char('.') + record.name))
            return false;
    }
    const QString path = Adjustment_LUT3D::LUTFilePath(record);
    QDir().mkpath(LibraryFolder(false));
    if (!cLUT_1D3_3D::SaveFile(path, record))
        return false;
    return Register(record.name);
}

std::map<QString, std::shared_ptr<LUTCache::Record>> LUTCache::Records() const
{
    // The copy can be walked without the lock, but its pointers lead to the cache's own records,
    // not to copies of them.
    QMutexLocker lock(&m_mutex);
    return m_records;
}

// ---- the adjustment ------------------------------------------------------------

void Adjustment_LUT3D::SaveParams(SettingsGroupRW& group) const
{
    SettingsGroupRW g(group, QStringLiteral("LUT3D"));
    g.setValue(QStringLiteral("Name"), params.name);
}

void Adjustment_LUT3D::LoadParams(const SettingsGroupRO& group)
{
    const SettingsGroupRO g(group, QStringLiteral("LUT3D"));
    const QString name = g.value(QStringLiteral("Name"), QString()).toString();
    // Another name is another table: the one held would otherwise stay.
    if (name != params.name)
        params.table.reset();
    params.name = name;
    params.revision = 0;
}

bool Adjustment_LUT3D::IsEqual(const Adjustment& other) const
{
    // The cast is unchecked: the caller must pass another LUT3D adjustment. Tables are compared by
    // name and revision, not by content.
    const sParams& o = static_cast<const Adjustment_LUT3D&>(other).params;
    return params.name == o.name && params.revision == o.revision && params.trilinear == o.trilinear;
}

void Adjustment_LUT3D::AdjustProcessingFormat(uint32_t& mask, int&, PixelPlane::ProfilePtr& profile) const
{
    // ProcessLUT3D writes nothing unless all three RGB channels are there, so any other set of
    // colour channels goes through ProcessInRGB.
    if ((mask & kColorChannelsMask) != kColorsRGB)
        ProcessInRGB(mask, profile);
}

bool Adjustment_LUT3D::EnsureLUT(sParams& p)
{
    LUTCache* cache = LUTCache::Instance();
    if (p.table && p.table->HasData())
        return true;
    return cache && cache->Load(p);
}

void Adjustment_LUT3D::Process(const PixelPlane& src, PixelPlane& dst, const UpdateRegion& region, int,
                               ProgressData* progress, BlendPool&) const
{
    ProgressData::PushRange(progress);
    struct Pop
    {
        ProgressData* p;
        ~Pop() { ProgressData::PopRangeOnExit(p); }
    } pop{progress};
    if (!(region.Mask() & kColorChannelsMask))
        return;
    // The work thread renders from its own copy of the document: the table
    // is loaded into that copy's record.
    static std::mutex loadLock;
    std::shared_ptr<cLUT_1D3_3D> table;
    bool trilinear = false;
    {
        // Process is const but EnsureLUT writes the mutable params, so concurrent calls take turns
        // here. The local shared_ptr then keeps the table alive while the pixels are mapped
        // outside the lock.
        std::lock_guard<std::mutex> g(loadLock);
        const bool ok = EnsureLUT(params);
        table = params.table;
        trilinear = params.trilinear;
        if (!ok)
            table.reset();
    }
    if (table && (table->has1D || table->has3D)) {
        // ProcessLUT3D writes the colour channels only, so alpha has to be carried over when the
        // planes differ.
        if ((region.Mask() & kAlphaMask) && &src != &dst)
            AdjustDetail::CopyChannels(src, dst, kAlphaMask, region);
        ProcessLUT3D(dst.GetCommonType(), region.AllRects(), progress, src, dst, *table, trilinear);
        return;
    }
    if (&src != &dst)
        dst.CopyUpdateRegionFrom(src, region, QPoint(0, 0));
}

// ---- processing ----------------------------------------------------------------

namespace {

// 8-bit samples through a 3D part alone (no 1D part or range in use): the
// grid cell and fraction of each of the 256 inputs on each axis are found
// once, so a pixel costs the interpolation of its cell only.
bool LUTPlaneDirect8(const RectList& rects, ProgressData* progress, const PixelPlane& src, PixelPlane& dst,
                     const cLUT_1D3_3D& table, bool trilinear)
{
    const bool oneD = (table.applyMask & 1) && (table.has1D || table.hasRange1D);
    const int N = table.Grid3DSize();
    if (oneD || !(table.applyMask & 2) || !table.has3D || table.hasRange3D || N < 2 ||
        table.grid.nodes.size() != size_t(N) * N * N * 3)
        return false;
    struct Axis
    {
        int lo[256], step[256];
        float f[256];
    } axis[3];
    const int strides[3] = {N * N * 3, N * 3, 3};
    for (int a = 0; a < 3; ++a)
        for (int v = 0; v < 256; ++v) {
            // With N = 17 the red stride is 867, and input 128 gives t = 8.03: lo = 8 * 867 =
            // 6936, f = 0.03. Input 255 lands on the last node, where step and fraction are 0, so
            // no node past the grid is read.
            const float t = float(v) / 255.0f * float(N - 1);
            const int i = std::min(int(t), N - 1);
            axis[a].lo[v] = i * strides[a];
            axis[a].step[v] = i < N - 1 ? strides[a] : 0;
            axis[a].f[v] = i < N - 1 ? t - float(i) : 0.0f;
        }
    const float* nodes = table.grid.nodes.data();
    AdjustDetail::MapPixels<uint8_t, 3>(src, dst, {2, 3, 4}, rects, progress, [&](uint8_t* v) {
        const int base = axis[0].lo[v[0]] + axis[1].lo[v[1]] + axis[2].lo[v[2]];
        const int sr = axis[0].step[v[0]], sg = axis[1].step[v[1]], sb = axis[2].step[v[2]];
        const float fr = axis[0].f[v[0]], fg = axis[1].f[v[1]], fb = axis[2].f[v[2]];
        const float* c000 = nodes + base;
        float out[3];
        if (trilinear) {
            for (int o = 0; o < 3; ++o) {
                auto c = [&](int r, int g, int b) { return c000[r * sr + g * sg + b * sb + o]; };
                // Red is blended first, then green, then blue; in the names the first digit is the
                // green corner and the second the blue one.
                const float c00 = c(0, 0, 0) + (c(1, 0, 0) - c(0, 0, 0)) * fr;
                const float c10 = c(0, 1, 0) + (c(1, 1, 0) - c(0, 1, 0)) * fr;
                const float c01 = c(0, 0, 1) + (c(1, 0, 1) - c(0, 0, 1)) * fr;
                const float c11 = c(0, 1, 1) + (c(1, 1, 1) - c(0, 1, 1)) * fr;
                const float c0 = c00 + (c10 - c00) * fg, c1 = c01 + (c11 - c01) * fg;
                out[o] = c0 + (c1 - c0) * fb;
            }
        } else {
            // The tetrahedron of the fractions' order: three corners after
            // c000, each one axis step further.
            int s1, s2;
            float w0, w1, w2;
            // Fractions 0.5, 0.25, 0.75 (red, green, blue) take the blue step, then the red: w0 =
            // 0.75, w1 = 0.5, w2 = 0.25, a quarter of each corner. On a tie the corner that
            // depends on the order has weight 0, so either branch gives the same colour.
            if (fr >= fg && fg >= fb) {
                s1 = sr, s2 = sg, w0 = fr, w1 = fg, w2 = fb;
            } else if (fr >= fb && fb >= fg) {
                s1 = sr, s2 = sb, w0 = fr, w1 = fb, w2 = fg;
            } else if (fb >= fr && fr >= fg) {
                s1 = sb, s2 = sr, w0 = fb, w1 = fr, w2 = fg;
            } else if (fg >= fr && fr >= fb) {
                s1 = sg, s2 = sr, w0 = fg, w1 = fr, w2 = fb;
            } else if (fg >= fb && fb >= fr) {
                s1 = sg, s2 = sb, w0 = fg, w1 = fb, w2 = fr;
            } else {
                s1 = sb, s2 = sg, w0 = fb, w1 = fg, w2 = fr;
            }
            const float* p1 = c000 + s1;
            const float* p2 = p1 + s2;
            const float* p3 = c000 + sr + sg + sb;
            for (int o = 0; o < 3; ++o)
                out[o] = c000[o] + (p1[o] - c000[o]) * w0 + (p2[o] - p1[o]) * w1 + (p3[o] - p2[o]) * w2;
        }
        for (int o = 0; o < 3; ++o)
            v[o] = AdjustDetail::StoreRounded<uint8_t>(out[o] * 255.0f);
    });
    return true;
}

template <class T>
void LUTPlane(const RectList& rects, ProgressData* progress, const PixelPlane& src, PixelPlane& dst,
              const cLUT_1D3_3D& table, bool trilinear)
{
    if constexpr (sizeof(T) == 1) {
        // A refusal means nothing was written yet, so the general path below can take over.
        if (LUTPlaneDirect8(rects, progress, src, dst, table, trilinear))
            return;
    }
    constexpr float S = AdjustDetail::FullScale<T>();
    AdjustDetail::MapPixels<T, 3>(src, dst, {2, 3, 4}, rects, progress, [&table, trilinear](T* v) {
        float in[3];
        for (int c = 0; c < 3; ++c)
            in[c] = std::is_integral<T>::value ? float(v[c]) / S : float(v[c]);
        float out[3];
        table.Apply(in, out, trilinear);
        for (int c = 0; c < 3; ++c) {
            // Floating samples are clamped to 0 to 1 here, and NaN fails both comparisons and
            // becomes 0.
            if constexpr (std::is_integral<T>::value)
                v[c] = AdjustDetail::StoreRounded<T>(out[c] * S);
            else
                v[c] = T(out[c] > 1.0f ? 1.0f : (out[c] > 0.0f ? out[c] : 0.0f));
        }
    });
}

} // namespace

void ProcessLUT3D(int type, const RectList& rects, ProgressData* progress, const PixelPlane& src, PixelPlane& dst,
                  const cLUT_1D3_3D& table, bool trilinear)
{
    if (src.GetChannelMask(kColorsRGB) != kColorsRGB || dst.GetChannelMask(kColorsRGB) != kColorsRGB)
        return;
    switch (type) {
    case -1: LUTPlane<uint8_t>(rects, progress, src, dst, table, trilinear); break;
    case -2: LUTPlane<uint16_t>(rects, progress, src, dst, table, trilinear); break;
    case -3: LUTPlane<float>(rects, progress, src, dst, table, trilinear); break;
    case -4: LUTPlane<double>(rects, progress, src, dst, table, trilinear); break;
    default: break;
    }
}

} // namespace Zorpa::Document
