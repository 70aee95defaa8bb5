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

#include "fileformat/metadata/IfdWalk.h"
#include "fileformat/metadata/TagTables.h"

#include <algorithm>
#include <vector>

namespace Zorpa::Document::FileFormat {

namespace {

// The bounds of the walk: those of the structure check (RawTiffCheck.cpp).
constexpr IfdReadLimits kLimits = CameraFileIfdLimits();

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
        uint16_t magic = 0;
        uint32_t first = 0;
        if (!IfdBytes::FromHeader(data_, size_, block_, magic, first) || magic != 42)
            return false;
        struct Pending
        {
            uint64_t offset;
            int depth;
            bool chain;
        };
        std::vector<Pending> todo{{first, 0, true}};
        IfdVisits visits(kLimits);
        while (!todo.empty() && int(dirs_.size()) < kLimits.maxDirectories) {
            const Pending p = todo.front();
            todo.erase(todo.begin());
            // Directories the structure check refuses are passed over.
            if (visits.Visit(p.offset, p.depth, int64_t(size_)) != IfdVisit::Enter)
                continue;
            const int entries = block_.U16(size_t(p.offset));
            uint16_t fitting = 0;
            if (!visits.EntriesWithin(entries) || !block_.DirectoryFits(p.offset, fitting))
                continue;
            const uint64_t end = p.offset + 2 + uint64_t(entries) * 12;
            Directory d;
            d.index = int(dirs_.size());
            IfdEntryRef offsets, counts;
            for (int e = 0; e < entries; ++e) {
                const IfdEntryRef entry = block_.Entry(p.offset, e, 1);
                if (entry.count == 0 || !entry.inside)
                    continue;
                const auto value = [&](uint32_t i) { return block_.Number(entry, i); };
                switch (entry.tag) {
                case kTagNewSubfileType: d.subfileType = value(0); break;
                case kTagImageWidth: d.width = value(0); break;
                case kTagImageLength: d.height = value(0); break;
                case kTagBitsPerSample:
                    d.bits = value(0);
                    for (uint32_t i = 1; i < entry.count && i < 16; ++i)
                        d.mixedBits = d.mixedBits || value(i) != d.bits;
                    break;
                case kTagCompression: d.compression = value(0); break;
                case kTagPhotometricInterpretation: d.photometric = value(0); break;
                case kTagSamplesPerPixel: d.samples = value(0); break;
                case kTagStripOffsets: offsets = entry; break;
                case kTagStripByteCounts: counts = entry; break;
                case kTagSubIfds:
                    if (entry.type == TagTypeLong || entry.type == TagTypeIfd)
                        for (uint32_t i = 0; i < entry.count && i < 64; ++i)
                            todo.push_back({value(i), p.depth + 1, false});
                    break;
                default: break;
                }
            }
            const uint32_t pieces = std::min(offsets.count, counts.count);
            for (uint32_t i = 0; i < pieces && i < 65536; ++i) {
                const uint64_t at = block_.Number(offsets, i), n = block_.Number(counts, i);
                if (at > size_ || n > size_ - at)
                    d.stripsInside = false;
                else
                    d.stripBytes += n;
            }
            dirs_.push_back(d);
            if (p.chain && end + 4 <= size_ && block_.U32(size_t(end)) != 0)
                todo.push_back({block_.U32(size_t(end)), p.depth, true});
        }
        return true;
    }

    const std::vector<Directory>& Directories() const { return dirs_; }

private:
    const uint8_t* data_;
    size_t size_;
    IfdBytes block_;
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
