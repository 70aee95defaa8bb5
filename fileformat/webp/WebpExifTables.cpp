// The tag tables of the WebP EXIF block (see WebpExif.h): the 116 tags the
// reader names and the writer writes, with their field type, directory and
// whether they feed a standard value, and the GPS directory's names.
#include "fileformat/webp/WebpExif.h"

#include <algorithm>
#include <cstdio>

namespace Zorpa::Document::FileFormat {

namespace {

// Ascending by tag: FindExifTag searches it by halves.
const ExifTagRow kExifTags[] = {
    {0x0001, "InteroperabilityIndex", kExifAscii, ExifDir::Exif, false},
    {0x0002, "InteroperabilityVersion", kExifUndefined, ExifDir::Exif, false},
    {0x0100, "ImageWidth", kExifLong, ExifDir::Image, true},
    {0x0101, "ImageLength", kExifLong, ExifDir::Image, true},
    {0x0102, "BitsPerSample", kExifShort, ExifDir::Image, false},
    {0x0103, "Compression", kExifShort, ExifDir::Image, false},
    {0x0106, "PhotometricInterpretation", kExifShort, ExifDir::Image, false},
    {0x010E, "ImageDescription", kExifAscii, ExifDir::Image, true},
    {0x010F, "Make", kExifAscii, ExifDir::Image, true},
    {0x0110, "Model", kExifAscii, ExifDir::Image, true},
    {0x0111, "StripOffsets", kExifLong, ExifDir::Image, false},
    {0x0112, "Orientation", kExifShort, ExifDir::Image, false},
    {0x0115, "SamplesPerPixel", kExifShort, ExifDir::Image, false},
    {0x0116, "RowsPerStrip", kExifLong, ExifDir::Image, false},
    {0x0117, "StripByteCounts", kExifLong, ExifDir::Image, false},
    {0x011A, "XResolution", kExifRational, ExifDir::Image, true},
    {0x011B, "YResolution", kExifRational, ExifDir::Image, true},
    {0x011C, "PlanarConfiguration", kExifShort, ExifDir::Image, false},
    {0x011D, "PageName", kExifAscii, ExifDir::Exif, false},
    {0x011E, "XPosition", kExifRational, ExifDir::Exif, false},
    {0x011F, "YPosition", kExifRational, ExifDir::Exif, false},
    {0x0122, "GrayResponseUnit", kExifShort, ExifDir::Exif, false},
    {0x0123, "GrayResponseCurve", kExifShort, ExifDir::Exif, false},
    {0x0128, "ResolutionUnit", kExifShort, ExifDir::Image, true},
    {0x012D, "TransferFunction", kExifShort, ExifDir::Image, false},
    {0x0131, "Software", kExifAscii, ExifDir::Image, true},
    {0x0132, "DateTime", kExifAscii, ExifDir::Image, true},
    {0x013B, "Artist", kExifAscii, ExifDir::Image, true},
    {0x013E, "WhitePoint", kExifRational, ExifDir::Image, false},
    {0x013F, "PrimaryChromaticities", kExifRational, ExifDir::Image, false},
    {0x0201, "JPEGInterchangeFormat", kExifLong, ExifDir::Image, false},
    {0x0202, "JPEGInterchangeFormatLength", kExifLong, ExifDir::Image, false},
    {0x0211, "YCbCrCoefficients", kExifRational, ExifDir::Image, false},
    {0x0212, "YCbCrSubSampling", kExifShort, ExifDir::Image, false},
    {0x0213, "YCbCrPositioning", kExifShort, ExifDir::Image, false},
    {0x0214, "ReferenceBlackWhite", kExifRational, ExifDir::Image, false},
    {0x4749, "ImageRating", kExifSShort, ExifDir::Exif, false},
    {0x8298, "Copyright", kExifAscii, ExifDir::Image, true},
    {0x829A, "ExposureTime", kExifRational, ExifDir::Exif, false},
    {0x829D, "FNumber", kExifRational, ExifDir::Exif, false},
    {0x8822, "ExposureProgram", kExifShort, ExifDir::Exif, false},
    {0x8824, "SpectralSensitivity", kExifAscii, ExifDir::Exif, false},
    {0x8827, "PhotographicSensitivity", kExifShort, ExifDir::Exif, false},
    {0x8828, "OECF", kExifUndefined, ExifDir::Exif, false},
    {0x8830, "SensitivityType", kExifShort, ExifDir::Exif, false},
    {0x8831, "StandardOutputSensitivity", kExifLong, ExifDir::Exif, false},
    {0x8832, "RecommendedExposureIndex", kExifLong, ExifDir::Exif, false},
    {0x8833, "ISOSpeed", kExifLong, ExifDir::Exif, false},
    {0x8834, "ISOSpeedLatitudeyyy", kExifLong, ExifDir::Exif, false},
    {0x8835, "ISOSpeedLatitudezzz", kExifLong, ExifDir::Exif, false},
    {0x9000, "ExifVersion", kExifUndefined, ExifDir::Exif, false},
    {0x9003, "DateTimeOriginal", kExifAscii, ExifDir::Exif, true},
    {0x9004, "DateTimeDigitized", kExifAscii, ExifDir::Exif, false},
    {0x9010, "OffsetTime", kExifAscii, ExifDir::Exif, false},
    {0x9011, "OffsetTimeOriginal", kExifAscii, ExifDir::Exif, false},
    {0x9012, "OffsetTimeDigitized", kExifAscii, ExifDir::Exif, false},
    {0x9101, "ComponentsConfiguration", kExifUndefined, ExifDir::Exif, false},
    {0x9102, "CompressedBitsPerPixel", kExifRational, ExifDir::Exif, false},
    {0x9201, "ShutterSpeedValue", kExifSRational, ExifDir::Exif, false},
    {0x9202, "ApertureValue", kExifRational, ExifDir::Exif, false},
    {0x9203, "BrightnessValue", kExifSRational, ExifDir::Exif, false},
    {0x9204, "ExposureBiasValue", kExifSRational, ExifDir::Exif, false},
    {0x9205, "MaxApertureValue", kExifRational, ExifDir::Exif, false},
    {0x9206, "SubjectDistance", kExifRational, ExifDir::Exif, false},
    {0x9207, "MeteringMode", kExifShort, ExifDir::Exif, false},
    {0x9208, "LightSource", kExifShort, ExifDir::Exif, false},
    {0x9209, "Flash", kExifShort, ExifDir::Exif, false},
    {0x920A, "FocalLength", kExifRational, ExifDir::Exif, false},
    {0x9214, "SubjectArea", kExifShort, ExifDir::Exif, false},
    {0x927C, "MakerNote", kExifUndefined, ExifDir::Exif, false},
    {0x9286, "UserComment", kExifUndefined, ExifDir::Exif, true},
    {0x9290, "SubSecTime", kExifAscii, ExifDir::Exif, false},
    {0x9291, "SubSecTimeOriginal", kExifAscii, ExifDir::Exif, false},
    {0x9292, "SubSecTimeDigitized", kExifAscii, ExifDir::Exif, false},
    {0x9400, "Temperature", kExifSRational, ExifDir::Exif, false},
    {0x9401, "Humidity", kExifRational, ExifDir::Exif, false},
    {0x9402, "Pressure", kExifRational, ExifDir::Exif, false},
    {0x9403, "WaterDepth", kExifSRational, ExifDir::Exif, false},
    {0x9404, "Acceleration", kExifRational, ExifDir::Exif, false},
    {0x9405, "CameraElevationAngle", kExifSRational, ExifDir::Exif, false},
    {0xA000, "FlashpixVersion", kExifUndefined, ExifDir::Exif, false},
    {0xA001, "ColorSpace", kExifShort, ExifDir::Exif, false},
    {0xA002, "PixelXDimension", kExifLong, ExifDir::Exif, true},
    {0xA003, "PixelYDimension", kExifLong, ExifDir::Exif, true},
    {0xA004, "RelatedSoundFile", kExifAscii, ExifDir::Exif, false},
    {0xA20B, "FlashEnergy", kExifRational, ExifDir::Exif, false},
    {0xA20C, "SpatialFrequencyResponse", kExifUndefined, ExifDir::Exif, false},
    {0xA20E, "FocalPlaneXResolution", kExifRational, ExifDir::Exif, false},
    {0xA20F, "FocalPlaneYResolution", kExifRational, ExifDir::Exif, false},
    {0xA210, "FocalPlaneResolutionUnit", kExifShort, ExifDir::Exif, false},
    {0xA214, "SubjectLocation", kExifShort, ExifDir::Exif, false},
    {0xA215, "ExposureIndex", kExifRational, ExifDir::Exif, false},
    {0xA217, "SensingMethod", kExifShort, ExifDir::Exif, false},
    {0xA300, "FileSource", kExifUndefined, ExifDir::Exif, false},
    {0xA301, "SceneType", kExifUndefined, ExifDir::Exif, false},
    {0xA302, "CFAPattern", kExifUndefined, ExifDir::Exif, false},
    {0xA401, "CustomRendered", kExifShort, ExifDir::Exif, false},
    {0xA402, "ExposureMode", kExifShort, ExifDir::Exif, false},
    {0xA403, "WhiteBalance", kExifShort, ExifDir::Exif, false},
    {0xA404, "DigitalZoomRatio", kExifRational, ExifDir::Exif, false},
    {0xA405, "FocalLengthIn35mmFilm", kExifShort, ExifDir::Exif, false},
    {0xA406, "SceneCaptureType", kExifShort, ExifDir::Exif, false},
    {0xA407, "GainControl", kExifRational, ExifDir::Exif, false},
    {0xA408, "Contrast", kExifShort, ExifDir::Exif, false},
    {0xA409, "Saturation", kExifShort, ExifDir::Exif, false},
    {0xA40A, "Sharpness", kExifShort, ExifDir::Exif, false},
    {0xA40B, "DeviceSettingDescription", kExifUndefined, ExifDir::Exif, false},
    {0xA40C, "SubjectDistanceRange", kExifShort, ExifDir::Exif, false},
    {0xA420, "ImageUniqueID", kExifAscii, ExifDir::Exif, false},
    {0xA430, "CameraOwnerName", kExifAscii, ExifDir::Exif, false},
    {0xA431, "BodySerialNumber", kExifAscii, ExifDir::Exif, false},
    {0xA432, "LensSpecification", kExifRational, ExifDir::Exif, false},
    {0xA433, "LensMake", kExifAscii, ExifDir::Exif, false},
    {0xA434, "LensModel", kExifAscii, ExifDir::Exif, false},
    {0xA435, "LensSerialNumber", kExifAscii, ExifDir::Exif, false},
    {0xA500, "Gamma", kExifRational, ExifDir::Exif, false},
};

const char* const kGpsNames[] = {
    "GPSVersionID",       "GPSLatitudeRef",
    "GPSLatitude",        "GPSLongitudeRef",
    "GPSLongitude",       "GPSAltitudeRef",
    "GPSAltitude",        "GPSTimeStamp",
    "GPSSatellites",      "GPSStatus",
    "GPSMeasureMode",     "GPSDOP",
    "GPSSpeedRef",        "GPSSpeed",
    "GPSTrackRef",        "GPSTrack",
    "GPSImgDirectionRef", "GPSImgDirection",
    "GPSMapDatum",        "GPSDestLatitudeRef",
    "GPSDestLatitude",    "GPSDestLongitudeRef",
    "GPSDestLongitude",   "GPSDestBearingRef",
    "GPSDestBearing",     "GPSDestDistanceRef",
    "GPSDestDistance",    "GPSProcessingMethod",
    "GPSAreaInformation", "GPSDateStamp",
    "GPSDifferential",
};

} // namespace

const ExifTagRow* WebpExifTagTable(int& count)
{
    count = int(sizeof(kExifTags) / sizeof(kExifTags[0]));
    return kExifTags;
}

const ExifTagRow* FindExifTag(uint16_t tag)
{
    const ExifTagRow* end = kExifTags + sizeof(kExifTags) / sizeof(kExifTags[0]);
    const ExifTagRow* it =
        std::lower_bound(kExifTags, end, tag, [](const ExifTagRow& row, uint16_t t) { return row.tag < t; });
    return (it != end && it->tag == tag) ? it : nullptr;
}

QByteArray ExifTagName(uint16_t tag)
{
    char text[16];
    std::snprintf(text, sizeof(text), "tag:%04x", unsigned(tag));
    return QByteArray(text);
}

const char* GpsTagTableName(uint16_t tag)
{
    return tag < sizeof(kGpsNames) / sizeof(kGpsNames[0]) ? kGpsNames[tag] : nullptr;
}

} // namespace Zorpa::Document::FileFormat
