// The composite image at the end of the file: a compression code, for RLE a
// table of row byte counts (channels x height entries, 2 bytes in PSD and 4
// in PSB), then the channels one after another, rows top to bottom.
//
// The file's channels are the colour channels of the colour model in order
// (grey; red, green, blue; cyan, magenta, yellow, black; L, a, b), then the
// transparency when the file says it has one (a transparency index, or the
// smallest alpha identifier 0); spot and extra alpha channels after them
// (saved selections) are read on their own, as 8-bit channels. Indexed images are one channel of palette indices, read into RGB
// through the palette with the transparency index as the transparent entry.
// CMYK inks of 8 and 16 bits are stored complemented. Planes always get a
// transparency channel; without one in the file it is opaque.
//
// The rows are decoded channel by channel into 64-row bands and each band is
// written into its channel's tiles at once. A preview, when asked for, takes
// every f-th sample of every f-th row of the same pass.
#include "fileformat/psd/PsdFileStruct.h"

#include "datastorage/PixelPlane.h"
#include "fileformat/psd/PsdChannelRows.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

namespace Zorpa::Document::FileFormat {

namespace {

using DataStorage::DataChannel;
using DataStorage::PixelPlane;

int ElementBytes(int channelType) { return channelType == kType16 ? 2 : channelType == kTypeFloat ? 4 : 1; }

// Rows of one channel gathered into 64-row bands, each written at once.
class ChannelBand
{
public:
    ChannelBand() = default;
    ChannelBand(DataChannel* channel, int elementBytes)
        : m_channel(channel), m_width(channel ? channel->width() : 0), m_element(elementBytes),
          m_buffer(size_t(m_width) * size_t(elementBytes) * DataChannel::kTileSize)
    {}
    uint8_t* Row() { return m_buffer.data() + size_t(m_rows) * size_t(m_width) * size_t(m_element); }
    void Commit()
    {
        if (++m_rows == DataChannel::kTileSize)
            Flush();
    }
    void Flush()
    {
        if (m_rows == 0 || !m_channel)
            return;
        DataStorage::setData(*m_channel, Zorpa::Detail::RectT<int>(0, m_y0, m_width, m_y0 + m_rows), m_buffer.data(),
                             unsigned(m_width * m_element));
        m_y0 += m_rows;
        m_rows = 0;
    }
    bool Valid() const { return m_channel != nullptr && m_width > 0; }

private:
    DataChannel* m_channel = nullptr;
    int m_width = 0;
    int m_element = 1;
    std::vector<uint8_t> m_buffer;
    int m_y0 = 0;
    int m_rows = 0;
};

// The ids of the plane channels the file holds, in file order.
std::vector<int> CompositeChannelIds(int model, bool alpha)
{
    std::vector<int> ids;
    switch (model) {
    case kModelGray: ids = {DataStorage::kChannelGray}; break;
    case kModelCMYK:
        ids = {DataStorage::kChannelCyan, DataStorage::kChannelMagenta, DataStorage::kChannelYellow,
               DataStorage::kChannelBlack};
        break;
    case kModelLab: ids = {DataStorage::kChannelL, DataStorage::kChannelA, DataStorage::kChannelB}; break;
    default: ids = {DataStorage::kChannelRed, DataStorage::kChannelGreen, DataStorage::kChannelBlue}; break;
    }
    if (alpha)
        ids.push_back(DataStorage::kChannelAlpha);
    return ids;
}

// White in each channel's terms: full grey, red, green, blue and L, no ink
// (the inks are complemented back by then), neutral a and b.
double WhiteOf(int id)
{
    switch (id) {
    case DataStorage::kChannelCyan:
    case DataStorage::kChannelMagenta:
    case DataStorage::kChannelYellow:
    case DataStorage::kChannelBlack: return 0.0;
    case DataStorage::kChannelA:
    case DataStorage::kChannelB: return 128.0 / 255.0;
    default: return 1.0;
    }
}

template <class T>
void UnmatteRows(std::vector<std::vector<T>>& colours, const std::vector<double>& white, const std::vector<T>& alpha,
                 size_t n)
{
    const double top = std::is_floating_point<T>::value ? 1.0 : double(std::numeric_limits<T>::max());
    for (size_t i = 0; i < n; ++i) {
        const double a = double(alpha[i]) / top;
        for (size_t k = 0; k < colours.size(); ++k) {
            std::vector<T>& c = colours[k];
            if (a <= 0.0) {
                c[i] = T(0);
                continue;
            }
            if (a >= 1.0)
                continue;
            double v = (double(c[i]) / top - (1.0 - a) * white[k]) / a;
            v = v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
            c[i] = std::is_floating_point<T>::value ? T(v) : T(v * top + 0.5);
        }
    }
}

template <class T>
void RemoveWhiteMatteOf(PixelPlane& plane, const std::vector<int>& ids)
{
    const int w = plane.Width(), h = plane.Height();
    const size_t count = size_t(w) * DataChannel::kTileSize;
    std::vector<std::vector<T>> colours(ids.size() - 1, std::vector<T>(count));
    std::vector<T> alpha(count);
    std::vector<double> white;
    for (size_t c = 0; c + 1 < ids.size(); ++c)
        white.push_back(WhiteOf(ids[c]));
    for (int y0 = 0; y0 < h; y0 += DataChannel::kTileSize) {
        const Zorpa::Detail::RectT<int> band(0, y0, w, std::min(h, y0 + DataChannel::kTileSize));
        const unsigned stride = unsigned(w * sizeof(T));
        DataStorage::getData(*plane.GetChannel(DataStorage::kChannelAlpha), band, alpha.data(), stride);
        for (size_t c = 0; c + 1 < ids.size(); ++c)
            DataStorage::getData(*plane.GetChannel(ids[c]), band, colours[c].data(), stride);
        UnmatteRows(colours, white, alpha, size_t(w) * size_t(band.Height()));
        for (size_t c = 0; c + 1 < ids.size(); ++c)
            DataStorage::setData(*plane.GetChannelForWrite(ids[c]), band, colours[c].data(), stride);
    }
}

void RemoveWhiteMatte(PixelPlane& plane, const std::vector<int>& ids)
{
    if (plane.Width() <= 0 || plane.Height() <= 0 || ids.size() < 2)
        return;
    switch (plane.GetChannelType(DataStorage::kChannelAlpha)) {
    case kType16: RemoveWhiteMatteOf<uint16_t>(plane, ids); break;
    case kTypeFloat: RemoveWhiteMatteOf<float>(plane, ids); break;
    default: RemoveWhiteMatteOf<uint8_t>(plane, ids); break;
    }
}

} // namespace

bool PsdFileStruct::CompositeHasTransparency() const
{
    if (TransparencyIndex >= 0)
        return true;
    return !AlphaIdentifiers.empty() && *AlphaIdentifiers.begin() == 0;
}

namespace {

// The composite as the file stores it.
struct CompositeLayout
{
    int64_t w = 0, h = 0;
    bool indexed = false;
    // Whether the file holds a transparency for the composite.
    bool alpha = false;
    // The plane channels the file holds, in file order.
    std::vector<int> ids;
    // The file's channels read: indices (and transparency) for indexed
    // images.
    int fileChannels = 0;
    int depth = 0;
    int64_t rowBytes = 0;
    // Bytes of an entry of the RLE row length table.
    int64_t tableEntry = 2;
};

CompositeLayout CompositeLayoutOf(const PsdFileStruct& s)
{
    CompositeLayout l;
    l.w = s.Width;
    l.h = s.Height;
    l.indexed = s.ColorMode == 2;
    const int colourChannels = l.indexed ? 1 : int(CompositeChannelIds(s.ColorModel, false).size());
    // The file's transparency is the channel after the colours: a file that
    // says it has one but holds no further channel has none.
    l.alpha = s.CompositeHasTransparency() && ((l.indexed && s.TransparencyIndex >= 0) || s.Channels > colourChannels);
    l.ids = CompositeChannelIds(s.ColorModel, l.alpha);
    l.fileChannels = l.indexed ? (l.alpha && s.TransparencyIndex < 0 ? 2 : 1) : int(l.ids.size());
    l.depth = s.Depth;
    l.rowBytes = l.depth == 1 ? (l.w + 7) / 8 : l.w * (l.depth / 8);
    l.tableEntry = s.IsPsb() ? 4 : 2;
    return l;
}

// Where the composite's compression code stands: the offset the file gives,
// or a few zero bytes later. Some writers leave the global layer mask length
// (and the layer count) out of the lengths of the layer section. A composite
// that fits at neither is cut off or damaged: refused before anything of the
// image's size is made.
int64_t FindCompositeStart(PsdFileStruct& s, const CompositeLayout& l)
{
    // Whether a composite whose compression code stands at offset can hold
    // its rows in the bytes up to the end of the file.
    auto holds = [&](int64_t offset) {
        int64_t at = offset;
        if (offset + 2 > s.Size())
            return false;
        const int code = s.ReadUInt16At(at);
        if (code > kPsdCompressZipPrediction)
            return false;
        const int64_t table = code == kPsdCompressRle ? int64_t(s.Channels) * l.h * l.tableEntry : 0;
        const int64_t need = PsdRowSource::MinimumBlockBytes(code, l.fileChannels * l.h, l.rowBytes, 0) - 2;
        return l.w == 0 || l.h == 0 || need + table <= s.Size() - at;
    };
    const int64_t offset = int64_t(s.ImageDataOffset);
    if (holds(offset))
        return offset;
    int64_t found = -1;
    for (int64_t skip = 2; skip <= 8 && found < 0; skip += 2) {
        int64_t at = offset + skip - 2;
        if (offset + skip + 2 > s.Size() || s.ReadUInt16At(at) != 0)
            break;
        if (holds(offset + skip))
            found = offset + skip;
    }
    if (found < 0)
        s.Damaged(QCoreApplication::translate("FileFormat", "the composite of %1 x %2 pixels at offset %3 needs more "
                                                            "bytes than the file holds after it (%4)")
                      .arg(l.w)
                      .arg(l.h)
                      .arg(offset)
                      .arg(std::max<int64_t>(0, s.Size() - offset)));
    return found;
}

// The planes one pass fills: full (may be null) and small at 1/factor (may
// be null, sw samples wide).
struct CompositeTargets
{
    PixelPlane* full = nullptr;
    PixelPlane* small = nullptr;
    int factor = 1;
    int64_t sw = 0;
    int element = 1;
};

void BandsFor(const CompositeTargets& t, int id, ChannelBand& f, ChannelBand& p)
{
    f = ChannelBand(t.full ? t.full->GetChannelForWrite(id) : nullptr, t.element);
    p = ChannelBand(t.small ? t.small->GetChannelForWrite(id) : nullptr, t.element);
}

// The h rows of one file channel: each row a target needs is decoded into
// row and handed to take(wanted), wanted when the small plane takes it; the
// others are passed over. The rows whose data arrived whole: h, or fewer
// when the data ends first.
template <class Take>
int64_t WalkChannelRows(PsdFileStruct& s, PsdRowSource& source, std::vector<uint8_t>& row, int64_t h,
                        const CompositeTargets& t, Take&& take)
{
    for (int64_t y = 0; y < h; ++y) {
        const bool wanted = t.small && y % t.factor == 0;
        if (!t.full && !wanted) {
            if (!source.Skip(1))
                return y;
            continue;
        }
        if (!source.Next(row.data()))
            return y;
        take(wanted);
        s.Progress().Step();
    }
    return h;
}

// A composite channel whose data ended after `rows` of its rows: the load
// goes on with what was read and says that the data is incomplete.
void NoteCompositeEnded(PsdFileStruct& s, const CompositeLayout& l, size_t channel, int64_t rows)
{
    s.NoteDataEnded(QStringLiteral("Image data"), QStringLiteral("the data of channel %1 of %2 ends after %3 of its %4 "
                                                                 "rows; the rest of the picture stays blank")
                                                      .arg(channel + 1)
                                                      .arg(l.fileChannels)
                                                      .arg(rows)
                                                      .arg(l.h));
}

// After the last row: ZIP data must still reach the end of its stream.
void CheckCompositeStreamEnd(PsdFileStruct& s, PsdRowSource& source)
{
    if (!source.ReachesStreamEnd())
        s.NoteDataEnded(QStringLiteral("Image data"),
                        QStringLiteral("the file ends inside the ZIP data, after the picture's rows"));
}

// Palette indices expanded to RGB; the transparency is the transparency
// index or, without one, the file's second channel.
void ReadIndexedComposite(PsdFileStruct& s, const CompositeLayout& l, const CompositeTargets& t, PsdRowSource& source,
                          std::vector<uint8_t>& row)
{
    ChannelBand f[4], p[4];
    const int colours = l.alpha ? 4 : 3;
    for (int c = 0; c < colours; ++c)
        BandsFor(t, l.ids[size_t(c)], f[c], p[c]);
    const uint8_t* tables[3] = {s.PaletteRed.data(), s.PaletteGreen.data(), s.PaletteBlue.data()};
    const int transparent = s.TransparencyIndex;
    auto expand = [&](ChannelBand* band, int64_t count, int64_t step) {
        for (int c = 0; c < 3; ++c) {
            uint8_t* o = band[c].Row();
            for (int64_t i = 0, k = 0; i < count; ++i, k += step)
                o[i] = tables[c][row[size_t(k)]];
            band[c].Commit();
        }
        if (l.alpha && transparent >= 0) {
            uint8_t* o = band[3].Row();
            for (int64_t i = 0, k = 0; i < count; ++i, k += step)
                o[i] = row[size_t(k)] == transparent ? 0 : 255;
            band[3].Commit();
        }
    };
    int64_t rows = WalkChannelRows(s, source, row, l.h, t, [&](bool wanted) {
        if (t.full)
            expand(f, l.w, 1);
        if (wanted)
            expand(p, t.sw, t.factor);
    });
    if (rows < l.h)
        NoteCompositeEnded(s, l, 0, rows);
    if (rows == l.h && l.alpha && transparent < 0) {
        rows = WalkChannelRows(s, source, row, l.h, t, [&](bool wanted) {
            if (t.full) {
                ConvertRow(row.data(), f[3].Row(), l.w, 8, false);
                f[3].Commit();
            }
            if (wanted) {
                ConvertRow(row.data(), p[3].Row(), t.sw, 8, false, t.factor);
                p[3].Commit();
            }
        });
        if (rows < l.h)
            NoteCompositeEnded(s, l, 1, rows);
    }
    for (int c = 0; c < colours; ++c) {
        f[c].Flush();
        p[c].Flush();
    }
    if (rows == l.h)
        CheckCompositeStreamEnd(s, source);
}

// The colour channels, then the transparency, each converted from the
// file's depth; reading stops at the first channel whose data ends early.
void ReadChannelComposite(PsdFileStruct& s, const CompositeLayout& l, const CompositeTargets& t, PsdRowSource& source,
                          std::vector<uint8_t>& row)
{
    for (size_t i = 0; i < l.ids.size(); ++i) {
        ChannelBand f, p;
        BandsFor(t, l.ids[i], f, p);
        // CMYK inks are complemented; transparency and floats never are.
        const bool invert = s.ColorModel == kModelCMYK && i < 4 && l.depth != 32;
        const int64_t rows = WalkChannelRows(s, source, row, l.h, t, [&](bool wanted) {
            if (t.full) {
                ConvertRow(row.data(), f.Row(), l.w, l.depth, invert);
                f.Commit();
            }
            if (wanted) {
                ConvertRow(row.data(), p.Row(), t.sw, l.depth, invert, t.factor);
                p.Commit();
            }
        });
        f.Flush();
        p.Flush();
        if (rows < l.h) {
            NoteCompositeEnded(s, l, i, rows);
            return;
        }
    }
    CheckCompositeStreamEnd(s, source);
}

// The transparency after the pass: the white matte taken out of the colours
// of a transparent composite, or opaque when the file holds none.
void FinishCompositeAlpha(const CompositeLayout& l, const CompositeTargets& t)
{
    if (l.alpha && !l.indexed) {
        // The colours of a transparent composite are stored blended with
        // white: c' = c a + (1 - a). Taken back out where the pixel shows.
        for (PixelPlane* plane : {t.full, t.small})
            if (plane)
                RemoveWhiteMatte(*plane, l.ids);
    } else if (!l.alpha) {
        for (PixelPlane* plane : {t.full, t.small})
            if (plane && plane->HasChannel(DataStorage::kChannelAlpha))
                DataStorage::fillRectMax(*plane->GetChannelForOverwrite(DataStorage::kChannelAlpha), plane->Bounds());
    }
}

// After a pass whose channels all arrived: the channels of the file after
// them (an unused transparency, saved selections) must be there too, or
// the file is cut. Raw data has a known size; RLE data the size its row
// length table gives (at tableAt); ZIP data was followed to its end.
void CheckCompositeHoldsEveryChannel(PsdFileStruct& s, const CompositeLayout& l, int compression, int64_t tableAt,
                                     int64_t dataStart)
{
    if (s.DataEndedEarly || compression == kPsdCompressZip || compression == kPsdCompressZipPrediction)
        return;
    const int64_t rows = int64_t(s.Channels) * l.h;
    int64_t need = 0;
    if (compression == kPsdCompressRle) {
        s.SeekTo(tableAt);
        std::vector<uint8_t> counts(size_t(std::min<int64_t>(rows, 65536) * l.tableEntry));
        for (int64_t done = 0; done < rows;) {
            const int64_t n = std::min<int64_t>(rows - done, 65536);
            const int64_t bytes = n * l.tableEntry;
            if (s.ReadRawBytes(counts.data(), bytes) != bytes)
                return; // the table was checked against the file before
            for (int64_t i = 0; i < n; ++i) {
                const uint8_t* p = counts.data() + i * l.tableEntry;
                need += l.tableEntry == 4
                            ? int64_t((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3])
                            : int64_t((p[0] << 8) | p[1]);
            }
            done += n;
        }
    } else {
        need = rows * l.rowBytes;
    }
    if (need > s.Size() - dataStart)
        s.NoteDataEnded(QStringLiteral("Image data"),
                        QStringLiteral("the file ends %1 bytes before the data of its %2 channels does, after the "
                                       "picture's own channels")
                            .arg(need - (s.Size() - dataStart))
                            .arg(s.Channels));
}

// One pass over the composite: into full (may be null) and into small at
// 1/factor (may be null).
void ReadCompositePass(PsdFileStruct& s, PixelPlane* full, PixelPlane* small, int factor)
{
    if (s.ImageDataOffset == 0)
        throw FileFormatError(QCoreApplication::translate("FileFormat", "Read error!"));
    const CompositeLayout l = CompositeLayoutOf(s);
    s.SeekTo(FindCompositeStart(s, l));
    const int compression = s.ReadUInt16();
    const int64_t tableAt = s.Pos();
    if (compression == kPsdCompressRle) {
        const uint64_t table = uint64_t(s.Channels) * uint64_t(l.h) * uint64_t(l.tableEntry);
        s.RequireBytes(table, QT_TRANSLATE_NOOP("FileFormat", "the row length table"));
        s.SeekTo(s.Pos() + int64_t(table));
    }
    const int64_t dataStart = s.Pos();
    const int64_t dataEnd = s.Size();

    const int32_t format = s.DocumentColorFormat();
    const int type = s.ChannelType;
    CompositeTargets t;
    t.full = full;
    t.small = small;
    t.element = ElementBytes(type);
    if (full) {
        PixelPlane plane(uint32_t(format), type, QSize(int(l.w), int(l.h)));
        full->Swap(plane);
    }
    t.factor = factor < 1 ? 1 : factor;
    t.sw = (l.w + t.factor - 1) / t.factor;
    const int64_t sh = (l.h + t.factor - 1) / t.factor;
    if (small) {
        PixelPlane plane(uint32_t(format), type, QSize(int(t.sw), int(sh)));
        small->Swap(plane);
    }
    if (l.w == 0 || l.h == 0)
        return;

    PsdRowSource source(s, compression, dataStart, dataEnd, l.rowBytes, l.depth);
    std::vector<uint8_t> row(static_cast<size_t>(l.rowBytes));
    if (l.indexed)
        ReadIndexedComposite(s, l, t, source, row);
    else
        ReadChannelComposite(s, l, t, source, row);
    CheckCompositeHoldsEveryChannel(s, l, compression, tableAt, dataStart);
    FinishCompositeAlpha(l, t);
}

} // namespace

namespace {

// The file channels before the saved ones: the colours (or indices) and
// the transparency, also when only the negative layer count states it.
int LeadingChannels(const PsdFileStruct& s, const CompositeLayout& l)
{
    const int leading = l.fileChannels;
    const bool unstated = !l.alpha && !l.indexed && s.NegativeLayerCount && s.AlphaIdentifiers.empty();
    return leading + (unstated ? 1 : 0);
}

// One stored row of depth bits a sample as 8-bit values (floats clamped to
// 0 ... 1, 16-bit values rounded).
void RowTo8Bit(const uint8_t* row, uint8_t* out, int64_t w, int depth)
{
    switch (depth) {
    case 1:
        // Bitmap data: a set bit is black, that is, not selected.
        for (int64_t i = 0; i < w; ++i)
            out[i] = (row[i >> 3] >> (7 - (i & 7))) & 1 ? 0 : 255;
        break;
    case 16:
        for (int64_t i = 0; i < w; ++i)
            out[i] = uint8_t((((uint32_t(row[2 * i]) << 8) | row[2 * i + 1]) * 255u + 32767u) / 65535u);
        break;
    case 32:
        for (int64_t i = 0; i < w; ++i) {
            const uint32_t bits = (uint32_t(row[4 * i]) << 24) | (uint32_t(row[4 * i + 1]) << 16) |
                                  (uint32_t(row[4 * i + 2]) << 8) | uint32_t(row[4 * i + 3]);
            float v;
            std::memcpy(&v, &bits, 4);
            v = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; // NaN reads as 0
            out[i] = uint8_t(v * 255.0f + 0.5f);
        }
        break;
    default: std::memcpy(out, row, size_t(w)); break;
    }
}

} // namespace

int PsdFileStruct::SavedChannelCount() const
{
    const CompositeLayout l = CompositeLayoutOf(*this);
    return std::max(0, int(Channels) - LeadingChannels(*this, l));
}

QString PsdFileStruct::SavedChannelName(int index) const
{
    // The names stand for the channels after the colours: those of a file
    // that names its transparency too ("Transparency") start with it.
    const CompositeLayout l = CompositeLayoutOf(*this);
    const int colours = l.indexed ? 1 : int(CompositeChannelIds(ColorModel, false).size());
    const int transparency = std::max(0, LeadingChannels(*this, l) - colours);
    const int at = AlphaNames.size() > SavedChannelCount() ? index + transparency : index;
    if (index >= 0 && at < AlphaNames.size() && !AlphaNames[at].isEmpty())
        return AlphaNames[at];
    return QCoreApplication::translate("Document", "Alpha %1").arg(index + 1);
}

std::vector<DataChannel::ptr_t> PsdFileStruct::ReadSavedChannels(int64_t byteBudget, int& skipped)
{
    std::vector<DataChannel::ptr_t> out;
    const int count = SavedChannelCount();
    skipped = count;
    if (count == 0 || ImageDataOffset == 0 || Width == 0 || Height == 0)
        return out;
    try {
        const CompositeLayout l = CompositeLayoutOf(*this);
        const int leading = LeadingChannels(*this, l);
        SeekTo(FindCompositeStart(*this, l));
        const int compression = ReadUInt16();
        int64_t start = Pos();
        int64_t rowsToSkip = int64_t(leading) * l.h;
        if (compression == kPsdCompressRle) {
            // The row length table says where the saved channels begin.
            const int64_t table = int64_t(Channels) * l.h * l.tableEntry;
            RequireBytes(uint64_t(table), QT_TRANSLATE_NOOP("FileFormat", "the row length table"));
            int64_t before = 0;
            for (int64_t i = 0; i < rowsToSkip; ++i)
                before += l.tableEntry == 4 ? int64_t(ReadUInt32()) : int64_t(ReadUInt16());
            start += table + before;
            rowsToSkip = 0;
        }
        PsdRowSource source(*this, compression, start, Size(), l.rowBytes, l.depth);
        if (start >= Size() || !source.Skip(rowsToSkip)) {
            NoteDataEnded(QStringLiteral("Image data"),
                          QStringLiteral("the file ends before the saved channels; they are left out"));
            return out;
        }
        std::vector<uint8_t> row(static_cast<size_t>(l.rowBytes));
        for (int c = 0; c < count && int64_t(out.size() + 1) * l.w * l.h <= byteBudget; ++c) {
            DataChannel::ptr_t channel(new DataChannel(QSize(int(l.w), int(l.h)), kType8));
            ChannelBand band(channel.get(), 1);
            bool complete = true;
            int64_t y = 0;
            for (; y < l.h && complete; ++y) {
                complete = source.Next(row.data());
                if (complete) {
                    RowTo8Bit(row.data(), band.Row(), l.w, l.depth);
                    band.Commit();
                }
            }
            if (!complete) {
                NoteDataEnded(QStringLiteral("Image data"),
                              QStringLiteral("the data of saved channel '%1' ends in its row %2 of %3; it is left out")
                                  .arg(SavedChannelName(c))
                                  .arg(y)
                                  .arg(l.h));
                break;
            }
            band.Flush();
            out.push_back(channel);
        }
    } catch (const FileFormatError& e) {
        // What was read whole is kept.
        NoteDataEnded(QStringLiteral("Image data"), QStringLiteral("the saved channels stop: %1").arg(e.Message()));
    }
    skipped = count - int(out.size());
    return out;
}

void PsdFileStruct::ReadComposite(PixelPlane& full, PixelPlane& preview, int previewSide)
{
    InSection(QStringLiteral("Image data"),
              [&] { ReadCompositePass(*this, &full, &preview, PreviewFactor(previewSide)); });
}

void PsdFileStruct::ReadCompositeScaled(PixelPlane& plane, int factor)
{
    InSection(QStringLiteral("Image data"), [&] {
        if (factor <= 1)
            ReadCompositePass(*this, &plane, nullptr, 1);
        else
            ReadCompositePass(*this, nullptr, &plane, factor);
    });
}

} // namespace Zorpa::Document::FileFormat
