/*
 * Fills a window of texture nodes with texels from one level of an image pyramid and places them
 * on screen through a projective matrix. SetSource finds or makes a cache entry, shared between
 * grids through a registry, and the entry settles the texture format and colour conversion. Update
 * then places the nodes, carries over textures that still serve, uploads stale nodes within a time
 * budget and returns how many are left. Invalidate and OnSourceUpdated turn nodes stale again. In
 * a node's flags, bit 0 means its upload is finished and bit 1 makes CollectUndrawn pass it over.
 */
#include "dataview/gpu/TextureGrid.h"

#include "core/JobsPool.h"
#include "datastorage/DataPyramid.h"
#include "dataview/gpu/GPUDevice.h"
#include "dataview/gpu/GpuLog.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Zorpa::GPU {

using DataStorage::DataPyramid;
using DataStorage::kChannelAlpha;
using DataStorage::PixelFormat;

namespace {

// Grids that show the same pyramid and channels find their common entry here. The list holds one
// reference of its own to each entry, which detachEntry has to count.
std::vector<cTextureGrid::sCacheEntry::ptr_t>& registry()
{
    static std::vector<cTextureGrid::sCacheEntry::ptr_t> r;
    return r;
}

// v & (v - 1) clears the lowest set bit, so the loop runs once per set bit: 12 becomes 8, then 0,
// giving 2.
int popcount(uint32_t v)
{
    int n = 0;
    for (; v; v &= v - 1)
        ++n;
    return n;
}

// An empty mask gives 0, the same answer as a mask with bit 0 set, so callers test the mask first.
int lowestId(uint32_t mask)
{
    for (int i = 0; i < 32; ++i)
        if (mask & (1u << i))
            return i;
    return 0;
}

// Rounds halves away from zero.
float roundAway(double v) { return float(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }

// Each entry is a channel id and a sample type, in the order they lie in the pixel. PixelFormat
// gets a bare pointer, so the {-1, 0} pair has to close the list.
PixelFormat formatOf(const std::vector<std::pair<int, int>>& entries)
{
    std::vector<PixelFormat::Pair> list;
    for (const auto& e : entries)
        list.push_back({e.first, e.second});
    list.push_back({-1, 0});
    return PixelFormat(list.data());
}

} // namespace

cTextureGrid::sCacheEntry::~sCacheEntry() = default;

// Drops whatever was derived from the former settings, then works out format, channels and
// transform from level 0 and the shown mask. The converted tiles must go too, since they were made
// with the old transform. transaction, shownMask and monitor are stored before the early return,
// so SetSource can compare them even for an empty pyramid.
void cTextureGrid::sCacheEntry::Prepare(int trans, int shown, const CMM::cProfile::ptr_t& mon)
{
    transaction = trans;
    shownMask = shown;
    monitor = mon;
    levelCache.clear();
    converter = CMM::cProcessing::ptr_t();
    textureFormat = None;
    texelFormat = PixelFormat();
    singleChannel = 0;
    invertInk = false;
    palette = false;
    hiddenRGB = false;
    hiddenMask = 0;
    sourceFormat = PixelFormat();
    if (!pyramid || pyramid->NumLevels() == 0)
        return;
    const auto& level0 = pyramid->GetLevel(0);
    const uint32_t k = level0.GetChannelMask(DataStorage::kPlaneChannelsMask);
    uint32_t extras = k & DataStorage::kExtraChannelsMask;
    // A texel has room for one extra channel, and the lowest id wins: with 13 and 15 both present
    // only 13 is kept.
    if (popcount(extras) > 1)
        extras = 1u << lowestId(extras);
    const uint32_t colour = k & DataStorage::kColorChannelsMask;
    const bool hasAlpha = (extras & (1u << DataStorage::kChannelAlpha)) != 0;
    const int model = colour ? CMM::ModelFromChannelMask(colour) : CMM::ModelNone;
    const uint32_t s = uint32_t(shown) & DataStorage::kColorChannelsMask;
    auto typeOf = [&](int id) { return level0.GetChannelType(id); };

    switch (model) {
    case CMM::ModelGray:
        textureFormat = hasAlpha ? A8L8 : L8;
        texelFormat = hasAlpha ? formatOf({{1, -1}, {kChannelAlpha, -1}}) : formatOf({{1, -1}});
        singleChannel = 1;
        break;
    case CMM::ModelRgb:
    case CMM::ModelCmyk:
    case CMM::ModelLab: {
        // A single shown colour channel is drawn as luminance straight from its samples. The break
        // leaves converter null, so no profile is applied to it.
        if (popcount(s) == 1) {
            const int id = lowestId(s);
            textureFormat = hasAlpha ? A8L8 : L8;
            texelFormat = hasAlpha ? formatOf({{id, -1}, {kChannelAlpha, -1}}) : formatOf({{id, -1}});
            singleChannel = id;
            // High ink values mean dark, high luminance means bright, so Upload has to flip the
            // samples of a lone ink channel.
            invertInk = model == CMM::ModelCmyk;
            break;
        }
        textureFormat = hasAlpha ? A8R8G8B8 : X8R8G8B8;
        // Channels 4, 3, 2 come first, so the bytes lie in memory as blue, green, red, as an
        // A8R8G8B8 texel does on a little-endian machine. Id 0 holds the place of the unused
        // fourth byte.
        const PixelFormat dst = hasAlpha ? formatOf({{4, -1}, {3, -1}, {2, -1}, {kChannelAlpha, -1}})
                                         : formatOf({{4, -1}, {3, -1}, {2, -1}, {0, -1}});
        // Channels the image has but the view leaves out: with colour bits 2, 3 and 4 and shown
        // bits 2 and 3, hidden is bit 4.
        const uint32_t hidden = colour & ~s;
        std::vector<std::pair<int, int>> srcIds;
        for (int id = 1; id <= 12; ++id)
            if (colour & (1u << id))
                srcIds.push_back({id, typeOf(id)});
        if (hasAlpha)
            srcIds.push_back({13, typeOf(13)});
        const PixelFormat src = formatOf(srcIds);
        // RGB needs a transform only if both profiles exist and are different objects. The test
        // compares pointers, so two separate objects with equal contents still go through the
        // colour engine.
        const bool needsTransform =
            model != CMM::ModelRgb || (pyramid->Profile() && mon && pyramid->Profile().get() != mon.get());
        if (needsTransform) {
            // Without an image or a monitor profile the colour engine takes
            // the model's own profile and sRGB, so CMYK and Lab still show.
            converter = CMM::CreateCMMProcessing(src, pyramid->Profile(), dst, mon);
            // A transform mixes its input channels, so hidden ones can't be masked in its output.
            // They are remembered here, with the source layout, for convertWithNeutral to
            // overwrite before the conversion.
            hiddenMask = hidden;
            sourceFormat = src;
        }
        // Reached both when no transform is needed and when none could be made. Hidden channels
        // are then masked in the texel format itself, as no mixing takes place.
        if (!converter) {
            texelFormat = hidden ? dst.MaskedOut(hidden) : dst;
            hiddenRGB = hidden != 0 && model == CMM::ModelRgb;
            if (model != CMM::ModelRgb)
                qCWarning(lcDv, "No colour transform for the image: channels shown as they are");
        } else {
            texelFormat = dst;
        }
        break;
    }
    // Upload turns the indices into 32-bit texels through the palette, so texelFormat stays at its
    // default here.
    case CMM::ModelIndexed:
        textureFormat = A8R8G8B8;
        palette = true;
        // The palette's entries (not the pixels) go through the transform
        // into the monitor profile.
        if (pyramid->Profile() && mon && pyramid->Profile().get() != mon.get())
            converter = CMM::CreateCMMProcessing(PixelFormat::Bgra8(), pyramid->Profile(), PixelFormat::Bgra8(), mon);
        break;
    default:
        // An image with no colour channel but one extra of id 13 to 16 is shown as an alpha-only
        // texture. Other sets keep textureFormat at None, which makes IsValid false.
        if (!colour && extras && lowestId(extras) >= 13 && lowestId(extras) <= 16) {
            textureFormat = A8;
            texelFormat = formatOf({{lowestId(extras), -1}});
            singleChannel = lowestId(extras);
        }
        break;
    }
    if (textureFormat == None)
        qCWarning(lcDv, "Unsupported channel set format");
}

// Converts tr with the hidden channels set to a neutral value first. The out buffer is one cache
// tile with a fixed row stride of 64 * 4 bytes, so tr must be at most 64 pixels each way. A
// narrower tile at the image's edge leaves the rest of each row as the caller filled it.
void cTextureGrid::sCacheEntry::convertWithNeutral(const DataStorage::DataPyramidLevel& lv, const IRect& tr,
                                                   uint8_t* out) const
{
    // Gather the pixels, overwrite the hidden channels, convert row by row.
    const int ps = sourceFormat.PixelSize();
    // The pixels are packed without row padding, so pixel p starts at p * ps whatever its row, and
    // the loop below needs no row arithmetic.
    std::vector<uint8_t> gather(size_t(ps) * size_t(tr.Width()) * size_t(tr.Height()));
    lv.GetData(tr, gather.data(), ps * tr.Width(), sourceFormat);
    const bool lab =
        CMM::ModelFromChannelMask(sourceFormat.ChannelMask() & DataStorage::kColorChannelsMask) == CMM::ModelLab;
    for (int i = 0; i < sourceFormat.Count(); ++i) {
        const int id = sourceFormat.Id(i);
        if (!(hiddenMask & (1u << id)))
            continue;
        const int type = sourceFormat.Type(i);
        const int off = sourceFormat.Offset(i);
        // Lab's encodings: L 0..100 over the sample range, a and b 0 at the
        // transform word 0x8000 (8-bit 128, 16-bit 0x8080, float 128 / 255).
        for (size_t p = 0; p < size_t(tr.Width()) * size_t(tr.Height()); ++p) {
            uint8_t* q = gather.data() + p * size_t(ps) + size_t(off);
            // The type codes give the sample size: -1 is one byte, -2 a 16-bit word, -3 a 32-bit
            // float. Samples of other types keep their value. Outside Lab the neutral value is 0,
            // which is no ink in CMYK and no light in RGB.
            if (type == -1) {
                *q = lab ? 128 : 0;
            } else if (type == -2) {
                // L at 32768 is the middle of the range, about 50. memcpy is used because a sample
                // inside a packed pixel need not be aligned for its type.
                const uint16_t v = lab ? (id == DataStorage::kChannelL ? 32768 : 32896) : 0;
                std::memcpy(q, &v, 2);
            } else if (type == -3) {
                const float v = lab ? (id == DataStorage::kChannelL ? 0.5f : 32768.0f / 65280.0f) : 0.0f;
                std::memcpy(q, &v, 4);
            }
        }
    }
    // Source rows are tr.Width() pixels apart but target rows are 64 texels apart, so the block
    // can't be converted in one call.
    for (int y = 0; y < tr.Height(); ++y)
        converter->Process(gather.data() + size_t(y) * size_t(ps) * size_t(tr.Width()), out + size_t(y) * 64 * 4,
                           tr.Width());
}

// Writes the pixels of rect into texels in the entry's texture format; on false the buffer is left
// untouched. Though const, the transform branch fills levelCache and counts conversions, so such
// calls must not run side by side. uploadNodes asks ReadsOnly before it uses the job pool.
bool cTextureGrid::sCacheEntry::Upload(int level, const IRect& rect, uint8_t* texels, int pitch) const
{
    if (textureFormat == None || !pyramid || level < 0 || level >= pyramid->NumLevels() || rect.IsEmpty())
        return false;
    const auto& lv = pyramid->GetLevel(level);
    if (palette) {
        if (!pyramid->Palette())
            return false;
        if (!converter) {
            lv.GetPaletteData(rect, reinterpret_cast<uint32_t*>(texels), pitch, *pyramid->Palette());
            return true;
        }
        // The transform runs on a copy, so the pyramid's own palette keeps its values for other
        // users and for the next call.
        DataStorage::DataPalette converted(*pyramid->Palette());
        converter->Process(pyramid->Palette()->Entries(), converted.Entries(), converted.Size());
        lv.GetPaletteData(rect, reinterpret_cast<uint32_t*>(texels), pitch, converted);
        return true;
    }
    if (converter) {
        // Through the level cache: convert the missing 64 x 64 tiles, then
        // copy the rectangle out of them.
        if (levelCache.size() != size_t(pyramid->NumLevels()))
            levelCache.assign(size_t(pyramid->NumLevels()), LevelCache());
        // The outer list has one slot per pyramid level, and a level gets its tiles only when it
        // is first uploaded from.
        LevelCache& lc = levelCache[size_t(level)];
        const QSize ls = lv.Size();
        // Rounded up so that a partial tile at the edge counts: a level of 130 x 70 has 3 tiles
        // across and 2 down. Tiles are stored row by row.
        const int across = (ls.width() + 63) / 64;
        const int down = (ls.height() + 63) / 64;
        if (lc.tiles.empty()) {
            lc.tilesAcross = across;
            lc.tiles.resize(size_t(across) * size_t(down));
        }
        // Pixels of rect beyond the level have no tile. The loops follow the clipped r, while
        // target offsets are still taken from rect, so texels outside the level are not written.
        const IRect r = rect.Intersected(IRect(0, 0, ls.width(), ls.height()));
        // The far edges are exclusive, hence the - 1: rows 0 to 64 touch tile row 0 only.
        for (int ty = r.y1 / 64; ty <= (r.y2 - 1) / 64; ++ty) {
            for (int tx = r.x1 / 64; tx <= (r.x2 - 1) / 64; ++tx) {
                CacheTile& tile = lc.tiles[size_t(ty) * size_t(across) + size_t(tx)];
                const IRect tr = IRect(tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64)
                                     .Intersected(IRect(0, 0, ls.width(), ls.height()));
                // A tile is converted whole even if rect needs a corner of it. Later uploads copy
                // from it until MarkStale clears valid or Prepare drops the cache.
                if (!tile.valid) {
                    tile.texels.assign(size_t(64 * 64 * 4), 0);
                    if (hiddenMask)
                        convertWithNeutral(lv, tr, tile.texels.data());
                    else
                        lv.GetDataConverted(tr, tile.texels.data(), 64 * 4, *converter);
                    // The fourth byte carries no alpha in this format, and it is set to 255 so
                    // that a read of it as alpha gives opaque.
                    if (textureFormat == X8R8G8B8)
                        for (size_t i = 3; i < tile.texels.size(); i += 4)
                            tile.texels[i] = 255;
                    tile.valid = true;
                    ++conversions;
                }
                // The source offset counts from the tile's corner, the target offset from rect's.
                // For a rect of x 50 to 80, tile 0 supplies 50 to 64 at column 0 and tile 1
                // supplies 64 to 80 at column 14.
                const IRect part = tr.Intersected(r);
                for (int y = part.y1; y < part.y2; ++y)
                    std::memcpy(texels + size_t(y - rect.y1) * pitch + size_t(part.x1 - rect.x1) * 4,
                                tile.texels.data() + size_t(y - tr.y1) * 64 * 4 + size_t(part.x1 - tr.x1) * 4,
                                size_t(part.Width()) * 4);
            }
        }
        return true;
    }
    lv.GetData(rect, texels, pitch, texelFormat);
    if (invertInk) {
        // Steps by whole texels and flips the first byte only, so the alpha byte of an A8L8 texel
        // stays as it is. An ink value of 200 becomes 55.
        const int step = TexelSize(textureFormat);
        for (int y = 0; y < rect.Height(); ++y)
            for (int x = 0; x < rect.Width(); ++x) {
                uint8_t& v = texels[size_t(y) * pitch + size_t(x) * step];
                v = uint8_t(255 - v);
            }
    }
    return true;
}

// Marks the converted tiles that the region touches, on each level that has any; their memory
// stays for the next conversion. The region is in level 0 pixels, the tiles in pixels of their own
// level.
void cTextureGrid::sCacheEntry::MarkStale(const DataStorage::RectList& region)
{
    for (size_t l = 0; l < levelCache.size(); ++l) {
        LevelCache& lc = levelCache[l];
        if (lc.tiles.empty())
            continue;
        const int step = 1 << l;
        const int down = int(lc.tiles.size()) / std::max(1, lc.tilesAcross);
        for (const auto& r : region.Rects()) {
            // Starts round down and ends round up, so a level pixel only partly covered still
            // counts. On level 2, x from 130 to 261 becomes 32 to 66, which marks tile columns 0
            // and 1.
            const int x1 = r.x1 / step, y1 = r.y1 / step;
            const int x2 = (r.x2 + step - 1) / step, y2 = (r.y2 + step - 1) / step;
            // The region may reach past the cached area, so tile indices are clamped to it on both
            // sides.
            for (int ty = std::max(0, y1 / 64); ty <= std::min(down - 1, (y2 - 1) / 64); ++ty)
                for (int tx = std::max(0, x1 / 64); tx <= std::min(lc.tilesAcross - 1, (x2 - 1) / 64); ++tx)
                    lc.tiles[size_t(ty) * size_t(lc.tilesAcross) + size_t(tx)].valid = false;
        }
    }
}

cTextureGrid::cTextureGrid() = default;

cTextureGrid::~cTextureGrid() { detachEntry(); }

int cTextureGrid::LiveEntryCount() { return int(registry().size()); }

// With a second grid attached the count is at least 3 and the entry stays listed for it. An
// additional reference to entry_ held by a caller would raise the count in the same way and keep
// an unused entry in the list.
void cTextureGrid::detachEntry()
{
    if (!entry_)
        return;
    auto& r = registry();
    // This grid and the registry: the last user leaves.
    if (entry_->RefCount() <= 2) {
        auto it =
            std::find_if(r.begin(), r.end(), [this](const sCacheEntry::ptr_t& e) { return e.get() == entry_.get(); });
        if (it != r.end())
            r.erase(it);
    }
    // Cleared last, because the search above compares against entry_.
    entry_ = sCacheEntry::ptr_t();
}

// The entry is looked up again only while needsSource_ is set. A different pyramid or channelMask
// does not set it by itself, so Invalidate has to come before a call that changes either.
bool cTextureGrid::SetSource(DataPyramid* pyramid, int channelMask, const CMM::cProfile::ptr_t& monitor)
{
    if (!pyramid || pyramid->NumLevels() == 0)
        return false;
    // A monitor profile that changed reaches the entry: it is prepared again.
    if (!needsSource_ && entry_ && entry_->pyramid == pyramid && entry_->monitor.get() != monitor.get())
        needsSource_ = true;
    if (needsSource_) {
        needsSource_ = false;
        const uint32_t present = pyramid->GetLevel(0).GetChannelMask(DataStorage::kColorChannelsMask);
        const uint32_t wanted = uint32_t(channelMask) & DataStorage::kColorChannelsMask;
        const int mPresent = present ? CMM::ModelFromChannelMask(present) : 0;
        const int mWanted = wanted ? CMM::ModelFromChannelMask(wanted) : 0;
        // The requested channels count only if they belong to the image's own colour model. A mask
        // of 0 or one for another model falls back to showing the colour channels present.
        const int shown = int(mPresent == mWanted && wanted ? wanted : present);
        auto& r = registry();
        sCacheEntry::ptr_t found;
        // The monitor profile is not part of the match. An entry found with a different one is
        // prepared again below, which affects the other grids that share it.
        for (const auto& e : r) {
            if (e->pyramid == pyramid &&
                (e->shownMask == shown ||
                 (popcount(uint32_t(e->shownMask)) == 1 && popcount(uint32_t(shown)) == 1 && e->shownMask == shown))) {
                found = e;
                break;
            }
        }
        if (found) {
            if (found.get() != entry_.get()) {
                sCacheEntry::ptr_t keep = found;
                detachEntry();
                entry_ = keep;
            }
            // Transactions 0 and -1 never force a new Prepare. If two grids are invalidated with
            // transaction 7, the first call stores 7 in the shared entry; the second finds it
            // there and keeps the tiles converted meanwhile.
            if ((transaction_ != 0 && transaction_ != -1 && transaction_ != entry_->transaction) ||
                entry_->shownMask != shown || entry_->monitor.get() != monitor.get())
                entry_->Prepare(transaction_ > 0 ? transaction_ : 0, shown, monitor);
        } else {
            detachEntry();
            entry_ = sCacheEntry::ptr_t(new sCacheEntry(pyramid));
            entry_->Prepare(0, shown, monitor);
            r.push_back(entry_);
        }
    }
    return IsValid();
}

bool cTextureGrid::IsValid() const
{
    return entry_ && entry_->pyramid && entry_->pyramid->NumLevels() > 0 && entry_->textureFormat != None;
}

// Without a transform the texels come from the image's samples with no profile applied. An invalid
// grid answers false.
bool cTextureGrid::IsProfileIndependent() const { return IsValid() && !entry_->converter; }

bool cTextureGrid::HasTextures() const
{
    for (const auto& n : nodes_)
        if (n.texture && n.texture->IsCreated())
            return true;
    return false;
}

int cTextureGrid::GetTextureFormat() const { return entry_ ? entry_->textureFormat : int(None); }

// Gives a node's area in level pixels; with nodeRange_.x1 at 3, column 2 starts at 5 * kNode.
// Nodes on the image's edge come out smaller and nodes beyond it empty. bounds_ and nodeRange_
// must be current before this is called.
IRect cTextureGrid::nodeImageRect(int column, int row) const
{
    const int x = (nodeRange_.x1 + column) * kNode;
    const int y = (nodeRange_.y1 + row) * kNode;
    return IRect(x, y, x + kNode, y + kNode).Intersected(bounds_);
}

// Recomputes corners and screen box of each node for a new transform without touching its texels,
// so moving the view alone costs no upload.
void cTextureGrid::placeNodes(const ProjectiveMatrix& tf)
{
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            sNodeInfo& n = nodes_[size_t(r * columns_ + c)];
            // Bit 1 refers to the old position; once it is cleared, CollectUndrawn reports the
            // node at its new place. Bit 0 stays, as the texels are still right.
            n.flags &= ~2;
            const IRect ir = nodeImageRect(c, r);
            if (ir.IsEmpty()) {
                n.screenBox = IRect();
                n.size[0] = n.size[1] = 0;
                continue;
            }
            n.size[0] = ir.Width();
            n.size[1] = ir.Height();
            const double px[4] = {double(ir.x1), double(ir.x2), double(ir.x2), double(ir.x1)};
            const double py[4] = {double(ir.y1), double(ir.y1), double(ir.y2), double(ir.y2)};
            float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
            for (int i = 0; i < 4; ++i) {
                double ox, oy;
                tf.Map(px[i], py[i], ox, oy);
                // Neighbouring nodes map their common corner from the same point and round it the
                // same way, so they meet without a gap.
                n.corners[2 * i] = roundAway(ox);
                n.corners[2 * i + 1] = roundAway(oy);
                minX = std::min(minX, n.corners[2 * i]);
                maxX = std::max(maxX, n.corners[2 * i]);
                minY = std::min(minY, n.corners[2 * i + 1]);
                maxY = std::max(maxY, n.corners[2 * i + 1]);
            }
            IRect box(int(std::floor(minX)), int(std::floor(minY)), int(std::ceil(maxX)), int(std::ceil(maxY)));
            // A node squeezed below a pixel still gets a box one pixel wide: 40 to 40 becomes 40
            // to 41. An empty box would make CollectUndrawn skip it.
            if (box.x2 == box.x1)
                box.x2 = box.x1 + 1;
            if (box.y2 == box.y1)
                box.y2 = box.y1 + 1;
            n.screenBox = box;
        }
    }
}

// Orders the stale nodes for upload in batches. The queue stays empty if no rate has been measured
// yet (batchSize_ below 0) or if the stale nodes fit in one batch; Update then uploads them in one
// go.
void cTextureGrid::buildQueue()
{
    queue_.clear();
    if (batchSize_ < 0 || batchSize_ >= staleCount_)
        return;
    const int cc = columns_ / 2;
    const int cr = rows_ / 2;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            const sNodeInfo& n = nodes_[size_t(r * columns_ + c)];
            const IRect ir = nodeImageRect(c, r);
            if ((n.flags & 1) || ir.IsEmpty())
                continue;
            // The key is the squared distance from the middle node, so the centre of the view
            // fills first. With 5 columns, column 0 in the middle row has key 4 and column 1 has
            // key 1.
            queue_.push_back({(r - cr) * (r - cr) + (c - cc) * (c - cc), ir, r * columns_ + c});
        }
    }
    std::stable_sort(queue_.begin(), queue_.end(), [](const QueueEntry& a, const QueueEntry& b) {
        if (a.key != b.key)
            return a.key < b.key;
        if (a.rect.y1 != b.rect.y1)
            return a.rect.y1 < b.rect.y1;
        return a.rect.x1 < b.rect.x1;
    });
}

// Aims at the number of nodes that upload in 33 ms, between 5 and 500. Only a full batch with a
// measurable time is counted. For a batch of 20, 11 ms gives 60 at once; 66 ms gives a rate of 10
// and the mean, 15. At 200 ms the rate is under half the batch and the size stays 20, so a single
// stall doesn't shrink it.
int cTextureGrid::AdaptBatchSize(int batchSize, int n, int elapsedMs)
{
    if (n != batchSize || elapsedMs <= 0)
        return batchSize;
    const int rate = std::clamp(n * 33 / elapsedMs, 5, 500);
    if (rate > batchSize)
        return rate;
    if (rate >= batchSize / 2)
        return (batchSize + rate) / 2;
    return batchSize;
}

// Range is in nodes, not pixels. An unchanged range, level and filter pair at most moves the
// nodes; otherwise the grid is built or rebuilt around the textures it has. Each way ends at the
// upload step, and the result is the number of nodes still stale.
int cTextureGrid::Update(const IRect& range, int level, double scaleX, double scaleY, const ProjectiveMatrix& tf,
                         int minFilter, int magFilter, bool shareUniform)
{
    if (!entry_ || !entry_->pyramid || level < 0 || level >= entry_->pyramid->NumLevels())
        return 0;
    shareUniform_ = shareUniform;
    const QSize ls = entry_->pyramid->GetLevel(level).Size();
    const IRect levelRect(0, 0, ls.width(), ls.height());
    // Screen bounds of the level.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    const double cx[4] = {0.0, double(ls.width()), double(ls.width()), 0.0};
    const double cy[4] = {0.0, 0.0, double(ls.height()), double(ls.height())};
    for (int i = 0; i < 4; ++i) {
        double ox, oy;
        tf.Map(cx[i], cy[i], ox, oy);
        minX = std::min(minX, ox);
        maxX = std::max(maxX, ox);
        minY = std::min(minY, oy);
        maxY = std::max(maxY, oy);
    }
    const IRect screen(int(std::floor(minX)), int(std::floor(minY)), int(std::ceil(maxX)), int(std::ceil(maxY)));
    transform_ = tf;

    // The test on columns_ keeps a first call, when no nodes exist yet, from passing as unchanged.
    const bool sameRange = range == nodeRange_ && level == level_ && columns_ > 0;
    if (sameRange && minFilter == minFilter_ && magFilter == magFilter_) {
        if (!(levelRect == bounds_ && scaleX == scale_[0] && scaleY == scale_[1] && screen == screenBounds_)) {
            bounds_ = levelRect;
            scale_[0] = scaleX;
            scale_[1] = scaleY;
            screenBounds_ = screen;
            placeNodes(tf);
        }
    } else {
        bounds_ = levelRect;
        screenBounds_ = screen;
        // An empty range still gets one node, so the grid is never without nodes once it has been
        // set up.
        const int newCols = std::max(1, range.Width());
        const int newRows = std::max(1, range.Height());
        if (columns_ == 0) {
            nodeRange_ = IRect(range.x1, range.y1, range.x1 + newCols, range.y1 + newRows);
            level_ = level;
            scale_[0] = scaleX;
            scale_[1] = scaleY;
            minFilter_ = minFilter;
            magFilter_ = magFilter;
            columns_ = newCols;
            rows_ = newRows;
            nodes_.clear();
            nodes_.resize(size_t(columns_ * rows_));
            for (auto& n : nodes_)
                n.texture = std::make_unique<cTexture>();
            placeNodes(tf);
            staleCount_ = columns_ * rows_;
            buildQueue();
        } else {
            if (minFilter != minFilter_ || magFilter != magFilter_) {
                minFilter_ = minFilter;
                magFilter_ = magFilter;
                for (auto& n : nodes_)
                    if (n.texture)
                        n.texture->SetFilters(minFilter, magFilter);
                // Only the filters changed: the nodes, their texels and the queue remain valid, so
                // the rebuilding below is skipped.
                if (sameRange) {
                    scale_[0] = scaleX;
                    scale_[1] = scaleY;
                    placeNodes(tf);
                    goto upload;
                }
            }
            scale_[0] = scaleX;
            scale_[1] = scaleY;
            const IRect newRange(range.x1, range.y1, range.x1 + newCols, range.y1 + newRows);
            const IRect overlap = nodeRange_.Intersected(newRange);
            std::vector<sNodeInfo> old;
            old.swap(nodes_);
            const IRect oldRange = nodeRange_;
            const int oldCols = columns_;
            nodes_.resize(size_t(newCols * newRows));
            columns_ = newCols;
            rows_ = newRows;
            // Counted as wholly stale at first; each node carried over with its texels takes one
            // off.
            staleCount_ = newCols * newRows;
            std::vector<std::unique_ptr<cTexture>> spares;
            if (level == level_ && !overlap.IsEmpty() && overlap.x1 < overlap.x2 && overlap.y1 < overlap.y2) {
                // Scrolling: overlapping nodes keep their textures and texels.
                const size_t maxSpares = size_t(std::min({newCols * newRows, int(old.size()), 256}));
                // The same node has a different index in each grid. When columns 0 to 4 scroll to
                // 1 to 5, column 1 moves from index 1 to index 0 of its row.
                for (int r = overlap.y1; r < overlap.y2; ++r) {
                    for (int c = overlap.x1; c < overlap.x2; ++c) {
                        sNodeInfo& from = old[size_t((r - oldRange.y1) * oldCols + (c - oldRange.x1))];
                        sNodeInfo& to = nodes_[size_t((r - newRange.y1) * newCols + (c - newRange.x1))];
                        to.texture = std::move(from.texture);
                        to.flags = from.flags & 1;
                        if (to.flags & 1)
                            --staleCount_;
                    }
                }
                // Textures that scrolled out of the window serve the nodes that scrolled in, which
                // saves making new ones. Only those with a backend texture are worth keeping, up
                // to maxSpares.
                for (auto& n : old) {
                    if (!n.texture)
                        continue;
                    if (n.texture->IsCreated() && spares.size() < maxSpares)
                        spares.push_back(std::move(n.texture));
                    else
                        n.texture.reset();
                }
                // No node may be left without a texture object, since lockNode dereferences it
                // unchecked.
                for (auto& n : nodes_) {
                    if (!n.texture) {
                        if (!spares.empty()) {
                            n.texture = std::move(spares.back());
                            spares.pop_back();
                        } else {
                            n.texture = std::make_unique<cTexture>();
                        }
                    }
                }
            } else {
                // Another level: texture objects are reused index by index so
                // their backend textures are locked again, not made anew.
                level_ = level;
                // Also taken when the level is the same but the ranges don't overlap. The flags go
                // to 0 because the old texels show other pixels. Old textures beyond the new node
                // count are destroyed with the old list.
                for (size_t i = 0; i < nodes_.size(); ++i) {
                    if (i < old.size() && old[i].texture)
                        nodes_[i].texture = std::move(old[i].texture);
                    else
                        nodes_[i].texture = std::make_unique<cTexture>();
                    nodes_[i].flags = 0;
                }
            }
            for (auto& n : nodes_)
                n.texture->SetFilters(minFilter_, magFilter_);
            // Set before the two calls below, which both find their nodes' pixels through
            // nodeRange_.
            nodeRange_ = newRange;
            placeNodes(tf);
            buildQueue();
        }
    }
upload:
    if (staleCount_ == 0)
        return 0;
    QElapsedTimer timer;
    timer.start();
    if (!queue_.empty() && batchSize_ >= 0) {
        const int n = std::min(batchSize_, int(queue_.size()));
        std::vector<std::pair<int, IRect>> work;
        work.reserve(size_t(n));
        // An entry may have been queued before its node was uploaded, so the flag is looked at
        // again.
        for (int i = 0; i < n; ++i)
            if (!(nodes_[size_t(queue_[size_t(i)].node)].flags & 1))
                work.emplace_back(queue_[size_t(i)].node, queue_[size_t(i)].rect);
        const int done = uploadNodes(work, shareUniform);
        batchSize_ = AdaptBatchSize(batchSize_, n, int(timer.elapsed()));
        // Entries leave the queue even if their node could not be locked. Such a node still counts
        // as stale and returns when the queue is rebuilt.
        queue_.erase(queue_.begin(), queue_.begin() + n);
        staleCount_ = std::max(0, staleCount_ - done);
        // Rebuilds early when the queue is nearly used up but many nodes are stale outside it:
        // with a batch of 20, at most 20 queued and more than 30 stale.
        if (int(queue_.size()) <= batchSize_ && staleCount_ > batchSize_ * 3 / 2)
            buildQueue();
        if (queue_.empty() && staleCount_ > 0)
            buildQueue();
        return staleCount_;
    }
    std::vector<std::pair<int, IRect>> work;
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            const IRect ir = nodeImageRect(c, r);
            if (!ir.IsEmpty() && !(nodes_[size_t(r * columns_ + c)].flags & 1))
                work.emplace_back(r * columns_ + c, ir);
        }
    }
    const int remaining = int(work.size()) - uploadNodes(work, shareUniform);
    const qint64 t = timer.elapsed();
    // The first slow full upload sets the batch size: 400 nodes in 330 ms give 40. staleCount_
    // must still hold the count from before the upload, so it is updated afterwards.
    if (batchSize_ < 0 && t > 33)
        batchSize_ = std::clamp(int(staleCount_ * 33 / t), 5, 500);
    staleCount_ = remaining;
    return staleCount_;
}

// Locks the existing backend texture if its format fits and no uniform sharing is involved;
// otherwise sets the texture up anew. On false the node keeps its stale flag and is tried again by
// a later Update.
bool cTextureGrid::lockNode(sNodeInfo& node, cTexture::sLock& lock, bool shareUniform)
{
    int format = entry_->textureFormat;
    // uploadNodes uses the same fallback for its staging rows, and the two must agree on the texel
    // size.
    if (format == None)
        format = L8;
    cTexture& t = *node.texture;
    if (t.IsCreated() && t.Format() == format && t.UniformCode() == 0 && !shareUniform)
        return t.LockRect(lock, IRect(0, 0, t.Width(), t.Height()), false);
    t.Setup(kNode, kNode, format, 1, false, minFilter_, magFilter_);
    t.SetFilters(minFilter_, magFilter_);
    return t.Lock(lock, shareUniform);
}

// Pads what Upload wrote, unlocks the texture and marks the node as done. The padding has to come
// before Unlock, while the locked memory may be written. A node whose Upload failed is marked as
// done too, so it is not tried on each Update.
void cTextureGrid::finishNode(sNodeInfo& node, cTexture::sLock& lock, const IRect& rect, bool written)
{
    cTexture& t = *node.texture;
    const int w = rect.Width();
    const int h = rect.Height();
    const int ts = TexelSize(t.Format());
    if (written) {
        // In a uniform node, texels outside the image take the value of the first texel, so that
        // the whole texture holds one value.
        if (lock.mode != 0) {
            // An edge node of a uniform area stays uniform.
            for (int y = 0; y < lock.rows; ++y)
                for (int x = 0; x < t.Width(); ++x)
                    if (x >= w || y >= h)
                        std::memcpy(lock.texels + size_t(y) * lock.pitch + size_t(x) * ts, lock.texels, size_t(ts));
        }
        // Repeat the last column and row once, so that a linear filter at the
        // image's edge reads the edge, not an unwritten (or borrowed) texel;
        // a uniform node stays uniform.
        if (w < t.Width())
            for (int y = 0; y < h; ++y)
                std::memcpy(lock.texels + size_t(y) * lock.pitch + size_t(w) * ts,
                            lock.texels + size_t(y) * lock.pitch + size_t(w - 1) * ts, size_t(ts));
        // Copies w + 1 texels so that the corner beyond both edges is filled as well; this relies
        // on the extra column having been written first.
        if (h < lock.rows)
            std::memcpy(lock.texels + size_t(h) * lock.pitch, lock.texels + size_t(h - 1) * lock.pitch,
                        size_t(std::min(w + 1, t.Width()) * ts));
    } else {
        lock.mode = -666;
    }
    t.Unlock(lock);
    node.flags = 1;
}

// Uploads the listed nodes and returns how many were finished, leaving out those that could not be
// locked. Without a current device nothing is done and the nodes stay stale.
int cTextureGrid::uploadNodes(const std::vector<std::pair<int, IRect>>& work, bool shareUniform)
{
    if (work.empty() || !GPUDevice::Current())
        return 0;
    int done = 0;
    // An entry that writes its tile cache in Upload has to go node by node. A single node goes the
    // same way, straight into the locked texture, as there is nothing to share out.
    if (!entry_->ReadsOnly() || work.size() == 1) {
        for (const auto& [index, rect] : work) {
            sNodeInfo& node = nodes_[size_t(index)];
            cTexture::sLock lock;
            if (!lockNode(node, lock, shareUniform))
                continue;
            finishNode(node, lock, rect, entry_->Upload(level_, rect, lock.texels, lock.pitch));
            ++done;
        }
        return done;
    }
    // The entry only reads the pyramid: the texels of a run of nodes are
    // written side by side on the job pool into one staging block, then each
    // node is locked, filled from it and unlocked here. The level's area is
    // brought up to date first, itself on the pool.
    const auto& level = entry_->pyramid->GetLevel(level_);
    IRect all;
    for (const auto& w : work)
        all.Unite(w.second);
    // The channels returned are not used: the calls bring the level up to date, so that the
    // parallel jobs below only have to read it.
    const uint32_t mask = level.GetChannelMask();
    for (int id = 1; id <= 16; ++id)
        if (mask & (1u << id))
            level.GetChannel(all, id);
    int format = entry_->textureFormat;
    if (format == None)
        format = L8;
    const size_t rowBytes = size_t(kNode) * size_t(TexelSize(format));
    const size_t nodeBytes = rowBytes * kNode;
    // Limits the staging block to 64 nodes however long the list is: 200 nodes go in runs of 64,
    // 64, 64 and 8.
    constexpr size_t kRun = 64;
    const size_t stagingBytes = std::min(work.size(), kRun) * nodeBytes;
    // The block only grows and is kept between calls, so repeated batches don't allocate again.
    if (staging_.size() < stagingBytes)
        staging_.resize(stagingBytes);
    uint8_t* const staging = staging_.data();
    bool written[kRun];
    for (size_t first = 0; first < work.size(); first += kRun) {
        const size_t count = std::min(kRun, work.size() - first);
        // Each job writes its own slice of the staging block and its own element of written, so
        // the jobs need no lock between them.
        JobsPool::ParallelFor(0, uint32_t(count), [&](uint32_t a, uint32_t b) {
            for (uint32_t i = a; i < b; ++i)
                written[i] = entry_->Upload(level_, work[first + i].second, staging + i * nodeBytes, int(rowBytes));
        });
        for (size_t i = 0; i < count; ++i) {
            const auto& [index, rect] = work[first + i];
            sNodeInfo& node = nodes_[size_t(index)];
            cTexture::sLock lock;
            if (!lockNode(node, lock, shareUniform))
                continue;
            // Copied row by row because staging rows are rowBytes apart, while the texture's pitch
            // is set by its lock.
            if (written[i])
                for (int y = 0; y < rect.Height(); ++y)
                    std::memcpy(lock.texels + size_t(y) * size_t(lock.pitch), staging + i * nodeBytes + y * rowBytes,
                                size_t(rect.Width()) * size_t(TexelSize(format)));
            finishNode(node, lock, rect, written[i]);
            ++done;
        }
    }
    return done;
}

// Adds the visible part of each placed node whose bit 1 is clear. Nodes outside the image have an
// empty box and are left out.
void cTextureGrid::CollectUndrawn(DataStorage::RectList& region, const IRect& clip) const
{
    for (const auto& n : nodes_) {
        if (n.screenBox.IsEmpty() || (n.flags & 2))
            continue;
        const IRect r = n.screenBox.Intersected(clip);
        if (!r.IsEmpty())
            region.Add(r);
    }
}

// Frees the backend textures but keeps the texture objects and the layout. The next Update finds
// the nodes stale, and lockNode sets each texture up again.
void cTextureGrid::ReleaseTextures()
{
    for (auto& n : nodes_) {
        if (n.texture)
            n.texture->Release();
        n.flags = 0;
    }
    queue_.clear();
    staleCount_ = columns_ * rows_;
}

// Textures stay allocated and only their contents count as old. The entry is not changed here: the
// next SetSource compares the transaction stored here with the entry's, so it must run before
// Update for the new source to take effect.
void cTextureGrid::Invalidate(int transaction)
{
    queue_.clear();
    transaction_ = transaction;
    needsSource_ = true;
    for (auto& n : nodes_)
        n.flags = 0;
    staleCount_ = columns_ * rows_;
}

// Takes over a partial change of the image, so that only the nodes it touches are uploaded again.
// It reads the pyramid's pending region and must be called while that still describes the change.
void cTextureGrid::OnSourceUpdated(int transaction)
{
    if (!IsValid()) {
        needsSource_ = true;
        transaction_ = transaction;
        return;
    }
    // A lookup is already due, so remembering the newest transaction is enough.
    if (needsSource_) {
        transaction_ = transaction;
        return;
    }
    // The shared entry takes the new number, so a grid invalidated later with the same transaction
    // won't discard its cached tiles.
    if (transaction != entry_->transaction)
        entry_->transaction = transaction;
    entry_->MarkStale(entry_->pyramid->PendingRegion());
    if (level_ < 0 || columns_ == 0)
        return;
    const int step = 1 << level_;
    for (const auto& r : entry_->pyramid->PendingRegion().Rects()) {
        // Converts the changed area from level 0 pixels to node numbers, rounding outwards. On
        // level 2, an end at 1025 is 256.25 level pixels, taken as 257 before the division by
        // kNode. The result spans at least one node even for a very thin area.
        const int c1 = int(std::floor(double(r.x1) / step / kNode));
        const int c2 = std::max(c1 + 1, int(std::ceil(std::ceil(double(r.x2) / step) / kNode)));
        const int r1 = int(std::floor(double(r.y1) / step / kNode));
        const int r2 = std::max(r1 + 1, int(std::ceil(std::ceil(double(r.y2) / step) / kNode)));
        for (int row = std::max(r1, nodeRange_.y1); row < std::min(r2, nodeRange_.y2); ++row)
            for (int col = std::max(c1, nodeRange_.x1); col < std::min(c2, nodeRange_.x2); ++col) {
                sNodeInfo& n = nodes_[size_t((row - nodeRange_.y1) * columns_ + (col - nodeRange_.x1))];
                // Only a node with finished texels adds to the count, so one hit by two rectangles
                // is counted once.
                if (n.flags & 1) {
                    n.flags = 0;
                    ++staleCount_;
                }
            }
    }
    // The newly stale nodes are not in the old queue, so it is built again from the flags.
    buildQueue();
}

} // namespace Zorpa::GPU
