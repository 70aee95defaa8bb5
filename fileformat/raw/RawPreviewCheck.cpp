// Whether LibRaw's thumbnail code may be handed a TIFF-based camera file's
// previews (see RawTiffCheck.h). LibRaw picks one preview directory on its
// own and unpacks it by its compression: compression 0 goes to a layered
// reader that takes its colours from the bits per sample, and uncompressed
// samples wider than 8 bits or Kodak YCbCr data to a raw thumbnail loader
// that fills a buffer of the size of the sensor image. A damaged directory
// makes either write past its buffer (a preview larger than the mosaic, a
// compression turned into 0). Only previews that take neither road, or take
// it within the sizes the loader allows, pass.
#include "fileformat/raw/RawTiffCheck.h"

#include <algorithm>
#include <set>
#include <vector>

namespace Zorpa::Document::FileFormat {

namespace {

constexpr int kMaxDirectories = 64;
constexpr int kMaxDepth = 4;
constexpr int kMaxEntries = 512;

// What one image directory says of its picture.
struct Directory
{
    int index = 0;
    uint32_t subfileType = 0;
    uint32_t width = 0, height = 0;
    uint32_t bits = 0;        // the first BitsPerSample value
    bool mixedBits = false;   // the values differ
    uint32_t samples = 1;     // SamplesPerPixel
    uint32_t compression = 1; // TIFF's default
    uint32_t photometric = ~0u;
    uint64_t stripBytes = 0; // the strips' byte counts that lie inside the file
    bool stripsInside = true;
};

class PreviewWalker
{
public:
    PreviewWalker(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // False when the file is no classic TIFF.
    bool Walk()
    {
        if (size_ < 8)
            return false;
        if (data_[0] == 'I' && data_[1] == 'I')
            little_ = true;
        else if (data_[0] == 'M' && data_[1] == 'M')
            little_ = false;
        else
            return false;
        if (U16(2) != 42)
            return false;
        struct Pending
        {
            uint64_t offset;
            int depth;
            bool chain;
        };
        std::vector<Pending> todo{{U32(4), 0, true}};
        std::set<uint64_t> seen;
        while (!todo.empty() && int(dirs_.size()) < kMaxDirectories) {
            const Pending p = todo.front();
            todo.erase(todo.begin());
            if (p.depth > kMaxDepth || p.offset < 8 || p.offset + 2 > size_ || !seen.insert(p.offset).second)
                continue;
            const int entries = U16(size_t(p.offset));
            const uint64_t end = p.offset + 2 + uint64_t(entries) * 12;
            if (entries > kMaxEntries || end > size_)
                continue;
            Directory d;
            d.index = int(dirs_.size());
            uint16_t offsetsType = 0, countsType = 0;
            uint32_t offsetsCount = 0, countsCount = 0;
            size_t offsetsAt = 0, countsAt = 0;
            for (int e = 0; e < entries; ++e) {
                const size_t at = size_t(p.offset) + 2 + size_t(e) * 12;
                const uint16_t tag = U16(at), type = U16(at + 2);
                const uint32_t count = U32(at + 4);
                const int unit = type == 3 ? 2 : (type == 4 || type == 13) ? 4 : 1;
                const uint64_t bytes = uint64_t(count) * uint64_t(unit);
                const size_t where = bytes <= 4 ? at + 8 : size_t(U32(at + 8));
                if (count == 0 || where > size_ || bytes > size_ - where)
                    continue;
                const auto value = [&](uint32_t i) -> uint32_t {
                    return type == 3 ? U16(where + 2 * size_t(i)) : unit == 4 ? U32(where + 4 * size_t(i)) : 0;
                };
                switch (tag) {
                case 254: d.subfileType = value(0); break;
                case 256: d.width = value(0); break;
                case 257: d.height = value(0); break;
                case 258:
                    d.bits = value(0);
                    for (uint32_t i = 1; i < count && i < 16; ++i)
                        d.mixedBits = d.mixedBits || value(i) != d.bits;
                    break;
                case 259: d.compression = value(0); break;
                case 262: d.photometric = value(0); break;
                case 277: d.samples = value(0); break;
                case 273: offsetsType = type, offsetsCount = count, offsetsAt = where; break;
                case 279: countsType = type, countsCount = count, countsAt = where; break;
                case 330:
                    if (unit == 4)
                        for (uint32_t i = 0; i < count && i < 64; ++i)
                            todo.push_back({value(i), p.depth + 1, false});
                    break;
                default: break;
                }
            }
            const uint32_t pieces = std::min(offsetsCount, countsCount);
            for (uint32_t i = 0; i < pieces && i < 65536; ++i) {
                const uint64_t at = Value(offsetsType, offsetsAt, i), n = Value(countsType, countsAt, i);
                if (at > size_ || n > size_ - at)
                    d.stripsInside = false;
                else
                    d.stripBytes += n;
            }
            dirs_.push_back(d);
            if (p.chain && end + 4 <= size_ && U32(size_t(end)) != 0)
                todo.push_back({U32(size_t(end)), p.depth, true});
        }
        return true;
    }

    const std::vector<Directory>& Directories() const { return dirs_; }

private:
    uint16_t U16(size_t at) const
    {
        return little_ ? uint16_t(data_[at] | data_[at + 1] << 8) : uint16_t(data_[at] << 8 | data_[at + 1]);
    }
    uint32_t U32(size_t at) const
    {
        const uint32_t a = data_[at], b = data_[at + 1], c = data_[at + 2], d = data_[at + 3];
        return little_ ? a | b << 8 | c << 16 | d << 24 : a << 24 | b << 16 | c << 8 | d;
    }
    uint64_t Value(uint16_t type, size_t where, uint32_t i) const
    {
        if (type == 3)
            return U16(where + 2 * size_t(i));
        if (type == 4 || type == 13)
            return U32(where + 4 * size_t(i));
        return 0;
    }

    const uint8_t* data_;
    size_t size_;
    bool little_ = true;
    std::vector<Directory> dirs_;
};

bool Refuse(QString* why, const Directory& d, const QString& what)
{
    if (why)
        *why = QStringLiteral("[IFD %1] %2").arg(d.index).arg(what);
    return false;
}

} // namespace

bool CheckRawPreviews(const uint8_t* data, size_t size, QString* why)
{
    if (!data)
        return true;
    PreviewWalker walker(data, size);
    if (!walker.Walk())
        return true;
    const std::vector<Directory>& dirs = walker.Directories();
    // A preview no larger than another image of the file (the sensor image
    // LibRaw sizes its buffer for).
    const auto withinAnother = [&](const Directory& d) {
        return std::any_of(dirs.begin(), dirs.end(), [&](const Directory& o) {
            return o.index != d.index && o.subfileType == 0 && o.width >= d.width && o.height >= d.height;
        });
    };
    for (const Directory& d : dirs) {
        // Masks, depth maps and other kinds are never taken as a preview;
        // mosaics and linear images are the picture itself.
        if (d.subfileType > 1 || d.width == 0 || d.height == 0 || d.photometric == 32803 || d.photometric == 34892)
            continue;
        switch (d.compression) {
        case 6: // JPEG, copied as it stands
        case 7:
        case 8: // Deflate and lossy DNG data are not taken as previews
        case 34892: continue;
        case 1:
            if (d.bits == 8 && !d.mixedBits && (d.samples == 1 || d.samples == 3)) {
                if (!d.stripsInside || d.stripBytes < uint64_t(d.width) * d.height * d.samples)
                    return Refuse(why, d,
                                  QStringLiteral("its %1 x %2 preview does not fit its strips in the file")
                                      .arg(d.width)
                                      .arg(d.height));
                continue;
            }
            if (d.bits > 8 && d.bits <= 16 && withinAnother(d))
                continue;
            return Refuse(why, d,
                          QStringLiteral("an uncompressed %1 x %2 preview of %3 samples of %4 bits")
                              .arg(d.width)
                              .arg(d.height)
                              .arg(d.samples)
                              .arg(d.bits));
        case 65000:
            if (withinAnother(d))
                continue;
            return Refuse(why, d, QStringLiteral("a %1 x %2 preview larger than the image").arg(d.width).arg(d.height));
        default: return Refuse(why, d, QStringLiteral("a preview of compression %1").arg(d.compression));
        }
    }
    return true;
}

} // namespace Zorpa::Document::FileFormat
