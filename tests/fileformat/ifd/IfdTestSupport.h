// Helpers of the directory tests: a small builder of TIFF-structured byte
// blocks (entries placed in place or out of line, directories chained or
// patched to loop), reading a block into a tree, and the peer tools that
// serve as oracles (exiftool's verbose dump, tiffinfo).
#pragma once

#include "common/ToolRun.h"
#include "fileformat/metadata/ContainerNode.h"
#include "fileformat/metadata/TagsFileStruct.h"

#include "common/TestPaths.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtEndian>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace IfdTest {

using namespace Zorpa::Document::FileFormat;

// One entry to build: tag, stored type and count, and the value bytes
// (already in the block's byte order). Bytes of up to 4 lie in place;
// longer ones go behind the directory. `field` forces the raw 4-byte value
// field (an offset of our choosing, a broken pointer).
struct Entry
{
    uint16_t tag = 0;
    uint16_t type = 0;
    uint32_t count = 0;
    QByteArray value;
    bool forceField = false;
    uint32_t field = 0;
};

class Builder
{
public:
    explicit Builder(bool bigEndian = false, uint16_t magic = 42) : m_big(bigEndian)
    {
        m_bytes = bigEndian ? QByteArray("MM") : QByteArray("II");
        m_bytes += U16(magic);
        m_bytes += U32(0); // first IFD, set by SetFirst
    }

    QByteArray U16(uint16_t v) const
    {
        QByteArray b(2, '\0');
        if (m_big)
            qToBigEndian(v, b.data());
        else
            qToLittleEndian(v, b.data());
        return b;
    }
    QByteArray U32(uint32_t v) const
    {
        QByteArray b(4, '\0');
        if (m_big)
            qToBigEndian(v, b.data());
        else
            qToLittleEndian(v, b.data());
        return b;
    }
    QByteArray Shorts(std::initializer_list<uint16_t> vs) const
    {
        QByteArray b;
        for (uint16_t v : vs)
            b += U16(v);
        return b;
    }
    QByteArray Longs(std::initializer_list<uint32_t> vs) const
    {
        QByteArray b;
        for (uint32_t v : vs)
            b += U32(v);
        return b;
    }
    QByteArray Rationals(std::initializer_list<std::pair<uint32_t, uint32_t>> vs) const
    {
        QByteArray b;
        for (auto [n, d] : vs)
            b += U32(n) + U32(d);
        return b;
    }

    Entry Short(uint16_t tag, std::initializer_list<uint16_t> vs) const
    {
        return {tag, 3, uint32_t(vs.size()), Shorts(vs)};
    }
    Entry Long(uint16_t tag, std::initializer_list<uint32_t> vs) const
    {
        return {tag, 4, uint32_t(vs.size()), Longs(vs)};
    }
    Entry Ifd(uint16_t tag, std::initializer_list<uint32_t> vs) const
    {
        return {tag, 13, uint32_t(vs.size()), Longs(vs)};
    }
    Entry Rational(uint16_t tag, std::initializer_list<std::pair<uint32_t, uint32_t>> vs) const
    {
        return {tag, 5, uint32_t(vs.size()), Rationals(vs)};
    }
    static Entry Bytes(uint16_t tag, uint16_t type, const QByteArray& b) { return {tag, type, uint32_t(b.size()), b}; }
    static Entry Raw(uint16_t tag, uint16_t type, uint32_t count, uint32_t field)
    {
        Entry e{tag, type, count, {}};
        e.forceField = true;
        e.field = field;
        return e;
    }

    // Appends bytes (word-aligned start), returns their offset.
    uint32_t Append(const QByteArray& b)
    {
        if (m_bytes.size() % 2)
            m_bytes += '\0';
        const uint32_t at = uint32_t(m_bytes.size());
        m_bytes += b;
        return at;
    }

    // Appends a directory with its out-of-line values behind it; returns its
    // offset. NextField(offset, entries) is where its next-IFD field lies.
    uint32_t AddIfd(const QList<Entry>& entries, uint32_t next = 0)
    {
        if (m_bytes.size() % 2)
            m_bytes += '\0';
        const uint32_t at = uint32_t(m_bytes.size());
        uint32_t valueAt = at + 2 + 12 * uint32_t(entries.size()) + 4;
        QByteArray dir = U16(uint16_t(entries.size()));
        QByteArray values;
        for (const Entry& e : entries) {
            dir += U16(e.tag) + U16(e.type) + U32(e.count);
            if (e.forceField) {
                dir += U32(e.field);
            } else if (e.value.size() <= 4) {
                QByteArray field = e.value;
                field.append(QByteArray(4 - field.size(), '\0'));
                dir += field;
            } else {
                dir += U32(valueAt + uint32_t(values.size()));
                values += e.value;
                if (values.size() % 2)
                    values += '\0';
            }
        }
        dir += U32(next);
        m_bytes += dir + values;
        return at;
    }
    static uint32_t NextField(uint32_t ifd, int entries) { return ifd + 2 + 12 * uint32_t(entries); }

    void SetFirst(uint32_t offset) { Patch32(4, offset); }
    void Patch32(uint32_t at, uint32_t v) { m_bytes.replace(int(at), 4, U32(v)); }

    const QByteArray& Bytes() const { return m_bytes; }
    bool BigEndian() const { return m_big; }

private:
    bool m_big;
    QByteArray m_bytes;
};

// Reads a block into a fresh tree; ok receives ReadIfdTree's result.
inline ContainerNode::ptr_t ReadTree(const QByteArray& bytes, bool* ok = nullptr)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    TagsFileStruct s(&buffer);
    auto root = ContainerNode::Create();
    const bool result = s.ReadIfdTree(root);
    if (ok)
        *ok = result;
    return root;
}

// The payload of the first "Exif\0\0" APP1 segment of a JPEG file (the
// TIFF header at its start), found by walking the markers; empty when none.
inline QByteArray ExifPayloadOfJpeg(const QByteArray& jpeg)
{
    int at = 2;
    if (!jpeg.startsWith("\xFF\xD8"))
        return {};
    while (at + 4 <= jpeg.size()) {
        if (uchar(jpeg[at]) != 0xFF)
            return {};
        const uchar marker = uchar(jpeg[at + 1]);
        if (marker == 0xDA || marker == 0xD9)
            return {};
        const int length = (uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]);
        const QByteArray segment = jpeg.mid(at + 4, length - 2);
        if (marker == 0xE1 && segment.startsWith(QByteArray("Exif\0\0", 6)))
            return segment.mid(6);
        at += 2 + length;
    }
    return {};
}

// Runs a peer tool; a missing tool fails the calling test through the
// empty result and the message.
inline QByteArray RunTool(const QString& tool, const QStringList& args, QString* error = nullptr)
{
    const QString path = ZorpaTest::FindTool(tool);
    if (path.isEmpty()) {
        if (error)
            *error = tool + " is not installed";
        return {};
    }
    ZorpaTest::ToolOptions options;
    options.timeoutMs = 60000;
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(path, args, options);
    if (error)
        *error = run.code == -1 && run.out.isEmpty() ? tool + " did not finish" : QString::fromLocal8Bit(run.err);
    return run.out;
}

// One tag as exiftool's verbose dump (-v5) shows it.
struct ExifToolTag
{
    QStringList dirs; // directory nesting, outermost first (IFD0, ExifIFD...)
    QString name;
    QString value; // the printed value (raw, before conversions)
    int id = -1;
    int record = 0; // IPTC record number, 0 for directory entries
    QString format; // int16u, rational64u, string, undef...
    int count = 0;
    int bytes = 0;
    QByteArray data; // the raw value bytes from the hex dump
    bool subDirectory = false;
};

QList<ExifToolTag> ParseExifToolVerbose(const QByteArray& dump);

// Reads file (a TIFF file, or the "Exif" payload of a JPEG file) with the
// directory reader and compares the tree with exiftool's dump of the file,
// reporting differences as test failures. Returns the number of tags
// compared; pathsSeen receives the tree paths that were compared.
int CompareWithExiftool(const QString& file, QSet<QByteArray>* pathsSeen = nullptr);

} // namespace IfdTest
