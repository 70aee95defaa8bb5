// Content operations of the data pyramid: assignment of whole pyramids,
// planes and channels (by sharing channel objects where the layouts match),
// copies and fills into the current level, buffer transfers of levels, and
// planes made from pyramid levels. They are members of DataPyramid,
// DataPyramidLevel and PixelPlane, implemented in PyramidOps.cpp; this header
// only gathers what a caller of them needs.
#pragma once

#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/RectList.h"
