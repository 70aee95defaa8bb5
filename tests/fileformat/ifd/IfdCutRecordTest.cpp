// One EXIF block cut at many lengths gives one damage record for its first
// image directory whichever format holds it: the WebP reader's record
// (ReadExifBlock), the directory reader's over a memory block (the "Exif"
// APP1 payload of a JPEG, as the JPEG format hands it over) and the TIFF
// format's over a file of the same bytes.
#include "fileformat/FileFormatError.h"
#include "fileformat/metadata/IfdWalk.h"
#include "fileformat/metadata/TagsFileStruct.h"
#include "fileformat/tiff/TiffFileStruct.h"
#include "fileformat/webp/WebpExif.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Zorpa::Document::FileFormat;

namespace {

// A block of IFD0 (Make, Orientation, XResolution, the EXIF pointer), its
// out-of-line values, the EXIF directory (ExposureTime) and IFD1
// (Orientation). With inlineOnly IFD0 keeps every value in its entries
// (Make "Cam", no XResolution), so that cuts reach its next-IFD offset.
struct Block
{
    QByteArray bytes;
    int ifd0End = 0; // the end of IFD0's next-IFD offset
    int exifAt = 0;
    int ifd1At = 0;
};

Block MakeBlock(bool big, bool inlineOnly)
{
    Block b;
    QByteArray& o = b.bytes;
    auto u16 = [&](uint16_t v) {
        if (big)
            o.append(char(v >> 8)).append(char(v));
        else
            o.append(char(v)).append(char(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        if (big) {
            u16(uint16_t(v >> 16));
            u16(uint16_t(v));
        } else {
            u16(uint16_t(v));
            u16(uint16_t(v >> 16));
        }
    };
    auto entry = [&](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
        u16(tag);
        u16(type);
        u32(count);
        u32(value);
    };
    const int n0 = inlineOnly ? 3 : 4;
    b.ifd0End = 8 + 2 + 12 * n0 + 4;
    const int makeAt = b.ifd0End, xresAt = makeAt + 12;
    b.exifAt = inlineOnly ? b.ifd0End : xresAt + 8;
    const int exposureAt = b.exifAt + 2 + 12 + 4;
    b.ifd1At = exposureAt + 8;

    o.append(big ? "MM" : "II");
    u16(42);
    u32(8);
    u16(uint16_t(n0));
    if (inlineOnly) {
        u16(0x010F); // Make, "Cam" in the entry
        u16(TagTypeAscii);
        u32(4);
        o.append("Cam", 4);
    } else {
        entry(0x010F, TagTypeAscii, 12, uint32_t(makeAt));
    }
    entry(0x0112, TagTypeShort, 1, big ? 1u << 16 : 1u);
    if (!inlineOnly)
        entry(0x011A, TagTypeRational, 1, uint32_t(xresAt));
    entry(kTagExifIfd, TagTypeLong, 1, uint32_t(b.exifAt));
    u32(uint32_t(b.ifd1At));
    if (!inlineOnly) {
        o.append("TestCamera\0\0", 12);
        u32(300);
        u32(1);
    }
    u16(1); // the EXIF directory
    entry(0x829A, TagTypeRational, 1, uint32_t(exposureAt));
    u32(0);
    u32(1);
    u32(250);
    u16(1); // IFD1
    entry(0x0112, TagTypeShort, 1, big ? 6u << 16 : 6u);
    u32(0);
    return b;
}

std::string Describe(const std::optional<IfdStop>& s)
{
    if (!s)
        return "none";
    std::string text = "why " + std::to_string(int(s->why)) + " entry " + std::to_string(s->entry) + "/" +
                       std::to_string(s->entries) + " tag " + std::to_string(s->tag) + " value " +
                       std::to_string(s->valueOffset) + "+" + std::to_string(s->valueCount) + "x" +
                       std::to_string(s->valueBytes) + " size " + std::to_string(s->streamSize) + " lost '" +
                       s->lostName.toStdString() + "' later";
    for (uint16_t t : s->laterTags)
        text += " " + std::to_string(t);
    return text + (s->laterTagsComplete ? "" : " (cut)");
}

std::optional<IfdStop> StopOfIfd0(TagsFileStruct& reader)
{
    auto root = ContainerNode::Create();
    // The TIFF format's reader goes on to choose an image to decode, and
    // throws when the block holds none: its tree and records stay.
    try {
        reader.ReadIfdTree(root);
    } catch (const FileFormatError&) {}
    const IfdStop* stop = reader.StopOf(root->FindByPath("TMP/IFD0"));
    return stop ? std::optional<IfdStop>(*stop) : std::nullopt;
}

} // namespace

TEST(IfdCutRecord, OneRecordThroughWebpJpegAndTiff)
{
    struct Case
    {
        const char* name;
        bool inlineOnly;
        // The cut: bytes kept, counted from a named place of the block.
        int Block::*from; // null: from the start
        int offset;
        IfdStop::Why why; // Damaged: no record
        int entry;
    };
    const Case cases[] = {
        {"in the first entry", false, nullptr, 20, IfdStop::EntryPastEnd, 0},
        {"in the third entry, values of the first past the end", false, nullptr, 40, IfdStop::ValuesPastEnd, 0},
        {"in the next-IFD offset, values past the end", false, &Block::ifd0End, -2, IfdStop::ValuesPastEnd, 0},
        {"in the Make text", false, &Block::ifd0End, 5, IfdStop::ValuesPastEnd, 0},
        {"in the resolution", false, &Block::ifd0End, 15, IfdStop::ValuesPastEnd, 2},
        {"in the EXIF directory", false, &Block::exifAt, 7, IfdStop::PointsPastEnd, 4},
        {"right before IFD1", false, &Block::ifd1At, 0, IfdStop::PointsPastEnd, 4},
        {"in IFD1", false, &Block::ifd1At, 8, IfdStop::Damaged, 0},
        {"whole", false, nullptr, 1 << 20, IfdStop::Damaged, 0},
        {"inline: in the second entry", true, nullptr, 30, IfdStop::EntryPastEnd, 1},
        {"inline: one byte of the last entry", true, nullptr, 35, IfdStop::EntryPastEnd, 2},
        {"inline: in the last entry", true, nullptr, 45, IfdStop::EntryPastEnd, 2},
        {"inline: in the next-IFD offset", true, &Block::ifd0End, -1, IfdStop::NextOffsetPastEnd, 3},
        {"inline: behind IFD0", true, &Block::ifd0End, 0, IfdStop::PointsPastEnd, 3},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (bool big : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (big ? " (big-endian)" : " (little-endian)"));
            const Block block = MakeBlock(big, c.inlineOnly);
            const int keep = std::min(int(block.bytes.size()), (c.from ? block.*c.from : 0) + c.offset);
            QByteArray cut = block.bytes.left(keep);

            std::optional<IfdStop> webp;
            ReadExifBlock(reinterpret_cast<const uint8_t*>(cut.constData()), size_t(cut.size()), &webp);

            QBuffer buffer(&cut);
            ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
            TagsFileStruct memory(&buffer);
            const std::optional<IfdStop> jpeg = StopOfIfd0(memory);

            QFile file(dir.filePath("cut.tif"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(cut), cut.size());
            file.close();
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            TiffFileStruct tiffReader(&file);
            const std::optional<IfdStop> tiff = StopOfIfd0(tiffReader);

            if (c.why == IfdStop::Damaged) {
                EXPECT_FALSE(jpeg) << Describe(jpeg);
            } else {
                ASSERT_TRUE(jpeg);
                EXPECT_EQ(jpeg->why, c.why) << Describe(jpeg);
                EXPECT_EQ(jpeg->entry, c.entry) << Describe(jpeg);
                if (c.why == IfdStop::PointsPastEnd) {
                    EXPECT_EQ(jpeg->lostName, "IFD1");
                }
            }
            EXPECT_EQ(Describe(webp), Describe(jpeg));
            EXPECT_EQ(Describe(tiff), Describe(jpeg));
        }
    }
}
