// The older effects block "lrFX": a version, a count, then per effect
// "8BIM", a key, a size and the effect's fields:
//
//   cmnS  common state: version, visible, 2 bytes
//   dsdw, isdw  drop and inner shadow: version, blur, intensity, angle,
//         distance (16.16), colour, blend, enabled, use global angle,
//         opacity, native colour (when the size is over 41)
//   oglw, iglw  outer and inner glow: version, blur, intensity, colour,
//         blend, enabled, opacity; inner glow: invert (size over 32); native
//         colour (size over 32)
//   bevl  bevel: version, angle, strength, blur, highlight blend, shadow
//         blend, highlight colour, shadow colour, style, highlight opacity,
//         shadow opacity, enabled, use global angle, up or down; real
//         highlight and shadow colours (size over 58)
//   sofi  solid fill: version, blend, colour, opacity, enabled, native colour
//
// A colour is a 2-byte colour space and four 16-bit words, read by the
// document's colour mode (grey, RGB, CMYK, Lab; other modes keep no colour)
// into the tree form of a descriptor colour, so one converter serves both
// effect encodings. A blend field is "8BIM" and a record blend code; without
// the signature it is 4 bytes and gives no value. Each record is read field
// by field, then reading goes on at the record's start plus its size.
#include "fileformat/psd/PsdFileStruct.h"
#include "fileformat/psd/PsdLayerBlocks.h"

namespace Zorpa::Document::FileFormat {

namespace {

double Fixed(uint32_t v) { return double(int32_t(v)) / 65536.0; }

class LegacyReader
{
public:
    LegacyReader(PsdFileStruct& s, const ContainerNode::ptr_t& effect) : m_s(s), m_effect(effect) {}

    void UInt(const char* key) { m_effect->AddData(DataNode::Create(key, uint(m_s.ReadUInt32()))); }
    void Byte(const char* key) { m_effect->AddData(DataNode::Create(key, int(m_s.ReadByte()))); }
    void Real(const char* key) { m_effect->AddData(DataNode::Create(key, Fixed(m_s.ReadUInt32()))); }
    void Blend(const char* key)
    {
        if (m_s.ReadUInt32() != PsdKey("8BIM"))
            return;
        m_effect->AddData(DataNode::Create(key, uint(m_s.ReadUInt32())));
    }
    void Colour(const char* key)
    {
        m_s.ReadUInt16(); // colour space: the document's mode decides
        ContainerNode::ptr_t item = ContainerNode::Create(key);
        ReadEffectColor(item);
        m_effect->AddContainer(item);
    }

private:
    void ReadEffectColor(const ContainerNode::ptr_t& item)
    {
        uint16_t w[4];
        for (uint16_t& v : w)
            v = m_s.ReadUInt16();
        auto add = [](const ContainerNode::ptr_t& c, const char* k, double v) { c->AddData(DataNode::Create(k, v)); };
        switch (m_s.ColorMode) {
        case 1: {
            ContainerNode::ptr_t c = ContainerNode::Create("Grsc");
            add(c, "Gry ", w[0] / 100.0);
            item->AddContainer(c);
            break;
        }
        case 3: {
            ContainerNode::ptr_t c = ContainerNode::Create("RGBC");
            add(c, "Rd  ", w[0] / 257.0);
            add(c, "Grn ", w[1] / 257.0);
            add(c, "Bl  ", w[2] / 257.0);
            item->AddContainer(c);
            break;
        }
        case 4: {
            ContainerNode::ptr_t c = ContainerNode::Create("CMYC");
            add(c, "Cyn ", (65535 - w[0]) / 655.35);
            add(c, "Mgnt", (65535 - w[1]) / 655.35);
            add(c, "Ylw ", (65535 - w[2]) / 655.35);
            add(c, "Blck", (65535 - w[3]) / 655.35);
            item->AddContainer(c);
            break;
        }
        case 9: {
            ContainerNode::ptr_t c = ContainerNode::Create("LbCl");
            add(c, "Lmnc", w[0] / 100.0);
            add(c, "A   ", int16_t(w[1]) / 100.0);
            add(c, "B   ", int16_t(w[2]) / 100.0);
            item->AddContainer(c);
            break;
        }
        default: break;
        }
    }

    PsdFileStruct& m_s;
    const ContainerNode::ptr_t& m_effect;
};

} // namespace

void ReadLegacyEffects(PsdFileStruct& s, const ContainerNode::ptr_t& target, uint32_t length)
{
    const int64_t start = s.Pos();
    const int64_t end = start + int64_t(length);
    if (length < 4)
        return;
    s.ReadUInt16(); // version
    const uint16_t count = s.ReadUInt16();
    for (uint16_t i = 0; i < count && s.Pos() + 12 <= end; ++i) {
        if (s.ReadUInt32() != PsdKey("8BIM"))
            break;
        const uint32_t key = s.ReadUInt32();
        const uint32_t size = s.ReadUInt32();
        const int64_t recordStart = s.Pos();
        if (int64_t(size) > end - recordStart)
            break;
        const char b[4] = {char(key >> 24), char(key >> 16), char(key >> 8), char(key)};
        ContainerNode::ptr_t effect = ContainerNode::Create(QByteArray(b, 4));
        LegacyReader r(s, effect);
        bool known = true;
        switch (key) {
        case PsdKey("cmnS"):
            r.UInt("Version");
            r.Byte("Visible");
            break;
        case PsdKey("dsdw"):
        case PsdKey("isdw"):
            r.UInt("Version");
            r.Real("Blur");
            r.Real("Intensity");
            r.Real("Angle");
            r.Real("Distance");
            r.Colour("Color");
            r.Blend("BlendMode");
            r.Byte("Enabled");
            r.Byte("UseAngleInAllEffects");
            r.Byte("Opacity");
            if (size > 41)
                r.Colour("NativeColor");
            break;
        case PsdKey("oglw"):
        case PsdKey("iglw"):
            r.UInt("Version");
            r.Real("Blur");
            r.Real("Intensity");
            r.Colour("Color");
            r.Blend("BlendMode");
            r.Byte("Enabled");
            r.Byte("Opacity");
            if (size > 32) {
                if (key == PsdKey("iglw"))
                    r.Byte("Invert");
                r.Colour("NativeColor");
            }
            break;
        case PsdKey("bevl"):
            r.UInt("Version");
            r.Real("Angle");
            r.Real("Strength");
            r.Real("Blur");
            r.Blend("HighlightBlendMode");
            r.Blend("ShadowBlendMode");
            r.Colour("HighlightColor");
            r.Colour("ShadowColor");
            r.Byte("BevelStyle");
            r.Byte("HightlightOpacity");
            r.Byte("ShadowOpacity");
            r.Byte("Enabled");
            r.Byte("UseAngleInAllEffects");
            r.Byte("UpOrDown");
            if (size > 58) {
                r.Colour("RealHighlightColor");
                r.Colour("RealShadowColor");
            }
            break;
        case PsdKey("sofi"):
            r.UInt("Version");
            r.Blend("BlendMode");
            r.Colour("Color");
            r.Byte("Opacity");
            r.Byte("Enabled");
            r.Colour("NativeColor");
            break;
        default: known = false; break;
        }
        if (known) {
            effect->AddData(DataNode::Create("Size", uint(size)));
            target->AddContainer(effect);
        }
        s.SeekTo(recordStart + int64_t(size));
    }
    s.SeekTo(end);
}

} // namespace Zorpa::Document::FileFormat
