// The TIFF file structure: construction, the choice of the image directory
// and the decoding of a directory's tags into the image fields. See
// TiffFileStruct.h.
#include "fileformat/tiff/TiffFileStruct.h"

#include "fileformat/metadata/TagNaming.h"
#include "fileformat/tiff/TiffTagValues.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Zorpa::Document::FileFormat {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

// The names of compression schemes we know but do not read.
const char* UnsupportedCompressionName(uint32_t value)
{
    switch (value) {
    case 32766: return "NeXT";
    case 32895: return "IT8 CT w/padding";
    case 32896: return "IT8 Linework RLE";
    case 32897: return "IT8 Monochrome picture";
    case 32898: return "IT8 Binary line art";
    case 32908: return "PixarFilm";
    case 32909: return "PixarLog";
    case 32947: return "Kodak DCS";
    case 34661: return "ISO JBIG";
    case 34712: return "JP2000";
    case 34925: return "LZMA";
    default: return nullptr;
    }
}

bool IsReadableCompression(uint32_t value)
{
    switch (value) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 32771:
    case 32773:
    case 32809:
    case 32946:
    case 34676:
    case 34677: return true;
    default: return false;
    }
}

bool IsAcceptedPhotometric(uint32_t value)
{
    switch (value) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 8:
    case 9:
    case 10:
    case 32803:
    case 32844:
    case 32845: return true;
    default: return false;
    }
}

} // namespace

TiffFileStruct::TiffFileStruct(QIODevice* device, uint16_t byteOrder)
    : TagsFileStruct(device,
                     byteOrder == BaseReadWrite::BigEndian ? BaseReadWrite::BigEndian : BaseReadWrite::LittleEndian)
{
    if (!device)
        throw FileFormatError(Tr("Can not create TiffFileStruct!"));
}

TiffFileStruct::~TiffFileStruct() = default;

bool TiffFileStruct::ReadIfdTree(const ContainerNode::ptr_t& root)
{
    // The directory reader takes any magic word; a BigTIFF file (43) has
    // 64-bit offsets that it would read as garbage, so it is refused here
    // with a text of its own.
    {
        uint8_t header[4] = {0, 0, 0, 0};
        int64_t at = 0;
        if (ReadBytesAt(header, 4, at) == 4) {
            const bool little = header[0] == 'I' && header[1] == 'I';
            const uint16_t magic = little ? uint16_t(header[2] | header[3] << 8) : uint16_t(header[2] << 8 | header[3]);
            if (magic == 43)
                throw FileFormatError(Tr("BigTIFF files are not supported!"));
        }
    }
    Refusal.clear();
    if (!TagsFileStruct::ReadIfdTree(root)) {
        Refusal = QStringLiteral("[%1] %2").arg(Tr("Header"), Tr("the file ends inside its 8 bytes"));
        return false;
    }

    const ContainerNode::ptr_t tmp = root->GetContainer("TMP");
    ContainerNode::ptr_t chosen;
    // The directories whose NewSubfileType the choice below looked at and
    // passed over, in that order.
    std::vector<ContainerNode::ptr_t> passed;
    for (int i = 0; i < tmp->ContainerCount() && !chosen; ++i) {
        const ContainerNode::ptr_t ifd = tmp->ContainerAt(i);
        if (!ifd->name.startsWith("IFD"))
            continue;
        const DataNode::ptr_t type = ifd->GetData("NewSubfileType");
        if (!type->IsEmpty() && (TagUInt(type) & (kSubfileReducedImage | kSubfileTransparencyMask)) == 0) {
            chosen = ifd;
            break;
        }
        passed.push_back(ifd);
        if (type->IsEmpty())
            continue;
        for (int k = 0; k < ifd->ContainerCount(); ++k) {
            const ContainerNode::ptr_t sub = ifd->ContainerAt(k);
            if (!sub->name.startsWith("SubIFD"))
                continue;
            const DataNode::ptr_t subType = sub->GetData("NewSubfileType");
            if (!subType->IsEmpty() && (TagUInt(subType) & (kSubfileReducedImage | kSubfileTransparencyMask)) == 0) {
                chosen = sub;
                break;
            }
            passed.push_back(sub);
        }
    }
    if (!chosen)
        chosen = root->FindByPath("/TMP/IFD0");

    // Our own saves carry straight alpha under ExtraSamples 1; the writer's
    // name in IFD0 tells them apart from files with associated alpha.
    const QByteArray software = TagBytes(root->FindByPath("/TMP/IFD0")->GetData("Software"));
    WrittenByUs = software.startsWith("ZORPA ");

    if (!chosen || chosen->IsEmpty()) {
        Refusal = QStringLiteral("[IFD 0] ") + whyNoFirstDirectory();
        return false;
    }
    // The image's directory, and IFD0 when it is another, must lie whole
    // in the file: of a directory cut short only the entries before the
    // cut are read, and the picture would be read without the rest (its
    // ExtraSamples, its BitsPerSample or its offsets).
    // So must every directory the choice passed over: the cut may have
    // taken its NewSubfileType or its SubIFDs, and the reader reads no
    // directory of the chain after it, so the choice may have missed the
    // image to read and fallen back to another one.
    std::vector<ContainerNode::ptr_t> checked{chosen, root->FindByPath("/TMP/IFD0")};
    checked.insert(checked.end(), passed.begin(), passed.end());
    for (const ContainerNode::ptr_t& ifd : checked) {
        const QString why = whyDirectoryIsCut(ifd);
        if (!why.isEmpty()) {
            Refusal = QStringLiteral("[%1] %2").arg(SectionOf(ifd->name), why);
            return false;
        }
    }
    // A directory the choice passed over for its NewSubfileType that points
    // to a next one or a SubIFD past the end, or whose offset of the next
    // one the end of the file cuts: the image to read may have been there.
    for (const ContainerNode::ptr_t& ifd : passed) {
        const IfdStop* stop = StopOf(ifd);
        if (!stop || ifd->GetData("NewSubfileType")->IsEmpty())
            continue;
        if (stop->why == IfdStop::PointsPastEnd) {
            Refusal = QStringLiteral("[%1] %2").arg(SectionOf(stop->lostName),
                                                    Tr("the directory at %1 lies outside the file of %2 bytes")
                                                        .arg(stop->valueOffset)
                                                        .arg(stop->streamSize));
            return false;
        }
        if (stop->why == IfdStop::NextOffsetPastEnd) {
            Refusal = QStringLiteral("[%1] %2").arg(
                SectionOf(ifd->name),
                Tr("the offset of the next directory at %1 runs past the end of the file (%2 bytes)")
                    .arg(stop->valueOffset)
                    .arg(stop->streamSize));
            return false;
        }
    }
    if (!ParseImageIfd(chosen, 1))
        return false;
    BlockIndex = 0;
    return true;
}

QString TiffFileStruct::SectionOf(const QByteArray& ifdName)
{
    QString section = QString::fromLatin1(ifdName.isEmpty() ? QByteArray("IFD0") : ifdName);
    int digits = section.size();
    while (digits > 0 && section.at(digits - 1).isDigit())
        --digits;
    if (digits > 0 && digits < section.size())
        section.insert(digits, QLatin1Char(' '));
    return section;
}

QString TiffFileStruct::whyNoFirstDirectory()
{
    // The header was read, so its 8 bytes are there.
    uint8_t head[8];
    int64_t at = 0;
    if (ReadBytesAt(head, 8, at) != 8)
        return Tr("the file ends inside the header");
    const bool little = head[0] == 'I' && head[1] == 'I';
    const uint32_t first =
        little ? uint32_t(head[4]) | uint32_t(head[5]) << 8 | uint32_t(head[6]) << 16 | uint32_t(head[7]) << 24
               : uint32_t(head[4]) << 24 | uint32_t(head[5]) << 16 | uint32_t(head[6]) << 8 | uint32_t(head[7]);
    const int64_t size = Size();
    if (first < 8)
        return Tr("the first directory's offset %1 points into the header").arg(first);
    if (int64_t(first) + 2 > size)
        return Tr("the first directory's offset %1 lies past the end of the file (%2 bytes)").arg(first).arg(size);
    uint8_t c[2];
    at = int64_t(first);
    ReadBytesAt(c, 2, at);
    const uint32_t n = little ? uint32_t(c[0]) | uint32_t(c[1]) << 8 : uint32_t(c[0]) << 8 | uint32_t(c[1]);
    if (n == 0)
        return Tr("the directory at %1 has no entries").arg(first);
    if (int64_t(first) + 2 + 12 * int64_t(n) > size)
        return Tr("the directory at %1 with %2 entries runs past the end of the file").arg(first).arg(n);
    return Tr("the directory at %1 cannot be read").arg(first);
}

namespace {

// The tags that shape the picture read from a directory: its size, samples,
// layout, compression, offsets, colours and profile.
bool ShapesThePicture(uint32_t tag)
{
    switch (tag) {
    case 254:   // NewSubfileType
    case 256:   // ImageWidth
    case 257:   // ImageLength
    case 258:   // BitsPerSample
    case 259:   // Compression
    case 262:   // PhotometricInterpretation
    case 266:   // FillOrder
    case 273:   // StripOffsets
    case 274:   // Orientation
    case 277:   // SamplesPerPixel
    case 278:   // RowsPerStrip
    case 279:   // StripByteCounts
    case 284:   // PlanarConfiguration
    case 292:   // T4Options
    case 317:   // Predictor
    case 320:   // ColorMap
    case 322:   // TileWidth
    case 323:   // TileLength
    case 324:   // TileOffsets
    case 325:   // TileByteCounts
    case 330:   // SubIFDs
    case 332:   // InkSet
    case 338:   // ExtraSamples
    case 339:   // SampleFormat
    case 347:   // JPEGTables
    case 513:   // JPEGInterchangeFormat
    case 514:   // JPEGInterchangeFormatLength
    case 519:   // JPEGQTables
    case 520:   // JPEGDCTables
    case 521:   // JPEGACTables
    case 530:   // YCbCrSubSampling
    case 532:   // ReferenceBlackWhite
    case 32997: // TileDepth
    case 34675: // InterColorProfile
        return true;
    default: return false;
    }
}

QString TagText(uint32_t tag)
{
    const char* name = TiffTagName(int(tag));
    return name ? QStringLiteral("%1 (%2)").arg(tag).arg(QLatin1String(name)) : QString::number(tag);
}

} // namespace

bool TiffFileStruct::LaterPartIsCut(const ContainerNode::ptr_t& root)
{
    const ContainerNode::ptr_t tmp = root ? root->FindByPath("/TMP") : ContainerNode::ptr_t();
    if (!tmp)
        return false;
    // A mask page or a later page whose strips or tiles run past the end.
    const int64_t size = Size();
    for (const IfdImageEntry& image : ListImages(root)) {
        if (!(image.kind & (IfdImagePage | IfdImageMask)) || image.offset == ImageIfdOffset)
            continue; // the picture's own blocks are checked as they are read
        const ContainerNode::ptr_t ifd = root->FindByPath(image.path);
        const bool tiled = !ifd->GetData("TileOffsets")->IsEmpty();
        const std::vector<uint32_t> offsets = TagUInts(ifd->GetData(tiled ? "TileOffsets" : "StripOffsets"));
        const std::vector<uint32_t> counts = TagUInts(ifd->GetData(tiled ? "TileByteCounts" : "StripByteCounts"));
        for (size_t i = 0; i < offsets.size() && i < counts.size(); ++i)
            if (int64_t(offsets[i]) + int64_t(counts[i]) > size) {
                qCInfo(lcFf).noquote() << QStringLiteral("TIFF: [%1] block %2 of %3 bytes at offset %4 runs past the "
                                                         "end of the file (%5 bytes)")
                                              .arg(SectionOf(ifd->name))
                                              .arg(i + 1)
                                              .arg(counts[i])
                                              .arg(offsets[i])
                                              .arg(size);
                return true;
            }
    }
    // The chain's directories and the SubIFDs below them, which hold their
    // offset as the "IFD" attribute.
    std::vector<ContainerNode::ptr_t> pending{tmp};
    while (!pending.empty()) {
        const ContainerNode::ptr_t node = pending.back();
        pending.pop_back();
        for (int i = 0; i < node->ContainerCount(); ++i) {
            const ContainerNode::ptr_t ifd = node->ContainerAt(i);
            if (!ifd->name.startsWith("IFD") && !ifd->name.startsWith("SubIFD"))
                continue;
            pending.push_back(ifd);
            const IfdStop* stop = StopOf(ifd);
            if (!stop || stop->why == IfdStop::Damaged)
                continue;
            // A next directory or a SubIFD past the end, or a next offset
            // cut: what it held is lost.
            if (stop->why == IfdStop::PointsPastEnd || stop->why == IfdStop::NextOffsetPastEnd)
                return true;
            // A directory cut among its entries or values stops the chain
            // there. Another than the picture's is lost when the cut
            // reaches what shapes it (the picture's own was refused then,
            // ReadIfdTree); either loses the directories after it when its
            // next offset names one.
            const uint32_t offset = ifd->GetAttribute("IFD").toUInt();
            if (offset != ImageIfdOffset && !whyDirectoryIsCut(ifd).isEmpty())
                return true;
            uint8_t next[4] = {1, 1, 1, 1};
            int64_t at = int64_t(offset) + 2 + 12 * int64_t(stop->entries);
            if (ReadBytesAt(next, 4, at) != 4 || next[0] || next[1] || next[2] || next[3])
                return true;
        }
    }
    return false;
}

bool TiffFileStruct::PictureTagsAreCut(const ContainerNode::ptr_t& root) const
{
    const ContainerNode::ptr_t tmp = root ? root->FindByPath("/TMP") : ContainerNode::ptr_t();
    if (!tmp)
        return false;
    std::vector<ContainerNode::ptr_t> pending{tmp};
    while (!pending.empty()) {
        const ContainerNode::ptr_t node = pending.back();
        pending.pop_back();
        for (int i = 0; i < node->ContainerCount(); ++i) {
            const ContainerNode::ptr_t ifd = node->ContainerAt(i);
            if (!ifd->name.startsWith("IFD") && !ifd->name.startsWith("SubIFD"))
                continue;
            pending.push_back(ifd);
            if (ifd->GetAttribute("IFD").toUInt() != ImageIfdOffset)
                continue;
            const IfdStop* stop = StopOf(ifd);
            if (stop && (stop->why == IfdStop::ValuesPastEnd || stop->why == IfdStop::EntryPastEnd))
                return true;
        }
    }
    return false;
}

QString TiffFileStruct::whyDirectoryIsCut(const ContainerNode::ptr_t& ifd) const
{
    const IfdStop* stop = StopOf(ifd);
    if (!stop || stop->why == IfdStop::Damaged || stop->why == IfdStop::PointsPastEnd ||
        stop->why == IfdStop::NextOffsetPastEnd)
        return QString(); // whole, or stopped for another reason than the end of the file
    const uint32_t offset = ifd->GetAttribute("IFD").toUInt();
    const int64_t size = stop->streamSize;
    if (stop->why == IfdStop::EntryPastEnd) {
        return Tr("the directory at %1 with %2 entries runs past the end of the file (%3 bytes)")
            .arg(offset)
            .arg(stop->entries)
            .arg(size);
    }
    // What the picture loses with the entries from the cut on: nothing
    // that shapes it, and the picture is read without them. lost ends at
    // the first of them that shapes it.
    uint32_t lost = stop->tag;
    bool shapes = ShapesThePicture(lost) || !stop->laterTagsComplete;
    for (size_t i = 0; i < stop->laterTags.size() && !shapes; ++i) {
        lost = stop->laterTags[i];
        shapes = ShapesThePicture(lost);
    }
    // Entries past the end are lost unseen.
    const bool allInFile = int64_t(offset) + 2 + 12 * int64_t(stop->entries) <= size;
    if (!shapes && allInFile)
        return QString();
    const uint32_t tag = stop->tag;
    QString why = stop->valueCount == 1
                      ? Tr("the value of tag %1 at offset %2 runs past the end of the file (%3 bytes)")
                            .arg(TagText(tag))
                            .arg(stop->valueOffset)
                            .arg(size)
                      : Tr("the %1 values of tag %2 at offset %3 run past the end of the file (%4 bytes)")
                            .arg(stop->valueCount)
                            .arg(TagText(tag))
                            .arg(stop->valueOffset)
                            .arg(size);
    if (shapes && lost != tag)
        why += Tr(", and tag %1 after it is not read").arg(TagText(lost));
    return why;
}

bool TiffFileStruct::ParseImageIfd(const ContainerNode::ptr_t& ifd, int defaultOrientation)
{
    if (!ifd || ifd->IsEmpty()) {
        Refusal =
            QStringLiteral("[%1] %2").arg(SectionOf(ifd ? ifd->name : QByteArray()), Tr("the directory is empty"));
        return false;
    }
    ImageIfdName = ifd->name;
    ImageIfdOffset = ifd->GetAttribute("IFD").toUInt();
    // "[IFD 0] what" as the refusal; returns false.
    const auto refuse = [this](const QString& what) {
        Refusal = QStringLiteral("[%1] %2").arg(SectionOf(ImageIfdName), what);
        return false;
    };
    // Of a directory cut by the end of the file only the entries before the
    // cut were read: a picture (a page, a reduced image, a transparency
    // mask) read without the rest would be read wrong.
    if (const QString why = whyDirectoryIsCut(ifd); !why.isEmpty())
        return refuse(why);

    ImageWidth = 0;
    ImageLength = 0;
    TileWidth = 0;
    TileLength = 0;
    Tiled = false;
    Compression = kCompressionNone;
    SamplesPerPixel = 1;
    SampleFormat = 1;
    Predictor = 1;
    Orientation = int16_t(defaultOrientation);
    BitsPerSample = 1;
    TileDepth = 1;
    PlanarConfiguration = 1;
    InkSet = 1;
    YCbCrSubSamplingH = 1;
    YCbCrSubSamplingV = 1;
    T4Options = 0;
    FillOrder = 1;
    ResolutionUnit = 2;
    ExtraSamples.clear();
    ColorMap.clear();
    JPEGQTables.clear();
    JPEGDCTables.clear();
    JPEGACTables.clear();
    ReferenceBlackWhite = {0, 255, 128, 255, 128, 255};

    auto tag = [&ifd](const char* name) { return ifd->GetData(name); };
    auto present = [](const DataNode::ptr_t& n) { return !n->IsEmpty(); };

    if (DataNode::ptr_t n = tag("Orientation"); present(n)) {
        const uint32_t v = TagUInt(n);
        if (v >= 1 && v <= 8)
            Orientation = int16_t(v);
    }
    if (DataNode::ptr_t n = tag("ImageWidth"); present(n))
        ImageWidth = TagUInt(n);
    if (ImageWidth == 0)
        throw FileFormatError(Tr("Image width is zero!"));
    if (DataNode::ptr_t n = tag("ImageLength"); present(n))
        ImageLength = TagUInt(n);
    RowsPerStrip = ImageLength;
    if (ImageLength == 0)
        throw FileFormatError(Tr("Image height is zero!"));

    if (DataNode::ptr_t n = tag("Compression"); present(n)) {
        const uint32_t v = TagUInt(n);
        if (!IsReadableCompression(v)) {
            const char* name = UnsupportedCompressionName(v);
            throw FileFormatError(
                Tr("Unsupported compression: %1").arg(name ? QString::fromLatin1(name) : QString::number(v)));
        }
        Compression = v;
    }
    if (DataNode::ptr_t n = tag("Predictor"); present(n)) {
        const uint32_t v = TagUInt(n);
        if (v >= 1 && v <= 3)
            Predictor = v;
    }
    if (DataNode::ptr_t n = tag("BitsPerSample"); present(n)) {
        const uint32_t v = TagUInt(n);
        if (v < 1 || v > 64)
            throw FileFormatError(Tr("Invalid bit depth!"));
        BitsPerSample = v;
    }
    if (DataNode::ptr_t n = tag("SamplesPerPixel"); present(n))
        SamplesPerPixel = TagUInt(n);
    if (DataNode::ptr_t n = tag("PlanarConfiguration"); present(n)) {
        const uint32_t v = TagUInt(n);
        if (v == 1 || v == 2)
            PlanarConfiguration = v;
    }
    if (DataNode::ptr_t n = tag("InkSet"); present(n)) {
        const uint32_t v = TagUInt(n);
        if (v == 1 || v == 2)
            InkSet = v;
    }
    if (DataNode::ptr_t n = tag("ExtraSamples"); present(n)) {
        for (uint32_t v : TagUInts(n))
            if (v <= 2)
                ExtraSamples.push_back(int32_t(v));
    }
    if (DataNode::ptr_t n = tag("SampleFormat"); present(n)) {
        const uint32_t v = TagUInt(n);
        if (v >= 1 && v <= 6)
            SampleFormat = v;
    }
    if (DataNode::ptr_t n = tag("StripOffsets"); present(n))
        Offsets = TagUInts(n);
    else if (DataNode::ptr_t t = tag("TileOffsets"); present(t))
        Offsets = TagUInts(t);
    else
        return refuse(Tr("the directory has no StripOffsets or TileOffsets"));
    if (DataNode::ptr_t n = tag("StripByteCounts"); present(n))
        ByteCounts = TagUInts(n);
    else if (DataNode::ptr_t t = tag("TileByteCounts"); present(t))
        ByteCounts = TagUInts(t);

    {
        const DataNode::ptr_t w = tag("TileWidth");
        const DataNode::ptr_t l = tag("TileLength");
        if (present(w) && present(l)) {
            Tiled = true;
            TileWidth = TagUInt(w);
            TileLength = TagUInt(l);
            if (DataNode::ptr_t d = tag("TileDepth"); present(d))
                TileDepth = TagUInt(d);
        }
    }
    if (DataNode::ptr_t n = tag("RowsPerStrip"); present(n))
        RowsPerStrip = TagUInt(n);
    if (DataNode::ptr_t n = tag("ColorMap"); present(n)) {
        const std::vector<uint32_t> v = TagUInts(n);
        const size_t entries = v.size() / 3;
        ColorMap.resize(entries);
        for (size_t i = 0; i < entries; ++i)
            ColorMap[i] = {uint16_t(v[i]), uint16_t(v[entries + i]), uint16_t(v[2 * entries + i])};
    }
    if (DataNode::ptr_t n = tag("YCbCrSubSampling"); present(n)) {
        const std::vector<uint32_t> v = TagUInts(n);
        auto ok = [](uint32_t f) { return f == 1 || f == 2 || f == 4; };
        if (v.size() != 2 || !ok(v[0]) || !ok(v[1]) || v[1] > v[0])
            return refuse(Tr("unusable YCbCrSubSampling"));
        YCbCrSubSamplingH = uint16_t(v[0]);
        YCbCrSubSamplingV = uint16_t(v[1]);
    }
    if (DataNode::ptr_t n = tag("JPEGTables"); present(n))
        JPEGTables = TagBytes(n);
    if (DataNode::ptr_t n = tag("JPEGQTables"); present(n))
        JPEGQTables = TagUInts(n);
    if (DataNode::ptr_t n = tag("JPEGDCTables"); present(n))
        JPEGDCTables = TagUInts(n);
    if (DataNode::ptr_t n = tag("JPEGACTables"); present(n))
        JPEGACTables = TagUInts(n);
    if (DataNode::ptr_t n = tag("ReferenceBlackWhite"); present(n) && n->values.size() == 6) {
        std::array<double, 6> v{};
        for (int i = 0; i < 6; ++i)
            v[size_t(i)] = n->ValueAt(i).toDouble();
        // Each range must be ordered and its black within 8-bit codes.
        bool ok = true;
        for (int i = 0; i < 6; i += 2)
            ok = ok && std::isfinite(v[size_t(i)]) && std::isfinite(v[size_t(i) + 1]) && v[size_t(i)] >= 0 &&
                 v[size_t(i)] < v[size_t(i) + 1] && v[size_t(i)] <= 255;
        if (ok)
            ReferenceBlackWhite = v;
    }
    // An old-style JPEG image held in one block whose offset points inside
    // the JPEG stream named by JPEGInterchangeFormat (past its SOI, into its
    // headers) is read from the start of that stream: its headers define the
    // frame and the tables.
    if (Compression == 6 && Offsets.size() == 1) {
        const DataNode::ptr_t at = tag("JPEGInterchangeFormat");
        const DataNode::ptr_t length = tag("JPEGInterchangeFormatLength");
        if (present(at) && present(length)) {
            const uint64_t start = TagUInt(at), end = start + TagUInt(length);
            if (Offsets[0] > start && Offsets[0] < end)
                Offsets[0] = uint32_t(start);
        }
    }

    if (DataNode::ptr_t n = tag("PhotometricInterpretation"); present(n)) {
        const uint32_t v = TagUInt(n);
        if (v == kPhotoYCbCr) {
            if (BitsPerSample != 8 && BitsPerSample != 12)
                return refuse(Tr("YCbCr samples of %1 bits").arg(BitsPerSample));
        } else if (!IsAcceptedPhotometric(v)) {
            return refuse(Tr("unsupported PhotometricInterpretation %1").arg(v));
        }
        PhotometricInterpretation = v;
    } else {
        switch (SamplesPerPixel) {
        case 2:
            if (ExtraSamples.empty())
                return refuse(Tr("2 samples a pixel and no PhotometricInterpretation or ExtraSamples"));
            [[fallthrough]];
        case 1: PhotometricInterpretation = ColorMap.empty() ? kPhotoWhiteIsZero : kPhotoPalette; break;
        case 3: PhotometricInterpretation = kPhotoRGB; break;
        case 4: PhotometricInterpretation = ExtraSamples.empty() ? kPhotoSeparated : kPhotoRGB; break;
        default: return refuse(Tr("%1 samples a pixel and no PhotometricInterpretation").arg(SamplesPerPixel));
        }
    }

    if (DataNode::ptr_t n = tag("FillOrder"); present(n))
        FillOrder = TagUInt(n) == 2 ? 2 : 1;
    if (DataNode::ptr_t n = tag("T4Options"); present(n))
        T4Options = TagUInt(n);
    if (DataNode::ptr_t n = tag("ResolutionUnit"); present(n)) {
        const uint32_t v = TagUInt(n);
        if (v >= 1 && v <= 3)
            ResolutionUnit = uint16_t(v);
    }
    if (DataNode::ptr_t n = tag("XResolution"); present(n))
        XResolution = n->ValueAt(0).toDouble();
    if (DataNode::ptr_t n = tag("YResolution"); present(n))
        YResolution = n->ValueAt(0).toDouble();
    return true;
}

int TiffFileStruct::GetColorModel() const
{
    switch (PhotometricInterpretation) {
    case kPhotoWhiteIsZero:
    case kPhotoBlackIsZero:
    case kPhotoMask: return kModelGray;
    case kPhotoRGB:
    case kPhotoPalette: return kModelRGB;
    case kPhotoSeparated: return kModelCMYK;
    case kPhotoYCbCr:
        switch (Compression) {
        case 1:
        case 5:
        case 6:
        case 7: return kModelRGB;
        default: return kModelOther;
        }
    case kPhotoCIELab:
    case kPhotoICCLab: return kModelLab;
    case kPhotoLogL: return SamplesPerPixel == 1 ? kModelGray : kModelRGB;
    case kPhotoLogLuv: return kModelRGB;
    default: return kModelOther;
    }
}

} // namespace Zorpa::Document::FileFormat
