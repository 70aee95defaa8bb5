// A small TIFF file builder of the tests, independent of the format's
// writer: directories of (tag, type, values) entries in little- or
// big-endian order, each with its image data blocks, chained in order, with
// optional sub-directories. Offsets of the data blocks are filled in for
// the StripOffsets or TileOffsets entry that names them.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <map>
#include <vector>

namespace TiffTest {

struct TinyIfd
{
    struct Entry
    {
        uint16_t type; // 1 BYTE, 2 ASCII, 3 SHORT, 4 LONG, 5 RATIONAL, 7 UNDEFINED, 11 FLOAT
        std::vector<uint32_t> values;
        QByteArray bytes; // BYTE, ASCII and UNDEFINED values
    };
    std::map<uint16_t, Entry> entries;
    // Data blocks; their offsets go into tag 273 (or 324 when the IFD has
    // tile tags) unless `offsetsGiven` is set.
    std::vector<QByteArray> blocks;
    bool offsetsGiven = false;
    std::vector<TinyIfd> subIfds; // pointed to by tag 330
    // An embedded JPEG: written before the directory and named by
    // JPEGInterchangeFormat (513) and its length (514).
    QByteArray jpeg;

    TinyIfd& Short(uint16_t tag, std::vector<uint32_t> v)
    {
        entries[tag] = {3, std::move(v), {}};
        return *this;
    }
    TinyIfd& Long(uint16_t tag, std::vector<uint32_t> v)
    {
        entries[tag] = {4, std::move(v), {}};
        return *this;
    }
    TinyIfd& Ascii(uint16_t tag, const QByteArray& text)
    {
        entries[tag] = {2, {}, text + '\0'};
        return *this;
    }
    TinyIfd& Bytes(uint16_t tag, const QByteArray& b, uint16_t type = 7)
    {
        entries[tag] = {type, {}, b};
        return *this;
    }
    // A basic image: width, length, bits, samples, photometric, one strip.
    static TinyIfd Image(uint32_t w, uint32_t h, uint32_t bits, uint32_t samples, uint32_t photometric,
                         const QByteArray& data);
};

// The file: header, then each directory of the chain with its values and
// data. bigEndian selects "MM".
QByteArray BuildTiff(const std::vector<TinyIfd>& chain, bool bigEndian = false);

} // namespace TiffTest
