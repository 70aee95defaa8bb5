// ThunderScan and SGI LogL / LogLuv data; see TiffRareCodecs.h.
#include "fileformat/tiff/codecs/TiffRareCodecs.h"

#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Zorpa::Document::FileFormat::Codecs {

// ---- ThunderScan --------------------------------------------------------------

TiffThunderScanCodec::TiffThunderScanCodec(BaseReadWrite* owner, const TiffCodecSetup& setup)
    : TiffCodec(owner, setup), m_input(owner)
{}

// No decoder state outlives a row, since DecodeRow starts its pixel count and last value from
// zero; dropping the buffered input is all that a new block needs.
void TiffThunderScanCodec::Reset() { m_input.Discard(); }

// Unpacks one row of 4-bit pixels, two to a byte with the first in the high nibble. The top two
// bits of an input byte choose its kind: a run of the last value, three small steps, two larger
// steps, or a literal value. Runs and steps build on last, which starts at 0 in each row.
void TiffThunderScanCodec::DecodeRow(uint8_t* row)
{
    // Bytes that no pixel reaches, such as padding at the end of the row, keep this zero.
    std::memset(row, 0, m_bytesPerRow);
    const int64_t w = m_width;
    uint8_t* const end = row + m_bytesPerRow;
    uint8_t* op = row;
    int64_t npixels = 0;
    uint32_t last = 0;
    // An even pixel, counted from 0, stores its whole byte and leaves op there; an odd one adds
    // the low nibble and moves on. Pixels past the row are counted but not stored, as a step code
    // may hold more than the row has left. The mask makes steps wrap: 2 - 3 gives 15.
    auto setPixel = [&](int v) {
        last = uint32_t(v) & 15;
        if (npixels < w && op < end) {
            if (npixels & 1)
                *op++ |= uint8_t(last);
            else
                *op = uint8_t(last << 4);
        }
        ++npixels;
    };
    // In both tables the entry of the skip code (2 here, 4 below) is a placeholder: the loops test
    // for that code first and set no pixel for it.
    static const int kTwoBit[4] = {0, 1, 0, -1};
    static const int kThreeBit[8] = {0, 1, 2, 3, 0, -3, -2, -1};
    while (npixels < w) {
        const uint32_t c = m_input.Next();
        switch (c & 0xC0) {
        case 0x00: {
            int64_t k = c & 0x3F;
            // On an odd pixel the run first fills the low nibble of the byte already begun. With
            // last 5, 0x50 becomes 0x55, and that whole byte is then the fill pattern.
            if (npixels & 1) {
                if (op < end) {
                    *op |= uint8_t(last);
                    last = *op++;
                }
                ++npixels;
                --k;
            } else {
                // Both nibbles take the value, 5 becoming 0x55, so that the loop below stores two
                // pixels at a time.
                last |= last << 4;
            }
            // The run's pixels inside the row are written, also when the
            // run reaches past the row's end: (m + 1) / 2 bytes, an odd
            // count leaving the high nibble of the last byte, which stays
            // the current byte.
            const int64_t m = std::max<int64_t>(0, std::min<int64_t>(k, w - npixels));
            npixels += k;
            if (m > 0) {
                int64_t written = 0;
                for (; written < (m + 1) / 2 && op < end; ++written)
                    *op++ = uint8_t(last);
                // Five pixels of value 7 from an even position store 0x77 three times; stepping
                // back then leaves 0x70 in the third byte. The next pixel has an odd index and is
                // ORed into the cleared nibble.
                if ((m & 1) && written > 0)
                    *--op &= 0xF0;
            }
            // Back to one nibble, because the step codes add to last as a plain value from 0 to
            // 15.
            last &= 15;
            break;
        }
        case 0x40:
            // Highest pair of bits first. With last 9, the byte 0x4B holds the codes 0, 2 and 3:
            // it sets 9, skips one, then sets 8.
            for (int shift = 4; shift >= 0; shift -= 2) {
                const uint32_t d = (c >> shift) & 3;
                if (d != 2)
                    setPixel(int(last) + kTwoBit[d]);
            }
            break;
        case 0x80:
            // With last 1, the byte 0x8D holds the codes 1 and 5: it sets 2, then 2 - 3, which
            // wraps to 15.
            for (int shift = 3; shift >= 0; shift -= 3) {
                const uint32_t d = (c >> shift) & 7;
                if (d != 4)
                    setPixel(int(last) + kThreeBit[d]);
            }
            break;
        default: setPixel(int(c & 15)); break;
        }
    }
}

// Delivers whole rows and returns their size in bytes, so a request that is not a multiple of the
// row size comes back short.
int32_t TiffThunderScanCodec::ReadBytes(void* buffer, int32_t n)
{
    // A row size of zero would keep the loop below running forever.
    if (m_bytesPerRow == 0 || n <= 0)
        return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    int32_t done = 0;
    // An input error ends the read with a short count instead of an exception. The row in progress
    // is not counted, though part of it may already be in the buffer.
    try {
        while (n - done >= int32_t(m_bytesPerRow)) {
            DecodeRow(out + done);
            done += int32_t(m_bytesPerRow);
        }
    } catch (const FileFormatError&) {}
    return done;
}

// ---- SGI LogL and LogLuv -----------------------------------------------------

namespace Detail {

namespace {

// A cell belongs to the row where before <= cell < before + count. The before values ascend from
// 0, which the binary search in LogLuvCell relies on.
struct UvRow
{
    float uStart;
    uint16_t count;
    uint16_t before;
};

// The u'v' cell rows of the 24-bit LogLuv encoding: 163 rows of cells 0.0035
// wide in u' and v', from v' = 0.01694; per row the u' of its first cell,
// its number of cells and the cells of the rows before it.
const UvRow kUvRows[163] = {
    {0.247663f, 4, 0},       {0.243779f, 6, 4},       {0.241684f, 7, 10},      {0.237874f, 9, 17},
    {0.235906f, 10, 26},     {0.232153f, 12, 36},     {0.228351f, 14, 48},     {0.226260f, 15, 62},
    {0.222371f, 17, 77},     {0.220409f, 18, 94},     {0.214710f, 21, 112},    {0.212714f, 22, 133},
    {0.210722f, 23, 155},    {0.204977f, 26, 178},    {0.202985f, 27, 204},    {0.199245f, 29, 231},
    {0.195525f, 31, 260},    {0.193559f, 32, 291},    {0.189878f, 34, 323},    {0.186216f, 36, 357},
    {0.186216f, 36, 393},    {0.182592f, 38, 429},    {0.179002f, 40, 467},    {0.175467f, 42, 507},
    {0.172001f, 44, 549},    {0.172001f, 44, 593},    {0.168612f, 46, 637},    {0.168612f, 46, 683},
    {0.163576f, 49, 729},    {0.158641f, 52, 778},    {0.158641f, 52, 830},    {0.158641f, 52, 882},
    {0.153815f, 55, 934},    {0.153815f, 55, 989},    {0.149097f, 58, 1044},   {0.149097f, 58, 1102},
    {0.142745f, 62, 1160},   {0.142745f, 62, 1222},   {0.142745f, 62, 1284},   {0.138270f, 65, 1346},
    {0.138270f, 65, 1411},   {0.138270f, 65, 1476},   {0.132165f, 69, 1541},   {0.132165f, 69, 1610},
    {0.126204f, 73, 1679},   {0.126204f, 73, 1752},   {0.126204f, 73, 1825},   {0.120381f, 77, 1898},
    {0.120381f, 77, 1975},   {0.120381f, 77, 2052},   {0.120381f, 77, 2129},   {0.112962f, 82, 2206},
    {0.112962f, 82, 2288},   {0.112962f, 82, 2370},   {0.107450f, 86, 2452},   {0.107450f, 86, 2538},
    {0.107450f, 86, 2624},   {0.107450f, 86, 2710},   {0.100343f, 91, 2796},   {0.100343f, 91, 2887},
    {0.100343f, 91, 2978},   {0.095126f, 95, 3069},   {0.095126f, 95, 3164},   {0.095126f, 95, 3259},
    {0.095126f, 95, 3354},   {0.088276f, 100, 3449},  {0.088276f, 100, 3549},  {0.088276f, 100, 3649},
    {0.088276f, 100, 3749},  {0.081523f, 105, 3849},  {0.081523f, 105, 3954},  {0.081523f, 105, 4059},
    {0.081523f, 105, 4164},  {0.074861f, 110, 4269},  {0.074861f, 110, 4379},  {0.074861f, 110, 4489},
    {0.074861f, 110, 4599},  {0.068290f, 115, 4709},  {0.068290f, 115, 4824},  {0.068290f, 115, 4939},
    {0.068290f, 115, 5054},  {0.063573f, 119, 5169},  {0.063573f, 119, 5288},  {0.063573f, 119, 5407},
    {0.063573f, 119, 5526},  {0.057219f, 124, 5645},  {0.057219f, 124, 5769},  {0.057219f, 124, 5893},
    {0.057219f, 124, 6017},  {0.050985f, 129, 6141},  {0.050985f, 129, 6270},  {0.050985f, 129, 6399},
    {0.050985f, 129, 6528},  {0.050985f, 129, 6657},  {0.044859f, 134, 6786},  {0.044859f, 134, 6920},
    {0.044859f, 134, 7054},  {0.044859f, 134, 7188},  {0.040571f, 138, 7322},  {0.040571f, 138, 7460},
    {0.040571f, 138, 7598},  {0.040571f, 138, 7736},  {0.036339f, 142, 7874},  {0.036339f, 142, 8016},
    {0.036339f, 142, 8158},  {0.036339f, 142, 8300},  {0.032139f, 146, 8442},  {0.032139f, 146, 8588},
    {0.032139f, 146, 8734},  {0.032139f, 146, 8880},  {0.027947f, 150, 9026},  {0.027947f, 150, 9176},
    {0.027947f, 150, 9326},  {0.023739f, 154, 9476},  {0.023739f, 154, 9630},  {0.023739f, 154, 9784},
    {0.023739f, 154, 9938},  {0.019504f, 158, 10092}, {0.019504f, 158, 10250}, {0.019504f, 158, 10408},
    {0.016976f, 161, 10566}, {0.016976f, 161, 10727}, {0.016976f, 161, 10888}, {0.016976f, 161, 11049},
    {0.012639f, 165, 11210}, {0.012639f, 165, 11375}, {0.012639f, 165, 11540}, {0.009991f, 168, 11705},
    {0.009991f, 168, 11873}, {0.009991f, 168, 12041}, {0.009016f, 170, 12209}, {0.009016f, 170, 12379},
    {0.009016f, 170, 12549}, {0.006217f, 173, 12719}, {0.006217f, 173, 12892}, {0.005097f, 175, 13065},
    {0.005097f, 175, 13240}, {0.005097f, 175, 13415}, {0.003909f, 177, 13590}, {0.003909f, 177, 13767},
    {0.002340f, 177, 13944}, {0.002389f, 170, 14121}, {0.001068f, 164, 14291}, {0.001653f, 157, 14455},
    {0.000717f, 150, 14612}, {0.001614f, 143, 14762}, {0.000270f, 136, 14905}, {0.000484f, 129, 15041},
    {0.001103f, 123, 15170}, {0.001242f, 115, 15293}, {0.001188f, 109, 15408}, {0.001011f, 103, 15517},
    {0.000709f, 97, 15620},  {0.000301f, 89, 15717},  {0.002416f, 82, 15806},  {0.003251f, 76, 15888},
    {0.003246f, 69, 15964},  {0.004141f, 62, 16033},  {0.005963f, 55, 16095},  {0.008838f, 47, 16150},
    {0.010490f, 40, 16197},  {0.016994f, 31, 16237},  {0.023659f, 21, 16268},
};

constexpr double kUvStep = 0.0035;
constexpr double kVStart = 0.01694;
// The last row's before plus its count, 16268 + 21. A 14-bit cell number can reach 16383, so some
// numbers name no cell.
constexpr uint32_t kCells = 16289;

// Maps linear 0 to 1 onto 16 bits with a square-root curve, cutting off the fraction: 0.25 gives
// 32767.
uint16_t Scale16(double value)
{
    // Written as a negated test so that NaN gives 0 as well as zero and negative values.
    if (!(value > 0.0))
        return 0;
    const double s = std::sqrt(value) * 65535.0;
    if (s < 1.0)
        return 0;
    // The limit comes before the cast, since converting a double outside the range of uint16_t is
    // undefined.
    return s >= 65535.0 ? 65535 : uint16_t(s);
}

} // namespace

// Luminance is 2 to the power (magnitude + 0.5) / 256 - 64, the half taking the middle of the
// code's step. Magnitude 15872 gives about 2^-2, or 0.2503, and so the grey value 32789; from
// 16384 on the result is full white.
uint16_t LogLToGray16(uint16_t p)
{
    const uint32_t magnitude = p & 0x7FFF;
    if (magnitude == 0 || (p & 0x8000))
        return 0; // zero, or a negative luminance
    const double ln2 = std::log(2.0);
    return Scale16(std::exp(ln2 / 256.0 * (magnitude + 0.5) - 64.0 * ln2));
}

// Gives the u', v' centre of a cell. Cell 12 falls in row 2, which starts at cell 10, so u is
// 0.241684 + 2.5 * 0.0035 = 0.2504 and v is 0.01694 + 2.5 * 0.0035 = 0.0257.
void LogLuvCell(uint32_t cell, double& u, double& v)
{
    // A number beyond the table gets u' = 4/19 and v' = 9/19, the neutral point where x = y = 1/3.
    if (cell >= kCells) {
        u = double(0.21052632f);
        v = double(0.47368422f);
        return;
    }
    // Throughout the search, row lo starts at or before the cell and row hi, if there is one,
    // starts after it.
    int lo = 0, hi = 163;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (cell > kUvRows[mid].before) {
            lo = mid;
        } else if (cell < kUvRows[mid].before) {
            hi = mid;
        } else {
            lo = mid;
            break;
        }
    }
    u = double(kUvRows[lo].uStart) + (double(cell) - kUvRows[lo].before + 0.5) * kUvStep;
    v = kVStart + (lo + 0.5) * kUvStep;
}

// Turns u', v' into the chromaticities cx and cy, scales them to XYZ with y as the luminance, and
// applies a matrix. A luminance that is not above zero gives black.
void LogLuvToRgb16(double y, double u, double v, uint16_t* rgb)
{
    double x = 0, z = 0;
    if (y > 0.0) {
        // The divisor stays above 2 for both callers, as their v is at most 255.5 / 410, about
        // 0.623.
        const double s = 1.0 / (6.0 * u - 16.0 * v + 12.0);
        const double cx = 9.0 * u * s;
        const double cy = 4.0 * v * s;
        if (cy > 0.0) {
            x = cx / cy * y;
            z = (1.0 - cx - cy) / cy * y;
        } else {
            y = 0;
        }
    } else {
        y = 0;
    }
    // Each row of weights sums to 1, so equal X, Y and Z give a neutral grey. Colours outside the
    // RGB range produce negative sums, which Scale16 turns into 0.
    rgb[0] = Scale16(2.690 * x - 1.276 * y - 0.414 * z);
    rgb[1] = Scale16(-1.022 * x + 1.978 * y + 0.044 * z);
    rgb[2] = Scale16(0.061 * x - 0.224 * y + 1.163 * z);
}

} // namespace Detail

TiffSGILogBase::TiffSGILogBase(BaseReadWrite* owner, const TiffCodecSetup& setup)
    : TiffCodec(owner, setup), m_input(owner)
{}

void TiffSGILogBase::Reset() { m_input.Discard(); }

// The row is stored as byte planes, highest byte first; each pass shifts the values left and
// appends its byte. Three values of 0x1234 can be coded as 129 0x12, then 129 0x34. T must have
// room for 8 * planes bits.
template <typename T>
void TiffSGILogBase::DecodePlanes(T* values, int planes)
{
    const uint32_t w = m_width;
    std::fill(values, values + w, T(0));
    for (int plane = 0; plane < planes; ++plane) {
        uint32_t i = 0;
        while (i < w) {
            const uint32_t c = m_input.Next();
            if (c >= 128) {
                const uint32_t b = m_input.Next();
                // Codes 128 to 255 repeat the next byte 2 to 129 times. Stopping at w keeps a long
                // run from spilling into the next plane.
                for (uint32_t k = 0; k < c - 126 && i < w; ++k, ++i)
                    values[i] = T((values[i] << 8) | b);
            } else {
                for (uint32_t k = 0; k < c && i < w; ++k, ++i)
                    values[i] = T((values[i] << 8) | m_input.Next());
            }
        }
    }
}

// Counts are in 16-bit values, not bytes. Input errors end the read with the number of values from
// completed rows.
int32_t TiffSGILogBase::ReadUInt16s(uint16_t* values, int32_t n)
{
    const int64_t rowValues = int64_t(m_samplesPerPixel) * m_width;
    if (rowValues <= 0 || n <= 0)
        return 0;
    int32_t done = 0;
    try {
        while (n - done >= rowValues) {
            DecodeRow(values + done);
            done += int32_t(rowValues);
        }
        // DecodeRow writes a full row, which would overrun the caller's buffer here, so it goes
        // through scratch. The rest of that row is dropped, and the next call starts with the
        // following row.
        if (done < n) {
            m_scratch.assign(size_t(rowValues), 0);
            DecodeRow(m_scratch.data());
            std::memcpy(values + done, m_scratch.data(), size_t(n - done) * 2);
            done = n;
        }
    } catch (const FileFormatError&) {}
    return done;
}

void TiffSGILogCodec::DecodeRow(uint16_t* out)
{
    // Values beyond W of rows with more than one sample stay zero.
    const size_t rowValues = size_t(m_samplesPerPixel) * m_width;
    std::fill(out, out + rowValues, uint16_t(0));
    // out first holds the 16-bit log codes and is then converted in place, one value for one
    // value.
    DecodePlanes(out, 2);
    for (uint32_t i = 0; i < m_width; ++i)
        out[i] = Detail::LogLToGray16(out[i]);
}

void TiffSGILog32Codec::Reset()
{
    TiffSGILogBase::Reset();
    m_row.resize(m_width);
}

void TiffSGILog32Codec::DecodeRow(uint16_t* out)
{
    // Covers a row that is read before any Reset has sized the buffer.
    if (m_row.size() != m_width)
        m_row.resize(m_width);
    DecodePlanes(m_row.data(), 4);
    // The division below rounds up: 10 values take 4 pixels, the last giving one value. It needs
    // rowValues above 0, which ReadUInt16s checks before calling.
    const size_t rowValues = size_t(m_samplesPerPixel) * m_width;
    // Pixels of three values each, never more than the row holds.
    const size_t pixels = std::min<size_t>((rowValues - 1) / 3 + 1, m_width);
    const double ln2 = std::log(2.0);
    uint16_t rgb[3];
    for (size_t p = 0; p < pixels; ++p) {
        // Bit 31 is the sign, bits 16 to 30 the log luminance, bits 8 to 15 u' and bits 0 to 7 v'.
        // A negative luminance ends as black in LogLuvToRgb16.
        const uint32_t q = m_row[p];
        const uint32_t l = (q >> 16) & 0x7FFF;
        double y = 0;
        if (l != 0) {
            y = std::exp(ln2 / 256.0 * (l + 0.5) - 64.0 * ln2);
            if (q & 0x80000000u)
                y = -y;
        }
        // Both fields count steps of 1/410, taken at their middle: 86 gives 86.5 / 410, about
        // 0.211.
        const double u = (((q >> 8) & 0xFF) + 0.5) / 410.0;
        const double v = ((q & 0xFF) + 0.5) / 410.0;
        Detail::LogLuvToRgb16(y, u, v, rgb);
        for (size_t k = 0; k < 3 && p * 3 + k < rowValues; ++k)
            out[p * 3 + k] = rgb[k];
    }
}

// Pixels come straight from the input as three plain bytes, with no planes or runs: 10 bits of log
// luminance above a 14-bit cell number.
void TiffSGILog24Codec::DecodeRow(uint16_t* out)
{
    const size_t rowValues = size_t(m_samplesPerPixel) * m_width;
    const size_t pixels = (rowValues - 1) / 3 + 1;
    const double ln2 = std::log(2.0);
    uint16_t rgb[3];
    for (size_t p = 0; p < pixels; ++p) {
        // Separate statements fix the order of the reads; two Next calls joined by | in one
        // expression could run in either order.
        uint32_t q = m_input.Next();
        q = (q << 8) | m_input.Next();
        q = (q << 8) | m_input.Next();
        double y = 0;
        // True when the luminance field is not zero. Field 640 gives 2^(640.5 / 64 - 12), about
        // 0.251.
        if (q >= 0x4000)
            y = std::exp(ln2 / 64.0 * ((q >> 14) + 0.5) - 12.0 * ln2);
        double u, v;
        Detail::LogLuvCell(q & 0x3FFF, u, v);
        Detail::LogLuvToRgb16(y, u, v, rgb);
        // The second test cuts the last pixel short when the row's value count is not a multiple
        // of three.
        for (size_t k = 0; k < 3 && p * 3 + k < rowValues; ++k)
            out[p * 3 + k] = rgb[k];
    }
}

} // namespace Zorpa::Document::FileFormat::Codecs
