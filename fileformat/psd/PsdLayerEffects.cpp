// Layer effects from both encodings (see PsdLayerEffects.h).
//
// Descriptor form, the "null" object of "lmfx", "lfxs" or "lfx2":
//   "masterFXSwitch"  effects shown
//   "DrSh", "IrSh", "OrGl", "IrGl", "ebbl", "ChFX", "SoFi", "FrFX"
//                     one effect object each; "enab" false gives the
//                     effect switched off, unless "present" is false
//   "...Multi" lists  several effects of one kind, the last element first
// Values: blend keys by BlendModeFromKey, opacities "#Prc" / 100, colours by
// ReadColorDescriptor, angles normalised into [-180, 180] and rounded, pixel
// sizes rounded and clamped to the effect's range; "uglg" takes the file's
// global light instead of the effect's own angle (and altitude).
//
// Legacy form ("lrFX"): "cmnS" (visibility), then "dsdw", "isdw", "oglw",
// "iglw", "bevl", "sofi" in that order, each when enabled.
#include "fileformat/psd/PsdLayerEffects.h"

#include "document/Layer.h"
#include "fileformat/psd/PsdDescriptorValues.h"
#include "fileformat/psd/PsdFileStruct.h"
#include "fileformat/psd/PsdLayerKinds.h"

#include <algorithm>
#include <cmath>

namespace Zorpa::Document::FileFormat {

namespace {

int Clamp(int v, int lo, int hi) { return v > hi ? hi : (v < lo ? lo : v); }
// Both comparisons are false for NaN, so NaN comes out as 0 along with the negative values.
float Clamp01(float v) { return v > 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f); }

// The effect object's items, read as the descriptor form says.
class ObjectReader
{
public:
    // The reader keeps references to both arguments, so the object and the parameters must outlive
    // it. ReadLayerEffect holds both for the whole read.
    ObjectReader(const ContainerNode::ptr_t& object, PsdEffectParams& p) : m_o(object), m_p(p) {}

    // When EnumValue finds nothing for the key, target keeps the value it had, so a missing mode
    // leaves the default of PsdEffectParams in place.
    void Mode(const char* key, int32_t& target)
    {
        if (DataNode::ptr_t v = EnumValue(m_o, key, "BlnM"))
            target = BlendModeFromKey(BytesAt(v));
    }
    // A present item without its "#Prc" value reads as 0.
    void Opacity(const char* key, float& target)
    {
        const ContainerNode::ptr_t c = m_o->GetContainer(key);
        if (!IsPresent(c))
            return;
        // The file holds percent: 75 becomes 0.75, and 130 is held at 1.
        target = Clamp01(float(DoubleAt(c->GetData("#Prc")) / 100.0));
    }
    // The flag is raised only together with a colour, so a builder can tell a colour that was read
    // from the default one.
    void Colour(const char* key, bool& has, DataStorage::ColorExchange& target)
    {
        const ContainerNode::ptr_t c = m_o->GetContainer(key);
        if (!IsPresent(c))
            return;
        target = ReadColorDescriptor(c);
        has = true;
    }
    // Rounds first, then clamps: 250.4 with a top of 250 gives 250. A missing value adds no entry
    // to the map, so absence stays distinct from a stored 0; Angle and Bool keep the same rule.
    void Int(const char* key, const char* unit, const char* name, int lo, int hi)
    {
        if (DataNode::ptr_t v = UnitValue(m_o, key, unit))
            m_p.ints[name] = Clamp(RoundToInt(DoubleAt(v)), lo, hi);
    }
    void Angle(const char* key, const char* name)
    {
        if (DataNode::ptr_t v = UnitValue(m_o, key, "#Ang"))
            m_p.ints[name] = RoundToInt(NormalizeAngle(DoubleAt(v)));
    }
    void Bool(const char* key, const char* name)
    {
        const DataNode::ptr_t d = m_o->GetData(key);
        if (IsPresent(d))
            m_p.bools[name] = BoolAt(d);
    }
    bool Flag(const char* key) const { return BoolAt(m_o->GetData(key)); }
    // The colour of the first colour stop of the object's gradient.
    void GradientColour()
    {
        // Disabled stops are passed over and the first enabled one wins. With none enabled, a
        // colour read earlier by Colour stays.
        for (const PsdGradientStop& point : ReadGradientStops(m_o))
            if (point.colorEnabled) {
                m_p.color = point.color;
                m_p.hasColor = true;
                return;
            }
    }
    // A missing enum gives an empty text, which equals none of the keys it is compared with. Where
    // missing and unknown must differ, callers ask HasEnum first.
    QByteArray EnumText(const char* key, const char* type) const
    {
        const DataNode::ptr_t v = EnumValue(m_o, key, type);
        return v ? BytesAt(v) : QByteArray();
    }
    bool HasEnum(const char* key, const char* type) const { return EnumValue(m_o, key, type) != nullptr; }

private:
    const ContainerNode::ptr_t& m_o;
    PsdEffectParams& m_p;
};

// The global light in whole degrees, from the single-precision resource value.
int GlobalDegrees(float v) { return RoundToInt(double(v)); }

} // namespace

// Turns one named node into parameters. Every return of false comes before p is written, so p then
// still holds what the caller passed in; callers may use it only after true.
bool ReadLayerEffect(const PsdFileStruct& s, const ContainerNode::ptr_t& node, PsdEffectParams& p)
{
    static const char* const kClasses[] = {"OrGl", "IrGl", "ebbl", "DrSh", "IrSh", "ChFX", "SoFi", "FrFX"};
    const QByteArray cls = node->name;
    if (std::none_of(std::begin(kClasses), std::end(kClasses), [&](const char* c) { return cls == c; }))
        return false;
    ContainerNode::ptr_t object = node->GetContainer(cls);
    const bool listable = cls == "DrSh" || cls == "IrSh" || cls == "SoFi" || cls == "FrFX";
    // These four kinds can come as list elements, with their items directly on the node and no
    // inner object of the same name. The node itself is then the object to read.
    if (listable && !IsPresent(object))
        object = node;
    // Switched off ("enab" false): an effect that stands on the layer comes
    // back switched off; one marked "present" false only keeps the settings
    // the effects dialog remembers, and gives none.
    const DataNode::ptr_t enab = object->GetData("enab");
    // An object that does not say whether it is on gives no effect at all.
    if (!IsPresent(enab))
        return false;
    const bool enabled = BoolAt(enab);
    const DataNode::ptr_t present = object->GetData("present");
    // A missing "present" counts as standing on the layer, so "enab" false alone still gives an
    // effect, switched off.
    if (!enabled && IsPresent(present) && !BoolAt(present))
        return false;

    // Callers reuse one p for several nodes. Without this reset the map entries of one effect,
    // such as a shadow's "Distance", would carry over into the next.
    p = PsdEffectParams();
    p.enabled = enabled;
    ObjectReader r(object, p);
    if (cls == "OrGl" || cls == "IrGl") {
        const bool outer = cls == "OrGl";
        p.kind = outer ? kEffectOuterGlow : kEffectInnerGlow;
        r.Mode("Md  ", p.mode);
        r.Opacity("Opct", p.opacity);
        r.Colour("Clr ", p.hasColor, p.color);
        // Must follow the read of "Clr ": a glow filled with a gradient is reduced to one colour,
        // and the first enabled stop has to replace the plain colour.
        r.GradientColour();
        r.Int("Ckmt", "#Pxl", outer ? "Spread" : "Choke", 0, 100);
        r.Int("blur", "#Pxl", "Size", 0, 250);
        r.Int("Inpr", "#Prc", "Range", 0, 100);
    } else if (cls == "ebbl") {
        const QByteArray style = r.EnumText("bvlS", "BESl");
        // Any other style, or none, is read as a bevel.
        p.kind = style == "OtrB" ? kEffectScarf : style == "Embs" ? kEffectEmboss : kEffectBevel;
        r.Mode("hglM", p.mode);
        r.Colour("hglC", p.hasColor, p.color);
        r.Opacity("hglO", p.opacity);
        r.Mode("sdwM", p.mode2);
        r.Colour("sdwC", p.hasColor2, p.color2);
        r.Opacity("sdwO", p.opacity2);
        // With the global light on, the object's own "lagl" and "Lald" are not consulted.
        if (r.Flag("uglg")) {
            p.ints["Angle"] = GlobalDegrees(s.GlobalAngle);
            p.ints["Altitude"] = GlobalDegrees(s.GlobalAltitude);
        } else {
            r.Angle("lagl", "Angle");
            r.Angle("Lald", "Altitude");
        }
        // The direction is stored only when the object names one; otherwise a missing enum would
        // compare unequal to "In  " and be stored as false.
        if (r.HasEnum("bvlD", "BESs"))
            p.bools["isUp"] = r.EnumText("bvlD", "BESs") == "In  ";
        // Size and depth start at 1 here, unlike the sizes of the other kinds: a stored 0 becomes
        // 1, and a depth of 300 becomes 150.
        r.Int("blur", "#Pxl", "Size", 1, 200);
        r.Int("Sftn", "#Pxl", "Smooth", 0, 50);
        r.Int("srgR", "#Prc", "Depth", 1, 150);
    } else if (cls == "DrSh" || cls == "IrSh") {
        const bool drop = cls == "DrSh";
        p.kind = drop ? kEffectDropShadow : kEffectInnerShadow;
        r.Mode("Md  ", p.mode);
        r.Opacity("Opct", p.opacity);
        r.Colour("Clr ", p.hasColor, p.color);
        if (r.Flag("uglg"))
            p.ints["Angle"] = GlobalDegrees(s.GlobalAngle);
        else
            r.Angle("lagl", "Angle");
        r.Int("Dstn", "#Pxl", "Distance", 0, 3000);
        r.Int("Ckmt", "#Pxl", drop ? "Spread" : "Choke", 0, 100);
        r.Int("blur", "#Pxl", "Size", 0, 250);
        if (drop)
            r.Bool("layerConceals", "LayerKnocks");
    } else if (cls == "ChFX") {
        p.kind = kEffectSatin;
        r.Mode("Md  ", p.mode);
        r.Opacity("Opct", p.opacity);
        r.Colour("Clr ", p.hasColor, p.color);
        r.Angle("lagl", "Angle");
        r.Int("Dstn", "#Pxl", "Distance", 0, 300);
        r.Int("blur", "#Pxl", "Size", 0, 300);
        r.Bool("Invr", "Invert");
    } else if (cls == "SoFi") {
        p.kind = kEffectColorOverlay;
        r.Mode("Md  ", p.mode);
        r.Opacity("Opct", p.opacity);
        r.Colour("Clr ", p.hasColor, p.color);
    } else { // FrFX
        p.kind = kEffectColorStroke;
        r.Mode("Md  ", p.mode);
        r.Opacity("Opct", p.opacity);
        r.Colour("Clr ", p.hasColor, p.color);
        // Unlike the glows, a stroke takes the gradient's colour only when its paint type says
        // gradient; otherwise "Clr " stands even if a gradient is stored beside it.
        if (r.EnumText("PntT", "FrFl") == "GrFl")
            r.GradientColour();
        if (r.HasEnum("Styl", "FStl")) {
            const QByteArray style = r.EnumText("Styl", "FStl");
            // 0 is inside, 2 outside, and any other style gives 1. Without "Styl" no position is
            // stored.
            p.ints["Position"] = style == "InsF" ? 0 : style == "OutF" ? 2 : 1;
        }
        r.Int("Sz  ", "#Pxl", "Size", 0, 200);
    }
    return true;
}

// The two flags are written only when the master switch is there, so the caller must set them
// beforehand. Effects come out in the order of the containers.
std::vector<PsdEffectParams> ReadDescriptorEffects(const PsdFileStruct& s, const ContainerNode::ptr_t& effects,
                                                   bool* hidden, bool* hiddenGiven)
{
    std::vector<PsdEffectParams> out;
    const DataNode::ptr_t master = effects->GetData("masterFXSwitch");
    if (IsPresent(master)) {
        *hidden = !BoolAt(master);
        *hiddenGiven = true;
    }
    PsdEffectParams p;
    for (const ContainerNode::ptr_t& child : effects->containers) {
        if (child->name.contains("Multi")) {
            // Elements are looked up by their index as a name: a list of three is read as "2",
            // "1", "0". A missing or empty element is skipped, and the effect itself is the
            // element's first container.
            for (int k = child->ContainerCount() - 1; k >= 0; --k) {
                const ContainerNode::ptr_t item = child->GetContainer(QByteArray::number(k));
                if (IsPresent(item) && item->ContainerCount() > 0 && ReadLayerEffect(s, item->ContainerAt(0), p))
                    out.push_back(p);
            }
        } else if (ReadLayerEffect(s, child, p)) {
            out.push_back(p);
        }
    }
    return out;
}

// Effects come out in the fixed order of the key list below, whatever order the tree has. Unlike
// the descriptor form, a switched-off effect is left out instead of being returned as disabled.
std::vector<PsdEffectParams> ReadLegacyEffectParams(const PsdFileStruct& s, const ContainerNode::ptr_t& legacy,
                                                    bool* hidden, bool* hiddenGiven)
{
    std::vector<PsdEffectParams> out;
    const ContainerNode::ptr_t common = legacy->GetContainer("cmnS");
    if (IsPresent(common->GetData("Visible"))) {
        *hidden = IntAt(common->GetData("Visible")) == 0;
        *hiddenGiven = true;
    }
    const auto real = [](const ContainerNode::ptr_t& e, const char* key) { return DoubleAt(e->GetData(key)); };
    const auto has = [](const ContainerNode::ptr_t& e, const char* key) { return IsPresent(e->GetData(key)); };
    // The global light wins over the effect's own angle. With neither, no "Angle" entry is made,
    // and the bevel code below relies on that.
    const auto angleOf = [&](const ContainerNode::ptr_t& e, PsdEffectParams& p) {
        if (IntAt(e->GetData("UseAngleInAllEffects")) != 0)
            p.ints["Angle"] = GlobalDegrees(s.GlobalAngle);
        else if (has(e, "Angle"))
            p.ints["Angle"] = RoundToInt(NormalizeAngle(real(e, "Angle")));
    };
    // Legacy modes are kept as a 32-bit key number, hence the record-key lookup instead of the one
    // by text that ObjectReader uses.
    const auto modeOf = [&](const ContainerNode::ptr_t& e, const char* key, int32_t& target) {
        if (has(e, key))
            target = BlendModeFromRecordKey(uint32_t(e->GetData(key)->ValueAt(0).toUInt()));
    };
    const auto colourOf = [&](const ContainerNode::ptr_t& e, const char* key, bool& flag,
                              DataStorage::ColorExchange& target) {
        const ContainerNode::ptr_t c = e->GetContainer(key);
        if (IsPresent(c)) {
            target = ReadColorDescriptor(c);
            flag = true;
        }
    };
    for (const char* key : {"dsdw", "isdw", "oglw", "iglw", "bevl", "sofi"}) {
        const ContainerNode::ptr_t e = legacy->GetContainer(key);
        if (!IsPresent(e) || IntAt(e->GetData("Enabled")) == 0)
            continue;
        PsdEffectParams p;
        const QByteArray k(key);
        if (k == "bevl") {
            const int style = IntAt(e->GetData("BevelStyle"));
            // Styles 1 and 3 become an emboss and all others a bevel; kEffectScarf arises only
            // from the descriptor form.
            p.kind = (style == 1 || style == 3) ? kEffectEmboss : kEffectBevel;
            modeOf(e, "HighlightBlendMode", p.mode);
            colourOf(e, "HighlightColor", p.hasColor, p.color);
            if (has(e, "HightlightOpacity"))
                p.opacity = Clamp01(float(IntAt(e->GetData("HightlightOpacity"))) / 100.0f);
            modeOf(e, "ShadowBlendMode", p.mode2);
            colourOf(e, "ShadowColor", p.hasColor2, p.color2);
            if (has(e, "ShadowOpacity"))
                p.opacity2 = Clamp01(float(IntAt(e->GetData("ShadowOpacity"))) / 100.0f);
            angleOf(e, p);
            // Direction 0 is expressed by turning the light half round. The count test matters
            // because indexing a missing "Angle" would create it as 0 and store a made-up 180.
            if (has(e, "UpOrDown") && IntAt(e->GetData("UpOrDown")) == 0 && p.ints.count("Angle")) {
                // The sum is brought back into [-180, 180] in one step: 120 gives 300, one turn is
                // taken off, and -60 is stored. 180 itself stays as it is, while 181 becomes -179.
                int a = p.ints["Angle"] + 180;
                if (a < -180)
                    a += 360 * (int(std::floor((-181.0 - a) / 360.0)) + 1);
                else if (a > 180)
                    a -= 360 * (int(std::floor((a - 181.0) / 360.0)) + 1);
                p.ints["Angle"] = a;
            }
            // The bevel's blur counts double as a size, so 7 is stored as 14; the other legacy
            // kinds take it unscaled.
            if (has(e, "Blur"))
                p.ints["Size"] = Clamp(RoundToInt(2.0 * real(e, "Blur")), 1, 200);
        } else {
            p.kind = k == "dsdw"   ? kEffectDropShadow
                     : k == "isdw" ? kEffectInnerShadow
                     : k == "oglw" ? kEffectOuterGlow
                     : k == "iglw" ? kEffectInnerGlow
                                   : kEffectColorOverlay;
            modeOf(e, "BlendMode", p.mode);
            // Opacity runs to 255 here, so 128 gives about 0.5, whereas the two bevel opacities
            // above are divided by 100 as percentages.
            if (has(e, "Opacity"))
                p.opacity = Clamp01(float(IntAt(e->GetData("Opacity"))) / 255.0f);
            colourOf(e, "Color", p.hasColor, p.color);
            if (k == "dsdw" || k == "isdw") {
                angleOf(e, p);
                if (has(e, "Distance"))
                    p.ints["Distance"] = Clamp(RoundToInt(real(e, "Distance")), 0, 300);
            }
            if (k != "sofi" && has(e, "Blur"))
                p.ints["Size"] = Clamp(RoundToInt(real(e, "Blur")), 0, 300);
        }
        out.push_back(p);
    }
    return out;
}

// Picks a single source for the record. A file may hold the same effects in several encodings, and
// merging them would apply each effect more than once.
std::vector<PsdEffectParams> ReadRecordEffects(const PsdFileStruct& s, const PsdLayerRecord& record, bool* hidden,
                                               bool* hiddenGiven)
{
    // The order is the priority: the first tree present decides, and the legacy tree is used only
    // when none of these three is there.
    for (PsdRecordTree t : {kTreeMultiEffects, kTreeEffectsSet, kTreeEffects}) {
        const ContainerNode::ptr_t& tree = record.Tree(t);
        if (!IsPresent(tree))
            continue;
        const ContainerNode::ptr_t effects = tree->GetContainer("null");
        // A present tree without its "null" object ends the search with no effects; the
        // lower-ranked trees are not tried, and the flags stay untouched.
        if (!IsPresent(effects))
            return {};
        return ReadDescriptorEffects(s, effects, hidden, hiddenGiven);
    }
    const ContainerNode::ptr_t& legacy = record.Tree(kTreeLegacyEffects);
    if (IsPresent(legacy))
        return ReadLegacyEffectParams(s, legacy, hidden, hiddenGiven);
    return {};
}

// The effect objects are built through the registered services. With none registered the result is
// null, which callers must check.
LayerEffect::ptr_t MakeLayerEffect(const PsdEffectParams& params)
{
    const PsdLayerKinds::Services* kinds = PsdLayerKinds::Get();
    return kinds ? kinds->makeEffect(params) : LayerEffect::ptr_t();
}

void ApplyLayerEffects(const PsdFileStruct& s, Layer& layer, const PsdLayerRecord& record)
{
    // Both start as false because the readers write them only when the record states the
    // visibility.
    bool hidden = false, given = false;
    const std::vector<PsdEffectParams> effects = ReadRecordEffects(s, record, &hidden, &given);
    // A record that says nothing about visibility leaves the layer's own setting alone.
    if (given)
        layer.SetEffectsHidden(hidden);
    // Effects are inserted in the order they were read, and parameters for which no effect could
    // be made are skipped.
    for (const PsdEffectParams& p : effects)
        if (LayerEffect::ptr_t e = MakeLayerEffect(p))
            layer.InsertEffect(e, -1);
}

} // namespace Zorpa::Document::FileFormat
