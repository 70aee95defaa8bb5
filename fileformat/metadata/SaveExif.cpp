// The EXIF directories of a save: see SaveExif.h.
#include "fileformat/metadata/SaveExif.h"

#include "fileformat/FileFormatBase.h"
#include "fileformat/metadata/MetaDataTransfer.h"
#include "fileformat/metadata/TagsFileStruct.h"

#include <QBuffer>
#include <QDateTime>

#include <algorithm>

namespace Zorpa::Document::FileFormat {

void SortByTag(const ContainerNode::ptr_t& c, const TagTableEntry* table, int rows)
{
    auto tagOf = [table, rows](const DataNode::ptr_t& n) {
        const TagTableEntry* row = FindTagTableRow(table, rows, n->name);
        return row ? int(row->id) : 0x10000;
    };
    std::stable_sort(c->data.begin(), c->data.end(),
                     [&tagOf](const DataNode::ptr_t& a, const DataNode::ptr_t& b) { return tagOf(a) < tagOf(b); });
}

void AddSaveIfd0Texts(const ContainerNode::ptr_t& ifd0, const MetaDataSection* stdInfo)
{
    auto addText = [&](const char* tag, const char* key) {
        const QByteArray v = stdInfo ? stdInfo->GetValue(key).toString().toLocal8Bit() : QByteArray();
        if (!v.isEmpty())
            ifd0->AddData(DataNode::Create(tag, v));
    };
    addText("Make", "Make");
    addText("Model", "Model");
    ifd0->AddData(DataNode::Create("Software", QByteArray(SoftwareNameText())));
    ifd0->AddData(DataNode::Create("DateTime", QDateTime::currentDateTime()));
    addText("Artist", "Author");
    addText("Copyright", "Copyright");
}

namespace {

// The WebP reader keeps the flash and ISO tags decoded, in containers of
// their own ("Flash" with "Fired: "..., "PhotographicSensitivity" with "ISO
// Speed" and "ISO Latitude"): their numbers are made again from them, and
// the containers, which no directory has, go.
void TakeDecodedValues(const ContainerNode::ptr_t& exif)
{
    const ContainerNode::ptr_t flash = exif->GetContainer("Flash");
    if (flash->name == "Flash" && !flash->GetData("Fired: ")->IsEmpty()) {
        auto text = [&](const char* key) { return flash->GetData(key)->ValueAt(0).toString(); };
        int v = text("Fired: ") == QLatin1String("True") ? 0x01 : 0;
        v |= text("Return: ").toInt() & 0x06;
        const QString mode = text("Mode: ");
        v |= (mode == QLatin1String("On")     ? 1
              : mode == QLatin1String("Off")  ? 2
              : mode == QLatin1String("Auto") ? 3
                                              : 0)
             << 3;
        v |= text("Function: ") == QLatin1String("True") ? 0x20 : 0;
        v |= text("RedEyeMode: ") == QLatin1String("True") ? 0x40 : 0;
        exif->AddData(DataNode::Create("Flash", v));
    }
    // The WebP table's name of the ISO tag, as a plain value.
    const DataNode::ptr_t plainIso = exif->GetData("PhotographicSensitivity");
    if (plainIso->ValueCount() > 0 && exif->GetData("ISOSpeedRatings")->IsEmpty()) {
        auto node = DataNode::Create("ISOSpeedRatings");
        node->values = plainIso->values;
        exif->AddData(node);
    }
    const ContainerNode::ptr_t iso = exif->GetContainer("PhotographicSensitivity");
    if (iso->name == "PhotographicSensitivity" && !iso->GetData("ISO Speed")->IsEmpty()) {
        auto node = DataNode::Create("ISOSpeedRatings");
        node->AddValue(iso->GetData("ISO Speed")->ValueAt(0).toInt());
        if (!iso->GetData("ISO Latitude")->IsEmpty())
            node->AddValue(iso->GetData("ISO Latitude")->ValueAt(0).toInt());
        exif->AddData(node);
    }
    for (int i = int(exif->containers.size()) - 1; i >= 0; --i) {
        const QByteArray& name = exif->containers.at(i)->name;
        if (name == "Flash" || name == "PhotographicSensitivity")
            exif->containers.removeAt(i);
    }
}

} // namespace

void AddCarriedIfd0Texts(const ContainerNode::ptr_t& ifd0, const MetaData& meta)
{
    if (!ifd0)
        return;
    // The directory readers keep them in "/TMP/IFD0"; the WebP reader keeps
    // the image directory's tags with the EXIF ones.
    const MetaData::SectionPtr& fromTiff = meta.GetSection("/TMP/IFD0");
    const MetaData::SectionPtr& fromWebp = meta.GetSection("/EXIF");
    for (const char* tag : kCarriedIfd0Tags) {
        const MetaDataSection* source = fromTiff && fromTiff->HasValue(tag)   ? fromTiff.get()
                                        : fromWebp && fromWebp->HasValue(tag) ? fromWebp.get()
                                                                              : nullptr;
        if (!source)
            continue;
        const QVariant v = source->GetValue(tag);
        QByteArray text = v.type() == QVariant::ByteArray ? v.toByteArray() : v.toString().toUtf8();
        // The reader keeps the stored NUL of a text; the writer adds its own.
        while (text.endsWith('\0'))
            text.chop(1);
        // ASCII entries end with a zero byte that the count includes.
        if (!text.isEmpty())
            ifd0->AddData(DataNode::Create(tag, text.append('\0')));
    }
}

QByteArray ExifOffsetText(const QDateTime& local)
{
    const int seconds = local.offsetFromUtc();
    const int minutes = (seconds < 0 ? -seconds : seconds) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

bool ExifOffsetSeconds(const QVariant& value, int& seconds)
{
    QByteArray text = value.type() == QVariant::ByteArray ? value.toByteArray() : value.toString().toLatin1();
    while (text.endsWith('\0'))
        text.chop(1);
    text = text.trimmed();
    auto digit = [&](int i) { return text[i] >= '0' && text[i] <= '9'; };
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':' || !digit(1) || !digit(2) ||
        !digit(4) || !digit(5))
        return false;
    const int hours = (text[1] - '0') * 10 + (text[2] - '0');
    const int minutes = (text[4] - '0') * 10 + (text[5] - '0');
    if (hours > 14 || minutes > 59)
        return false;
    seconds = (text[0] == '-' ? -1 : 1) * (hours * 3600 + minutes * 60);
    return true;
}

QDateTime WithExifCaptureOffset(const QDateTime& captured, const MetaData& meta)
{
    const MetaData::SectionPtr& exif = meta.GetSection("/EXIF");
    if (!captured.isValid() || !exif)
        return captured;
    for (const char* tag : {"OffsetTimeDigitized", "OffsetTimeOriginal"}) {
        int seconds = 0;
        if (exif->HasValue(tag) && ExifOffsetSeconds(exif->GetValue(tag), seconds))
            return QDateTime(captured.date(), captured.time(), Qt::OffsetFromUTC, seconds);
    }
    return captured;
}

void FinishSaveExifDirectory(const ContainerNode::ptr_t& exif)
{
    if (!exif)
        return;
    TakeDecodedValues(exif);
    bool offsets = false;
    for (const char* tag : {"OffsetTime", "OffsetTimeOriginal", "OffsetTimeDigitized"})
        offsets = offsets || exif->GetData(tag)->ValueCount() > 0;
    // The save writes IFD0's DateTime as the machine's time of the save; an
    // offset kept from the source would place that instant elsewhere.
    if (offsets)
        exif->AddData(DataNode::Create("OffsetTime", ExifOffsetText(QDateTime::currentDateTime())));
    // Versions are four digits, so text order is their order.
    QByteArray version = offsets ? QByteArray("0231") : QByteArray("0230");
    const DataNode::ptr_t stored = exif->GetData("ExifVersion");
    if (stored->ValueCount() > 0) {
        const QVariant v = stored->ValueAt(0);
        const QByteArray source = (v.type() == QVariant::ByteArray ? v.toByteArray() : v.toString().toLatin1()).left(4);
        const bool digits = source.size() == 4 &&
                            std::all_of(source.begin(), source.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digits && source > version)
            version = source;
    }
    exif->AddData(DataNode::Create("ExifVersion", QString::fromLatin1(version)));
}

ContainerNode::ptr_t MakeSaveExifDirectory(const MetaData& meta, const MetaDataSection* stdInfo, int width, int height,
                                           bool rgb, const CMM::cProfile::ptr_t& profile)
{
    const ContainerNode::ptr_t exif = ContainerNode::Create("EXIF");
    ExportContainer(exif, meta.GetSection("/EXIF"));
    exif->AddData(DataNode::Create("PixelXDimension", width));
    exif->AddData(DataNode::Create("PixelYDimension", height));
    int colorSpace = rgb ? 1 : 0xFFFF;
    if (profile)
        colorSpace = profile->Description().startsWith(QLatin1String("sRGB")) ? 1 : 0xFFFF;
    exif->AddData(DataNode::Create("ColorSpace", colorSpace));
    if (stdInfo) {
        const QDateTime created = stdInfo->GetValue("CreationDate").toDateTime();
        if (created.isValid())
            exif->AddData(DataNode::Create("DateTimeOriginal", created));
    }
    FinishSaveExifDirectory(exif);
    SortByTag(exif, ExifTagTable, ExifTagTableRows);
    return exif;
}

ContainerNode::ptr_t MakeSaveGpsDirectory(const MetaData& meta)
{
    const ContainerNode::ptr_t gps = ContainerNode::Create("GPS");
    ExportContainer(gps, meta.GetSection("/GPS"));
    return gps->IsEmpty() ? ContainerNode::ptr_t() : gps;
}

bool HasSaveExifValues(const MetaData& meta, const MetaDataSection* stdInfo)
{
    for (const char* path : {"/EXIF", "/GPS"}) {
        const MetaData::SectionPtr& section = meta.GetSection(path);
        if (section && !section->Entries().empty())
            return true;
    }
    if (stdInfo)
        for (const char* key : {"Make", "Model", "Author", "Copyright", "CreationDate"})
            if (stdInfo->HasValue(key))
                return true;
    return false;
}

ContainerNode::ptr_t MakeSaveIfd0(const MetaData& meta, const MetaDataSection* stdInfo, double xResolution,
                                  double yResolution, int resolutionUnit, int width, int height, bool rgb,
                                  const CMM::cProfile::ptr_t& profile)
{
    const ContainerNode::ptr_t ifd0 = ContainerNode::Create("IFD0");
    AddSaveIfd0Texts(ifd0, stdInfo);
    AddCarriedIfd0Texts(ifd0, meta);
    ifd0->AddData(DataNode::Create("Orientation", 1));
    ifd0->AddData(DataNode::Create("XResolution", xResolution));
    ifd0->AddData(DataNode::Create("YResolution", yResolution));
    ifd0->AddData(DataNode::Create("ResolutionUnit", resolutionUnit));
    SortByTag(ifd0, TiffTagTable, TiffTagTableRows);
    const ContainerNode::ptr_t exif = MakeSaveExifDirectory(meta, stdInfo, width, height, rgb, profile);
    exif->data.erase(std::remove_if(exif->data.begin(), exif->data.end(),
                                    [](const DataNode::ptr_t& n) { return n->name == "InterColorProfile"; }),
                     exif->data.end());
    ifd0->AddContainer(exif);
    if (const ContainerNode::ptr_t gps = MakeSaveGpsDirectory(meta))
        ifd0->AddContainer(gps);
    return ifd0;
}

QByteArray ExifTiffBytes(const ContainerNode::ptr_t& ifd0)
{
    if (!ifd0 || ifd0->name != "IFD0")
        return QByteArray();
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TagsFileStruct tiff(&buffer, BaseReadWrite::BigEndian);
    tiff.WriteUInt16(BaseReadWrite::BigEndian);
    tiff.WriteUInt16(42);
    tiff.WriteUInt32(8);
    TagsFileStruct::OffsetList offsets;
    uint32_t next = 0;
    if (TagsFileStruct::WriteExifIfds(ifd0, tiff, offsets, next) <= 0)
        return QByteArray();
    return buffer.data();
}

} // namespace Zorpa::Document::FileFormat
