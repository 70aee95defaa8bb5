// The layer-effects descriptor of a PSD save ("lfx2"): the class "null"
// holding "masterFXSwitch" (the effects shown), "numModifyingFX" (the
// effects written), "Scl " 100 % and one object per effect:
//
//   DrSh drop shadow    IrSh inner shadow   SoFi colour overlay
//   FrFX stroke         OrGl outer glow     IrGl inner glow
//   ChFX satin          ebbl bevel, emboss and scarf ("bvlS" InrB, Embs, OtrB)
//
// Drop and inner shadows, overlays and strokes may stand several times:
// two or more of one kind go into a list ("dropShadowMulti", ...) that runs
// from the last to the first. Of the other kinds the file holds one object
// each: the first of its kind is written (the relief kinds share "ebbl"),
// and the names of the others are handed back for the save's warning.
// Every object carries "enab" from the effect's own switch, so an effect
// that is switched off stays off in other editors.
//
// The parameters come from the effect objects through the layer kinds
// (PsdLayerKinds.h); the object items follow the reader's names
// (PsdLayerEffects.cpp), so what is written reads back the same.
#include "fileformat/psd/PsdWriteBlocks.h"

#include "document/Layer.h"
#include "document/layereffects/EffectKinds.h"
#include "fileformat/psd/PsdLayerEffects.h"
#include "fileformat/psd/PsdLayerKinds.h"
#include "fileformat/psd/PsdLayerRecord.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>
#include <map>
#include <vector>

namespace Zorpa::Document::FileFormat {

namespace {

int Param(const PsdEffectParams& p, const char* name, int fallback = 0)
{
    const auto it = p.ints.find(name);
    return it == p.ints.end() ? fallback : it->second;
}

bool Flag(const PsdEffectParams& p, const char* name, bool fallback = false)
{
    const auto it = p.bools.find(name);
    return it == p.bools.end() ? fallback : it->second;
}

const char* ClassKey(int kind)
{
    switch (kind) {
    case kEffectDropShadow: return "DrSh";
    case kEffectInnerShadow: return "IrSh";
    case kEffectColorOverlay: return "SoFi";
    case kEffectColorStroke: return "FrFX";
    case kEffectOuterGlow: return "OrGl";
    case kEffectInnerGlow: return "IrGl";
    case kEffectSatin: return "ChFX";
    case kEffectBevel:
    case kEffectEmboss:
    case kEffectScarf: return "ebbl";
    default: return nullptr;
    }
}

const char* ListKey(int kind)
{
    switch (kind) {
    case kEffectDropShadow: return "dropShadowMulti";
    case kEffectInnerShadow: return "innerShadowMulti";
    case kEffectColorOverlay: return "solidFillMulti";
    case kEffectColorStroke: return "frameFXMulti";
    default: return nullptr;
    }
}

// The name the effects panel shows for a kind the file holds once.
QString SingleKindName(int kind)
{
    const char* name = nullptr;
    switch (kind) {
    case kEffectOuterGlow: name = QT_TRANSLATE_NOOP("FileFormat", "Outer Glow"); break;
    case kEffectInnerGlow: name = QT_TRANSLATE_NOOP("FileFormat", "Inner Glow"); break;
    case kEffectSatin: name = QT_TRANSLATE_NOOP("FileFormat", "Satin"); break;
    case kEffectBevel: name = QT_TRANSLATE_NOOP("FileFormat", "Bevel"); break;
    case kEffectEmboss: name = QT_TRANSLATE_NOOP("FileFormat", "Emboss"); break;
    case kEffectScarf: name = QT_TRANSLATE_NOOP("FileFormat", "Scarf"); break;
    default: return QString::number(kind);
    }
    return QCoreApplication::translate("FileFormat", name);
}

// The items of one effect object into the class container o.
void FillObject(const ContainerNode::ptr_t& o, const PsdEffectParams& p)
{
    o->AddData(DescriptorItem("enab", "bool", p.enabled));
    o->AddData(DescriptorItem("present", "bool", true));
    o->AddData(DescriptorItem("showInDialog", "bool", true));
    const bool relief = p.kind == kEffectBevel || p.kind == kEffectEmboss || p.kind == kEffectScarf;
    if (!relief) {
        o->AddContainer(DescriptorEnum("Md  ", "BlnM", BlendModeKey(p.mode)));
        o->AddContainer(BuildColorDescriptor("Clr ", p.color));
        o->AddContainer(DescriptorUnit("Opct", "#Prc", double(p.opacity) * 100.0));
    }
    switch (p.kind) {
    case kEffectDropShadow:
    case kEffectInnerShadow: {
        const bool drop = p.kind == kEffectDropShadow;
        o->AddData(DescriptorItem("uglg", "bool", false));
        o->AddData(DescriptorItem("AntA", "bool", false));
        if (drop)
            o->AddData(DescriptorItem("layerConceals", "bool", Flag(p, "LayerKnocks", true)));
        o->AddContainer(DescriptorUnit("lagl", "#Ang", Param(p, "Angle")));
        o->AddContainer(DescriptorUnit("Dstn", "#Pxl", Param(p, "Distance")));
        o->AddContainer(DescriptorUnit("Ckmt", "#Pxl", Param(p, drop ? "Spread" : "Choke")));
        o->AddContainer(DescriptorUnit("blur", "#Pxl", Param(p, "Size")));
        break;
    }
    case kEffectOuterGlow:
    case kEffectInnerGlow:
        o->AddData(DescriptorItem("AntA", "bool", false));
        o->AddContainer(DescriptorUnit("Ckmt", "#Pxl", Param(p, p.kind == kEffectOuterGlow ? "Spread" : "Choke")));
        o->AddContainer(DescriptorUnit("blur", "#Pxl", Param(p, "Size")));
        o->AddContainer(DescriptorUnit("Inpr", "#Prc", Param(p, "Range")));
        break;
    case kEffectSatin:
        o->AddData(DescriptorItem("AntA", "bool", false));
        o->AddData(DescriptorItem("Invr", "bool", Flag(p, "Invert")));
        o->AddContainer(DescriptorUnit("lagl", "#Ang", Param(p, "Angle")));
        o->AddContainer(DescriptorUnit("Dstn", "#Pxl", Param(p, "Distance")));
        o->AddContainer(DescriptorUnit("blur", "#Pxl", Param(p, "Size")));
        break;
    case kEffectColorStroke: {
        o->AddData(DescriptorItem("overprint", "bool", false));
        const int position = Param(p, "Position", 1);
        o->AddContainer(DescriptorEnum("Styl", "FStl", position == 1 ? "CtrF" : position == 2 ? "OutF" : "InsF"));
        o->AddContainer(DescriptorEnum("PntT", "FrFl", "SClr"));
        o->AddContainer(DescriptorUnit("Sz  ", "#Pxl", Param(p, "Size")));
        break;
    }
    case kEffectBevel:
    case kEffectEmboss:
    case kEffectScarf: {
        o->AddData(DescriptorItem("uglg", "bool", false));
        o->AddData(DescriptorItem("antialiasGloss", "bool", false));
        o->AddData(DescriptorItem("useShape", "bool", false));
        o->AddData(DescriptorItem("useTexture", "bool", false));
        o->AddContainer(DescriptorEnum("bvlS", "BESl",
                                       p.kind == kEffectEmboss  ? "Embs"
                                       : p.kind == kEffectScarf ? "OtrB"
                                                                : "InrB"));
        o->AddContainer(DescriptorEnum("hglM", "BlnM", BlendModeKey(p.mode)));
        o->AddContainer(BuildColorDescriptor("hglC", p.color));
        o->AddContainer(DescriptorUnit("hglO", "#Prc", std::lround(double(p.opacity * 100.0f))));
        o->AddContainer(DescriptorEnum("sdwM", "BlnM", BlendModeKey(p.mode2)));
        o->AddContainer(BuildColorDescriptor("sdwC", p.color2));
        o->AddContainer(DescriptorUnit("sdwO", "#Prc", std::lround(double(p.opacity2 * 100.0f))));
        o->AddContainer(DescriptorUnit("lagl", "#Ang", Param(p, "Angle")));
        o->AddContainer(DescriptorUnit("Lald", "#Ang", Param(p, "Altitude")));
        o->AddContainer(DescriptorEnum("bvlD", "BESs", Flag(p, "isUp", true) ? "In  " : "Out "));
        o->AddContainer(DescriptorUnit("blur", "#Pxl", Param(p, "Size")));
        o->AddContainer(DescriptorUnit("Sftn", "#Pxl", Param(p, "Smooth")));
        o->AddContainer(DescriptorUnit("srgR", "#Prc", Param(p, "Depth")));
        break;
    }
    default: break;
    }
}

// An object item: key container holding the class container.
ContainerNode::ptr_t ObjectItem(const QByteArray& key, const QByteArray& cls, const PsdEffectParams& p)
{
    ContainerNode::ptr_t item = DescriptorNode(key, "Objc");
    ContainerNode::ptr_t o = DescriptorNode(cls, "Objc");
    FillObject(o, p);
    item->AddContainer(o);
    return item;
}

} // namespace

DataNode::ptr_t DescriptorItem(const QByteArray& key, const char (&type)[5], const QVariant& value)
{
    DataNode::ptr_t d = DataNode::Create(key, value);
    d->SetAttribute("Type", qlonglong(PsdKey(type)));
    return d;
}

ContainerNode::ptr_t DescriptorNode(const QByteArray& name, const char (&type)[5])
{
    ContainerNode::ptr_t c = ContainerNode::Create(name);
    c->SetAttribute("Type", qlonglong(PsdKey(type)));
    return c;
}

ContainerNode::ptr_t DescriptorUnit(const QByteArray& key, const char* unit, double value)
{
    ContainerNode::ptr_t c = DescriptorNode(key, "UntF");
    c->AddData(DataNode::Create(unit, value));
    return c;
}

ContainerNode::ptr_t DescriptorEnum(const QByteArray& key, const QByteArray& type, const QByteArray& value)
{
    ContainerNode::ptr_t c = DescriptorNode(key, "enum");
    c->AddData(DataNode::Create(type, value));
    return c;
}

ContainerNode::ptr_t BuildColorDescriptor(const QByteArray& key, const DataStorage::ColorExchange& colour)
{
    ContainerNode::ptr_t item = DescriptorNode(key, "Objc");
    const float* v = colour.values;
    auto add = [](const ContainerNode::ptr_t& c, const char* name, double value) {
        c->AddData(DescriptorItem(name, "doub", value));
    };
    ContainerNode::ptr_t c;
    switch (colour.model) {
    case 1:
        // "Gry " is the amount of ink, as the reader takes it.
        c = DescriptorNode("Grsc", "Objc");
        add(c, "Gry ", (1.0 - double(v[0])) * 100.0);
        break;
    case 2:
        c = DescriptorNode("RGBC", "Objc");
        add(c, "Rd  ", double(v[0]) * 255.0);
        add(c, "Grn ", double(v[1]) * 255.0);
        add(c, "Bl  ", double(v[2]) * 255.0);
        break;
    case 3:
        c = DescriptorNode("CMYC", "Objc");
        add(c, "Cyn ", double(v[0]) * 100.0);
        add(c, "Mgnt", double(v[1]) * 100.0);
        add(c, "Ylw ", double(v[2]) * 100.0);
        add(c, "Blck", double(v[3]) * 100.0);
        break;
    case 4:
        c = DescriptorNode("LbCl", "Objc");
        add(c, "Lmnc", double(v[0]) * 100.0);
        add(c, "A   ", double(v[1]) * 255.0 - 128.0);
        add(c, "B   ", double(v[2]) * 255.0 - 128.0);
        break;
    default: break;
    }
    if (c)
        item->AddContainer(c);
    return item;
}

void BuildLayerEffectsDescriptor(const ContainerNode::ptr_t& tree, const Layer& layer, QStringList* dropped)
{
    const PsdLayerKinds::Services* kinds = PsdLayerKinds::Get();
    if (!tree || layer.Effects().empty() || !kinds || !kinds->effectParams)
        return;
    // Groups by kind in the order of their first effects.
    std::vector<int> order;
    std::map<int, std::vector<PsdEffectParams>> groups;
    for (const LayerEffect::ptr_t& e : layer.Effects()) {
        PsdEffectParams p;
        if (!e || !kinds->effectParams(*e, p) || !ClassKey(p.kind))
            continue;
        // The relief kinds share one object.
        const int group = std::string(ClassKey(p.kind)) == "ebbl" ? kEffectBevel : p.kind;
        std::vector<PsdEffectParams>& members = groups[group];
        if (members.empty()) {
            order.push_back(group);
        } else if (!ListKey(p.kind)) {
            if (dropped)
                *dropped << SingleKindName(p.kind);
            continue;
        }
        members.push_back(std::move(p));
    }
    if (order.empty())
        return;
    tree->name = "null";
    tree->SetAttribute("Type", qlonglong(PsdKey("Objc")));
    tree->AddData(DescriptorItem("masterFXSwitch", "bool", !(layer.State() & kStateEffectsHidden)));
    int written = 0;
    std::vector<ContainerNode::ptr_t> items;
    for (int group : order) {
        const std::vector<PsdEffectParams>& members = groups[group];
        const QByteArray cls = ClassKey(members.front().kind);
        if (members.size() == 1) {
            items.push_back(ObjectItem(cls, cls, members.front()));
        } else {
            ContainerNode::ptr_t list = DescriptorNode(ListKey(members.front().kind), "VlLs");
            const int n = int(members.size());
            for (int k = 0; k < n; ++k)
                list->AddContainer(ObjectItem(QByteArray::number(k), cls, members[size_t(n - 1 - k)]));
            items.push_back(list);
        }
        written += int(members.size());
    }
    tree->AddData(DescriptorItem("numModifyingFX", "long", written));
    tree->AddContainer(DescriptorUnit("Scl ", "#Prc", 100.0));
    for (const ContainerNode::ptr_t& item : items)
        tree->AddContainer(item);
}

} // namespace Zorpa::Document::FileFormat
