// Helpers of the WebP tests: the library's own command-line tools as
// oracles (cwebp, dwebp, webpmux), PAM parsing, planes made from and turned
// into plain 8-bit RGBA, and loading and saving through FileFormatWebp on
// memory buffers.
#pragma once

#include "core/SettingsMap.h"
#include "datastorage/PixelPlane.h"
#include "document/MetaData.h"
#include "fileformat/webp/FileFormatWebp.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']';
}

namespace WebpTest {

struct Rgba
{
    int w = 0;
    int h = 0;
    std::vector<uint8_t> px; // 4 bytes a pixel, rows top first
    bool Valid() const { return w > 0 && h > 0 && px.size() == size_t(w) * size_t(h) * 4; }
};

// The tool's path; fails the calling test (ADD_FAILURE) and gives "" when missing.
QString Tool(const char* name);
// Runs a program; true on exit code 0. Standard output into out, standard
// error into err.
bool RunTool(const QString& program, const QStringList& args, QByteArray* out = nullptr, QByteArray* err = nullptr);
// A PAM of depth 3 or 4 (8 bits) as RGBA (depth 3 gets alpha 255).
bool ParsePam(const QByteArray& data, Rgba& out);
// dwebp's decoding of a file ("-pam") as RGBA.
Rgba DwebpDecode(const QString& path);

// A photo-like test image: smooth gradients, edges and noise; with alpha a
// ramp that includes fully transparent pixels whose colour is not zero.
Rgba MakeImage(int w, int h, bool alpha, uint32_t seed = 1);
Zorpa::DataStorage::PixelPlane RgbaToPlane(const Rgba& img, bool withAlpha = true);
Rgba PlaneToRgba(const Zorpa::DataStorage::PixelPlane& plane);
// Largest channel difference; -1 when the sizes differ.
int MaxDiff(const Rgba& a, const Rgba& b, bool withAlpha = true);
// Writes the image as a PAM (RGB_ALPHA) for the command-line tools.
bool WritePam(const QString& path, const Rgba& img);

QByteArray ReadFile(const QString& path);
bool WriteFile(const QString& path, const QByteArray& bytes);

// Settings store for the save options of one test.
class SettingsScope
{
public:
    SettingsScope();
    ~SettingsScope();
    Zorpa::SettingsMap store;
};

struct SaveSetup
{
    bool lossless = true;
    int quality = 75;
    bool keepProfile = true;
    bool keepExif = true;
    int used = 0x1C; // alpha, profile, EXIF
    Zorpa::Document::MetaData::ptr_t meta;
};
// Saves through FileFormatWebp::Save into bytes; false with the format's error.
bool SaveToBytes(const Zorpa::DataStorage::PixelPlane& plane, const SaveSetup& setup, QByteArray& bytes,
                 QString* error = nullptr);
// Loads bytes through LoadPlane (profile reference starts empty).
bool LoadBytes(const QByteArray& bytes, Zorpa::DataStorage::PixelPlane& plane,
               Zorpa::Document::MetaData::ptr_t* meta = nullptr, QString* error = nullptr);

} // namespace WebpTest
