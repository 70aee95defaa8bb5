// TIFF save options: see FileSaveOptionsTiff.h.
#include "fileformat/tiff/FileSaveOptionsTiff.h"

#include "datastorage/PixelFormat.h"
#include <QCoreApplication>

#include <algorithm>

namespace Zorpa::Document::FileFormat {

namespace {

const char kKey[] = "Tiff";

// Channels of the model's pixel format with alpha.
uint32_t ChannelsWithAlpha(int model)
{
    switch (model) {
    case kModelGray: return 2;
    case kModelRGB: return 4;
    case kModelCMYK: return 5;
    case kModelLab: return 4;
    case kModelIndexed: return 1;
    default: return 0;
    }
}

uint32_t BytesPerSample(int type)
{
    if (type > 0)
        return uint32_t(type);
    return uint32_t(DataStorage::PixelFormat::ElementSize(type));
}

uint16_t StoredCompression(int value)
{
    switch (value) {
    case 1:
    case 5:
    case 7:
    case 8:
    case 32773: return uint16_t(value);
    case 32946: return 8;
    default: return 1;
    }
}

} // namespace

FileSaveOptionsTiff::FileSaveOptionsTiff(FileFormatBase* format, int colorModel, int type, const QSize& size, int used,
                                         int lost, const QString& groupName, bool withPanel)
    : FileSaveOptionsBase(format, used, lost, groupName), ColorModel(colorModel), ChannelType(type)
{
    SmallImage = int64_t(size.width()) * int64_t(size.height()) < 5000000;
    RowsGranularity = 1;
    const uint32_t c = ChannelsWithAlpha(colorModel);
    const uint32_t b = BytesPerSample(type);
    const uint32_t width = uint32_t(std::max(size.width(), 0));
    // A model without channels or an empty image leaves no strip size to
    // compute: one strip (or tiles for a large image) then.
    uint32_t rows = 0;
    if (c != 0 && b != 0 && width != 0)
        rows = 33554432u / c / b / width;
    MaxStripRows = int32_t(std::min<uint32_t>(rows, 320));
    StripsPossible = MaxStripRows != 0;
    LoadSettings();
    const bool alphaKept = (Used & kFeatureAlpha) && (Kept & kFeatureAlpha);
    AllowedCompressions = (type == kType8 && !alphaKept) ? 31 : 15;
    BitsPerSample = uint16_t(8 * b);
    if (withPanel)
        MakePanel(QLatin1String(kKey));
}

FileSaveOptionsTiff::~FileSaveOptionsTiff() { SaveSettings(); }

void FileSaveOptionsTiff::LoadSettings()
{
    const SettingsGroupRW group = OpenSettings(QLatin1String(kKey));
    SetUsedAlpha(group.value(QStringLiteral("UsedAlpha"), true).toBool());
    SetUsedProfile(group.value(QStringLiteral("UsedProfile"), true).toBool());
    SetUsedExif(group.value(QStringLiteral("UsedExif"), true).toBool());
    const int planar = group.value(QStringLiteral("Planar"), 1).toInt();
    PlanarConfiguration = uint16_t(planar == 2 ? 2 : 1);
    const uint32_t quality = uint32_t(group.value(QStringLiteral("Quality"), 100).toInt());
    JpegQuality = int32_t(quality > 100 ? 100 : quality);
    Compression = StoredCompression(group.value(QStringLiteral("Compression"), 1).toInt());
    const int order = group.value(QStringLiteral("Format"), 0x4949).toInt();
    ByteOrder = uint16_t(order == 0x4D4D ? 0x4D4D : 0x4949);
    DivisionMode = SmallImage ? kOneStrip : StripsPossible ? kStrips : kTiles;
    TileWidth = 64;
    TileHeight = 64;
    RowsPerStrip = 20;
}

void FileSaveOptionsTiff::SaveSettings()
{
    SettingsGroupRW group = OpenSettings(QLatin1String(kKey));
    group.setValue(QStringLiteral("UsedAlpha"), bool(Kept & kFeatureAlpha));
    group.setValue(QStringLiteral("UsedProfile"), bool(Kept & kFeatureProfile));
    group.setValue(QStringLiteral("UsedExif"), bool(Kept & kFeatureExif));
    group.setValue(QStringLiteral("UsedLayers"), bool(Kept & kFeatureLayers));
    group.setValue(QStringLiteral("Planar"), int(PlanarConfiguration));
    group.setValue(QStringLiteral("Quality"), int(JpegQuality));
    group.setValue(QStringLiteral("Compression"), int(Compression));
    group.setValue(QStringLiteral("Division"), int(DivisionMode));
    group.setValue(QStringLiteral("Format"), int(ByteOrder));
    group.setValue(QStringLiteral("TileWidth"), int(TileWidth));
    group.setValue(QStringLiteral("TileHeight"), int(TileHeight));
    group.setValue(QStringLiteral("RowsPerStrip"), int(RowsPerStrip));
}

void FileSaveOptionsTiff::ApplyJpegStripRule()
{
    RowsGranularity = 16;
    const int32_t r = (RowsPerStrip + 8) / 16 * 16;
    if (MaxStripRows < r)
        RowsPerStrip = MaxStripRows;
    else if (r < RowsGranularity)
        RowsPerStrip = RowsGranularity;
    else
        RowsPerStrip = r;
}

} // namespace Zorpa::Document::FileFormat
