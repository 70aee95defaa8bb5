// imgprobe composite [--size WxH] OUT.pam ITEM...
// The composite of a layered document built through a workspace. Items
// bottom first: FILE[,key=value...] a raster layer, "(" opens a group,
// ")[,key=value...]" closes it; a single PSD or PSB file is its own document. Keys: mode (saved key, e.g. PassThrough),
// opacity, fill, x, y, hidden=1, clip=1, mask=FILE, blendif=a,b,c,d/e,f,g,h.
#pragma once

#include <QStringList>

namespace ImgProbe {
int RunCompositeCommand(const QStringList& args, bool testFormat, bool allFormats);
} // namespace ImgProbe
