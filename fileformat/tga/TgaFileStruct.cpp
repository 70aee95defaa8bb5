// Reading and writing the TGA layout: see TgaFileStruct.h.
#include "fileformat/tga/TgaFileStruct.h"

#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "fileformat/FfLog.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/ReaderParts.h"
#include "fileformat/io/BaseCodec.h"
#include "fileformat/tga/TgaRleCodec.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cstring>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

// The text has 17 characters, and the terminating zero is the 18th byte. It belongs to the
// signature: ReadFooter compares all 18 bytes and WriteFooter writes them.
const char TgaFileStruct::kFooterSignature[18] = "TRUEVISION-XFILE.";

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

[[noreturn]] void ThrowReadError(const char* section, const QString& what)
{
    throw PartReadError(QLatin1String(section), what);
}

// Rounds up, so a partial last step still gets a pixel: 1001 columns at a factor of 4 give 251.
// Expects a >= 0 and b > 0.
int64_t CeilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }

// Repeats the top three bits in the low ones, so that the 5-bit range fills the 8-bit one: 0 stays
// 0, 16 becomes 132 and 31 becomes 255. The callers mask the value to 5 bits first.
uint8_t Expand5(uint32_t c) { return uint8_t((c << 3) | (c >> 2)); }

// How a stored row becomes plane pixels; decided once per read.
enum class RowKind { Mapped, Bgra32, Bgr24, Rgb16, GreyAlpha16, Grey8 };

struct RowLayout
{
    RowKind kind;
    int storedBytes; // per pixel in the row buffer
    int outChannels; // per plane pixel written
    bool alpha;      // the layout supplies alpha
};

RowLayout LayoutOf(const TgaFileStruct& s)
{
    // This test must come first. A colour-mapped image has colour model 2 and 8-bit pixels, so it
    // would otherwise fall through to Rgb16.
    if (!s.colorMap.empty())
        return {RowKind::Mapped, 1, 4, true};
    if (s.colorModel == 1)
        return s.pixelDepth > 8 ? RowLayout{RowKind::GreyAlpha16, 2, 2, true} : RowLayout{RowKind::Grey8, 1, 1, false};
    if (s.pixelDepth == 32)
        return {RowKind::Bgra32, 4, 4, true};
    if (s.pixelDepth == 24)
        return {RowKind::Bgr24, 3, 3, false};
    // Depths 15 and 16 both end here with two bytes per pixel. The top bit is not used as alpha,
    // so readRows makes these planes opaque.
    return {RowKind::Rgb16, 2, 3, false};
}

// Borrows the colour map through a plain pointer, so a converter must not outlive the
// TgaFileStruct it was made from. readRows builds one for each call.
struct RowConverter
{
    RowLayout layout;
    const std::vector<uint32_t>* map;
    uint32_t first;

    // Output pixel j takes stored pixel j x step; the layout is chosen once
    // per row, outside the pixel loops.
    void Convert(const uint8_t* row, uint8_t* out, int64_t count, int64_t step) const
    {
        // The caller must keep (count - 1) x step inside the row. readRows does so by passing
        // CeilDiv(W, step) as the count: 10 pixels at step 4 give 3 outputs, taken from pixels 0,
        // 4 and 8.
        const int64_t stride = step * layout.storedBytes;
        const uint8_t* s = row;
        switch (layout.kind) {
        case RowKind::Mapped:
            for (int64_t j = 0; j < count; ++j, s += stride) {
                // The map's first stored entry is pixel value `first`.
                const int64_t i = int64_t(s[0]) - int64_t(first);
                // The subtraction is signed so that values below `first` turn negative and are
                // caught. With first = 16 and 3 entries, 17 gives index 1, while 15 (index -1) and
                // 19 (index 3) are refused.
                if (i < 0 || i >= int64_t(map->size()))
                    throw FileFormatError(Tr("[Colour map] pixel value %1 outside the colour map (entries %2 to %3)")
                                              .arg(s[0])
                                              .arg(first)
                                              .arg(int64_t(first) + int64_t(map->size()) - 1));
                const uint32_t e = (*map)[size_t(i)];
                uint8_t* d = out + j * 4;
                // Red is in the lowest byte of an entry, as ReadColorMap packs it.
                d[0] = uint8_t(e);
                d[1] = uint8_t(e >> 8);
                d[2] = uint8_t(e >> 16);
                d[3] = uint8_t(e >> 24);
            }
            break;
        case RowKind::Bgra32:
            for (int64_t j = 0; j < count; ++j, s += stride) {
                uint8_t* d = out + j * 4;
                // Stored pixels run blue, green, red, while the plane is given red first.
                d[0] = s[2];
                d[1] = s[1];
                d[2] = s[0];
                d[3] = s[3];
            }
            break;
        case RowKind::Bgr24:
            for (int64_t j = 0; j < count; ++j, s += stride) {
                uint8_t* d = out + j * 3;
                d[0] = s[2];
                d[1] = s[1];
                d[2] = s[0];
            }
            break;
        case RowKind::Rgb16:
            for (int64_t j = 0; j < count; ++j, s += stride) {
                // The word holds red in bits 10 to 14, green in 5 to 9 and blue in 0 to 4. Bit 15
                // is ignored.
                const uint32_t v = uint32_t(s[0]) | (uint32_t(s[1]) << 8);
                uint8_t* d = out + j * 3;
                d[0] = Expand5((v >> 10) & 31);
                d[1] = Expand5((v >> 5) & 31);
                d[2] = Expand5(v & 31);
            }
            break;
        case RowKind::GreyAlpha16:
            for (int64_t j = 0; j < count; ++j, s += stride) {
                out[j * 2] = s[0];
                out[j * 2 + 1] = s[1];
            }
            break;
        case RowKind::Grey8:
            for (int64_t j = 0; j < count; ++j, s += stride)
                out[j] = s[0];
            break;
        }
    }
};

// The planes built here have an alpha channel even when the file supplies none. This fills it with
// the maximum, and does nothing if the plane has no such channel.
void MakeOpaque(PixelPlane& plane)
{
    if (DataStorage::DataChannel* a = plane.GetChannelForOverwrite(DataStorage::kChannelAlpha))
        DataStorage::fillRectMax(*a, plane.Bounds());
}

} // namespace

TgaFileStruct::TgaFileStruct(QIODevice* device, const ReaderLimits& limits)
    : BaseReadWrite(device, LittleEndian), m_limits(limits)
{}

TgaFileStruct::~TgaFileStruct() = default;

// Returns the largest of 8, 4 and 2 that leaves at least one side no shorter than minSide, or else
// 1. The division rounds down although the planes are sized with CeilDiv, so 1023 x 1023 with a
// minimum of 512 gives 1023 / 2 = 511 and stays at full size.
int TgaFileStruct::ReductionFactor(int64_t w, int64_t h, int minSide)
{
    for (int f : {8, 4, 2})
        if (w / f >= minSide || h / f >= minSide)
            return f;
    return 1;
}

// The buffer must hold a whole header, because its length is not passed in. `why` may be null.
// CheckSignature and ReadHeader both call this, and the later code takes its guarantees for
// granted: sides above 0, known pixel depths and a colour map for type 1 and type 9 images.
bool TgaFileStruct::Validate(const uint8_t* h, int64_t fileSize, const ReaderLimits& limits, QString* why)
{
    auto refuse = [why](const QString& text) {
        if (why)
            *why = QStringLiteral("[TGA header] ") + text;
        return false;
    };
    if (fileSize < kHeaderSize)
        return refuse(Tr("file shorter than a header"));
    const uint8_t idLen = h[0], mapType = h[1], type = h[2];
    const uint32_t mapLen = h[5] | (h[6] << 8), mapBits = h[7];
    const int64_t w = h[12] | (h[13] << 8), ht = h[14] | (h[15] << 8);
    const uint8_t depth = h[16];
    if (mapType > 1)
        return refuse(Tr("colour-map type %1").arg(mapType));
    const uint8_t base = type & 7;
    // Clearing bit 3 folds the run-length types onto the plain ones, which leaves 1 to 3 and 9 to
    // 11 as valid. Type 8 folds to 0 and is caught by the base test, and type 12 folds to 4.
    if ((type & ~8) > 3 || base == 0)
        return refuse(Tr("image type %1").arg(type));
    // Checked for true-colour and grey images too, since a map they carry takes up space ahead of
    // the pixels and its size depends on this value.
    if (mapType == 1 && !(mapBits == 15 || mapBits == 16 || mapBits == 24 || mapBits == 32))
        return refuse(Tr("colour-map entries of %1 bits").arg(mapBits));
    if (base == 1) {
        if (mapType != 1 || mapLen == 0)
            return refuse(Tr("colour-mapped image without a colour map"));
        // RowConverter reads a map index as a single byte.
        if (depth != 8)
            return refuse(Tr("colour-map indices of %1 bits").arg(depth));
    } else if (base == 2) {
        if (!(depth == 15 || depth == 16 || depth == 24 || depth == 32))
            return refuse(Tr("true-colour pixels of %1 bits").arg(depth));
    } else if (!(depth == 8 || depth == 16)) {
        return refuse(Tr("grey pixels of %1 bits").arg(depth));
    }
    if (w == 0 || ht == 0)
        return refuse(Tr("empty image of %1 x %2 pixels").arg(w).arg(ht));
    int64_t pixels = 0;
    if (w > limits.maxSide || ht > limits.maxSide || !CheckedMul(w, ht, pixels) || pixels > limits.maxPixels)
        return refuse(Tr("image of %1 x %2 pixels is too large").arg(w).arg(ht));
    const int64_t mapBytes = mapType == 1 ? int64_t(mapLen) * ((mapBits + 7) / 8) : 0;
    // Only the parts ahead of the pixels are checked against the file size. A file whose pixel
    // data is cut short passes here and is dealt with row by row in readRows. 256 map entries of
    // 15 bits count as 256 x 2 = 512 bytes.
    if (kHeaderSize + int64_t(idLen) + mapBytes > fileSize)
        return refuse(Tr("image ID and colour map reach past the end of the file"));
    return true;
}

// Fills the fields from the header and leaves the device at the first pixel byte. Must be called
// before ReadPlane or ReadPlaneWithPreview. Failures are thrown, not returned.
void TgaFileStruct::ReadHeader()
{
    if (!Seek(0))
        ThrowReadError("Header", Tr("the file is empty"));
    uint8_t h[kHeaderSize];
    const int64_t got = ReadRawBytes(h, kHeaderSize);
    if (got != kHeaderSize)
        ThrowReadError("Header",
                       Tr("the file ends after %1 of its %2 bytes").arg(std::max<int64_t>(got, 0)).arg(kHeaderSize));
    QString why;
    // Validates against the limits of this object, which need not be the default ones that
    // CheckSignature uses.
    if (!Validate(h, Size(), m_limits, &why))
        throw FileFormatError(TextBadFileFormat() + QStringLiteral(": ") + why, ErrorKind::NotAPicture);
    idLength = h[0];
    colorMapType = h[1];
    imageType = h[2];
    colorMapFirst = h[3] | (h[4] << 8);
    colorMapLength = h[5] | (h[6] << 8);
    colorMapEntrySize = h[7];
    xOrigin = h[8] | (h[9] << 8);
    yOrigin = h[10] | (h[11] << 8);
    width = h[12] | (h[13] << 8);
    height = h[14] | (h[15] << 8);
    pixelDepth = h[16];
    descriptor = h[17];
    // The image ID, the colour map and the pixels follow each other without gaps, so the ID must
    // be skipped and the map consumed before Pos() is the start of the pixels.
    if (!Skip(idLength))
        ThrowReadError("Image ID", Tr("the file ends inside the image ID of %1 bytes").arg(idLength));
    ReadColorMap();
    pixelDataPos = Pos();
    // Validate has refused type 8, so this means types 9 to 11.
    compressed = imageType > 7;
    topFirst = descriptor & 0x20;
    rightToLeft = descriptor & 0x10;
    // Types 3 and 11 are grey. The colour-mapped types 1 and 9 get the RGB model along with 2 and
    // 10, because their pixels become colours through the map.
    colorModel = (imageType & 3) == 3 ? 1 : 2;
}

void TgaFileStruct::ReadColorMap()
{
    // An empty map is what tells LayoutOf that the pixels are not indices, so nothing may be left
    // over from an earlier read.
    colorMap.clear();
    if (colorMapType != 1)
        return;
    const int entryBytes = int((colorMapEntrySize + 7) / 8);
    const int64_t bytes = int64_t(colorMapLength) * entryBytes;
    // Even image types are true colour and make no use of a map. Its bytes must still be skipped,
    // or ReadHeader would take them for pixels.
    if (!(imageType & 1) || entryBytes < 2 || entryBytes > 4) {
        if (!Skip(bytes))
            ThrowReadError("Colour map", Tr("the file ends inside the colour map of %1 bytes").arg(bytes));
        return;
    }
    const QByteArray data = ReadBlock(bytes);
    if (data.size() != bytes)
        ThrowReadError(
            "Colour map",
            Tr("the file ends after %1 of its %2 entries").arg(data.size() / entryBytes).arg(colorMapLength));
    colorMap.resize(colorMapLength);
    const auto* p = reinterpret_cast<const uint8_t*>(data.constData());
    for (uint32_t i = 0; i < colorMapLength; ++i, p += entryBytes) {
        // Entries without an alpha byte are opaque. For 15 and 16 bits this holds whatever the top
        // bit says.
        uint8_t r, g, b, a = 255;
        if (entryBytes == 2) {
            const uint32_t v = p[0] | (p[1] << 8);
            r = Expand5((v >> 10) & 31);
            g = Expand5((v >> 5) & 31);
            b = Expand5(v & 31);
        } else {
            b = p[0];
            g = p[1];
            r = p[2];
            if (entryBytes == 4)
                a = p[3];
        }
        // Packed with red lowest: red 255, green 128, blue 0 and alpha 255 give 0xFF0080FF.
        // RowConverter and WriteHeader unpack in this order.
        colorMap[i] = uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16) | (uint32_t(a) << 24);
    }
}

// The footer is optional: a short file or a different signature just leaves hasFooter false. The
// offsets are set only when the signature matches, so test hasFooter before using them.
void TgaFileStruct::ReadFooter()
{
    hasFooter = false;
    const int64_t size = Size();
    if (size < kHeaderSize + kFooterSize)
        return;
    // The position is put back at the end, so the call does not disturb the place ReadHeader left
    // the device at.
    const int64_t keep = Pos();
    uint8_t f[kFooterSize];
    int64_t at = size - kFooterSize;
    if (ReadBytesAt(f, kFooterSize, at) == kFooterSize && std::memcmp(f + 8, kFooterSignature, 18) == 0) {
        hasFooter = true;
        // The top byte is made unsigned before the shift, since a value of 128 or more would not
        // fit a signed int once shifted by 24.
        extensionOffset = f[0] | (f[1] << 8) | (f[2] << 16) | (uint32_t(f[3]) << 24);
        developerOffset = f[4] | (f[5] << 8) | (f[6] << 16) | (uint32_t(f[7]) << 24);
    }
    Seek(keep);
}

// Keeps every factor-th pixel of every factor-th row, with no averaging. A factor below 1 counts
// as 1.
void TgaFileStruct::ReadPlane(PixelPlane& plane, int factor, DataStorage::ProgressData* progress)
{
    factor = std::max(factor, 1);
    const uint32_t mask = colorModel == kModelGray ? uint32_t(kSetGrayAlpha) : uint32_t(kSetRGBAlpha);
    // Checked before the allocation, and with the reduced size, which is the one the plane will
    // have.
    CheckPlaneBytes(m_limits, "Header", mask, DataStorage::kChannelU8, CeilDiv(width, factor), CeilDiv(height, factor));
    PixelPlane target(mask, DataStorage::kChannelU8, QSize(int(CeilDiv(width, factor)), int(CeilDiv(height, factor))));
    // After the swap `target` holds the caller's former plane and releases it on return. If a row
    // fails later, the caller is left with the new, partly filled plane.
    plane.Swap(target);
    readRows(plane, factor, nullptr, 1, progress);
}

void TgaFileStruct::ReadPlaneWithPreview(PixelPlane& plane, PixelPlane& preview, int minSide,
                                         DataStorage::ProgressData* progress)
{
    const uint32_t mask = colorModel == kModelGray ? uint32_t(kSetGrayAlpha) : uint32_t(kSetRGBAlpha);
    const int p = ReductionFactor(width, height, minSide);
    CheckPlaneBytes(m_limits, "Header", mask, DataStorage::kChannelU8, width, height);
    PixelPlane target(mask, DataStorage::kChannelU8, QSize(width, height));
    plane.Swap(target);
    PixelPlane small(mask, DataStorage::kChannelU8, QSize(int(CeilDiv(width, p)), int(CeilDiv(height, p))));
    preview.Swap(small);
    readRows(plane, 1, &preview, p, progress);
}

// Reads the stored rows in order, filling the plane with every a-th row and column and the preview
// with every p-th. The preview is only fed from rows that the plane keeps, so p must be a multiple
// of a. Both callers hold to this: one passes no preview, the other passes a = 1.
void TgaFileStruct::readRows(PixelPlane& plane, int a, PixelPlane* preview, int p, DataStorage::ProgressData* progress)
{
    const RowConverter conv{LayoutOf(*this), &colorMap, colorMapFirst};
    const RowLayout& L = conv.layout;
    const int64_t W = width, H = height;
    const int32_t rowBytes = int32_t(W * L.storedBytes);
    const bool words = L.storedBytes == 2; // 16-bit values through the codec's word path

    // An explicit seek, so it does not matter where reads since ReadHeader have left the device.
    if (!Seek(pixelDataPos))
        ThrowReadError("Pixel data", Tr("it would start at %1, past the end of the file").arg(pixelDataPos));
    if (compressed)
        SetCodec(std::make_shared<Codecs::TgaRleCodec>(this, pixelDepth));
    else
        SetCodec(std::make_shared<Codecs::BaseCodec>(this));

    // The number of channels in this format must equal outChannels of the layout, because
    // setPlaneData takes the converted row as tightly packed pixels of it.
    const uint32_t outMask = L.alpha ? DataStorage::kPlaneChannelsMask : DataStorage::kColorChannelsMask;
    const PixelFormat format = plane.GetPixelFormat(outMask);
    const int64_t outW = CeilDiv(W, a), outH = CeilDiv(H, a);
    const int64_t prevW = CeilDiv(W, p), prevH = CeilDiv(H, p);
    std::vector<uint8_t> row(size_t(rowBytes) + 2, 0); // +2: room for alignment of the word path
    std::vector<uint8_t> out(size_t(outW * L.outChannels));
    std::vector<uint8_t> prevOut(preview ? size_t(prevW * L.outChannels) : 0);
    std::vector<uint16_t> wordRow(words ? size_t(W) : 0);
    std::vector<uint8_t> swapTmp(rightToLeft ? size_t(L.storedBytes) : 0);

    // Gives the count in bytes on both paths. The word path copies the whole buffer even after a
    // short read, so bytes past the count may be those of an earlier row. The loop clears them
    // before use.
    auto readStoredRow = [&]() -> int64_t {
        if (words) {
            const int32_t got = ReadUInt16Data(wordRow.data(), int32_t(W));
            std::memcpy(row.data(), wordRow.data(), size_t(W) * 2);
            return int64_t(std::max(got, 0)) * 2;
        }
        return ReadData(row.data(), rowBytes);
    };
    // Rows are counted as stored, from 1; the run-length codec's own end of
    // the data says only "Read error!".
    int64_t r = 0;
    const QString section = QStringLiteral("Pixel data");
    auto readRow = [&]() -> int64_t {
        // Captures r by reference, which is why r is declared ahead of the loop: the message then
        // names the row being read.
        const auto what = [&] {
            return compressed
                       ? Tr("the file ends inside the run-length packets of stored row %1 of %2").arg(r + 1).arg(H)
                       : Tr("the file ends inside stored row %1 of %2").arg(r + 1).arg(H);
        };
        return InPartWith(section, what, [&] { return readStoredRow(); });
    };

    DataStorage::ProgressRangeGuard range(progress);
    if (progress)
        progress->SetTotal(int(outH));
    for (r = 0; r < H; ++r) {
        // Skipped rows are still read, since run-length packets vary in length and the next row
        // can only be found by decoding this one.
        if (r % a != 0) {
            readRow();
            continue;
        }
        const int64_t k = r / a;
        const int64_t got = readRow();
        // Only the last row that is needed may be short. With 10 rows and a = 4 the rows used are
        // 0, 4 and 8: a short row 8 is padded, while a short row 4 throws.
        if (got < rowBytes && k < outH - 1)
            ThrowReadError(
                "Pixel data",
                Tr("stored row %1 of %2 is cut short: %3 of its %4 bytes").arg(r + 1).arg(H).arg(got).arg(rowBytes));
        if (got < rowBytes) {
            // The last row read, cut short: what arrived is kept, the rest
            // of the row is zero (not the row before's bytes), and the read
            // says that its data ends early.
            std::fill(row.begin() + std::max<int64_t>(got, 0), row.end(), uint8_t(0));
            DataEndedEarly = true;
            qCInfo(lcFf).noquote() << QStringLiteral(
                                          "TGA: [Pixel data] stored row %1 of %2 ends after %3 of its %4 bytes")
                                          .arg(r + 1)
                                          .arg(H)
                                          .arg(std::max<int64_t>(got, 0))
                                          .arg(rowBytes);
        }
        // Mirrored before the conversion, so that sampling starts at the left edge of the picture:
        // 10 columns at step 4 give picture columns 0, 4 and 8. The middle pixel of an odd width
        // stays in place.
        if (rightToLeft) {
            const int n = L.storedBytes;
            for (int64_t i = 0, j = W - 1; i < j; ++i, --j) {
                std::memcpy(swapTmp.data(), &row[size_t(i * n)], size_t(n));
                std::memcpy(&row[size_t(i * n)], &row[size_t(j * n)], size_t(n));
                std::memcpy(&row[size_t(j * n)], swapTmp.data(), size_t(n));
            }
        }
        conv.Convert(row.data(), out.data(), outW, a);
        // In a bottom-first file the first stored row is the lowest one: with outH = 3, k = 0 goes
        // to row 2.
        const int y = int(topFirst ? k : outH - 1 - k);
        DataStorage::setPlaneData(plane, Rect(0, y, int(outW), y + 1), out.data(), 0, format);
        if (preview && r % p == 0) {
            const int64_t pk = r / p;
            conv.Convert(row.data(), prevOut.data(), prevW, p);
            const int py = int(topFirst ? pk : prevH - 1 - pk);
            DataStorage::setPlaneData(*preview, Rect(0, py, int(prevW), py + 1), prevOut.data(), 0, format);
        }
        CheckCancelAndUpdate(progress);
        // Stops after the last output row, so stored rows past it are never read and cannot fail:
        // with 10 rows and a = 4, row 9 is left alone.
        if (k == outH - 1)
            break;
    }
    // The rows were written through a colour-only format, so the alpha channel has not been filled
    // yet.
    if (!L.alpha) {
        MakeOpaque(plane);
        if (preview)
            MakeOpaque(*preview);
    }
}

// Writes the fields as they stand, without checking them, in the order ReadHeader takes them
// apart. The caller must have set them to a consistent whole.
void TgaFileStruct::WriteHeader()
{
    WriteByte(0); // no image ID
    WriteByte(colorMapType);
    WriteByte(imageType);
    // The index of the first map entry, and the x origin further down, are written as 0 whatever
    // the fields hold.
    WriteUInt16(0);
    WriteUInt16(uint16_t(colorMapLength));
    WriteByte(uint8_t(colorMapEntrySize));
    WriteUInt16(0);
    WriteUInt16(uint16_t(yOrigin));
    WriteUInt16(uint16_t(width));
    WriteUInt16(uint16_t(height));
    WriteByte(pixelDepth);
    WriteByte(descriptor);
    for (uint32_t i = 0; i < colorMapLength && i < colorMap.size(); ++i) {
        const uint32_t e = colorMap[i];
        WriteByte(uint8_t(e >> 16));
        WriteByte(uint8_t(e >> 8));
        WriteByte(uint8_t(e));
        if (colorMapEntrySize == 32)
            WriteByte(uint8_t(e >> 24));
    }
}

// Takes the layout from the fields that WriteHeader has just written, so neither they nor the
// device position may change between the two calls.
void TgaFileStruct::WritePixels(const PixelPlane& plane, DataStorage::ProgressData* progress)
{
    if (compressed)
        SetCodec(std::make_shared<Codecs::TgaRleCodec>(this, pixelDepth));
    else
        SetCodec(std::make_shared<Codecs::BaseCodec>(this));
    const int W = width, H = height;
    using namespace DataStorage;
    const bool grey = colorModel == 1;
    PixelFormat format;
    // Bytes per pixel in the row buffer, not in the file: packed RGB is fetched as 3 bytes and
    // squeezed into 2 afterwards.
    int stored = 1;
    if (grey) {
        format = pixelDepth == 16 ? PixelFormat(std::vector<int>{kChannelGray, kChannelAlpha}, kChannelU8)
                                  : PixelFormat(std::vector<int>{kChannelGray}, kChannelU8);
        stored = pixelDepth == 16 ? 2 : 1;
    } else if (pixelDepth == 32) {
        format = PixelFormat(std::vector<int>{kChannelBlue, kChannelGreen, kChannelRed, kChannelAlpha}, kChannelU8);
        stored = 4;
    } else {
        format = PixelFormat(std::vector<int>{kChannelBlue, kChannelGreen, kChannelRed}, kChannelU8);
        stored = 3;
    }
    const bool packed = !grey && pixelDepth == 16;
    std::vector<uint8_t> row(size_t(W) * stored);
    std::vector<uint16_t> words(grey && pixelDepth == 16 ? 0 : (packed ? size_t(W) : 0));

    ProgressRangeGuard range(progress);
    if (progress)
        progress->SetTotal(H);
    for (int i = 0; i < H; ++i) {
        // The reverse of the row mapping in readRows: without topFirst the bottom row goes out
        // first.
        const int y = topFirst ? i : H - 1 - i;
        getPlaneData(plane, Rect(0, y, W, y + 1), row.data(), 0, format);
        if (packed) {
            for (int x = 0; x < W; ++x) {
                const uint8_t* s = &row[size_t(x) * 3];
                // Drops the low three bits of each channel. Red 255, green 128 and blue 8 become
                // 31, 16 and 1, and the word is 31744 + 512 + 1 = 32257. On reading, the green
                // comes back as 132. Bit 15 stays 0.
                words[size_t(x)] = uint16_t(((s[2] >> 3) << 10) | ((s[1] >> 3) << 5) | (s[0] >> 3));
            }
            WriteUInt16Data(words.data(), W);
        } else if (grey && pixelDepth == 16) {
            // Grey in the low byte, alpha in the high byte: the buffer's
            // grey, alpha pairs are those values in little-endian order.
            std::vector<uint16_t>& w = words;
            w.resize(size_t(W));
            for (int x = 0; x < W; ++x)
                w[size_t(x)] = uint16_t(row[size_t(x) * 2] | (row[size_t(x) * 2 + 1] << 8));
            WriteUInt16Data(w.data(), W);
        } else {
            WriteData(row.data(), int32_t(row.size()));
        }
        CheckCancelAndUpdate(progress);
    }
    // Puts the plain codec back, so the run-length one is not left set for the footer.
    SetCodec(std::make_shared<Codecs::BaseCodec>(this));
}

// Two zero offsets say that there is no extension area and no developer area. This must be the
// last thing written, because ReadFooter looks for these 26 bytes at the very end of the file.
void TgaFileStruct::WriteFooter()
{
    WriteUInt32(0);
    WriteUInt32(0);
    WriteRawBytes(kFooterSignature, 18);
}

} // namespace Zorpa::Document::FileFormat
