// The EXIF directories of a save: see SaveExif.h.
#include "fileformat/metadata/SaveExif.h"

#include "fileformat/FileFormatBase.h"
#include "fileformat/metadata/MetaDataTransfer.h"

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

ContainerNode::ptr_t MakeSaveExifDirectory(const MetaData& meta, const MetaDataSection* stdInfo, int width, int height,
                                           bool rgb, const CMM::cProfile::ptr_t& profile)
{
    const ContainerNode::ptr_t exif = ContainerNode::Create("EXIF");
    ExportContainer(exif, meta.GetSection("/EXIF"));
    exif->AddData(DataNode::Create("ExifVersion", QStringLiteral("0230")));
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
    SortByTag(exif, ExifTagTable, ExifTagTableRows);
    return exif;
}

ContainerNode::ptr_t MakeSaveGpsDirectory(const MetaData& meta)
{
    const ContainerNode::ptr_t gps = ContainerNode::Create("GPS");
    ExportContainer(gps, meta.GetSection("/GPS"));
    return gps->IsEmpty() ? ContainerNode::ptr_t() : gps;
}

} // namespace Zorpa::Document::FileFormat
