// The stream over one TIFF file together with the decoded description of one
// image of it. Reading: ReadIfdTree reads the directory tree into a node
// tree, picks the image directory and decodes its tags into the fields
// below (ParseImageIfd is the one place where tag values are checked); the
// plane reader (TiffReadPlane.cpp), the metadata services
// (TiffMetadata.cpp) and the codecs (codecs/) then work from these fields
// and through this stream. Writing: the writer (TiffWrite*.cpp) sets the
// same fields from the save options before it builds its codec, because a
// codec takes its block geometry from them when it is constructed.
//
// The fields are public: the codecs read them directly and never change them.
#pragma once

#include "datastorage/PixelPlane.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/ReaderLimits.h"
#include "fileformat/metadata/TagsFileStruct.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <array>
#include <vector>

namespace Zorpa::DataStorage {
class ProgressData;
}

namespace Zorpa::Document::FileFormat {

class FileSaveOptionsTiff;

class TiffFileStruct : public TagsFileStruct
{
public:
    // Compression values the reader accepts.
    enum : uint32_t {
        kCompressionNone = 1,
        kCompressionCcittRle = 2,
        kCompressionCcittT4 = 3,
        kCompressionCcittT6 = 4,
        kCompressionLzw = 5,
        kCompressionOldJpeg = 6,
        kCompressionJpeg = 7,
        kCompressionDeflate = 8,
        kCompressionCcittRleW = 32771,
        kCompressionPackBits = 32773,
        kCompressionThunderScan = 32809,
        kCompressionOldDeflate = 32946,
        kCompressionSgiLog = 34676,
        kCompressionSgiLog24 = 34677,
    };
    // PhotometricInterpretation values with a meaning of their own here.
    enum : uint32_t {
        kPhotoWhiteIsZero = 0,
        kPhotoBlackIsZero = 1,
        kPhotoRGB = 2,
        kPhotoPalette = 3,
        kPhotoMask = 4,
        kPhotoSeparated = 5,
        kPhotoYCbCr = 6,
        kPhotoCIELab = 8,
        kPhotoICCLab = 9,
        kPhotoLogL = 32844,
        kPhotoLogLuv = 32845,
    };

    struct ColorMapEntry
    {
        uint16_t red = 0;
        uint16_t green = 0;
        uint16_t blue = 0;
    };

    // Byte order "II"; throws "Can not create TiffFileStruct!" for a null
    // device.
    explicit TiffFileStruct(QIODevice* device, uint16_t byteOrder = BaseReadWrite::LittleEndian);
    ~TiffFileStruct() override;

    // ---- reading: structure (TiffFileStruct.cpp) -------------------------

    // Reads the tree into root, selects the image directory and decodes it.
    // False when the tree cannot be read or the chosen directory is refused
    // without an exception; throws FileFormatError for values refused with a
    // text of their own (BigTIFF among them).
    bool ReadIfdTree(const ContainerNode::ptr_t& root) override;
    // Decodes one directory into the image fields (overwriting those of the
    // directory decoded before). False for a directory that holds no usable
    // image, the file's end cutting it among them (whyDirectoryIsCut);
    // throws for values that carry their own error text.
    bool ParseImageIfd(const ContainerNode::ptr_t& ifd, int defaultOrientation);
    // 1 gray, 2 RGB, 3 CMYK, 4 Lab, 0 unsupported, from the decoded fields.
    int GetColorModel() const;

    // Builds the codec of the decoded image and installs it in this stream.
    // Defined with the codecs (codecs/TiffCodecFactory.cpp).
    void CreateCodec();

    // ---- reading: pixels (TiffReadPlane.cpp) -----------------------------

    // Replaces plane by the decoded image at full size, turned by its
    // Orientation. Throws FileFormatError.
    void ReadPlane(DataStorage::PixelPlane& plane, DataStorage::ProgressData* progress);
    // The channel mask and channel type of the plane ReadPlane makes, from
    // the tags alone. Throws FileFormatError for what ReadPlane refuses.
    void PlaneFormat(uint32_t& mask, int& type);
    // The same, and in the same pass a preview reduced by the largest of 8,
    // 4 and 2 that keeps a side of at least minPreviewSide (else 1).
    void ReadPlaneWithPreview(DataStorage::PixelPlane& plane, DataStorage::PixelPlane& preview, int minPreviewSide,
                              DataStorage::ProgressData* progress);
    // The preview reduction factor for a minimum side.
    static int PreviewFactor(uint32_t width, uint32_t height, int minSide);

    // ---- reading: metadata and previews (TiffMetadata.cpp) ---------------

    // Adds "/STD" (resolution, size, Make, Model, Author, Copyright) and the
    // hint "/TMP/FileHints" "FileFormat" = "TIFF" to root.
    void FillStdMetadata(const ContainerNode::ptr_t& root);
    // The IFD0 "InterColorProfile" bytes as a profile; false (and a null
    // profile when a tag was there) when there is none or it does not parse.
    bool ReadIccProfile(const ContainerNode::ptr_t& root, ProfilePtr& profile);
    // The image of the list (kind mask) that best serves as a picture of
    // `side` pixels, decoded into plane and turned by its orientation.
    bool LoadPreviewImage(const ContainerNode::ptr_t& root, DataStorage::PixelPlane& plane, uint32_t kindMask, int side,
                          DataStorage::ProgressData* progress);

    // ---- writing (TiffWrite.cpp, TiffWriteData.cpp) ----------------------

    // Strips coded apart from the file (into memory, on another thread):
    // their bytes one after the other, and where each starts in them and
    // how long it is.
    struct CodedStrips
    {
        QByteArray bytes;
        std::vector<uint32_t> offsets;
        std::vector<uint32_t> counts;
    };

    // Writes the whole file for the options. Throws FileFormatError.
    void WriteTiff(FileSaveOptionsTiff& options, DataStorage::ProgressData* progress);
    // The directory and the image as strips (rows per strip each) or tiles.
    // With coded (as CodeStrips made them of the same plane, codec and
    // fields), its bytes are written in place of coding the plane again.
    void WriteStripImage(const ContainerNode::ptr_t& ifd, const DataStorage::PixelPlane& plane, bool alpha, int planar,
                         uint32_t rowsPerStrip, uint32_t& nextIfdPosition, DataStorage::ProgressData* progress,
                         const CodedStrips* coded = nullptr);
    // The strips of the plane alone, through the installed codec, into this
    // stream from its position on (the directory's offsets and byte counts
    // are not written); coded lists what went where.
    void CodeStrips(const DataStorage::PixelPlane& plane, bool alpha, int planar, uint32_t rowsPerStrip,
                    CodedStrips& coded);
    void WriteTileImage(const ContainerNode::ptr_t& ifd, const DataStorage::PixelPlane& plane, bool alpha, int planar,
                        uint32_t tileWidth, uint32_t tileLength, uint32_t& nextIfdPosition,
                        DataStorage::ProgressData* progress);

    // ---- the decoded image ----------------------------------------------

    uint32_t ImageWidth = 0;
    uint32_t ImageLength = 0;
    uint32_t Compression = kCompressionNone;
    uint32_t SamplesPerPixel = 1;
    uint32_t PhotometricInterpretation = kPhotoBlackIsZero;
    uint32_t SampleFormat = 1;
    uint32_t Predictor = 1;
    uint32_t TileWidth = 0;
    uint32_t TileLength = 0;
    // Reader cursor: the index of the next entry of Offsets to go to.
    uint32_t BlockIndex = 0;
    // The name of the directory ParseImageIfd read ("IFD0", "SubIFD1"...),
    // for the section of a read error.
    QByteArray ImageIfdName;
    // And its offset in the file (its container's "IFD" attribute).
    uint32_t ImageIfdOffset = 0;
    // Why the last ReadIfdTree or ParseImageIfd answered false, as
    // "[section] what" ("[IFD 0] the directory has no StripOffsets or
    // TileOffsets"); empty when it did not.
    QString Refusal;
    // A directory name as the section of an error: "IFD0" -> "IFD 0",
    // "SubIFD1" -> "SubIFD 1".
    static QString SectionOf(const QByteArray& ifdName);
    uint32_t RowsPerStrip = 0;
    // Reader cursor: rows read from the current strip.
    int32_t RowsTaken = 0;
    // StripOffsets or TileOffsets; plane after plane for separate planes.
    std::vector<uint32_t> Offsets;
    // StripByteCounts or TileByteCounts (may be empty in a damaged file).
    std::vector<uint32_t> ByteCounts;
    int16_t Orientation = 1;
    uint32_t BitsPerSample = 1;
    uint32_t TileDepth = 1;
    // The values 0, 1 and 2 of ExtraSamples, in file order.
    std::vector<int32_t> ExtraSamples;
    uint32_t PlanarConfiguration = 1;
    uint32_t InkSet = 1;
    uint16_t YCbCrSubSamplingH = 1;
    uint16_t YCbCrSubSamplingV = 1;
    uint32_t T4Options = 0;
    uint32_t FillOrder = 1;
    bool Tiled = false;
    // Set by the writer only.
    int32_t ColorModel = 0;
    std::vector<ColorMapEntry> ColorMap;
    QByteArray JPEGTables;
    std::vector<uint32_t> JPEGQTables;
    std::vector<uint32_t> JPEGDCTables;
    std::vector<uint32_t> JPEGACTables;
    // ReferenceBlackWhite (footroom and headroom of Y, Cb, Cr); the default
    // is the full range.
    std::array<double, 6> ReferenceBlackWhite{0, 255, 128, 255, 128, 255};
    double XResolution = 72.0;
    double YResolution = 72.0;
    uint16_t ResolutionUnit = 2;
    // Set by the plane reader when a compressed block's byte count runs past
    // the end of the file: the picture holds what its codec still decoded.
    bool DataEndsEarly = false;
    // Software of IFD0 starts with our writer's name: its alpha is straight
    // even where ExtraSamples says associated.
    bool WrittenByUs = false;

    const ReaderLimits& Limits() const { return m_readerLimits; }
    void SetReaderLimits(const ReaderLimits& limits) { m_readerLimits = limits; }
    // Whether the end of the file cuts off a part of the tree besides the
    // picture read from ImageIfdName: a directory other than the picture's
    // own (a transparency mask, a later page, a reduced image) cut
    // (whyDirectoryIsCut), a directory pointing to a next one or a SubIFD
    // past the end or cut inside its next-directory offset, or a mask or
    // later page whose strips or tiles run past the end. The picture is
    // read without it, and a cut mask page is not even known as one once
    // its NewSubfileType is lost.
    bool LaterPartIsCut(const ContainerNode::ptr_t& root);
    // After ReadIfdTree and the choice of the picture: true when the end of
    // the file cut the picture's own directory among its entries or their
    // values after everything that shapes the picture (an Artist text at the
    // file's end, say). The picture reads whole; the tags from the cut on
    // are lost.
    bool PictureTagsAreCut(const ContainerNode::ptr_t& root) const;

private:
    // Why the tree holds no first directory, from the header and the bytes
    // its offset points at.
    QString whyNoFirstDirectory();
    // Why a directory the tree was read from does not lie whole in the
    // file, from where the directory reader stopped in it (StopOf): its
    // entries, or the values an entry keeps outside it, run past the end (a
    // cut file; the reader stops at such an entry and drops the entries
    // after it). Empty when all of it is there, and when the entries lost
    // from the cut on lie in the file and none of them shapes the picture.
    QString whyDirectoryIsCut(const ContainerNode::ptr_t& ifd) const;

    ReaderLimits m_readerLimits = ReaderLimits::Default();
};

} // namespace Zorpa::Document::FileFormat
