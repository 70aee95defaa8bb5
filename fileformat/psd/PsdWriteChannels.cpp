// Channel data of a PSD or PSB save: the layer channels (one block per
// channel: compression code, then the coded rows) and the composite image
// (one compression code for all channels, then the channels one after
// another).
//
//   0 raw        rows as stored, big-endian 16-bit and float samples
//   1 RLE        each row PackBits-coded on its own, the table of row byte
//                counts (u16, u32 in PSB) before the rows
//   3 ZIP + pred one zlib stream over the rows; each row stores differences
//                of bytes (8-bit) or 16-bit values, or, for floats, of the
//                bytes of the row's four byte planes taken as one run
//
// A channel is coded into memory a band of rows at a time and written with
// one device write, so that no length has to be patched afterwards. CMYK
// inks are stored complemented (the file stores 0 for full ink).
#include "fileformat/psd/PsdFileStruct.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"

#include <QCoreApplication>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Zorpa::Document::FileFormat {

using DataStorage::DataChannel;
using DataStorage::PixelPlane;

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

// PackBits coding of n bytes into out (room for n + n / 128 + 1 bytes);
// the number of coded bytes. Runs of three or more equal bytes are
// repeats, everything else literals of up to 128 bytes.
size_t PackRow(const uint8_t* in, size_t n, uint8_t* out)
{
    uint8_t* o = out;
    size_t i = 0;
    while (i < n) {
        // Length of the run starting at i.
        size_t run = 1;
        while (i + run < n && run < 128 && in[i + run] == in[i])
            ++run;
        if (run >= 3 || (run == 2 && i + 2 == n)) {
            *o++ = uint8_t(257 - run);
            *o++ = in[i];
            i += run;
            continue;
        }
        // A literal up to the next run of three.
        size_t start = i, len = 0;
        while (i < n && len < 128) {
            if (i + 2 < n && in[i] == in[i + 1] && in[i] == in[i + 2])
                break;
            ++i;
            ++len;
        }
        *o++ = uint8_t(len - 1);
        std::memcpy(o, in + start, len);
        o += len;
    }
    return size_t(o - out);
}

// One channel's rows as the file stores them (big-endian), complemented
// for CMYK inks, a band of rows at a time.
class RowReader
{
public:
    RowReader(const DataChannel& channel, bool invert) : m_channel(channel), m_invert(invert)
    {
        m_width = channel.width();
        m_element = DataStorage::ChannelElementSize(channel.type());
        m_rowBytes = size_t(m_width) * size_t(m_element);
        m_band.resize(m_rowBytes * size_t(DataChannel::kTileSize));
    }

    size_t RowBytes() const { return m_rowBytes; }
    int Element() const { return m_element; }

    // Row y (read in order).
    const uint8_t* Row(int y)
    {
        if (y < m_bandStart || y >= m_bandStart + m_bandRows)
            Load(y);
        return m_band.data() + size_t(y - m_bandStart) * m_rowBytes;
    }

private:
    void Load(int y)
    {
        m_bandStart = y / DataChannel::kTileSize * DataChannel::kTileSize;
        m_bandRows = std::min(DataChannel::kTileSize, m_channel.height() - m_bandStart);
        DataStorage::getData(m_channel, Zorpa::Detail::RectT<int>(0, m_bandStart, m_width, m_bandStart + m_bandRows),
                             m_band.data(), unsigned(m_rowBytes));
        const size_t n = m_rowBytes * size_t(m_bandRows);
        uint8_t* b = m_band.data();
        if (m_element == 1) {
            if (m_invert)
                for (size_t i = 0; i < n; ++i)
                    b[i] = uint8_t(~b[i]);
        } else if (m_element == 2) {
            const uint16_t x = m_invert ? 0xFFFF : 0;
            for (size_t i = 0; i < n; i += 2) {
                uint16_t v;
                std::memcpy(&v, b + i, 2);
                v = uint16_t(v ^ x);
                b[i] = uint8_t(v >> 8);
                b[i + 1] = uint8_t(v);
            }
        } else {
            for (size_t i = 0; i < n; i += 4) {
                uint32_t v;
                std::memcpy(&v, b + i, 4);
                b[i] = uint8_t(v >> 24);
                b[i + 1] = uint8_t(v >> 16);
                b[i + 2] = uint8_t(v >> 8);
                b[i + 3] = uint8_t(v);
            }
        }
    }

    const DataChannel& m_channel;
    bool m_invert;
    int m_width = 0;
    int m_element = 1;
    size_t m_rowBytes = 0;
    std::vector<uint8_t> m_band;
    int m_bandStart = 0;
    int m_bandRows = 0;
};

// Differences of one stored row in place (ZIP with prediction).
void Predict(uint8_t* row, size_t rowBytes, int element, std::vector<uint8_t>& scratch)
{
    if (element == 1) {
        for (size_t i = rowBytes; i-- > 1;)
            row[i] = uint8_t(row[i] - row[i - 1]);
    } else if (element == 2) {
        uint16_t prev = 0;
        for (size_t i = 0; i < rowBytes; i += 2) {
            const uint16_t v = uint16_t((row[i] << 8) | row[i + 1]);
            const uint16_t d = uint16_t(v - prev);
            prev = v;
            row[i] = uint8_t(d >> 8);
            row[i + 1] = uint8_t(d);
        }
    } else {
        const size_t n = rowBytes / 4;
        scratch.resize(rowBytes);
        for (size_t i = 0; i < n; ++i)
            for (size_t k = 0; k < 4; ++k)
                scratch[k * n + i] = row[i * 4 + k];
        for (size_t i = rowBytes; i-- > 1;)
            scratch[i] = uint8_t(scratch[i] - scratch[i - 1]);
        std::memcpy(row, scratch.data(), rowBytes);
    }
}

// A zlib stream collected in memory.
class Deflater
{
public:
    Deflater()
    {
        if (deflateInit(&m_z, Z_DEFAULT_COMPRESSION) != Z_OK)
            throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
    }
    ~Deflater() { deflateEnd(&m_z); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void Add(const uint8_t* data, size_t n, std::vector<uint8_t>& out, bool last)
    {
        m_z.next_in = const_cast<Bytef*>(data);
        m_z.avail_in = uInt(n);
        int rc = Z_OK;
        do {
            const size_t at = out.size();
            out.resize(at + 65536);
            m_z.next_out = out.data() + at;
            m_z.avail_out = 65536;
            rc = deflate(&m_z, last ? Z_FINISH : Z_NO_FLUSH);
            out.resize(at + 65536 - m_z.avail_out);
            if (rc == Z_STREAM_ERROR)
                throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
        } while (m_z.avail_out == 0 || (last && rc != Z_STREAM_END));
    }

private:
    z_stream m_z{};
};

void PutCount(std::vector<uint8_t>& out, size_t at, uint32_t v, bool wide)
{
    if (wide) {
        out[at] = uint8_t(v >> 24);
        out[at + 1] = uint8_t(v >> 16);
        out[at + 2] = uint8_t(v >> 8);
        out[at + 3] = uint8_t(v);
    } else {
        out[at] = uint8_t(v >> 8);
        out[at + 1] = uint8_t(v);
    }
}

// c' = c a + w (1 - a) over the whole channel, w the white value as a
// fraction of the type's range.
void MatteWithWhite(DataChannel& channel, const DataChannel& alpha, double white)
{
    const int w = channel.width(), h = channel.height();
    const int type = channel.type();
    const int element = DataStorage::ChannelElementSize(type);
    const int band = DataChannel::kTileSize;
    std::vector<uint8_t> c(size_t(w) * size_t(band) * size_t(element)), a(c.size());
    for (int y0 = 0; y0 < h; y0 += band) {
        const Zorpa::Detail::RectT<int> r(0, y0, w, std::min(h, y0 + band));
        const unsigned stride = unsigned(w * element);
        DataStorage::getData(channel, r, c.data(), stride);
        DataStorage::getData(alpha, r, a.data(), stride);
        const size_t n = size_t(w) * size_t(r.Height());
        if (element == 1) {
            const int wv = int(white * 255.0 + 0.5);
            for (size_t i = 0; i < n; ++i) {
                const int al = a[i];
                c[i] = uint8_t((c[i] * al + wv * (255 - al) + 127) / 255);
            }
        } else if (element == 2) {
            auto* cv = reinterpret_cast<uint16_t*>(c.data());
            const auto* av = reinterpret_cast<const uint16_t*>(a.data());
            const int64_t wv = int64_t(white * 65535.0 + 0.5);
            for (size_t i = 0; i < n; ++i) {
                const int64_t al = av[i];
                cv[i] = uint16_t((int64_t(cv[i]) * al + wv * (65535 - al) + 32767) / 65535);
            }
        } else {
            auto* cv = reinterpret_cast<float*>(c.data());
            const auto* av = reinterpret_cast<const float*>(a.data());
            for (size_t i = 0; i < n; ++i)
                cv[i] = float(cv[i] * av[i] + white * (1.0f - av[i]));
        }
        DataStorage::setData(channel, r, c.data(), stride);
    }
}

} // namespace

void PsdFileStruct::EncodeChannelRows(const DataChannel& channel, int compression, bool invert,
                                      std::vector<uint8_t>& counts, std::vector<uint8_t>& data, size_t countAt)
{
    const int h = channel.height();
    RowReader rows(channel, invert);
    const size_t rowBytes = rows.RowBytes();
    const bool wide = IsPsb();
    switch (compression) {
    case kPsdCompressRle: {
        std::vector<uint8_t> coded(rowBytes + rowBytes / 128 + 2);
        for (int y = 0; y < h; ++y) {
            const size_t n = PackRow(rows.Row(y), rowBytes, coded.data());
            PutCount(counts, countAt + size_t(y) * (wide ? 4 : 2), uint32_t(n), wide);
            data.insert(data.end(), coded.begin(), coded.begin() + ptrdiff_t(n));
            Progress().Step();
        }
        break;
    }
    case kPsdCompressZip:
    case kPsdCompressZipPrediction: {
        Deflater z;
        std::vector<uint8_t> row(rowBytes), scratch;
        for (int y = 0; y < h; ++y) {
            std::memcpy(row.data(), rows.Row(y), rowBytes);
            if (compression == kPsdCompressZipPrediction)
                Predict(row.data(), rowBytes, rows.Element(), scratch);
            z.Add(row.data(), rowBytes, data, y + 1 == h);
            Progress().Step();
        }
        if (h == 0)
            z.Add(nullptr, 0, data, true);
        break;
    }
    default:
        for (int y = 0; y < h; ++y) {
            const uint8_t* r = rows.Row(y);
            data.insert(data.end(), r, r + rowBytes);
            Progress().Step();
        }
        break;
    }
}

int64_t PsdFileStruct::WriteChannel(const DataChannel& channel, int compression, bool invert)
{
    std::vector<uint8_t> counts, data;
    if (compression == kPsdCompressRle)
        counts.resize(size_t(channel.height()) * (IsPsb() ? 4 : 2));
    EncodeChannelRows(channel, compression, invert, counts, data, 0);
    int64_t n = WriteUInt16(uint16_t(compression));
    n += WriteBlock(counts);
    n += WriteBlock(data);
    return n;
}

int64_t PsdFileStruct::WriteBlock(const std::vector<uint8_t>& bytes)
{
    if (bytes.empty())
        return 0;
    if (WriteRawBytes(bytes.data(), int64_t(bytes.size())) != int64_t(bytes.size()))
        throw FileFormatError(Tr("Write error!"), ErrorKind::Failed);
    return int64_t(bytes.size());
}

int64_t PsdFileStruct::WriteComposite(const PixelPlane& plane, bool transparency, int compression,
                                      DataStorage::ProgressData* progress)
{
    // The channels in file order: colours by id, then transparency.
    std::vector<int> ids;
    for (int id = 1; id <= 12; ++id)
        if (plane.HasChannel(id))
            ids.push_back(id);
    const DataChannel* alpha = transparency ? plane.GetChannel(DataStorage::kChannelAlpha) : nullptr;
    if (alpha)
        ids.push_back(DataStorage::kChannelAlpha);
    const int h = plane.Height();
    int64_t n = WriteUInt16(uint16_t(compression));
    const size_t countBytes = IsPsb() ? 4 : 2;
    // The row count table comes first; it is written as zeros and filled
    // in once the rows are coded.
    const int64_t tableAt = Pos();
    std::vector<uint8_t> table;
    if (compression == kPsdCompressRle) {
        table.resize(ids.size() * size_t(h) * countBytes);
        n += WriteBlock(table);
    }
    const bool cmyk = ColorModel == kModelCMYK;
    const bool lab = ColorModel == kModelLab;
    for (size_t c = 0; c < ids.size(); ++c) {
        ThrowIfCanceled(progress);
        const int id = ids[c];
        // A transparent composite is stored matted with white, as readers
        // expect: c' = c a + white (1 - a).
        DataChannel matted;
        const DataChannel* source = plane.GetChannel(id);
        if (alpha && id != DataStorage::kChannelAlpha) {
            matted = *source;
            MatteWithWhite(matted, *alpha, cmyk ? 0.0 : (lab && id != DataStorage::kChannelL ? 0.5 : 1.0));
            source = &matted;
        }
        std::vector<uint8_t> counts, data;
        if (compression == kPsdCompressRle)
            counts.resize(size_t(h) * countBytes);
        EncodeChannelRows(*source, compression, cmyk && id != DataStorage::kChannelAlpha, counts, data, 0);
        std::copy(counts.begin(), counts.end(), table.begin() + ptrdiff_t(c * size_t(h) * countBytes));
        n += WriteBlock(data);
        CheckCancelAndUpdate(progress);
    }
    if (compression == kPsdCompressRle) {
        const int64_t end = Pos();
        SeekTo(tableAt);
        WriteBlock(table);
        SeekTo(end);
    }
    return n;
}

} // namespace Zorpa::Document::FileFormat
