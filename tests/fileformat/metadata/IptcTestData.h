// Test helpers for IPTC blocks: datasets written by hand, a JPEG APP13
// Photoshop resource around a block (so exiftool can read it), the IPTC block
// of a JPEG, TIFF, PSD or PSB sample found by walking the file's own
// structure, and CRC-32 forging to make a name collide with another.
#pragma once

#include <QByteArray>
#include <QtEndian>

#include <zlib.h>

namespace IptcTestData {

// One dataset with a 16-bit length.
inline QByteArray ds(int record, int dataset, const QByteArray& data)
{
    QByteArray out;
    out.append(char(0x1C)).append(char(record)).append(char(dataset));
    out.append(char(data.size() >> 8)).append(char(data.size() & 0xFF));
    return out + data;
}

// One extended dataset: length word 0x8004, then a 32-bit length.
inline QByteArray extended(int record, int dataset, const QByteArray& data)
{
    QByteArray out;
    out.append(char(0x1C)).append(char(record)).append(char(dataset));
    out.append(char(0x80)).append(char(0x04));
    char n[4];
    qToBigEndian(quint32(data.size()), n);
    out.append(n, 4);
    return out + data;
}

inline quint32 crc32Of(const QByteArray& bytes)
{
    return quint32(crc32(0L, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

// prefix followed by four bytes chosen so that the whole has CRC-32 target:
// the CRC register is run backwards from the target through four steps.
inline QByteArray forgeCrc32(const QByteArray& prefix, quint32 target)
{
    quint32 table[256];
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ ((c & 1) ? 0xEDB88320u : 0u);
        table[n] = c;
    }
    auto indexOfTop = [&](quint32 top) {
        for (quint32 i = 0; i < 256; ++i)
            if ((table[i] >> 24) == top)
                return i;
        return 0u;
    };
    const quint32 state = crc32Of(prefix) ^ 0xFFFFFFFFu;
    quint32 reg = target ^ 0xFFFFFFFFu;
    for (int k = 0; k < 4; ++k) {
        const quint32 i = indexOfTop(reg >> 24);
        reg = ((reg ^ table[i]) << 8) | i;
    }
    char tail[4];
    qToLittleEndian(reg ^ state, tail);
    return prefix + QByteArray(tail, 4);
}

// SOI, an APP13 "Photoshop 3.0" segment holding resource 0x0404 with the
// block, EOI. Enough for exiftool to read the IPTC (it warns of the missing
// scan, which does not matter here).
inline QByteArray jpegWithIptc(const QByteArray& block)
{
    QByteArray resource("8BIM\x04\x04\x00\x00", 8);
    char n[4];
    qToBigEndian(quint32(block.size()), n);
    resource.append(n, 4).append(block);
    if (block.size() % 2)
        resource.append('\0');
    const QByteArray segment = QByteArray("Photoshop 3.0\0", 14) + resource;
    QByteArray out("\xFF\xD8\xFF\xED", 4);
    char len[2];
    qToBigEndian(quint16(segment.size() + 2), len);
    out.append(len, 2).append(segment).append("\xFF\xD9", 2);
    return out;
}

namespace Detail {

inline quint32 be32(const QByteArray& d, qint64 at)
{
    return at + 4 <= d.size() ? qFromBigEndian<quint32>(d.constData() + at) : 0;
}

inline quint16 be16(const QByteArray& d, qint64 at)
{
    return at + 2 <= d.size() ? qFromBigEndian<quint16>(d.constData() + at) : 0;
}

// Resource 0x0404 of a run of "8BIM" image resources.
inline QByteArray fromResources(const QByteArray& d, qint64 at, qint64 end)
{
    while (at + 12 <= end && d.mid(int(at), 4) == "8BIM") {
        const quint16 id = be16(d, at + 4);
        qint64 p = at + 6;
        const int nameLength = quint8(d.at(int(p)));
        p += 1 + nameLength;
        if ((1 + nameLength) % 2)
            ++p;
        const quint32 size = be32(d, p);
        p += 4;
        if (p + size > end)
            return QByteArray();
        if (id == 0x0404)
            return d.mid(int(p), int(size));
        at = p + size + (size % 2);
    }
    return QByteArray();
}

} // namespace Detail

// The IPTC block of a JPEG (APP13), TIFF (tag 33723 of IFD0) or PSD/PSB
// (image resource 0x0404) file; empty when there is none.
inline QByteArray extractIptcBlock(const QByteArray& d)
{
    using namespace Detail;
    if (d.startsWith("\xFF\xD8")) {
        qint64 at = 2;
        while (at + 4 <= d.size() && quint8(d.at(int(at))) == 0xFF) {
            const int marker = quint8(d.at(int(at + 1)));
            const quint16 length = be16(d, at + 2);
            if (marker == 0xED && d.mid(int(at + 4), 14) == QByteArray("Photoshop 3.0\0", 14))
                return fromResources(d, at + 18, at + 2 + length);
            if (marker == 0xDA || marker == 0xD9)
                break;
            at += 2 + length;
        }
        return QByteArray();
    }
    if (d.startsWith("8BPS")) {
        const bool big = be16(d, 4) == 2; // PSB
        Q_UNUSED(big);                    // the resource section has the same layout in both
        qint64 at = 26;
        at += 4 + be32(d, at); // colour-mode data
        const quint32 resources = be32(d, at);
        return fromResources(d, at + 4, at + 4 + resources);
    }
    if (d.startsWith("II") || d.startsWith("MM")) {
        const bool bigEndian = d.startsWith("MM");
        auto u16 = [&](qint64 at) {
            return at + 2 <= d.size() ? (bigEndian ? qFromBigEndian<quint16>(d.constData() + at)
                                                   : qFromLittleEndian<quint16>(d.constData() + at))
                                      : quint16(0);
        };
        auto u32 = [&](qint64 at) {
            return at + 4 <= d.size() ? (bigEndian ? qFromBigEndian<quint32>(d.constData() + at)
                                                   : qFromLittleEndian<quint32>(d.constData() + at))
                                      : quint32(0);
        };
        const qint64 ifd = u32(4);
        const int entries = u16(ifd);
        for (int i = 0; i < entries; ++i) {
            const qint64 e = ifd + 2 + 12 * i;
            if (u16(e) != 33723)
                continue;
            const int type = u16(e + 2);
            const quint32 count = u32(e + 4);
            const quint32 bytes = count * (type == 4 ? 4 : 1);
            return bytes <= 4 ? d.mid(int(e + 8), int(bytes)) : d.mid(int(u32(e + 8)), int(bytes));
        }
    }
    return QByteArray();
}

} // namespace IptcTestData
