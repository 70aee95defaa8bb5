// Camera and lens metadata of a RAW file: see RawMetadata.h.
#include "fileformat/raw/RawMetadata.h"

#include "fileformat/metadata/SaveExif.h"
#include "fileformat/metadata/TagsFileStruct.h"

#include <libraw/libraw.h>

#include <QBuffer>
#include <QDateTime>

#include <climits>
#include <cstring>

namespace Zorpa::Document::FileFormat {

namespace {

template <size_t N>
QString Text(const char (&field)[N])
{
    return QString::fromUtf8(field, int(strnlen(field, N)));
}

void Add(const ContainerNode::ptr_t& c, const char* key, const QVariant& value)
{
    c->AddData(DataNode::Create(key, value));
}

void AddTriple(const ContainerNode::ptr_t& c, const char* name, const float* v)
{
    const ContainerNode::ptr_t t = ContainerNode::Create(name);
    Add(t, "Deg", v[0]);
    Add(t, "min", v[1]);
    Add(t, "sec", v[2]);
    c->AddContainer(t);
}

} // namespace

void ImportRawMetadata(const ContainerNode::ptr_t& root, LibRaw& p)
{
    const libraw_data_t& d = p.imgdata;
    const libraw_lensinfo_t& lens = d.lens;

    const ContainerNode::ptr_t tmp = ContainerNode::Create("TMP");
    const ContainerNode::ptr_t info = ContainerNode::Create("LensInfo");
    Add(info, "EXIF_MaxAp", lens.EXIF_MaxAp);
    Add(info, "FocalLengthIn35mmFormat", int(lens.FocalLengthIn35mmFormat));
    Add(info, "InternalLensSerial", Text(lens.InternalLensSerial));
    Add(info, "Lens", Text(lens.Lens));
    Add(info, "LensMake", Text(lens.LensMake));
    Add(info, "LensSerial", Text(lens.LensSerial));
    Add(info, "MaxAp4MaxFocal", lens.MaxAp4MaxFocal);
    Add(info, "MaxAp4MinFocal", lens.MaxAp4MinFocal);
    Add(info, "MaxFocal", lens.MaxFocal);
    Add(info, "MinFocal", lens.MinFocal);

    const ContainerNode::ptr_t dng = ContainerNode::Create("dng");
    Add(dng, "MaxAp4MaxFocal", lens.dng.MaxAp4MaxFocal);
    Add(dng, "MaxAp4MinFocal", lens.dng.MaxAp4MinFocal);
    Add(dng, "MaxFocal", lens.dng.MaxFocal);
    Add(dng, "MinFocal", lens.dng.MinFocal);
    info->AddContainer(dng);

    const libraw_makernotes_lens_t& m = lens.makernotes;
    const ContainerNode::ptr_t mn = ContainerNode::Create("makernotes");
    Add(mn, "Adapter", Text(m.Adapter));
    Add(mn, "AdapterID", qulonglong(m.AdapterID));
    Add(mn, "Attachment", Text(m.Attachment));
    Add(mn, "AttachmentID", qulonglong(m.AttachmentID));
    Add(mn, "body", Text(m.body));
    Add(mn, "CameraFormat", int(m.CameraFormat));
    Add(mn, "CameraMount", int(m.CameraMount));
    Add(mn, "CamID", qulonglong(m.CamID));
    Add(mn, "CurAp", m.CurAp);
    Add(mn, "CurFocal", m.CurFocal);
    Add(mn, "FocalLengthIn35mmFormat", float(m.FocalLengthIn35mmFormat));
    Add(mn, "FocalType", int(m.FocalType));
    Add(mn, "FocalUnits", int(m.FocalUnits));
    Add(mn, "FocusRangeIndex", m.FocusRangeIndex);
    Add(mn, "Lens", Text(m.Lens));
    Add(mn, "LensFeatures_pre", Text(m.LensFeatures_pre));
    Add(mn, "LensFeatures_suf", Text(m.LensFeatures_suf));
    Add(mn, "LensFormat", int(m.LensFormat));
    Add(mn, "LensFStops", m.LensFStops);
    Add(mn, "LensID", qulonglong(m.LensID));
    Add(mn, "LensMount", int(m.LensMount));
    Add(mn, "MaxAp", m.MaxAp);
    Add(mn, "MaxAp4CurFocal", m.MaxAp4CurFocal);
    Add(mn, "MaxAp4MaxFocal", m.MaxAp4MaxFocal);
    Add(mn, "MaxAp4MinFocal", m.MaxAp4MinFocal);
    Add(mn, "MaxFocal", m.MaxFocal);
    Add(mn, "MinAp", m.MinAp);
    Add(mn, "MinAp4CurFocal", m.MinAp4CurFocal);
    Add(mn, "MinAp4MaxFocal", m.MinAp4MaxFocal);
    Add(mn, "MinAp4MinFocal", m.MinAp4MinFocal);
    Add(mn, "MinFocal", m.MinFocal);
    Add(mn, "MinFocusDistance", m.MinFocusDistance);
    Add(mn, "Teleconverter", Text(m.Teleconverter));
    Add(mn, "TeleconverterID", qulonglong(m.TeleconverterID));
    info->AddContainer(mn);

    const ContainerNode::ptr_t nikon = ContainerNode::Create("nikon");
    Add(nikon, "EffectiveMaxAp", lens.nikon.EffectiveMaxAp);
    Add(nikon, "LensFStops", int(lens.nikon.LensFStops));
    Add(nikon, "LensIDNumber", int(lens.nikon.LensIDNumber));
    Add(nikon, "LensType", int(lens.nikon.LensType));
    Add(nikon, "MCUVersion", int(lens.nikon.MCUVersion));
    info->AddContainer(nikon);
    tmp->AddContainer(info);
    root->AddContainer(tmp);

    const ContainerNode::ptr_t std = ContainerNode::Create("STD");
    Add(std, "Author", Text(d.other.artist));
    Add(std, "Software", Text(d.idata.software));
    Add(std, "Comment", Text(d.other.desc));
    // LibRaw's time stamp is the camera's local time read as local time
    // (mktime): read back in local time it is the camera's clock again.
    if (d.other.timestamp > 0)
        Add(std, "CreationDate", QDateTime::fromSecsSinceEpoch(qint64(d.other.timestamp)));
    std->AddData(DataNode::Create("DateTime", QVariant()));
    Add(std, "Width", int(d.sizes.raw_width));
    Add(std, "Height", int(d.sizes.raw_height));
    Add(std, "Make", Text(d.idata.make));
    Add(std, "Model", Text(d.idata.model));
    root->AddContainer(std);

    const ContainerNode::ptr_t xmp = ContainerNode::Create("XMP");
    QString packet;
    if (d.idata.xmpdata && d.idata.xmplen > 0)
        packet = QString::fromUtf8(d.idata.xmpdata, int(strnlen(d.idata.xmpdata, d.idata.xmplen)));
    Add(xmp, "XMLPacket", packet);
    root->AddContainer(xmp);

    const libraw_gps_info_t& g = d.other.parsed_gps;
    const ContainerNode::ptr_t gps = ContainerNode::Create("GPS");
    AddTriple(gps, "Longitude", g.longitude);
    AddTriple(gps, "Latitude", g.latitude);
    AddTriple(gps, "gpstimestamp ", g.gpstimestamp);
    Add(gps, "altitude", g.altitude);
    Add(gps, "altref", int(static_cast<signed char>(g.altref)));
    Add(gps, "latref", int(static_cast<signed char>(g.latref)));
    Add(gps, "longref", int(static_cast<signed char>(g.longref)));
    Add(gps, "gpsstatus", int(static_cast<signed char>(g.gpsstatus)));
    Add(gps, "gpsparsed", int(static_cast<signed char>(g.gpsparsed)));
    root->AddContainer(gps);

    const ContainerNode::ptr_t exif = ContainerNode::Create("EXIF");
    Add(exif, "ExifColorSpace", int(d.color.ExifColorSpace));
    Add(exif, "UniqueCameraModel", Text(d.color.UniqueCameraModel));
    Add(exif, "LocalizedCameraModel", Text(d.color.LocalizedCameraModel));
    Add(exif, "iso_speed", d.other.iso_speed);
    Add(exif, "shutter", d.other.shutter);
    Add(exif, "aperture", d.other.aperture);
    Add(exif, "focal_len", d.other.focal_len);
    Add(exif, "timestamp", qlonglong(d.other.timestamp));
    Add(exif, "shot_order", uint(d.other.shot_order));
    Add(exif, "desc", Text(d.other.desc));
    Add(exif, "artist", Text(d.other.artist));
    Add(exif, "width", int(d.sizes.raw_width));
    Add(exif, "height", int(d.sizes.raw_height));
    Add(exif, "flip", int(d.sizes.flip));
    Add(exif, "pixel_aspect", d.sizes.pixel_aspect);
    Add(exif, "make", Text(d.idata.make));
    Add(exif, "model", Text(d.idata.model));
    Add(exif, "normalized_make", Text(d.idata.normalized_make));
    Add(exif, "normalized_model", Text(d.idata.normalized_model));
    Add(exif, "software", Text(d.idata.software));
    Add(exif, "maker_index", uint(d.idata.maker_index));
    Add(exif, "dng_version", uint(d.idata.dng_version));
    Add(exif, "colors", int(d.idata.colors));
    root->AddContainer(exif);
}

namespace {

// The child container of that name, added when there is none.
ContainerNode::ptr_t ChildOf(ContainerNode& parent, const QByteArray& name)
{
    ContainerNode::ptr_t child = parent.GetContainer(name);
    if (child->name != name) {
        child = ContainerNode::Create(name);
        parent.AddContainer(child);
    }
    return child;
}

} // namespace

void ImportCameraDirectories(const ContainerNode::ptr_t& root, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    if (!root || !bytes || size < 8 || size > size_t(INT_MAX))
        return;
    if (std::memcmp(bytes, "II*\0", 4) != 0 && std::memcmp(bytes, "MM\0*", 4) != 0)
        return;
    QByteArray file = QByteArray::fromRawData(bytes, int(size));
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    TagsFileStruct tags(&buffer);
    const ContainerNode::ptr_t tree = ContainerNode::Create();
    if (!tags.ReadIfdTree(tree))
        return;

    // The camera's EXIF directory joins LibRaw's fields (whose names no tag
    // has); its GPS directory replaces LibRaw's parsed position.
    const ContainerNode::ptr_t exif = tree->FindByPath("/EXIF");
    if (!exif->IsEmpty()) {
        const ContainerNode::ptr_t target = ChildOf(*root, "EXIF");
        for (const DataNode::ptr_t& node : exif->data)
            target->AddData(node);
        for (const ContainerNode::ptr_t& sub : exif->containers)
            target->AddContainer(sub);
    }
    const ContainerNode::ptr_t gps = tree->FindByPath("/GPS");
    if (!gps->IsEmpty())
        root->AddContainer(gps);

    // IFD0's texts as the file states them: LibRaw's model is the name it
    // gives the camera (a DNG's UniqueCameraModel, say). Its DateTime is the
    // file's own modification date, which the manager prefers to the file
    // system's.
    const ContainerNode::ptr_t ifd0 = tree->FindByPath("/TMP/IFD0");
    const ContainerNode::ptr_t std = ChildOf(*root, "STD");
    const struct
    {
        const char* tag;
        const char* key;
    } texts[] = {{"Make", "Make"}, {"Model", "Model"}, {"Artist", "Author"}, {"Copyright", "Copyright"}};
    for (const auto& t : texts) {
        const DataNode::ptr_t node = ifd0->GetData(t.tag);
        if (node->ValueCount() == 0)
            continue;
        const QVariant v = node->ValueAt(0);
        QString text = (v.type() == QVariant::ByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString());
        // A stored NUL (and what follows it) is no part of the text.
        text = text.left(text.indexOf(QChar(0)) < 0 ? text.size() : text.indexOf(QChar(0))).trimmed();
        if (!text.isEmpty())
            std->AddData(DataNode::Create(t.key, text));
    }
    // "TMP/IFD0": the DateTime, and the texts every EXIF save carries.
    const ContainerNode::ptr_t kept = ContainerNode::Create("IFD0");
    const DataNode::ptr_t modified = ifd0->GetData("DateTime");
    if (modified->ValueCount() > 0)
        kept->AddData(modified);
    for (const char* tag : kCarriedIfd0Tags)
        if (const DataNode::ptr_t node = ifd0->GetData(tag); node->ValueCount() > 0)
            kept->AddData(node);
    if (!kept->IsEmpty())
        ChildOf(*root, "TMP")->AddContainer(kept);
    // The IPTC block of IFD0 (tag 33723), as the TIFF reader keeps it.
    const ContainerNode::ptr_t iptc = tree->FindByPath("/IPTC");
    if (!iptc->IsEmpty())
        root->AddContainer(iptc);
}

} // namespace Zorpa::Document::FileFormat
