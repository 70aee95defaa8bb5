// The image resources section: a 32-bit length, then blocks of "8BIM", a
// 16-bit id, a Pascal name padded to an even size, a 32-bit data size and the
// data padded to an even size. The resources read, by id:
//   1005 resolution           1036 JPEG thumbnail       1053 alpha identifiers
//   1006/1045 alpha names
//   1024 target layer         1037 global light angle   1058/1059 EXIF
//   1025 working path         1039 ICC profile          1060 XMP
//   1028 IPTC                 1047 transparency index   1069 selected layer ids
//   1032 guides               1049 global altitude      2000-2998 saved paths
// Every other block is passed over by its size. A block that does not start
// with "8BIM" ends the walk; the section's length alone says where the layer
// section starts.
#include "fileformat/psd/PsdFileStruct.h"

#include "datastorage/PixelPlane.h"
#include "fileformat/ReaderLimits.h"
#include "fileformat/jpeg/JpegFileStruct.h"
#include "fileformat/metadata/Iptc.h"
#include "fileformat/metadata/TagsFileStruct.h"
#include "fileformat/psd/PsdXmpDate.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTextCodec>

#include <cmath>

namespace Zorpa::Document::FileFormat {

namespace {

// The child container name of root, created and added when missing.
ContainerNode::ptr_t Child(const ContainerNode::ptr_t& root, const QByteArray& name)
{
    ContainerNode::ptr_t c = root->GetContainer(name);
    if (c->IsEmpty() && c->name != name) {
        c = ContainerNode::Create(name);
        root->AddContainer(c);
    }
    return c;
}

double Fixed1616(uint32_t v) { return double(int32_t(v)) / 65536.0; }

// Guides as the document keeps them: "x:y:angle;" per guide.
QString GuideNumber(double v) { return QString::number(v, 'g', 6); }

// The name of a block: a length byte and the name, padded so that the whole
// field is even. Returns the bytes taken after the length byte.
QByteArray ReadPascalName(PsdFileStruct& s, int& taken)
{
    const uint8_t n = s.ReadByte();
    taken = n | 1; // n + 1 bytes when n is even, n when odd: the field is even
    QByteArray name = s.ReadBlock(n);
    if ((name.size() != n) || (taken > n && !s.Skip(taken - n)))
        s.Damaged(QCoreApplication::translate("FileFormat", "the file ends inside its name of %1 bytes").arg(n));
    return name;
}

} // namespace

QString DecodePsdPascalName(const QByteArray& bytes)
{
    // Pascal names are in the 8-bit code page of the system that wrote the
    // file, Windows-1252 (a superset of Latin-1 in its printable range) on
    // nearly every machine that writes them.
    static QTextCodec* const codec = QTextCodec::codecForName("Windows-1252");
    return codec ? codec->toUnicode(bytes) : QString::fromLatin1(bytes);
}

void PsdFileStruct::ReadImageResources(uint64_t offset, const ContainerNode::ptr_t& root)
{
    InSection(QStringLiteral("Image resources"), [&] { ReadImageResourceBlocks(offset, root); });
}

void PsdFileStruct::ReadImageResourceBlocks(uint64_t offset, const ContainerNode::ptr_t& root)
{
    SeekTo(int64_t(offset));
    const uint32_t length = ReadUInt32();
    const int64_t sectionEnd = BlockEnd(length, QT_TRANSLATE_NOOP("FileFormat", "the image resources"));
    LayerSectionOffset = uint64_t(sectionEnd);

    while (Pos() + 12 <= sectionEnd) {
        char sig[4];
        if (ReadRawBytes(sig, 4) != 4 || std::memcmp(sig, "8BIM", 4) != 0)
            break;
        const uint16_t id = ReadUInt16();
        Section = QStringLiteral("Image resource %1").arg(id);
        int nameTaken = 0;
        const QByteArray name = ReadPascalName(*this, nameTaken);
        uint32_t size = ReadUInt32();
        const uint64_t padded = uint64_t(size) + (size & 1);
        if (int64_t(padded) > sectionEnd - Pos())
            Damaged(QCoreApplication::translate("FileFormat", "its length %1 runs %2 bytes past the image resources")
                        .arg(size)
                        .arg(int64_t(padded) - (sectionEnd - Pos())));
        const int64_t blockEnd = Pos() + int64_t(padded);
        if (size == 0) {
            SeekTo(blockEnd);
            continue;
        }
        ReadImageResourceBlock(id, name, size, root);
        FinishBlock(blockEnd);
    }
    SeekTo(sectionEnd);
    MergedTransparency = CompositeHasTransparency();
}

void PsdFileStruct::ReadImageResourceBlock(uint16_t id, const QByteArray& name, uint32_t size,
                                           const ContainerNode::ptr_t& root)
{
    switch (id) {
    case 1006:
    case 1045: ReadAlphaNames(id, size); break;
    case 1005: ReadResolutionResource(size); break;
    case 1024:
        if (size >= 2)
            TargetLayer = ReadUInt16();
        break;
    case 1025: ReadPathResource(id, name, size); break;
    case 1036: ReadThumbnailResource(size); break;
    case 1039:
        if (int64_t(size) > ReaderLimits::Default().maxProfileBytes)
            break;
        ReadMetadataResource(id, size, root);
        break;
    case 1028:
    case 1032:
    case 1058:
    case 1059:
    case 1060: ReadMetadataResource(id, size, root); break;
    case 1037:
        if (size >= 4)
            GlobalAngle = float(NormalizeAngle(double(int32_t(ReadUInt32()))));
        break;
    case 1046:
        if (size >= 2)
            ColorCount = int16_t(ReadUInt16());
        break;
    case 1047:
        if (size >= 2)
            TransparencyIndex = int16_t(ReadUInt16());
        break;
    case 1049:
        if (size >= 4)
            GlobalAltitude = float(NormalizeAngle(double(int32_t(ReadUInt32()))));
        break;
    case 1053: ReadAlphaIdentifiers(size); break;
    case 1069:
        if (size >= 2) {
            const uint32_t count = std::min<uint32_t>(ReadUInt16(), (size - 2) / 4);
            for (uint32_t i = 0; i < count; ++i)
                SelectedLayerIds.insert(int32_t(ReadUInt32()));
        }
        break;
    default:
        if (id >= 2000 && id <= 2998)
            ReadPathResource(id, name, size);
        break;
    }
}

void PsdFileStruct::ReadResolutionResource(uint32_t size)
{
    // hRes 16.16, unit, width unit, vRes 16.16, unit, height unit.
    if (size < 16)
        return;
    const double h = Fixed1616(ReadUInt32());
    const uint16_t hUnit = ReadUInt16();
    ReadUInt16();
    double v = Fixed1616(ReadUInt32());
    const uint16_t vUnit = ReadUInt16();
    if (std::isfinite(h) && h > 0)
        XResolution = h;
    ResolutionUnit = hUnit == 1 ? 2 : 3;
    // The vertical value in the horizontal unit.
    if (vUnit == 1 && hUnit != 1)
        v /= 2.54;
    else if (vUnit != 1 && hUnit == 1)
        v *= 2.54;
    if (std::isfinite(v) && v > 0)
        YResolution = v;
}

void PsdFileStruct::ReadPathResource(uint16_t id, const QByteArray& name, uint32_t size)
{
    PsdPathRecord r;
    r.originX = Width;
    r.originY = Height;
    r.paths = SharedPtr<DataStorage::VPaths>(new DataStorage::VPaths(QStringLiteral("Path")));
    r.name = DecodePsdPascalName(name);
    r.id = int16_t(id);
    ReadPathRecords(*r.paths, r.originX, r.originY, size);
    PathRecords.push_back(std::move(r));
}

void PsdFileStruct::ReadThumbnailResource(uint32_t size)
{
    if (size < 28)
        return;
    Thumbnail.format = ReadUInt32();
    Thumbnail.width = ReadUInt32();
    Thumbnail.height = ReadUInt32();
    Thumbnail.rowBytes = ReadUInt32();
    Thumbnail.totalSize = ReadUInt32();
    Thumbnail.compressedSize = ReadUInt32();
    Thumbnail.bitsPerPixel = ReadUInt16();
    Thumbnail.planes = ReadUInt16();
    Thumbnail.data = ReadBlock(size - 28);
}

void PsdFileStruct::ReadMetadataResource(uint16_t id, uint32_t size, const ContainerNode::ptr_t& root)
{
    const QByteArray bytes = ReadBlock(size);
    if (bytes.size() != int(size))
        Damaged(QCoreApplication::translate("FileFormat", "it holds %1 of its %2 bytes").arg(bytes.size()).arg(size));
    if (id == 1028) {
        TagsFileStruct::ParseIptcData(root, bytes);
    } else if (id == 1039) {
        IccProfile = bytes;
    } else if (id == 1058 || id == 1059) {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        TagsFileStruct tags(&buffer);
        tags.ReadIfdTree(root);
    } else if (id == 1060) {
        Child(root, "XMP")->AddData(DataNode::Create("XMLPacket", bytes));
    } else if (id == 1032 && size > 15) {
        StoreGuides(bytes, root);
    }
}

void PsdFileStruct::StoreGuides(const QByteArray& bytes, const ContainerNode::ptr_t& root) const
{
    // Version, grid cycles (8 bytes), guide count, then per guide a 32-bit
    // location in 1/32 pixel and a direction byte (0 vertical).
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    auto u32 = [&](int at) {
        return (uint32_t(p[at]) << 24) | (uint32_t(p[at + 1]) << 16) | (uint32_t(p[at + 2]) << 8) | uint32_t(p[at + 3]);
    };
    uint32_t count = u32(12);
    QString text;
    for (int at = 16; count > 0 && at + 5 <= bytes.size(); at += 5, --count) {
        const double position = double(int32_t(u32(at))) / 32.0;
        if (p[at + 4] == 0)
            text += GuideNumber(position) + QLatin1Char(':') + GuideNumber(Height / 2.0) + QStringLiteral(":90;");
        else
            text += GuideNumber(Width / 2.0) + QLatin1Char(':') + GuideNumber(position) + QStringLiteral(":0;");
    }
    if (!text.isEmpty())
        Child(root, "ZORPA")->AddData(DataNode::Create("Guidelines", text));
}

void PsdFileStruct::ReadAlphaNames(uint16_t id, uint32_t size)
{
    // 1006: Pascal names one after another; 1045: per name a 32-bit count
    // of UTF-16 units and the units (a final zero unit dropped). The
    // Unicode names win. At most one name per possible channel is kept.
    constexpr int kMost = 64;
    const QByteArray bytes = ReadBlock(size);
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    const int n = bytes.size();
    QStringList names;
    if (id == 1006) {
        for (int at = 0; at < n && names.size() < kMost;) {
            const int length = p[at];
            if (at + 1 + length > n)
                break;
            names << DecodePsdPascalName(bytes.mid(at + 1, length));
            at += 1 + length;
        }
        if (AlphaNames.isEmpty())
            AlphaNames = names;
        return;
    }
    for (int at = 0; at + 4 <= n && names.size() < kMost;) {
        const uint32_t units =
            (uint32_t(p[at]) << 24) | (uint32_t(p[at + 1]) << 16) | (uint32_t(p[at + 2]) << 8) | uint32_t(p[at + 3]);
        at += 4;
        if (units > uint32_t(n - at) / 2)
            break;
        QString name;
        for (uint32_t i = 0; i < units; ++i, at += 2)
            name.append(QChar(char16_t((p[at] << 8) | p[at + 1])));
        while (name.endsWith(QChar(0)))
            name.chop(1);
        names << name;
    }
    if (!names.isEmpty())
        AlphaNames = names;
}

void PsdFileStruct::ReadAlphaIdentifiers(uint32_t size)
{
    // One identifier per extra channel of the composite: a file has at most
    // a few dozen. More are not kept, so a hostile block cannot fill memory.
    constexpr uint32_t kMost = 1024;
    const uint32_t count = size / 4;
    for (uint32_t i = 0; i < std::min(count, kMost); ++i)
        AlphaIdentifiers.insert(int32_t(ReadUInt32()));
}

void PsdFileStruct::ReadThumbnailResources(uint64_t offset)
{
    SeekTo(int64_t(offset));
    const uint32_t length = ReadUInt32();
    LayerSectionOffset = offset + 4 + length;
    int64_t remaining = length;
    while (remaining > 0) {
        char sig[4];
        if (ReadRawBytes(sig, 4) != 4 || std::memcmp(sig, "8BIM", 4) != 0)
            return;
        const uint16_t id = ReadUInt16();
        int nameTaken = 0;
        ReadPascalName(*this, nameTaken);
        uint32_t size = ReadUInt32();
        const int64_t padded = int64_t(size) + (size & 1);
        const int64_t blockEnd = Pos() + padded;
        if (padded > Remaining())
            return;
        if (size > 0) {
            switch (id) {
            case 1036: ReadThumbnailResource(size); break;
            case 1039:
                if (int64_t(size) > ReaderLimits::Default().maxProfileBytes)
                    break;
                IccProfile = ReadBlock(size);
                if (IccProfile.size() != int(size))
                    return;
                break;
            case 1046: ColorCount = int16_t(ReadUInt16()); break;
            case 1047: TransparencyIndex = int16_t(ReadUInt16()); break;
            case 1053: ReadAlphaIdentifiers(size); break;
            default: break;
            }
        }
        if (Pos() != blockEnd && !Seek(blockEnd))
            return;
        remaining -= 11 + padded + nameTaken;
    }
}

bool PsdFileStruct::ReadThumbnail(DataStorage::PixelPlane& plane, int minimumSide)
{
    if (Thumbnail.data.isEmpty())
        return false;
    try {
        QByteArray bytes = Thumbnail.data;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        JpegFileStruct jpeg(&buffer, 0);
        jpeg.SaveMarkers(false, false);
        if (int(std::max(jpeg.GetWidth(), jpeg.GetHeight())) < minimumSide)
            return false;
        DataStorage::PixelPlane decoded;
        jpeg.ReadScanlines(decoded, 1, true, 1, nullptr);
        plane.Swap(decoded);
        return plane.Width() > 0 && plane.Height() > 0;
    } catch (...) {
        return false;
    }
}

void PsdFileStruct::StoreStdMetadata(const ContainerNode::ptr_t& root) const
{
    const ContainerNode::ptr_t ifd0 = root->FindByPath("/TMP/IFD0");
    auto text = [&](const char* key) { return ifd0->GetData(key)->ValueAt(0).toString().trimmed(); };
    const QString make = text("Make"), model = text("Model"), artist = text("Artist"), copyright = text("Copyright");
    const ContainerNode::ptr_t std = Child(root, "STD");
    std->AddData(DataNode::Create("XResolution", XResolution));
    std->AddData(DataNode::Create("YResolution", YResolution));
    std->AddData(DataNode::Create("ResolutionUnit", uint(ResolutionUnit)));
    std->AddData(DataNode::Create("Width", uint(Width)));
    std->AddData(DataNode::Create("Height", uint(Height)));
    if (!make.isEmpty())
        std->AddData(DataNode::Create("Make", make));
    if (!model.isEmpty())
        std->AddData(DataNode::Create("Model", model));
    if (!artist.isEmpty())
        std->AddData(DataNode::Create("Author", artist));
    if (!copyright.isEmpty())
        std->AddData(DataNode::Create("Copyright", copyright));
    // The creation date of a file without EXIF, as our saves write it (an
    // EXIF "DateTimeOriginal" wins over it when the document is made).
    const QDateTime created = XmpCreateDate(root->FindByPath("/XMP")->GetData("XMLPacket")->ValueAt(0).toByteArray());
    if (created.isValid())
        std->AddData(DataNode::Create("CreationDate", created));
}

} // namespace Zorpa::Document::FileFormat
