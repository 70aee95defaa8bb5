// Builders of test PSD files (see PsdTestFile.h).
#include "PsdTestFile.h"

#include <zlib.h>

#include <cstring>

namespace PsdTest {

// Copies the bit pattern with memcpy, since a pointer cast would break aliasing rules; u64() then
// shifts the high byte out first, so the result doesn't depend on host byte order. 1.0 comes out
// as 3F F0 followed by six zero bytes.
Bytes& Bytes::f64(double v)
{
    uint64_t u;
    std::memcpy(&u, &v, 8);
    return u64(u);
}

Bytes& Bytes::f32(float v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return u32(u);
}

QByteArray PackBits(const QByteArray& row)
{
    QByteArray out;
    const int n = row.size();
    int i = 0;
    while (i < n) {
        // Two equal bytes are enough to start a run. For example, A A A B C C becomes FE A, 00 B,
        // FF C.
        if (i + 1 < n && row[i] == row[i + 1]) {
            int k = 2;
            while (i + k < n && k < 128 && row[i + k] == row[i])
                ++k;
            // The header of a run of k bytes is 1 - k, so 2 gives -1 and 128 gives -127. The cap
            // of 128 keeps -128 from being written.
            out.append(char(1 - k));
            out.append(row[i]);
            i += k;
        } else {
            int j = i + 1;
            // The literal stops before the next equal pair so that the pair can start a run. The
            // last byte has no successor to match and is taken in.
            while (j < n && j - i < 128 && !(j + 1 < n && row[j] == row[j + 1]))
                ++j;
            out.append(char(j - i - 1));
            out.append(row.mid(i, j - i));
            i = j;
        }
    }
    return out;
}

QByteArray Deflate(const QByteArray& data)
{
    // compress() needs the worst-case size on entry and overwrites it with the real length, which
    // the resize below trims to.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(int(size), '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
             uLong(data.size()));
    out.resize(int(size));
    return out;
}

QByteArray Descriptor::Key(const QByteArray& key)
{
    Bytes b;
    // A four-byte key is written with length 0, which marks it as a plain code; a key of another
    // size carries its real length.
    if (key.size() == 4) {
        b.u32(0).raw(key);
    } else {
        b.u32(uint32_t(key.size())).raw(key);
    }
    return b.b;
}

// The typed adders all end here, which keeps m_count in step with the items in m_items. Exactly
// four bytes are read from type.
Descriptor& Descriptor::Raw(const QByteArray& key, const char* type, const QByteArray& payload)
{
    m_items += Key(key);
    m_items.append(type, 4);
    m_items += payload;
    ++m_count;
    return *this;
}

Descriptor& Descriptor::Bool(const QByteArray& key, bool v) { return Raw(key, "bool", QByteArray(1, char(v))); }
Descriptor& Descriptor::Long(const QByteArray& key, uint32_t v) { return Raw(key, "long", Bytes().u32(v).b); }
Descriptor& Descriptor::Double(const QByteArray& key, double v) { return Raw(key, "doub", Bytes().f64(v).b); }
Descriptor& Descriptor::Text(const QByteArray& key, const QString& v)
{
    Bytes b;
    // The count is in UTF-16 units, so a character outside the basic plane counts as two.
    b.u32(uint32_t(v.size()));
    for (QChar c : v)
        b.u16(c.unicode());
    return Raw(key, "TEXT", b.b);
}
Descriptor& Descriptor::Unit(const QByteArray& key, const char* unit, double v)
{
    return Raw(key, "UntF", Bytes().key4(unit).f64(v).b);
}
Descriptor& Descriptor::Enum(const QByteArray& key, const QByteArray& type, const QByteArray& value)
{
    return Raw(key, "enum", Key(type) + Key(value));
}
Descriptor& Descriptor::Object(const QByteArray& key, const Descriptor& object)
{
    // The body is taken at this moment; items added to object later don't reach this descriptor.
    return Raw(key, "Objc", object.Body());
}
Descriptor& Descriptor::List(const QByteArray& key, const std::vector<Descriptor>& objects)
{
    Bytes b;
    // List entries have no keys, but each one repeats its type code before its body.
    b.u32(uint32_t(objects.size()));
    for (const Descriptor& o : objects)
        b.key4("Objc").raw(o.Body());
    return Raw(key, "VlLs", b.b);
}

QByteArray Descriptor::Body() const
{
    Bytes b;
    // The empty name still holds one UTF-16 unit, the terminating zero, hence length 1.
    b.u32(1).u16(0);
    b.raw(Key(m_class));
    b.u32(uint32_t(m_count));
    b.raw(m_items);
    return b.b;
}

Descriptor RgbColor(double r, double g, double b)
{
    Descriptor d("RGBC");
    d.Double("Rd  ", r).Double("Grn ", g).Double("Bl  ", b);
    return d;
}

QByteArray Resource(int id, const QByteArray& data, const QByteArray& name)
{
    Bytes b;
    b.key4("8BIM").u16(id).u8(name.size()).raw(name);
    // The length byte and name together take an even number of bytes: "abc" needs no pad, while an
    // empty name becomes two zero bytes.
    if ((name.size() + 1) % 2)
        b.u8(0);
    // The length leaves out the pad byte that follows odd-sized data.
    b.u32(uint32_t(data.size())).raw(data);
    if (data.size() % 2)
        b.u8(0);
    return b.b;
}

QByteArray Block(const char* key, const QByteArray& data, bool longLength)
{
    Bytes b;
    b.key4("8BIM").key4(key);
    if (longLength)
        b.u64(uint64_t(data.size()));
    else
        b.u32(uint32_t(data.size()));
    // Nothing is padded here; any padding a block needs must already be in data, and is then
    // counted in its length.
    b.raw(data);
    return b.b;
}

QByteArray CodeRows(const QByteArray& rows, int rowBytes, int compression, int countBytes, int depth)
{
    // A partial row at the end is dropped by the division, and a rowBytes of 0 gives no rows
    // instead of dividing by zero.
    const int n = rowBytes > 0 ? rows.size() / rowBytes : 0;
    if (compression == 1) {
        // Row sizes are known only after coding, so the table grows beside the data and is put in
        // front at the end.
        Bytes table;
        QByteArray data;
        for (int r = 0; r < n; ++r) {
            const QByteArray coded = PackBits(rows.mid(r * rowBytes, rowBytes));
            if (countBytes == 4)
                table.u32(uint32_t(coded.size()));
            else
                table.u16(coded.size());
            data += coded;
        }
        return table.b + data;
    }
    if (compression == 2) {
        if (depth != 32)
            return Deflate(rows);
        // 32-bit rows go in as their four byte planes, most significant first.
        QByteArray planes;
        for (int r = 0; r < n; ++r) {
            const QByteArray row = rows.mid(r * rowBytes, rowBytes);
            const int w = rowBytes / 4;
            QByteArray p(rowBytes, '\0');
            for (int i = 0; i < w; ++i)
                for (int k = 0; k < 4; ++k)
                    p[k * w + i] = row[4 * i + k];
            planes += p;
        }
        return Deflate(planes);
    }
    if (compression == 3) {
        QByteArray diff;
        for (int r = 0; r < n; ++r) {
            QByteArray row = rows.mid(r * rowBytes, rowBytes);
            if (depth == 16) {
                QByteArray d = row;
                // Differences are taken between whole samples modulo 65536, not between bytes:
                // 0x00FF after 0x0100 is stored as FF FF. The first sample stays as it is.
                for (int i = rowBytes / 2 - 1; i > 0; --i) {
                    const int v = ((uint8_t(row[2 * i]) << 8) | uint8_t(row[2 * i + 1])) -
                                  ((uint8_t(row[2 * i - 2]) << 8) | uint8_t(row[2 * i - 1]));
                    d[2 * i] = char((v >> 8) & 0xFF);
                    d[2 * i + 1] = char(v & 0xFF);
                }
                row = d;
            } else if (depth == 32) {
                const int w = rowBytes / 4;
                QByteArray planes(rowBytes, '\0');
                // Groups bytes by significance: with two samples, a0 a1 a2 a3 b0 b1 b2 b3 becomes
                // a0 b0 a1 b1 a2 b2 a3 b3.
                for (int i = 0; i < w; ++i)
                    for (int p = 0; p < 4; ++p)
                        planes[p * w + i] = row[4 * i + p];
                // Goes from right to left because each step needs its left neighbour unchanged.
                // The differences run on across plane borders, and only the row's first byte is
                // kept.
                for (int i = rowBytes - 1; i > 0; --i)
                    planes[i] = char(uint8_t(planes[i]) - uint8_t(planes[i - 1]));
                row = planes;
            } else {
                // In place, so again from the right: 10 12 15 becomes 10 2 3. Each row starts
                // afresh.
                for (int i = rowBytes - 1; i > 0; --i)
                    row[i] = char(uint8_t(row[i]) - uint8_t(row[i - 1]));
            }
            diff += row;
        }
        return Deflate(diff);
    }
    return rows;
}

// Sections are built in their own buffers because each length precedes its content. The fields
// aren't checked against each other, so a test can describe a file whose header and data disagree.
QByteArray Build(const File& f)
{
    const bool psb = f.version == 2;
    const int countBytes = psb ? 4 : 2;
    Bytes out;
    out.key4("8BPS").u16(f.version).u32(0).u16(0).u16(f.channels).u32(uint32_t(f.height)).u32(uint32_t(f.width));
    out.u16(f.depth).u16(f.mode);
    out.u32(uint32_t(f.colorModeData.size())).raw(f.colorModeData);
    out.u32(uint32_t(f.resources.size())).raw(f.resources);

    // Layer info: count, records, channel data.
    Bytes info;
    if (!f.layers.empty()) {
        // A negative count is stored in two's complement, -1 as FF FF. Without layers nothing is
        // written here, and layerCount has no effect.
        info.u16(f.layerCount ? f.layerCount : int(f.layers.size()));
        // Channel data follows the last layer's record, so it is held here in layer order until
        // then.
        std::vector<QByteArray> data;
        for (const Layer& l : f.layers) {
            info.u32(uint32_t(l.top)).u32(uint32_t(l.left)).u32(uint32_t(l.bottom)).u32(uint32_t(l.right));
            info.u16(int(l.channels.size()));
            QByteArray channelBytes;
            for (const Channel& c : l.channels) {
                const bool mask = c.id == -2 || c.id == -3;
                const int w = mask ? 0 : l.right - l.left;
                int rowBytes = w * (f.depth / 8);
                if (mask) {
                    // Mask rows: the mask rectangle from the mask data.
                    const auto* m = reinterpret_cast<const uint8_t*>(l.mask.constData());
                    auto at = [&](int k) {
                        return int32_t((uint32_t(m[k]) << 24) | (uint32_t(m[k + 1]) << 16) | (uint32_t(m[k + 2]) << 8) |
                                       m[k + 3]);
                    };
                    // Left is at offset 4 and right at 12, so fewer than 16 bytes can't be read.
                    // Left 2 and right 10 at depth 16 give 16 bytes a row.
                    rowBytes = l.mask.size() >= 16 ? (at(12) - at(4)) * (f.depth / 8) : 0;
                }
                // The two-byte compression code is part of the channel's recorded length, also
                // when custom bytes replace the coded rows.
                QByteArray coded = Bytes().u16(c.compression).b;
                coded += c.custom.isEmpty() ? CodeRows(c.rows, rowBytes, c.compression, countBytes, f.depth) : c.custom;
                info.u16(uint16_t(c.id));
                if (psb)
                    info.u64(uint64_t(coded.size()));
                else
                    info.u32(uint32_t(coded.size()));
                channelBytes += coded;
            }
            data.push_back(channelBytes);
            info.key4("8BIM").key4(l.blend).u8(l.opacity).u8(l.clipping).u8(l.flags).u8(0);
            Bytes extra;
            extra.u32(uint32_t(l.mask.size())).raw(l.mask);
            extra.u32(uint32_t(l.ranges.size())).raw(l.ranges);
            extra.u8(l.name.size()).raw(l.name);
            // Length byte and name fill a multiple of four: a 5-byte name takes 6 and gets 2 pad
            // bytes, an empty one gets 3.
            const int pad = ((l.name.size() + 1 + 3) & ~3) - (l.name.size() + 1);
            for (int i = 0; i < pad; ++i)
                extra.u8(0);
            extra.raw(l.blocks);
            info.u32(uint32_t(extra.size())).raw(extra.b);
        }
        for (const QByteArray& d : data)
            info.raw(d);
        // Padding is added before the length is taken, so the length includes it.
        if (info.size() % 2)
            info.u8(0);
    }
    Bytes section;
    if (psb)
        section.u64(uint64_t(info.size()));
    else
        section.u32(uint32_t(info.size()));
    section.raw(info.b);
    section.u32(0); // global layer mask info
    section.raw(f.globalBlocks);
    if (psb)
        out.u64(uint64_t(section.size()));
    else
        out.u32(uint32_t(section.size()));
    out.raw(section.b);

    // Composite.
    out.u16(f.compositeCompression);
    // One-bit rows are rounded up to whole bytes: a width of 10 takes 2.
    const int rowBytes = f.depth == 1 ? (f.width + 7) / 8 : f.width * (f.depth / 8);
    // The rows of all channels are coded in one call, so one compression code covers them and,
    // with RLE, one count table precedes all the data.
    out.raw(CodeRows(f.composite, rowBytes, f.compositeCompression, countBytes, f.depth));
    return out.b;
}

} // namespace PsdTest
