// viewprobe workspace: the image window's picture of a layered document
// shown through a workspace binding.
#pragma once

#include <QStringList>

namespace ViewProbe {

// workspace OUT.png [--size WxH] [--canvas WxH] [--zoom Z] [--blend MODE,OPACITY] ITEM...:
// builds the document of the items (as imgprobe composite: FILE[,key=value]
// layers bottom first, "(" and ")" groups) in a workspace, binds it to an
// image window of WxH (default 640x480, raster backend) at zoom Z (default
// 1) about the canvas centre, lets the composite validate on its work
// thread, and writes what the viewport shows of the canvas as PNG (at zoom
// 1 the canvas itself, when it fits). --blend opens the blend
// panel of the top layer from the window, sets the mode (saved key, e.g.
// Multiply) and the opacity in percent, and accepts it before the frame is
// taken. Returns 1 on bad arguments or a refused item.
int RunWorkspaceCommand(const QStringList& args);

} // namespace ViewProbe
