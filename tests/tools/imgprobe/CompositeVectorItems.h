// The vector items of imgprobe composite and viewprobe workspace:
//   text:STRING[,font=FAMILY,size=PT,x=X,y=Y,color=#RRGGBB,warp=STYLE:BEND]
//   shape:PATHDATA[,fill=#RRGGBB|none|gradient:TYPE:ANGLE:#FROM:#TO,stroke=#RRGGBB:WIDTH:inside|center|outside,
//         rule=evenodd|nonzero,x=X,y=Y]
//   textpath:STRING,path=PATHDATA[,font=FAMILY,size=PT,color=#RRGGBB]
// with SVG path data (a text on a path follows its guide path). A shape
// over the whole canvas is a fill layer. Both take the common keys of the other items (mode,
// opacity, fill as a number, hidden, clip, mask, blendif, effect, ...).
// The string or path data runs up to the first ",key=" of the item.
#pragma once

#include "document/Layer.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

namespace ImgProbe {

// Whether the item is a text, shape or text-on-path item.
bool IsVectorItem(const QString& item);

// Makes the item's layer (a text, shapes, or, for a stroke inside or outside
// the shape, a group of a shapes layer and its stroke) with ids from nextId
// and gives back the pairs for the common keys (x and y among them, which
// place a mask). Null with error set on a refusal. The layer is rendered by
// FinishVectorLayers.
Zorpa::Document::Layer::ptr_t MakeVectorLayer(const QString& item, QStringList& commonPairs, uint32_t& nextId,
                                              QString& error);

// Brings the vector layers made by MakeVectorLayer into the document's
// format and renders them, once the document's size and format are known.
void FinishVectorLayers(const Zorpa::Document::DocumentData& doc, const std::vector<Zorpa::Document::Layer*>& layers);

} // namespace ImgProbe
