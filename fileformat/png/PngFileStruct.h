// The PNG file as a chunk stream: the reader indexes the chunks, decodes the
// header and the ancillary chunks it understands, and serves the data of
// all IDAT chunks to the pixel codec as one stream while checking each
// chunk's CRC; the writer emits the signature, header, ancillary chunks,
// IDAT chunks (gathered to at least 16 KiB each) and leaves IEND to the
// caller. No PNG library is involved: zlib does the compression.
//
// Only the raw byte read and write are overridden, and only the codec calls
// them: they are the IDAT stream. Every other byte run of the file goes
// through the base class's own raw operations, called explicitly.
//
// Hostile files: every chunk length is checked against the bytes that
// remain before anything is read or allocated for it, and the header is
// checked against the shared reader limits before a plane is made.
#pragma once

#include "datastorage/PixelPlane.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/io/BaseReadWrite.h"

#include <QByteArray>
#include <QDateTime>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class QIODevice;

namespace Zorpa::DataStorage {
class ProgressData;
}

namespace Zorpa::Document::FileFormat {

// Chunk types as the big-endian numbers of their four letters.
constexpr uint32_t PngChunk(const char (&t)[5])
{
    return (uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) | (uint32_t(uint8_t(t[2])) << 8) |
           uint32_t(uint8_t(t[3]));
}

class PngFileStruct : public BaseReadWrite
{
public:
    static constexpr uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    static constexpr int kOutputBufferSize = 16384;
    enum ColorTypeBits : uint8_t { kPaletteBit = 1, kColorBit = 2, kAlphaBit = 4 };

    explicit PngFileStruct(QIODevice* device);
    // Releases the codec while this class's IDAT write is still in place;
    // writes nothing of its own.
    ~PngFileStruct() override;

    // --- reading ------------------------------------------------------------
    void ReadChunkIndex();
    void ReadHeader();
    void ReadPalette();
    bool ReadResolution();
    void ReadColorProfile(ProfilePtr& profile);
    bool ReadTime();
    // The data of the "eXIf" chunk (a TIFF stream) into tiff; false when
    // there is none, it is damaged or larger than 16 MiB.
    bool ReadExif(QByteArray& tiff);
    // The XMP packet of the "iTXt" chunk keyed "XML:com.adobe.xmp"
    // (inflated when the chunk is compressed) into packet; false when there
    // is none, it is damaged or larger than 16 MiB.
    bool ReadXmp(QByteArray& packet);
    bool ReadTransparency();
    bool ReadBackground();
    // The IDAT read: the next bytes of the concatenated IDAT data.
    int64_t ReadRawBytes(void* buffer, int64_t count) override;

    // One filtered row of n bytes plus its type byte, reconstructed into row,
    // which holds the previous row of the pass on entry (zeros for the
    // first). False, row unchanged, when the data ends first.
    bool ReadRow(uint8_t* row, int32_t n);
    // The same for n 16-bit samples; the row receives native-order samples.
    bool ReadRow16(uint16_t* row, int32_t n);

    // The pixel stages (loading).
    void ReadImage(DataStorage::PixelPlane& plane, int factor, DataStorage::ProgressData* progress);
    void ReadImageWithPreview(DataStorage::PixelPlane& plane, DataStorage::PixelPlane& preview, int side,
                              DataStorage::ProgressData* progress);
    // Rows into planes at a reduction factor; with a preview plane the full
    // image goes into plane and every e-th pixel into the preview.
    void UnpackImage(DataStorage::PixelPlane& plane, int factor, bool alpha, DataStorage::ProgressData* progress);
    void UnpackImageWithPreview(DataStorage::PixelPlane& plane, DataStorage::PixelPlane& preview, int e, bool alpha,
                                DataStorage::ProgressData* progress);

    // The largest of 8, 4, 2 that keeps one reduced side at or above side, else 1.
    static int ReductionFactor(uint32_t w, uint32_t h, int side);

    // --- writing ------------------------------------------------------------
    void WriteHeader();
    void WriteTime();
    void WriteSoftwareText();
    void WriteResolution(uint32_t x, uint32_t y);
    void WriteColorProfile(const ProfilePtr& profile);
    // An "eXIf" chunk of the TIFF stream bytes (nothing when empty).
    void WriteExif(const QByteArray& tiff);
    // An uncompressed "iTXt" chunk of the keyword "XML:com.adobe.xmp" with
    // the XMP packet (nothing when empty).
    void WriteXmp(const QByteArray& packet);
    // The IDAT write: appends compressed bytes, emitting IDAT chunks.
    int64_t WriteRawBytes(const void* data, int64_t count) override;
    void FlushImageData();
    void WriteEnd();
    void WriteImage(const DataStorage::PixelPlane& plane, bool alpha, int level, DataStorage::ProgressData* progress);
    void WriteImage16(const DataStorage::PixelPlane& plane, bool alpha, int level, DataStorage::ProgressData* progress);

    // zlib helpers of the profile chunk. InflateBuffer fails (false) unless
    // the stream ends; output is capped at maxOut bytes, and with iccSized
    // also at the size an ICC profile's header states.
    static bool InflateBuffer(const QByteArray& in, bool raw, QByteArray& out, int64_t maxOut, bool iccSized = false);
    static bool DeflateBuffer(const QByteArray& in, QByteArray& out);

    // --- fields ---------------------------------------------------------------
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t bitDepth = 0;
    uint8_t colorType = 0;
    uint8_t compressionMethod = 0;
    uint8_t filterMethod = 0;
    uint8_t interlaceMethod = 0;
    uint8_t samplesPerPixel = 0;
    double xResolution = 72.0;
    double yResolution = 72.0;
    uint8_t resolutionUnit = 2;
    uint8_t backgroundIndex = 0;
    uint16_t backgroundGray = 0;
    uint16_t transparentGray = 0;
    uint16_t backgroundRed = 0, backgroundGreen = 0, backgroundBlue = 0;
    uint16_t transparentRed = 0, transparentGreen = 0, transparentBlue = 0;
    std::vector<uint8_t> paletteAlpha;
    int colorModel = 0;
    int channelType = kType8;
    // Chunk type -> position of the length field of its first chunk.
    std::multimap<uint32_t, uint64_t> chunkIndex;
    std::vector<std::array<uint8_t, 3>> palette;
    std::vector<uint8_t> rawRow;
    std::vector<uint8_t> previousRow;
    QDateTime fileDate;
    bool cgbi = false;
    std::vector<uint64_t> idatPositions;
    // The first iTXt chunks, in file order (the XMP packet is one of them).
    std::vector<uint64_t> textPositions;
    std::vector<uint8_t> outputBuffer;
    uint32_t count = 0;
    uint32_t nextIdat = 0;
    uint32_t runningCrc = 0;

private:
    // Seeks to the first chunk of a type; false when the index has none.
    bool SeekChunk(uint32_t type, uint32_t& length);
    // Reads the type bytes and n data bytes of the current chunk into data
    // (after checking n against what remains) and checks the CRC that
    // follows them; false on a CRC mismatch.
    bool ReadChunkData(uint32_t length, QByteArray& data);
    void WriteChunk(uint32_t type, const void* data, uint32_t length);
    void CheckLimits() const;
    void UnpackRows(DataStorage::PixelPlane& plane, DataStorage::PixelPlane* preview, int factor, int e, bool alpha,
                    DataStorage::ProgressData* progress);
    void UnpackInterlacedReduced(DataStorage::PixelPlane& plane, int factor, bool alpha,
                                 DataStorage::ProgressData* progress);
    void UnpackInterlacedFull(DataStorage::PixelPlane& plane, DataStorage::PixelPlane* preview, int e, bool alpha,
                              DataStorage::ProgressData* progress);
    // "IDAT 2 of 5": the section of the IDAT chunk being read.
    QString idatSection() const;
    // Runs body, a decoding of the image data: a failure that names no part
    // (zlib's words, the end of the data) names the IDAT chunk it was met
    // in ("Damaged file! [IDAT 3 of 3] the image data does not inflate
    // (incorrect data check)").
    template <class Body>
    void InImageData(Body&& body);
    bool m_idatFailed = false;
    // The type of the chunk SeekChunk went to, for the errors of its read.
    QString m_chunkName;
};

} // namespace Zorpa::Document::FileFormat
