// The codec of an image directory's Compression (and PhotometricInterpretation).
#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/tiff/TiffFileStruct.h"
#include "fileformat/tiff/codecs/TiffCCITTCodec.h"
#include "fileformat/tiff/codecs/TiffCodec.h"
#include "fileformat/tiff/codecs/TiffJpegCodec.h"
#include "fileformat/tiff/codecs/TiffLZWCodec.h"
#include "fileformat/tiff/codecs/TiffRareCodecs.h"
#include "fileformat/tiff/codecs/TiffYCbCrCodec.h"
#include "fileformat/tiff/codecs/TiffZipCodec.h"

#include <QCoreApplication>

namespace Zorpa::Document::FileFormat::Codecs {

namespace {

constexpr uint32_t kPhotometricYCbCr = 6;

// Being noreturn, it lets the default case below end a function that has to return a codec.
[[noreturn]] void ThrowUnsupported(uint32_t compression)
{
    throw FileFormatError(QCoreApplication::translate("FileFormat", "Unsupported compression: %1").arg(compression));
}

} // namespace

std::shared_ptr<TiffCodec> MakeTiffCodec(BaseReadWrite* stream, const TiffCodecSetup& setup)
{
    switch (setup.Compression) {
    case 1:
        // YCbCr data has a codec of its own when uncompressed or LZW-coded. JPEG has no such
        // branch, because TiffJpegCodec looks at PhotometricInterpretation itself.
        if (setup.PhotometricInterpretation == kPhotometricYCbCr)
            return std::make_shared<TiffYCbCrCodec>(stream, setup);
        return std::make_shared<TiffCodec>(stream, setup);
    case 2: return std::make_shared<TiffCCITTRLECodec>(stream, setup);
    case 3: return std::make_shared<TiffCCITT_T4Codec>(stream, setup);
    case 4: return std::make_shared<TiffCCITT_T6Codec>(stream, setup);
    case 32771: return std::make_shared<TiffCCITTRLEWCodec>(stream, setup);
    case 5:
        if (setup.PhotometricInterpretation == kPhotometricYCbCr)
            return std::make_shared<TiffLZWYCbCrCodec>(stream, setup);
        return std::make_shared<TiffLZWCodec>(stream, setup);
    // Old-style (6) and new-style (7) JPEG share one class. It tells them apart by the setup's
    // Compression and by which tables the setup carries.
    case 6:
    case 7: return std::make_shared<TiffJpegCodec>(stream, setup);
    // Both codes denote Deflate data.
    case 8:
    case 32946: return std::make_shared<TiffZipCodec>(stream, setup);
    case 32773: return std::make_shared<TiffPackBitsCodec>(stream, setup);
    case 32809: return std::make_shared<TiffThunderScanCodec>(stream, setup);
    // PhotometricInterpretation decides here: 32844 selects the first codec and every other value
    // the second.
    case 34676:
        if (setup.PhotometricInterpretation == 32844)
            return std::make_shared<TiffSGILogCodec>(stream, setup);
        return std::make_shared<TiffSGILog32Codec>(stream, setup);
    case 34677: return std::make_shared<TiffSGILog24Codec>(stream, setup);
    default: ThrowUnsupported(setup.Compression);
    }
}

// An unsupported compression throws inside MakeTiffCodec, before SetCodec is reached, so the
// stream then keeps the codec it had.
void InstallTiffCodec(BaseReadWrite* stream, const TiffCodecSetup& setup)
{
    if (auto codec = MakeTiffCodec(stream, setup))
        stream->SetCodec(std::move(codec));
}

// Copies every field of TiffCodecSetup. A field added to that struct has to be added here as well,
// or codecs will see its default. The result holds copies, so later changes to the file structure
// do not reach a codec already built.
TiffCodecSetup CodecSetupOf(const TiffFileStruct& file)
{
    TiffCodecSetup s;
    s.Compression = file.Compression;
    s.PhotometricInterpretation = file.PhotometricInterpretation;
    s.FillOrder = file.FillOrder;
    s.SamplesPerPixel = file.SamplesPerPixel;
    s.BitsPerSample = file.BitsPerSample;
    s.PlanarConfiguration = file.PlanarConfiguration;
    s.ImageWidth = file.ImageWidth;
    s.RowsPerStrip = file.RowsPerStrip;
    s.Tiled = file.Tiled;
    s.TileWidth = file.TileWidth;
    s.TileLength = file.TileLength;
    s.YCbCrSubSamplingH = file.YCbCrSubSamplingH;
    s.YCbCrSubSamplingV = file.YCbCrSubSamplingV;
    s.T4Options = file.T4Options;
    s.ColorModel = file.ColorModel;
    s.JPEGTables = file.JPEGTables;
    s.JPEGQTables = file.JPEGQTables;
    s.JPEGDCTables = file.JPEGDCTables;
    s.JPEGACTables = file.JPEGACTables;
    s.ReferenceBlackWhite = file.ReferenceBlackWhite;
    return s;
}

} // namespace Zorpa::Document::FileFormat::Codecs

namespace Zorpa::Document::FileFormat {

// The file structure is both the source of the fields and the stream that receives the codec. It
// has to be called again after the fields change, for instance for another image directory.
void TiffFileStruct::CreateCodec() { Codecs::InstallTiffCodec(this, Codecs::CodecSetupOf(*this)); }

} // namespace Zorpa::Document::FileFormat
