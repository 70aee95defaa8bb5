// The metadata markers of JPEG files: the processors that libjpeg calls for
// APP1 (EXIF, XMP), APP2 (ICC profile segments), APP13 (IPTC inside a
// Photoshop resource) and COM during its header read, the interpretation of
// what they collected into the metadata tree and a colour profile, and the
// writers of the same markers.
//
// Processors run inside libjpeg's header read, called from C frames. They
// take bytes straight from the source buffer through our own refill (which
// never fails), never throw, and skip whatever they do not accept; every
// length they read is bounded by the marker's remaining length, and the
// stores they fill are capped, so a hostile file can neither read past a
// marker nor grow a store beyond the caps.
#include "fileformat/jpeg/JpegFileStruct.h"

#include "cmm/IccProfile.h"
#include "core/Settings.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/metadata/Iptc.h"
#include "fileformat/metadata/TagsFileStruct.h"

#include <QBuffer>
#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace Zorpa::Document::FileFormat {

const char JpegFileStruct::kXmpId[] = "http://ns.adobe.com/xap/1.0/";

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

// The ICC store of one file: more is refused (a real profile is far
// smaller), and so are comments beyond a count that no real file reaches.
constexpr int64_t kMaxIccBytes = int64_t(64) << 20;
constexpr int kMaxComments = 4096;

// Byte access to libjpeg's source inside a marker processor. A plain
// struct: no destructor, nothing to unwind.
struct MarkerBytes
{
    j_decompress_ptr cinfo;
    long left; // bytes of the marker still unread

    uint8_t Byte()
    {
        jpeg_source_mgr& src = *cinfo->src;
        if (src.bytes_in_buffer == 0)
            (*src.fill_input_buffer)(cinfo);
        --src.bytes_in_buffer;
        --left;
        return *src.next_input_byte++;
    }
    // count bytes (count <= left) into out, or dropped when out is null.
    void Read(uint8_t* out, long count)
    {
        jpeg_source_mgr& src = *cinfo->src;
        while (count > 0) {
            if (src.bytes_in_buffer == 0)
                (*src.fill_input_buffer)(cinfo);
            const long n = std::min<long>(count, long(src.bytes_in_buffer));
            if (out) {
                std::memcpy(out, src.next_input_byte, size_t(n));
                out += n;
            }
            src.next_input_byte += n;
            src.bytes_in_buffer -= size_t(n);
            count -= n;
            left -= n;
        }
    }
    void SkipRest() { Read(nullptr, left); }
    // Appends count bytes to a byte array.
    void Append(QByteArray& to, long count)
    {
        const int at = to.size();
        to.resize(at + int(count));
        Read(reinterpret_cast<uint8_t*>(to.data()) + at, count);
    }
};

MarkerBytes Open(j_decompress_ptr cinfo)
{
    MarkerBytes m{cinfo, 2};
    const uint8_t hi = m.Byte();
    const uint8_t lo = m.Byte();
    m.left = std::max(0L, long((unsigned(hi) << 8) | lo) - 2);
    return m;
}

bool Equal(const uint8_t* a, const char* b, size_t n) { return std::memcmp(a, b, n) == 0; }

void App1(j_decompress_ptr cinfo, MyJpegSourceMgr& s)
{
    MarkerBytes m = Open(cinfo);
    if (m.left < 6)
        return m.SkipRest();
    uint8_t id[JpegFileStruct::kXmpIdLength];
    m.Read(id, 4);
    if (Equal(id, "Exif", 4)) {
        m.Read(nullptr, 2);
        s.exif.clear();
        m.Append(s.exif, m.left);
        return;
    }
    if (m.left > 24 && Equal(id, JpegFileStruct::kXmpId, 4)) {
        m.Read(id + 4, 24);
        if (Equal(id, JpegFileStruct::kXmpId, JpegFileStruct::kXmpIdLength)) {
            m.Read(nullptr, 1);
            s.xmp.clear();
            m.Append(s.xmp, m.left);
            return;
        }
    }
    m.SkipRest();
}

void App2(j_decompress_ptr cinfo, MyJpegSourceMgr& s)
{
    MarkerBytes m = Open(cinfo);
    if (m.left < 14)
        return m.SkipRest();
    uint8_t id[11];
    m.Read(id, 11);
    if (!Equal(id, "ICC_PROFILE", 11))
        return m.SkipRest();
    m.Read(nullptr, 1);
    const int sequence = m.Byte();
    const int count = m.Byte();
    // The first segment with a count fixes the slots; later counts are
    // ignored (a file whose segments disagree keeps the first story).
    if (s.iccSegments.empty())
        s.iccSegments.resize(size_t(count));
    if (m.left > 0 && sequence >= 1 && sequence <= int(s.iccSegments.size()) && s.iccBytes + m.left <= kMaxIccBytes) {
        s.iccBytes += m.left;
        m.Append(s.iccSegments[size_t(sequence - 1)], m.left);
    }
    m.SkipRest();
}

void Com(j_decompress_ptr cinfo, MyJpegSourceMgr& s)
{
    MarkerBytes m = Open(cinfo);
    if (s.comments.size() >= kMaxComments)
        return m.SkipRest();
    QByteArray bytes;
    m.Append(bytes, m.left);
    s.comments.append(QString::fromLatin1(bytes));
}

void App13(j_decompress_ptr cinfo, MyJpegSourceMgr& s)
{
    MarkerBytes m = Open(cinfo);
    if (m.left <= 24)
        return m.SkipRest();
    // The identifier: up to and including its zero byte, at most 16 bytes.
    uint8_t id[16] = {};
    int idLength = 0;
    while (idLength < 16) {
        id[idLength] = m.Byte();
        if (id[idLength++] == 0)
            break;
    }
    if (idLength < 9 || !Equal(id, "Photoshop", 9))
        return m.SkipRest();
    uint8_t head[7];
    m.Read(head, 7); // "8BIM", resource id, name length: left > 24 - 16 leaves room
    if (!Equal(head, "8BIM", 4) || ((unsigned(head[4]) << 8) | head[5]) != 0x0404)
        return m.SkipRest();
    // The Pascal name and its pad byte together: L | 1 bytes; a name that
    // claims more than the marker holds ends the look.
    const long name = long(head[6] | 1);
    if (name + 4 > m.left)
        return m.SkipRest();
    m.Read(nullptr, name);
    uint8_t sizeBytes[4];
    m.Read(sizeBytes, 4);
    const int64_t size = (int64_t(sizeBytes[0]) << 24) | (int64_t(sizeBytes[1]) << 16) | (int64_t(sizeBytes[2]) << 8) |
                         int64_t(sizeBytes[3]);
    if (size == 0)
        return m.SkipRest();
    // The block and its pad byte, cut to what the marker holds.
    const long k = long(std::min<int64_t>(m.left, size + (size & 1)));
    s.iptc.clear();
    m.Append(s.iptc, k);
    m.SkipRest();
}

// libjpeg's own handling of the markers we do not ask for: skip them.
boolean SkipMarker(j_decompress_ptr cinfo)
{
    MarkerBytes m = Open(cinfo);
    m.SkipRest();
    return TRUE;
}

// Runs a processor body; an exception (only an allocation can throw) leaves
// through the error exit once the body's objects are gone.
template <void (*Body)(j_decompress_ptr, MyJpegSourceMgr&)>
bool RunProcessor(j_decompress_ptr cinfo, MyJpegSourceMgr& stores) noexcept
{
    try {
        Body(cinfo, stores);
        return true;
    } catch (...) {
        return false;
    }
}

ContainerNode::ptr_t Child(const ContainerNode::ptr_t& parent, const QByteArray& name)
{
    ContainerNode::ptr_t c = parent->GetContainer(name);
    if (c->name != name) {
        c = ContainerNode::Create(name);
        parent->AddContainer(c);
    }
    return c;
}

bool HasValue(const ContainerNode::ptr_t& c, const char* name) { return c->GetData(name)->ValueCount() > 0; }

QVariant First(const ContainerNode::ptr_t& c, const char* name) { return c->GetData(name)->ValueAt(0); }

// Whether two sizes lie the same way: both at least as wide as high, or
// both at most.
bool SameAspect(uint32_t w1, uint32_t h1, uint32_t w2, uint32_t h2)
{
    return (w1 >= h1 && w2 >= h2) || (w1 <= h1 && w2 <= h2);
}

} // namespace

boolean JpegFileStruct::ReadApp1Marker(j_decompress_ptr cinfo)
{
    if (!RunProcessor<&App1>(cinfo, *Self(cinfo)->m_source))
        FailFromCallback(reinterpret_cast<j_common_ptr>(cinfo), Failure::OutOfMemory);
    return TRUE;
}

boolean JpegFileStruct::ReadIccMarker(j_decompress_ptr cinfo)
{
    if (!RunProcessor<&App2>(cinfo, *Self(cinfo)->m_source))
        FailFromCallback(reinterpret_cast<j_common_ptr>(cinfo), Failure::OutOfMemory);
    return TRUE;
}

boolean JpegFileStruct::ReadComMarker(j_decompress_ptr cinfo)
{
    if (!RunProcessor<&Com>(cinfo, *Self(cinfo)->m_source))
        FailFromCallback(reinterpret_cast<j_common_ptr>(cinfo), Failure::OutOfMemory);
    return TRUE;
}

boolean JpegFileStruct::ReadApp13Marker(j_decompress_ptr cinfo)
{
    if (!RunProcessor<&App13>(cinfo, *Self(cinfo)->m_source))
        FailFromCallback(reinterpret_cast<j_common_ptr>(cinfo), Failure::OutOfMemory);
    return TRUE;
}

// ------------------------------------------------------------ reading

void MyJpegSourceMgr::ClearStores()
{
    iccSegments.clear();
    iccBytes = 0;
    exif.clear();
    comments.clear();
    iptc.clear();
    xmp.clear();
}

int JpegFileStruct::SaveMarkers(bool keepIcc, bool keepMeta)
{
    if (!m_decompress)
        throw FileFormatError(Tr("Read error!"));
    // A second header read on the same object starts from the first byte
    // again: the stores start empty too, so segments are not collected twice.
    m_source->ClearStores();
    struct Args
    {
        boolean icc;
        boolean meta;
    } args{keepIcc ? TRUE : FALSE, keepMeta ? TRUE : FALSE};
    Guarded(
        [](JpegFileStruct* s, void* p) {
            auto* a = static_cast<Args*>(p);
            j_decompress_ptr d = s->m_decompress.get();
            // Markers not asked for are skipped, so that a later read with fewer
            // flags collects nothing it was not asked for.
            jpeg_set_marker_processor(d, JPEG_APP0 + 2, a->icc ? &ReadIccMarker : &SkipMarker);
            jpeg_set_marker_processor(d, JPEG_APP0 + 1, a->meta ? &ReadApp1Marker : &SkipMarker);
            jpeg_set_marker_processor(d, JPEG_COM, a->meta ? &ReadComMarker : &SkipMarker);
            jpeg_set_marker_processor(d, JPEG_APP0 + 13, a->meta ? &ReadApp13Marker : &SkipMarker);
        },
        &args);
    return ReadHeader(keepIcc);
}

bool JpegFileStruct::GatherMetadata(const ContainerNode::ptr_t& root)
{
    if (!m_source || !root)
        return false;
    const MyJpegSourceMgr& s = *m_source;
    bool found = false;

    if (!s.comments.isEmpty()) {
        ContainerNode::ptr_t text = Child(Child(root, "TMP"), "TEXT");
        for (int i = 0; i < s.comments.size(); ++i)
            text->AddData(DataNode::Create(QByteArray::number(i), s.comments.at(i)));
        found = true;
    }

    if (!s.exif.isEmpty()) {
        QByteArray bytes = s.exif;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TagsFileStruct tags(&buffer);
        if (tags.ReadIfdTree(root))
            found = true;
        const ContainerNode::ptr_t ifd0 = root->FindByPath("/TMP/IFD0");
        if (HasValue(ifd0, "Orientation"))
            Orientation = uint16_t(First(ifd0, "Orientation").toInt());
        const struct
        {
            const char* tag;
            QString* field;
        } texts[] = {{"Make", &Make}, {"Model", &Model}, {"Artist", &Author}, {"Copyright", &Copyright}};
        for (const auto& t : texts)
            if (HasValue(ifd0, t.tag))
                *t.field = First(ifd0, t.tag).toString().trimmed();
        if (HasValue(ifd0, "XResolution") && HasValue(ifd0, "YResolution") && HasValue(ifd0, "ResolutionUnit")) {
            const int unit = First(ifd0, "ResolutionUnit").toInt();
            const double x = First(ifd0, "XResolution").toDouble();
            const double y = First(ifd0, "YResolution").toDouble();
            if ((unit == 2 || unit == 3) && x > 0 && y > 0) {
                XResolution = x;
                YResolution = y;
                ResolutionUnit = unit;
            }
        }
    }

    if (!s.iptc.isEmpty() && TagsFileStruct::ParseIptcData(root, s.iptc))
        found = true;

    if (!s.xmp.isEmpty()) {
        Child(root, "XMP")->AddData(DataNode::Create("XMLPacket", s.xmp));
        found = true;
    }
    return found;
}

void JpegFileStruct::StoreStdInfo(const ContainerNode::ptr_t& root) const
{
    if (!root)
        return;
    ContainerNode::ptr_t info = Child(root, "STD");
    info->AddData(DataNode::Create("XResolution", XResolution));
    info->AddData(DataNode::Create("YResolution", YResolution));
    info->AddData(DataNode::Create("ResolutionUnit", uint(ResolutionUnit)));
    info->AddData(DataNode::Create("Width", uint(GetWidth())));
    info->AddData(DataNode::Create("Height", uint(GetHeight())));
    const struct
    {
        const char* key;
        const QString* value;
    } texts[] = {{"Make", &Make}, {"Model", &Model}, {"Author", &Author}, {"Copyright", &Copyright}};
    for (const auto& t : texts)
        if (!t.value->isEmpty())
            info->AddData(DataNode::Create(t.key, *t.value));
}

int ScreenResolutionSetting()
{
    const QString group = QStringLiteral("Units");
    const QString key = QStringLiteral("ScreenResolution");
    return SettingsGroupRO(FileSaveOptionsBase::SettingsStore(), group).value(key, 72).toInt();
}

void JpegFileStruct::ReadDensity()
{
    XResolution = YResolution = ScreenResolutionSetting();
    ResolutionUnit = 2;
    if (!m_decompress)
        return;
    const jpeg_decompress_struct& d = *m_decompress;
    if (d.density_unit == 1 || d.density_unit == 2) {
        XResolution = d.X_density;
        YResolution = d.Y_density;
        if (d.density_unit == 2)
            ResolutionUnit = 3;
    }
}

bool JpegFileStruct::ProfileFromExif(const ContainerNode::ptr_t& root, ProfilePtr& profile)
{
    if (!root)
        return false;
    const DataNode::ptr_t node = root->FindByPath("/EXIF")->GetData("InterColorProfile");
    if (node->ValueCount() == 0)
        return false;
    const QByteArray bytes = node->ValueAt(0).toByteArray();
    profile = CMM::cIccProfile::FromMemory(bytes.constData(), int32_t(bytes.size()));
    if (profile)
        ProfileBytes = bytes;
    return bool(profile);
}

bool JpegFileStruct::ProfileFromApp2(ProfilePtr& profile)
{
    if (!m_source || m_source->iccSegments.empty())
        return false;
    QByteArray bytes;
    for (const QByteArray& segment : m_source->iccSegments)
        bytes.append(segment);
    profile = CMM::cIccProfile::FromMemory(bytes.constData(), int32_t(bytes.size()));
    if (profile)
        ProfileBytes = bytes;
    return bool(profile);
}

bool JpegFileStruct::LoadExifThumbnail(const ContainerNode::ptr_t& root, DataStorage::PixelPlane& plane,
                                       int minimumSize, DataStorage::ProgressData* progress)
{
    if (!root)
        return false;
    const DataNode::ptr_t node = root->FindByPath("/TMP/IFD1")->GetData("JPEGInterchangeFormatArray");
    if (node->ValueCount() == 0)
        return false;
    try {
        QByteArray bytes = node->ValueAt(0).toByteArray();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        JpegFileStruct thumb(&buffer, 0);
        if (thumb.SaveMarkers(true, false) != JPEG_HEADER_OK)
            return false;
        const uint32_t w = thumb.GetWidth(), h = thumb.GetHeight();
        if (!SameAspect(GetWidth(), GetHeight(), w, h) || int64_t(std::max(w, h)) < int64_t(minimumSize))
            return false;
        thumb.ReadScanlines(plane, 1, false, Orientation, progress);
        return true;
    } catch (...) {
        return false;
    }
}

QList<QSize> JpegFileStruct::GetExifThumbnailSizes(const ContainerNode::ptr_t& root)
{
    QList<QSize> sizes{QSize(int(GetWidth()), int(GetHeight()))};
    if (!root)
        return sizes;
    const DataNode::ptr_t node = root->FindByPath("/TMP/IFD1")->GetData("JPEGInterchangeFormatArray");
    if (node->ValueCount() == 0)
        return sizes;
    try {
        QByteArray bytes = node->ValueAt(0).toByteArray();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        JpegFileStruct thumb(&buffer, 0);
        if (thumb.ReadHeader(false) == JPEG_HEADER_OK &&
            SameAspect(GetWidth(), GetHeight(), thumb.GetWidth(), thumb.GetHeight()))
            sizes.append(QSize(int(thumb.GetWidth()), int(thumb.GetHeight())));
    } catch (...) {}
    return sizes;
}

// ------------------------------------------------------------ writing

void JpegFileStruct::WriteExifTiff(const ContainerNode::ptr_t& ifd0, const ContainerNode::ptr_t& ifd1,
                                   BaseReadWrite& target)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TagsFileStruct tiff(&buffer, ByteOrder());
    tiff.WriteUInt16(ByteOrder());
    tiff.WriteUInt16(42);
    tiff.WriteUInt32(8);
    TagsFileStruct::OffsetList offsets;
    uint32_t next0 = 0;
    if (ifd0 && TagsFileStruct::WriteExifIfds(ifd0, tiff, offsets, next0) > 0 && ifd1) {
        // IFD1 goes behind everything IFD0 wrote; its offset goes into
        // IFD0's next-IFD field only when it holds an entry.
        const int64_t at = tiff.Size();
        uint32_t next1 = 0;
        if (TagsFileStruct::WriteExifIfds(ifd1, tiff, offsets, next1) > 0) {
            tiff.Seek(next0);
            tiff.WriteUInt32(uint32_t(at));
        }
    }
    const QByteArray& bytes = buffer.data();
    target.Seek(target.Size());
    if (target.WriteRawBytes(bytes.constData(), bytes.size()) != bytes.size())
        throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
}

void JpegFileStruct::WriteExifMarker(const ContainerNode::ptr_t& ifd0, const ContainerNode::ptr_t& ifd1)
{
    QByteArray payload("Exif\0\0", 6);
    QBuffer buffer(&payload);
    buffer.open(QIODevice::ReadWrite);
    BaseReadWrite stream(&buffer, ByteOrder());
    WriteExifTiff(ifd0, ifd1, stream);
    buffer.close();
    // A block too large for one marker is left out; the image is still
    // written.
    if (payload.size() < 65531)
        WriteMarker(JPEG_APP0 + 1, reinterpret_cast<const uint8_t*>(payload.constData()), uint32_t(payload.size()));
}

void JpegFileStruct::WriteXmpMarker(const QByteArray& packet)
{
    if (packet.isEmpty() || packet.size() > 65503)
        return;
    QByteArray payload(kXmpId, kXmpIdLength + 1); // with its zero byte
    payload.append(packet);
    WriteMarker(JPEG_APP0 + 1, reinterpret_cast<const uint8_t*>(payload.constData()), uint32_t(payload.size()));
}

void JpegFileStruct::WriteIptcMarker(const MetaDataPtr& meta)
{
    const QByteArray block = BuildIptcData(meta);
    if (block.isEmpty())
        return;
    QByteArray payload("Photoshop 3.0\0", 14);
    QBuffer buffer(&payload);
    buffer.open(QIODevice::ReadWrite);
    BaseReadWrite w(&buffer, BigEndian);
    w.Seek(payload.size());
    w.WriteRawBytes("8BIM", 4);
    w.WriteUInt16(0x0404);
    w.WriteUInt16(0); // empty name and its pad byte
    w.WriteUInt32(uint32_t(block.size()));
    w.WriteRawBytes(block.constData(), block.size());
    if (block.size() & 1)
        w.WriteByte(0);
    buffer.close();
    // No cut here: a block too large for one marker fails the save with
    // libjpeg's length message rather than losing part of the IPTC data.
    WriteMarker(JPEG_APP0 + 13, reinterpret_cast<const uint8_t*>(payload.constData()), uint32_t(payload.size()));
}

void JpegFileStruct::WriteIccMarkers(const uint8_t* bytes, int64_t size)
{
    if (!m_compress)
        throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
    if (!bytes || size <= 0)
        return;
    static constexpr int64_t kChunk = 65519;
    const int64_t count = size / kChunk + (size % kChunk ? 1 : 0);
    // The segment count is one byte: a larger profile cannot be stored, and
    // leaving it out would change the image's colours without a word.
    if (count > 255)
        throw FileFormatError(Tr("The colour profile is too large for a JPEG file!"));
    struct Args
    {
        const uint8_t* bytes;
        int64_t size;
        int count;
    } args{bytes, size, int(count)};
    Guarded(
        [](JpegFileStruct* s, void* p) {
            auto* a = static_cast<Args*>(p);
            j_compress_ptr c = s->m_compress.get();
            int64_t at = 0;
            for (int i = 1; i <= a->count; ++i) {
                const int64_t chunk = std::min(kChunk, a->size - at);
                jpeg_write_m_header(c, JPEG_APP0 + 2, unsigned(chunk + 14));
                for (const char* k = "ICC_PROFILE"; *k; ++k)
                    jpeg_write_m_byte(c, *k);
                jpeg_write_m_byte(c, 0);
                jpeg_write_m_byte(c, i);
                jpeg_write_m_byte(c, a->count);
                for (int64_t j = 0; j < chunk; ++j)
                    jpeg_write_m_byte(c, a->bytes[at + j]);
                at += chunk;
            }
        },
        &args);
}

} // namespace Zorpa::Document::FileFormat
