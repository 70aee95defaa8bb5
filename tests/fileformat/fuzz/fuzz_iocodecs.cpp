// Fuzz entry of the row codecs and the Huffman tables. The first byte picks
// the codec (bits 0-1: raw, PackBits, zlib, zlib with prediction), the sample
// type (bits 2-3: bytes, 16-bit, float) and the byte order (bit 4); the second
// byte is the row length. The rest is the coded channel, read row by row until
// a row comes back short or the codec reports an error. The same bytes are
// also taken as a DHT table body (16 counts, then values) and, when a table
// can be built, the remaining bytes are decoded as entropy-coded bits.
#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/io/HuffmanTreeData.h"
#include "fileformat/io/PackBitsCodec.h"
#include "fileformat/io/ZipCodec.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace Zorpa::Document::FileFormat;

namespace {

void RowCodecs(const uint8_t* data, size_t size)
{
    if (size < 2)
        return;
    const int mode = data[0];
    const int width = data[1] + 1;
    QByteArray bytes(reinterpret_cast<const char*>(data + 2), int(size - 2));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    BaseReadWrite s(&device, (mode & 16) ? 0x4D4D : 0x4949);
    switch (mode & 3) {
    case 1: s.SetCodec(std::make_shared<Codecs::PackBitsCodec>(&s)); break;
    case 2: s.SetCodec(std::make_shared<Codecs::ZipCodec>(&s)); break;
    case 3: s.SetCodec(std::make_shared<Codecs::ZipPredCodec>(&s)); break;
    default: break;
    }
    std::vector<uint8_t> row(size_t(width) * 4);
    try {
        for (int y = 0; y < 4096; ++y) {
            int32_t got = 0;
            switch ((mode >> 2) & 3) {
            case 1: got = s.ReadUInt16Data(reinterpret_cast<uint16_t*>(row.data()), width); break;
            case 2: got = s.ReadFloatData(reinterpret_cast<float*>(row.data()), width); break;
            default: got = s.ReadData(row.data(), width); break;
            }
            if (got > width)
                __builtin_trap(); // a codec must never claim more than asked
            if (got < width)
                break;
        }
        s.GetCodec()->Finish();
        if (s.Pos() > int64_t(bytes.size()) || s.Pos() < 0)
            __builtin_trap();
    } catch (const FileFormatError&) {}
}

void Huffman(const uint8_t* data, size_t size)
{
    if (size < 16)
        return;
    const auto tree = HuffmanTreeData::Build(data, data + 16, size - 16);
    if (tree->IsEmpty())
        return;
    for (size_t i = 16; i + 4 <= size; ++i) {
        const uint32_t bits =
            (uint32_t(data[i]) << 24) | (uint32_t(data[i + 1]) << 16) | (uint32_t(data[i + 2]) << 8) | data[i + 3];
        int length = 0;
        const int symbol = tree->Decode(bits, length);
        if ((symbol < 0) != (length == 0) || length > 16)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RowCodecs(data, size);
    Huffman(data, size);
    return 0;
}
