/*
 * Turns PNG and netpbm files into interleaved samples in memory and writes such samples back out
 * as PAM. ReadImage loads the whole file, picks a decoder from its first bytes, and the decoder
 * checks the header before it sizes a buffer from it. Two-byte samples are big-endian in both
 * formats and are swapped on reading, since the rest of the code reads them as native uint16_t on
 * a little-endian machine. Sample and SetSample convert single values to and from doubles.
 * Two-byte data has two scales, 65535 or 32768 for full, and Image does not record which one it
 * holds, so callers must keep track.
 */
#include "tools/hostprobe/HostImage.h"

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace HostProbe {

namespace {

std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Each byte is widened before its shift, so a top byte of 0x80 or more does not land in the sign
// bit of an int.
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Picks whichever of left, above and upper left lies nearest to a + b - c. The order of the tests
// matters, as ties must go to a, then b. With a=10, b=20, c=15 the estimate is 15, the distances
// are 5, 5 and 0, and c is returned.
int Paeth(int a, int b, int c)
{
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

Image ReadPng(const std::vector<uint8_t>& f)
{
    Image im;
    size_t pos = 8;
    int bitDepth = 0, colourType = -1, interlace = 0;
    std::vector<uint8_t> idat;
    while (pos + 8 <= f.size()) {
        const uint32_t len = Be32(&f[pos]);
        const std::string type(reinterpret_cast<const char*>(&f[pos + 4]), 4);
        if (pos + 12 + uint64_t(len) > f.size())
            throw std::runtime_error("PNG: truncated chunk " + type);
        const uint8_t* d = &f[pos + 8];
        if (type == "IHDR" && len >= 13) {
            im.width = int(Be32(d));
            im.height = int(Be32(d + 4));
            bitDepth = d[8];
            colourType = d[9];
            interlace = d[12];
        } else if (type == "IDAT") {
            // The chunks are pieces of one zlib stream and may be cut at any byte, so they are
            // joined before inflating.
            idat.insert(idat.end(), d, d + len);
        } else if (type == "IEND") {
            break;
        }
        // Length, type and checksum take 4 bytes each around the data: a 13-byte IHDR at 8 puts
        // the next chunk at 33.
        pos += 12 + len;
    }
    // Also catches a file without IHDR, whose size is still 0, and widths that turn negative as
    // int.
    if (im.width <= 0 || im.height <= 0 || im.width > 1 << 20 || im.height > 1 << 20)
        throw std::runtime_error("PNG: bad size");
    if ((bitDepth != 8 && bitDepth != 16) || interlace != 0)
        throw std::runtime_error("PNG: only 8- and 16-bit images without interlacing");
    switch (colourType) {
    case 0: im.channels = 1; break;
    case 2: im.channels = 3; break;
    case 4:
        im.channels = 2;
        im.alpha = true;
        break;
    case 6:
        im.channels = 4;
        im.alpha = true;
        break;
    default: throw std::runtime_error("PNG: unsupported colour type");
    }
    im.bytes = bitDepth / 8;
    const size_t stride = im.rowBytes();
    // Every row has one filter byte in front. A 2x2 RGB image of 8 bits has a stride of 6 and
    // inflates to exactly 14 bytes.
    std::vector<uint8_t> raw((stride + 1) * size_t(im.height));
    uLongf rawLen = uLongf(raw.size());
    if (uncompress(raw.data(), &rawLen, idat.data(), uLong(idat.size())) != Z_OK || rawLen != raw.size())
        throw std::runtime_error("PNG: bad image data");
    im.data.resize(stride * size_t(im.height));
    const size_t bpp = size_t(im.channels) * im.bytes;
    for (int y = 0; y < im.height; ++y) {
        const uint8_t filter = raw[size_t(y) * (stride + 1)];
        const uint8_t* src = &raw[size_t(y) * (stride + 1) + 1];
        uint8_t* row = &im.data[size_t(y) * stride];
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        for (size_t x = 0; x < stride; ++x) {
            // Neighbours are whole pixels away, 6 bytes for 16-bit RGB, and count as 0 outside the
            // image. They come from rows already decoded, so rows must go top down.
            const int a = x >= bpp ? row[x - bpp] : 0, b = up ? up[x] : 0, c = up && x >= bpp ? up[x - bpp] : 0;
            int v = src[x];
            switch (filter) {
            case 0: break;
            case 1: v += a; break;
            case 2: v += b; break;
            case 3: v += (a + b) / 2; break;
            case 4: v += Paeth(a, b, c); break;
            default: throw std::runtime_error("PNG: bad filter");
            }
            // The sum wraps modulo 256: 200 + 100 is stored as 44.
            row[x] = uint8_t(v);
        }
    }
    // Must wait until all rows are decoded, because the filters predict from bytes in file order.
    if (im.bytes == 2) // big-endian in the file
        for (size_t i = 0; i + 1 < im.data.size(); i += 2)
            std::swap(im.data[i], im.data[i + 1]);
    return im;
}

Image ReadNetpbm(const std::vector<uint8_t>& f)
{
    Image im;
    size_t pos = 2;
    const char kind = char(f[1]);
    // Gives the next header word, skipping comments, or an empty string at the end of the file. It
    // stops on the white space after the word without consuming it, which the step to the pixel
    // data relies on.
    auto token = [&]() {
        std::string t;
        while (pos < f.size()) {
            if (f[pos] == '#') {
                while (pos < f.size() && f[pos] != '\n')
                    ++pos;
            } else if (std::isspace(f[pos])) {
                if (!t.empty())
                    break;
                ++pos;
            } else {
                t += char(f[pos++]);
            }
        }
        return t;
    };
    long maxval = 0;
    std::string tupl;
    if (kind == '7') {
        for (;;) {
            const std::string t = token();
            if (t.empty())
                throw std::runtime_error("PAM: no ENDHDR");
            if (t == "ENDHDR")
                break;
            // Read for unknown keys too, so that keys and values stay paired.
            const std::string v = token();
            if (t == "WIDTH")
                im.width = std::stoi(v);
            else if (t == "HEIGHT")
                im.height = std::stoi(v);
            else if (t == "DEPTH")
                im.channels = std::stoi(v);
            else if (t == "MAXVAL")
                maxval = std::stol(v);
            else if (t == "TUPLTYPE")
                tupl = v;
        }
        im.alpha = tupl.find("_ALPHA") != std::string::npos;
    } else if (kind == '5' || kind == '6') {
        im.width = std::stoi(token());
        im.height = std::stoi(token());
        maxval = std::stol(token());
        im.channels = kind == '5' ? 1 : 3;
    } else {
        throw std::runtime_error("unsupported netpbm kind");
    }
    ++pos; // the single white-space character after the header
    if (im.width <= 0 || im.height <= 0 || im.channels <= 0 || im.channels > 16 || maxval <= 0 || maxval > 65535)
        throw std::runtime_error("netpbm: bad header");
    im.bytes = maxval > 255 ? 2 : 1;
    const size_t size = im.rowBytes() * size_t(im.height);
    if (pos + size > f.size())
        throw std::runtime_error("netpbm: truncated");
    im.data.assign(f.begin() + long(pos), f.begin() + long(pos + size));
    if (im.bytes == 2)
        for (size_t i = 0; i + 1 < im.data.size(); i += 2)
            std::swap(im.data[i], im.data[i + 1]);
    // Samples are kept at full range.
    if (maxval != 255 && maxval != 65535) {
        for (size_t i = 0; i < size / im.bytes; ++i) {
            uint32_t v = im.bytes == 1 ? im.data[i] : reinterpret_cast<uint16_t*>(im.data.data())[i];
            // With maxval 15 a sample of 5 becomes 5 * 255 / 15 = 85.
            v = uint32_t(std::lround(double(v) * (im.bytes == 1 ? 255 : 65535) / maxval));
            if (im.bytes == 1)
                im.data[i] = uint8_t(v);
            else
                reinterpret_cast<uint16_t*>(im.data.data())[i] = uint16_t(v);
        }
    }
    return im;
}

} // namespace

Image ReadImage(const std::string& path)
{
    const std::vector<uint8_t> f = ReadAll(path);
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (f.size() > 8 && std::memcmp(f.data(), png, 8) == 0)
        return ReadPng(f);
    if (f.size() > 2 && f[0] == 'P')
        return ReadNetpbm(f);
    throw std::runtime_error(path + ": not a PNG, PAM or netpbm file");
}

// Two-byte data is taken as 0..65535, so a value stored with host16 does not read back the same.
double Sample(const Image& im, size_t i)
{
    switch (im.bytes) {
    case 1: return im.data[i] / 255.0;
    case 2: return reinterpret_cast<const uint16_t*>(im.data.data())[i] / 65535.0;
    default: return double(reinterpret_cast<const float*>(im.data.data())[i]);
    }
}

void SetSample(Image& im, size_t i, double v, bool host16)
{
    // A NaN becomes 0 here, as fmax returns its other argument.
    v = std::fmin(std::fmax(v, 0.0), 1.0);
    switch (im.bytes) {
    case 1: im.data[i] = uint8_t(std::lround(v * 255)); break;
    case 2: reinterpret_cast<uint16_t*>(im.data.data())[i] = uint16_t(std::lround(v * (host16 ? 32768 : 65535))); break;
    default: reinterpret_cast<float*>(im.data.data())[i] = float(v); break;
    }
}

// Two-byte data must be in the host's 0..32768 form; float data is written as 16 bits too. A
// stored 16384 is 0.5, rounds to 32768 and goes out as bytes 0x80 0x00.
void WritePam(const std::string& path, const Image& im, const char* tupltype)
{
    std::ofstream out(path, std::ios::binary);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    const int outBytes = im.bytes == 1 ? 1 : 2;
    out << "P7\nWIDTH " << im.width << "\nHEIGHT " << im.height << "\nDEPTH " << im.channels << "\nMAXVAL "
        << (outBytes == 1 ? 255 : 65535) << "\n";
    if (tupltype && *tupltype)
        out << "TUPLTYPE " << tupltype << "\n";
    out << "ENDHDR\n";
    const size_t n = size_t(im.width) * im.height * im.channels;
    std::vector<uint8_t> buf(n * outBytes);
    for (size_t i = 0; i < n; ++i) {
        if (outBytes == 1) {
            buf[i] = im.data[i];
        } else {
            double v = im.bytes == 2 ? reinterpret_cast<const uint16_t*>(im.data.data())[i] / 32768.0
                                     : double(reinterpret_cast<const float*>(im.data.data())[i]);
            const auto s = uint16_t(std::lround(std::fmin(std::fmax(v, 0.0), 1.0) * 65535));
            buf[2 * i] = uint8_t(s >> 8);
            buf[2 * i + 1] = uint8_t(s & 0xFF);
        }
    }
    out.write(reinterpret_cast<const char*>(buf.data()), std::streamsize(buf.size()));
}

} // namespace HostProbe
