// The writer's tag tables. "IPTCNAA" stands before "Copyright" although its
// number is higher, and "Exif IFD Pointer" keeps its two spaces: the row
// order is the search order and the names are the tree's keys, so neither is
// tidied. "GainControl" is RATIONAL here and "InteroperabilityIFD" has the
// IFD type; both are what existing files written by the system carry.
#include "fileformat/metadata/TagTables.h"

#include <cstring>

namespace Zorpa::Document::FileFormat {

const TagTableEntry TiffTagTable[TiffTagTableRows] = {
    {254, TagTypes::Long, 1, "NewSubfileType"},
    {256, TagTypes::Long, 1, "ImageWidth"},
    {257, TagTypes::Long, 1, "ImageLength"},
    {258, TagTypes::Short, 0, "BitsPerSample"},
    {259, TagTypes::Short, 1, "Compression"},
    {262, TagTypes::Short, 1, "PhotometricInterpretation"},
    {263, TagTypes::Short, 1, "Thresholding"},
    {264, TagTypes::Short, 1, "CellWidth"},
    {265, TagTypes::Short, 1, "CellLength"},
    {266, TagTypes::Short, 1, "FillOrder"},
    {269, TagTypes::Ascii, 0, "DocumentName"},
    {270, TagTypes::Ascii, 0, "ImageDescription"},
    {271, TagTypes::Ascii, 0, "Make"},
    {272, TagTypes::Ascii, 0, "Model"},
    {273, TagTypes::Long, 0, "StripOffsets"},
    {274, TagTypes::Short, 1, "Orientation"},
    {277, TagTypes::Short, 1, "SamplesPerPixel"},
    {278, TagTypes::Long, 1, "RowsPerStrip"},
    {279, TagTypes::Long, 0, "StripByteCounts"},
    {280, TagTypes::Short, 0, "MinSampleValue"},
    {281, TagTypes::Short, 0, "MaxSampleValue"},
    {282, TagTypes::Rational, 0, "XResolution"},
    {283, TagTypes::Rational, 0, "YResolution"},
    {284, TagTypes::Short, 1, "PlanarConfiguration"},
    {285, TagTypes::Ascii, 0, "PageName"},
    {286, TagTypes::Rational, 0, "XPosition"},
    {287, TagTypes::Rational, 0, "YPosition"},
    {290, TagTypes::Short, 1, "GrayResponseUnit"},
    {296, TagTypes::Short, 1, "ResolutionUnit"},
    {305, TagTypes::Ascii, 0, "Software"},
    {306, TagTypes::DateTime, 20, "DateTime"},
    {315, TagTypes::Ascii, 0, "Artist"},
    {316, TagTypes::Ascii, 0, "HostComputer"},
    {317, TagTypes::Short, 1, "Predictor"},
    {318, TagTypes::Rational, 2, "WhitePoint"},
    {319, TagTypes::Rational, 6, "PrimaryChromaticities"},
    {321, TagTypes::Short, 2, "HalftoneHints"},
    {322, TagTypes::Long, 1, "TileWidth"},
    {323, TagTypes::Long, 1, "TileLength"},
    {324, TagTypes::Long, 0, "TileOffsets"},
    {325, TagTypes::Long, 0, "TileByteCounts"},
    {332, TagTypes::Short, 1, "InkSet"},
    {333, TagTypes::Ascii, 0, "InkNames"},
    {334, TagTypes::Short, 1, "NumberOfInks"},
    {336, TagTypes::Byte | TagTypes::Short, 0, "DotRange"},
    {337, TagTypes::Ascii, 0, "TargetPrinter"},
    {338, TagTypes::Short, 0, "ExtraSamples"},
    {339, TagTypes::Short, 0, "SampleFormat"},
    {347, TagTypes::Undefined, 0, "JPEGTables"},
    {530, TagTypes::Short, 2, "YCbCrSubSampling"},
    {532, TagTypes::Rational, 6, "ReferenceBlackWhite"},
    {700, TagTypes::Byte, 0, "XMLPacket"},
    {33723, TagTypes::Undefined, 0, "IPTCNAA"},
    {33432, TagTypes::Ascii, 0, "Copyright"},
    {34665, TagTypes::Long, 1, "Exif IFD Pointer"},
    {34675, TagTypes::Undefined, 0, "InterColorProfile"},
    {34853, TagTypes::Long, 1, "GPSIFD"},
};

const TagTableEntry ExifTagTable[ExifTagTableRows] = {
    {33434, TagTypes::Rational, 1, "ExposureTime"},
    {33437, TagTypes::Rational, 1, "FNumber"},
    {34850, TagTypes::Short, 1, "ExposureProgram"},
    {34852, TagTypes::Ascii, 0, "SpectralSensitivity"},
    {34855, TagTypes::Short, 0, "ISOSpeedRatings"},
    {34856, TagTypes::Undefined, 0, "OECF"},
    {36864, TagTypes::Undefined, 4, "ExifVersion"},
    {36867, TagTypes::DateTime, 20, "DateTimeOriginal"},
    {36868, TagTypes::DateTime, 20, "DateTimeDigitized"},
    {36880, TagTypes::Ascii, 0, "OffsetTime"},
    {36881, TagTypes::Ascii, 0, "OffsetTimeOriginal"},
    {36882, TagTypes::Ascii, 0, "OffsetTimeDigitized"},
    {37377, TagTypes::SRational, 1, "ShutterSpeedValue"},
    {37378, TagTypes::Rational, 1, "ApertureValue"},
    {37379, TagTypes::SRational, 1, "BrightnessValue"},
    {37380, TagTypes::SRational, 1, "ExposureBiasValue"},
    {37381, TagTypes::Rational, 1, "MaxApertureValue"},
    {37382, TagTypes::Rational, 1, "SubjectDistance"},
    {37383, TagTypes::Short, 1, "MeteringMode"},
    {37384, TagTypes::Short, 1, "LightSource"},
    {37385, TagTypes::Short, 1, "Flash"},
    {37386, TagTypes::Rational, 1, "FocalLength"},
    {37396, TagTypes::Short, 0, "SubjectArea"},
    {37510, TagTypes::Undefined, 0, "UserComment"},
    {37520, TagTypes::Ascii, 0, "SubSecTime"},
    {37521, TagTypes::Ascii, 0, "SubSecTimeOriginal"},
    {37522, TagTypes::Ascii, 0, "SubSecTimeDigitized"},
    {40960, TagTypes::Undefined, 4, "FlashpixVersion"},
    {40961, TagTypes::Short, 1, "ColorSpace"},
    {40962, TagTypes::Short | TagTypes::Long, 1, "PixelXDimension"},
    {40963, TagTypes::Short | TagTypes::Long, 1, "PixelYDimension"},
    {40964, TagTypes::Ascii, 13, "RelatedSoundFile"},
    {40965, TagTypes::Ifd, 1, "InteroperabilityIFD"},
    {41483, TagTypes::Rational, 1, "FlashEnergy"},
    {41484, TagTypes::Undefined, 0, "SpatialFrequencyResponse"},
    {41486, TagTypes::Rational, 1, "FocalPlaneXResolution"},
    {41487, TagTypes::Rational, 1, "FocalPlaneYResolution"},
    {41488, TagTypes::Short, 1, "FocalPlaneResolutionUnit"},
    {41492, TagTypes::Short, 2, "SubjectLocation"},
    {41493, TagTypes::Rational, 1, "ExposureIndex"},
    {41986, TagTypes::Short, 1, "ExposureMode"},
    {41987, TagTypes::Short, 1, "WhiteBalance"},
    {41988, TagTypes::Rational, 1, "DigitalZoomRatio"},
    {41989, TagTypes::Short, 1, "FocalLengthIn35mmFilm"},
    {41990, TagTypes::Short, 1, "SceneCaptureType"},
    {41991, TagTypes::Rational, 1, "GainControl"},
    {41992, TagTypes::Short, 1, "Contrast"},
    {41993, TagTypes::Short, 1, "Saturation"},
    {41994, TagTypes::Short, 1, "Sharpness"},
    {41995, TagTypes::Undefined, 0, "DeviceSettingDescription"},
    {41996, TagTypes::Short, 1, "SubjectDistanceRange"},
    {42016, TagTypes::Ascii, 33, "ImageUniqueID"},
};

const TagTableEntry InteropTagTable[InteropTagTableRows] = {
    {1, TagTypes::Ascii, 0, "InteroperabilityIndex"},
    {2, TagTypes::Undefined, 4, "InteroperabilityVersion"},
    {4096, TagTypes::Ascii, 0, "RelatedImageFileFormat"},
    {4097, TagTypes::Short | TagTypes::Long, 1, "RelatedImageWidth"},
    {4098, TagTypes::Short | TagTypes::Long, 1, "RelatedImageLength"},
};

const TagTableEntry GpsTagTable[GpsTagTableRows] = {
    {0, TagTypes::Byte, 4, "GPSVersionID"},
    {1, TagTypes::Ascii, 2, "GPSLatitudeRef"},
    {2, TagTypes::Rational, 3, "GPSLatitude"},
    {3, TagTypes::Ascii, 2, "GPSLongitudeRef"},
    {4, TagTypes::Rational, 3, "GPSLongitude"},
    {5, TagTypes::Byte, 1, "GPSAltitudeRef"},
    {6, TagTypes::Rational, 1, "GPSAltitude"},
    {7, TagTypes::Rational, 3, "GPSTimeStamp"},
    {8, TagTypes::Ascii, 0, "GPSSatellites"},
    {9, TagTypes::Ascii, 2, "GPSStatus"},
    {10, TagTypes::Ascii, 2, "GPSMeasureMode"},
    {11, TagTypes::Rational, 1, "GPSDOP"},
    {12, TagTypes::Ascii, 2, "GPSSpeedRef"},
    {13, TagTypes::Rational, 1, "GPSSpeed"},
    {14, TagTypes::Ascii, 2, "GPSTrackRef"},
    {15, TagTypes::Rational, 1, "GPSTrack"},
    {16, TagTypes::Ascii, 2, "GPSImgDirectionRef"},
    {17, TagTypes::Rational, 1, "GPSImgDirection"},
    {18, TagTypes::Ascii, 0, "GPSMapDatum"},
    {19, TagTypes::Ascii, 2, "GPSDestLatitudeRef"},
    {20, TagTypes::Rational, 3, "GPSDestLatitude"},
    {21, TagTypes::Ascii, 2, "GPSDestLongitudeRef"},
    {22, TagTypes::Rational, 3, "GPSDestLongitude"},
    {23, TagTypes::Ascii, 2, "GPSDestBearingRef"},
    {24, TagTypes::Rational, 1, "GPSDestBearing"},
    {25, TagTypes::Ascii, 2, "GPSDestDistanceRef"},
    {26, TagTypes::Rational, 1, "GPSDestDistance"},
    {27, TagTypes::Undefined, 0, "GPSProcessingMethod"},
    {28, TagTypes::Undefined, 0, "GPSAreaInformation"},
    {29, TagTypes::Ascii, 11, "GPSDateStamp"},
    {30, TagTypes::Short, 1, "GPSDifferential"},
    {31, TagTypes::Rational, 1, "GPSHPositioningError"},
};
const TagTableEntry* FindTagTableRow(const TagTableEntry* table, int rows, const QByteArray& name)
{
    if (!table)
        return nullptr;
    for (int i = 0; i < rows; ++i) {
        const TagTableEntry& row = table[i];
        const size_t length = std::strlen(row.name);
        // Byte for byte including the length, so a name with an embedded
        // NUL never matches a shorter row name.
        if (size_t(name.size()) == length && std::memcmp(name.constData(), row.name, length) == 0)
            return &row;
    }
    return nullptr;
}

} // namespace Zorpa::Document::FileFormat
