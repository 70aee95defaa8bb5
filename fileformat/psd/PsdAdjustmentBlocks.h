// Adjustment blocks of PSD layer records into the system's adjustments. The
// record keeps the block as stored (PsdLayerRecord::adjustmentKey and
// adjustmentData); the tree builder asks for the adjustment through the
// layer kinds (PsdLayerKinds.h), which call MakeAdjustment.
#pragma once

#include "document/Adjustment.h"

#include <QByteArray>

#include <cstdint>

namespace Zorpa::Document::FileFormat {

// The adjustment of a block, for a document of the colour model (1 grey, 2
// RGB, 3 CMYK, 4 Lab): "nvrt" Invert, "hue2" and "hue " Hue/Saturation,
// "levl" Levels, "curv" Curves, "brit" and "CgEd" Brightness/Contrast,
// "expA" Exposure, "post" Posterize, "thrs" Threshold, "vibA" Vibrance and
// Saturation, "blnc" Colour Balance, "selc" Selective Colour. Null for any
// other block and for data too short for its block's fields.
Adjustment::ptr_t MakeAdjustment(uint32_t key, const QByteArray& data, int colorModel);

// The block a save writes for an adjustment (PsdAdjustmentWrite.cpp): "hue2"
// for Hue/Saturation; empty with key 0 for any other.
QByteArray MakeAdjustmentBlock(const Adjustment& adjustment, uint32_t& key);

} // namespace Zorpa::Document::FileFormat
