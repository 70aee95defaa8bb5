// Adjustment blocks (see PsdAdjustmentBlocks.h), big-endian as the file
// stores them:
//   hue2, hue   version, colorize, pad, colorize hue, saturation, lightness,
//               master hue, saturation, lightness, then six ranges of four
//               range limits (degrees) and hue, saturation, lightness
//   levl        version, then per channel (composite first) input floor,
//               input ceiling, output floor, output ceiling, gamma x 100
//   curv        pad, version, a 32-bit mask of the channels present
//               (composite first), then per channel a point count and
//               (output, input) pairs of 0..255
//   brit        brightness, contrast, mean, Lab flag
//   CgEd        a descriptor: "Brgh", "Cntr"
//   expA        version, exposure, offset, gamma (32-bit floats)
//   post, thrs  levels, threshold level
//   vibA        a descriptor: "vibrance", "Strt"
//   blnc        shadows, midtones, highlights (cyan-red, magenta-green,
//               yellow-blue each), preserve luminosity
//   selc        version, method (0 relative), ten records of cyan,
//               magenta, yellow, black (the first unused)
#include "fileformat/psd/PsdAdjustmentBlocks.h"

#include "core/MathHelpers.h"
#include "document/adjustments/ColourAdjustments.h"
#include "document/adjustments/PointAdjustments.h"
#include "document/adjustments/ToneTables.h"
#include "fileformat/psd/PsdDescriptorValues.h"
#include "fileformat/psd/PsdFileStruct.h"
#include "fileformat/psd/PsdLayerRecord.h"

#include <QBuffer>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Zorpa::Document::FileFormat {

namespace {

// Big-endian fields of a block; reads past the end give 0 and clear ok.
class Fields
{
public:
    explicit Fields(const QByteArray& data) : m_data(data) {}
    int U8() { return Has(1) ? uint8_t(m_data[m_at++]) : 0; }
    int U16()
    {
        if (!Has(2))
            return 0;
        const int high = U8();
        return (high << 8) | U8();
    }
    int I16() { return int16_t(uint16_t(U16())); }
    uint32_t U32()
    {
        if (!Has(4))
            return 0;
        const uint32_t high = uint32_t(U16());
        return (high << 16) | uint32_t(U16());
    }
    float F32()
    {
        const uint32_t u = U32();
        float f;
        std::memcpy(&f, &u, 4);
        return std::isfinite(f) ? f : 0.0f;
    }
    bool ok() const { return m_ok; }

private:
    bool Has(int n)
    {
        if (m_at + n <= m_data.size())
            return true;
        m_ok = false;
        m_at = m_data.size();
        return false;
    }
    const QByteArray& m_data;
    int m_at = 0;
    bool m_ok = true;
};

// The document channel of the k-th channel entry after the composite.
int ChannelOfEntry(int colorModel, int k) { return PsdDocumentChannelId(colorModel, k); }

// The "null" object of a descriptor block (a version word first).
ContainerNode::ptr_t DescriptorOf(const QByteArray& data)
{
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ContainerNode::ptr_t root = ContainerNode::Create();
    try {
        PsdFileStruct s(&buffer, 1);
        s.ReadUInt32();
        s.ReadDescriptor(root);
    } catch (const FileFormatError&) {}
    return root->ContainerCount() ? root->ContainerAt(0) : ContainerNode::Create();
}

double Number(const ContainerNode::ptr_t& o, const char* key)
{
    const DataNode::ptr_t d = o->GetData(key);
    if (IsPresent(d))
        return DoubleAt(d);
    const ContainerNode::ptr_t c = o->GetContainer(key);
    return c->DataCount() ? DoubleAt(c->DataAt(0)) : 0.0;
}

Adjustment::ptr_t HueSaturation(const QByteArray& data)
{
    Fields f(data);
    auto* a = new Adjustment_HueSaturation();
    Adjustment::ptr_t out(a);
    HueSaturationParams& p = a->params;
    f.U16();
    p.colorize = f.U8() != 0;
    f.U8();
    const float rad = float(kPi / 180.0);
    p.hueColorize = float(f.I16()) / 100.0f;
    p.saturationColorize = float(f.I16()) / 100.0f;
    p.lightnessColorize = float(f.I16()) / 100.0f;
    p.ranges[0].hue = float(f.I16()) * rad;
    p.ranges[0].saturation = float(f.I16()) / 100.0f;
    p.ranges[0].lightness = float(f.I16()) / 100.0f;
    for (size_t k = 1; k <= 6; ++k) {
        HueRange& r = p.ranges[k];
        float* limits[4] = {&r.pH0, &r.pH1, &r.pH2, &r.pH3};
        for (float* l : limits)
            *l = float(double(f.I16() - 180) * kPi / 180.0);
        r.hue = float(f.I16()) * rad;
        r.saturation = float(f.I16()) / 100.0f;
        r.lightness = float(f.I16()) / 100.0f;
    }
    return f.ok() ? out : Adjustment::ptr_t();
}

Adjustment::ptr_t Levels(const QByteArray& data, int model)
{
    Fields f(data);
    f.U16();
    auto* a = new Adjustment_Levels();
    Adjustment::ptr_t out(a);
    // The composite and the document's colour channels; further records are
    // for extra channels.
    for (int k = 0; k < 5 && f.ok(); ++k) {
        LevelsParams p;
        const int inFloor = f.U16(), inCeiling = f.U16(), outFloor = f.U16(), outCeiling = f.U16();
        const int gamma = f.U16();
        if (!f.ok())
            break;
        p.SrcDark = float(std::min(inFloor, 255)) / 255.0f;
        p.SrcLight = float(std::min(inCeiling, 255)) / 255.0f;
        p.DstDark = float(std::min(outFloor, 255)) / 255.0f;
        p.DstLight = float(std::min(outCeiling, 255)) / 255.0f;
        p.Gamma = std::clamp(float(gamma) / 100.0f, 0.1f, 9.99f);
        const int id = k == 0 ? 0 : ChannelOfEntry(model, k - 1);
        if ((k == 0 || id != 0) && !p.IsIdentity())
            a->channels[id] = p;
    }
    return out;
}

Adjustment::ptr_t Curves(const QByteArray& data, int model)
{
    Fields f(data);
    f.U8();
    f.U16();
    const uint32_t present = f.U32();
    auto* a = new Adjustment_Curves();
    Adjustment::ptr_t out(a);
    for (int bit = 0; bit < 32 && f.ok(); ++bit) {
        if (!(present & (1u << bit)))
            continue;
        const int count = std::min(f.U16(), 19);
        CurveParams c;
        for (int i = 0; i < count; ++i) {
            const int y = f.U16(), x = f.U16();
            c.points.push_back({float(std::min(x, 255)) / 255.0f, float(std::min(y, 255)) / 255.0f});
        }
        std::stable_sort(c.points.begin(), c.points.end(),
                         [](const CurvePoint& l, const CurvePoint& r) { return l.x < r.x; });
        c.points.erase(std::unique(c.points.begin(), c.points.end(),
                                   [](const CurvePoint& l, const CurvePoint& r) { return l.x == r.x; }),
                       c.points.end());
        const int id = bit == 0 ? 0 : ChannelOfEntry(model, bit - 1);
        if (f.ok() && (bit == 0 || id != 0) && !c.IsIdentity())
            a->channels[id] = c;
    }
    return out;
}

} // namespace

Adjustment::ptr_t MakeAdjustment(uint32_t key, const QByteArray& data, int colorModel)
{
    switch (key) {
    case PsdKey("nvrt"): return Adjustment::ptr_t(new Adjustment_Invert());
    case PsdKey("hue2"):
    case PsdKey("hue "): return HueSaturation(data);
    case PsdKey("levl"): return Levels(data, colorModel);
    case PsdKey("curv"): return Curves(data, colorModel);
    case PsdKey("brit"): {
        Fields f(data);
        auto* a = new Adjustment_BrightnessContrast();
        a->params.brightness = f.I16();
        a->params.contrast = f.I16();
        return f.ok() ? Adjustment::ptr_t(a) : (delete a, Adjustment::ptr_t());
    }
    case PsdKey("CgEd"): {
        const ContainerNode::ptr_t o = DescriptorOf(data);
        auto* a = new Adjustment_BrightnessContrast();
        a->params.brightness = Number(o, "Brgh");
        a->params.contrast = Number(o, "Cntr");
        return Adjustment::ptr_t(a);
    }
    case PsdKey("expA"): {
        Fields f(data);
        f.U16();
        auto* a = new Adjustment_Exposure();
        a->params.exposure = f.F32();
        a->params.offset = f.F32();
        a->params.gamma = f.F32();
        if (!(a->params.gamma > 0.0f))
            a->params.gamma = 1.0f;
        return f.ok() ? Adjustment::ptr_t(a) : (delete a, Adjustment::ptr_t());
    }
    case PsdKey("post"): {
        Fields f(data);
        auto* a = new Adjustment_Posterize();
        a->levels = std::clamp(f.U16(), 2, 255);
        return f.ok() ? Adjustment::ptr_t(a) : (delete a, Adjustment::ptr_t());
    }
    case PsdKey("thrs"): {
        Fields f(data);
        auto* a = new Adjustment_Threshold();
        a->level = RoundToInt(std::clamp(f.U16(), 1, 255) * 100.0 / 255.0);
        return f.ok() ? Adjustment::ptr_t(a) : (delete a, Adjustment::ptr_t());
    }
    case PsdKey("vibA"): {
        const ContainerNode::ptr_t o = DescriptorOf(data);
        auto* a = new Adjustment_VibranceSaturation();
        a->params.vibrance = Number(o, "vibrance");
        a->params.saturation = Number(o, "Strt");
        return Adjustment::ptr_t(a);
    }
    case PsdKey("blnc"): {
        Fields f(data);
        auto* a = new Adjustment_ColorBalance();
        for (int32_t* part : {a->params.shadows, a->params.midtones, a->params.highlights})
            for (int i = 0; i < 3; ++i)
                part[i] = std::clamp(f.I16(), -100, 100);
        a->params.preserveLuminosity = f.U8() != 0;
        return f.ok() ? Adjustment::ptr_t(a) : (delete a, Adjustment::ptr_t());
    }
    case PsdKey("selc"): {
        Fields f(data);
        f.U16();
        auto* a = new Adjustment_SelectiveColor();
        a->params.relative = f.U16() == 0;
        for (int i = 0; i < 4; ++i)
            f.I16(); // the unused first record
        for (auto& range : a->params.ranges)
            for (float& v : range)
                v = float(std::clamp(f.I16(), -100, 100)) / 100.0f;
        return f.ok() ? Adjustment::ptr_t(a) : (delete a, Adjustment::ptr_t());
    }
    default: return Adjustment::ptr_t();
    }
}

} // namespace Zorpa::Document::FileFormat
