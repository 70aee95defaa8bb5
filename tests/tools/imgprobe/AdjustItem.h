// The adjustment-layer item of imgprobe composite (and viewprobe
// workspace): "adjust:KIND[,key=value...]" with KIND an adjustment class
// name without "Adjustment_" (Levels, Curves, Invert, LUT3D, ...). Keys are
// the kind's saved settings keys relative to its settings group
// ("Gamma" style keys of nested groups as paths: Channels/Red/Gamma=1.4;
// arrays as Points/size=2, Points/1/X=0.5); "lut=FILE" loads a .cube or
// .3dl file for LUT3D and "trilinear=1" picks its interpolation. The common
// item keys (mode, opacity, fill, x, y, hidden, clip, mask, blendif, effect)
// are left in the pairs for the caller.
#pragma once

#include "document/Layer.h"

#include <QString>
#include <QStringList>

namespace ImgProbe {
// Null, with error set, on a refusal.
Zorpa::Document::Layer::ptr_t BuildAdjustItem(const QString& head, QStringList& pairs, QString& error);
} // namespace ImgProbe
