// The layer-effect key of imgprobe composite (and viewprobe workspace)
// items: "effect=KIND[:key=value:key=value...]", repeatable, on raster
// layers and groups. KIND is an effect class name (DropShadow, InnerShadow,
// OuterGlow, InnerGlow, ColorOverlay, Satin, ColorStroke, Bevel, Emboss,
// Scarf); the keys are the effect's saved settings keys relative to its
// group ("Distance", "Size", "Combiner/Mode", "Shadow/Combiner/OpacityCoeff",
// "Disabled"...), every other key keeps the class's default. "Mode",
// "OpacityCoeff" and "FillOpacity" stand for the combiner's keys. A colour
// key takes "#rrggbb" or "RGB(r/g/b)" with fractions.
#pragma once

#include "document/Layer.h"

#include <QString>

namespace ImgProbe {
// Appends the effect to the layer; false, with error set, on a refusal.
bool AddEffectItem(Zorpa::Document::Layer& layer, const QString& value, QString& error);
} // namespace ImgProbe
