// The colour services a gradient needs from a ColorExchange value: the
// default colours, the float pixel format of a colour's model, conversion to
// and from one pixel of a plane's format (through the colour engine when the
// model or profile differ), and the settings layout of a colour. ColorExchange
// itself is a plain value in the data storage; these are kept here, next to
// their one user, as free functions over it.
#pragma once

#include "datastorage/CMMInterface.h"
#include "datastorage/ColorExchange.h"
#include "datastorage/PixelFormat.h"

#include <QColor>
#include <QString>

namespace Zorpa {
class SettingsGroupRO;
}

namespace Zorpa::Document::GradientColor {

using DataStorage::ColorExchange;
using DataStorage::PixelFormat;

// Colour models of ColorExchange.
enum Model : int { kSingle = 0, kGray = 1, kRgb = 2, kCmyk = 3, kLab = 4, kIndexed = 5 };

// Number of components of a model (alpha not counted).
int ComponentCount(int model);
// A colour of the model: components 0, alpha 1, no profile.
ColorExchange Make(int model);
// An RGB colour with the QColor's components and alpha as fractions.
ColorExchange FromQColor(const QColor& color);
// The 32-bit float format of the colour's model, alpha included (single
// channel: the colour's own channel id alone, indexed: the index alone).
PixelFormat GetPixelFormat(const ColorExchange& color);
// The model a format's colour channels describe (-1 when none fits).
int ModelOfFormat(const PixelFormat& format);
// Writes the colour as one pixel of format (samples of each channel's type at
// the format's offsets). Same model and profile: components scaled (x 255 or
// x 65535 rounded, floats as they are). Otherwise through the colour engine;
// without one a plain model conversion (gray <-> RGB <-> CMYK) stands in.
void ToPixel(const ColorExchange& color, const PixelFormat& format, const CMM::cProfile::ptr_t& profile, void* pixel,
             const CMM::TransformOptions& options = {});
// The colour of one pixel of format, tagged with profile; integer samples
// become fractions.
ColorExchange FromPixel(const PixelFormat& format, const CMM::cProfile::ptr_t& profile, const void* pixel);
// Settings sub-group `key` in the colour value's own layout: "colorSpace" and the model's components ("L";
// "R", "G", "B"; "C", "M", "Y", "K"; "L", "a", "b"), alpha as "T" when not 1;
// single-channel and indexed colours as "Extra" (channel id) and "L".
void Save(SettingsGroupRO& group, const QString& key, const ColorExchange& color);
// Reads what Save wrote; anything else (also nothing stored) gives a copy of
// fallback.
ColorExchange Load(const SettingsGroupRO& group, const QString& key, const ColorExchange& fallback);

} // namespace Zorpa::Document::GradientColor
