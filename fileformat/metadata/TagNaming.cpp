// Names and value conversions of TIFF, EXIF, Interoperability and GPS tags.
//
// The name look-up is a switch so that the compiler builds jump tables and
// comparisons; it runs once per directory entry. Several TIFF/EP numbers
// share the names of their EXIF counterparts (37387 and 41483 are both
// "FlashEnergy"), and the Interoperability tags 1 and 2 share their numbers
// with nothing else, so one vocabulary serves every directory but GPS.
#include "fileformat/metadata/TagNaming.h"

#include "fileformat/metadata/TagTables.h"

#include <QDateTime>
#include <QString>

namespace Zorpa::Document::FileFormat {

const char* TiffTagName(int id)
{
    switch (id) {
    case 1: return "InteroperabilityIndex";
    case 2: return "InteroperabilityVersion";
    case 254: return "NewSubfileType";
    case 255: return "SubfileType";
    case 256: return "ImageWidth";
    case 257: return "ImageLength";
    case 258: return "BitsPerSample";
    case 259: return "Compression";
    case 262: return "PhotometricInterpretation";
    case 263: return "Thresholding";
    case 264: return "CellWidth";
    case 265: return "CellLength";
    case 266: return "FillOrder";
    case 269: return "DocumentName";
    case 270: return "ImageDescription";
    case 271: return "Make";
    case 272: return "Model";
    case 273: return "StripOffsets";
    case 274: return "Orientation";
    case 277: return "SamplesPerPixel";
    case 278: return "RowsPerStrip";
    case 279: return "StripByteCounts";
    case 280: return "MinSampleValue";
    case 281: return "MaxSampleValue";
    case 282: return "XResolution";
    case 283: return "YResolution";
    case 284: return "PlanarConfiguration";
    case 285: return "PageName";
    case 286: return "XPosition";
    case 287: return "YPosition";
    case 288: return "FreeOffsets";
    case 289: return "FreeByteCounts";
    case 290: return "GrayResponseUnit";
    case 291: return "GrayResponseCurve";
    case 292: return "T4Options";
    case 293: return "T6Options";
    case 296: return "ResolutionUnit";
    case 297: return "PageNumber";
    case 300: return "ColorResponseUnit";
    case 301: return "TransferFunction";
    case 305: return "Software";
    case 306: return "DateTime";
    case 315: return "Artist";
    case 316: return "HostComputer";
    case 317: return "Predictor";
    case 318: return "WhitePoint";
    case 319: return "PrimaryChromaticities";
    case 320: return "ColorMap";
    case 321: return "HalftoneHints";
    case 322: return "TileWidth";
    case 323: return "TileLength";
    case 324: return "TileOffsets";
    case 325: return "TileByteCounts";
    case 326: return "BadFaxLines";
    case 327: return "CleanFaxData";
    case 328: return "ConsecutiveBadFaxLines";
    case 330: return "SubIFDs";
    case 332: return "InkSet";
    case 333: return "InkNames";
    case 334: return "NumberOfInks";
    case 336: return "DotRange";
    case 337: return "TargetPrinter";
    case 338: return "ExtraSamples";
    case 339: return "SampleFormat";
    case 340: return "SMinSampleValue";
    case 341: return "SMaxSampleValue";
    case 342: return "TransferRange";
    case 343: return "ClipPath";
    case 344: return "XClipPathUnits";
    case 345: return "YClipPathUnits";
    case 346: return "Indexed";
    case 347: return "JPEGTables";
    case 351: return "OPIProxy";
    case 400: return "GlobalParametersIFD";
    case 401: return "ProfileType";
    case 434: return "DefaultImageColor";
    case 512: return "JPEGProc";
    case 513: return "JPEGInterchangeFormat";
    case 514: return "JPEGInterchangeFormatLength";
    case 515: return "JPEGRestartInterval";
    case 517: return "JPEGLosslessPredictors";
    case 518: return "JPEGPointTransforms";
    case 519: return "JPEGQTables";
    case 520: return "JPEGDCTables";
    case 521: return "JPEGACTables";
    case 529: return "YCbCrCoefficients";
    case 530: return "YCbCrSubSampling";
    case 531: return "YCbCrPositioning";
    case 532: return "ReferenceBlackWhite";
    case 559: return "StripRowCounts";
    case 700: return "XMLPacket";
    case 4096: return "RelatedImageFileFormat";
    case 4097: return "RelatedImageWidth";
    case 4098: return "RelatedImageLength";
    case 18246: return "Rating";
    case 18249: return "RatingPercent";
    case 28688: return "SonyCurve";
    case 32781: return "ImageID";
    case 32953: return "RefPts";
    case 32954: return "RegionTackPoint";
    case 32955: return "RegionWarpCorners";
    case 32956: return "RegionAffine";
    case 32995: return "Matteing";
    case 32996: return "DataType";
    case 32997: return "ImageDepth";
    case 32998: return "TileDepth";
    case 33300: return "ImageFullWidth";
    case 33301: return "ImageFullLength";
    case 33302: return "TextureFormat";
    case 33303: return "WrapModes";
    case 33304: return "FovCot";
    case 33305: return "WorldToScreen";
    case 33306: return "WorldToCamera";
    case 33405: return "WriterSerialNumber";
    case 33421: return "CFARepeatPatternDIM";
    case 33422: return "CFAPattern";
    case 33423: return "BatteryLevel";
    case 33424: return "KodakDCRPrivateIFD";
    case 33432: return "Copyright";
    case 33434: return "ExposureTime";
    case 33437: return "FNumber";
    case 33723: return "IPTCNAA";
    case 34016: return "IT8Site";
    case 34017: return "IT8ColorSequence";
    case 34018: return "IT8Header";
    case 34019: return "IT8RasterPading";
    case 34020: return "IT8BitsPerRunLength";
    case 34021: return "IT8BitsPerExtendedRunLength";
    case 34022: return "IT8ColorTable";
    case 34023: return "IT8ImageColorIndicator";
    case 34024: return "IT8BkgColorIndicator";
    case 34025: return "IT8ImageColorValue";
    case 34026: return "IT8BkgColorValue";
    case 34027: return "IT8PixelIntensityRange";
    case 34028: return "IT8TransparencyIndicator";
    case 34029: return "IT8ColorCharacterization";
    case 34030: return "IT8HCUsage";
    case 34031: return "IT8TrapIndicator";
    case 34032: return "IT8CMYKEquivalent";
    case 34232: return "FrameCount";
    case 34310: return "LeafPKTS";
    case 34377: return "ImageResources";
    case 34665: return "Exif IFD Pointer";
    case 34675: return "InterColorProfile";
    case 34732: return "ImageLayer";
    case 34750: return "JBIGOptions";
    case 34850: return "ExposureProgram";
    case 34852: return "SpectralSensitivity";
    case 34853: return "GPSIFD";
    case 34855: return "ISOSpeedRatings";
    case 34856: return "OECF";
    case 34857: return "Interlace";
    case 34858: return "TimeZoneOffset";
    case 34859: return "SelfTimerMode";
    case 34864: return "SensitivityType";
    case 34865: return "StandardOutputSensitivity";
    case 34866: return "RecommendedExposureIndex";
    case 34867: return "ISOSpeed";
    case 34868: return "ISOSpeedLatitudeyyy";
    case 34869: return "ISOSpeedLatitudezzz";
    case 34908: return "FaxRecvParams";
    case 34909: return "FaxSubAddress";
    case 34910: return "FaxRecvTime";
    case 34911: return "FaxDCS";
    case 34929: return "FedexEDR";
    case 36864: return "ExifVersion";
    case 36867: return "DateTimeOriginal";
    case 36868: return "DateTimeDigitized";
    case 36880: return "OffsetTime";
    case 36881: return "OffsetTimeOriginal";
    case 36882: return "OffsetTimeDigitized";
    case 37121: return "ComponentsConfiguration";
    case 37122: return "CompressedBitsPerPixel";
    case 37377: return "ShutterSpeedValue";
    case 37378: return "ApertureValue";
    case 37379: return "BrightnessValue";
    case 37380: return "ExposureBiasValue";
    case 37381: return "MaxApertureValue";
    case 37382: return "SubjectDistance";
    case 37383: return "MeteringMode";
    case 37384: return "LightSource";
    case 37385: return "Flash";
    case 37386: return "FocalLength";
    case 37387: return "FlashEnergy";
    case 37388: return "SpatialFrequencyResponse";
    case 37389: return "Noise";
    case 37390: return "FocalPlaneXResolution";
    case 37391: return "FocalPlaneYResolution";
    case 37392: return "FocalPlaneResolutionUnit";
    case 37393: return "ImageNumber";
    case 37394: return "SecurityClassification";
    case 37395: return "ImageHistory";
    case 37396: return "SubjectArea";
    case 37397: return "ExposureIndex";
    case 37398: return "TIFFEPStandardID";
    case 37399: return "SensingMethod";
    case 37439: return "StoNits";
    case 37500: return "MakerNote";
    case 37510: return "UserComment";
    case 37520: return "SubSecTime";
    case 37521: return "SubSecTimeOriginal";
    case 37522: return "SubSecTimeDigitized";
    case 37724: return "ImageSourceData";
    case 40091: return "XPTitle";
    case 40092: return "XPComment";
    case 40093: return "XPAuthor";
    case 40094: return "XPKeywords";
    case 40095: return "XPSubject";
    case 40960: return "FlashpixVersion";
    case 40961: return "ColorSpace";
    case 40962: return "PixelXDimension";
    case 40963: return "PixelYDimension";
    case 40964: return "RelatedSoundFile";
    case 40965: return "InteroperabilityIFD";
    case 41483: return "FlashEnergy";
    case 41484: return "SpatialFrequencyResponse";
    case 41486: return "FocalPlaneXResolution";
    case 41487: return "FocalPlaneYResolution";
    case 41488: return "FocalPlaneResolutionUnit";
    case 41492: return "SubjectLocation";
    case 41493: return "ExposureIndex";
    case 41495: return "SensingMethod";
    case 41728: return "FileSource";
    case 41729: return "SceneType";
    case 41730: return "CFAPattern";
    case 41985: return "CustomRendered";
    case 41986: return "ExposureMode";
    case 41987: return "WhiteBalance";
    case 41988: return "DigitalZoomRatio";
    case 41989: return "FocalLengthIn35mmFilm";
    case 41990: return "SceneCaptureType";
    case 41991: return "GainControl";
    case 41992: return "Contrast";
    case 41993: return "Saturation";
    case 41994: return "Sharpness";
    case 41995: return "DeviceSettingDescription";
    case 41996: return "SubjectDistanceRange";
    case 42016: return "ImageUniqueID";
    case 42032: return "CameraOwnerName";
    case 42033: return "BodySerialNumber";
    case 42034: return "LensSpecification";
    case 42035: return "LensMake";
    case 42036: return "LensModel";
    case 42037: return "LensSerialNumber";
    case 42240: return "Gamma";
    case 50341: return "PrintIM";
    case 50706: return "DNGVersion";
    case 50707: return "DNGBackwardVersion";
    case 50708: return "UniqueCameraModel";
    case 50709: return "LocalizedCameraModel";
    case 50710: return "CFAPlaneColor";
    case 50711: return "CFALayout";
    case 50712: return "LinearizationTable";
    case 50713: return "BlackLevelRepeatDim";
    case 50714: return "BlackLevel";
    case 50715: return "BlackLevelDeltaH";
    case 50716: return "BlackLevelDeltaV";
    case 50717: return "WhiteLevel";
    case 50718: return "DefaultScale";
    case 50719: return "DefaultCropOrigin";
    case 50720: return "DefaultCropSize";
    case 50721: return "ColorMatrix1";
    case 50722: return "ColorMatrix2";
    case 50723: return "CameraCalibration1";
    case 50724: return "CameraCalibration2";
    case 50725: return "ReductionMatrix1";
    case 50726: return "ReductionMatrix2";
    case 50727: return "AnalogBalance";
    case 50728: return "AsShotNeutral";
    case 50729: return "AsShotWhiteXY";
    case 50730: return "BaselineExposure";
    case 50731: return "BaselineNoise";
    case 50732: return "BaselineSharpness";
    case 50733: return "BayerGreenSplit";
    case 50734: return "LinearResponseLimit";
    case 50735: return "CameraSerialNumber";
    case 50736: return "LensInfo";
    case 50737: return "ChromaBlurRadius";
    case 50738: return "AntiAliasStrength";
    case 50739: return "ShadowScale";
    case 50740: return "DNGPrivateData";
    case 50741: return "MakerNoteSafety";
    case 50752: return "RawImageSegmentation";
    case 50778: return "CalibrationIlluminant1";
    case 50779: return "CalibrationIlluminant2";
    case 50780: return "BestQualityScale";
    case 50781: return "RawDataUniqueID";
    case 50827: return "OriginalRawFileName";
    case 50828: return "OriginalRawFileData";
    case 50829: return "ActiveArea";
    case 50830: return "MaskedAreas";
    case 50831: return "AsShotICCProfile";
    case 50832: return "AsShotPreprofileMatrix";
    case 50833: return "CurrentICCProfile";
    case 50834: return "CurrentPreProfileMatrix";
    case 50879: return "ColorimetricReference";
    case 50931: return "CameraCalibrationSignature";
    case 50932: return "ProfileCalibrationSignature";
    case 50933: return "ExtraCameraProfiles";
    case 50934: return "AsShotProfileName";
    case 50935: return "NoiseReductionApplied";
    case 50936: return "ProfileName";
    case 50937: return "ProfileHueSatMapDims";
    case 50938: return "ProfileHueSatMapData1";
    case 50939: return "ProfileHueSatMapData2";
    case 50940: return "ProfileToneCurve";
    case 50941: return "ProfileEmbedPolicy";
    case 50942: return "ProfileCopyright";
    case 50964: return "ForwardMatrix1";
    case 50965: return "ForwardMatrix2";
    case 50966: return "PreviewApplicationName";
    case 50967: return "PreviewApplicationVersion";
    case 50968: return "PreviewSettingsName";
    case 50969: return "PreviewSettingsDigest";
    case 50970: return "PreviewColorSpace";
    case 50971: return "PreviewDateTime";
    case 50972: return "RawImageDigest";
    case 50973: return "OriginalRawFileDigest";
    case 50974: return "SubTileBlockSize";
    case 50975: return "RowInterleaveFactor";
    case 50981: return "ProfileLookTableDims";
    case 50982: return "ProfileLookTableData";
    case 51008: return "OpcodeList1";
    case 51009: return "OpcodeList2";
    case 51022: return "OpcodeList3";
    case 51041: return "NoiseProfile";
    case 51043: return "TimeCodes";
    case 51044: return "FrameRate";
    case 51058: return "TStop";
    case 51071: return "ZorpaPrivateDirectory";
    case 51081: return "ReelName";
    case 51089: return "OriginalDefaultFinalSize";
    case 51090: return "OriginalBestQualityFinalSize";
    case 51091: return "OriginalDefaultCropSize";
    case 51105: return "CameraLabel";
    case 51107: return "ProfileHueSatMapEncoding";
    case 51108: return "ProfileLookTableEncoding";
    case 51109: return "BaselineExposureOffset";
    case 51110: return "DefaultBlackRender";
    case 51111: return "NewRawImageDigest";
    case 51112: return "RawToPreviewGain";
    case 51113: return "CacheBlob";
    case 51114: return "CacheVersion";
    case 51125: return "DefaultUserCrop";
    case 65024: return "KodakKDCPrivateIFD";
    case 65535: return "DCSHueShiftValues";
    default: return nullptr;
    }
}

const char* GpsTagName(int id)
{
    // The GPS table holds the numbers 0 to 31 in order.
    if (id < 0 || id >= GpsTagTableRows)
        return nullptr;
    return GpsTagTable[id].name;
}

QByteArray UnknownTagName(qint64 id) { return "Unknown (" + QByteArray::number(id) + ')'; }

qint64 TagIdOf(const DataNode& node)
{
    bool ok = false;
    const qint64 id = node.GetAttribute("Id").toLongLong(&ok);
    return ok ? id : 0;
}

namespace {

// The first value as bytes, up to (not including) the first NUL.
QByteArray firstValueUpToNul(const DataNode& node)
{
    QByteArray bytes = node.ValueAt(0).toByteArray();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return bytes;
}

void convertText(DataNode& node) { node.SetValue(QString::fromUtf8(firstValueUpToNul(node))); }

void convertDateTime(DataNode& node)
{
    const QString text = QString::fromUtf8(firstValueUpToNul(node));
    node.SetAttribute("Length", 1u);
    node.SetAttribute("Type", int(TagTypeDateTime));
    // Invalid when the text does not match (a blank "    :  :  " date, a
    // zero date, dashes instead of colons); the node is kept either way.
    node.SetValue(QDateTime::fromString(text, QStringLiteral("yyyy:MM:dd HH:mm:ss")));
}

// 8-byte character code, then the comment. Only the ASCII and UNICODE codes
// are decoded; JIS, an undefined code of zeros or a value shorter than the
// code keeps its bytes.
void convertUserComment(DataNode& node, bool bigEndian)
{
    const QByteArray bytes = node.ValueAt(0).toByteArray();
    if (bytes.size() < 8)
        return;
    static const QByteArray ascii("ASCII\0\0\0", 8);
    static const QByteArray unicode("UNICODE\0", 8);
    const QByteArray code = bytes.left(8);
    const QByteArray comment = bytes.mid(8);
    if (code == ascii) {
        const int nul = comment.indexOf('\0');
        node.SetValue(QString::fromLocal8Bit(nul >= 0 ? comment.left(nul) : comment));
        return;
    }
    if (code != unicode)
        return;
    const int units = comment.size() / 2; // an odd last byte is dropped
    const auto* p = reinterpret_cast<const uchar*>(comment.constData());
    QString text;
    text.reserve(units);
    bool swap = false;
    for (int i = 0; i < units; ++i) {
        const uchar a = p[2 * i];
        const uchar b = p[2 * i + 1];
        ushort unit = bigEndian ? ushort((a << 8) | b) : ushort(a | (b << 8));
        if (i == 0 && unit == 0xFEFF)
            continue; // byte-order mark in the file's order
        if (i == 0 && unit == 0xFFFE) {
            swap = true; // reversed mark: the writer used the other order
            continue;
        }
        if (swap)
            unit = ushort((unit >> 8) | (unit << 8));
        // Writers pad the comment with NULs to a fixed field size; the text
        // ends at the first one, as the ASCII form does.
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    node.SetValue(text);
}

} // namespace

void NameTagNode(const DataNode::ptr_t& node, bool bigEndian)
{
    if (!node)
        return;
    const qint64 id = TagIdOf(*node);
    const char* name = (id >= 0 && id <= 0xFFFF) ? TiffTagName(int(id)) : nullptr;
    if (!name) {
        node->name = UnknownTagName(id);
        return;
    }
    node->name = QByteArray(name);
    switch (id) {
    case 269:   // DocumentName
    case 270:   // ImageDescription
    case 285:   // PageName
    case 305:   // Software
    case 315:   // Artist
    case 316:   // HostComputer
    case 333:   // InkNames
    case 337:   // TargetPrinter
    case 33432: // Copyright
        // Make, Model and the other ASCII tags keep their bytes, NUL included.
        convertText(*node);
        break;
    case 306:   // DateTime
    case 36867: // DateTimeOriginal
    case 36868: // DateTimeDigitized
        convertDateTime(*node);
        break;
    case 37510: // UserComment
        convertUserComment(*node, bigEndian);
        break;
    default: break;
    }
}

QByteArray UserCommentBytes(const QVariant& value, bool bigEndian)
{
    if (value.userType() == QMetaType::QByteArray)
        return value.toByteArray();
    const QString text = value.toString();
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return QByteArray("ASCII\0\0\0", 8) + text.toLatin1();
    QByteArray out("UNICODE\0", 8);
    out.reserve(8 + 2 * text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (bigEndian)
            out.append(char(u >> 8)).append(char(u & 0xFF));
        else
            out.append(char(u & 0xFF)).append(char(u >> 8));
    }
    return out;
}

void NameGpsTagNode(const DataNode::ptr_t& node)
{
    if (!node)
        return;
    const qint64 id = TagIdOf(*node);
    const char* name = (id >= 0 && id < GpsTagTableRows) ? GpsTagName(int(id)) : nullptr;
    if (!name) {
        node->name = UnknownTagName(id);
        return;
    }
    node->name = QByteArray(name);
    if (id == 0) {
        // Four version bytes as signed decimal numbers joined by dots; a
        // missing byte counts as 0 (the bytes 2, 2 read 2.2.0.0).
        const QByteArray bytes = node->ValueAt(0).toByteArray();
        QStringList parts;
        for (int i = 0; i < 4; ++i)
            parts << QString::number(i < bytes.size() ? int(qint8(bytes.at(i))) : 0);
        node->SetValue(parts.join(QLatin1Char('.')));
    }
}

} // namespace Zorpa::Document::FileFormat
