// The data pyramid: construction, levels, lazy derivation of the levels away
// from the current one, current-level switching, signals and transaction
// numbers. Assignment, copies, fills and buffer transfers are in
// PyramidOps.cpp.
#include "datastorage/DataPyramid.h"

#include "core/JobsPool.h"
#include "datastorage/DsLog.h"
#include "datastorage/LevelReduction.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>

namespace Zorpa::DataStorage {

using RectI = Detail::RectT<int>;

namespace {
// Rounds up, so 64 pixels need one tile and 65 need two. A size of zero or less gives no tiles.
inline int TilesFor(int n) { return n > 0 ? (n + 63) / 64 : 0; }
// One side at or below zero is enough to replace the whole size: 0 x 500 becomes 64 x 64, not 64 x
// 500.
inline QSize NormalSize(const QSize& s) { return (s.width() <= 0 || s.height() <= 0) ? QSize(64, 64) : s; }
// Rounds up and never falls below 1, so an odd last row or column keeps a place in the coarser
// level: 75 x 1 becomes 38 x 1.
inline QSize HalfSize(const QSize& s)
{
    return QSize(std::max(1, (s.width() + 1) >> 1), std::max(1, (s.height() + 1) >> 1));
}
// Outward to the 64 grid.
inline RectI Align64(const RectI& r) { return RectI(r.x1 & ~63, r.y1 & ~63, (r.x2 + 63) & ~63, (r.y2 + 63) & ~63); }
// Shared by all pyramids of the process, so numbers handed out by NextTransaction also order
// changes across different pyramids.
std::atomic<int32_t> g_transaction{0};

// Logs the message as given and throws it without the trailing newline that the message texts
// carry. It does not return, so the checks in Create need no else branch.
[[noreturn]] void Refuse(const QString& message)
{
    qCCritical(lcDs()).noquote() << message;
    throw std::invalid_argument(message.trimmed().toStdString());
}
} // namespace

// ============================================================== Level

DataPyramidLevel::DataPyramidLevel(const DataPyramidLevel& other)
{
    // Only the source is locked, since no other thread can know the object under construction yet.
    SpinGuard g(other.lock_);
    owner_ = other.owner_;
    size_ = other.size_;
    tilesAcross_ = other.tilesAcross_;
    tilesDown_ = other.tilesDown_;
    number_ = other.number_;
    // Each channel object is duplicated, but the DataChannel copy constructor shares the tiles, so
    // the cost is one slot table per channel until somebody writes. The owner is copied as it
    // stands; a pyramid that copies levels has to point them at itself afterwards.
    for (int i = 0; i < kSlots; ++i)
        if (other.channels_[i])
            channels_[i] = ChannelPtr(new DataChannel(*other.channels_[i]));
    dirty_ = other.dirty_;
    validity_ = other.validity_;
}

// Takes no lock on either side, so the caller must be the only user of both levels. The lock and
// the build mutex are not carried over; each level keeps its own.
DataPyramidLevel::DataPyramidLevel(DataPyramidLevel&& other) noexcept
    : owner_(other.owner_), size_(other.size_), tilesAcross_(other.tilesAcross_), tilesDown_(other.tilesDown_),
      number_(other.number_), dirty_(std::move(other.dirty_)), validity_(std::move(other.validity_))
{
    for (int i = 0; i < kSlots; ++i)
        channels_[i].Swap(other.channels_[i]);
}

DataPyramidLevel& DataPyramidLevel::operator=(const DataPyramidLevel& other)
{
    if (this != &other) {
        // The copy is finished before anything here changes, so an allocation that throws leaves
        // this level intact.
        DataPyramidLevel tmp(other);
        *this = std::move(tmp);
    }
    return *this;
}

DataPyramidLevel& DataPyramidLevel::operator=(DataPyramidLevel&& other) noexcept
{
    if (this != &other) {
        owner_ = other.owner_;
        size_ = other.size_;
        tilesAcross_ = other.tilesAcross_;
        tilesDown_ = other.tilesDown_;
        number_ = other.number_;
        // Swapping hands the old channels to the other level, which frees them when it dies. In
        // the copy assignment above that is the temporary.
        for (int i = 0; i < kSlots; ++i)
            channels_[i].Swap(other.channels_[i]);
        dirty_.Swap(other.dirty_);
        validity_.swap(other.validity_);
    }
    return *this;
}

// The lock covers only the reading of the slot. The returned pointer carries no reference, so it
// stays good only as long as the slot keeps that channel.
DataChannel* DataPyramidLevel::slot(int id) const
{
    if (id < 0 || id >= kSlots)
        return nullptr;
    SpinGuard g(lock_);
    return channels_[id].get();
}

// The caller must hold lock_. A channel object that is also held elsewhere, for instance by the
// PixelPlane a pyramid was built from, is replaced by a copy of its own, so that writes here do
// not show through there. An empty slot gives null.
DataChannel* DataPyramidLevel::detachSlot(int id)
{
    ChannelPtr& c = channels_[id];
    if (c && c.RefCount() > 1)
        c = ChannelPtr(new DataChannel(*c));
    return c.get();
}

// Brings only the tiles under the clipped rectangle up to date. Elements outside them may be
// stale, and with a rectangle that misses the level the channel is returned without any update.
DataChannel* DataPyramidLevel::GetChannel(const RectI& rect, int id) const
{
    if (id < 0 || id >= kSlots)
        return nullptr;
    const RectI r = rect.Intersected(Bounds());
    if (!r.IsEmpty())
        Update(r, id);
    return slot(id);
}

DataChannel* DataPyramidLevel::GetChannelForWrite(const RectI& rect, int id)
{
    if (id < 0 || id >= kSlots)
        return nullptr;
    const RectI r = rect.Intersected(Bounds());
    if (!r.IsEmpty()) {
        // The update comes first for two reasons. A caller may write only part of a tile, so the
        // rest must hold current data. Update also takes the rectangle out of dirty_, which lets
        // MarkDirty see the region grow and pass the change on; in reverse order the fresh mark
        // would be wiped out again.
        Update(r, id);
        MarkDirty(r, id);
    }
    SpinGuard g(lock_);
    return detachSlot(id);
}

// Slot 0 never counts as a channel here, although slot() accepts it.
bool DataPyramidLevel::HasChannel(int id) const { return id >= 1 && id < kSlots && slot(id) != nullptr; }

uint32_t DataPyramidLevel::GetChannelMask(uint32_t filter) const
{
    uint32_t m = 0;
    SpinGuard g(lock_);
    for (int i = 0; i < kSlots; ++i)
        if (channels_[i] && (filter & (1u << i)))
            m |= 1u << i;
    return m;
}

int DataPyramidLevel::GetChannelType(int id) const
{
    if (id < 0 || id >= kSlots)
        return 0;
    SpinGuard g(lock_);
    // Id 0 asks for the type of the lowest-numbered channel present, which speaks for all of them
    // because Create refuses mixed types. The result 0 means there is no such channel.
    if (id > 0)
        return channels_[id] ? channels_[id]->type() : 0;
    for (int i = 1; i < kSlots; ++i)
        if (channels_[i])
            return channels_[i]->type();
    return 0;
}

int DataPyramidLevel::ChannelCount() const
{
    int n = 0;
    SpinGuard g(lock_);
    for (const auto& c : channels_)
        n += c ? 1 : 0;
    return n;
}

PixelFormat DataPyramidLevel::GetPixelFormat(uint32_t mask) const
{
    PixelFormat f;
    SpinGuard g(lock_);
    for (int i = 0; i < kSlots; ++i)
        if (channels_[i] && (mask & (1u << i)))
            f.AddChannel(i, channels_[i]->type());
    return f;
}

// Returns a reference into the owning pyramid, so it follows later palette changes. A level
// without an owner answers with a static null pointer, which keeps the reference valid.
const DataPalette::ptr_t& DataPyramidLevel::Palette() const
{
    static const DataPalette::ptr_t none;
    return owner_ ? owner_->palette_ : none;
}

const CMM::cProfile::ptr_t& DataPyramidLevel::Profile() const
{
    static const CMM::cProfile::ptr_t none;
    return owner_ ? owner_->profile_ : none;
}

RectList DataPyramidLevel::DirtyRegion() const
{
    SpinGuard g(lock_);
    return dirty_;
}

// One bit per channel id, set when that channel's tile is up to date. The current level has no
// table and also answers 0, so ask HasValidity before reading 0 as stale.
int32_t DataPyramidLevel::TileValidity(int tile) const
{
    SpinGuard g(lock_);
    return (tile >= 0 && size_t(tile) < validity_.size()) ? validity_[size_t(tile)] : 0;
}

bool DataPyramidLevel::HasValidity() const
{
    SpinGuard g(lock_);
    return !validity_.empty();
}

// The caller holds lock_. A table of zeros marks every tile of a derived level as stale, while an
// empty table marks the current level, whose tiles are the source and need no check.
void DataPyramidLevel::setValidityCleared(bool keep)
{
    if (keep)
        validity_.assign(size_t(tilesAcross_) * size_t(tilesDown_), 0);
    else
        validity_.clear();
}

void DataPyramidLevel::Init(DataPyramid* owner, int number, const QSize& size, const PixelFormat& format,
                            bool createChannels)
{
    // The channels are made before the lock is taken: a failing allocation
    // leaves the level as it was.
    ChannelPtr fresh[kSlots];
    if (createChannels)
        for (int i = 0; i < format.Count(); ++i)
            if (format.Id(i) > 0 && format.Id(i) < kSlots)
                fresh[format.Id(i)] = ChannelPtr(new DataChannel(size, format.Type(i)));
    SpinGuard g(lock_);
    owner_ = owner;
    number_ = number;
    size_ = size;
    tilesAcross_ = TilesFor(size.width());
    tilesDown_ = TilesFor(size.height());
    // The previous channels move into fresh, which was declared before the guard and is therefore
    // destroyed after the lock is released.
    for (int i = 0; i < kSlots; ++i)
        channels_[i].Swap(fresh[i]);
    dirty_.Add(Bounds());
    // Derived levels start with every tile stale, so their blank channels are filled on first
    // read.
    setValidityCleared(!owner || owner->current_ != number);
    if (number == 0 && owner)
        owner->pending_ = dirty_;
}

// Records a change and spreads it away from the current level. Whole tiles are marked: at level 0
// a change of (70, 10) to (80, 20) becomes (64, 0) to (128, 64), cut to the level size. The id is
// only passed along; the validity of all channels of a tile is cleared together.
void DataPyramidLevel::MarkDirty(const RectI& rect, int id)
{
    if (rect.IsEmpty() || !owner_)
        return;
    RectI A = Align64(rect);
    A.x1 = std::max(A.x1, 0);
    A.y1 = std::max(A.y1, 0);
    A.x2 = std::min(A.x2, size_.width());
    A.y2 = std::min(A.y2, size_.height());
    if (A.IsEmpty())
        return;
    const int current = owner_->current_;
    bool grew;
    {
        SpinGuard g(lock_);
        grew = dirty_.Add(A);
    }
    // The pending area is kept in level 0 coordinates, so x = 64 on level 2 is recorded as 256. It
    // is added before the test of grew, because dirty_ can still cover an area whose pending entry
    // was already announced and cleared.
    if (number_ == current)
        owner_->pending_.Add(RectI(A.x1 << number_, A.y1 << number_, A.x2 << number_, A.y2 << number_));
    // An area already in dirty_ has been passed on and not read since, so the neighbouring levels
    // have nothing new to learn.
    if (!grew)
        return;
    // The current level has no validity to clear and goes straight on to its neighbours. On a
    // derived level the walk ends when no tile in the area was valid, since levels further out are
    // built only from tiles that were up to date here.
    if (number_ != current) {
        bool any = false;
        SpinGuard g(lock_);
        if (!validity_.empty()) {
            for (int ty = A.y1 / 64; ty < (A.y2 + 63) / 64; ++ty)
                for (int tx = A.x1 / 64; tx < (A.x2 + 63) / 64; ++tx) {
                    int32_t& v = validity_[size_t(ty) * size_t(tilesAcross_) + size_t(tx)];
                    if (v) {
                        v = 0;
                        any = true;
                    }
                }
        }
        if (!any)
            return;
    }
    // No lock is held during the recursion. The current level marks both neighbours, a coarser
    // level only the next coarser one and a finer level only the next finer one, so the walk never
    // turns back and ends at either end of the pyramid.
    auto& levels = owner_->levels_;
    if (number_ + 1 < int(levels.size()) && number_ >= current)
        levels[size_t(number_ + 1)].MarkDirty(HalvedRect(A), id);
    if (number_ > 0 && number_ <= current)
        levels[size_t(number_ - 1)].MarkDirty(RectI(2 * A.x1, 2 * A.y1, 2 * A.x2, 2 * A.y2), id);
}

// Makes the tiles of channel id under rect valid by deriving them from the neighbour one step
// closer to the current level, which first updates itself in the same way. With current level 0,
// reading level 2 fills the needed parts of level 1 and then those of level 2. It is const because
// only cached data changes.
void DataPyramidLevel::Update(const RectI& rect, int id) const
{
    if (!owner_ || rect.IsEmpty() || id < 0 || id >= kSlots)
        return;
    {
        SpinGuard g(lock_);
        // Done even on the current level and for an absent channel: once an area has been read,
        // the next write there must grow dirty_ again, or MarkDirty would stop early and leave
        // derived tiles wrongly valid.
        dirty_.SubtractRect(Align64(rect));
        if (!channels_[id])
            return;
    }
    const int current = owner_->current_;
    if (number_ == current)
        return;
    auto& levels = owner_->levels_;
    const bool coarser = number_ > current;
    const DataPyramidLevel& S = levels[size_t(coarser ? number_ - 1 : number_ + 1)];
    auto* self = const_cast<DataPyramidLevel*>(this);
    const int32_t bit = int32_t(1u << id);
    // The tile range is rounded outward, at least one tile wide and cut to the grid: x from 60 to
    // 130 touches columns 0 to 2, so tx1 is 0 and tx2 is 3.
    const int tx1 = std::max(0, rect.x1 / 64), ty1 = std::max(0, rect.y1 / 64);
    const int tx2 = std::min(tilesAcross_, std::max(tx1 + 1, (rect.x2 + 63) / 64));
    const int ty2 = std::min(tilesDown_, std::max(ty1 + 1, (rect.y2 + 63) / 64));
    auto tileRect = [this](int t) {
        const int tx = t % tilesAcross_, ty = t / tilesAcross_;
        return RectI(tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64).Intersected(Bounds());
    };
    // Maps a tile to the area it is computed from: twice the coordinates in a finer source, half
    // in a coarser one, cut to what the source level has.
    auto sourceRect = [&](const RectI& T) {
        RectI r = coarser ? RectI(2 * T.x1, 2 * T.y1, 2 * T.x2, 2 * T.y2) : HalvedRect(T);
        r.Intersect(S.Bounds());
        return r;
    };

    // The stale tiles, and the source area they need, which is brought up to
    // date first (the chain back to the current level).
    std::vector<int> stale;
    // A single bounding rectangle, so scattered stale tiles may also bring source tiles between
    // them up to date.
    RectI need;
    {
        SpinGuard g(lock_);
        for (int ty = ty1; ty < ty2; ++ty)
            for (int tx = tx1; tx < tx2; ++tx) {
                const size_t t = size_t(ty) * size_t(tilesAcross_) + size_t(tx);
                if (t < validity_.size() && !(validity_[t] & bit)) {
                    stale.push_back(int(t));
                    need.Unite(tileRect(int(t)));
                }
            }
    }
    if (stale.empty())
        return;
    // Runs before this level's build mutex is taken and without lock_, so the recursion down the
    // chain does not hold up readers of this level.
    S.Update(sourceRect(need), id);

    // One builder per level at a time. Tiles built meanwhile by another
    // reader are dropped from the list: a valid tile is never written again,
    // so readers that saw its bit set never race with a writer.
    std::lock_guard<std::recursive_mutex> build(buildMutex_);
    DataChannel* dst = nullptr;
    {
        SpinGuard g(lock_);
        stale.erase(
            std::remove_if(stale.begin(), stale.end(),
                           [&](int t) { return size_t(t) >= validity_.size() || (validity_[size_t(t)] & bit); }),
            stale.end());
        if (stale.empty())
            return;
        // Detached before the jobs start, so that tiles are never built into a channel object
        // another holder still uses.
        dst = self->detachSlot(id);
    }
    // A counted reference keeps the source channel alive through the build, even if its slot is
    // given another channel meanwhile.
    ChannelPtr from;
    {
        SpinGuard g(S.lock_);
        from = S.channels_[id];
    }
    // Leaves the validity bits unset, so the tiles stay stale and a later read tries again.
    if (!dst || !from)
        return;
    // Palette indices must be picked and not averaged: the mean of entries 2 and 8 is entry 5,
    // which may be an unrelated colour.
    const bool pick = owner_->palette_ || owner_->smoothing_ == 0;
    // Each job writes its own destination tiles and reads the source tiles
    // under them, which no other job touches.
    auto job = [&](uint32_t a, uint32_t b) {
        for (uint32_t i = a; i < b; ++i) {
            const RectI T = tileRect(stale[i]);
            const RectI src = sourceRect(T);
            if (!coarser)
                DataStorage::resampleNearest(*dst, *from, T, src, nullptr);
            else if (pick)
                DataStorage::reduceDecimate(*dst, *from, T, src, nullptr);
            else
                DataStorage::reduceAverage(*dst, *from, T, src, nullptr);
        }
    };
    // Fewer than eight tiles are built on the calling thread.
    if (stale.size() >= 8)
        JobsPool::ParallelFor(0, uint32_t(stale.size()), job, 2, 0);
    else
        job(0, uint32_t(stale.size()));
    // The bits are set only after all jobs are done. Set earlier, they would let another reader
    // skip the build and read half-written tiles; if a job throws, none are set.
    SpinGuard g(lock_);
    for (int t : stale)
        validity_[size_t(t)] |= bit;
}

// ============================================================== Pyramid

DataPyramid::DataPyramid() = default;

// The level copies share tiles with the original until one side writes. They still name the other
// pyramid as owner, so each is redirected here; otherwise marks and updates would run through the
// wrong pyramid.
DataPyramid::DataPyramid(const DataPyramid& other)
    : QObject(), current_(other.current_), levels_(other.levels_), palette_(other.palette_), profile_(other.profile_),
      smoothing_(other.smoothing_)
{
    for (auto& l : levels_)
        l.owner_ = this;
    pending_ = RectList(level0Rect());
}

// An indexed pyramid holds the single channel 12 of 8-bit type, as Create demands whenever a
// palette is given.
DataPyramid::DataPyramid(const DataPalette::ptr_t& palette, const QSize& size, const ProfilePtr& profile)
{
    const PixelFormat::Pair f[] = {{12, -1}, {-1, 0}};
    Create(size, PixelFormat(f), palette, profile, false);
    smoothing_ = 0;
}

// Level 0 gets a copy that shares the given channel's tiles, so making a blank one is skipped. The
// coarser levels start blank and stale and are derived when first read.
DataPyramid::DataPyramid(const DataChannel& channel, int id)
{
    const PixelFormat::Pair f[] = {{id, channel.type()}, {-1, 0}};
    Create(channel.size(), PixelFormat(f), DataPalette::ptr_t(), ProfilePtr(), true);
    if (id > 0 && id < Level::kSlots) {
        SpinGuard g(levels_[0].lock_);
        levels_[0].channels_[id] = DataChannel::shared_ptr_t(new DataChannel(channel));
    }
}

DataPyramid::DataPyramid(const PixelFormat& format, const QSize& size, const ProfilePtr& profile)
{
    Create(size, format, DataPalette::ptr_t(), profile, false);
}

DataPyramid::DataPyramid(const PixelPlane& plane)
{
    const PixelFormat format = plane.GetPixelFormat(kPlaneChannelsMask);
    Create(plane.Size(), format, plane.Palette(), plane.Profile(), true);
    Level& l0 = levels_[0];
    SpinGuard g1(l0.lock_);
    SpinGuard g2(plane.lock_);
    for (int i = 0; i < format.Count(); ++i) {
        const int id = format.Id(i);
        // The channel objects themselves are shared with the plane, not copied. The first write
        // through GetChannelForWrite finds a reference count above 1 and detaches, so the plane
        // keeps its content.
        if (id > 0 && id < Level::kSlots)
            l0.channels_[id] = plane.channels_[id];
    }
}

DataPyramid::DataPyramid(int channelMask, int channelType, const QSize& size, const ProfilePtr& profile)
{
    Create(size, PixelFormat(uint32_t(channelMask), channelType), DataPalette::ptr_t(), profile, false);
}

DataPyramid::DataPyramid(int channelType, const QSize& size)
{
    const PixelFormat::Pair f[] = {{13, channelType}, {-1, 0}};
    Create(size, PixelFormat(f), DataPalette::ptr_t(), ProfilePtr(), false);
}

DataPyramid::~DataPyramid()
{
    profile_.Reset();
    palette_.Reset();
    levels_.clear();
}

// Accepted formats have ids from 1 to 16 (id 0 is ignored) and one common built-in type. Channel
// 12 and a palette require each other, exclude other channels and need type -1. With
// skipLevel0Channels the caller must fill the slots of level 0 itself.
void DataPyramid::Create(QSize size, const PixelFormat& format, const DataPalette::ptr_t& palette,
                         const ProfilePtr& profile, bool skipLevel0Channels)
{
    // A format the pyramid cannot hold is refused before anything changes.
    int firstType = 0;
    bool first = true;
    for (int i = 0; i < format.Count(); ++i) {
        const int id = format.Id(i), type = format.Type(i);
        if (id == 0)
            continue;
        if (id < 1 || id > 16)
            Refuse(QString::asprintf("Unsupported ChannelId: %d\n", id));
        if (id == 12 && !palette)
            Refuse(QStringLiteral("For indexed mode, palette must be defined\n"));
        if (id != 12 && palette)
            Refuse(QString::asprintf("Unsupported ChannelId: %d with palette\n", id));
        if (type >= 0)
            Refuse(QString::asprintf("Unsupported ChannelType: %d\n", type));
        if (first) {
            if (palette && type != -1)
                Refuse(QStringLiteral("Palette supported only 8bit channel type\n"));
            firstType = type;
            first = false;
        } else if (type != firstType) {
            Refuse(QString::asprintf("Expected ChannelType: %d\n", firstType));
        }
    }
    // The loop only insists on negative types; the lower limit is tested here, once for the common
    // type.
    if (format.CommonType() < -4)
        Refuse(QString::asprintf("Unsupported ChannelType: %d\n", format.CommonType()));

    palette_ = palette;
    profile_ = profile;
    int n = LevelCount(size);
    if (n <= 0) {
        size = QSize(64, 64);
        n = 1;
    }
    // Sized once before any Init, so the levels do not move while they are being set up.
    levels_.resize(size_t(n));
    for (int j = 0; j < n; ++j) {
        levels_[size_t(j)].Init(this, j, size, format, !(j == 0 && skipLevel0Channels));
        size = HalfSize(size);
    }
}

// Counts halvings until the longer side fits one tile. For 300 x 100 the tile counts run 5, 3, 2,
// 1, which gives four levels with widths 300, 150, 75 and 38. An empty size gives 0, which Create
// turns into one 64 x 64 level.
int DataPyramid::LevelCount(const QSize& size)
{
    int t = std::max((size.width() + 63) / 64, (size.height() + 63) / 64);
    if (size.width() <= 0 || size.height() <= 0 || t <= 0)
        return 0;
    int n = 1;
    while (t > 1) {
        ++n;
        t = (t + 1) / 2;
    }
    return n;
}

RectI DataPyramid::level0Rect() const { return levels_.empty() ? RectI() : levels_[0].Bounds(); }

int DataPyramid::NextTransaction()
{
    int32_t cur = g_transaction.load(std::memory_order_relaxed);
    int32_t next;
    do {
        // Unsigned arithmetic makes the wrap past the largest value well defined, and 0 is
        // skipped, so no transaction ever has the number 0. When another thread wins the exchange,
        // cur is reloaded and the next number computed again.
        next = int32_t(uint32_t(cur) + 1u);
        if (next == 0)
            next = 1;
    } while (!g_transaction.compare_exchange_weak(cur, next, std::memory_order_acq_rel));
    return next;
}

void DataPyramid::EmitUpdated()
{
    if (pending_.IsEmpty())
        return;
    const int n = NextTransaction();
    // The pending area is cleared only after the signal, so directly connected slots can still
    // read what changed. Without pending changes no number is used up.
    emit Updated(n);
    clearPending();
}

void DataPyramid::SetProfile(const ProfilePtr& profile)
{
    // Compares identity only: another object with equal content counts as a change and is
    // announced.
    if (profile_.get() == profile.get())
        return;
    profile_ = profile;
    emit ProfileChanged(NextTransaction());
    clearPending();
}

void DataPyramid::SetPalette(const DataPalette::ptr_t& palette)
{
    if (palette_.get() == palette.get())
        return;
    // Unlike SetProfile, equal content also counts as no change; the old palette object and
    // smoothing_ then stay in place.
    if (palette_ && palette && *palette_ == *palette)
        return;
    smoothing_ = palette ? int(palette->Flag()) : 0;
    palette_ = palette;
    emit PaletteChanged(NextTransaction());
    clearPending();
}

// Exchanges the contents but not the signal connections. Both sides emit Recreated with the same
// transaction number and with their whole level 0 area pending, this pyramid first. Swapping with
// itself emits once.
void DataPyramid::Swap(DataPyramid& other)
{
    std::swap(current_, other.current_);
    levels_.swap(other.levels_);
    palette_.Swap(other.palette_);
    profile_.Swap(other.profile_);
    std::swap(smoothing_, other.smoothing_);
    // The levels moved with their old owner pointers, so both sets must be redirected before any
    // slot reads or writes through them.
    for (auto& l : levels_)
        l.owner_ = this;
    for (auto& l : other.levels_)
        l.owner_ = &other;
    const int n = NextTransaction();
    pending_ = RectList(level0Rect());
    emit Recreated(n);
    clearPending();
    if (&other != this) {
        other.pending_ = RectList(other.level0Rect());
        emit other.Recreated(n);
        other.clearPending();
    }
}

// Pixels are not carried over: a blank pyramid with the same channels, type and profile is built
// and swapped in, and the old levels die with the temporary. If building it throws, this pyramid
// is unchanged.
void DataPyramid::Resize(const QSize& requested)
{
    const QSize size = NormalSize(requested);
    if (!levels_.empty() && levels_[0].Size() == size)
        return;
    if (levels_.empty()) {
        DataPyramid fresh(PixelFormat(kAlphaMask, kChannelU8), size, profile_);
        Swap(fresh);
    } else if (palette_) {
        DataPyramid fresh(palette_, size, profile_);
        Swap(fresh);
    } else {
        // The mask 0x1FFFE selects ids 1 to 16.
        DataPyramid fresh(int(levels_[0].GetChannelMask(0x1FFFE)), levels_[0].GetChannelType(0), size, profile_);
        Swap(fresh);
    }
}

void DataPyramid::SetCurrentLevel(int L, bool rebuild)
{
    if (L == current_ || L < 0 || L >= NumLevels())
        return;
    // Must happen while L is still a derived level, because Update does nothing on the current
    // one. Afterwards L has no validity table, and stale tiles would pass as source data.
    if (rebuild) {
        const uint32_t mask = levels_[0].GetChannelMask(0x1FFFE);
        for (int id = 1; id <= 16; ++id)
            if (mask & (1u << id))
                levels_[size_t(L)].Update(levels_[size_t(L)].Bounds(), id);
    }
    {
        Level& old = levels_[size_t(current_)];
        SpinGuard g(old.lock_);
        // The former current level becomes a derived one with every tile stale. After a switch
        // from 0 to 2, reading level 0 rebuilds it by enlarging level 1.
        old.setValidityCleared(true);
    }
    current_ = L;
    {
        Level& now = levels_[size_t(L)];
        SpinGuard g(now.lock_);
        now.setValidityCleared(false);
    }
    // Without a rebuild, level L counts as the truth just as it stands, so whatever the other
    // levels derived earlier is declared stale.
    if (!rebuild) {
        for (auto& l : levels_) {
            SpinGuard g(l.lock_);
            l.dirty_.SetRect(l.Bounds());
            if (l.number_ != L)
                l.setValidityCleared(true);
        }
    }
    pending_ = RectList(level0Rect());
}

// Picks a level so that the remaining scale shrinks rather than enlarges, and writes that
// remainder back. For 0.3 the search stops at level 2 (0.25), steps back to level 1 (0.5) and
// leaves 0.6; 0.25 matches level 2 and leaves 1. From 1.0 upward it is level 0 with the scale
// untouched.
int DataPyramid::LevelForScale(double& scale) const
{
    const int n = NumLevels();
    if (n <= 0)
        return 0;
    const double eps = 9.999999974752427e-7;
    int i = 0;
    while (i < n && !(scale + eps >= 1.0 / double(1 << i)))
        ++i;
    if (i == 0)
        return 0;
    // Also covers a scale below the coarsest level: with two levels, 0.1 ends on level 1 with a
    // remainder of 0.2.
    if (i == n || std::abs(scale - 1.0 / double(1 << i)) > eps)
        --i;
    scale = scale / (1.0 / double(1 << i));
    return i;
}

// The coarsest level whose longer side still reaches size. With longer sides 300, 150, 75 and 38,
// a request for 100 gives level 1, and one for 500 falls back to level 0.
int DataPyramid::LevelForSize(int size) const
{
    for (int i = NumLevels() - 1; i >= 1; --i) {
        const QSize s = levels_[size_t(i)].Size();
        if (std::max(s.width(), s.height()) >= size)
            return i;
    }
    return 0;
}

bool DataPyramid::HasChannel(int id) const
{
    return !levels_.empty() && id >= 1 && id <= 16 && levels_[0].HasChannel(id);
}

DataChannel* DataPyramid::GetChannel(int id) const
{
    if (levels_.empty())
        return nullptr;
    const Level& l = levels_[size_t(current_)];
    return l.GetChannel(l.Bounds(), id);
}

DataChannel* DataPyramid::GetChannel(const RectI& rect, int id) const
{
    return levels_.empty() ? nullptr : levels_[size_t(current_)].GetChannel(rect, id);
}

DataChannel* DataPyramid::GetChannelForWrite(int id)
{
    if (levels_.empty())
        return nullptr;
    Level& l = levels_[size_t(current_)];
    // Marks the whole level as changed; the overload with a rectangle keeps the derived tiles
    // elsewhere valid.
    return l.GetChannelForWrite(l.Bounds(), id);
}

DataChannel* DataPyramid::GetChannelForWrite(const RectI& rect, int id)
{
    return levels_.empty() ? nullptr : levels_[size_t(current_)].GetChannelForWrite(rect, id);
}

// Level 0 is not derived from the old current level first: whatever its channels hold counts as
// current from here on. SetCurrentLevel with rebuild is the way to carry content over.
void DataPyramid::makeLevel0Current()
{
    if (current_ == 0 || levels_.empty())
        return;
    {
        Level& old = levels_[size_t(current_)];
        SpinGuard g(old.lock_);
        old.setValidityCleared(true);
    }
    current_ = 0;
    SpinGuard g(levels_[0].lock_);
    levels_[0].setValidityCleared(false);
}

} // namespace Zorpa::DataStorage
