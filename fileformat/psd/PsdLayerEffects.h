// Layer effects of PSD layer records: the object-based descriptors ("lmfx",
// "lfxs", "lfx2") and the older binary block ("lrFX"), read into the
// parameters of the system's layer effects.
//
// Reading goes through PsdEffectParams, the values one effect object of the
// file gives in the system's terms (kind, blend settings, colours and the
// integer and boolean parameters by their names); MakeLayerEffect turns it
// into the effect object through the reader's layer kinds (PsdLayerKinds.h).
// A parameter the file does not give is absent from
// the maps and keeps the effect's own default; the blend settings are
// always those read (Normal at full opacity when the file gives none).
#pragma once

#include "datastorage/ColorExchange.h"
#include "document/LayerEffects.h"
#include "document/layereffects/EffectKinds.h"
#include "fileformat/metadata/ContainerNode.h"

#include <QByteArray>

#include <map>
#include <vector>

namespace Zorpa::Document {
class Layer;
}

namespace Zorpa::Document::FileFormat {

class PsdFileStruct;
struct PsdLayerRecord;

struct PsdEffectParams
{
    // LayerEffectKind.
    int kind = -1;
    // The effect's blend settings; for the relief effects (Bevel, Emboss,
    // Scarf) the first are the highlight's and the second the shadow's.
    int32_t mode = 2;
    float opacity = 1.0f;
    int32_t mode2 = 2;
    float opacity2 = 1.0f;
    // The effect's colour (OverlayColor, GlowColor or HighlightColor) and
    // the relief effects' ShadowColor, when the file gives them.
    bool hasColor = false, hasColor2 = false;
    DataStorage::ColorExchange color, color2;
    // Parameters by the effects' own names: "Angle", "Distance", "Spread",
    // "Choke", "Size", "Range", "Position", "Altitude", "Smooth", "Depth";
    // "LayerKnocks", "Invert", "isUp".
    std::map<QByteArray, int> ints;
    std::map<QByteArray, bool> bools;
    // "enab": an effect switched off is written, and read back, disabled.
    bool enabled = true;
};

// One effect object of a descriptor (the container named by its class
// key) into params; false when it gives no effect (unknown class, "enab"
// missing, or false with "present" false). params.enabled is "enab".
bool ReadLayerEffect(const PsdFileStruct& s, const ContainerNode::ptr_t& node, PsdEffectParams& params);
// The effects of a descriptor's "null" object, in the order they are
// appended; hidden is set when "masterFXSwitch" holds a value.
std::vector<PsdEffectParams> ReadDescriptorEffects(const PsdFileStruct& s, const ContainerNode::ptr_t& effects,
                                                   bool* hidden, bool* hiddenGiven);
// The effects of a record's "lrFX" tree.
std::vector<PsdEffectParams> ReadLegacyEffectParams(const PsdFileStruct& s, const ContainerNode::ptr_t& legacy,
                                                    bool* hidden, bool* hiddenGiven);
// The effects of a record from its first present source: "lmfx", then
// "lfxs", then "lfx2", else "lrFX".
std::vector<PsdEffectParams> ReadRecordEffects(const PsdFileStruct& s, const PsdLayerRecord& record, bool* hidden,
                                               bool* hiddenGiven);

// The effect object of params; null for a kind the system has no effect
// for, and in programs without the layer kinds (PsdLayerKinds.h).
LayerEffect::ptr_t MakeLayerEffect(const PsdEffectParams& params);

// Reads the record's effects onto the layer (appended in order) and its
// effects-hidden switch.
void ApplyLayerEffects(const PsdFileStruct& s, Layer& layer, const PsdLayerRecord& record);

} // namespace Zorpa::Document::FileFormat
