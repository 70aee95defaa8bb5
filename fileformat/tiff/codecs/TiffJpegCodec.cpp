// JPEG-compressed TIFF data; see TiffJpegCodec.h.
//
// Reading: Reset parses the block's own header (frame, tables, restart
// interval, JFIF and Adobe markers, scan) when the block starts with SOI;
// old-style blocks start directly with entropy-coded data and use the frame
// described by the directory. ReadBytes decodes one row of MCUs at a time
// into a buffer of vmax x 8 rows and hands out rows from it.
//
// Writing: BeginStrip/BeginTile write a block header without tables (they
// are in JPEGTables), WriteBytes collects rows until an MCU row is complete
// and codes it, Finish codes the last partial MCU row and writes EOI.
//
// Refused as damaged or unsupported data rather than decoded: more than four
// components, component factors outside 1 to 4, precisions other than 8 and
// 12 bits, tables a component needs but nobody defined, old-style table
// offsets that cannot be read, and frames other than baseline and extended
// sequential Huffman (progressive, lossless, arithmetic coding).
#include "fileformat/tiff/codecs/TiffJpegCodec.h"

#include "fileformat/FileFormatError.h"
#include "fileformat/io/BaseReadWrite.h"
#include "fileformat/io/HuffmanTreeData.h"
#include "fileformat/tiff/codecs/TiffByteInput.h"
#include "fileformat/tiff/codecs/TiffJpegTables.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace Zorpa::Document::FileFormat::Codecs {

namespace {

constexpr int kMaxComponents = 4;

[[noreturn]] void ThrowDamaged() { throw FileFormatError(QCoreApplication::translate("FileFormat", "Damaged file!")); }

[[noreturn]] void ThrowUnsupportedFrame()
{
    throw FileFormatError(
        QCoreApplication::translate("FileFormat", "Unsupported JPEG compression (only baseline and extended sequential "
                                                  "Huffman coding is read)!"));
}

[[noreturn]] void ThrowReadError() { throw FileFormatError(QCoreApplication::translate("FileFormat", "Read error!")); }

// Messages of the encoder are raised as they stand.
[[noreturn]] void ThrowPlain(const char* text) { throw FileFormatError(QString::fromLatin1(text)); }

// h and v are the sampling factors, that is, how many blocks across and down the component has in
// one MCU. tq, td and ta are the ids of its quantization, DC and AC tables. Reset fills them from
// the frame and scan headers, the constructors from the setup.
struct Component
{
    uint32_t h = 1, v = 1;
    uint32_t tq = 0, td = 0, ta = 0;
};

// Codes indexed by symbol, the inverse of what decoding needs. A length of 0 marks a symbol
// without a code, and PutBits throws on it.
struct EncodeTable
{
    std::array<uint32_t, 256> code{};
    std::array<uint8_t, 256> length{};
};

// Assigns canonical codes: consecutive within a length, doubled when going to the next. If the
// shortest code is a single one of length 2, it is 00, the counter moves to 1 and doubles to 2,
// and the first code of length 3 is 010.
EncodeTable BuildEncodeTable(const Detail::HuffmanSpec& spec, int maxSymbol)
{
    EncodeTable t;
    uint32_t code = 0;
    int k = 0;
    std::array<bool, 256> seen{};
    for (int len = 1; len <= 16; ++len) {
        for (int i = 0; i < spec.counts[size_t(len - 1)]; ++i, ++k) {
            if (k >= spec.symbolCount)
                ThrowPlain("Bad huff table");
            const int symbol = spec.symbols[k];
            // Rejects symbols outside the table's range, duplicates, and counts that ask for more
            // codes than the length can hold.
            if (symbol > maxSymbol || seen[size_t(symbol)] || code >= (1u << len))
                ThrowPlain("Bad huff table");
            seen[size_t(symbol)] = true;
            t.code[size_t(symbol)] = code;
            t.length[size_t(symbol)] = uint8_t(len);
            ++code;
        }
        code <<= 1;
    }
    return t;
}

// Subsampling factors other than 1, 2 and 4 fall back to 1, so the block counts and divisions
// derived from them never see a zero.
uint32_t ValidFactor(uint32_t f) { return (f == 1 || f == 2 || f == 4) ? f : 1; }

// The number of bits needed for v, 3 for the value 5. Zero is handled apart because
// __builtin_clz(0) is undefined.
int BitsOf(uint32_t v) { return v == 0 ? 0 : 32 - __builtin_clz(v); }

} // namespace

// Everything that outlives a call, for reading and for writing. The free functions below work on
// it directly. A codec object uses one direction only, set by its constructor through the writing
// flag.
struct TiffJpegCodec::State
{
    explicit State(BaseReadWrite* owner) : input(owner) {}

    Detail::TiffByteInput input;

    // Frame.
    uint32_t precision = 8;
    uint32_t components = 1;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bytesPerRow = 0;
    std::array<Component, kMaxComponents> comp{};
    uint32_t hmax = 1, vmax = 1;

    // Tables kept under their ids.
    std::array<std::array<uint16_t, 64>, 4> quant{};
    // Tells a table that was read from the zeros the array starts with; Reset refuses a component
    // whose table is not defined.
    std::array<bool, 4> quantDefined{};
    std::array<std::shared_ptr<HuffmanTreeData>, 4> dcTables;
    std::array<std::shared_ptr<HuffmanTreeData>, 4> acTables;

    // Block header.
    uint32_t photometric = 0;
    // Old-style YCbCr with a ReferenceBlackWhite other than the full range:
    // Y' = (Y - black) x 255 / (white - black), C' = (C - zero) x 127 /
    // (top - zero), in the level-shifted domain (8-bit frames).
    bool scaleRanges = false;
    // Three pairs of offset and factor, for Y, Cb and Cr; OutputMcu adds the offset and then
    // multiplies.
    std::array<float, 6> ranges{};
    bool jfif = false, adobe = false, rgbIds = false, cmykIds = false;
    uint8_t adobeTransform = 0;
    uint32_t restartInterval = 0;

    // Decoding.
    float maxval = 255.0f;
    // The level shift of 128 plus 0.5, so that cutting off the fraction rounds to nearest.
    float half = 128.5f;
    // One row of MCUs as interleaved pixels: decoded rows waiting to be handed out, or rows
    // collected for coding.
    std::vector<uint8_t> mcuRows;
    // Covers whole MCUs and can therefore be longer than bytesPerRow; the difference is padding at
    // the right edge.
    size_t rowStride = 0;
    uint32_t mcusPerRow = 0;
    // Decoded samples of the current MCU, per component: h x v blocks of 64 floats, the blocks
    // left to right and then down.
    std::array<std::vector<float>, kMaxComponents> blocks;
    std::array<int16_t, kMaxComponents> predictors{};
    uint32_t restartCounter = 0;
    uint32_t bitBuffer = 0;
    int bitCount = 0;
    bool endOfImage = false;
    int64_t rowsDelivered = 0;
    // Index of the last image row present in mcuRows; -1 means that nothing has been decoded yet.
    int64_t lastRowHeld = -1;

    // Encoding.
    bool writing = false;
    bool adobeOut = false;
    int quantTables = 1;
    std::array<EncodeTable, 4> enc; // DC 0, DC 1, AC 0, AC 1
    // Pending output bits stand in the low accBits bits. PutBits leaves fewer than eight; the bits
    // above them are stale.
    uint32_t acc = 0;
    int accBits = 0;
    std::vector<uint8_t> out;
    bool partialRow = false;
    int64_t rowsWritten = 0;
    // Index of the last row that belongs to the MCU row now being collected. It is not the last
    // row of the image.
    int64_t lastRowIndex = 0;
};

// ---- construction -----------------------------------------------------------

namespace {

// Reads DHT payload tables from `p`; false when they do not fit.
bool ParseDht(const uint8_t* p, size_t size, std::array<std::shared_ptr<HuffmanTreeData>, 4>& dc,
              std::array<std::shared_ptr<HuffmanTreeData>, 4>& ac)
{
    size_t at = 0;
    // 17 bytes are the class and id byte and the sixteen code counts; a segment may carry several
    // tables one after the other.
    while (size - at >= 17) {
        const uint8_t classId = p[at];
        uint8_t counts[16];
        std::memcpy(counts, p + at + 1, 16);
        size_t total = 0;
        for (uint8_t c : counts)
            total += c;
        at += 17;
        // Checked before Build, so the symbols it is given lie inside the segment. Ids above 3
        // have no slot.
        if (total > 256 || total > size - at || (classId & 0x0F) > 3)
            return false;
        auto table = HuffmanTreeData::Build(counts, p + at, total);
        at += total;
        ((classId & 0x10) ? ac : dc)[classId & 3] = std::move(table);
    }
    // Leftover bytes too few for another table make the segment invalid, though the tables already
    // read stay stored.
    return at == size;
}

// The high nibble of the first byte selects 16-bit entries (128 bytes) over 8-bit ones (64 bytes),
// the low nibble the table id. Entries stay in zigzag order, as DecodeMcu and EncodeBlock expect
// them. Returns false for an id above 3 or a table that is cut short.
bool ParseDqt(const uint8_t* p, size_t size, std::array<std::array<uint16_t, 64>, 4>& quant,
              std::array<bool, 4>& defined)
{
    size_t at = 0;
    while (at < size) {
        const uint8_t pq = p[at++];
        const bool wide = (pq & 0xF0) != 0;
        const size_t need = wide ? 128 : 64;
        if ((pq & 0x0F) > 3 || size - at < need)
            return false;
        auto& table = quant[pq & 3];
        for (int z = 0; z < 64; ++z)
            table[size_t(z)] =
                wide ? uint16_t((p[at + 2 * size_t(z)] << 8) | p[at + 2 * size_t(z) + 1]) : uint16_t(p[at + size_t(z)]);
        defined[pq & 3] = true;
        at += need;
    }
    return true;
}

} // namespace

TiffJpegCodec::TiffJpegCodec(BaseReadWrite* owner, const TiffCodecSetup& setup)
    : TiffCodec(owner, setup), m_state(std::make_unique<State>(owner))
{
    State& s = *m_state;
    s.photometric = setup.PhotometricInterpretation;
    {
        const std::array<double, 6>& rbw = setup.ReferenceBlackWhite;
        const std::array<double, 6> full{0, 255, 128, 255, 128, 255};
        // Scaling applies only to Compression 6 with ranges that differ from the default and have
        // their top above their bottom. An equal pair would divide by zero below, but its result
        // is not used, because this flag is then false.
        s.scaleRanges = setup.Compression == 6 && rbw != full && rbw[1] > rbw[0] && rbw[3] > rbw[2] && rbw[5] > rbw[4];
        s.ranges = {float(128.0 - rbw[0]), float(255.0 / (rbw[1] - rbw[0])),
                    float(128.0 - rbw[2]), float(127.0 / (rbw[3] - rbw[2])),
                    float(128.0 - rbw[4]), float(127.0 / (rbw[5] - rbw[4]))};
    }
    // Applies to blocks that bring no frame header. The other components keep the factor 1.
    s.comp[0].h = ValidFactor(setup.YCbCrSubSamplingH);
    s.comp[0].v = ValidFactor(setup.YCbCrSubSamplingV);
    if (!setup.JPEGTables.isEmpty()) {
        const auto* p = reinterpret_cast<const uint8_t*>(setup.JPEGTables.constData());
        const size_t size = size_t(setup.JPEGTables.size());
        if (size >= 2 && p[0] == 0xFF && p[1] == 0xD8) {
            size_t at = 2;
            // The length check below keeps at + 2 + length within size, so the unsigned difference
            // cannot wrap. At least four bytes, marker and length, are needed to go on.
            while (size - at >= 4 && p[at] == 0xFF && p[at + 1] != 0xD9) {
                const uint8_t marker = p[at + 1];
                const size_t length = size_t((p[at + 2] << 8) | p[at + 3]);
                if (length < 2 || size - at - 2 < length)
                    break;
                const uint8_t* payload = p + at + 4;
                const size_t payloadSize = length - 2;
                if (marker == 0xC4) {
                    if (payloadSize < 18)
                        break;
                    // The result is not looked at: tables read before a fault are kept, and Reset
                    // refuses the block if one that a component needs is missing.
                    ParseDht(payload, payloadSize, s.dcTables, s.acTables);
                } else if (marker == 0xDB) {
                    ParseDqt(payload, payloadSize, s.quant, s.quantDefined);
                }
                at += 2 + length;
            }
        }
    } else if (!setup.JPEGQTables.empty() && !setup.JPEGDCTables.empty() && !setup.JPEGACTables.empty()) {
        // Old-style tables at file offsets; component k uses table k. An
        // offset that cannot be read refuses the image.
        for (size_t k = 0; k < std::min<size_t>(setup.JPEGQTables.size(), 4); ++k) {
            // Old-style tables consist of 64 bare bytes with no header, so their entries are
            // always 8 bits wide.
            uint8_t q[64];
            int64_t at = setup.JPEGQTables[k];
            if (owner->ReadBytesAt(q, 64, at) != 64)
                ThrowReadError();
            for (int z = 0; z < 64; ++z)
                s.quant[k][size_t(z)] = q[z];
            s.quantDefined[k] = true;
        }
        auto readHuffman = [owner](uint32_t offset) {
            uint8_t counts[16];
            int64_t at = offset;
            if (owner->ReadBytesAt(counts, 16, at) != 16)
                ThrowReadError();
            size_t total = 0;
            for (uint8_t c : counts)
                total += c;
            // Guards the 256-byte symbol buffer below.
            if (total > 256)
                ThrowDamaged();
            uint8_t symbols[256];
            // The symbols follow the sixteen counts in the file. The same variable is passed
            // again, so this relies on the first ReadBytesAt having moved it past them.
            if (total > 0 && owner->ReadBytesAt(symbols, int64_t(total), at) != int64_t(total))
                ThrowReadError();
            return HuffmanTreeData::Build(counts, symbols, total);
        };
        for (size_t k = 0; k < std::min<size_t>(setup.JPEGDCTables.size(), 4); ++k)
            s.dcTables[k] = readHuffman(setup.JPEGDCTables[k]);
        for (size_t k = 0; k < std::min<size_t>(setup.JPEGACTables.size(), 4); ++k)
            s.acTables[k] = readHuffman(setup.JPEGACTables[k]);
        for (uint32_t k = 0; k < uint32_t(kMaxComponents); ++k)
            s.comp[k].tq = s.comp[k].td = s.comp[k].ta = k;
    }
}

// Sets up the writer: scales the two quantization tables by quality, gives each component its
// factors and table ids and builds the code tables once for all blocks. BuildJpegTables can be
// called from here on, since it needs nothing from BeginStrip.
TiffJpegCodec::TiffJpegCodec(BaseReadWrite* owner, const TiffCodecSetup& setup, int quality)
    : TiffCodec(owner, setup), m_state(std::make_unique<State>(owner))
{
    State& s = *m_state;
    s.writing = true;
    s.components = m_samplesPerPixel;
    if (s.components != 1 && s.components != 3 && s.components != 4)
        ThrowPlain("JPEG compression takes one, three or four samples per pixel");
    s.precision = 8;
    // A percentage applied to the base tables: 100 at quality 50, 50 at 75, 200 at 25. Quality 100
    // and anything above it give 0, which the clamp below turns into divisors of 1.
    int scale = 0;
    if (quality <= 0)
        scale = 5000;
    else if (quality < 50)
        scale = 5000 / quality;
    else if (quality <= 100)
        scale = 200 - 2 * quality;
    // The base tables are in natural order and the stored ones in zigzag order. At quality 75 an
    // entry of 16 becomes (16 x 50 + 50) / 100 = 8. The lower clamp avoids a division by zero in
    // EncodeBlock, the upper one keeps entries within the 8 bits of a narrow table.
    for (int z = 0; z < 64; ++z) {
        const int natural = Detail::kZigzagToNatural[size_t(z)];
        s.quant[0][size_t(z)] =
            uint16_t(std::clamp((Detail::kLuminanceQuant[size_t(natural)] * scale + 50) / 100, 1, 255));
        s.quant[1][size_t(z)] =
            uint16_t(std::clamp((Detail::kChrominanceQuant[size_t(natural)] * scale + 50) / 100, 1, 255));
    }
    s.quantDefined[0] = s.quantDefined[1] = true;
    // Only three-component images have chroma and use the second table.
    s.quantTables = s.components == 3 ? 2 : 1;
    s.hmax = ValidFactor(setup.YCbCrSubSamplingH);
    s.vmax = ValidFactor(setup.YCbCrSubSamplingV);
    if (s.components == 4) {
        // CMYK is written as its four inks, unsubsampled and untransformed
        // (Adobe transform 0): TIFF readers take the components of a
        // separated image as stored and refuse subsampled ones.
        s.hmax = s.vmax = 1;
    }
    // The first component carries the full factors and chroma has one block per MCU. With factors
    // of 2 x 2 an MCU then holds four Y blocks, one Cb and one Cr.
    for (uint32_t i = 0; i < s.components; ++i) {
        const bool chroma = s.components == 3 && (i == 1 || i == 2);
        s.comp[i].h = chroma ? 1 : s.hmax;
        s.comp[i].v = chroma ? 1 : s.vmax;
        s.comp[i].tq = s.comp[i].td = s.comp[i].ta = chroma ? 1 : 0;
    }
    // EncodeBlock picks from these by table id: 0 or 1 for DC, 2 or 3 for AC. DC symbols are bit
    // counts and may not exceed 15.
    s.enc[0] = BuildEncodeTable(Detail::kDcLuminance, 15);
    s.enc[1] = BuildEncodeTable(Detail::kDcChrominance, 15);
    s.enc[2] = BuildEncodeTable(Detail::kAcLuminance, 255);
    s.enc[3] = BuildEncodeTable(Detail::kAcChrominance, 255);
    s.adobeOut = setup.ColorModel == 3 || s.components == 4;
}

TiffJpegCodec::~TiffJpegCodec() = default;

// Produces a JPEG stream of tables alone, from SOI to EOI. The block headers of BeginTile refer to
// these ids without defining them, so a block cannot be decoded without this data.
QByteArray TiffJpegCodec::BuildJpegTables() const
{
    const State& s = *m_state;
    QByteArray t;
    auto put16 = [&t](int v) { t.append(char((v >> 8) & 0xFF)).append(char(v & 0xFF)); };
    t.append(char(0xFF)).append(char(0xD8));
    for (int k = 0; k < s.quantTables; ++k) {
        const auto& q = s.quant[size_t(k)];
        const bool wide = std::any_of(q.begin(), q.end(), [](uint16_t v) { return v > 255; });
        t.append(char(0xFF)).append(char(0xDB));
        // The segment length counts its own two bytes, the id byte and the entries: 2 + 1 + 64 =
        // 67, or 2 + 1 + 128 = 131.
        put16(wide ? 131 : 67);
        t.append(char((wide ? 16 : 0) + k));
        for (uint16_t v : q) {
            if (wide)
                put16(v);
            else
                t.append(char(v));
        }
    }
    auto dht = [&](const Detail::HuffmanSpec& spec, int classId) {
        t.append(char(0xFF)).append(char(0xC4));
        put16(2 + 1 + 16 + spec.symbolCount);
        // The high digit is the class, 0 for DC and 1 for AC; the low digit is the table id.
        t.append(char(classId));
        for (uint8_t c : spec.counts)
            t.append(char(c));
        t.append(reinterpret_cast<const char*>(spec.symbols), spec.symbolCount);
    };
    dht(Detail::kDcLuminance, 0x00);
    dht(Detail::kAcLuminance, 0x10);
    if (s.quantTables > 1) {
        dht(Detail::kDcChrominance, 0x01);
        dht(Detail::kAcChrominance, 0x11);
    }
    t.append(char(0xFF)).append(char(0xD9));
    return t;
}

// ---- reading ----------------------------------------------------------------

void TiffJpegCodec::Reset()
{
    State& s = *m_state;
    // Only what belongs to a single block is cleared. Quantization and Huffman tables stay, so
    // those from JPEGTables serve every block, and tables defined in a block's header remain for
    // the blocks after it.
    s.restartInterval = 0;
    s.adobeTransform = 0;
    s.jfif = s.adobe = s.rgbIds = s.cmykIds = false;
    s.endOfImage = false;
    // The frame described by the directory, for blocks without a header.
    s.precision = m_bitsPerSample;
    s.components = m_samplesPerPixel;
    s.width = m_width;
    s.height = m_rowsPerBlock;
    s.bytesPerRow = m_bytesPerRow;
    // The caller has moved the stream to a new block, so bytes buffered from the previous position
    // must not be decoded.
    s.input.Discard();

    if (s.input.Ensure(2) < 2)
        ThrowReadError();
    const uint8_t* head = s.input.Data();
    // A block normally starts with SOI. Old-style blocks start with their
    // entropy-coded data, or with a scan header of their own (0xFF and a
    // marker code cannot begin entropy-coded data, where 0xFF is always
    // followed by 0x00): such a header is parsed like the segments after SOI.
    const bool soi = head[0] == 0xFF && head[1] == 0xD8;
    // The excluded range 0xD0 to 0xD9 holds the restart markers, SOI and EOI, none of which is
    // followed by a length.
    const bool segment = head[0] == 0xFF && head[1] >= 0xC0 && head[1] != 0xFF && !(head[1] >= 0xD0 && head[1] <= 0xD9);
    if (soi || segment) {
        if (soi)
            s.input.Advance(2);
        auto next16 = [&s]() {
            const uint32_t hi = s.input.Next();
            return (hi << 8) | s.input.Next();
        };
        std::vector<uint8_t> payload;
        bool scan = false;
        while (!scan) {
            // Read segments while a marker follows (fill bytes 0xFF skipped).
            if (s.input.Ensure(2) < 2 || s.input.Data()[0] != 0xFF)
                break;
            s.input.Advance(1);
            uint8_t marker = s.input.Next();
            while (marker == 0xFF)
                marker = s.input.Next();
            if (marker == 0xD9) {
                // An image without a scan: its rows read as zeros.
                s.endOfImage = true;
                break;
            }
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
                continue; // markers without a length
            const uint32_t length = next16();
            // The length includes its own two bytes, so a smaller value would wrap in the
            // subtraction below.
            if (length < 2)
                ThrowDamaged();
            payload.resize(length - 2);
            for (uint8_t& b : payload)
                b = s.input.Next();
            const uint8_t* p = payload.data();
            const size_t size = payload.size();
            switch (marker) {
            // Baseline and extended sequential frames have the same layout: precision, height,
            // width and component count in six bytes, then three bytes per component. The frame
            // replaces the values taken from the directory.
            case 0xC0:
            case 0xC1: {
                if (size < 6)
                    ThrowDamaged();
                s.precision = p[0];
                s.height = uint32_t((p[1] << 8) | p[2]);
                s.width = uint32_t((p[3] << 8) | p[4]);
                s.components = p[5];
                if (s.components == 0 || s.components > uint32_t(kMaxComponents) || size < 6 + 3 * size_t(s.components))
                    ThrowDamaged();
                if (s.precision != 8 && s.precision != 12)
                    ThrowUnsupportedFrame();
                // A 12-bit frame packs its samples: 10 pixels of three components give (12 x 3 x
                // 10 + 7) / 8 = 45 bytes.
                s.bytesPerRow = uint32_t((uint64_t(s.precision) * s.components * s.width + 7) / 8);
                uint8_t ids[kMaxComponents] = {};
                for (uint32_t i = 0; i < s.components; ++i) {
                    const uint8_t* c = p + 6 + 3 * i;
                    ids[i] = c[0];
                    s.comp[i].h = c[1] >> 4;
                    s.comp[i].v = c[1] & 15;
                    s.comp[i].tq = c[2];
                    if (s.comp[i].h < 1 || s.comp[i].h > 4 || s.comp[i].v < 1 || s.comp[i].v > 4 || c[2] > 3)
                        ThrowDamaged();
                }
                // Component ids spelling RGB tell ConvertsYCbCr that the data is not YCbCr,
                // provided no JFIF or Adobe marker says otherwise.
                s.rgbIds = s.components >= 3 && ids[0] == 'R' && ids[1] == 'G' && ids[2] == 'B';
                s.cmykIds = s.components >= 4 && ids[0] == 'C' && ids[1] == 'M' && ids[2] == 'Y' && ids[3] == 'K';
                break;
            }
            // 0xC4 and 0xCC lie within the frame marker range but define tables: Huffman tables,
            // read below, and arithmetic conditioning, refused here. The throw does not return, so
            // control cannot run on into the 0xC4 case.
            case 0xC2:
            case 0xC3:
            case 0xC5:
            case 0xC6:
            case 0xC7:
            case 0xC9:
            case 0xCA:
            case 0xCB:
            case 0xCC:
            case 0xCD:
            case 0xCE:
            case 0xCF: ThrowUnsupportedFrame();
            case 0xC4:
                if (size > 17 && !ParseDht(p, size, s.dcTables, s.acTables))
                    ThrowDamaged();
                break;
            case 0xDB:
                if (!ParseDqt(p, size, s.quant, s.quantDefined))
                    ThrowDamaged();
                break;
            case 0xDD:
                if (size >= 2)
                    s.restartInterval = uint32_t((p[0] << 8) | p[1]);
                break;
            case 0xE0:
                if (size >= 14 && std::memcmp(p, "JFIF", 4) == 0)
                    s.jfif = true;
                break;
            case 0xEE:
                // The transform code is byte 11, after the five letters and three 16-bit fields,
                // the same layout BeginTile writes.
                if (size >= 12) {
                    s.adobe = true;
                    s.adobeTransform = p[11];
                }
                break;
            // Two bytes per component: its id, then the DC table in the high nibble and the AC
            // table in the low one. This ends the header, and the next byte of input is
            // entropy-coded data.
            case 0xDA: {
                if (size < 1 || p[0] > kMaxComponents || size < 1 + 2 * size_t(p[0]))
                    ThrowDamaged();
                for (uint32_t i = 0; i < p[0]; ++i) {
                    s.comp[i].td = p[2 + 2 * i] >> 4;
                    s.comp[i].ta = p[2 + 2 * i] & 15;
                    if (s.comp[i].td > 3 || s.comp[i].ta > 3)
                        ThrowDamaged();
                }
                scan = true;
                break;
            }
            default: break;
            }
        }
    }

    // The frame and its tables must be complete before any data is decoded.
    if (s.components == 0 || s.components > uint32_t(kMaxComponents))
        ThrowDamaged();
    if (s.precision != 8 && s.precision != 12)
        ThrowUnsupportedFrame();
    // The largest factors define the MCU size in pixels, 8 x hmax by 8 x vmax, to which smaller
    // components are stretched.
    s.hmax = s.vmax = 1;
    for (uint32_t i = 0; i < s.components; ++i) {
        const Component& c = s.comp[i];
        if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4)
            ThrowDamaged();
        s.hmax = std::max(s.hmax, c.h);
        s.vmax = std::max(s.vmax, c.v);
        // DecodeMcu dereferences these tables unchecked and relies on this test.
        if (!s.quantDefined[c.tq & 3] || !s.dcTables[c.td & 3] || s.dcTables[c.td & 3]->IsEmpty() ||
            !s.acTables[c.ta & 3] || s.acTables[c.ta & 3]->IsEmpty())
            ThrowDamaged();
    }
    // 8 bits give a maximum of 255 and a shift of 128.5, 12 bits 4095 and 2048.5.
    const uint32_t full = 1u << s.precision;
    s.maxval = float(full - 1);
    s.half = float(full + 1) / 2.0f;
    // Rounded up to whole MCUs: width 100 with hmax 2 gives (100 + 15) / 16 = 7 MCUs or 112
    // pixels. With three 8-bit components the stride is 336 bytes, of which 300 are delivered.
    s.mcusPerRow = uint32_t((uint64_t(s.width) + s.hmax * 8 - 1) / (s.hmax * 8));
    s.rowStride = size_t((uint64_t(s.mcusPerRow) * s.hmax * 8 * s.components * s.precision + 7) / 8);
    // Cleared because StoreSample reads back half of a byte when it packs 12-bit samples.
    s.mcuRows.assign(s.rowStride * s.vmax * 8, 0);
    for (uint32_t i = 0; i < s.components; ++i)
        s.blocks[i].assign(size_t(s.comp[i].h) * s.comp[i].v * 64, 0.0f);
    s.bitBuffer = 0;
    s.bitCount = 0;
    s.predictors.fill(0);
    s.restartCounter = 0;
    s.rowsDelivered = 0;
    // Below rowsDelivered, which makes the first ReadBytes decode an MCU row before it copies
    // anything.
    s.lastRowHeld = -1;
}

namespace {

// The entropy-coded bytes of a block, with markers taken out.
struct EntropyReader
{
    TiffJpegCodec::State& s;
    // Applied to entropy-coded bytes only; Reset reads the header bytes as they stand.
    const uint8_t* fillOrder;

    // Undoes byte stuffing: FF 00 yields the data byte FF, while FF D3 41 skips the restart marker
    // and yields 41. Once EOI is met, zeros are supplied without touching the input, so a block
    // that ends early still fills its rows.
    uint8_t NextByte()
    {
        if (s.endOfImage)
            return 0;
        for (;;) {
            const uint8_t b = fillOrder[s.input.Next()];
            if (b != 0xFF)
                return b;
            const uint8_t m = fillOrder[s.input.Next()];
            if (m == 0xD9) {
                // The end of the image reads as zeros from here on.
                s.endOfImage = true;
                return 0;
            }
            if (m >= 0xD0 && m <= 0xD7)
                continue; // restart marker
            return 0xFF;
        }
    }

    // Looks up eight bits at once, which settles codes of up to eight bits. Longer codes go on bit
    // by bit from the tree node the entry points to.
    int DecodeSymbol(const HuffmanTreeData& table)
    {
        if (s.bitCount < 8) {
            s.bitBuffer = (s.bitBuffer << 8) | NextByte();
            s.bitCount += 8;
        }
        // The cast drops bits that were already consumed but still stand higher in the buffer.
        const auto& entry = table.Lookup(uint8_t(s.bitBuffer >> (s.bitCount - 8)));
        if (entry.length != 0) {
            s.bitCount -= entry.length;
            return entry.value;
        }
        // The code is longer than eight bits, so all eight are used up before the walk begins.
        s.bitCount -= 8;
        const HuffmanTreeData::Node* node = entry.node;
        if (!node)
            ThrowDamaged();
        while (!node->IsLeaf()) {
            if (s.bitCount == 0) {
                s.bitBuffer = (s.bitBuffer << 8) | NextByte();
                s.bitCount = 8;
            }
            const int bit = int((s.bitBuffer >> (s.bitCount - 1)) & 1);
            --s.bitCount;
            node = node->child[bit];
            // A bit pattern with no code reads as symbol 0, which means a zero difference for DC
            // and the end of the block for AC.
            if (!node)
                return 0;
        }
        return node->value;
    }

    int32_t Receive(int k)
    {
        if (k == 0)
            return 0;
        // At most 16 bits are asked for, so fewer than 16 are held before the last byte is added,
        // and 23 bits fit the 32-bit buffer.
        while (s.bitCount < k) {
            s.bitBuffer = (s.bitBuffer << 8) | NextByte();
            s.bitCount += 8;
        }
        s.bitCount -= k;
        return int32_t((s.bitBuffer >> s.bitCount) & ((1u << k) - 1));
    }

    // JPEG stores negative values with a leading 0 bit. For k = 3 the bits 101 are 5, while 010
    // reads as 2 and becomes 2 - 8 + 1 = -5. EncodeBlock writes the matching form.
    int32_t ReceiveExtend(int k)
    {
        int32_t r = Receive(k);
        if (k > 0 && (r & (1 << (k - 1))) == 0)
            r = r - (1 << k) + 1;
        return r;
    }
};

// f = M F M^T in single precision, F in natural order, f row by row.
void InverseDct(const float* coefficients, float* samples)
{
    // Two passes, first over the column index u and then over v, take 1024 multiplications where
    // the direct double sum would take 4096.
    const auto& m = Detail::DctBasis();
    float tmp[64];
    for (int x = 0; x < 8; ++x)
        for (int v = 0; v < 8; ++v) {
            float sum = 0.0f;
            for (int u = 0; u < 8; ++u)
                sum += m[size_t(x)][size_t(u)] * coefficients[u * 8 + v];
            tmp[x * 8 + v] = sum;
        }
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            float sum = 0.0f;
            for (int v = 0; v < 8; ++v)
                sum += tmp[x * 8 + v] * m[size_t(y)][size_t(v)];
            samples[x * 8 + y] = sum;
        }
}

// F = M^T f M.
void ForwardDct(const float* samples, float* coefficients)
{
    // The same basis as in InverseDct with its indices exchanged, which is the transpose.
    const auto& m = Detail::DctBasis();
    float tmp[64];
    for (int u = 0; u < 8; ++u)
        for (int y = 0; y < 8; ++y) {
            float sum = 0.0f;
            for (int x = 0; x < 8; ++x)
                sum += m[size_t(x)][size_t(u)] * samples[x * 8 + y];
            tmp[u * 8 + y] = sum;
        }
    for (int u = 0; u < 8; ++u)
        for (int v = 0; v < 8; ++v) {
            float sum = 0.0f;
            for (int y = 0; y < 8; ++y)
                sum += tmp[u * 8 + y] * m[size_t(y)][size_t(v)];
            coefficients[u * 8 + v] = sum;
        }
}

// Undoes the level shift and rounds: 0.6 + 128.5 is cut to 129 and 0.3 + 128.5 to 128. The negated
// comparison also sends NaN to 0, which would otherwise reach an undefined conversion to integer.
inline uint32_t ClampSample(float s, float half, float maxval)
{
    const float t = s + half;
    if (!(t > 0.0f))
        return 0;
    return uint32_t(std::min(t, maxval));
}

// Decodes one MCU into s.blocks in the order of the coded data: component by component, and within
// each its h x v blocks row by row. The order cannot be changed, since the bits have no other
// structure.
void DecodeMcu(TiffJpegCodec::State& s, EntropyReader& reader)
{
    int32_t coefficients[64];
    float natural[64];
    for (uint32_t i = 0; i < s.components; ++i) {
        const Component& c = s.comp[i];
        const HuffmanTreeData& dc = *s.dcTables[c.td & 3];
        const HuffmanTreeData& ac = *s.acTables[c.ta & 3];
        const auto& q = s.quant[c.tq & 3];
        for (uint32_t b = 0; b < c.h * c.v; ++b) {
            std::fill(std::begin(coefficients), std::end(coefficients), 0);
            const int dcSize = reader.DecodeSymbol(dc);
            const int32_t diff = dcSize > 0 ? reader.ReceiveExtend(std::min(dcSize, 16)) : 0;
            // DC values are coded as differences from the previous block of the same component.
            // Adding as unsigned 16-bit values lets damaged data wrap instead of overflowing.
            s.predictors[i] = int16_t(uint16_t(uint16_t(s.predictors[i]) + uint16_t(diff)));
            coefficients[0] = s.predictors[i];
            for (int k = 1; k < 64;) {
                const int symbol = reader.DecodeSymbol(ac);
                if (symbol == 0)
                    break;
                // The high nibble is the number of zeros to skip, the low one the size of the
                // value. Symbol 0x32 at k = 1 stores a 2-bit value at 4 and goes on at 5. 0xF0
                // skips 15, stores a zero and so covers 16 places. The limit of 63 keeps damaged
                // runs inside the array.
                k = std::min(k + (symbol >> 4), 63);
                coefficients[k] = reader.ReceiveExtend(symbol & 15);
                if (k == 63)
                    break;
                ++k;
            }
            // Dequantizes while both arrays are still in zigzag order and moves each product to
            // its natural place.
            for (int z = 0; z < 64; ++z)
                natural[Detail::kZigzagToNatural[size_t(z)]] = float(coefficients[z]) * float(q[size_t(z)]);
            InverseDct(natural, s.blocks[i].data() + size_t(b) * 64);
        }
    }
}

// The sample of component i at MCU pixel (y, x): components with smaller
// factors are repeated over the pixels each of their samples covers.
inline float SampleAt(const TiffJpegCodec::State& s, uint32_t i, uint32_t y, uint32_t x)
{
    const Component& c = s.comp[i];
    // With vmax 2, a component with v = 1 maps pixel rows 4 and 5 to its row 2. A component with
    // full factors maps one to one and may run into its next block.
    const uint32_t sy = y * c.v / s.vmax;
    const uint32_t sx = x * c.h / s.hmax;
    return s.blocks[i][size_t((sy / 8) * c.h + sx / 8) * 64 + (sy % 8) * 8 + (sx % 8)];
}

// Whether three components are YCbCr to convert.
bool ConvertsYCbCr(const TiffJpegCodec::State& s)
{
    // A JFIF marker wins over an Adobe marker, and that over the directory. Without either marker
    // the data is converted unless PhotometricInterpretation is 2 (RGB) or the component ids spell
    // RGB.
    if (s.jfif)
        return true;
    if (s.adobe) {
        if (s.adobeTransform == 0)
            return false;
        if (s.adobeTransform == 1)
            return true;
        return s.photometric != 2;
    }
    return !(s.photometric == 2 || s.rgbIds);
}

void StoreSample(TiffJpegCodec::State& s, uint8_t* row, size_t sampleIndex, uint32_t value)
{
    if (s.precision == 8) {
        row[sampleIndex] = uint8_t(value);
        return;
    }
    // Two 12-bit samples share three bytes: 0xABC and 0xDEF are stored as AB CD EF. The middle
    // byte is merged, so that neither sample wipes out its neighbour's nibble.
    uint8_t* p = row + sampleIndex / 2 * 3;
    if (sampleIndex % 2 == 0) {
        p[0] = uint8_t(value >> 4);
        p[1] = uint8_t((p[1] & 0x0F) | ((value & 0x0F) << 4));
    } else {
        p[1] = uint8_t((p[1] & 0xF0) | ((value >> 8) & 0x0F));
        p[2] = uint8_t(value);
    }
}

// Turns the blocks of one MCU into pixels of mcuRows at the MCU's column. It has to run after each
// DecodeMcu, because the next MCU overwrites the blocks.
void OutputMcu(TiffJpegCodec::State& s, uint32_t mcu)
{
    const uint32_t n = s.components;
    const bool convert3 = n == 3 && ConvertsYCbCr(s);
    // Four components with Adobe transform 2 are YCCK. The first three convert like YCbCr and are
    // then inverted to give C, M and Y; the fourth is stored unchanged.
    const bool ycck = n == 4 && s.adobe && s.adobeTransform == 2 && !s.cmykIds;
    const float half = s.half, maxval = s.maxval;
    const bool scale = convert3 && s.scaleRanges && s.precision == 8;
    const std::array<float, 6>& k = s.ranges;
    for (uint32_t y = 0; y < s.vmax * 8; ++y) {
        uint8_t* row = s.mcuRows.data() + size_t(y) * s.rowStride;
        for (uint32_t x = 0; x < s.hmax * 8; ++x) {
            const size_t pixel = size_t(mcu) * s.hmax * 8 + x;
            const size_t base = pixel * n;
            float y0 = SampleAt(s, 0, y, x);
            if (n == 1) {
                StoreSample(s, row, base, ClampSample(y0, half, maxval));
                continue;
            }
            if (n == 2) {
                StoreSample(s, row, base, ClampSample(y0, half, maxval));
                StoreSample(s, row, base + 1, ClampSample(SampleAt(s, 1, y, x), half, maxval));
                continue;
            }
            float c1 = SampleAt(s, 1, y, x);
            float c2 = SampleAt(s, 2, y, x);
            if (scale) {
                // With black 16 and white 235 the offset is 112 and the factor 255 / 219. Code 16
                // arrives as -112 and becomes -128, code 235 arrives as 107 and becomes 127, the
                // full range.
                y0 = (y0 + k[0]) * k[1] - 128.0f;
                c1 = (c1 + k[2]) * k[3];
                c2 = (c2 + k[4]) * k[5];
            }
            uint32_t r, g, b;
            if (convert3 || ycck) {
                // The chroma values are still centred on zero, so the usual subtraction of 128 is
                // absent.
                r = ClampSample(y0 + 1.402f * c2, half, maxval);
                g = ClampSample(y0 - 0.34414f * c1 - 0.71414f * c2, half, maxval);
                b = ClampSample(y0 + 1.772f * c1, half, maxval);
                if (ycck) {
                    const auto top = uint32_t(maxval);
                    r = top - r;
                    g = top - g;
                    b = top - b;
                }
            } else {
                r = ClampSample(y0, half, maxval);
                g = ClampSample(c1, half, maxval);
                b = ClampSample(c2, half, maxval);
            }
            StoreSample(s, row, base, r);
            StoreSample(s, row, base + 1, g);
            StoreSample(s, row, base + 2, b);
            if (n == 4)
                StoreSample(s, row, base + 3, ClampSample(SampleAt(s, 3, y, x), half, maxval));
        }
    }
}

} // namespace

// Hands out rows from mcuRows and decodes the next MCU row when they run out. Bit position,
// predictors and row counters live in the state, so an image may be read over any number of calls
// after one Reset.
int32_t TiffJpegCodec::ReadBytes(void* buffer, int32_t n)
{
    State& s = *m_state;
    if (s.bytesPerRow == 0 || n <= 0 || s.mcuRows.empty())
        return 0;
    auto* out = static_cast<uint8_t*>(buffer);
    int32_t done = 0;
    EntropyReader reader{s, m_fillOrder};
    try {
        while (done < n) {
            if (s.rowsDelivered > s.lastRowHeld) {
                for (uint32_t m = 0; m < s.mcusPerRow; ++m) {
                    DecodeMcu(s, reader);
                    OutputMcu(s, m);
                    ++s.restartCounter;
                    // A restart interval begins with fresh predictors on a byte boundary. The
                    // decoder may have read one byte ahead, past the marker, and it belongs to the
                    // new interval. Only the odd bits are therefore dropped: of 14 held, 6 go and
                    // 8 stay.
                    if (s.restartInterval > 0 && s.restartCounter % s.restartInterval == 0) {
                        s.predictors.fill(0);
                        s.bitCount -= s.bitCount % 8;
                    }
                }
                s.lastRowHeld += int64_t(s.vmax) * 8;
            }
            // The position inside the buffer. With vmax 2 the second MCU row covers rows 16 to 31,
            // so row 16 gives 16 - (31 - 16 + 1) = 0.
            const int64_t row = s.rowsDelivered - (s.lastRowHeld - int64_t(s.vmax) * 8 + 1);
            // A request that ends within a row still counts that row as delivered, and its
            // remainder is lost. Callers have to ask for whole rows.
            const int32_t take = std::min<int32_t>(int32_t(s.bytesPerRow), n - done);
            std::memcpy(out + done, s.mcuRows.data() + size_t(row) * s.rowStride, size_t(take));
            done += take;
            ++s.rowsDelivered;
        }
    } catch (const FileFormatError&) {
        // A failure inside an MCU row gives up that whole row of MCUs; the count covers what was
        // copied before it.
        return done;
    }
    return done;
}

// ---- writing ----------------------------------------------------------------

namespace {

void PutBits(TiffJpegCodec::State& s, uint32_t bits, int length)
{
    if (length == 0)
        ThrowPlain("Invalid Huffman table entry");
    // Fewer than 8 bits are pending and at most 16 are added, so the 32-bit accumulator suffices.
    // The mask removes the sign bits of negative values.
    s.acc = (s.acc << length) | (bits & ((1u << length) - 1));
    s.accBits += length;
    while (s.accBits >= 8) {
        const auto byte = uint8_t(s.acc >> (s.accBits - 8));
        s.out.push_back(byte);
        // A zero is stuffed after each FF so that data cannot look like a marker; NextByte takes
        // it out again.
        if (byte == 0xFF)
            s.out.push_back(0);
        s.accBits -= 8;
    }
}

void PutSymbol(TiffJpegCodec::State& s, const EncodeTable& t, int symbol)
{
    PutBits(s, t.code[size_t(symbol)], t.length[size_t(symbol)]);
}

// Codes one 8 x 8 block: transform, quantize, the DC difference, then runs of zeros with the value
// that ends them. Blocks must arrive in the order DecodeMcu reads them, because each changes the
// predictor and appends to the same bit stream.
void EncodeBlock(TiffJpegCodec::State& s, uint32_t component, const float* samples)
{
    const Component& c = s.comp[component];
    const auto& q = s.quant[c.tq & 3];
    const EncodeTable& dcTable = s.enc[c.td == 0 ? 0 : 1];
    const EncodeTable& acTable = s.enc[c.ta == 0 ? 2 : 3];
    float f[64];
    ForwardDct(samples, f);
    int32_t coefficients[64];
    // The conversion to integer truncates towards zero, so -23 divided by 16 gives -1.
    for (int z = 0; z < 64; ++z)
        coefficients[z] = int32_t(f[Detail::kZigzagToNatural[size_t(z)]] / float(q[size_t(z)]));
    const int32_t diff = coefficients[0] - s.predictors[component];
    s.predictors[component] = int16_t(coefficients[0]);
    const int dcCategory = BitsOf(uint32_t(std::abs(diff)));
    if (dcCategory > 11)
        ThrowPlain("Bad DCT coefficient");
    PutSymbol(s, dcTable, dcCategory);
    // Subtracting one from a negative value yields its coded form in the low bits: -5 has category
    // 3, and -6 ends in 010, which ReceiveExtend turns back into -5.
    if (dcCategory > 0)
        PutBits(s, uint32_t(diff < 0 ? diff - 1 : diff), dcCategory);
    int run = 0;
    for (int k = 1; k < 64; ++k) {
        const int32_t v = coefficients[k];
        if (v == 0) {
            ++run;
            continue;
        }
        // An AC symbol has four bits for the run. A run of 20 is written as 0xF0, covering 16
        // zeros, followed by a symbol with run 4.
        while (run >= 16) {
            PutSymbol(s, acTable, 0xF0);
            run -= 16;
        }
        const int category = BitsOf(uint32_t(std::abs(v)));
        if (category > 10)
            ThrowPlain("Bad DCT coefficient");
        PutSymbol(s, acTable, run * 16 + category);
        PutBits(s, uint32_t(v < 0 ? v - 1 : v), category);
        run = 0;
    }
    // The end-of-block symbol is needed only when zeros trail. After a nonzero coefficient 63 the
    // decoder stops by itself.
    if (run > 0)
        PutSymbol(s, acTable, 0x00);
}

// Codes all MCUs of mcuRows, which must be filled over the whole stride and all vmax x 8 rows;
// ExtendRow and ExtendRows see to that at the edges.
void EncodeMcuRow(TiffJpegCodec::State& s)
{
    const uint32_t n = s.components;
    const uint32_t mcuWidth = s.hmax * 8, mcuHeight = s.vmax * 8;
    std::vector<float>& luma = s.blocks[0];
    float chroma[2][64];
    float samples[64];
    for (uint32_t m = 0; m < s.mcusPerRow; ++m) {
        const size_t column = size_t(m) * mcuWidth;
        auto pixel = [&](uint32_t y, uint32_t x) {
            return s.mcuRows.data() + size_t(y) * s.rowStride + (column + x) * n;
        };
        if (n != 3) {
            // Gray, and the four inks of CMYK: each component as stored.
            for (uint32_t i = 0; i < n; ++i)
                for (uint32_t by = 0; by < s.comp[i].v; ++by)
                    for (uint32_t bx = 0; bx < s.comp[i].h; ++bx) {
                        for (uint32_t y = 0; y < 8; ++y)
                            for (uint32_t x = 0; x < 8; ++x)
                                samples[y * 8 + x] = float(pixel(by * 8 + y, bx * 8 + x)[i]) - 128.0f;
                        EncodeBlock(s, i, samples);
                    }
            continue;
        }
        // Three samples: YCbCr, chroma averaged over the pixels of a sample.
        luma.assign(size_t(s.hmax) * s.vmax * 64, 0.0f);
        // Chroma is summed up below, so the sums of the previous MCU have to be cleared.
        std::fill(&chroma[0][0], &chroma[0][0] + 128, 0.0f);
        for (uint32_t y = 0; y < mcuHeight; ++y)
            for (uint32_t x = 0; x < mcuWidth; ++x) {
                const uint8_t* p = pixel(y, x);
                const float r = p[0], g = p[1], b = p[2];
                // The same block layout as SampleAt reads: with hmax 2, pixel (9, 3) lies in block
                // 2 at position 1 x 8 + 3 = 11.
                const size_t at = size_t((y / 8) * s.hmax + x / 8) * 64 + (y % 8) * 8 + (x % 8);
                luma[at] = 0.299f * r + 0.587f * g + 0.114f * b - 128.0f;
                // All pixels that fall on one chroma sample add to it, hmax x vmax of them, and
                // the division by cover turns the sum into their mean.
                const size_t c = size_t(y / s.vmax) * 8 + x / s.hmax;
                chroma[0][c] += -0.16874f * r - 0.33126f * g + 0.5f * b;
                chroma[1][c] += 0.5f * r - 0.41869f * g - 0.08131f * b;
            }
        const float cover = float(s.hmax * s.vmax);
        for (int i = 0; i < 64; ++i) {
            chroma[0][i] /= cover;
            chroma[1][i] /= cover;
        }
        // Y blocks first, then Cb and Cr, the order announced by the frame and scan headers.
        for (uint32_t b = 0; b < s.hmax * s.vmax; ++b)
            EncodeBlock(s, 0, luma.data() + size_t(b) * 64);
        EncodeBlock(s, 1, chroma[0]);
        EncodeBlock(s, 2, chroma[1]);
    }
}

// Columns of a buffered row beyond the block's width repeat its last pixel,
// so that the blocks and chroma averages at the right edge see image
// content rather than zeros or an earlier row's bytes.
void ExtendRow(TiffJpegCodec::State& s, uint8_t* row, size_t taken)
{
    const size_t n = s.components;
    // Without a single whole pixel there is nothing to repeat.
    if (taken < n)
        return;
    const size_t last = (taken / n - 1) * n;
    for (size_t at = last + n; at + n <= s.rowStride; at += n)
        std::memcpy(row + at, row + last, n);
}

// Rows of the final MCU row beyond the rows written repeat the last row
// written, for the same reason at the bottom edge.
void ExtendRows(TiffJpegCodec::State& s)
{
    const int64_t rows = int64_t(s.vmax) * 8;
    // Rows held in the current MCU row. With vmax 1 and 10 rows written the last index is 15, so
    // 10 - (15 - 8 + 1) = 2 rows are held and the second is copied into the other six.
    const int64_t held = s.rowsWritten - (s.lastRowIndex - rows + 1);
    if (held <= 0 || held >= rows)
        return;
    const uint8_t* last = s.mcuRows.data() + size_t(held - 1) * s.rowStride;
    for (int64_t r = held; r < rows; ++r)
        std::memcpy(s.mcuRows.data() + size_t(r) * s.rowStride, last, s.rowStride);
}

void Flush(TiffJpegCodec::State& s, BaseReadWrite* owner)
{
    if (!s.out.empty())
        owner->WriteRawBytes(s.out.data(), int64_t(s.out.size()));
    s.out.clear();
}

} // namespace

// A strip is coded as a tile as wide as the image.
void TiffJpegCodec::BeginStrip(uint32_t rows) { BeginTile(m_width, rows); }

void TiffJpegCodec::BeginTile(uint32_t width, uint32_t rows)
{
    State& s = *m_state;
    // A codec built for reading has no block header to write.
    if (!s.writing)
        return;
    s.width = width;
    s.height = rows;
    const uint32_t n = s.components;
    // The writer takes 8-bit samples, so a pixel is n bytes.
    s.bytesPerRow = width * n;
    s.mcusPerRow = (width + s.hmax * 8 - 1) / (s.hmax * 8);
    s.rowStride = size_t(s.mcusPerRow) * s.hmax * 8 * n;
    if (s.mcuRows.size() != s.rowStride * s.vmax * 8)
        s.mcuRows.assign(s.rowStride * s.vmax * 8, 0);
    s.out.clear();
    auto byte = [&s](int v) { s.out.push_back(uint8_t(v)); };
    auto word = [&](int v) {
        byte(v >> 8);
        byte(v & 0xFF);
    };
    word(0xFFD8);
    // The length 14 counts itself, five letters, a 16-bit version, two 16-bit flag fields and the
    // transform byte. Transform 0 declares the components stored without conversion.
    if (s.adobeOut) {
        word(0xFFEE);
        word(14);
        for (char ch : {'A', 'd', 'o', 'b', 'e'})
            byte(ch);
        word(100);
        word(0);
        word(0);
        byte(0);
    }
    word(0xFFC0);
    // The length itself (2), precision, height, width and count (6), then three bytes per
    // component: 17 for three components.
    word(int(8 + 3 * n));
    byte(8);
    word(int(rows));
    word(int(width));
    byte(int(n));
    for (uint32_t i = 0; i < n; ++i) {
        byte(int(i + 1));
        byte(int(s.comp[i].h * 16 + s.comp[i].v));
        byte(int(s.comp[i].tq));
    }
    word(0xFFDA);
    word(int(6 + 2 * n));
    byte(int(n));
    for (uint32_t i = 0; i < n; ++i) {
        byte(int(i + 1));
        byte(int(s.comp[i].td * 16 + s.comp[i].ta));
    }
    // Coefficients 0 to 63 in one pass without successive approximation, the fixed values of a
    // sequential scan.
    byte(0);
    byte(63);
    byte(0);
    Flush(s, m_owner);
    // Each block is decoded on its own after a Reset, so predictors and pending bits may not carry
    // over from the block before.
    s.predictors.fill(0);
    s.acc = 0;
    s.accBits = 0;
    s.rowsWritten = 0;
    s.partialRow = false;
    s.lastRowIndex = int64_t(s.vmax) * 8 - 1;
}

int32_t TiffJpegCodec::WriteBytes(const void* data, int32_t n)
{
    State& s = *m_state;
    // Without an encoder set up, the bytes go to the stream as they are.
    if (!s.writing)
        return TiffCodec::WriteBytes(data, n);
    if (n <= 0 || s.bytesPerRow == 0)
        return n;
    const auto* in = static_cast<const uint8_t*>(data);
    // The data is cut into rows from its start, so each call has to begin at a row boundary. A
    // shorter last piece counts as a full row and is completed by ExtendRow.
    for (int32_t at = 0; at < n; at += int32_t(s.bytesPerRow)) {
        const int32_t take = std::min<int32_t>(int32_t(s.bytesPerRow), n - at);
        // The slot in the buffer: with vmax 1, row 8 comes after lastRowIndex has moved to 15 and
        // gets 8 + 8 - 15 - 1 = 0.
        const int64_t row = int64_t(s.vmax) * 8 + s.rowsWritten - s.lastRowIndex - 1;
        std::memcpy(s.mcuRows.data() + size_t(row) * s.rowStride, in + at, size_t(take));
        ExtendRow(s, s.mcuRows.data() + size_t(row) * s.rowStride, size_t(take));
        ++s.rowsWritten;
        // rowsWritten is already a count here; exceeding the last index means that all rows of the
        // MCU row are present.
        if (s.rowsWritten > s.lastRowIndex) {
            EncodeMcuRow(s);
            s.lastRowIndex += int64_t(s.vmax) * 8;
            s.partialRow = false;
        } else {
            s.partialRow = true;
        }
    }
    Flush(s, m_owner);
    return n;
}

// Has to be called once per block after its last row. Without it a partial MCU row, the pending
// bits and the EOI marker would be missing from the stream.
int32_t TiffJpegCodec::Finish()
{
    State& s = *m_state;
    if (!s.writing)
        return 0;
    if (s.partialRow) {
        ExtendRows(s);
        EncodeMcuRow(s);
        s.partialRow = false;
    }
    // Seven 1-bits complete a partly filled last byte; bits that complete
    // no byte are dropped.
    PutBits(s, 0x7F, 7);
    s.accBits = 0;
    s.acc = 0;
    // Appended directly, since PutBits would stuff a zero after the FF and destroy the marker.
    s.out.push_back(0xFF);
    s.out.push_back(0xD9);
    Flush(s, m_owner);
    return 0;
}

} // namespace Zorpa::Document::FileFormat::Codecs
