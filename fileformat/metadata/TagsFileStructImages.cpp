// The images of a tree that the directory reader filled: pages of the main
// chain, reduced-resolution copies and masks in further IFDs and sub-IFDs,
// old-style JPEG thumbnails measured through their JPEG header, and the
// maker note's preview, with their page number, path, size, compression,
// kind and data offset, pages first.
#include "fileformat/metadata/TagsFileStruct.h"

#include "fileformat/FfLog.h"
#include "fileformat/FileFormatError.h"
#include "fileformat/jpeg/JpegFileStruct.h"

#include <limits>

namespace Zorpa::Document::FileFormat {

namespace {

// JPEG headers one listing reads. A real file has a thumbnail or a few; a
// hostile one can point thousands of directories at one long run of markers
// and make every read walk it.
constexpr int kMaxJpegHeaderReads = 1024;

uint32_t FirstValue(const ContainerNode::ptr_t& c, const char* name) { return c->GetData(name)->ValueAt(0).toUInt(); }

bool Has(const ContainerNode::ptr_t& c, const char* name) { return !c->GetData(name)->IsEmpty(); }

// The kind from NewSubfileType (its absolute value taken as a signed 32-bit
// number, every bit kept) or SubfileType (2 is a reduced image, anything
// else a page); 0 when the directory has neither.
uint32_t KindOf(const ContainerNode::ptr_t& c)
{
    if (Has(c, "NewSubfileType")) {
        const uint32_t v = FirstValue(c, "NewSubfileType");
        return (v & 0x80000000u) ? 0u - v : v;
    }
    if (Has(c, "SubfileType"))
        return FirstValue(c, "SubfileType") == 2 ? IfdImageReduced : IfdImagePage;
    return 0;
}

// x goes before y (the listing's order; not a strict weak order, hence the
// merge sort below rather than a library sort).
bool GoesBefore(const IfdImageEntry& x, const IfdImageEntry& y)
{
    auto sortKind = [](uint32_t kind) { return (kind & ~uint32_t(IfdImageMask)) == 0 ? kind + 2 : kind; };
    const uint32_t nx = sortKind(x.kind);
    const uint32_t ny = sortKind(y.kind);
    if ((nx & IfdImagePage) && (ny & IfdImagePage) && x.page != y.page)
        return x.page < y.page;
    if (nx == ny) // areas in 64 bits: sides up to 2^32 each
        return uint64_t(x.width) * x.height > uint64_t(y.width) * y.height;
    if ((nx & IfdImagePage) && (ny & (IfdImageReduced | IfdImageUnsized)))
        return true;
    return (x.kind & IfdImageReduced) && (y.kind & IfdImageUnsized);
}

// Stable merge sort: on a tie the entry of the first half stays first.
void MergeSort(QList<IfdImageEntry>& list, int first, int last, QList<IfdImageEntry>& scratch)
{
    const int n = last - first;
    if (n < 2)
        return;
    const int mid = first + n / 2;
    MergeSort(list, first, mid, scratch);
    MergeSort(list, mid, last, scratch);
    scratch.clear();
    int i = first;
    int j = mid;
    while (i < mid && j < last) {
        if (GoesBefore(list.at(j), list.at(i)))
            scratch.append(list.at(j++));
        else
            scratch.append(list.at(i++));
    }
    while (i < mid)
        scratch.append(list.at(i++));
    while (j < last)
        scratch.append(list.at(j++));
    for (int k = 0; k < n; ++k)
        list[first + k] = scratch.at(k);
}

QSize ToSize(uint32_t w, uint32_t h)
{
    constexpr uint32_t kMax = uint32_t(std::numeric_limits<int>::max());
    return QSize(int(std::min(w, kMax)), int(std::min(h, kMax)));
}

} // namespace

// Reads the frame header of the JPEG data at offset through the JPEG
// format's reader over this stream: the markers before the first scan, no
// pixels. Data that is not JPEG, or is cut short, is no image.
bool TagsFileStruct::ReadJpegHeaderSize(uint32_t offset, uint32_t& width, uint32_t& height)
{
    const int64_t saved = Pos();
    bool found = false;
    if (m_jpegHeaderReads++ >= kMaxJpegHeaderReads) {
        qCWarning(lcFf()) << "TagsFileStruct: JPEG data at" << offset << "not measured (too many thumbnails)";
        return false;
    }
    try {
        JpegFileStruct jpeg(this, offset);
        if (jpeg.SaveMarkers(false, false) == JPEG_HEADER_OK) {
            width = jpeg.GetWidth();
            height = jpeg.GetHeight();
            found = width != 0 && height != 0;
        }
    } catch (const FileFormatError& e) {
        qCDebug(lcFf()) << "TagsFileStruct: no JPEG header at" << offset << ":" << e.Message();
    } catch (...) {
        qCCritical(lcFf()) << "TagsFileStruct: unknown exception reading the JPEG header at" << offset;
    }
    Seek(saved);
    return found;
}

// Fills size, compression and offset of one directory's entry; false when
// the directory gives no image. The kind and page are set by the caller.
bool TagsFileStruct::FillImageEntry(const ContainerNode::ptr_t& c, IfdImageEntry& entry)
{
    if (Has(c, "ImageWidth") && Has(c, "ImageLength")) {
        entry.width = FirstValue(c, "ImageWidth");
        entry.height = FirstValue(c, "ImageLength");
        if (entry.compression == 6 && Has(c, "StripOffsets"))
            entry.offset = FirstValue(c, "StripOffsets");
        return true;
    }
    if (Has(c, "JPEGInterchangeFormat") && Has(c, "JPEGInterchangeFormatLength")) {
        entry.offset = FirstValue(c, "JPEGInterchangeFormat");
        uint32_t w = 0;
        uint32_t h = 0;
        if (!ReadJpegHeaderSize(entry.offset, w, h))
            return false;
        entry.width = w;
        entry.height = h;
        entry.compression = 6;
        return true;
    }
    if (entry.compression != 0 && entry.offset != 0) {
        entry.kind = IfdImageUnsized;
        return true;
    }
    return false;
}

QList<IfdImageEntry> TagsFileStruct::ListImages(const ContainerNode::ptr_t& root)
{
    QList<IfdImageEntry> list;
    m_jpegHeaderReads = 0;
    try {
        auto describe = [](const ContainerNode::ptr_t& c, const QByteArray& path) {
            IfdImageEntry entry;
            entry.path = path;
            entry.offset = c->GetAttribute("IFD").toUInt();
            entry.page = FirstValue(c, "PageNumber");
            entry.compression = FirstValue(c, "Compression");
            entry.kind = KindOf(c);
            return entry;
        };
        const ContainerNode::ptr_t tmp = root->GetContainer("TMP");
        if (!tmp->IsEmpty()) {
            for (const ContainerNode::ptr_t& ifd : tmp->containers) {
                if (!ifd->name.startsWith("IFD"))
                    continue;
                const QByteArray ifdPath = "/TMP/" + ifd->name;
                for (const ContainerNode::ptr_t& sub : ifd->containers) {
                    if (!sub->name.startsWith("SubIFD"))
                        continue;
                    IfdImageEntry entry = describe(sub, ifdPath + "/" + sub->name);
                    if (!FillImageEntry(sub, entry))
                        continue;
                    // A sub-IFD that does not say what it is counts as a page.
                    if (entry.kind == 0)
                        entry.kind = IfdImagePage;
                    list.append(entry);
                }
                IfdImageEntry entry = describe(ifd, ifdPath);
                if (FillImageEntry(ifd, entry))
                    list.append(entry);
            }
        }

        const ContainerNode::ptr_t preview = root->FindByPath("/TMP/MakerNote/PreviewImage");
        if (!preview->IsEmpty()) {
            const DataNode::ptr_t jpeg = preview->GetData("JPEGInterchangeFormat");
            const DataNode::ptr_t jpegLength = preview->GetData("JPEGInterchangeFormatLength");
            if (!jpeg->IsEmpty() && !jpegLength->IsEmpty()) {
                IfdImageEntry entry;
                entry.path = "/TMP/MakerNote/PreviewImage";
                entry.offset = jpeg->GetAttribute("Offset").toUInt();
                entry.compression = 6;
                entry.kind = IfdImageReduced;
                if (ReadJpegHeaderSize(entry.offset, entry.width, entry.height))
                    list.append(entry);
            }
        }

        QList<IfdImageEntry> scratch;
        MergeSort(list, 0, list.size(), scratch);

        if (!list.isEmpty()) {
            const uint32_t w = list.first().width;
            const uint32_t h = list.first().height;
            for (IfdImageEntry& entry : list) {
                if (entry.kind == 0)
                    entry.kind = (entry.width == w && entry.height == h) ? IfdImagePage : IfdImageReduced;
            }
        }
    } catch (...) {
        qCCritical(lcFf()) << "TagsFileStruct::ListImages: unexpected exception";
    }
    return list;
}

QList<QByteArray> TagsFileStruct::ListImagePaths(const ContainerNode::ptr_t& root, uint32_t kindMask)
{
    QList<QByteArray> paths;
    for (const IfdImageEntry& entry : ListImages(root)) {
        if (entry.kind & kindMask)
            paths.append(entry.path);
    }
    return paths;
}

QList<QSize> TagsFileStruct::ListImageSizes(const ContainerNode::ptr_t& root, uint32_t kindMask)
{
    QList<QSize> sizes;
    for (const IfdImageEntry& entry : ListImages(root)) {
        if (entry.kind & kindMask)
            sizes.append(ToSize(entry.width, entry.height));
    }
    return sizes;
}

} // namespace Zorpa::Document::FileFormat
