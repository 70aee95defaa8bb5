// Reading and writing the Radiance RGBE layout: see HdrFileStruct.h.
#include "fileformat/hdr/HdrFileStruct.h"

#include "cmm/IccProfile.h"
#include "cmm/ToneCurve.h"
#include "core/Settings.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/FileSaveOptions.h"
#include "fileformat/ReaderParts.h"
#include "fileformat/hdr/HdrCodecs.h"
#include "fileformat/hdr/HdrCorrection.h"
#include "fileformat/jpeg/JpegOrientation.h"

#include <QCoreApplication>
#include <QIODevice>

#include <cmath>
#include <cstring>
#include <memory>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

// What ended scan line `line` (from 0) of `lines` of `width` pixels early: the run-length
// codec's reason, or the end of the data.
[[noreturn]] void ThrowShortLine(const Codecs::BaseCodec* codec, int64_t line, int64_t lines, int64_t width)
{
    const QString where = Tr("scan line %1 of %2").arg(line + 1).arg(lines);
    const auto* rle = dynamic_cast<const Codecs::NewRleCodec*>(codec);
    if (!rle) {
        const bool old = dynamic_cast<const Codecs::OldRleCodec*>(codec) != nullptr;
        throw PartReadError(QStringLiteral("HDR pixels"),
                            old ? Tr("the file ends inside %1; the data is neither flat nor in the 2, 2 run-length "
                                     "layout")
                                      .arg(where)
                                : Tr("the file ends inside %1").arg(where));
    }
    static const char* const components[] = {
        QT_TRANSLATE_NOOP("FileFormat", "red"), QT_TRANSLATE_NOOP("FileFormat", "green"),
        QT_TRANSLATE_NOOP("FileFormat", "blue"), QT_TRANSLATE_NOOP("FileFormat", "exponent")};
    const Codecs::NewRleCodec::StopInfo& stop = rle->LastStop();
    const QString component = Tr(components[stop.component & 3]);
    QString what;
    switch (stop.why) {
    case Codecs::NewRleCodec::Stop::ZeroCount:
        what = Tr("%1: a packet of length 0 in the %2 component at pixel %3").arg(where, component).arg(stop.pixel + 1);
        break;
    case Codecs::NewRleCodec::Stop::RunPast:
        what = Tr("%1: a run of %2 at pixel %3 of the %4 component passes the line's %5 pixels")
                   .arg(where)
                   .arg(stop.count)
                   .arg(stop.pixel + 1)
                   .arg(component)
                   .arg(width);
        break;
    case Codecs::NewRleCodec::Stop::CopyPast:
        what = Tr("%1: %2 literal bytes at pixel %3 of the %4 component pass the line's %5 pixels")
                   .arg(where)
                   .arg(stop.count)
                   .arg(stop.pixel + 1)
                   .arg(component)
                   .arg(width);
        break;
    default: what = Tr("the file ends inside %1 (%2 component)").arg(where, component); break;
    }
    throw PartReadError(QStringLiteral("HDR pixels"), what);
}

int64_t CeilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }

int ScreenResolution()
{
    const QString group = QStringLiteral("Units");
    const QString key = QStringLiteral("ScreenResolution");
    return SettingsGroupRO(FileSaveOptionsBase::SettingsStore(), group).value(key, 72).toInt();
}

// Axis pair of the resolution line -> orientation code that turns the stored
// raster (scan lines as rows) upright. For X-first pictures the scan lines
// are columns: "+X -Y" is a plain transpose, "+X +Y" (columns left to right,
// each from the bottom up) needs a quarter turn counter-clockwise, "-X -Y" a
// quarter turn clockwise and "-X +Y" the transpose across the other diagonal.
struct AxisPair
{
    const char* first;
    const char* third;
    int16_t orientation;
};
constexpr AxisPair kAxes[] = {
    {"-Y", "+X", 1}, {"-Y", "-X", 2}, {"+Y", "-X", 3}, {"+Y", "+X", 4},
    {"+X", "-Y", 5}, {"-X", "-Y", 6}, {"-X", "+Y", 7}, {"+X", "+Y", 8},
};

bool ParseCount(const QByteArray& token, int64_t& out)
{
    if (token.isEmpty() || token.size() > 12)
        return false;
    int64_t v = 0;
    for (char c : token) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

const PixelFormat& RgbFloatFormat()
{
    static const PixelFormat format(
        std::vector<int>{DataStorage::kChannelRed, DataStorage::kChannelGreen, DataStorage::kChannelBlue},
        DataStorage::kChannelFloat);
    return format;
}

} // namespace

HdrFileStruct::HdrFileStruct(QIODevice* device, const HdrLimits& limits)
    : BaseReadWrite(device, BigEndian), m_limits(limits)
{
    XResolution = ScreenResolution();
    YResolution = XResolution;
}

HdrFileStruct::~HdrFileStruct() = default;

int HdrFileStruct::ReductionFactor(int64_t w, int64_t h, int minSide)
{
    for (int f : {8, 4, 2})
        if (w / f >= minSide || h / f >= minSide)
            return f;
    return 1;
}

QByteArray HdrFileStruct::readLine(int64_t& headerBytes)
{
    QByteArray line;
    for (;;) {
        const uint8_t b = ReadByte();
        if (b == '\n')
            break;
        line.append(char(b));
        if (line.size() > m_limits.maxLineBytes)
            throw LimitError("HDR header", Tr("a header line is longer than %1 bytes").arg(m_limits.maxLineBytes));
    }
    headerBytes += line.size() + 1;
    if (headerBytes > m_limits.maxHeaderBytes)
        throw LimitError("HDR header", Tr("the header is longer than %1 bytes").arg(m_limits.maxHeaderBytes));
    return line;
}

void HdrFileStruct::ReadHeader(const ContainerNode::ptr_t& root)
{
    if (!Seek(kMagicSize))
        throw PartReadError(QStringLiteral("HDR header"), Tr("the file ends inside the magic line"));
    InPart(QStringLiteral("HDR header"), Tr("the file ends before the blank line that ends the header"),
           [&] { readHeaderLines(root); });
}

void HdrFileStruct::readHeaderLines(const ContainerNode::ptr_t& root)
{
    ContainerNode::ptr_t ifd = root->GetContainer("IFD0");
    if (ifd->name != "IFD0") {
        ifd = ContainerNode::Create("IFD0");
        root->AddContainer(ifd);
    }
    int64_t headerBytes = 0;
    for (;;) {
        const QByteArray line = readLine(headerBytes);
        if (line.isEmpty())
            break;
        const int eq = line.indexOf('=');
        if (eq < 0) {
            ifd->AddData(DataNode::Create("Comment", line));
            continue;
        }
        const QByteArray key = line.left(eq);
        QByteArray raw = line.mid(eq + 1);
        const int zero = raw.indexOf('\0');
        if (zero >= 0)
            raw.truncate(zero);
        const QString value = QString::fromUtf8(raw);
        if (key == "FORMAT") {
            ifd->AddData(DataNode::Create("FORMAT", value));
        } else if (key == "EXPOSURE") {
            bool ok = false;
            const double v = value.trimmed().toDouble(&ok);
            ifd->AddData(DataNode::Create("Exposure", ok ? v : 0.0));
        } else if (key == "PRIMARIES") {
            const QStringList parts = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (parts.size() < 8)
                continue;
            float v[8];
            bool all = true;
            for (int i = 0; i < 8 && all; ++i)
                v[i] = parts[i].toFloat(&all);
            if (!all)
                continue;
            for (int i = 0; i < 3; ++i) {
                Primaries[i * 3] = v[i * 2];
                Primaries[i * 3 + 1] = v[i * 2 + 1];
            }
            WhitePoint[0] = v[6];
            WhitePoint[1] = v[7];
            auto node = DataNode::Create("Primaries");
            for (float f : v)
                node->AddValue(f);
            ifd->AddData(node);
        } else if (!key.isEmpty()) {
            ifd->AddData(DataNode::Create(key, value));
        }
    }
}

bool HdrFileStruct::ReadResolutionString()
{
    return InPart(QStringLiteral("HDR resolution"), Tr("the file ends inside the resolution line"),
                  [&] { return readResolutionLine(); });
}

bool HdrFileStruct::readResolutionLine()
{
    QByteArray tokens[4];
    bool endOfLine = false;
    for (int t = 0; t < 4; ++t) {
        for (;;) {
            const uint8_t b = ReadByte();
            if (b == ' ')
                break;
            if (b == '\n') {
                if (t < 3)
                    return false;
                endOfLine = true;
                break;
            }
            tokens[t].append(char(b));
            if (tokens[t].size() > m_limits.maxTokenBytes)
                return false;
        }
    }
    // Blanks after the last count belong to the line, not to the pixels.
    for (int i = 0; !endOfLine; ++i) {
        const uint8_t b = ReadByte();
        if (b == '\n')
            endOfLine = true;
        else if (b != ' ' || i > m_limits.maxTokenBytes)
            return false;
    }
    int16_t orientation = 0;
    for (const AxisPair& a : kAxes)
        if (tokens[0] == a.first && tokens[2] == a.third)
            orientation = a.orientation;
    int64_t scans = 0, length = 0;
    if (!orientation || !ParseCount(tokens[1], scans) || !ParseCount(tokens[3], length))
        return false;
    Orientation = orientation;

    const ReaderLimits& L = m_limits.image;
    int64_t pixels = 0;
    if (scans == 0 || length == 0)
        throw LimitError("HDR resolution", Tr("empty picture of %1 x %2 pixels").arg(length).arg(scans));
    if (scans > L.maxSide || length > L.maxSide || !CheckedMul(scans, length, pixels) || pixels > L.maxPixels)
        throw LimitError("HDR resolution", Tr("picture of %1 x %2 pixels is too large").arg(length).arg(scans));
    ScanCount = int32_t(scans);
    ScanLength = int32_t(length);
    if (Orientation <= 4) {
        YSize = ScanCount;
        XSize = ScanLength;
    } else {
        XSize = ScanCount;
        YSize = ScanLength;
    }
    // The smallest encoding a scan line can have: flat 4 bytes a pixel, run
    // length 4 marker bytes and per component one two-byte packet for every
    // 127 pixels. A file shorter than that for every line is refused now.
    int64_t flat = 0, rle = 0, need = 0;
    CheckedMul(pixels, 4, flat);
    CheckedMul(scans, 4 + 8 * CeilDiv(length, 127), rle);
    need = std::min(flat, rle);
    if (Remaining() < need)
        throw LimitError("HDR pixels", Tr("the file holds %1 bytes of pixel data, %2 x %3 pixels need at least %4")
                                           .arg(Remaining())
                                           .arg(length)
                                           .arg(scans)
                                           .arg(need));
    return true;
}

void HdrFileStruct::SelectCodec()
{
    int64_t flat = 0;
    if (CheckedMul(int64_t(ScanCount) * ScanLength, 4, flat) && Remaining() == flat) {
        SetCodec(std::make_shared<Codecs::BaseCodec>(this));
        return;
    }
    uint8_t head[2] = {0, 0};
    int64_t at = Pos();
    if (ReadBytesAt(head, 2, at) == 2 && head[0] == 2 && head[1] == 2)
        SetCodec(std::make_shared<Codecs::NewRleCodec>(this));
    else
        SetCodec(std::make_shared<Codecs::OldRleCodec>(this));
}

bool HdrFileStruct::HasDefaultPrimaries() const
{
    const float v[8] = {Primaries[0], Primaries[1], Primaries[3],  Primaries[4],
                        Primaries[6], Primaries[7], WhitePoint[0], WhitePoint[1]};
    const float d[8] = {0.64f, 0.33f, 0.29f, 0.60f, 0.15f, 0.06f, 0.333f, 0.333f};
    for (int i = 0; i < 8; ++i) {
        const double t = std::trunc((double(v[i]) - double(d[i])) * 1000.0);
        if (!(t >= -2 && t <= 2))
            return false;
    }
    return true;
}

void HdrFileStruct::MakeProfile(CMM::cProfile::ptr_t& profile) const
{
    if (HasDefaultPrimaries())
        return;
    const float params[5] = {2.4f, 0.9478673f, 0.0521327f, 0.0773994f, 0.04045f};
    CMM::cToneCurve curve;
    curve.FromParametric(1024, 4, params, 5);
    const CMM::cToneCurve curves[3] = {curve, curve, curve};
    const CMM::sCIExyY white{WhitePoint[0], WhitePoint[1], 1.0f};
    const CMM::sCIExyY primaries[3] = {
        {Primaries[0], Primaries[1], 1.0f}, {Primaries[3], Primaries[4], 1.0f}, {Primaries[6], Primaries[7], 1.0f}};
    if (CMM::cProfile::ptr_t p = CMM::SharedRGBProfile(&white, primaries, curves))
        profile = p;
}

void HdrFileStruct::ReadPlane(PixelPlane& plane, int factor, DataStorage::ProgressData* progress)
{
    factor = std::max(factor, 1);
    CheckPlaneBytes(m_limits.image, "HDR resolution", DataStorage::kMaskRGB, DataStorage::kChannelFloat,
                    CeilDiv(ScanLength, factor), CeilDiv(ScanCount, factor));
    PixelPlane target(DataStorage::kMaskRGB, DataStorage::kChannelFloat,
                      QSize(int(CeilDiv(ScanLength, factor)), int(CeilDiv(ScanCount, factor))));
    plane.Swap(target);
    readRows(plane, factor, nullptr, 1, progress);
}

void HdrFileStruct::ReadPlaneWithPreview(PixelPlane& plane, PixelPlane& preview, int minSide,
                                         DataStorage::ProgressData* progress)
{
    const int p = ReductionFactor(XSize, YSize, minSide);
    CheckPlaneBytes(m_limits.image, "HDR resolution", DataStorage::kMaskRGB, DataStorage::kChannelFloat, ScanLength,
                    ScanCount);
    PixelPlane target(DataStorage::kMaskRGB, DataStorage::kChannelFloat, QSize(ScanLength, ScanCount));
    plane.Swap(target);
    PixelPlane small(DataStorage::kMaskRGB, DataStorage::kChannelFloat,
                     QSize(int(CeilDiv(ScanLength, p)), int(CeilDiv(ScanCount, p))));
    preview.Swap(small);
    readRows(plane, 1, &preview, p, progress);
}

void HdrFileStruct::ApplyCorrection(PixelPlane& plane, float low, float middle, float high)
{
    HdrLevels levels;
    levels.apply = true;
    levels.low = low;
    levels.middle = middle;
    levels.high = high;
    ApplyHdrCorrection(plane, levels);
}

void HdrFileStruct::readRows(PixelPlane& plane, int a, PixelPlane* preview, int p, DataStorage::ProgressData* progress)
{
    const int64_t W = ScanLength, H = ScanCount;
    const int32_t lineBytes = int32_t(W * 4);
    const int64_t outW = CeilDiv(W, a), outH = CeilDiv(H, a);
    const int64_t prevW = CeilDiv(W, p);
    std::vector<uint8_t> line(static_cast<size_t>(lineBytes));
    std::vector<float> out(size_t(outW) * 3);
    std::vector<float> prevOut(preview ? size_t(prevW) * 3 : 0);
    auto histogram = std::make_unique<HdrHistogram>();
    const PixelFormat& format = RgbFloatFormat();

    auto convert = [&line](float* dst, int64_t count, int64_t step, HdrHistogram* h) {
        const uint8_t* s = line.data();
        for (int64_t j = 0; j < count; ++j, s += step * 4, dst += 3) {
            const uint8_t e = s[3];
            if (e == 0) {
                dst[0] = dst[1] = dst[2] = 0.0f;
            } else {
                const float scale = __builtin_ldexpf(1.0f, int(e) - 136);
                dst[0] = (float(s[0]) + 0.5f) * scale;
                dst[1] = (float(s[1]) + 0.5f) * scale;
                dst[2] = (float(s[2]) + 0.5f) * scale;
            }
            if (h)
                h->AddPixel(s);
        }
    };

    {
        DataStorage::ProgressRangeGuard range(progress);
        if (progress)
            progress->SetTotal(int(outH));
        for (int64_t r = 0; r < H; ++r) {
            if (ReadData(line.data(), lineBytes) != lineBytes)
                ThrowShortLine(GetCodec().get(), r, H, W);
            if (r % a != 0)
                continue;
            const int64_t k = r / a;
            convert(out.data(), outW, a, histogram.get());
            DataStorage::setPlaneData(plane, Rect(0, int(k), int(outW), int(k) + 1), out.data(), 0, format);
            if (preview && r % p == 0) {
                const int64_t pk = r / p;
                convert(prevOut.data(), prevW, p, nullptr);
                DataStorage::setPlaneData(*preview, Rect(0, int(pk), int(prevW), int(pk) + 1), prevOut.data(), 0,
                                          format);
            }
            CheckCancelAndUpdate(progress);
            if (k == outH - 1)
                break;
        }
    }

    if (ToneMap) {
        const HdrLevels levels = ComputeHdrLevels(*histogram);
        ApplyHdrCorrection(plane, levels);
        if (preview)
            ApplyHdrCorrection(*preview, levels);
    }
    for (PixelPlane* pl : {&plane, preview}) {
        if (!pl)
            continue;
        ApplyOrientation(*pl, Orientation);
        if (DataStorage::DataChannel* alpha = pl->GetChannelForOverwrite(DataStorage::kChannelAlpha))
            DataStorage::fillRectMax(*alpha, pl->Bounds());
    }
}

void HdrFileStruct::FloatToRgbe(float r, float g, float b, uint8_t* out)
{
    const float f = std::max(r, std::max(g, b));
    if (!(f > 1e-32f)) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    int e = 0;
    // Values too large for the exponent byte are clamped to the largest
    // representable value instead of wrapping.
    float top = f;
    if (!std::isfinite(top) || top > 1.7e38f)
        top = 1.7e38f;
    const float m = std::frexp(top, &e);
    const float s = m * 255.9999f / top;
    auto comp = [s](float v) -> uint8_t {
        if (!(v > 0))
            return 0;
        const float x = v * s;
        return x >= 255.0f ? uint8_t(255) : uint8_t(x);
    };
    out[0] = comp(r);
    out[1] = comp(g);
    out[2] = comp(b);
    out[3] = uint8_t(e + 128);
}

void HdrFileStruct::WriteHeader(int width, int height)
{
    const QByteArray head = QByteArray("#?RADIANCE\nSOFTWARE=") + SoftwareNameText() +
                            "\nFORMAT=32-bit_rle_rgbe\n\n-Y " + QByteArray::number(height) + " +X " +
                            QByteArray::number(width) + "\n";
    WriteRawBytes(head.constData(), head.size());
}

void HdrFileStruct::WritePixels(const PixelPlane& plane, DataStorage::ProgressData* progress)
{
    const int W = plane.Width(), H = plane.Height();
    // The run-length scheme covers widths of 8 to 32767 pixels; readers take
    // narrower scan lines as flat, so those are written flat.
    if (W >= 8 && W <= 0x7FFF)
        SetCodec(std::make_shared<Codecs::NewRleCodec>(this));
    else
        SetCodec(std::make_shared<Codecs::BaseCodec>(this));
    std::vector<float> row(size_t(W) * 3);
    std::vector<uint8_t> rgbe(size_t(W) * 4);
    DataStorage::ProgressRangeGuard range(progress);
    if (progress)
        progress->SetTotal(H);
    for (int y = 0; y < H; ++y) {
        DataStorage::getPlaneData(plane, Rect(0, y, W, y + 1), row.data(), 0, RgbFloatFormat());
        for (int x = 0; x < W; ++x)
            FloatToRgbe(row[size_t(x) * 3], row[size_t(x) * 3 + 1], row[size_t(x) * 3 + 2], &rgbe[size_t(x) * 4]);
        WriteData(rgbe.data(), int32_t(rgbe.size()));
        CheckCancelAndUpdate(progress);
    }
    SetCodec(std::make_shared<Codecs::BaseCodec>(this));
}

} // namespace Zorpa::Document::FileFormat
