// The composite values the tone effects keep in their text parameters:
// several numbers joined by ";", written with six significant digits and a
// point as decimal separator whatever the user's locale.
//
// Reading: the text is split at ";" keeping empty parts; a part that is not
// a finite number reads as 0. Parts the text lacks (an empty text has none)
// keep the value's defaults, so a short or empty text from a failed list
// conversion never leaves a field undefined.
#pragma once

#include <QString>

#include <array>

namespace Zorpa::Effects {

// One float in the texts' number format ('g', 6 significant digits).
QString NumberText(float v);
// The parts of a text as numbers; missing parts keep the values in out.
void ReadNumberParts(const QString& text, float* out, int count);

// Six grey-mixer weights: red, green, blue, cyan, magenta, yellow.
struct GrayMixerWeights
{
    enum : int { kRed = 0, kGreen, kBlue, kCyan, kMagenta, kYellow };
    std::array<float, 6> w{{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}};

    static QString ToText(const std::array<float, 6>& weights);
    QString ToText() const { return ToText(w); }
    static GrayMixerWeights FromText(const QString& text);
};

// A tint: hue in turns (0 red, 1/3 green, 2/3 blue) and saturation.
struct HueSaturationValue
{
    float hue = 0.0f;
    float saturation = 0.0f;

    static QString ToText(float hue, float saturation);
    QString ToText() const { return ToText(hue, saturation); }
    static HueSaturationValue FromText(const QString& text);
};

// A hue band and the shift applied inside it. Text order: allColors (0 or
// 1), leftBorder, leftMiddle, rightMiddle, rightBorder, hueDelta.
struct ShifterValue
{
    bool allColors = false;
    float leftBorder = 0.35f;
    float rightBorder = 0.65f;
    float leftMiddle = 0.45f;
    float rightMiddle = 0.55f;
    float hueDelta = 0.0f;

    static QString ToText(const ShifterValue& v);
    QString ToText() const { return ToText(*this); }
    static ShifterValue FromText(const QString& text);
};

// One output channel of the channel mixer: red, green and blue coefficient
// and an offset in units of 128 levels.
struct MatrixRow
{
    float r = 0.0f, g = 0.0f, b = 0.0f, offset = 0.0f;

    static QString ToText(const MatrixRow& row);
    QString ToText() const { return ToText(*this); }
    // Missing parts keep those of fallback (the record's default row).
    static MatrixRow FromText(const QString& text, const MatrixRow& fallback);
};

} // namespace Zorpa::Effects
