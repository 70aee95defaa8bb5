// JPEG-compressed TIFF data: Compression 6 (old style, tables at the offsets
// of JPEGQTables, JPEGDCTables and JPEGACTables) and 7 (one JPEG stream per
// strip or tile, shared tables in JPEGTables) are read; 7 is written. This is
// the program's own baseline coder (sequential DCT, Huffman coding, 8- and
// 12-bit frames of one, three or four components when reading, 8-bit when
// writing).
#pragma once

#include "fileformat/tiff/codecs/TiffCodec.h"

#include <QByteArray>

#include <memory>

namespace Zorpa::Document::FileFormat::Codecs {

class TiffJpegCodec : public TiffCodec
{
public:
    // Reading: the factory's constructor; the tables come from the setup's
    // JPEGTables bytes, else from the three old-style offset lists (each with
    // at least one offset), else from each block's own header.
    TiffJpegCodec(BaseReadWrite* owner, const TiffCodecSetup& setup);
    // Writing at a quality of 0 to 100 (the save options' JPEG quality).
    TiffJpegCodec(BaseReadWrite* owner, const TiffCodecSetup& setup, int quality);
    ~TiffJpegCodec() override;

    // The bytes of the JPEGTables tag of a file this codec writes.
    QByteArray BuildJpegTables() const;

    void Reset() override;
    int32_t ReadBytes(void* buffer, int32_t n) override;
    void BeginStrip(uint32_t rows) override;
    void BeginTile(uint32_t width, uint32_t rows) override;
    int32_t WriteBytes(const void* data, int32_t n) override;
    int32_t Finish() override;

    struct State;

private:
    std::unique_ptr<State> m_state;
};

} // namespace Zorpa::Document::FileFormat::Codecs
