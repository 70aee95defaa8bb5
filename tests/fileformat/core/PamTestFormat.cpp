// PAM reading and writing for the tests and imgprobe (see the header).
#include "PamTestFormat.h"

#include "core/JobsPool.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "fileformat/FormatPlaneOps.h"
#include "fileformat/io/PlaneBands.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QPoint>
#include <QIODevice>
#include <QList>

#include <cctype>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace Zorpa::Document::FileFormat::Testing {

using DataStorage::PixelFormat;
using DataStorage::PixelPlane;

namespace {

struct TupleKind
{
    const char* name;
    int depth;
    std::vector<int> ids;
};

const std::vector<TupleKind>& Kinds()
{
    static const std::vector<TupleKind> kinds = {
        {"GRAYSCALE", 1, {1}},           {"GRAYSCALE_ALPHA", 2, {1, 13}},   {"RGB", 3, {2, 3, 4}},
        {"RGB_ALPHA", 4, {2, 3, 4, 13}}, {"CMYK", 4, {5, 6, 7, 8}},         {"CMYK_ALPHA", 5, {5, 6, 7, 8, 13}},
        {"LAB", 3, {9, 10, 11}},         {"LAB_ALPHA", 4, {9, 10, 11, 13}},
    };
    return kinds;
}

struct PamHeader
{
    int width = -1, height = -1, depth = -1, maxval = -1;
    QByteArray tuple;
    const TupleKind* kind = nullptr;
};

[[noreturn]] void fail(const QString& text) { throw FileFormatError(text); }

PamHeader readHeader(QIODevice* device)
{
    PamHeader h;
    QByteArray magic = device->read(3);
    if (magic.size() < 3 || magic[0] != 'P' || magic[1] != '7' || !std::isspace(uchar(magic[2])))
        fail(TextBadFileFormat());
    qint64 headerBytes = 3;
    for (;;) {
        QByteArray line = device->readLine(4096);
        if (line.isEmpty())
            fail(QStringLiteral("PAM header ends early"));
        headerBytes += line.size();
        if (headerBytes > 65536)
            fail(QStringLiteral("PAM header too long"));
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line == "ENDHDR")
            break;
        const int space = line.indexOf(' ');
        const QByteArray key = space < 0 ? line : line.left(space);
        const QByteArray value = space < 0 ? QByteArray() : line.mid(space + 1).trimmed();
        bool ok = true;
        if (key == "WIDTH")
            h.width = value.toInt(&ok);
        else if (key == "HEIGHT")
            h.height = value.toInt(&ok);
        else if (key == "DEPTH")
            h.depth = value.toInt(&ok);
        else if (key == "MAXVAL")
            h.maxval = value.toInt(&ok);
        else if (key == "TUPLTYPE")
            h.tuple = value;
        else
            fail(QStringLiteral("PAM header has an unknown line"));
        if (!ok)
            fail(QStringLiteral("PAM header has a bad number"));
    }
    if (h.width <= 0 || h.height <= 0 || h.width > kPamMaxSide || h.height > kPamMaxSide)
        fail(QStringLiteral("PAM size out of range"));
    if (h.maxval <= 0 || h.maxval > 65535)
        fail(QStringLiteral("PAM maxval out of range"));
    for (const TupleKind& k : Kinds())
        if (h.tuple == k.name)
            h.kind = &k;
    if (!h.kind || h.kind->depth != h.depth)
        fail(QStringLiteral("PAM tuple type not supported"));
    if (qint64(h.width) * h.height * h.depth > kPamMaxSamples)
        fail(QStringLiteral("PAM image too large"));
    return h;
}

void readBody(QIODevice* device, const PamHeader& h, PixelPlane& out, DataStorage::ProgressData* progress)
{
    const bool wide = h.maxval > 255;
    const int type = wide ? kType16 : kType8;
    const int bytes = wide ? 2 : 1;
    std::vector<int> ids = h.kind->ids;
    uint32_t mask = 0;
    for (int id : ids)
        mask |= 1u << id;
    mask |= 1u << 13; // readers always give alpha
    PixelPlane plane(mask, type, QSize(h.width, h.height));
    const PixelFormat format(ids, type);
    // The rows are read a tile row at a time (the plane's tiles are 64 rows
    // high), so that each transfer into the plane writes whole tiles, into
    // a ring of bands: while one is read, the ones before it move into the
    // plane on the job pool (different bands write different tiles).
    constexpr int kBandRows = 64;
    constexpr int kRing = 3;
    const size_t samplesPerRow = size_t(h.width) * size_t(h.depth);
    const size_t rowBytes = samplesPerRow * size_t(bytes);
    const int ring = std::min(kRing, (h.height + kBandRows - 1) / kBandRows);
    std::unique_ptr<uint8_t[]> bands[kRing];
    for (int b = 0; b < ring; ++b)
        bands[b].reset(new uint8_t[rowBytes * kBandRows]);
    auto move = [&plane, &ids, &format, &h, wide, rowBytes](const uint8_t* band, int y, int rows) {
        if (wide)
            DataStorage::setPlaneData(plane, PixelPlane::Rect(0, y, h.width, y + rows), band, unsigned(rowBytes),
                                      format);
        else
            BandToPlane(plane, ids.data(), h.depth, y, rows, band, rowBytes);
    };
    // Declared after what the moves use: on every exit they end first.
    Zorpa::PendingJob moving[kRing];
    const int full = wide ? 65535 : 255;
    if (progress)
        progress->SetTotal(h.height);
    for (int y = 0, slot = 0; y < h.height; y += kBandRows, slot = (slot + 1) % ring) {
        const int rows = std::min(kBandRows, h.height - y);
        const qint64 want = qint64(rowBytes) * rows;
        moving[slot].Finish(); // the band's last rows are in the plane
        uint8_t* band = bands[slot].get();
        if (device->read(reinterpret_cast<char*>(band), want) != want)
            fail(QCoreApplication::translate("FileFormat", "Read error!"));
        const size_t n = samplesPerRow * size_t(rows);
        if (wide) {
            // Big-endian samples to native ones, in place.
            uint8_t* p = band;
            for (size_t i = 0; i < n; ++i) {
                int v = p[2 * i] << 8 | p[2 * i + 1];
                if (v > h.maxval)
                    fail(QStringLiteral("PAM sample above maxval"));
                if (h.maxval != full)
                    v = int((qint64(v) * full + h.maxval / 2) / h.maxval);
                const uint16_t s = uint16_t(v);
                std::memcpy(p + 2 * i, &s, 2);
            }
        } else if (h.maxval != full) {
            // With maxval 255 every byte is a sample as it stands.
            uint8_t* p = band;
            for (size_t i = 0; i < n; ++i) {
                int v = p[i];
                if (v > h.maxval)
                    fail(QStringLiteral("PAM sample above maxval"));
                p[i] = uint8_t((v * full + h.maxval / 2) / h.maxval);
            }
        }
        if (ring > 1)
            moving[slot].Start([&move, band, y, rows] { move(band, y, rows); });
        else
            move(band, y, rows);
        for (int r = 0; r < rows; ++r)
            CheckCancelAndUpdate(progress);
    }
    for (Zorpa::PendingJob& m : moving)
        m.Finish();
    if (!(h.kind->ids.back() == 13)) {
        DataStorage::DataChannel* alpha = plane.GetChannelForWrite(13);
        if (wide) {
            const uint16_t opaque = 65535;
            DataStorage::fillRect(*alpha, alpha->bounds(), &opaque);
        } else {
            const uint8_t opaque = 255;
            DataStorage::fillRect(*alpha, alpha->bounds(), &opaque);
        }
    }
    ShareUniformTiles(plane);
    out.Swap(plane);
}

} // namespace

bool ReadPam(QIODevice* device, PixelPlane& plane, QString* error)
{
    try {
        const PamHeader h = readHeader(device);
        readBody(device, h, plane, nullptr);
        return true;
    } catch (const FileFormatError& e) {
        if (error)
            *error = e.Message();
    }
    return false;
}

bool WritePam(const PixelPlane& plane, QIODevice* device, bool withAlpha, QString* error, const QByteArray& comment)
{
    auto refuse = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const uint32_t colour = plane.GetChannelMask(DataStorage::kColorChannelsMask);
    const bool alpha = withAlpha && plane.HasChannel(13);
    PixelPlane source = plane;
    if (colour == uint32_t(kSetIndex)) {
        // Expand the palette: index -> ARGB entry -> R, G, B.
        if (!plane.HasPalette())
            return refuse(QStringLiteral("palette plane without palette"));
        PixelPlane rgb(uint32_t(kSetRGB) | (alpha ? uint32_t(kSetAlpha) : 0u), kType8, plane.Size());
        const auto& pal = *plane.Palette();
        const int w = plane.Width();
        std::vector<uint8_t> idx(static_cast<size_t>(w));
        std::vector<uint8_t> px(static_cast<size_t>(w) * 3);
        const PixelFormat idxFormat(std::vector<int>{12}, kType8);
        const PixelFormat rgbFormat(std::vector<int>{2, 3, 4}, kType8);
        for (int y = 0; y < plane.Height(); ++y) {
            DataStorage::getPlaneData(plane, PixelPlane::Rect(0, y, w, y + 1), idx.data(), unsigned(w), idxFormat);
            for (int x = 0; x < w; ++x) {
                const uint32_t e = idx[size_t(x)] < pal.Size() ? pal[idx[size_t(x)]] : 0u;
                px[size_t(x) * 3] = uint8_t(e >> 16);
                px[size_t(x) * 3 + 1] = uint8_t(e >> 8);
                px[size_t(x) * 3 + 2] = uint8_t(e);
            }
            DataStorage::setPlaneData(rgb, PixelPlane::Rect(0, y, w, y + 1), px.data(), unsigned(w * 3), rgbFormat);
        }
        if (alpha)
            rgb.CopyRect(plane, kSetAlpha, plane.Bounds(), QPoint(0, 0));
        source = rgb;
    }
    const uint32_t model = source.GetChannelMask(DataStorage::kColorChannelsMask);
    std::vector<int> ids;
    QByteArray tuple;
    if (model == uint32_t(kSetGray)) {
        ids = {1};
        tuple = "GRAYSCALE";
    } else if (model == uint32_t(kSetRGB)) {
        ids = {2, 3, 4};
        tuple = "RGB";
    } else if (model == uint32_t(kSetCMYK)) {
        ids = {5, 6, 7, 8};
        tuple = "CMYK";
    } else if (model == uint32_t(kSetLab)) {
        ids = {9, 10, 11};
        tuple = "LAB";
    } else {
        return refuse(QStringLiteral("no PAM tuple type for this colour model"));
    }
    if (alpha) {
        ids.push_back(13);
        tuple += "_ALPHA";
    }
    const int planeType = source.GetCommonType();
    if (planeType == 0)
        return refuse(QStringLiteral("channels of mixed types"));
    const bool wide = planeType != kType8;
    const int type = wide ? kType16 : kType8;
    const int w = source.Width(), h = source.Height(), depth = int(ids.size());
    QByteArray header = "P7\n";
    if (!comment.isEmpty())
        header += "# " + comment + "\n";
    header += "WIDTH " + QByteArray::number(w) + "\nHEIGHT " + QByteArray::number(h) + "\nDEPTH " +
              QByteArray::number(depth) + "\nMAXVAL " + QByteArray::number(wide ? 65535 : 255) + "\nTUPLTYPE " + tuple +
              "\nENDHDR\n";
    if (device->write(header) != header.size())
        return refuse(QCoreApplication::translate("FileFormat", "Write error!"));
    const PixelFormat format(ids, type);
    const size_t n = size_t(w) * size_t(depth);
    std::vector<uint8_t> row(n * (wide ? 2 : 1));
    std::vector<uint16_t> wideRow(wide ? n : 0);
    for (int y = 0; y < h; ++y) {
        if (wide) {
            DataStorage::getPlaneData(source, PixelPlane::Rect(0, y, w, y + 1), wideRow.data(), unsigned(n * 2),
                                      format);
            for (size_t i = 0; i < n; ++i) {
                row[2 * i] = uint8_t(wideRow[i] >> 8);
                row[2 * i + 1] = uint8_t(wideRow[i]);
            }
        } else {
            DataStorage::getPlaneData(source, PixelPlane::Rect(0, y, w, y + 1), row.data(), unsigned(n), format);
        }
        if (device->write(reinterpret_cast<const char*>(row.data()), qint64(row.size())) != qint64(row.size()))
            return refuse(QCoreApplication::translate("FileFormat", "Write error!"));
    }
    return true;
}

// ------------------------------------------------------------------ options

FileSaveOptionsPAM::FileSaveOptionsPAM(FileFormatBase* format, int used, int lost, const QString& groupName)
    : FileSaveOptionsBase(format, used, lost, groupName)
{
    const SettingsGroupRW group = OpenSettings(QStringLiteral("PAM"));
    ReadKeptFeatures(group, format->GetCapabilities());
    Comment = group.value(QStringLiteral("Comment"), QString()).toString();
}

FileSaveOptionsPAM::~FileSaveOptionsPAM()
{
    SettingsGroupRW group = OpenSettings(QStringLiteral("PAM"));
    WriteKeptFeatures(group, Format ? Format->GetCapabilities() : 0);
    group.setValue(QStringLiteral("Comment"), Comment);
}

// ------------------------------------------------------------------ format

FileFormatPAM::~FileFormatPAM() = default;

bool FileFormatPAM::CheckSignature(QIODevice* device)
{
    if (!device)
        return false;
    if (!EnsureReadable(device))
        return false;
    if (device->isSequential()) {
        LastError = TextFileIsSequential();
        return false;
    }
    return CheckMagic(device, "P7\n", 3);
}

int FileFormatPAM::MapColorModel(int model) { return model == kModelGray || model == kModelCMYK ? model : kModelRGB; }

int FileFormatPAM::MapBitDepth(int type) { return type == kType16 ? kType16 : kType8; }

int FileFormatPAM::MapPixelFormat(int channelSet)
{
    const int colour = channelSet & DataStorage::kColorChannelsMask;
    if (colour == kSetGray)
        return kSetGrayAlpha;
    if (colour == kSetCMYK)
        return kSetCMYKAlpha;
    if (colour == kSetLab)
        return kSetLabAlpha;
    return kSetRGBAlpha;
}

bool FileFormatPAM::LoadPlane(QIODevice* device, PixelPlane& plane, ProfilePtr& profile, MetaDataPtr& metadata,
                              QImage* preview, DataStorage::ProgressData* progress)
{
    try {
        if (!CheckSignature(device))
            return false;
        const PamHeader h = readHeader(device);
        readBody(device, h, plane, progress);
        if (metadata) {
            metadata.Detach();
            if (auto& hints = metadata->MakeSection("/TMP/FileHints"))
                hints->SetValue("FileFormat", QStringLiteral("PAM"));
        }
        const int model = ColorModelOfPlane(plane);
        AssignVirtualProfileName(profile, model);
        if (preview)
            PixelPlane::ToImage(*preview, plane, 256);
        return true;
    } catch (const FileFormatError& e) {
        LastError = e.Message();
        qCCritical(lcFf, "FileFormatPAM::LoadPlane() : exception caught %s\n", qUtf8Printable(e.Message()));
    } catch (...) {
        LastError = TextUnknownException();
        qCCritical(lcFf, "FileFormatPAM::LoadPlane() : exception caught\n");
    }
    return false;
}

bool FileFormatPAM::LoadMetaInfo(QIODevice* device, MetaDataPtr& metadata)
{
    try {
        if (!CheckSignature(device))
            return false;
        const PamHeader h = readHeader(device);
        if (metadata) {
            metadata.Detach();
            if (auto& std = metadata->MakeSection("/STD")) {
                std->SetValue("Width", h.width);
                std->SetValue("Height", h.height);
            }
            if (auto& hints = metadata->MakeSection("/TMP/FileHints"))
                hints->SetValue("FileFormat", QStringLiteral("PAM"));
        }
        return true;
    } catch (const FileFormatError& e) {
        LastError = e.Message();
    } catch (...) {
        LastError = TextUnknownException();
    }
    return false;
}

bool FileFormatPAM::GetImageInfo(QIODevice* device, ImageInfo& info)
{
    try {
        if (!CheckSignature(device))
            return false;
        const PamHeader h = readHeader(device);
        info.width = h.width;
        info.height = h.height;
        info.bitsPerSample = h.maxval > 255 ? 16 : 8;
        info.samplesPerPixel = h.depth;
        info.colorModel = h.kind->ids.front() == 1 ? kModelGray : h.kind->ids.front() == 2 ? kModelRGB : kModelCMYK;
        return true;
    } catch (const FileFormatError& e) {
        LastError = e.Message();
    } catch (...) {
        LastError = TextUnknownException();
    }
    return false;
}

SaveOptionsPtr FileFormatPAM::CreateSaveOptions(int, int, const QSize&, int used, int lost, const QString& groupName)
{
    return SaveOptionsPtr(new FileSaveOptionsPAM(this, used, lost, groupName));
}

SaveOptionsPtr FileFormatPAM::CreateSaveOptionsWithPanel(int colorModel, int type, const QSize& size, int used,
                                                         int lost, const QString& groupName)
{
    SaveOptionsPtr options = CreateSaveOptions(colorModel, type, size, used, lost, groupName);
    options->MakePanel(QStringLiteral("PAM"));
    return options;
}

bool FileFormatPAM::Save(const SaveOptionsPtr& options, DataStorage::ProgressData*)
{
    try {
        if (!options || !options->OutputDevice)
            throw FileFormatError(TextCanNotOpenFile());
        QString error;
        const bool alpha = (options->Kept & kFeatureAlpha) != 0;
        const auto* pam = dynamic_cast<const FileSaveOptionsPAM*>(options.get());
        const QByteArray comment = pam ? pam->Comment.toUtf8() : QByteArray();
        if (!WritePam(options->Plane, options->OutputDevice, alpha, &error, comment))
            throw FileFormatError(error);
        return true;
    } catch (const FileFormatError& e) {
        LastError = e.Message();
        qCCritical(lcFf, "FileFormatPAM::Save() : exception caught %s\n", qUtf8Printable(e.Message()));
    } catch (...) {
        LastError = TextUnknownException();
        qCCritical(lcFf, "FileFormatPAM::Save() : exception caught\n");
    }
    return false;
}

} // namespace Zorpa::Document::FileFormat::Testing
