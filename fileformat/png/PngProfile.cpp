// The colour chunks of PNG files: the embedded ICC profile (iCCP), the
// sRGB marker and primaries with gamma (cHRM, gAMA) on reading, the iCCP
// chunk on writing, and the zlib helpers they use.
#include "fileformat/png/PngFileStruct.h"

#include "cmm/ColorMath.h"
#include "cmm/IccProfile.h"
#include "cmm/ProfileRegistry.h"
#include "cmm/ToneCurve.h"
#include "fileformat/ReaderLimits.h"
#include "fileformat/ReaderParts.h"

#include <QCoreApplication>

#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace Zorpa::Document::FileFormat {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }
[[noreturn]] void Fail(const char* text) { throw FileFormatError(Tr(text)); }

uint32_t BigEndian32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The iCCP keyword: the profile's description in Latin-1 (characters
// outside it become '?'), made a valid PNG keyword: printable characters
// only, no leading, trailing or doubled spaces, 1 to 79 bytes ("P" when
// nothing is left).
QByteArray ProfileKeyword(const QString& description)
{
    QByteArray latin = description.toLatin1();
    QByteArray out;
    for (char ch : latin) {
        const auto c = uint8_t(ch);
        const bool printable = (c >= 32 && c <= 126) || c >= 161;
        char v = printable ? ch : '?';
        if (v == ' ' && (out.isEmpty() || out.endsWith(' ')))
            continue;
        out.append(v);
    }
    if (out.size() > 79)
        out.truncate(79);
    while (out.endsWith(' '))
        out.chop(1);
    if (out.isEmpty())
        out = "P";
    return out;
}

} // namespace

bool PngFileStruct::InflateBuffer(const QByteArray& in, bool raw, QByteArray& out, int64_t maxOut, bool iccSized)
{
    out.clear();
    z_stream zs{};
    if ((raw ? inflateInit2(&zs, -15) : inflateInit(&zs)) != Z_OK)
        return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    zs.avail_in = uInt(in.size());
    unsigned char piece[4096];
    int rc = Z_OK;
    do {
        zs.next_out = piece;
        zs.avail_out = sizeof(piece);
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        const int produced = int(sizeof(piece) - zs.avail_out);
        if (int64_t(out.size()) + produced > maxOut) {
            rc = Z_MEM_ERROR;
            break;
        }
        const bool headerDone = out.size() >= 4;
        out.append(reinterpret_cast<const char*>(piece), produced);
        // An ICC profile's first four bytes hold its size: the stream is not
        // inflated beyond it, so a small chunk that inflates to megabytes of
        // zeros (or of more than the profile says) stops at its first piece.
        if (iccSized && !headerDone && out.size() >= 4) {
            const uint32_t declared = BigEndian32(reinterpret_cast<const uint8_t*>(out.constData()));
            if (declared < 128) {
                rc = Z_DATA_ERROR;
                break;
            }
            maxOut = std::min<int64_t>(maxOut, declared);
            if (int64_t(out.size()) > maxOut) {
                rc = Z_MEM_ERROR;
                break;
            }
        }
    } while (rc != Z_STREAM_END);
    inflateEnd(&zs);
    if (rc != Z_STREAM_END)
        out.clear();
    return rc == Z_STREAM_END;
}

bool PngFileStruct::DeflateBuffer(const QByteArray& in, QByteArray& out)
{
    out.clear();
    z_stream zs{};
    if (deflateInit(&zs, Z_DEFAULT_COMPRESSION) != Z_OK)
        return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    zs.avail_in = uInt(in.size());
    unsigned char piece[4096];
    int rc = Z_OK;
    do {
        zs.next_out = piece;
        zs.avail_out = sizeof(piece);
        rc = deflate(&zs, Z_FINISH);
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
            break;
        out.append(reinterpret_cast<const char*>(piece), int(sizeof(piece) - zs.avail_out));
    } while (rc != Z_STREAM_END);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        out.clear();
    return rc == Z_STREAM_END;
}

void PngFileStruct::ReadColorProfile(ProfilePtr& profile)
{
    uint32_t length = 0;
    // A colour chunk whose CRC does not match is passed over, as other
    // readers do, and the next rule decides.
    if (SeekChunk(PngChunk("iCCP"), length)) {
        QByteArray data;
        if (ReadChunkData(length, data)) {
            const int zero = data.indexOf('\0');
            // Keyword, its zero byte and the method byte must fit in the chunk.
            if (zero < 0 || zero + 2 > data.size())
                throw PartError(Tr("Damaged file!"), QStringLiteral("iCCP"),
                                Tr("the profile name has no end or no compression method follows it"));
            if (data.at(zero + 1) != char(0))
                Fail("Unknown profile compression method!");
            QByteArray icc;
            if (InflateBuffer(data.mid(zero + 2), cgbi, icc, ReaderLimits::Default().maxProfileBytes, true))
                profile = CMM::cIccProfile::FromMemory(icc.constData(), int32_t(icc.size()));
            return;
        }
    }
    if (SeekChunk(PngChunk("sRGB"), length)) {
        QByteArray data;
        if (length == 1 && ReadChunkData(length, data)) {
            if (colorModel != kModelRGB)
                return;
            // The registry's working profile is shared by every document, so
            // the chunk's rendering intent is not written into it.
            if (DataStorage::cManagerCMM_Profile* m = DataStorage::cManagerCMM_Profile::Instance())
                if (ProfilePtr p = m->FindProfile(m->GetWorkingProfile(kModelRGB)))
                    profile = p;
            return;
        }
    }
    QByteArray data;
    if (!SeekChunk(PngChunk("cHRM"), length) || length != 32 || !ReadChunkData(length, data))
        return;
    const auto* d = reinterpret_cast<const uint8_t*>(data.constData());
    double v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = BigEndian32(d + 4 * i) / 100000.0;
    CMM::sCIExyY white;
    CMM::WhitePointFromTemp(white, 6504);
    auto near = [](double a, double b) {
        const auto t = int64_t((a - b) * 1000.0);
        return t >= -2 && t <= 2;
    };
    if (near(v[2], 0.64) && near(v[3], 0.33) && near(v[4], 0.30) && near(v[5], 0.60) && near(v[6], 0.15) &&
        near(v[7], 0.06) && near(v[0], white.x) && near(v[1], white.y))
        return; // sRGB itself: the image counts as having no profile

    CMM::cToneCurve curve;
    uint32_t gammaLength = 0;
    QByteArray g;
    if (SeekChunk(PngChunk("gAMA"), gammaLength) && gammaLength == 4 && ReadChunkData(gammaLength, g)) {
        const uint32_t gamma = BigEndian32(reinterpret_cast<const uint8_t*>(g.constData()));
        if (gamma == 0)
            return; // no usable curve: leave the image without a profile
        const float exponent = float(100000.0 / gamma);
        curve.FromParametric(1024, 1, &exponent, 1);
    } else {
        const float params[5] = {2.4f, float(1 / 1.055), float(0.055 / 1.055), float(1 / 12.92), 0.04045f};
        curve.FromParametric(1024, 4, params, 5);
    }
    const CMM::cToneCurve curves[3] = {curve, curve, curve};
    const CMM::sCIExyY wp{float(v[0]), float(v[1]), 1.0f};
    const CMM::sCIExyY primaries[3] = {
        {float(v[2]), float(v[3]), 1.0f}, {float(v[4]), float(v[5]), 1.0f}, {float(v[6]), float(v[7]), 1.0f}};
    if (ProfilePtr p = CMM::SharedRGBProfile(&wp, primaries, curves))
        profile = p;
}

void PngFileStruct::WriteColorProfile(const ProfilePtr& profile)
{
    if (!profile)
        return;
    const QByteArray icc = profile->IccBytes();
    if (icc.isEmpty())
        return;
    QByteArray compressed;
    if (!DeflateBuffer(icc, compressed))
        return;
    QByteArray data = ProfileKeyword(profile->Description());
    data.append('\0');
    data.append('\0'); // compression method 0
    data.append(compressed);
    WriteChunk(PngChunk("iCCP"), data.constData(), uint32_t(data.size()));
}

} // namespace Zorpa::Document::FileFormat
