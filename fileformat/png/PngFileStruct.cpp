// PNG chunk reading and writing: the chunk index, the header and ancillary
// chunks, the IDAT stream in both directions. See PngFileStruct.h. The
// colour profile chunks live in PngProfile.cpp, the pixel stages in
// PngUnpack.cpp and PngWriteImage.cpp.
#include "fileformat/png/PngFileStruct.h"

#include "fileformat/ReaderLimits.h"
#include "fileformat/ReaderParts.h"
#include "fileformat/io/BaseCodec.h"

#include <QCoreApplication>
#include <QIODevice>

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace Zorpa::Document::FileFormat {

namespace {

// Reads and writes the chunk structure of a PNG file. For reading, ReadChunkIndex must run first:
// it walks the file once, notes where the chunks lie and decodes header, palette and resolution,
// after which the other readers find their chunk through the index. The compressed image data goes
// through ReadRawBytes and WriteRawBytes, which join the IDAT chunks into one stream or cut the
// stream into chunks, while the other chunks use the base class calls directly. Both directions
// keep runningCrc between calls; reading also keeps the bytes left in the current chunk. Writing
// is sequential, so the caller sets the order of chunks and must flush the image data before the
// end chunk.
QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }
[[noreturn]] void Fail(const char* text) { throw FileFormatError(Tr(text)); }
// "headline [section] what".
[[noreturn]] void Fail(const char* text, const QString& section, const QString& what)
{
    throw PartError(Tr(text), section, what);
}

// A chunk type as its four letters ("IHDR"), bytes outside printable ASCII
// as \xNN.
QString ChunkName(uint32_t type)
{
    QString name;
    // The first letter sits in the highest byte, so the shifts run downwards: 0x49484452 gives
    // "IHDR", and a byte of 7 gives "\x07".
    for (int shift = 24; shift >= 0; shift -= 8) {
        const uint8_t c = uint8_t(type >> shift);
        if (c >= 0x20 && c < 0x7F)
            name += QLatin1Char(char(c));
        else
            name += QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
    }
    return name;
}

// The section of a chunk known only by its place: "Chunk at 1234".
QString ChunkAt(uint64_t p) { return Tr("Chunk at %1").arg(p); }

// Calls can be chained: passing the result of one block as the start for the next gives the CRC of
// both blocks in a row. A new sum starts from 0.
uint32_t Crc(uint32_t crc, const void* data, size_t n)
{
    return uint32_t(crc32(crc, static_cast<const Bytef*>(data), uInt(n)));
}

// A chunk's CRC covers its type and data but not its length, so this value is the start for
// summing the data.
uint32_t CrcOfType(uint32_t type)
{
    const uint8_t t[4] = {uint8_t(type >> 24), uint8_t(type >> 16), uint8_t(type >> 8), uint8_t(type)};
    return Crc(0, t, 4);
}

uint32_t BigEndian32(const uint8_t* p)
{
    // The bytes are widened before the shift, since a byte of 0x80 or more shifted by 24 would not
    // fit a signed int.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint16_t BigEndian16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

// The longest chunk the standard allows.
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFFu;
// The iTXt chunks looked at for the XMP packet, and the largest packet.
constexpr size_t kMaxTextChunks = 64;
// Applies twice in ReadXmp: to the length of the stored chunk, and to the text after inflating,
// where a small chunk could grow far larger.
constexpr uint32_t kMaxXmpBytes = 16u << 20;

} // namespace

PngFileStruct::PngFileStruct(QIODevice* device)
    : BaseReadWrite(device, BigEndian), outputBuffer(size_t(kOutputBufferSize), 0)
{
    outputBuffer.clear(); // capacity stays: appending never reallocates
}

PngFileStruct::~PngFileStruct()
{
    // A codec released by the base destructor would reach the base's raw
    // write, bypassing the IDAT framing of this class: release it here.
    try {
        // Releasing the codec may still write and so may throw; an exception leaving a destructor
        // would end the program.
        SetCodec(nullptr);
    } catch (...) {}
}

// --------------------------------------------------------------------------
// Chunk index and header

void PngFileStruct::ReadChunkIndex()
{
    chunkIndex.clear();
    idatPositions.clear();
    textPositions.clear();
    // The signature is stepped over, not compared; the callers have done that with CheckSignature.
    if (!Seek(8))
        Fail("Read error!", Tr("Signature"), Tr("the file ends inside its 8 bytes"));
    const int64_t size = Size();
    // The 12 bytes are length, type and CRC of 4 bytes each. The sum is taken in 64 bits so that a
    // large length can't wrap. An IHDR chunk at 8 with 13 bytes of data ends at 33.
    auto chunkEnd = [](uint64_t p, uint32_t length) { return p + 12 + uint64_t(length); };

    uint64_t p = uint64_t(Pos());
    uint32_t length = 0, type = 0;
    // The length and type of the chunk at p; the end of the data inside them
    // is "Read error!" with the place.
    auto readChunkHead = [&] {
        InPartWith(
            ChunkAt(p), [] { return Tr("the file ends inside the chunk's length and type"); },
            [&] {
                length = ReadUInt32();
                type = ReadUInt32();
            });
    };
    readChunkHead();
    // Chunks before the header are passed over; only CgBI counts.
    while (type != PngChunk("IHDR")) {
        if (type == PngChunk("CgBI") && chunkIndex.find(type) == chunkIndex.end())
            chunkIndex.emplace(type, p);
        // A chunk that ends exactly at the end of the file is refused too, because another chunk
        // has to follow it.
        if (length > kMaxChunkLength || chunkEnd(p, length) >= uint64_t(size) || !Seek(int64_t(chunkEnd(p, length))))
            Fail("Read error!", ChunkAt(p),
                 Tr("the %1 chunk of %2 bytes runs past the end of the file before any IHDR chunk")
                     .arg(ChunkName(type))
                     .arg(length));
        p = uint64_t(Pos());
        readChunkHead();
    }
    chunkIndex.emplace(type, p);
    // The image data is one run of IDAT chunks; data split by other chunks
    // is a damaged file (the standard forbids it and other readers refuse it).
    bool inData = false, dataEnded = false;
    // When the IHDR chunk itself runs too far, the walk is skipped and the missing IDAT is
    // reported below.
    if (length <= kMaxChunkLength && chunkEnd(p, length) < uint64_t(size) && Seek(int64_t(chunkEnd(p, length)))) {
        while (Pos() < size) {
            p = uint64_t(Pos());
            readChunkHead();
            if (type == PngChunk("IDAT")) {
                // Two flags track the run: IDAT, IDAT, tEXt is accepted, but one more IDAT after
                // that fails, since dataEnded was set by the tEXt chunk.
                if (dataEnded)
                    Fail("IDAT chunks are not consecutive!");
                inData = true;
            } else if (inData) {
                inData = false;
                dataEnded = true;
            }
            // Only the first chunk of a type is ever read, so later ones are
            // not recorded: the index stays small whatever the file holds.
            // Every IDAT position is kept, in file order.
            if (type == PngChunk("IDAT"))
                idatPositions.push_back(p);
            // The iTXt positions are kept apart from the index, which holds only the first of a
            // type, because the XMP packet may be in a later one.
            if (type == PngChunk("iTXt") && textPositions.size() < kMaxTextChunks)
                textPositions.push_back(p);
            if (chunkIndex.find(type) == chunkIndex.end())
                chunkIndex.emplace(type, p);
            // Leaves before the length test below, which would refuse the end chunk for ending
            // where the file ends.
            if (type == PngChunk("IEND"))
                break;
            // A chunk that claims more than the file holds ends the walk; what
            // it held is unusable, and the missing IEND says so below.
            if (length > kMaxChunkLength || chunkEnd(p, length) >= uint64_t(size) ||
                !Seek(int64_t(chunkEnd(p, length))))
                break;
        }
    }
    if (chunkIndex.find(PngChunk("IDAT")) == chunkIndex.end())
        Fail("Missing 'IDAT' chunk!");
    if (chunkIndex.find(PngChunk("IEND")) == chunkIndex.end())
        Fail("Missing 'IEND' chunk!");

    // These three seek through the finished index. A resolution that is missing or unusable is no
    // error and leaves the fields as they were.
    ReadHeader();
    ReadPalette();
    ReadResolution();
    cgbi = chunkIndex.find(PngChunk("CgBI")) != chunkIndex.end();

    // Tested before the colour bit because colour type 3 carries both bits.
    if (colorType & kPaletteBit) {
        samplesPerPixel = 1;
        // A palette that is an even ramp from black to white makes the image grey. A profile or
        // chromaticity chunk rules this out and keeps it RGB, as does a missing palette.
        bool gray = chunkIndex.find(PngChunk("iCCP")) == chunkIndex.end() &&
                    chunkIndex.find(PngChunk("cHRM")) == chunkIndex.end() && !palette.empty();
        if (gray) {
            const uint32_t levels = bitDepth >= 8 ? 256u : (1u << bitDepth);
            // A palette may hold fewer entries than the depth allows; only those present are
            // compared.
            const uint32_t n = std::min<uint32_t>(levels, uint32_t(palette.size()));
            const uint32_t maxSample = ((1u << std::min<int>(bitDepth, 8)) - 1u) % 256u;
            // The ramp's spacing: with 2 bits the largest sample is 3 and the step 85, so the
            // entries must be 0, 85, 170 and 255. With 1 bit the step is 255, with 8 bits it is 1.
            const uint32_t step = maxSample ? 255u / maxSample : 1u;
            for (uint32_t i = 0; i < n && gray; ++i) {
                const uint32_t v = i * step;
                gray = palette[i][0] == v && palette[i][1] == v && palette[i][2] == v;
            }
        }
        colorModel = gray ? kModelGray : kModelRGB;
    } else if (colorType & kColorBit) {
        samplesPerPixel = 3;
        colorModel = kModelRGB;
    } else {
        samplesPerPixel = 1;
        colorModel = kModelGray;
    }
    // Counts alpha stored with each pixel only, giving 2 for grey and 4 for RGB. A tRNS chunk does
    // not change the number.
    if (colorType & kAlphaBit)
        ++samplesPerPixel;
    // Samples of 1, 2 and 4 bits are given 8-bit channels.
    channelType = bitDepth == 16 ? kType16 : kType8;

    // Puts the IDAT stream back to its start, so the next ReadRawBytes opens the first IDAT chunk.
    nextIdat = 0;
    count = 0;
    m_idatFailed = false;
    CheckLimits();
}

bool PngFileStruct::SeekChunk(uint32_t type, uint32_t& length)
{
    // False means only that the file has no such chunk; a position that can't be reached or a cut
    // length throws. On success the device stands at the type field, where ReadChunkData has to
    // begin because the CRC includes the type.
    const auto it = chunkIndex.find(type);
    if (it == chunkIndex.end())
        return false;
    // Remembered for the error texts of ReadChunkData, which is not told which chunk it reads.
    m_chunkName = ChunkName(type);
    if (!Seek(int64_t(it->second)))
        Fail("Read error!", m_chunkName, Tr("the chunk at %1 lies past the end of the file").arg(it->second));
    length = InPart(m_chunkName, [&] { return ReadUInt32(); });
    return true;
}

bool PngFileStruct::ReadChunkData(uint32_t length, QByteArray& data)
{
    // Type, data and CRC must all be there before anything is allocated.
    const auto cut = [&] {
        Fail("Read error!", m_chunkName, Tr("the file ends inside the chunk's %1 bytes of data").arg(length));
    };
    // The 8 bytes are the type, still unread here, and the CRC. The length limit also keeps the
    // conversion to int below in range.
    if (length > kMaxChunkLength || int64_t(length) + 8 > Remaining())
        cut();
    uint8_t type[4];
    if (BaseReadWrite::ReadRawBytes(type, 4) != 4)
        cut();
    data.resize(int(length));
    if (length && BaseReadWrite::ReadRawBytes(data.data(), length) != int64_t(length))
        cut();
    const uint32_t crc = Crc(Crc(0, type, 4), data.constData(), length);
    // A wrong CRC is returned, not thrown, so the caller decides: ReadHeader refuses the file,
    // while the readers of optional chunks pass over the chunk. The data has been filled in either
    // case.
    return InPart(m_chunkName, Tr("the file ends inside the chunk's CRC"), [&] { return ReadUInt32(); }) == crc;
}

void PngFileStruct::ReadHeader()
{
    uint32_t length = 0;
    if (!SeekChunk(PngChunk("IHDR"), length))
        Fail("Read error!", QStringLiteral("IHDR"), Tr("the file has no IHDR chunk"));
    // The fixed length is what allows the reads up to d[12] below.
    if (length != 13)
        Fail("Damaged file!", QStringLiteral("IHDR"), Tr("the chunk holds %1 bytes, not 13").arg(length));
    QByteArray data;
    // The result is held back until the end, so a bad field is reported by its own message before
    // the general CRC error.
    const bool crcOk = ReadChunkData(length, data);
    const auto* d = reinterpret_cast<const uint8_t*>(data.constData());
    width = BigEndian32(d);
    height = BigEndian32(d + 4);
    bitDepth = d[8];
    colorType = d[9];
    compressionMethod = d[10];
    filterMethod = d[11];
    interlaceMethod = d[12];
    if (width == 0)
        Fail("Image width is zero!");
    if (height == 0)
        Fail("Image height is zero!");
    if (bitDepth != 1 && bitDepth != 2 && bitDepth != 4 && bitDepth != 8 && bitDepth != 16)
        Fail("Invalid bit depth!");
    if (colorType != 0 && colorType != 2 && colorType != 3 && colorType != 4 && colorType != 6)
        Fail("Invalid color type!");
    // The standard allows only these pairs; anything else (a 16-bit palette,
    // a 4-bit RGB image) is a damaged header, and other readers refuse it too.
    const bool pairOk = colorType == 0 || (colorType == 3 ? bitDepth <= 8 : bitDepth >= 8);
    if (!pairOk)
        Fail("Invalid bit depth!");
    if (compressionMethod != 0)
        Fail("Unknown compression method!");
    if (filterMethod != 0)
        Fail("Unknown filter method!");
    if (interlaceMethod > 1)
        Fail("Unknown interlace method!");
    if (!crcOk)
        Fail("CRC error!", QStringLiteral("IHDR"), Tr("the stored CRC does not match the chunk"));
}

void PngFileStruct::CheckLimits() const
{
    const ReaderLimits& limits = ReaderLimits::Default();
    // The sides are tested first, and CheckedMul guards the product against overflow.
    // ReadChunkIndex calls this as its last step, so an image that is too large is refused before
    // pixel decoding starts.
    int64_t pixels = 0;
    if (int64_t(width) > limits.maxSide || int64_t(height) > limits.maxSide ||
        !CheckedMul(int64_t(width), int64_t(height), pixels) || pixels > limits.maxPixels)
        throw LimitError("IHDR",
                         QCoreApplication::translate("FileFormat", "image too large: %1 x %2").arg(width).arg(height));
}

void PngFileStruct::ReadPalette()
{
    palette.clear();
    uint32_t length = 0;
    // No palette is not an error here; it stays empty, and ReadChunkIndex then treats a palette
    // image as RGB.
    if (!SeekChunk(PngChunk("PLTE"), length))
        return;
    // 768 is 256 entries of 3 bytes, and it is also what the fixed buffer below can hold after the
    // type.
    if (length > 768)
        Fail("Invalid palette size!");
    // Rounds down: a length of 10 gives 3 entries, so 4 + 9 bytes are read and the CRC is taken
    // from the tenth data byte onwards.
    const uint32_t entries = length / 3;
    uint8_t bytes[4 + 768];
    const int64_t want = 4 + int64_t(entries) * 3;
    if (BaseReadWrite::ReadRawBytes(bytes, want) != want)
        Fail("Read error!", QStringLiteral("PLTE"), Tr("the file ends inside the %1 palette entries").arg(entries));
    palette.resize(entries);
    for (uint32_t i = 0; i < entries; ++i)
        palette[i] = {bytes[4 + 3 * i], bytes[5 + 3 * i], bytes[6 + 3 * i]};
    // The CRC is taken where the entries end: stray bytes of a length that is
    // not a multiple of 3 are read as the CRC and make it fail.
    if (InPart(QStringLiteral("PLTE"), Tr("the file ends inside the chunk's CRC"), [&] { return ReadUInt32(); }) !=
        Crc(0, bytes, size_t(want)))
        Fail("CRC error!", QStringLiteral("PLTE"), Tr("the stored CRC does not match the chunk"));
}

bool PngFileStruct::ReadResolution()
{
    uint32_t length = 0;
    if (!SeekChunk(PngChunk("pHYs"), length) || length != 9)
        return false;
    QByteArray data;
    // Testing the remaining bytes first turns a cut chunk into a plain false; ReadChunkData would
    // throw for it. The readers of time, EXIF and background do the same.
    if (int64_t(length) + 8 > Remaining() || !ReadChunkData(length, data))
        return false;
    const auto* d = reinterpret_cast<const uint8_t*>(data.constData());
    const uint32_t x = BigEndian32(d), y = BigEndian32(d + 4);
    // Only unit 1, the metre, gives a real resolution; unit 0 states no more than the ratio of the
    // axes.
    if (x == 0 || y == 0 || d[8] != 1)
        return false;
    // Per metre to per inch: 2835 becomes 72.009.
    xResolution = x * 0.0254;
    yResolution = y * 0.0254;
    return true;
}

bool PngFileStruct::ReadTime()
{
    // The date is optional, so an error while reading it is turned into false and does not stop
    // the load.
    try {
        uint32_t length = 0;
        if (!SeekChunk(PngChunk("tIME"), length) || length != 7)
            return false;
        QByteArray data;
        if (int64_t(length) + 8 > Remaining() || !ReadChunkData(length, data))
            return false;
        const auto* d = reinterpret_cast<const uint8_t*>(data.constData());
        const QDate date(BigEndian16(d), d[2], d[3]);
        const QTime time(d[4], d[5], d[6], 0);
        // The standard keeps tIME in UTC; the document's date is local time.
        const QDateTime dt(date, time, Qt::UTC);
        // QTime refuses second 60, so a leap second, which PNG permits, leaves the image without a
        // date. The field is set only after all checks pass.
        if (!date.isValid() || !time.isValid() || !dt.isValid())
            return false;
        fileDate = dt.toLocalTime();
        return true;
    } catch (const FileFormatError&) {
        return false;
    }
}

bool PngFileStruct::ReadExif(QByteArray& tiff)
{
    try {
        uint32_t length = 0;
        // 8 bytes is the size of a TIFF header, the least that could be read as one; above 16 MiB
        // the chunk is ignored.
        if (!SeekChunk(PngChunk("eXIf"), length) || length < 8 || length > (16u << 20))
            return false;
        // The array may already hold bytes when the CRC turns out wrong, so the caller must go by
        // the result and not by its content.
        if (int64_t(length) + 8 > Remaining() || !ReadChunkData(length, tiff))
            return false;
        return true;
    } catch (const FileFormatError&) {
        return false;
    }
}

bool PngFileStruct::ReadXmp(QByteArray& packet)
{
    // With the NUL included, a longer keyword that merely begins with these letters does not
    // match.
    static const QByteArray kKeyword("XML:com.adobe.xmp", 18); // with its NUL
    packet.clear();
    for (const uint64_t at : textPositions) {
        try {
            m_chunkName = ChunkName(PngChunk("iTXt"));
            if (!Seek(int64_t(at)))
                continue;
            const uint32_t length = ReadUInt32();
            // Four bytes must follow the keyword: flag, method and the two NULs, so 22 is the
            // least length. This also covers the two bytes read at 18 and 19 below.
            if (length < uint32_t(kKeyword.size()) + 4 || length > kMaxXmpBytes)
                continue;
            QByteArray data;
            // A chunk with another keyword or a wrong CRC is passed over and the search goes on,
            // but once the keyword has matched, a bad layout ends it.
            if (!ReadChunkData(length, data) || !data.startsWith(kKeyword))
                continue;
            // Compression flag and method, then the language tag and the
            // translated keyword, each ending in NUL, then the text.
            const char flag = data[kKeyword.size()], method = data[kKeyword.size() + 1];
            // With both texts empty, the language tag ends at byte 20 and the translated keyword
            // at 21, so the packet starts at 22.
            const int language = data.indexOf('\0', kKeyword.size() + 2);
            const int translated = language < 0 ? -1 : data.indexOf('\0', language + 1);
            if (translated < 0 || method != 0 || (flag != 0 && flag != 1))
                return false;
            const QByteArray text = data.mid(translated + 1);
            if (flag == 0)
                packet = text;
            else if (!InflateBuffer(text, false, packet, kMaxXmpBytes, false))
                return false;
            // An XMP chunk with no text counts as none.
            return !packet.isEmpty();
        } catch (const FileFormatError&) {
            return false;
        }
    }
    return false;
}

bool PngFileStruct::ReadTransparency()
{
    uint32_t length = 0;
    if (!SeekChunk(PngChunk("tRNS"), length))
        return false;
    uint8_t type[4];
    if (Remaining() < 4 || BaseReadWrite::ReadRawBytes(type, 4) != 4)
        return false;
    // The type is summed here by hand because ReadChunkData is not used: the number of bytes read
    // depends on the colour type, not only on the length.
    uint32_t crc = Crc(0, type, 4);
    uint8_t key[6];
    if (colorType & kPaletteBit) {
        // Only the CRC's 4 bytes are added, as the type has been read already. The test comes
        // before the resize, so a false length can't ask for more memory than the file has bytes.
        if (length > kMaxChunkLength || int64_t(length) + 4 > Remaining())
            return false;
        paletteAlpha.resize(length);
        if (length && BaseReadWrite::ReadRawBytes(paletteAlpha.data(), length) != int64_t(length))
            return false;
        crc = Crc(crc, paletteAlpha.data(), length);
    } else if (colorType & kColorBit) {
        if (BaseReadWrite::ReadRawBytes(key, 6) != 6)
            return false;
        // The key values take two bytes each whatever the bit depth.
        transparentRed = BigEndian16(key);
        transparentGreen = BigEndian16(key + 2);
        transparentBlue = BigEndian16(key + 4);
        crc = Crc(crc, key, 6);
    } else {
        if (BaseReadWrite::ReadRawBytes(key, 2) != 2)
            return false;
        transparentGray = BigEndian16(key);
        crc = Crc(crc, key, 2);
    }
    // The CRC is read where the values end, so a chunk of the wrong length
    // for its colour type fails here and is ignored.
    uint8_t stored[4];
    if (BaseReadWrite::ReadRawBytes(stored, 4) != 4 || BigEndian32(stored) != crc) {
        // Drops the alphas read from a chunk that failed. The grey and RGB keys are not reset, so
        // they count only after a true result.
        paletteAlpha.clear();
        return false;
    }
    return true;
}

bool PngFileStruct::ReadBackground()
{
    try {
        uint32_t length = 0;
        // The length alone selects the form: 1 byte is a palette index, 2 a grey value and 6 an
        // RGB colour. The colour type is not consulted.
        if (!SeekChunk(PngChunk("bKGD"), length) || (length != 1 && length != 2 && length != 6))
            return false;
        QByteArray data;
        if (int64_t(length) + 8 > Remaining() || !ReadChunkData(length, data))
            return false;
        const auto* d = reinterpret_cast<const uint8_t*>(data.constData());
        if (length == 1) {
            backgroundIndex = d[0];
        } else if (length == 2) {
            backgroundGray = BigEndian16(d);
        } else {
            backgroundRed = BigEndian16(d);
            backgroundGreen = BigEndian16(d + 2);
            backgroundBlue = BigEndian16(d + 4);
        }
        return true;
    } catch (const FileFormatError&) {
        return false;
    }
}

// --------------------------------------------------------------------------
// The IDAT stream

int64_t PngFileStruct::ReadRawBytes(void* buffer, int64_t want)
{
    // Delivers the data of all IDAT chunks as one stream; a result below want means the data has
    // ended. With chunks of 100 and 50 bytes and a request for 120, the first gives 100 and has
    // its CRC checked, the second gives 20, and count stays at 30 for the next call.
    auto* dst = static_cast<uint8_t*>(buffer);
    int64_t delivered = 0;
    while (delivered < want && !m_idatFailed) {
        if (count == 0) {
            if (nextIdat >= idatPositions.size())
                break;
            const int64_t at = int64_t(idatPositions[nextIdat++]);
            const QString section = idatSection();
            // Chunks that follow each other need no seek. The seek matters for the first chunk, or
            // when another reader has moved the device.
            if (Pos() != at && !Seek(at))
                Fail("Read error!", section, Tr("the chunk at %1 lies past the end of the file").arg(at));
            uint32_t type = 0;
            InPart(section, Tr("the file ends inside the chunk's length and type"), [&] {
                count = ReadUInt32();
                type = ReadUInt32();
            });
            runningCrc = CrcOfType(type);
            // An empty IDAT chunk is legal. Its CRC is checked here and the next one opened, since
            // a read of 0 bytes further down would be taken for the end of the data.
            if (count == 0) {
                if (InPart(section, Tr("the file ends inside the chunk's CRC"), [&] { return ReadUInt32(); }) !=
                    runningCrc)
                    Fail("CRC error!", section, Tr("the stored CRC does not match the chunk"));
                continue;
            }
        }
        // Never asks beyond the current chunk, so its CRC is not delivered as image data. With
        // bytes left in a chunk nothing seeks, so the device must still be where the last call
        // left it.
        const int64_t ask = std::min<int64_t>(want - delivered, count);
        const int64_t got = DeviceRead(dst + delivered, ask);
        if (got <= 0) {
            // The data ends inside the chunk (a damaged length): the stream
            // ends here, and nothing of the failed read counts.
            m_idatFailed = true;
            break;
        }
        runningCrc = Crc(runningCrc, dst + delivered, size_t(got));
        count -= uint32_t(got);
        delivered += got;
        // The check comes as soon as the chunk's last byte is read, so a chunk's final bytes are
        // not returned before its CRC has matched.
        if (count == 0 && InPartWith(
                              idatSection(), [] { return Tr("the file ends inside the chunk's CRC"); },
                              [&] { return ReadUInt32(); }) != runningCrc)
            Fail("CRC error!", idatSection(), Tr("the stored CRC does not match the chunk"));
    }
    return delivered;
}

// nextIdat has moved on when a chunk is opened, so the number shown counts from 1.
QString PngFileStruct::idatSection() const { return Tr("IDAT %1 of %2").arg(nextIdat).arg(idatPositions.size()); }

// --------------------------------------------------------------------------
// Writing

void PngFileStruct::WriteChunk(uint32_t type, const void* data, uint32_t length)
{
    // The length counts the data alone, without type and CRC.
    WriteUInt32(length);
    const uint8_t t[4] = {uint8_t(type >> 24), uint8_t(type >> 16), uint8_t(type >> 8), uint8_t(type)};
    // The base calls are named outright because this class's own WriteRawBytes would put the bytes
    // into the IDAT buffer.
    BaseReadWrite::WriteRawBytes(t, 4);
    BaseReadWrite::WriteRawBytes(data, length);
    WriteUInt32(Crc(Crc(0, t, 4), data, length));
}

void PngFileStruct::WriteHeader()
{
    // The signature has to open the file, so this method must come before any other write.
    BaseReadWrite::WriteRawBytes(kSignature, 8);
    uint8_t d[13];
    const uint32_t w = width, h = height;
    // Highest byte first: a width of 300 is stored as 0, 0, 1, 44.
    d[0] = uint8_t(w >> 24), d[1] = uint8_t(w >> 16), d[2] = uint8_t(w >> 8), d[3] = uint8_t(w);
    d[4] = uint8_t(h >> 24), d[5] = uint8_t(h >> 16), d[6] = uint8_t(h >> 8), d[7] = uint8_t(h);
    d[8] = bitDepth;
    d[9] = colorType;
    d[10] = compressionMethod;
    d[11] = filterMethod;
    d[12] = interlaceMethod;
    WriteChunk(PngChunk("IHDR"), d, 13);
}

void PngFileStruct::WriteTime()
{
    // The reverse of ReadTime, which turns the stored UTC into local time.
    const QDateTime utc = fileDate.toUTC();
    const QDate date = utc.date();
    const QTime time = utc.time();
    // The field has 16 bits; the clamp keeps a year outside them from wrapping.
    const int year = std::clamp(date.year(), 0, 65535);
    const uint8_t d[7] = {uint8_t(year >> 8),
                          uint8_t(year),
                          uint8_t(date.month()),
                          uint8_t(date.day()),
                          uint8_t(time.hour()),
                          uint8_t(time.minute()),
                          uint8_t(std::min(time.second(), 59))};
    WriteChunk(PngChunk("tIME"), d, 7);
}

void PngFileStruct::WriteSoftwareText()
{
    QByteArray text("Software");
    // One NUL parts the keyword from the text; the text needs none, as the chunk's length ends it.
    text.append('\0');
    text.append(SoftwareNameText());
    WriteChunk(PngChunk("tEXt"), text.constData(), uint32_t(text.size()));
}

void PngFileStruct::WriteExif(const QByteArray& tiff)
{
    // Empty data writes no chunk, so the caller need not test for it.
    if (!tiff.isEmpty())
        WriteChunk(PngChunk("eXIf"), tiff.constData(), uint32_t(tiff.size()));
}

void PngFileStruct::WriteXmp(const QByteArray& packet)
{
    if (packet.isEmpty())
        return;
    // Keyword, compression flag and method 0, empty language tag and
    // translated keyword, then the UTF-8 text.
    QByteArray data("XML:com.adobe.xmp");
    // The five zeros are the keyword's NUL, the flag, the method and the NULs of the two empty
    // texts. With the 17 letters they make 22 bytes, which is where ReadXmp finds the packet.
    data.append(5, '\0');
    data.append(packet);
    WriteChunk(PngChunk("iTXt"), data.constData(), uint32_t(data.size()));
}

void PngFileStruct::WriteResolution(uint32_t x, uint32_t y)
{
    // The final 1 states the metre as the unit. A zero on either axis is written as given, and
    // ReadResolution later takes such a chunk as no resolution.
    const uint8_t d[9] = {uint8_t(x >> 24), uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x), uint8_t(y >> 24),
                          uint8_t(y >> 16), uint8_t(y >> 8),  uint8_t(y),      1};
    WriteChunk(PngChunk("pHYs"), d, 9);
}

int64_t PngFileStruct::WriteRawBytes(const void* data, int64_t n)
{
    if (n <= 0)
        return 0;
    // An empty buffer means a new chunk begins, so its CRC starts again from the type.
    if (outputBuffer.empty())
        runningCrc = CrcOfType(PngChunk("IDAT"));
    runningCrc = Crc(runningCrc, data, size_t(n));
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Bytes are held back while they fit, so that many small writes share one chunk. Staying
    // within this size also keeps the buffer inside the capacity reserved by the constructor.
    if (int64_t(outputBuffer.size()) + n <= kOutputBufferSize) {
        outputBuffer.insert(outputBuffer.end(), bytes, bytes + n);
        return n;
    }
    // What does not fit goes out with the held bytes as one chunk. If the limit were 100, 80 bytes
    // held and 30 new would make a chunk of 110. The new bytes are written directly, without
    // passing through the buffer.
    WriteUInt32(uint32_t(outputBuffer.size() + size_t(n)));
    static const uint8_t idat[4] = {'I', 'D', 'A', 'T'};
    BaseReadWrite::WriteRawBytes(idat, 4);
    BaseReadWrite::WriteRawBytes(outputBuffer.data(), int64_t(outputBuffer.size()));
    BaseReadWrite::WriteRawBytes(bytes, n);
    WriteUInt32(runningCrc);
    // Being empty again is what makes the next write start a new CRC.
    outputBuffer.clear();
    return n;
}

void PngFileStruct::FlushImageData()
{
    // Nothing is held when the last write went straight out, so no empty IDAT chunk is added and a
    // second call does nothing. This must run after the last image bytes and before WriteEnd.
    if (outputBuffer.empty())
        return;
    WriteUInt32(uint32_t(outputBuffer.size()));
    static const uint8_t idat[4] = {'I', 'D', 'A', 'T'};
    BaseReadWrite::WriteRawBytes(idat, 4);
    BaseReadWrite::WriteRawBytes(outputBuffer.data(), int64_t(outputBuffer.size()));
    WriteUInt32(runningCrc);
    outputBuffer.clear();
}

void PngFileStruct::WriteEnd()
{
    // The end chunk has no data, so its length and CRC never change and the 12 bytes can be fixed.
    static const uint8_t iend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    BaseReadWrite::WriteRawBytes(iend, 12);
}

int PngFileStruct::ReductionFactor(uint32_t w, uint32_t h, int side)
{
    int f = 8;
    for (;;) {
        // Takes the largest of 8, 4 and 2 that leaves at least one side no smaller than asked. For
        // 1000 x 600 and a side of 256, 8 gives 125 x 75 and 4 gives 250 x 150, both too small,
        // while 2 gives 500 x 300 and is returned.
        if (!(int64_t(w / uint32_t(f)) < side && int64_t(h / uint32_t(f)) < side))
            return f;
        // Below 2 there is nothing left to try: an image of 200 x 100 for a side of 256 is read in
        // full.
        if (f == 2)
            return 1;
        f /= 2;
    }
}

} // namespace Zorpa::Document::FileFormat
