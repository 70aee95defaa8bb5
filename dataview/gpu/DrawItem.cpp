/*
 * Anchors the vtables of both interfaces by defining their destructors here.
 */
#include "dataview/gpu/DrawItem.h"

namespace Zorpa::GPU {

ViewportContext::~ViewportContext() = default;
DrawItemGPU::~DrawItemGPU() = default;

} // namespace Zorpa::GPU
