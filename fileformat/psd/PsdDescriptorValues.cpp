// Descriptor and record values (see PsdDescriptorValues.h). The two blend
// tables are one table of rows, read in either direction.
#include "fileformat/psd/PsdDescriptorValues.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace Zorpa::Document::FileFormat {

namespace {

// Translates between the values stored in PSD descriptors and layer records and the ids, colours
// and gradient stops the program uses. Blend modes and warp styles are looked up in constant
// tables, and a key that matches nothing falls back to Normal or to no warp. The descriptor tree
// is read through DoubleAt and its siblings, which turn an absent node into an empty or zero
// value, so ReadColorDescriptor can compute with missing components. ReadGradientStops builds on
// both and merges two separate stop lists into one. The functions keep no state between calls.
struct BlendRow
{
    int32_t id;
    const char* descriptorKey; // the key written; also read
    const char* alsoRead;      // a second key read as this mode, or null
    const char* recordCode;    // null: the mode has no record code
};

// Pass Through has no descriptor key of its own; Linear Height and Height
// no record code.
const BlendRow kBlendRows[] = {
    {1, nullptr, nullptr, "pass"},
    {2, "Nrml", nullptr, "norm"},
    {3, "Dslv", nullptr, "diss"},
    {10, "Drkn", nullptr, "dark"},
    {11, "Mltp", nullptr, "mul "},
    {12, "CBrn", nullptr, "idiv"},
    {13, "LBrn", "linearBurn", "lbrn"},
    {14, "dkCl", nullptr, "dkCl"},
    {20, "Lghn", nullptr, "lite"},
    {21, "Scrn", nullptr, "scrn"},
    {22, "CDdg", nullptr, "div "},
    {23, "linearDodge", nullptr, "lddg"},
    {24, "lighterColor", nullptr, "lgCl"},
    {30, "Ovrl", nullptr, "over"},
    {31, "SftL", nullptr, "sLit"},
    {32, "HrdL", nullptr, "hLit"},
    {33, "linearLight", nullptr, "lLit"},
    {34, "vividLight", nullptr, "vLit"},
    {35, "pinLight", nullptr, "pLit"},
    {36, "hardMix", nullptr, "hMix"},
    {40, "Dfrn", nullptr, "diff"},
    {41, "Xclu", nullptr, "smud"},
    {42, "blendSubtraction", "Sbtr", "fsub"},
    {43, "blendDivid", nullptr, "fdiv"},
    {51, "H   ", nullptr, "hue "},
    {52, "Strt", nullptr, "sat "},
    {53, "Clr ", nullptr, "colr"},
    {54, "Lmns", nullptr, "lum "},
    {61, "linearHeight", nullptr, nullptr},
    {62, "Hght", nullptr, nullptr},
};

// The position in this array is the warp style id, so a reordered or inserted entry changes the
// meaning of ids in both directions.
const char* const kWarpKeys[] = {"warpNone",    "warpArc",     "warpArcLower",   "warpArcUpper",
                                 "warpArch",    "warpBulge",   "warpShellLower", "warpShellUpper",
                                 "warpFlag",    "warpWave",    "warpFish",       "warpRise",
                                 "warpFisheye", "warpInflate", "warpSqueeze",    "warpTwist"};

// Packs four characters with the first in the top byte, so "norm" becomes 0x6E6F726D. Each one
// goes through uint8_t because a plain char may be signed and would spread its sign bit over the
// higher bytes. s must hold at least four characters, hence the trailing space in codes such as
// "mul ".
uint32_t CodeOf(const char* s)
{
    return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) | (uint32_t(uint8_t(s[2])) << 8) |
           uint32_t(uint8_t(s[3]));
}

// Fills the components in order and puts an alpha of 1 right behind the last one: index 1 for
// gray, 3 for RGB and Lab, 4 for CMYK. The list must therefore be exactly as long as the model's
// component count, or alpha lands in the wrong slot.
DataStorage::ColorExchange Colour(int model, std::initializer_list<float> components)
{
    DataStorage::ColorExchange c(model);
    int i = 0;
    for (float v : components)
        c.values[i++] = v;
    c.values[i] = 1.0f;
    return c;
}

} // namespace

// The names that newer files give blend modes in descriptors in place of
// the four-character codes.
const std::pair<const char*, int32_t> kBlendNames[] = {
    {"normal", 2},       {"dissolve", 3},   {"darken", 10},     {"multiply", 11},   {"colorBurn", 12},
    {"darkerColor", 14}, {"lighten", 20},   {"screen", 21},     {"colorDodge", 22}, {"overlay", 30},
    {"softLight", 31},   {"hardLight", 32}, {"difference", 40}, {"exclusion", 41},  {"subtract", 42},
    {"blendDivide", 43}, {"divide", 43},    {"hue", 51},        {"saturation", 52}, {"color", 53},
    {"luminosity", 54},
};

// Tries the rows first, then the long names: "Mltp" is found in the first table and "multiply" in
// the second, and both give 11. Neither table offers a descriptor key for Pass Through, so id 1 is
// not returned here.
int32_t BlendModeFromKey(const QByteArray& key)
{
    for (const BlendRow& r : kBlendRows)
        if ((r.descriptorKey && key == r.descriptorKey && r.id != 1) || (r.alsoRead && key == r.alsoRead))
            return r.id;
    for (const auto& n : kBlendNames)
        if (key == n.first)
            return n.second;
    return 2;
}

int32_t BlendModeFromRecordKey(uint32_t code)
{
    // Rows without a record code must be passed over before CodeOf, which reads four characters
    // through its pointer. Unlike the descriptor lookup, this one can return 1, for "pass".
    for (const BlendRow& r : kBlendRows)
        if (r.recordCode && CodeOf(r.recordCode) == code)
            return r.id;
    return 2;
}

int32_t WarpStyleFromKey(const QByteArray& key)
{
    for (int i = 0; i < int(sizeof(kWarpKeys) / sizeof(kWarpKeys[0])); ++i)
        if (key == kWarpKeys[i])
            return i;
    return 0;
}

QByteArray WarpStyleKey(int32_t style)
{
    const int32_t count = int32_t(sizeof(kWarpKeys) / sizeof(kWarpKeys[0]));
    // The bounds test keeps a foreign id from indexing outside the table: -1 and 16 both give
    // "warpNone".
    return QByteArray(style > 0 && style < count ? kWarpKeys[style] : kWarpKeys[0]);
}

bool BoolAt(const DataNode::ptr_t& node, int index) { return node && node->ValueAt(index).toBool(); }
QByteArray BytesAt(const DataNode::ptr_t& node, int index)
{
    if (!node)
        return QByteArray();
    const QVariant v = node->ValueAt(index);
    // Text is converted as Latin-1, one byte per character; toByteArray on a string would give
    // UTF-8 and turn a character above 0x7F into several bytes.
    return v.type() == QVariant::String ? v.toString().toLatin1() : v.toByteArray();
}
double DoubleAt(const DataNode::ptr_t& node, int index)
{
    if (!node)
        return 0.0;
    bool ok = false;
    const double d = node->ValueAt(index).toDouble(&ok);
    // NaN and infinities become 0 just like text that is not a number, so the colour and gradient
    // arithmetic does not start from a non-finite value.
    return ok && std::isfinite(d) ? d : 0.0;
}
int IntAt(const DataNode::ptr_t& node, int index) { return node ? node->ValueAt(index).toInt() : 0; }

// The unit is the name of the data node, so a value stored under another unit is not found and
// gives null. object itself is not tested and must not be null.
DataNode::ptr_t UnitValue(const ContainerNode::ptr_t& object, const QByteArray& key, const QByteArray& unit)
{
    const ContainerNode::ptr_t c = object->GetContainer(key);
    if (!IsPresent(c))
        return nullptr;
    const DataNode::ptr_t v = c->GetData(unit);
    return IsPresent(v) ? v : nullptr;
}

// An enumeration has the same shape as a unit double, with the enumeration type in the place of
// the unit, so one lookup serves both.
DataNode::ptr_t EnumValue(const ContainerNode::ptr_t& object, const QByteArray& key, const QByteArray& type)
{
    return UnitValue(object, key, type);
}

// Reads four bytes with no test of pointer or length; the caller must supply them.
bool IsDefaultBlendRange(const uint8_t* range)
{
    return range[0] == 0 && range[1] == 0 && range[2] == 255 && range[3] == 255;
}

DataStorage::ColorExchange ReadColorDescriptor(const ContainerNode::ptr_t& item)
{
    // A component that is absent reads as 0, so an incomplete colour object still gives a colour
    // instead of falling through to the next class.
    auto v = [](const ContainerNode::ptr_t& c, const char* key) { return DoubleAt(c->GetData(key)); };
    if (!item)
        return Colour(2, {0, 0, 0});
    ContainerNode::ptr_t c = item->GetContainer("RGBC");
    if (IsPresent(c))
        return Colour(2, {float(v(c, "Rd  ") / 255.0), float(v(c, "Grn ") / 255.0), float(v(c, "Bl  ") / 255.0)});
    // Lightness is a percentage, while the a and b axes are signed and shifted by 128 to fit 0..1:
    // -128 becomes 0, 0 becomes 128/255 (about 0.502) and 127 becomes 1.
    c = item->GetContainer("LbCl");
    if (IsPresent(c))
        return Colour(4, {float(v(c, "Lmnc") / 100.0), float((v(c, "A   ") + 128.0) / 255.0),
                          float((v(c, "B   ") + 128.0) / 255.0)});
    c = item->GetContainer("CMYC");
    if (IsPresent(c))
        return Colour(3, {float(v(c, "Cyn ") / 100.0), float(v(c, "Mgnt") / 100.0), float(v(c, "Ylw ") / 100.0),
                          float(v(c, "Blck") / 100.0)});
    // "Gry " is the amount of ink in percent: 0 white, 100 black.
    c = item->GetContainer("Grsc");
    // Inverted because ink darkens: 25 percent ink gives a component of 0.75.
    if (IsPresent(c))
        return Colour(1, {float(1.0 - v(c, "Gry ") / 100.0)});
    return Colour(2, {0, 0, 0});
}

std::vector<PsdGradientStop> ReadGradientStops(const ContainerNode::ptr_t& container)
{
    std::vector<PsdGradientStop> stops;
    const ContainerNode::ptr_t g = container->FindByPath("Grad/Grdn");
    if (!IsPresent(g))
        return stops;
    // Locations are whole numbers of the range [0, R]; R is the larger of
    // "Intr" and the largest location used.
    int64_t range = int64_t(DoubleAt(g->GetData("Intr")));
    if (range < 0)
        range = 0;
    // Keyed by location, so the maps sort the stops, and a later stop at the same location
    // replaces the earlier one. The two kinds stay apart until the end because their lists need
    // not share locations.
    std::map<int64_t, DataStorage::ColorExchange> colours;
    std::map<int64_t, double> opacities;
    const ContainerNode::ptr_t clrs = g->GetContainer("Clrs");
    for (const ContainerNode::ptr_t& element : clrs->containers) {
        const ContainerNode::ptr_t stop = element->GetContainer("Clrt");
        const DataNode::ptr_t at = stop->GetData("Lctn");
        if (!IsPresent(stop) || !IsPresent(at))
            continue;
        const int64_t l = std::max<int64_t>(int64_t(DoubleAt(at)), 0);
        // The range grows before the colour is looked at, so a stop that has a location but no
        // colour still lengthens the gradient.
        range = std::max(range, l);
        const ContainerNode::ptr_t colour = stop->GetContainer("Clr ");
        if (IsPresent(colour))
            colours[l] = ReadColorDescriptor(colour);
    }
    const ContainerNode::ptr_t trns = g->GetContainer("Trns");
    for (const ContainerNode::ptr_t& element : trns->containers) {
        const ContainerNode::ptr_t stop = element->GetContainer("TrnS");
        const DataNode::ptr_t at = stop->GetData("Lctn");
        if (!IsPresent(stop) || !IsPresent(at))
            continue;
        const int64_t l = std::max<int64_t>(int64_t(DoubleAt(at)), 0);
        range = std::max(range, l);
        if (const DataNode::ptr_t o = UnitValue(stop, "Opct", "#Prc"))
            opacities[l] = DoubleAt(o);
    }
    // A gradient whose stops all stand at 0 has no length to divide by: it
    // runs from 0 to 1 with its last stops repeated at the end.
    if (range == 0)
        range = 1;

    // Must follow both loops: a transparency stop may have raised the range, and the end colour
    // has to sit on its final value. What counts is the number of distinct locations, not of list
    // elements.
    if (colours.size() < 2) {
        colours.clear();
        colours[0] = Colour(2, {1, 1, 1});
        colours[range] = Colour(2, {0, 0, 0});
    } else {
        // With colours at 1024 and 3072 in a range of 4096, location 0 copies the first and 4096
        // the second. The assignment relies on the C++17 rule that the right side is evaluated
        // first; otherwise colours[0] would insert an empty entry and begin() would find that one.
        if (!colours.count(0))
            colours[0] = colours.begin()->second;
        if (!colours.count(range))
            colours[range] = colours.rbegin()->second;
    }
    if (opacities.size() < 2) {
        opacities.clear();
        opacities[0] = 100;
        opacities[range] = 100;
    } else {
        if (!opacities.count(0))
            opacities[0] = opacities.begin()->second;
        if (!opacities.count(range))
            opacities[range] = opacities.rbegin()->second;
    }
    std::set<int64_t> locations;
    for (const auto& c : colours)
        locations.insert(c.first);
    for (const auto& o : opacities)
        locations.insert(o.first);
    // Each location of either map yields one stop. Colours at 0 and 4096 with opacities at 0, 2048
    // and 4096 give positions 0, 0.5 and 1, the middle one with colorEnabled false and a black
    // placeholder colour.
    for (int64_t x : locations) {
        PsdGradientStop p;
        p.position = float(double(x) / double(range));
        const auto c = colours.find(x);
        p.colorEnabled = c != colours.end();
        p.color = p.colorEnabled ? c->second : Colour(2, {0, 0, 0});
        const auto o = opacities.find(x);
        p.opacityEnabled = o != opacities.end();
        // The cast drops the fraction, so 49.8 percent is kept as 49.
        p.opacity = p.opacityEnabled ? int32_t(o->second) : 100;
        stops.push_back(p);
    }
    return stops;
}

} // namespace Zorpa::Document::FileFormat
