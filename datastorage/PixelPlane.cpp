// The pixel plane object: construction, channel access, the common-type
// bookkeeping, resize and swaps. Buffer transfers are in PlaneTransfer.cpp,
// copies and fills in PlaneCopy.cpp, planes made from pyramids in PyramidOps.cpp.
#include "datastorage/PixelPlane.h"

#include <utility>

namespace Zorpa::DataStorage {

namespace {
// Manages a plane's table of shared channel pointers, together with the size, tile counts, channel
// count and common type that describe it. Copies share channels, and the write accessors replace a
// shared channel with a private one before handing it out. Larger work is mostly prepared in fresh
// channels or a temporary plane and then swapped in, so a failing allocation leaves the old state
// in place. The lock is not recursive, so code that holds it works on the members directly and
// does not call the public methods that lock the same plane.
inline bool ValidId(int id) { return id >= 0 && id < PixelPlane::kSlots; }
// Rounds up to tiles of 64 pixels: 64 gives 1, 65 gives (65 + 63) / 64 = 2, and zero or negative
// sizes give 0.
inline int TilesFor(int n) { return n > 0 ? (n + 63) / 64 : 0; }
} // namespace

// Takes no lock: callers hold it or work on a plane nobody else can see yet.
void PixelPlane::setTileGrid(const QSize& size)
{
    size_ = size;
    tilesAcross_ = TilesFor(size.width());
    tilesDown_ = TilesFor(size.height());
}

PixelPlane::PixelPlane() : size_(0, 0) {}

// Only the source is locked, since the new plane is not visible to others yet. Taking the
// references costs no pixel copies.
PixelPlane::PixelPlane(const PixelPlane& other) : RefCounted(), Tagged()
{
    SpinGuard g(other.lock_);
    size_ = other.size_;
    tilesAcross_ = other.tilesAcross_;
    tilesDown_ = other.tilesDown_;
    channelCount_ = other.channelCount_;
    commonType_ = other.commonType_;
    palette_ = other.palette_;
    profile_ = other.profile_;
    for (int i = 0; i < kSlots; ++i)
        channels_[i] = other.channels_[i];
}

PixelPlane::PixelPlane(PixelPlane&& other) noexcept : RefCounted(), Tagged(), size_(0, 0) { Swap(other); }

PixelPlane::PixelPlane(const PixelFormat& format, const QSize& size, const ProfilePtr& profile) : profile_(profile)
{
    // The size must be set before the loop, because AddChannel creates blank channels of size_. If
    // the format repeats an id with another type, the later entry converts the channel.
    setTileGrid(size);
    for (int i = 0; i < format.Count(); ++i)
        if (format.Id(i) != 0)
            AddChannel(format.Id(i), format.Type(i));
}

PixelPlane::PixelPlane(uint32_t mask, int type, const QSize& size, const ProfilePtr& profile)
    : commonType_(type), profile_(profile)
{
    setTileGrid(size);
    for (int id = 0; id < kSlots; ++id)
        if (mask & (1u << id))
            AddChannel(id, type);
}

PixelPlane::PixelPlane(const DataChannel& channel, int id) : size_(0, 0)
{
    // With an id out of range SetChannel does nothing, and the plane keeps this size and type
    // without a channel.
    setTileGrid(channel.size());
    commonType_ = channel.type();
    SetChannel(id, channel);
}

PixelPlane::~PixelPlane()
{
    for (auto& c : channels_)
        c.Reset();
    profile_.Reset();
    palette_.Reset();
}

PixelPlane& PixelPlane::operator=(const PixelPlane& other)
{
    if (this != &other) {
        // The copy locks only other and is finished before Swap locks both planes. The previous
        // content is released with tmp, after those locks are gone.
        PixelPlane tmp(other);
        Swap(tmp);
    }
    return *this;
}

PixelPlane& PixelPlane::operator=(PixelPlane&& other) noexcept
{
    if (this != &other)
        Swap(other);
    return *this;
}

void PixelPlane::SetProfile(const ProfilePtr& profile)
{
    if (profile_.get() != profile.get())
        profile_ = profile;
}

// The lock covers only the reading of the pointer. The result holds no reference, so it stays
// valid only while the slot or another holder keeps the channel.
DataChannel* PixelPlane::GetChannel(int id) const
{
    if (!ValidId(id))
        return nullptr;
    SpinGuard g(lock_);
    return channels_[id].get();
}

// Copy on write: a reference count above 1 means another holder, which keeps the old channel while
// the slot gets the copy. A pointer fetched earlier with GetChannel may then refer to a channel
// this plane no longer holds.
DataChannel* PixelPlane::GetChannelForWrite(int id)
{
    if (!ValidId(id))
        return nullptr;
    SpinGuard g(lock_);
    ChannelPtr& slot = channels_[id];
    if (!slot)
        return nullptr;
    // The copy is built before the slot changes, so a failing allocation
    // leaves the slot as it was.
    if (slot.RefCount() > 1)
        slot = ChannelPtr(new DataChannel(*slot));
    return slot.get();
}

// Only a shared channel is replaced by a blank one. An unshared channel comes back with its old
// samples, so the caller must write all of it.
DataChannel* PixelPlane::GetChannelForOverwrite(int id)
{
    if (!ValidId(id))
        return nullptr;
    SpinGuard g(lock_);
    ChannelPtr& slot = channels_[id];
    if (!slot)
        return nullptr;
    if (slot.RefCount() > 1)
        slot = ChannelPtr(new DataChannel(slot->size(), slot->type()));
    return slot.get();
}

// Expects the lock to be held and channelCount_ to be updated already. Adding type -2 to a plane
// of -1 channels gives 0, and 0 then stays until the plane has a single channel or RemoveChannel
// finds one type again.
void PixelPlane::noteChannelAdded(int type)
{
    if (channelCount_ == 1)
        commonType_ = type;
    else if (type != commonType_)
        commonType_ = 0;
}

void PixelPlane::SetChannel(int id, const DataChannel& channel)
{
    if (!ValidId(id))
        return;
    // Built before locking, so a failed allocation changes nothing.
    ChannelPtr fresh(new DataChannel(channel));
    SpinGuard g(lock_);
    // Counted only when the slot was empty, so this test must come before the move below.
    if (!channels_[id])
        ++channelCount_;
    channels_[id] = std::move(fresh);
    // A sole channel defines the plane's size. For a further one nothing compares sizes, so the
    // caller must pass a channel of the plane's size.
    if (channelCount_ == 1) {
        setTileGrid(channel.size());
        commonType_ = channel.type();
    } else if (channel.type() != commonType_) {
        commonType_ = 0;
    }
}

void PixelPlane::AddChannel(int id, int type)
{
    if (!ValidId(id))
        return;
    // The new channel is built outside the lock (a converted copy of a large
    // channel takes a while); the slot is only swapped under it. Writers of
    // a plane come from one thread, so the slot cannot change in between.
    ChannelPtr old;
    QSize size;
    {
        SpinGuard g(lock_);
        if (channels_[id] && channels_[id]->type() == type)
            return;
        // This reference keeps the source channel alive during the conversion outside the lock.
        old = channels_[id];
        size = size_;
    }
    ChannelPtr fresh(old ? new DataChannel(*old, type) : new DataChannel(size, type));
    SpinGuard g(lock_);
    if (!channels_[id])
        ++channelCount_;
    channels_[id] = std::move(fresh);
    noteChannelAdded(type);
}

void PixelPlane::RemoveChannel(int id)
{
    if (!ValidId(id))
        return;
    // Declared before the guard and so destroyed after it: the channel is released once the lock
    // is free.
    ChannelPtr old;
    SpinGuard g(lock_);
    if (!channels_[id])
        return;
    old.Swap(channels_[id]);
    --channelCount_;
    if (channelCount_ == 0) {
        commonType_ = 0;
    } else if (commonType_ == 0) {
        // Only a mixed plane needs the scan, since removing from a uniform one leaves it uniform.
        // With types -1, -1 and -2, removing the last one restores -1. Slot 0 is not considered.
        int t = 0;
        bool same = true;
        for (int i = 1; i < kSlots && same; ++i) {
            if (!channels_[i])
                continue;
            if (t == 0)
                t = channels_[i]->type();
            else if (channels_[i]->type() != t)
                same = false;
        }
        if (same)
            commonType_ = t;
    }
}

bool PixelPlane::HasChannel(int id) const
{
    if (!ValidId(id))
        return false;
    SpinGuard g(lock_);
    return bool(channels_[id]);
}

uint32_t PixelPlane::GetChannelMask(uint32_t filter) const
{
    uint32_t m = 0;
    SpinGuard g(lock_);
    for (int i = 0; i < kSlots; ++i)
        if (channels_[i] && (filter & (1u << i)))
            m |= 1u << i;
    return m;
}

int PixelPlane::GetChannelType(int id) const
{
    if (!ValidId(id))
        return 0;
    SpinGuard g(lock_);
    if (id == 0)
        return commonType_;
    return channels_[id] ? channels_[id]->type() : 0;
}

// An extra channel of another type makes the stored value 0 although the colours agree: 8-bit RGB
// with a float mask still gives -1 here.
int PixelPlane::GetCommonType() const
{
    SpinGuard g(lock_);
    if (commonType_ != 0)
        return commonType_;
    int t = 0;
    for (int i = 1; i <= 12; ++i) {
        if (!channels_[i])
            continue;
        if (t == 0)
            t = channels_[i]->type();
        else if (channels_[i]->type() != t)
            return 0;
    }
    return t;
}

PixelFormat PixelPlane::GetPixelFormat(uint32_t filter) const
{
    PixelFormat f;
    SpinGuard g(lock_);
    // Slot 0 never appears in the result, because the format's AddChannel refuses id 0.
    for (int i = 0; i < kSlots && f.Count() < PixelFormat::kMaxChannels; ++i)
        if (channels_[i] && (filter & (1u << i)))
            f.AddChannel(i, channels_[i]->type());
    return f;
}

void PixelPlane::Resize(const QSize& size, bool keepContent)
{
    PixelPlane tmp;
    {
        SpinGuard g(lock_);
        tmp.setTileGrid(size);
        tmp.channelCount_ = channelCount_;
        tmp.commonType_ = commonType_;
        tmp.palette_ = palette_;
        tmp.profile_ = profile_;
        for (int i = 0; i < kSlots; ++i) {
            const ChannelPtr& c = channels_[i];
            if (!c)
                continue;
            // A channel that already has the new size is shared as it is, whatever keepContent
            // says.
            if (c->size() == size) {
                tmp.channels_[i] = c;
            } else if (keepContent) {
                // A private tile-sharing copy, resized; the old channel keeps
                // its size for everybody else.
                ChannelPtr copy(new DataChannel(*c));
                copy->resize(size, true);
                tmp.channels_[i] = std::move(copy);
            } else {
                tmp.channels_[i] = ChannelPtr(new DataChannel(size, c->type()));
            }
        }
        // Swapped member by member because Swap would take the lock already held here. Until this
        // point the plane is unchanged, so an exception while building tmp leaves it intact.
        std::swap(size_, tmp.size_);
        std::swap(tilesAcross_, tmp.tilesAcross_);
        std::swap(tilesDown_, tmp.tilesDown_);
        std::swap(channelCount_, tmp.channelCount_);
        std::swap(commonType_, tmp.commonType_);
        palette_.Swap(tmp.palette_);
        profile_.Swap(tmp.profile_);
        for (int i = 0; i < kSlots; ++i)
            channels_[i].Swap(tmp.channels_[i]);
    }
    // tmp releases the old channels here, outside the lock.
}

void PixelPlane::Swap(PixelPlane& other)
{
    // Without this test the second guard would wait forever on the lock the first one holds.
    if (this == &other)
        return;
    SpinGuard g1(lock_);
    SpinGuard g2(other.lock_);
    std::swap(size_, other.size_);
    std::swap(tilesAcross_, other.tilesAcross_);
    std::swap(tilesDown_, other.tilesDown_);
    std::swap(channelCount_, other.channelCount_);
    std::swap(commonType_, other.commonType_);
    palette_.Swap(other.palette_);
    profile_.Swap(other.profile_);
    for (int i = 0; i < kSlots; ++i)
        channels_[i].Swap(other.channels_[i]);
}

void PixelPlane::SwapChannels(int id, PixelPlane& other, int otherId)
{
    if (!ValidId(id) || !ValidId(otherId))
        return;
    // Within one plane a single guard must do, as the lock cannot be taken twice.
    if (&other == this) {
        if (id == otherId)
            return;
        SpinGuard g(lock_);
        channels_[id].Swap(channels_[otherId]);
        return;
    }
    SpinGuard g1(other.lock_);
    SpinGuard g2(lock_);
    channels_[id].Swap(other.channels_[otherId]);
}

// An empty plane or a null profile suits anything. Otherwise the colour channels must form exactly
// one model: red, green and blue ask for an RGB profile, with or without alpha, but red and green
// alone give false.
bool PixelPlane::IsProfileCompatible(const ProfilePtr& profile) const
{
    if ((size_.width() == 0 && size_.height() == 0) || !profile)
        return true;
    const uint32_t colours = GetChannelMask(kColorChannelsMask);
    uint32_t need = 0;
    switch (colours) {
    case kColorsGray: need = CMM::kSpaceGray; break;
    case kColorsRGB:
    case kMaskIndexed: need = CMM::kSpaceRgb; break;
    case kColorsCMYK: need = CMM::kSpaceCmyk; break;
    case kColorsLab: need = CMM::kSpaceLab; break;
    default: return false;
    }
    return profile->ColorSpace() == need;
}

} // namespace Zorpa::DataStorage
