// Reading and writing the BMP layout: see BmpFileStruct.h.
#include "fileformat/bmp/BmpFileStruct.h"

#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "fileformat/FfLog.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/ReaderParts.h"
#include "fileformat/bmp/BmpCodecs.h"
#include "fileformat/bmp/PlaneRowBands.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

[[noreturn]] void ThrowReadError(const char* section, const QString& what)
{
    throw PartReadError(QLatin1String(section), what);
}

// How one stored row turns into plane pixels; decided once per read.
enum class RowKind { Index1, Index4, Index8, Bgr24, Bgra32 };

RowKind KindOf(int bitCount)
{
    switch (bitCount) {
    case 1: return RowKind::Index1;
    case 4: return RowKind::Index4;
    case 8: return RowKind::Index8;
    case 24: return RowKind::Bgr24;
    case 16: // decoded by the bit-field codec into blue, green, red, alpha
    case 32: return RowKind::Bgra32;
    default: throw FileFormatError(Tr("Unsupported color space!"));
    }
}

struct RowConverter
{
    RowKind kind;
    bool grey; // the plane is grey (palette images only)
    const std::vector<uint32_t>* palette;

    // Output pixels per stored pixel (grey 1, RGB 3, RGBA 4).
    int OutChannels() const { return kind == RowKind::Bgra32 ? 4 : (grey ? 1 : 3); }

    // Output pixel j takes stored pixel j x step.
    void Convert(const uint8_t* row, uint8_t* out, int64_t count, int64_t step) const
    {
        switch (kind) {
        case RowKind::Index1:
            for (int64_t j = 0; j < count; ++j) {
                const int64_t x = j * step;
                putIndex((row[x >> 3] >> (7 - (x & 7))) & 1, out, j);
            }
            break;
        case RowKind::Index4:
            for (int64_t j = 0; j < count; ++j) {
                const int64_t x = j * step;
                const uint8_t b = row[x >> 1];
                putIndex((x & 1) ? (b & 0x0F) : (b >> 4), out, j);
            }
            break;
        case RowKind::Index8:
            for (int64_t j = 0; j < count; ++j)
                putIndex(row[j * step], out, j);
            break;
        case RowKind::Bgr24:
            for (int64_t j = 0; j < count; ++j) {
                const uint8_t* s = row + j * step * 3;
                uint8_t* d = out + j * 3;
                d[0] = s[2];
                d[1] = s[1];
                d[2] = s[0];
            }
            break;
        case RowKind::Bgra32:
            for (int64_t j = 0; j < count; ++j) {
                const uint8_t* s = row + j * step * 4;
                uint8_t* d = out + j * 4;
                d[0] = s[2];
                d[1] = s[1];
                d[2] = s[0];
                d[3] = s[3];
            }
            break;
        }
    }

    void putIndex(uint32_t index, uint8_t* out, int64_t j) const
    {
        // An index past the palette would read beyond it: refuse the file.
        if (index >= palette->size())
            throw FileFormatError(
                Tr("[Pixel data] palette index %1 beyond the %2 palette entries").arg(index).arg(palette->size()));
        const uint32_t e = (*palette)[index];
        if (grey) {
            out[j] = uint8_t(e >> 16);
        } else {
            out[j * 3] = uint8_t(e >> 16);
            out[j * 3 + 1] = uint8_t(e >> 8);
            out[j * 3 + 2] = uint8_t(e);
        }
    }
};

uint32_t ChannelMaskOfType(int colorType)
{
    static const uint32_t masks[] = {0, kSetGrayAlpha, kSetRGBAlpha, kSetCMYKAlpha, kSetLabAlpha, kSetIndex};
    return colorType >= 0 && colorType <= 5 ? masks[colorType] : 0;
}

int64_t CeilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }

} // namespace

uint32_t BmpFileStruct::PlaneMask() const { return ChannelMaskOfType(colorType); }

namespace {

void MakeOpaque(PixelPlane& plane)
{
    if (DataStorage::DataChannel* a = plane.GetChannelForOverwrite(DataStorage::kChannelAlpha))
        DataStorage::fillRectMax(*a, plane.Bounds());
}

bool AlphaIsZero(const PixelPlane& plane)
{
    const DataStorage::DataChannel* a = plane.GetChannel(DataStorage::kChannelAlpha);
    uint8_t v = 1;
    return a && a->isUniform(&v) && v == 0;
}

} // namespace

BmpFileStruct::BmpFileStruct(QIODevice* device, const ReaderLimits& limits)
    : BaseReadWrite(device, LittleEndian), m_limits(limits)
{}

BmpFileStruct::~BmpFileStruct() = default;

int64_t BmpFileStruct::StoredRowBytes(int64_t w, int bits)
{
    int64_t b = 0;
    if (!CheckedMul(w, bits, b) || !CheckedAdd(b, 7 + 24, b))
        return -1;
    return ((b - 24) / 8 + 3) & ~int64_t(3);
}

int BmpFileStruct::ReductionFactor(int64_t w, int64_t h, int minSide)
{
    int p = 8;
    while (w / p < minSide && h / p < minSide) {
        if (p < 4) {
            p /= 2;
            break;
        }
        p /= 2;
    }
    return std::max(p, 1);
}

void BmpFileStruct::ReadHeaders()
{
    const QString fileHeader = QStringLiteral("File header"), infoHeader = QStringLiteral("Info header");
    InPart(fileHeader, Tr("the file ends inside its 14 bytes"), [&] {
        if (!Seek(0))
            ThrowReadError("File header", Tr("the file is empty"));
        signature = ReadUInt16();
        fileSize = ReadUInt32();
        reserved1 = ReadUInt16();
        reserved2 = ReadUInt16();
        dataOffset = ReadUInt32();
    });
    InPart(infoHeader, Tr("the file ends inside the header size field"), [&] {
        if (!Seek(14))
            ThrowReadError("Info header", Tr("the file ends before it"));
        headerSize = ReadUInt32();
    });
    const bool core = headerSize == 12;
    const bool known = core || (headerSize >= 16 && headerSize <= 64) || headerSize == 108 || headerSize == 124;
    if (!known)
        throw LimitError("Info header", Tr("unsupported header size %1").arg(headerSize));
    InPart(infoHeader, Tr("the file ends inside the header of %1 bytes").arg(headerSize),
           [&] { ReadInfoFields(core); });

    CheckGeometry();

    // Bit fields after a 40-byte header: three masks (four with compression 6).
    const int64_t pos = ReadMasksAfterHeader();

    // The palette starts right after the header (and its masks), whatever
    // fields of the header were read.
    ReadPalette(core, pos);

    colorType = 2;
    if (palette.size() >= 256) {
        const bool allGrey = std::all_of(palette.begin(), palette.end(), [](uint32_t e) {
            return (e & 0xFF) == ((e >> 8) & 0xFF) && (e & 0xFF) == ((e >> 16) & 0xFF);
        });
        colorType = allGrey ? 1 : 2;
    }
}

void BmpFileStruct::ReadInfoFields(bool core)
{
    if (core) {
        // The core header stores 16-bit unsigned width and height.
        width = ReadUInt16();
        height = ReadUInt16();
    } else {
        width = int32_t(ReadUInt32());
        height = int32_t(ReadUInt32());
    }
    planes = ReadUInt16();
    bitCount = ReadUInt16();
    if (headerSize >= 40) {
        compression = ReadUInt32();
        imageSize = ReadUInt32();
        xPelsPerMeter = ReadUInt32();
        yPelsPerMeter = ReadUInt32();
        colorsUsed = ReadUInt32();
        colorsImportant = ReadUInt32();
    }
    // The masks belong to the 52- and 56-byte headers and to V4/V5; the
    // 64-byte OS/2 header holds other fields there.
    const bool masksInHeader = headerSize == 52 || headerSize == 56 || headerSize >= 108;
    if (masksInHeader) {
        redMask = ReadUInt32();
        greenMask = ReadUInt32();
        blueMask = ReadUInt32();
        if (headerSize != 52)
            alphaMask = ReadUInt32();
    }
    if (headerSize >= 108) {
        colorSpaceType = ReadUInt32();
        for (uint32_t& e : endpoints)
            e = ReadUInt32();
        gammaRed = ReadUInt32();
        gammaGreen = ReadUInt32();
        gammaBlue = ReadUInt32();
    }
    if (headerSize >= 124) {
        intent = ReadUInt32();
        profileData = ReadUInt32();
        profileSize = ReadUInt32();
    }
}

void BmpFileStruct::CheckGeometry()
{
    const int64_t h = AbsHeight();
    if (width <= 0)
        throw LimitError("Info header", Tr("invalid width %1").arg(width));
    if (h == 0)
        throw LimitError("Info header", Tr("invalid height %1").arg(height));
    int64_t pixels = 0;
    if (width > m_limits.maxSide || h > m_limits.maxSide || !CheckedMul(width, h, pixels) ||
        pixels > m_limits.maxPixels)
        throw LimitError("Info header", Tr("image of %1 x %2 pixels is too large").arg(width).arg(h));
}

int64_t BmpFileStruct::ReadMasksAfterHeader()
{
    int64_t pos = 14 + int64_t(headerSize);
    m_masksAfterHeader = false;
    if (headerSize == 40 && (compression == kCompressionBitFields || compression == kCompressionAlphaBitFields)) {
        const int masks = compression == kCompressionAlphaBitFields ? 4 : 3;
        InPart(QStringLiteral("Bit field masks"), Tr("the file ends inside the %1 masks").arg(masks), [&] {
            if (!Seek(pos))
                ThrowReadError("Bit field masks", Tr("the file ends before them"));
            redMask = ReadUInt32();
            greenMask = ReadUInt32();
            blueMask = ReadUInt32();
            if (masks == 4)
                alphaMask = ReadUInt32();
        });
        pos += 4 * masks;
        m_masksAfterHeader = true;
    }
    return pos;
}

void BmpFileStruct::ReadPalette(bool core, int64_t pos)
{
    palette.clear();
    if (bitCount <= 8) {
        const int entryBytes = core ? 3 : 4;
        int64_t count = colorsUsed ? int64_t(colorsUsed) : (int64_t(1) << bitCount);
        if (core) {
            // The core header has no colour count: the palette fills the gap
            // up to the pixel data when that is shorter than 2^bits entries.
            const int64_t room = (int64_t(dataOffset) - pos) / entryBytes;
            if (room > 0 && room < count)
                count = room;
        }
        if (count > m_limits.maxPaletteEntries)
            throw LimitError("Palette", Tr("%1 palette entries").arg(count));
        if (!Seek(pos))
            ThrowReadError("Palette", Tr("it would start at %1, past the end of the file").arg(pos));
        if (Remaining() < count * entryBytes)
            ThrowReadError("Palette", Tr("the file ends after %1 of its %2 entries")
                                          .arg(std::max<int64_t>(Remaining(), 0) / entryBytes)
                                          .arg(count));
        const QByteArray bytes = ReadBlock(count * entryBytes);
        if (bytes.size() < count * entryBytes)
            ThrowReadError("Palette",
                           Tr("the file ends after %1 of its %2 entries").arg(bytes.size() / entryBytes).arg(count));
        palette.resize(size_t(count));
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
        for (int64_t i = 0; i < count; ++i, p += entryBytes)
            palette[size_t(i)] = uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    }
}

void BmpFileStruct::CheckForLoading()
{
    switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: throw FileFormatError(Tr("Unsupported color space!"));
    }
    const bool bitFields = compression == kCompressionBitFields || compression == kCompressionAlphaBitFields;
    // A header of the OS/2 family reuses the codes 3 and 4 for other schemes.
    const bool windowsHeader = headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize >= 108;
    if (compression > kCompressionBitFields && !(compression == kCompressionAlphaBitFields && windowsHeader))
        throw LimitError("Info header", Tr("unsupported compression %1").arg(compression));
    if (bitFields && (!windowsHeader || (bitCount != 16 && bitCount != 32)))
        throw LimitError("Info header", Tr("bit fields need 16 or 32 bits per pixel, not %1").arg(bitCount));
    if (compression == kCompressionRle8 && bitCount != 8)
        throw LimitError("Info header", Tr("RLE8 needs 8 bits per pixel, not %1").arg(bitCount));
    if (compression == kCompressionRle4 && bitCount != 4)
        throw LimitError("Info header", Tr("RLE4 needs 4 bits per pixel, not %1").arg(bitCount));
    if ((compression == kCompressionRle8 || compression == kCompressionRle4) && TopDown())
        throw LimitError("Info header", Tr("a compressed bitmap cannot be stored top-down"));
    if (bitCount <= 8 && palette.empty())
        throw LimitError("Palette", Tr("missing palette"));
    const int64_t rowBytes = StoredRowBytes(width, bitCount);
    if (rowBytes < 0 || rowBytes * 2 > m_limits.maxRowBytes || rowBytes * 2 > INT_MAX)
        throw LimitError("Info header", Tr("rows of %1 pixels are too long").arg(width));
    if (int64_t(dataOffset) >= Size())
        throw LimitError("File header", Tr("pixel data offset %1 beyond the end of the file").arg(dataOffset));
}

QByteArray BmpFileStruct::ReadEmbeddedProfile()
{
    if (headerSize < 124 || colorSpaceType != kSpaceEmbedded || profileSize == 0)
        return QByteArray();
    const int64_t offset = 14 + int64_t(profileData);
    if (int64_t(profileSize) > m_limits.maxProfileBytes || offset + int64_t(profileSize) > Size())
        return QByteArray();
    QByteArray bytes(int(profileSize), Qt::Uninitialized);
    int64_t at = offset;
    if (ReadBytesAt(bytes.data(), profileSize, at) != int64_t(profileSize))
        return QByteArray();
    return bytes;
}

void BmpFileStruct::SelectCodec()
{
    std::shared_ptr<Codecs::BaseCodec> codec;
    const Codecs::BitFieldsBase::Masks masks{
        redMask, greenMask, blueMask, compression == kCompressionBitFields && m_masksAfterHeader ? 0u : alphaMask};
    switch (compression) {
    case kCompressionBitFields:
    case kCompressionAlphaBitFields:
        if (bitCount == 16)
            codec = std::make_shared<Codecs::BitFields16>(this, masks);
        else
            codec = std::make_shared<Codecs::BitFields32>(this, masks);
        break;
    case kCompressionRle8: codec = std::make_shared<Codecs::RLE8>(this); break;
    case kCompressionRle4: codec = std::make_shared<Codecs::RLE4>(this); break;
    default:
        if (bitCount == 16)
            codec =
                std::make_shared<Codecs::BitFields16>(this, Codecs::BitFieldsBase::Masks{0x7C00, 0x03E0, 0x001F, 0});
        else
            codec = std::make_shared<Codecs::BaseCodec>(this);
        break;
    }
    SetCodec(codec);
}

void BmpFileStruct::ReadReduced(PixelPlane& plane, int factor, DataStorage::ProgressData* progress)
{
    CheckForLoading();
    SelectCodec();
    factor = std::max(factor, 1);
    CheckPlaneBytes(m_limits, "Info header", ChannelMaskOfType(colorType), DataStorage::kChannelU8,
                    CeilDiv(width, factor), CeilDiv(AbsHeight(), factor));
    PixelPlane target(ChannelMaskOfType(colorType), DataStorage::kChannelU8,
                      QSize(int(CeilDiv(width, factor)), int(CeilDiv(AbsHeight(), factor))));
    plane.Swap(target);
    readRows(plane, factor, nullptr, 1, progress);
}

void BmpFileStruct::ReadWithPreview(PixelPlane& plane, PixelPlane& preview, int minSide,
                                    DataStorage::ProgressData* progress)
{
    CheckForLoading();
    SelectCodec();
    const int p = ReductionFactor(width, AbsHeight(), minSide);
    CheckPlaneBytes(m_limits, "Info header", ChannelMaskOfType(colorType), DataStorage::kChannelU8, width, AbsHeight());
    PixelPlane target(ChannelMaskOfType(colorType), DataStorage::kChannelU8, QSize(width, int(AbsHeight())));
    plane.Swap(target);
    PixelPlane small(ChannelMaskOfType(colorType), DataStorage::kChannelU8,
                     QSize(int(CeilDiv(width, p)), int(CeilDiv(AbsHeight(), p))));
    preview.Swap(small);
    readRows(plane, 1, &preview, p, progress);
}

void BmpFileStruct::readRows(PixelPlane& plane, int a, PixelPlane* preview, int p, DataStorage::ProgressData* progress)
{
    const int64_t W = width, H = AbsHeight();
    const int64_t rowBytes = StoredRowBytes(W, bitCount);
    const int32_t bufBytes = int32_t(bitCount == 16 ? rowBytes * 2 : rowBytes);
    const RowConverter conv{KindOf(bitCount), colorType == 1, &palette};
    const int outCh = conv.OutChannels();
    const bool withAlpha = conv.kind == RowKind::Bgra32;
    const PixelFormat format =
        plane.GetPixelFormat(withAlpha ? DataStorage::kPlaneChannelsMask : DataStorage::kColorChannelsMask);

    const int64_t outW = CeilDiv(W, a), outH = CeilDiv(H, a);
    const int64_t prevW = CeilDiv(W, p), prevH = CeilDiv(H, p);
    std::vector<uint8_t> row(size_t(bufBytes), 0);
    // The bytes of a stored row that hold pixels; the rest is padding,
    // which the last row of some files lacks.
    const int32_t pixelBytes = int32_t(std::min<int64_t>(bufBytes, (W * bitCount + 7) / 8));
    // The last row read cut short in its pixels: what arrived is kept, the
    // rest of the row is zero (not the row before's bytes), and the read
    // says that its data ends early.
    const auto noteLastRowCut = [&](uint8_t* data, int32_t got, int64_t r, int64_t rows) {
        std::fill(data + got, data + bufBytes, uint8_t(0));
        DataEndedEarly = true;
        qCInfo(lcFf).noquote() << QStringLiteral("BMP: [Pixel data] stored row %1 of %2 ends after %3 of its %4 bytes")
                                      .arg(r + 1)
                                      .arg(rows)
                                      .arg(got)
                                      .arg(pixelBytes);
    };

    if (!Seek(dataOffset))
        ThrowReadError("Pixel data", Tr("it would start at %1, past the end of the file").arg(dataOffset));

    // Run-length images start filled with the colour of index 0, which is
    // what every row of zeros decodes to; such rows are then only consumed.
    const auto* zeroRows = dynamic_cast<const Codecs::RleZeroRows*>(GetCodec().get());
    if (zeroRows) {
        std::vector<uint8_t> zero(static_cast<size_t>(bufBytes), 0);
        std::vector<uint8_t> pixel(static_cast<size_t>(outCh), 0);
        conv.Convert(zero.data(), pixel.data(), 1, 1);
        plane.FillRect(plane.Bounds(), pixel.data(), format);
        if (preview)
            preview->FillRect(preview->Bounds(), pixel.data(), format);
    }

    DataStorage::ProgressRangeGuard range(progress);
    if (progress)
        progress->SetTotal(int(outH));

    // Rows are converted straight into bands of the plane (and of the
    // preview) that go into it one band at a time. Full-size rows of 24 and
    // 32 bits keep their stored blue-green-red(-alpha) order: the band names
    // the channels in that order instead of the rows being reordered.
    const bool storedOrder = a == 1 && (conv.kind == RowKind::Bgr24 || conv.kind == RowKind::Bgra32);
    const int outRowBytes = int(outW) * outCh;
    const PixelFormat bandFormat =
        !storedOrder ? format
        : withAlpha  ? PixelFormat(std::vector<int>{DataStorage::kChannelBlue, DataStorage::kChannelGreen,
                                                    DataStorage::kChannelRed, DataStorage::kChannelAlpha},
                                   DataStorage::kChannelU8)
                     : PixelFormat(std::vector<int>{DataStorage::kChannelBlue, DataStorage::kChannelGreen,
                                                    DataStorage::kChannelRed},
                                   DataStorage::kChannelU8);
    // Every row of a fresh plane comes once, unless run-length rows of
    // zeros leave the plane's fill: its tile memory can be committed ahead.
    PlaneRowBands bands(plane, bandFormat, int(outW), 1, !zeroRows);
    std::unique_ptr<PlaneRowBands> previewBands;
    if (preview)
        previewBands = std::make_unique<PlaneRowBands>(*preview, format, int(prevW));
    auto flush = [&] {
        bands.Flush();
        if (previewBands)
            previewBands->Flush();
    };
    int pending = -1, pendingPreview = -1; // rows being converted
    const QString pixelData = QStringLiteral("Pixel data");
    try {
        for (int64_t r = 0; r < H; ++r) {
            const bool zeroRow = zeroRows && zeroRows->NextRequestIsZero(bufBytes);
            // Rows are counted as stored, from 1; the codecs' own end of the
            // data says only "Read error!".
            const auto readRow = [&] {
                return InPartWith(
                    pixelData, [&] { return Tr("the file ends inside stored row %1 of %2").arg(r + 1).arg(H); },
                    [&] { return ReadData(row.data(), bufBytes); });
            };
            if (r % a != 0) {
                readRow(); // a dropped row: its length is not checked
                continue;
            }
            const int64_t k = r / a;
            const int32_t got = readRow();
            if (got < bufBytes && k < outH - 1)
                ThrowReadError("Pixel data", Tr("stored row %1 of %2 is cut short: %3 of its %4 bytes")
                                                 .arg(r + 1)
                                                 .arg(H)
                                                 .arg(std::max(got, 0))
                                                 .arg(bufBytes));
            if (got < pixelBytes)
                noteLastRowCut(row.data(), std::max(got, 0), r, H);
            if (zeroRow) {
                CheckCancelAndUpdate(progress);
                if (k == outH - 1)
                    break;
                continue;
            }
            const int y = int(TopDown() ? k : outH - 1 - k);
            pending = y;
            if (storedOrder)
                std::memcpy(bands.Row(y), row.data(), size_t(outRowBytes));
            else
                conv.Convert(row.data(), bands.Row(y), outW, a);
            pending = -1;
            if (previewBands && r % p == 0) {
                const int64_t pk = r / p;
                const int py = int(TopDown() ? pk : prevH - 1 - pk);
                pendingPreview = py;
                conv.Convert(row.data(), previewBands->Row(py), prevW, p);
            }
            pendingPreview = -1;
            CheckCancelAndUpdate(progress);
            if (k == outH - 1)
                break;
        }
    } catch (...) {
        // The rows read before the damage stay in the plane, as they would
        // row by row; a row whose conversion failed half-way does not.
        bands.Drop(pending);
        if (previewBands)
            previewBands->Drop(pendingPreview);
        flush();
        throw;
    }
    flush();

    if (!withAlpha || AlphaIsZero(plane)) {
        MakeOpaque(plane);
        if (preview)
            MakeOpaque(*preview);
    }
}

void BmpFileStruct::WriteHeaders()
{
    WriteUInt16(0x4D42);
    WriteUInt32(fileSize);
    WriteUInt16(0);
    WriteUInt16(0);
    WriteUInt32(dataOffset);
    WriteUInt32(40);
    WriteUInt32(uint32_t(width));
    WriteUInt32(uint32_t(height));
    WriteUInt16(1);
    WriteUInt16(bitCount);
    WriteUInt32(compression);
    WriteUInt32(0);
    WriteUInt32(xPelsPerMeter);
    WriteUInt32(yPelsPerMeter);
    WriteUInt32(0);
    WriteUInt32(0);
}

} // namespace Zorpa::Document::FileFormat
