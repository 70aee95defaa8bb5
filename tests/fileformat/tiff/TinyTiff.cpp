// The test file builder: see TinyTiff.h.
#include "TinyTiff.h"

namespace TiffTest {

namespace {

// Growing byte buffer that appends integers in the byte order set by `big`. Each wider write
// splits into two narrower ones, so U32(0x01020304) gives 01 02 03 04 when big and 04 03 02 01
// otherwise.
struct Out
{
    QByteArray b;
    bool big = false;

    void U8(uint32_t v) { b.append(char(v & 0xFF)); }
    void U16(uint32_t v)
    {
        if (big) {
            U8(v >> 8);
            U8(v);
        } else {
            U8(v);
            U8(v >> 8);
        }
    }
    void U32(uint32_t v)
    {
        if (big) {
            U16(v >> 16);
            U16(v);
        } else {
            U16(v);
            U16(v >> 16);
        }
    }
    // Overwrites four bytes already written, so the buffer keeps its size and positions recorded
    // earlier stay valid.
    void PatchU32(int at, uint32_t v)
    {
        Out o;
        o.big = big;
        o.U32(v);
        b.replace(at, 4, o.b);
    }
    void Align()
    {
        if (b.size() & 1)
            U8(0);
    }
};

int ElementSize(uint16_t type)
{
    switch (type) {
    case 3: return 2;
    case 4:
    case 11: return 4;
    case 5: return 8;
    default: return 1;
    }
}

// Writes one directory (and its sub-directories and data) at the end;
// returns the position of its next-IFD field.
int WriteIfd(Out& o, TinyIfd ifd, int& startOut)
{
    // Sub-directories and data first, so their offsets are known.
    std::vector<uint32_t> subOffsets;
    // The returned link position is dropped, so a sub-directory's next-IFD field stays 0; siblings
    // are reached only through the offsets listed in tag 330.
    for (const TinyIfd& sub : ifd.subIfds) {
        o.Align();
        int at = 0;
        WriteIfd(o, sub, at);
        subOffsets.push_back(uint32_t(at));
    }
    // `ifd` is a copy, so entries added here and below never reach the caller's directory.
    if (!subOffsets.empty())
        ifd.Long(330, subOffsets);
    std::vector<uint32_t> offsets, counts;
    for (const QByteArray& block : ifd.blocks) {
        o.Align();
        offsets.push_back(uint32_t(o.b.size()));
        counts.push_back(uint32_t(block.size()));
        o.b.append(block);
    }
    if (!ifd.jpeg.isEmpty()) {
        o.Align();
        ifd.Long(513, {uint32_t(o.b.size())});
        ifd.Long(514, {uint32_t(ifd.jpeg.size())});
        o.b.append(ifd.jpeg);
    }
    if (!ifd.offsetsGiven && !ifd.blocks.empty()) {
        const bool tiled = ifd.entries.count(322) && ifd.entries.count(323);
        ifd.Long(tiled ? 324 : 273, offsets);
        ifd.Long(tiled ? 325 : 279, counts);
    }
    o.Align();
    const int start = o.b.size();
    startOut = start;
    const int n = int(ifd.entries.size());
    // The value area follows the 2-byte count, n 12-byte entries and the 4-byte link: start 8 with
    // 9 entries gives 122. Every entry must be in the map before n is taken.
    const int valuesAt = start + 2 + 12 * n + 4;
    QByteArray values;
    Out entries;
    entries.big = o.big;
    entries.U16(uint32_t(n));
    // The map iterates in ascending tag order, which TIFF requires of directory entries.
    for (const auto& [tag, e] : ifd.entries) {
        Out payload;
        payload.big = o.big;
        uint32_t count = 0;
        if (e.type == 1 || e.type == 2 || e.type == 7) {
            payload.b = e.bytes;
            count = uint32_t(e.bytes.size());
        } else {
            for (uint32_t v : e.values) {
                if (e.type == 3)
                    payload.U16(v);
                else if (e.type == 5) {
                    // A RATIONAL is written as v/1, taking eight bytes but counting as one value.
                    payload.U32(v);
                    payload.U32(1);
                } else
                    payload.U32(v);
            }
            count = uint32_t(e.values.size());
        }
        (void)ElementSize;
        entries.U16(tag);
        entries.U16(e.type);
        entries.U32(count);
        // Up to four bytes sit in the entry itself, padded with zeros at the end. Three SHORTs
        // take 6 bytes, so they go to the value area.
        if (payload.b.size() <= 4) {
            QByteArray v = payload.b;
            v.append(QByteArray(4 - v.size(), '\0'));
            entries.b.append(v);
        } else {
            // valuesAt is even because start is, so an even size here keeps the file offset even.
            if (values.size() & 1)
                values.append('\0');
            entries.U32(uint32_t(valuesAt + values.size()));
            values.append(payload.b);
        }
    }
    // Taken before the link is appended, so it addresses the link field itself.
    const int next = start + entries.b.size();
    entries.U32(0);
    o.b.append(entries.b);
    o.b.append(values);
    return next;
}

} // namespace

TinyIfd TinyIfd::Image(uint32_t w, uint32_t h, uint32_t bits, uint32_t samples, uint32_t photometric,
                       const QByteArray& data)
{
    TinyIfd ifd;
    // BitsPerSample repeats once per sample: 3 samples of 8 bits give {8, 8, 8}. RowsPerStrip
    // equals the height, so the one block is the whole image; WriteIfd adds its offset and byte
    // count.
    ifd.Long(256, {w}).Long(257, {h}).Short(258, std::vector<uint32_t>(samples, bits)).Short(259, {1});
    ifd.Short(262, {photometric}).Short(277, {samples}).Long(278, {h});
    ifd.blocks.push_back(data);
    return ifd;
}

QByteArray BuildTiff(const std::vector<TinyIfd>& chain, bool bigEndian)
{
    Out o;
    o.big = bigEndian;
    o.b.append(bigEndian ? "MM" : "II");
    o.U16(42);
    o.U32(0);
    // Position of the header's first-IFD offset, the zero just written; an empty chain leaves it
    // 0.
    int link = 4;
    for (const TinyIfd& ifd : chain) {
        o.Align();
        int start = 0;
        const int next = WriteIfd(o, ifd, start);
        // Patched afterwards because sub-directories and data precede the directory, so its start
        // is known only once written. The last directory's link stays 0 and ends the chain.
        o.PatchU32(link, uint32_t(start));
        link = next;
    }
    return o.b;
}

} // namespace TiffTest
