// Fuzz entry of the TIFF codecs. Byte 0 picks the compression (an index into
// kCompressions), byte 1 is the block width - 1, byte 2 holds flags (bit 0:
// FillOrder 2, bit 1: YCbCr / LogL photometric, bit 2: T4Options bit 0,
// bits 3-4: samples per pixel - 1, bit 5: 12-bit samples for JPEG, bit 6:
// tiles, bit 7: big-endian stream). The rest is one block, read row by row
// (whole block for tiles) after Reset until a row comes back short or the
// codec reports an error. The lossless encoders then code the same bytes as
// rows and must read them back unchanged.
#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/tiff/codecs/TiffCodec.h"
#include "fileformat/tiff/codecs/TiffLZWCodec.h"
#include "fileformat/tiff/codecs/TiffZipCodec.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace Zorpa::Document::FileFormat;

namespace {

constexpr uint32_t kCompressions[] = {1, 2, 3, 4, 5, 6, 7, 8, 32771, 32773, 32809, 34676, 34677, 32946};

Codecs::TiffCodecSetup SetupFrom(const uint8_t* data)
{
    Codecs::TiffCodecSetup s;
    const uint8_t flags = data[2];
    s.Compression = kCompressions[data[0] % (sizeof(kCompressions) / sizeof(kCompressions[0]))];
    s.ImageWidth = uint32_t(data[1]) + 1;
    s.RowsPerStrip = 64;
    s.FillOrder = (flags & 1) ? 2 : 1;
    s.SamplesPerPixel = uint32_t((flags >> 3) & 3) + 1;
    s.BitsPerSample = 8;
    s.T4Options = (flags >> 2) & 1;
    s.YCbCrSubSamplingH = 2;
    s.YCbCrSubSamplingV = 2;
    switch (s.Compression) {
    case 2:
    case 3:
    case 4:
    case 32771:
        s.BitsPerSample = 1;
        s.SamplesPerPixel = 1;
        break;
    case 32809:
        s.BitsPerSample = 4;
        s.SamplesPerPixel = 1;
        break;
    case 34676:
    case 34677:
        s.BitsPerSample = 16;
        s.PhotometricInterpretation = (flags & 2) ? 32844 : 32845;
        break;
    case 6:
    case 7:
        if (flags & 32)
            s.BitsPerSample = 12;
        s.PhotometricInterpretation = (flags & 2) ? 6 : 2;
        break;
    default:
        s.PhotometricInterpretation = (flags & 2) ? 6 : 1;
        if (s.PhotometricInterpretation == 6)
            s.SamplesPerPixel = 3;
        break;
    }
    if (flags & 64) {
        s.Tiled = true;
        s.TileWidth = 16;
        s.TileLength = 16;
    }
    return s;
}

void Decode(const uint8_t* data, size_t size)
{
    const Codecs::TiffCodecSetup setup = SetupFrom(data);
    QByteArray bytes(reinterpret_cast<const char*>(data + 3), int(size - 3));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    BaseReadWrite s(&device, (data[2] & 128) ? 0x4D4D : 0x4949);
    try {
        Codecs::InstallTiffCodec(&s, setup);
        auto* codec = static_cast<Codecs::TiffCodec*>(s.GetCodec().get());
        codec->Reset();
        const bool sgi = setup.Compression == 34676 || setup.Compression == 34677;
        const int32_t rowBytes = int32_t(codec->BytesPerRow());
        const int32_t rowValues = int32_t(codec->Width() * setup.SamplesPerPixel);
        const int rows = setup.Tiled ? 1 : 64;
        const int32_t ask = setup.Tiled ? rowBytes * 16 : rowBytes;
        std::vector<uint8_t> row(size_t(std::max(ask, rowValues * 2)) + 16);
        for (int y = 0; y < rows; ++y) {
            const int32_t want = sgi ? rowValues : ask;
            const int32_t got =
                sgi ? s.ReadUInt16Data(reinterpret_cast<uint16_t*>(row.data()), want) : s.ReadData(row.data(), want);
            if (got > want)
                __builtin_trap(); // a codec must never claim more than asked
            if (got < want)
                break;
        }
    } catch (const FileFormatError&) {}
}

void RoundTrip(const uint8_t* data, size_t size)
{
    const uint32_t compression = kCompressions[data[0] % (sizeof(kCompressions) / sizeof(kCompressions[0]))];
    if (compression != 5 && compression != 8 && compression != 32773)
        return;
    const int width = data[1] + 1;
    Codecs::TiffCodecSetup setup;
    setup.Compression = compression;
    setup.ImageWidth = uint32_t(width);
    setup.RowsPerStrip = 64;
    const uint8_t* raw = data + 3;
    const int rows = int((size - 3) / size_t(width));
    if (rows == 0)
        return;
    QByteArray coded;
    {
        QBuffer device(&coded);
        device.open(QIODevice::WriteOnly);
        BaseReadWrite s(&device, 0x4949);
        std::shared_ptr<Codecs::TiffCodec> codec;
        if (compression == 5)
            codec = std::make_shared<Codecs::TiffLZWCodec>(&s, setup);
        else if (compression == 8)
            codec = std::make_shared<Codecs::TiffZipCodec>(&s, setup);
        else
            codec = std::make_shared<Codecs::TiffPackBitsCodec>(&s, setup);
        s.SetCodec(codec);
        codec->BeginStrip(uint32_t(rows));
        for (int y = 0; y < rows; ++y)
            s.WriteData(raw + size_t(y) * size_t(width), width);
        codec->Finish();
    }
    QBuffer device(&coded);
    device.open(QIODevice::ReadOnly);
    BaseReadWrite s(&device, 0x4949);
    Codecs::InstallTiffCodec(&s, setup);
    s.GetCodec()->Reset();
    std::vector<uint8_t> row(static_cast<size_t>(width), 0);
    for (int y = 0; y < rows; ++y) {
        if (s.ReadData(row.data(), width) != width ||
            std::memcmp(row.data(), raw + size_t(y) * size_t(width), size_t(width)) != 0)
            __builtin_trap(); // a lossless codec lost data
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    Decode(data, size);
    RoundTrip(data, size);
    return 0;
}
