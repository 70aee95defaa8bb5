// Deflate (Compression 8 and 32946: one zlib stream per strip or tile) and
// PackBits (Compression 32773) data. Both read and write; neither honours
// FillOrder. The zlib and PackBits coding itself is that of the format
// library's row codecs (fileformat/io), which the PSD channels use too.
#pragma once

#include "fileformat/tiff/codecs/TiffCodec.h"

#include <memory>

namespace Zorpa::Document::FileFormat::Codecs {

class ZipCodec;
class PackBitsCodec;

class TiffZipCodec : public TiffCodec
{
public:
    TiffZipCodec(BaseReadWrite* owner, const TiffCodecSetup& setup);
    // Releases an open zlib stream without touching the device.
    ~TiffZipCodec() override;

    // Start of a block for reading: a stream the previous block left open is
    // released (the reader has already moved the device to the new block).
    void Reset() override;
    // Writing: completes the zlib stream and returns the bytes written by
    // this call. Reading: gives the unread input back to the device.
    int32_t Finish() override;
    // The bytes inflated (0 once the stream has ended or the data runs out);
    // zlib errors raise FileFormatError with zlib's message.
    int32_t ReadBytes(void* buffer, int32_t n) override;
    // The compressed bytes written to the device by this call.
    int32_t WriteBytes(const void* data, int32_t n) override;

private:
    std::unique_ptr<ZipCodec> m_zip;
};

class TiffPackBitsCodec : public TiffCodec
{
public:
    TiffPackBitsCodec(BaseReadWrite* owner, const TiffCodecSetup& setup);
    ~TiffPackBitsCodec() override;

    // Exactly n bytes decoded or "Read error!" at the end of the data; a run
    // reaching past n is cut (callers read whole rows or whole tiles).
    int32_t ReadBytes(void* buffer, int32_t n) override;
    // Packs the n bytes as one complete sequence; the bytes written.
    int32_t WriteBytes(const void* data, int32_t n) override;

private:
    std::unique_ptr<PackBitsCodec> m_packBits;
};

} // namespace Zorpa::Document::FileFormat::Codecs
