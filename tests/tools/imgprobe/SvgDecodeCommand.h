// imgprobe decode [--size WxH] FILE.svg OUT.pam (run by imgprobe-effects,
// since the SVG format lays out text and paints shapes): the document an
// SVG file opens as, composited at its own size or drawn at WxH (the view
// box scaled uniformly into it and centred), written as 8-bit RGBA PAM.
// imgprobe hands it every decode of a file named *.svg and every decode
// with --size.
#pragma once

#include <QStringList>

namespace ImgProbe {
int RunSvgDecodeCommand(const QStringList& args, bool testFormat, bool allFormats);
} // namespace ImgProbe
