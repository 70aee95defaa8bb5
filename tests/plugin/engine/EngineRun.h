// Running the real engine through hostprobe and the same effect through
// imgprobe, and the sample conversions between the host's and the editor's
// forms that the comparison needs. PAM images of 8 or 16 bits, kept as
// integer samples.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/TestPaths.h"
#include "common/ToolRun.h"

namespace ZorpaTest {

// Paths are built from BinaryDir(), so they must follow the layout of the build tree. A test
// picture goes to disk through WritePam, RunHostProbe starts the probe and picks a number from its
// output, and ReadPam turns a PAM file back into samples that can be compared one by one. File
// trouble throws std::runtime_error, while the outcome of a probe run is handed back in HostRun
// for the caller to check. The host and the editor scale 16-bit samples differently, so one side
// has to be converted before a comparison.
inline QString HostProbe() { return BinaryDir() + "/tests/tools/hostprobe/hostprobe"; }
inline QString FilterLibrary() { return BinaryDir() + "/app/plugin-filter/Velmoria_64.8bf"; }
inline QString EngineProgram() { return BinaryDir() + "/app/plugin-filter/Velmoria_64.plugin"; }
inline QString ImgProbe() { return BinaryDir() + "/tests/tools/imgprobe/imgprobe"; }
inline QString TextureLibrary() { return BinaryDir() + "/app/FrameTextureLibrary.zip"; }

struct Pam
{
    int width = 0, height = 0, depth = 0, maxval = 255;
    std::string tuple;
    // Row by row with the channels of a pixel side by side, one element per sample at either bit
    // depth. at() does not check its arguments: with width 50 and depth 4, at(2, 1, 3) is element
    // (1 * 50 + 2) * 4 + 3 = 211.
    std::vector<uint32_t> samples;
    uint32_t at(int x, int y, int c) const { return samples[(size_t(y) * width + x) * depth + c]; }
    uint32_t& at(int x, int y, int c) { return samples[(size_t(y) * width + x) * depth + c]; }
};

inline void WriteText(const QString& path, const QString& text)
{
    QFile f(path);
    const QByteArray bytes = text.toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

inline Pam ReadPam(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    const QByteArray bytes = f.readAll();
    const int end = bytes.indexOf("ENDHDR\n");
    if (!bytes.startsWith("P7\n") || end < 0)
        throw std::runtime_error("not a PAM: " + path.toStdString());
    Pam p;
    for (const QByteArray& line : bytes.left(end).split('\n')) {
        const QList<QByteArray> w = line.simplified().split(' ');
        // Lines without a value, such as the leading P7, carry no field.
        if (w.size() < 2)
            continue;
        if (w[0] == "WIDTH")
            p.width = w[1].toInt();
        else if (w[0] == "HEIGHT")
            p.height = w[1].toInt();
        else if (w[0] == "DEPTH")
            p.depth = w[1].toInt();
        else if (w[0] == "MAXVAL")
            p.maxval = w[1].toInt();
        else if (w[0] == "TUPLTYPE")
            p.tuple = w[1].toStdString();
    }
    // The samples start right after the 7 bytes of "ENDHDR\n"; from here on the file is binary and
    // must not be split into lines.
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData()) + end + 7;
    const size_t n = size_t(p.width) * p.height * p.depth;
    const bool wide = p.maxval > 255;
    // Checked before the copy, which would otherwise read past the end of a truncated file. Extra
    // bytes after the samples are ignored.
    if (size_t(bytes.size() - end - 7) < n * (wide ? 2 : 1))
        throw std::runtime_error("short PAM: " + path.toStdString());
    p.samples.resize(n);
    // Wide samples are stored high byte first: the bytes 0x12 0x34 give 0x1234.
    for (size_t i = 0; i < n; ++i)
        p.samples[i] = wide ? uint32_t(data[2 * i]) << 8 | data[2 * i + 1] : data[i];
    return p;
}

inline void WritePam(const QString& path, const Pam& p)
{
    QByteArray out = "P7\nWIDTH " + QByteArray::number(p.width) + "\nHEIGHT " + QByteArray::number(p.height) +
                     "\nDEPTH " + QByteArray::number(p.depth) + "\nMAXVAL " + QByteArray::number(p.maxval) +
                     "\nTUPLTYPE " + QByteArray::fromStdString(p.tuple) + "\nENDHDR\n";
    for (uint32_t v : p.samples) {
        // The same maxval test as in ReadPam decides on one or two bytes, so a written file reads
        // back with equal samples.
        if (p.maxval > 255)
            out += char(v >> 8);
        out += char(v & 0xFF);
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// An RGBA picture whose samples differ from pixel to pixel, with a
// transparency that varies across it.
inline Pam TestPicture(int w, int h)
{
    Pam p;
    p.width = w, p.height = h, p.depth = 4, p.maxval = 255, p.tuple = "RGB_ALPHA";
    p.samples.resize(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The ramps divide by w - 1 and h - 1, so both sides must be at least 2. They reach
            // exactly 0 and 255 at the edges.
            p.at(x, y, 0) = uint32_t((x * 255) / (w - 1));
            p.at(x, y, 1) = uint32_t((y * 255) / (h - 1));
            p.at(x, y, 2) = uint32_t((x * 7 + y * 13) % 256);
            // Only the left quarter is translucent, from 128 in the top row to 255 in the bottom
            // one; with w = 50 that is x < 12.
            p.at(x, y, 3) = uint32_t(x < w / 4 ? 128 + (y * 127) / (h - 1) : 255);
        }
    return p;
}

struct HostRun
{
    ToolRun run;
    // Stays 1 when the output does not end in a result line, so such a run is not mistaken for one
    // that reported 0.
    int result = 1;
};

inline ToolOptions QuietOptions()
{
    ToolOptions o;
    o.timeoutMs = 120000;
    return o;
}

inline HostRun RunHostProbe(const QStringList& args, const ToolOptions& options = QuietOptions())
{
    HostRun r;
    r.run = RunProgram(HostProbe(), args, options);
    const QList<QByteArray> lines = r.run.out.trimmed().split('\n');
    // Only the last line counts, after trimming has removed the final newline; mid(7) drops
    // "result " and leaves the number.
    if (!lines.isEmpty() && lines.last().startsWith("result "))
        r.result = lines.last().mid(7).toInt();
    return r;
}

// hostprobe's 16-bit PAM holds the host's 0..32768 scaled to 0..65535.
inline uint32_t HostFromPam16(uint32_t s) { return uint32_t((uint64_t(s) * 32768 + 32767) / 65535); }

// The host's samples and the editor's: the engine's tables (8-bit copies,
// 16-bit 0..32768 against 0..65535, the host's inks inverted).
inline uint32_t EditorFromHost(uint32_t h, int depth, bool ink)
{
    if (depth == 8)
        return ink ? 255 - h : h;
    // Clamped first, because a value above 32768 would leave the 16-bit range and make the ink
    // subtraction below wrap. The shift rounds down: 16384 becomes 32767, not 32768.
    const uint32_t e = uint32_t((uint64_t(std::min<uint32_t>(h, 32768)) * 65535) >> 15);
    return ink ? 65535 - e : e;
}
inline uint32_t HostFromEditor(uint32_t e, int depth, bool ink)
{
    if (depth == 8)
        return ink ? 255 - e : e;
    // Adding 32767, just under half the divisor, rounds to the nearest step. That undoes the
    // rounding down in EditorFromHost: 32767 comes back as 16384.
    const uint32_t h = uint32_t((uint64_t(e) * 32768 + 32767) / 65535);
    return ink ? 32768 - h : h;
}

} // namespace ZorpaTest
