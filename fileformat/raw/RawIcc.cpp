// ICC profile bytes of the RAW working spaces: see RawIcc.h. All numbers are
// big-endian; XYZ numbers are s15Fixed16, the single gamma u8Fixed8.
#include "fileformat/raw/RawIcc.h"

#include "fileformat/raw/RawColorSpace.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Zorpa::Document::FileFormat {

namespace {

// Serialises an RGB display profile in memory. The tag data is built first as separate byte blobs,
// then a layout pass fixes each blob's offset, and only then are the header, the tag table and the
// blobs written, because the header begins with the total size and the table holds the offsets.
// The final write must keep the order and padding of the layout pass.
struct Writer
{
    std::vector<uint8_t> b;
    void U32(uint32_t v)
    {
        for (int s = 24; s >= 0; s -= 8)
            b.push_back(uint8_t(v >> s));
    }
    void U16(uint16_t v)
    {
        b.push_back(uint8_t(v >> 8));
        b.push_back(uint8_t(v));
    }
    void Sig(const char* s) { b.insert(b.end(), s, s + 4); }
    // 0.9642 becomes 63190 (0xF6D6). Negative values pass through int32_t to end up in two's
    // complement: -0.5 is stored as 0xFFFF8000.
    void S15(double v) { U32(uint32_t(int32_t(std::lround(v * 65536.0)))); }
    void Zeros(size_t n) { b.insert(b.end(), n, 0); }
    void Align() { b.resize((b.size() + 3) & ~size_t(3), 0); }
};

std::vector<uint8_t> DescTag(const char* text)
{
    Writer w;
    w.Sig("desc");
    w.U32(0);
    // The count includes the closing zero, which is copied along with the text.
    const uint32_t n = uint32_t(std::strlen(text)) + 1;
    w.U32(n);
    w.b.insert(w.b.end(), text, text + n);
    w.U32(0); // Unicode language
    w.U32(0); // Unicode count
    w.U16(0); // ScriptCode code
    w.b.push_back(0);
    w.Zeros(67);
    return w.b;
}

std::vector<uint8_t> XyzTag(double x, double y, double z)
{
    Writer w;
    w.Sig("XYZ ");
    w.U32(0);
    w.S15(x);
    w.S15(y);
    w.S15(z);
    return w.b;
}

std::vector<uint8_t> CurveTag(const DataStorage::raw_1d_function* encoding)
{
    Writer w;
    w.Sig("curv");
    w.U32(0);
    // A curve with a single entry is read as a pure gamma: 1.8 * 256 = 460.8 is stored as 461.
    if (!encoding) {
        w.U32(1);
        w.U16(uint16_t(std::lround(1.8 * 256.0)));
        return w.b;
    }
    w.U32(1024);
    for (int i = 0; i < 1024; ++i) {
        // The table leads from encoded to linear values, hence the inverse; the clamp keeps the
        // result within 16 bits.
        const double v = std::clamp(encoding->EvaluateInverse(double(i) / 1023.0), 0.0, 1.0);
        w.U16(uint16_t(std::lround(v * 65535.0)));
    }
    return w.b;
}

std::vector<uint8_t> TextTag(const char* text)
{
    Writer w;
    w.Sig("text");
    w.U32(0);
    w.b.insert(w.b.end(), text, text + std::strlen(text) + 1);
    return w.b;
}

} // namespace

std::vector<uint8_t> BuildRawIccProfile(const char* description, const Zorpa::Matrix& m,
                                        const DataStorage::raw_1d_function* encoding)
{
    struct Tag
    {
        const char* sig;
        int data; // index into blobs
    };
    std::vector<std::vector<uint8_t>> blobs;
    blobs.push_back(DescTag(description));
    // The columns of m are the XYZ values of red, green and blue. The row sums are m applied to
    // (1, 1, 1), so the white point agrees with the three colour tags.
    blobs.push_back(XyzTag(m(0, 0) + m(0, 1) + m(0, 2), m(1, 0) + m(1, 1) + m(1, 2), m(2, 0) + m(2, 1) + m(2, 2)));
    blobs.push_back(XyzTag(m(0, 0), m(1, 0), m(2, 0)));
    blobs.push_back(XyzTag(m(0, 1), m(1, 1), m(2, 1)));
    blobs.push_back(XyzTag(m(0, 2), m(1, 2), m(2, 2)));
    blobs.push_back(CurveTag(encoding));
    blobs.push_back(TextTag("No copyright, use freely"));
    // The indices follow the push order above; the three curve tags share blob 5, which is stored
    // once.
    const Tag tags[] = {{"desc", 0}, {"wtpt", 1}, {"rXYZ", 2}, {"gXYZ", 3}, {"bXYZ", 4},
                        {"rTRC", 5}, {"gTRC", 5}, {"bTRC", 5}, {"cprt", 6}};
    const uint32_t tagCount = uint32_t(sizeof(tags) / sizeof(tags[0]));

    // Offsets of the blobs after the header and the tag table.
    std::vector<uint32_t> offsets;
    // Nine tags put the first blob at 128 + 4 + 108 = 240. A blob of 94 bytes takes up 96, so the
    // next would start at 336.
    uint32_t pos = 128 + 4 + 12 * tagCount;
    for (const auto& blob : blobs) {
        offsets.push_back(pos);
        pos += (uint32_t(blob.size()) + 3) & ~3u;
    }

    Writer w;
    w.U32(pos);        // size
    w.U32(0);          // preferred CMM
    w.U32(0x02100000); // version 2.1
    w.Sig("mntr");
    w.Sig("RGB ");
    w.Sig("XYZ ");
    const uint16_t date[6] = {2000, 1, 1, 0, 0, 0};
    for (uint16_t d : date)
        w.U16(d);
    w.Sig("acsp");
    w.U32(0);   // platform
    w.U32(0);   // flags
    w.U32(0);   // manufacturer
    w.U32(0);   // model
    w.Zeros(8); // attributes
    w.U32(0);   // rendering intent
    w.S15(0.9642);
    w.S15(1.0);
    w.S15(0.8249);
    w.U32(0); // creator
    // These zeros bring the header to the 128 bytes that the offsets count on.
    w.Zeros(16 + 28);
    w.U32(tagCount);
    for (const Tag& t : tags) {
        w.Sig(t.sig);
        w.U32(offsets[size_t(t.data)]);
        w.U32(uint32_t(blobs[size_t(t.data)].size()));
    }
    for (const auto& blob : blobs) {
        w.b.insert(w.b.end(), blob.begin(), blob.end());
        w.Align();
    }
    return w.b;
}

} // namespace Zorpa::Document::FileFormat
