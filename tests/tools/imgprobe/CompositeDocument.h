// The layered document of composite items, shared by imgprobe composite and
// viewprobe workspace. Items bottom first: FILE[,key=value...] a raster
// layer, "(" opens a group, ")[,key=value...]" closes it. Keys: mode (saved
// key, e.g. PassThrough), opacity, fill, x, y, hidden=1, clip=1, mask=FILE,
// blendif=a,b,c,d/e,f,g,h, effect=KIND[:key=value...] (repeatable,
// EffectItem.h); adjust:KIND[,key=value...] an adjustment layer
// (AdjustItem.h); text:STRING[,...] and shape:PATHDATA[,...] text and shapes
// layers (CompositeVectorItems.h). Every layer needs the first layer's channels and
// depth; the canvas is `size`, or the first layer's size when empty. A
// single PSD or PSB file without options is taken as its own document.
#pragma once

#include "document/DocumentData.h"

#include <QSize>
#include <QStringList>

namespace Zorpa::Document::FileFormat {
class FileFormatManager;
}

namespace ImgProbe {
// Null, with error set, on a refusal.
Zorpa::Document::DocumentData::ptr_t BuildCompositeDocument(Zorpa::Document::FileFormat::FileFormatManager& manager,
                                                            const QStringList& items, QSize size, QString& error);
} // namespace ImgProbe
