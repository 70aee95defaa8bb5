// viewprobe render: the image view's frame of an image file.
#pragma once

#include <QStringList>

namespace ViewProbe {

// render IN OUT.png [--backend gl|raster] [--size WxH] [--zoom fit|Z]
// [--pivot X,Y] [--guides TEXT]: draws IN in a viewport of WxH (default
// 800x600) at the zoom (default fit) about the pivot (default the image
// centre), with the guides of TEXT ("x:y:angle;..."), frames until every
// tile is up, and writes the frame as PNG. Returns the exit code: 1 on a
// refused file, bad arguments or a backend that cannot be made here.
int RunRenderCommand(const QStringList& args);

} // namespace ViewProbe
