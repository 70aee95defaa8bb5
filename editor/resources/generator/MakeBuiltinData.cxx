// Makes the editor's built-in data: the preset exchange files of the
// resources (values derived from each effect's defaults by a fixed
// pseudo-random walk over its widget grid, every preset unlike "Default")
// and the pictures of the texture library (painted here; zipped by
// make_texture_library.sh). Build and run it against a build tree:
//   see make_builtin_data.sh beside this file.
#include "editor/presets/PresetFile.h"
#include "editor/presets/PresetStorage.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QtMath>

#include <cstdio>
#include <cstdint>
#include <vector>

namespace {

// A small xorshift generator whose state is seeded from a text. Equal texts start equal sequences,
// so a preset or picture depends on its own name and not on how many others were made before it.
// Each draw advances the state: a draw added or removed in the code that uses it changes whatever
// is drawn afterwards.
struct Rng
{
    uint64_t s;
    explicit Rng(const QString& seed) : s(0x9E3779B97F4A7C15ull)
    {
        // Folds in one UTF-16 unit at a time, xor before multiply, so the order of the characters
        // counts as well as their values. The product wraps modulo 2^64, which unsigned arithmetic
        // defines.
        for (QChar c : seed)
            s = (s ^ c.unicode()) * 0x100000001B3ull;
    }
    uint32_t next()
    {
        // The three shifts have to stay in this order with these widths, or every sequence
        // changes. The result leaves out the lowest 11 bits of the state and takes the 32 above
        // them.
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return uint32_t(s >> 11);
    }
    // Both ends are included: range(0, 3) gives 0, 1, 2 or 3, by the remainder of a division by 4.
    // An empty or reversed interval gives lo and draws nothing, so such a call leaves the sequence
    // where it was.
    int range(int lo, int hi) { return hi <= lo ? lo : lo + int(next() % uint32_t(hi - lo + 1)); }
    // Takes 24 bits and divides by 2^24, so the result can be 0 but stays below 1.
    double unit() { return (next() & 0xFFFFFF) / double(0x1000000); }
};

// Folder layout of the texture library: group, sub-folders, pictures each.
struct LibGroup
{
    const char* group;
    QStringList subs;
};

// The folder names become part of the picture paths. Those paths are written into presets as
// references and also seed the painting, so renaming a folder breaks the references in
// ReviewedLooks and changes its pictures. A new folder leaves the existing pictures alone, but
// enlarges the choice VaryValue draws from if it is in one of the groups used there.
QList<LibGroup> Library()
{
    return {
        {"1-Classic", {"1-Antique", "2-Wood", "3-Stone", "4-Ornament", "5-Metal", "6-Festive"}},
        {"2-Pattern", {"1-Hearts", "2-Happy Birthday", "3-Flowers", "4-Stars", "5-Winter", "6-Shapes"}},
        {"3-Surface", {"1-Paper", "2-Canvas", "3-Grain", "4-Fabric"}},
    };
}

// ReviewedLooks refers to pictures up to number 004, such as "1-Classic/2-Wood/004.png.webp", so a
// smaller number would leave those references without a picture. With 4 in each of the 16
// sub-folders the library has 64 pictures.
const int kPerFolder = 4;

// Lists the paths of one group in folder order, numbered from 001 with three digits, as in
// "2-Pattern/4-Stars/001.png.webp". "2-Pattern" has 6 sub-folders and so gives 24 entries; a group
// name that Library does not have gives an empty list.
QStringList LibraryEntries(const char* group)
{
    QStringList out;
    for (const LibGroup& g : Library()) {
        if (qstrcmp(g.group, group) != 0)
            continue;
        for (const QString& sub : g.subs)
            for (int i = 1; i <= kPerFolder; ++i)
                out << QStringLiteral("%1/%2/%3.png.webp").arg(g.group, sub).arg(i, 3, 10, QLatin1Char('0'));
    }
    return out;
}

// Paints a square picture from its path alone: a plain ground, then 40 half-transparent shapes of
// a single kind in neighbouring hues. The size takes part in the ranges of the draws, so the same
// entry at another size is a different picture and not a scaled one. The classic and pattern
// pictures named in ReviewedLooks were picked for their colour, so a change to the draws here
// calls for choosing them again.
QImage PaintTexture(const QString& entry, int size)
{
    Rng r(entry);
    QImage img(size, size, QImage::Format_ARGB32);
    // Saturation starts at 40, so the ground is never grey and has a real hue for the shapes to
    // start from; a grey colour would report a hue of -1.
    const QColor base = QColor::fromHsv(r.range(0, 359), r.range(40, 200), r.range(90, 230));
    img.fill(base);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const int kind = r.range(0, 3);
    for (int k = 0; k < 40; ++k) {
        // Hues stay within 40 degrees of the ground's. Adding 360 before the remainder keeps the
        // sum positive: ground 10 and shift -40 give 330, and ground 350 with shift 40 gives 30.
        QColor c = QColor::fromHsv((base.hue() + r.range(-40, 40) + 360) % 360, r.range(30, 255), r.range(40, 255));
        c.setAlpha(r.range(60, 200));
        p.setPen(QPen(c.darker(130), 1 + r.range(0, 3)));
        p.setBrush(c);
        // All three are drawn for every kind, although a line uses only x. Widths follow the
        // picture: 8 to 32 pixels at size 128, 16 to 64 at size 256.
        const int x = r.range(0, size), y = r.range(0, size), w = r.range(size / 16, size / 4);
        if (kind == 0)
            p.drawEllipse(QPoint(x, y), w / 2, w / 2);
        else if (kind == 1)
            p.drawRect(x - w / 2, y - w / 2, w, w / 2);
        else if (kind == 2)
            p.drawLine(x, 0, x + r.range(-size / 3, size / 3), size);
        else {
            // Ten corners, 36 degrees apart, alternate between the outer radius w/2 (even a) and
            // the inner radius w/4 (odd a), which makes a five-pointed star. With w = 32 the radii
            // are 16 and 8. Corner 0 has to open the path with moveTo; a lineTo there would start
            // from the origin.
            QPainterPath star;
            for (int a = 0; a < 10; ++a) {
                const double rad = (a % 2 ? w / 4.0 : w / 2.0), ang = a * M_PI / 5;
                const QPointF pt(x + rad * std::cos(ang), y + rad * std::sin(ang));
                a ? star.lineTo(pt) : star.moveTo(pt);
            }
            star.closeSubpath();
            p.drawPath(star);
        }
    }
    return img;
}

// Draws a new value of the parameter's kind within the limits of its record. The result may equal
// the default, for instance when a choice draws the same index again, so the caller compares the
// two. How many draws are taken depends on the kind, and a Boolean takes none.
QVariant VaryValue(const FilterParam& rec, Rng& r, const QString& mode)
{
    switch (rec.kind) {
    case ParamKind::Integer: return QVariant(r.range(rec.intMin, rec.intMax));
    case ParamKind::Real: {
        // Equal limits mean there is no range of positions to draw from, so the record's own value
        // is kept.
        if (rec.intMin == rec.intMax)
            return rec.ListValue();
        // The draw picks a widget position and not a real number, so the preset holds a value the
        // widget can show. Going through float then drops the digits that a float cannot hold.
        const int pos = r.range(rec.intMin, rec.intMax);
        return QVariant(double(float(rec.RealOfPosition(pos))));
    }
    // Flipped instead of drawn, so a Boolean chosen for variation always leaves its default.
    case ParamKind::Boolean: return QVariant(!rec.defaultValue.toBool());
    // An empty item list would give an upper end of -1; qMax lifts it to 0, and the result is
    // index 0.
    case ParamKind::Choice: return QVariant(r.range(0, qMax(0, rec.items.size() - 1)));
    case ParamKind::Colour:
        return QVariant(QColor::fromHsv(r.range(0, 359), r.range(0, 255), r.range(0, 255)));
    case ParamKind::Point: {
        // Used when the record has no limits of its own, that is when realMin equals realMax.
        // Otherwise the two limits are taken in either order.
        double lo = -0.9, hi = 0.9;
        if (rec.realMin != rec.realMax) {
            lo = qMin(rec.realMin, rec.realMax);
            hi = qMax(rec.realMin, rec.realMax);
        }
        double a = lo + (hi - lo) * r.unit(), b = lo + (hi - lo) * r.unit();
        // With limits of its own the point is kept as an ascending pair: limits 0 and 1 with draws
        // 0.8 and 0.3 give (0.3, 0.8). Without limits x and y are independent and stay as drawn.
        if (rec.realMin != rec.realMax && a > b)
            std::swap(a, b);
        // Keeps three decimals: 0.12345 becomes 123.45, then 123, then 0.123.
        return QVariant(QPointF(qRound(a * 1000) / 1000.0, qRound(b * 1000) / 1000.0));
    }
    case ParamKind::Image: {
        // Only the "Pattern" mode draws from the pattern pictures; every other mode with an image
        // parameter gets a classic one. The surface pictures are never drawn here.
        const char* group = mode == QLatin1String("Pattern") ? "2-Pattern" : "1-Classic";
        const QStringList entries = LibraryEntries(group);
        QImage img(1, 1, QImage::Format_ARGB32);
        // Full references only: a bare library path would be completed on
        // reading and the file would no longer read and write back the same.
        const QString url = QStringLiteral("zipframe://") + entries[r.range(0, entries.size() - 1)];
        // The reference travels as a text of the image under the key "Url"; the one pixel only
        // gives the text something to hang on.
        img.setText(QStringLiteral("Url"), url);
        return QVariant(img);
    }
    case ParamKind::Text: {
        // Rows of numbers: each moved a little.
        QStringList parts = rec.defaultValue.toString().split(QLatin1Char(';'));
        // Moves each number by at least -0.3 and less than 0.3, then clamps it to -1..1 and writes
        // three significant digits. A part of 0.9 with a unit draw of 0.75 becomes 0.9 + 0.15 =
        // 1.05 and is written as "1". The number of parts stays the same.
        for (QString& s : parts)
            s = QString::number(qBound(-1.0, s.toDouble() + (r.unit() - 0.5) * 0.6, 1.0), 'g', 3);
        return QVariant(parts.join(QLatin1Char(';')));
    }
    // Kinds without a case of their own keep the record's value, so a new parameter kind is not
    // varied until it gets a case here.
    default: return rec.ListValue();
    }
}

} // namespace

// Presets whose names promise a look: the parameters that give it, set over
// the walk (a "Gold Reverse" curl is gold on its back, a "Sepia" is brown
// toned grey).
struct NamedLook
{
    // Mode, preset and key together name one value. They are compared exactly, including case and
    // spaces, and main stops when one of them matches nothing.
    const char* mode;
    const char* preset;
    const char* key;
    // May be of a handier type than the parameter's, such as an int for a real; main converts it
    // before storing.
    QVariant value;
};

// Each entry replaces one value of one preset after the walk, and the preset's other parameters
// keep what the walk gave them. That is why bwParam or hsCtrl is set even to plain zeros: without
// the entry a varied value could remain there. A parameter the name depends on needs an entry of
// its own.
QList<NamedLook> NamedLooks()
{
    const auto rgb = [](int r, int g, int b) { return QVariant(QColor(r, g, b)); };
    const QVariant white = rgb(255, 255, 255), paper = rgb(220, 220, 220);
    return {
        // A yellow filter's look: reds and yellows lighter, blues darker.
        {"Black and White", "B&W Photo", "grayMixer", QStringLiteral("0.6;0.58;0.5;0.45;0.38;0.5")},
        {"Black and White", "B&W Photo", "hsCtrl", QStringLiteral("0;0")},
        {"Black and White", "B&W Photo", "bwParam", 0.0},
        {"Black and White", "B&W Bright", "grayMixer", QStringLiteral("0.68;0.68;0.68;0.68;0.68;0.68")},
        {"Black and White", "B&W Bright", "hsCtrl", QStringLiteral("0;0")},
        {"Black and White", "B&W Bright", "bwParam", 0.0},
        {"Black and White", "Sepia", "hsCtrl", QStringLiteral("0.083;0.32")},
        {"Black and White", "Sepia", "bwParam", 0.0},
        {"Black and White", "Sepia Light", "hsCtrl", QStringLiteral("0.09;0.16")},
        {"Black and White", "Sepia Light", "bwParam", 0.0},
        {"Black and White", "Warm", "hsCtrl", QStringLiteral("0.07;0.1")},
        {"Black and White", "Warm", "bwParam", 0.0},
        {"Black and White", "Restrained Color", "hsCtrl", QStringLiteral("0;0")},
        {"Black and White", "Restrained Color", "bwParam", 0.35},
        {"Page Curl", "Gold Reverse", "cornerColorSide", rgb(212, 175, 55)},
        {"Page Curl", "Silver Reverse", "cornerColorSide", rgb(192, 192, 196)},
        {"Page Curl", "Bronze Reverse", "cornerColorSide", rgb(176, 112, 56)},
        {"Page Curl", "Bronze Reverse", "cornerColorBase", white},
        {"Page Curl", "Black Reverse", "cornerColorSide", rgb(20, 20, 20)},
        {"Page Curl", "Celadon Background", "cornerColorBase", rgb(172, 225, 175)},
        {"Page Curl", "Celadon Background", "cornerColorAlpha", false},
        {"Page Curl", "Dark Lavender Background", "cornerColorBase", rgb(115, 79, 150)},
        {"Page Curl", "Dark Lavender Background", "cornerColorSide", paper},
        {"Page Curl", "Dark Lavender Background", "cornerColorAlpha", false},
        {"Page Curl", "Bottom Curl", "cornerColorBase", white},
        {"Page Curl", "Bottom Curl", "cornerColorSide", paper},
        {"Page Curl", "Slight Curl", "cornerColorBase", white},
    };
}

// A library picture as the presets refer to it.
QVariant LibraryPicture(const char* entry)
{
    QImage img(1, 1, QImage::Format_ARGB32);
    img.setText(QStringLiteral("Url"), QStringLiteral("zipframe://") + QString::fromUtf8(entry));
    return QVariant(img);
}

// The radio groups of the effects' pages. A preset keeps one choice of each
// on: the one the effect runs with when the varied values have several on
// (the first of the list that is on) or none (the last).
struct RadioGroup
{
    const char* mode;
    // The order matters: the first key that is on wins, and the last key is the one taken when
    // none is on. The list must not be empty, as its last element is read unconditionally.
    std::vector<const char*> keys;
};

const std::vector<RadioGroup>& RadioGroups()
{
    static const std::vector<RadioGroup> groups = {
        {"Artistic Crop", {"blurRadioNoScale", "blurRadioImage", "blurRadioBorder"}},
        {"Partout", {"passeOuterBtn", "passeInnerBtn"}},
    };
    return groups;
}

// Makes the radio buttons of a preset agree, since the walk flips each as an independent Boolean.
// If blurRadioNoScale is off and both blurRadioImage and blurRadioBorder are on, blurRadioImage
// stays on and blurRadioBorder goes off. names and values run in parallel, and modes without a
// group are left untouched.
void KeepOneChoice(const QString& mode, const QStringList& names, QVariantList& values)
{
    for (const RadioGroup& g : RadioGroups()) {
        if (mode != QLatin1String(g.mode))
            continue;
        // Index of the winning button within names, not within keys; -1 while none has been found
        // on.
        int on = -1;
        for (const char* key : g.keys) {
            const int i = names.indexOf(QLatin1String(key));
            if (i >= 0 && on < 0 && values[i].toBool())
                on = i;
        }
        if (on < 0)
            on = names.indexOf(QLatin1String(g.keys.back()));
        // A second pass, because the winner is known only after all keys have been looked at. It
        // writes every button of the group, including the one that stays on.
        for (const char* key : g.keys) {
            const int i = names.indexOf(QLatin1String(key));
            if (i >= 0)
                values[i] = QVariant(i == on);
        }
    }
}

// Looks set after rendering every preset on a photograph: the colours,
// directions, shapes and amounts their names promise, and presets that left
// the picture unchanged or covered it.
QList<NamedLook> ReviewedLooks()
{
    const auto rgb = [](int r, int g, int b) { return QVariant(QColor(r, g, b)); };
    const QVariant gold = rgb(212, 175, 55), silver = rgb(192, 192, 196), white = rgb(255, 255, 255);
    // Preset names are compared exactly, so the space at the end of "Green " counts. Values here
    // skip VaryValue's limits, as the mixer rows show. "Inverse" has the offset 1.9921875 * 128 =
    // 255, so level 200 becomes 255 - 200 = 55. "BW Contrast" is the "BW" row times 1.5 with an
    // offset of -0.25 * 128 = -32: a grey of 64 stays 96 - 32 = 64, darker greys get darker and
    // lighter ones lighter.
    QList<NamedLook> out = {
        // Soft frames in the named colour, opaque.
        {"Artistic", "Almond", "softColorFrame", rgb(234, 221, 202)},
        {"Artistic", "Almond", "softColorAlpha", false},
        {"Artistic", "Black Strokes", "softColorFrame", rgb(18, 18, 18)},
        {"Artistic", "Black Strokes", "softColorAlpha", false},
        {"Artistic", "Gold Frame", "softColorFrame", gold},
        {"Artistic", "Gold Frame", "softColorAlpha", false},
        {"Artistic", "Silver Frame", "softColorFrame", silver},
        // Crop lines and borders in the named colour; the shift and the width
        // the names speak of.
        {"Artistic Crop", "Black Frame", "blurBorderColor", rgb(0, 0, 0)},
        {"Artistic Crop", "Blackberry", "blurBorderColor", rgb(78, 20, 70)},
        {"Artistic Crop", "Cotton Candy", "blurBorderColor", rgb(255, 188, 217)},
        {"Artistic Crop", "Garnet", "blurBorderColor", rgb(115, 20, 40)},
        {"Artistic Crop", "Honeydew", "blurBorderColor", rgb(240, 255, 240)},
        {"Artistic Crop", "Lime", "blurBorderColor", rgb(166, 214, 8)},
        {"Artistic Crop", "Midnight", "blurBorderColor", rgb(25, 25, 112)},
        {"Artistic Crop", "Right Shift", "blurOffsetX", 0.9},
        {"Artistic Crop", "Right Shift", "blurSize", 0.4},
        {"Artistic Crop", "Wide Frame", "blurSize", 0.3},
        // Classic frames from a library picture of the named colour.
        {"Classic", "Apple Green", "framePanelTexture", LibraryPicture("1-Classic/2-Wood/002.png.webp")},
        {"Classic", "Apple Green", "framePanelBright", 1.0},
        {"Classic", "Calamondin", "framePanelTexture", LibraryPicture("1-Classic/3-Stone/002.png.webp")},
        {"Classic", "Dark Green", "framePanelTexture", LibraryPicture("1-Classic/2-Wood/004.png.webp")},
        {"Classic", "Dark Green", "framePanelBright", 0.6},
        {"Classic", "Forget-Me-Not", "framePanelTexture", LibraryPicture("1-Classic/1-Antique/004.png.webp")},
        {"Classic", "Lemon Chiffon", "framePanelTexture", LibraryPicture("1-Classic/3-Stone/001.png.webp")},
        {"Classic", "Lemon Chiffon", "framePanelBright", 1.4},
        {"Classic", "Moss Green", "framePanelTexture", LibraryPicture("1-Classic/5-Metal/002.png.webp")},
        {"Classic", "Pumpkins", "framePanelTexture", LibraryPicture("1-Classic/5-Metal/003.png.webp")},
        {"Classic", "Pumpkins", "framePanelBright", 1.0},
        // Frost in the named colour.
        {"Frost", "Amethyst", "iceColorFill", rgb(153, 102, 204)},
        {"Frost", "Ice Flowers", "iceColorFill", rgb(220, 235, 245)},
        {"Frost", "Rime", "iceColorFill", rgb(235, 240, 245)},
        {"Frost", "Salt & Pepper", "iceColorFill", rgb(90, 90, 90)},
        // Skin smoothing keyed on skin tones: gentle, strong and rosy.
        {"Glamour", "Natural", "glamour_Color1", rgb(255, 212, 203)},
        {"Glamour", "Natural", "glamour_Color2", rgb(228, 171, 152)},
        {"Glamour", "Natural", "glamour_Color3", rgb(191, 115, 91)},
        {"Glamour", "Natural", "glamour_Color6", QColor(0, 0, 0, 0)},
        {"Glamour", "Natural", "glamour_Threshold", 0.04},
        {"Glamour", "Natural", "glamour_SigmaC", 8.0},
        {"Glamour", "Intense", "glamour_Color1", rgb(255, 212, 203)},
        {"Glamour", "Intense", "glamour_Color2", rgb(228, 171, 152)},
        {"Glamour", "Intense", "glamour_Color3", rgb(191, 115, 91)},
        {"Glamour", "Intense", "glamour_Color6", QColor(0, 0, 0, 0)},
        {"Glamour", "Intense", "glamour_Threshold", 0.08},
        {"Glamour", "Intense", "glamour_SigmaC", 30.0},
        {"Glamour", "Rose", "glamour_Color1", rgb(255, 205, 210)},
        {"Glamour", "Rose", "glamour_Color2", rgb(232, 160, 170)},
        {"Glamour", "Rose", "glamour_Color3", rgb(200, 120, 130)},
        {"Glamour", "Rose", "glamour_Color6", QColor(0, 0, 0, 0)},
        {"Glamour", "Rose", "glamour_Threshold", 0.06},
        {"Glamour", "Rose", "glamour_SigmaC", 16.0},
        // Halftones: one ink where the name has one (signs: 0 circle, 3
        // horizontal, 4 vertical), the picture's colours for Color Halftone.
        {"Halftone", "B&W", "ckHalftoneColor", true},
        {"Halftone", "B&W", "halftoneColor", rgb(0, 0, 0)},
        {"Halftone", "Black", "ckHalftoneColor", true},
        {"Halftone", "Black", "halftoneColor", rgb(0, 0, 0)},
        {"Halftone", "Blue Lines", "ckHalftoneColor", true},
        {"Halftone", "Blue Lines", "halftoneColor", rgb(30, 60, 170)},
        {"Halftone", "Blue Lines", "cbHalftoneSign", 3},
        {"Halftone", "Blue Lines", "halftoneSize", 30},
        {"Halftone", "Brown", "ckHalftoneColor", true},
        {"Halftone", "Brown", "halftoneColor", rgb(110, 70, 40)},
        {"Halftone", "Color Halftone", "ckHalftoneColor", false},
        {"Halftone", "Color Halftone", "cbHalftoneSign", 0},
        {"Halftone", "Color Halftone", "halftoneStep", 12.0},
        {"Halftone", "Comic Lines", "cbHalftoneSign", 3},
        {"Halftone", "Gross BW", "ckHalftoneColor", true},
        {"Halftone", "Gross BW", "halftoneColor", rgb(0, 0, 0)},
        {"Halftone", "Orange Dots", "ckHalftoneColor", true},
        {"Halftone", "Orange Dots", "halftoneColor", rgb(240, 130, 20)},
        {"Halftone", "Orange Dots", "cbHalftoneSign", 0},
        {"Halftone", "Pink Disco", "ckHalftoneColor", true},
        {"Halftone", "Pink Disco", "halftoneColor", rgb(230, 80, 160)},
        {"Halftone", "Strips", "cbHalftoneSign", 4},
        // Channel mixer rows "R;G;B;offset" (offset in units of 128 levels).
        {"Channel Mixer", "BW", "matrix1", QStringLiteral("0.3;0.59;0.11;0")},
        {"Channel Mixer", "BW", "matrix2", QStringLiteral("0.3;0.59;0.11;0")},
        {"Channel Mixer", "BW", "matrix3", QStringLiteral("0.3;0.59;0.11;0")},
        {"Channel Mixer", "BW Contrast", "matrix1", QStringLiteral("0.45;0.885;0.165;-0.25")},
        {"Channel Mixer", "BW Contrast", "matrix2", QStringLiteral("0.45;0.885;0.165;-0.25")},
        {"Channel Mixer", "BW Contrast", "matrix3", QStringLiteral("0.45;0.885;0.165;-0.25")},
        {"Channel Mixer", "Dark", "matrix1", QStringLiteral("0.75;0;0;0")},
        {"Channel Mixer", "Dark", "matrix2", QStringLiteral("0;0.75;0;0")},
        {"Channel Mixer", "Dark", "matrix3", QStringLiteral("0;0;0.75;0")},
        {"Channel Mixer", "Inverse", "matrix1", QStringLiteral("-1;0;0;1.9921875")},
        {"Channel Mixer", "Inverse", "matrix2", QStringLiteral("0;-1;0;1.9921875")},
        {"Channel Mixer", "Inverse", "matrix3", QStringLiteral("0;0;-1;1.9921875")},
        {"Channel Mixer", "Light", "matrix1", QStringLiteral("1.2;0;0;0.05")},
        {"Channel Mixer", "Light", "matrix2", QStringLiteral("0;1.2;0;0.05")},
        {"Channel Mixer", "Light", "matrix3", QStringLiteral("0;0;1.2;0.05")},
        {"Channel Mixer", "More Blue", "matrix1", QStringLiteral("1;0;0;0")},
        {"Channel Mixer", "More Blue", "matrix2", QStringLiteral("0;1;0;0")},
        {"Channel Mixer", "More Blue", "matrix3", QStringLiteral("0;0;1.25;0.05")},
        {"Channel Mixer", "More Green", "matrix1", QStringLiteral("1;0;0;0")},
        {"Channel Mixer", "More Green", "matrix2", QStringLiteral("0;1.25;0;0.05")},
        {"Channel Mixer", "More Green", "matrix3", QStringLiteral("0;0;1;0")},
        {"Channel Mixer", "More Red", "matrix1", QStringLiteral("1.25;0;0;0.05")},
        {"Channel Mixer", "More Red", "matrix2", QStringLiteral("0;1;0;0")},
        {"Channel Mixer", "More Red", "matrix3", QStringLiteral("0;0;1;0")},
        // Curls from the side they name (fold angle in degrees, distance).
        {"Page Curl", "Bottom Curl", "cornerSlopping", QPointF(270, 0.15)},
        {"Page Curl", "Left Curl", "cornerSlopping", QPointF(180, 0.6)},
        {"Page Curl", "Slight Curl", "cornerSlopping", QPointF(320, 0.62)},
        // Mats in the named colour; the oval one round.
        {"Partout", "Darkwood", "passeFrameColor", rgb(72, 50, 35)},
        {"Partout", "Eggplant", "passeFrameColor", rgb(75, 40, 75)},
        {"Partout", "Fandango", "passeFrameColor", rgb(181, 51, 137)},
        {"Partout", "Gold Gigger", "passeFrameColor", gold},
        {"Partout", "Heliotrope", "passeFrameColor", rgb(200, 120, 220)},
        {"Partout", "Peach", "passeFrameColor", rgb(255, 210, 170)},
        {"Partout", "Oval", "passeRoundBtn", true},
        {"Partout", "Oval", "passeFullyBtn", true},
        // Pattern borders from a library picture of the named colour, wide
        // enough to be seen.
        {"Pattern", "Green ", "objectPanelTexture", LibraryPicture("2-Pattern/2-Happy Birthday/002.png.webp")},
        {"Pattern", "Spring", "objectPanelTexture", LibraryPicture("2-Pattern/3-Flowers/002.png.webp")},
        {"Pattern", "Spring", "objectPanelSize", 0.4},
        {"Pattern", "Starry Sky", "objectPanelTexture", LibraryPicture("2-Pattern/4-Stars/001.png.webp")},
        {"Pattern", "Starry Sky", "objectPanelSize", 0.4},
        {"Pattern", "Strawberry", "objectPanelTexture", LibraryPicture("2-Pattern/4-Stars/002.png.webp")},
        {"Pattern", "Sunny Day", "objectPanelTexture", LibraryPicture("2-Pattern/2-Happy Birthday/004.png.webp")},
        {"Pattern", "Sunny Day", "objectPanelBright", 1.0},
        {"Pattern", "Yellow Shapes", "objectPanelTexture", LibraryPicture("2-Pattern/6-Shapes/001.png.webp")},
        {"Pattern", "Yellow Shapes", "objectPanelSize", 0.4},
        // Torn edges on the named colour, opaque.
        {"Ragged", "Black Coffee", "breakup2ColorFill", rgb(40, 26, 18)},
        {"Ragged", "Black Mirror", "breakup2ColorFill", rgb(10, 10, 10)},
        {"Ragged", "Black Rags", "breakup2ColorFill", rgb(15, 15, 15)},
        {"Ragged", "Black Rags", "breakup2ColorAlpha", false},
        {"Ragged", "Caribbean", "breakup2ColorFill", rgb(30, 160, 180)},
        {"Ragged", "Flour", "breakup2ColorFill", rgb(245, 240, 228)},
        {"Ragged", "Flour", "breakup2EdgeApply", 0},
        {"Ragged", "Hot Sand", "breakup2ColorFill", rgb(222, 184, 120)},
        {"Ragged", "Hot Sand", "breakup2ColorAlpha", false},
        {"Ragged", "Rust", "breakup2ColorFill", rgb(150, 70, 35)},
        {"Ragged", "Snow Powder", "breakup2ColorAlpha", false},
        {"Ragged", "White Rags", "breakup2ColorFill", white},
        {"Ragged", "White Rags", "breakup2ColorAlpha", false},
        {"Ragged", "White Rags", "breakup2EdgeApply", 0},
        // Scratched frames in the named colour.
        {"Scratches", "Black Water", "rstrokeColorFrame", rgb(10, 12, 16)},
        {"Scratches", "Black Water", "rstrokeColorAlpha", false},
        {"Scratches", "Deep Blue", "rstrokeColorFrame", rgb(20, 35, 90)},
        {"Scratches", "Licorice", "rstrokeColorFrame", rgb(26, 17, 16)},
        {"Scratches", "Royal Purple", "rstrokeColorFrame", rgb(100, 45, 140)},
        {"Scratches", "Royal Purple", "rstrokeColorAlpha", false},
        {"Scratches", "Sienna", "rstrokeColorFrame", rgb(160, 82, 45)},
        {"Scratches", "Straw", "rstrokeColorFrame", rgb(228, 217, 111)},
        // Sprayed frames in the named colour (Forget-Me-Not had no width).
        {"Spray", "Bubble Gum", "rodColorFrame", rgb(255, 130, 190)},
        {"Spray", "Crystal", "rodColorFrame", rgb(235, 245, 255)},
        {"Spray", "Diamond", "rodColorFrame", rgb(245, 245, 250)},
        {"Spray", "Dusty Rose", "rodColorFrame", rgb(200, 130, 140)},
        {"Spray", "Forget-Me-Not", "rodColorFrame", rgb(110, 150, 220)},
        {"Spray", "Forget-Me-Not", "rodWidthFrame", 0.6},
        {"Spray", "Forget-Me-Not", "rodColorAlpha", false},
        {"Spray", "Gold Leaf", "rodColorFrame", gold},
        {"Spray", "Space", "rodColorFrame", rgb(12, 12, 30)},
        // Square frames in the named colour (Gold Dust changed nothing).
        {"Squares", "Flamingo", "squareColorFill", rgb(252, 142, 172)},
        {"Squares", "Flamingo", "squareColorAlpha", false},
        {"Squares", "Gold Dust", "squareColorFill", gold},
        {"Squares", "Gold Dust", "squareSizeQuad", 3},
        {"Squares", "Gold Dust", "squareWidthBorder", 0.3},
        {"Squares", "Orchid", "squareColorFill", rgb(218, 112, 214)},
        {"Squares", "Orchid", "squareColorRandom", false},
        {"Squares", "Stardust", "squareColorFill", rgb(235, 235, 245)},
        // Stroked frames in the named colour, opaque.
        {"Strokes", "Black Strokes", "strokeColorFrame", rgb(15, 15, 15)},
        {"Strokes", "Black Strokes", "strokeColorAlpha", false},
        {"Strokes", "Ink", "strokeColorFrame", rgb(20, 20, 35)},
        {"Strokes", "Nude Stripes", "strokeColorFrame", rgb(227, 188, 154)},
        {"Strokes", "Onyx", "strokeColorFrame", rgb(30, 30, 32)},
        {"Strokes", "Onyx", "strokeColorAlpha", false},
        {"Strokes", "Snow", "strokeColorFrame", white},
        {"Strokes", "Snow", "strokeColorAlpha", false},
        {"Strokes", "Wine Red", "strokeColorFrame", rgb(114, 47, 55)},
        {"Strokes", "Wine Red", "strokeColorAlpha", false},
        // Two Keys: the black and white points that darken, lighten, invert
        // and cool or warm the picture.
        {"Two Keys", "Cold", "twoKeys_Black", rgb(20, 8, 0)},
        {"Two Keys", "Cold", "twoKeys_White", rgb(255, 245, 215)},
        {"Two Keys", "Darkening", "twoKeys_Black", rgb(60, 60, 60)},
        {"Two Keys", "Darkening", "twoKeys_White", white},
        {"Two Keys", "Inverse", "twoKeys_Black", white},
        {"Two Keys", "Inverse", "twoKeys_White", rgb(0, 0, 0)},
        {"Two Keys", "Warm", "twoKeys_Black", rgb(0, 8, 20)},
        {"Two Keys", "Warm", "twoKeys_White", rgb(215, 235, 255)},
        // Vignettes in the named colour, opaque where the name asks for a
        // shade.
        {"Vintage", "Baby Blue", "vintageFrameColor", rgb(137, 207, 240)},
        {"Vintage", "Cold", "vintageFrameColor", rgb(40, 70, 120)},
        {"Vintage", "Cyclamen", "vintageFrameColor", rgb(200, 60, 130)},
        {"Vintage", "Eclipse", "vintageColorAlpha", false},
        {"Vintage", "Eclipse", "vintageAmount", 70},
        {"Vintage", "Gray Vignette", "vintageFrameColor", rgb(128, 128, 128)},
        {"Vintage", "Intense Shading", "vintageColorAlpha", false},
        {"Vintage", "Intense Shading", "vintageAmount", 85},
        {"Vintage", "Joyful Orange", "vintageFrameColor", rgb(240, 140, 30)},
        {"Vintage", "Joyful Orange", "vintageColorAlpha", false},
        {"Vintage", "Medium Shading", "vintageColorAlpha", false},
        {"Vintage", "Medium Shading", "vintageAmount", 55},
        {"Vintage", "Medium Shading", "vintageFrameWidth", 60},
        {"Vintage", "Medium Shading", "vintageShiftPt", QPointF(0, 0)},
        {"Vintage", "Warm", "vintageFrameColor", rgb(150, 80, 30)},
        {"Vintage", "Warm", "vintageColorAlpha", false},
        {"Vintage", "White Cloud", "vintageFrameColor", white},
        {"Vintage", "White Cloud", "vintageColorAlpha", false},
        // Stripes: no colour kept for Desaturation; the thin, few lines of
        // the other presets for Twilight Lavender.
        {"Stripes", "Desaturation", "stripeLeftSatDelta", -100},
        {"Stripes", "Desaturation", "stripeRightSatDelta", -100},
        {"Stripes", "Twilight Lavender", "stripeStripeCount", 7},
        {"Stripes", "Twilight Lavender", "stripeFrameWidth", 1},
    };
    // Stripes named after a colour: both kinds of band toned in it, one
    // darker and one lighter.
    const struct
    {
        const char* preset;
        int r, g, b;
    } toned[] = {{"Desert Night", 60, 50, 90},      {"Fuchsia", 255, 0, 160},      {"Sky Blue", 135, 206, 235},
                 {"Emerald", 80, 200, 120},         {"Blond", 250, 240, 190},      {"Cashmere", 230, 200, 170},
                 {"Honey", 235, 170, 40},           {"Twilight Lavender", 150, 120, 190}, {"Ultra Pink", 255, 110, 255},
                 {"Tea Rose", 244, 194, 194},       {"Midnight", 25, 25, 112},     {"Orchid", 218, 112, 214},
                 {"Cornflower", 100, 149, 237},     {"Coral", 255, 127, 80},       {"Forest Mint", 62, 180, 137}};
    // Each row expands to ten looks, five for the left band and five for the right, so the 15 rows
    // add 150. Both bands get the same colour and differ only in the luminance shift, -20 and +20.
    // Hue and saturation shifts are set to 0 so that nothing left by the walk pulls the band away
    // from the named colour. Other looks for these presets, such as the line count of "Twilight
    // Lavender", must use other keys, or main counts them twice.
    for (const auto& t : toned) {
        const QVariant c = rgb(t.r, t.g, t.b);
        out += {{"Stripes", t.preset, "stripeLeftColorize", true},   {"Stripes", t.preset, "stripeLeftColor", c},
                {"Stripes", t.preset, "stripeLeftHueDelta", 0},      {"Stripes", t.preset, "stripeLeftSatDelta", 0},
                {"Stripes", t.preset, "stripeLeftLumDelta", -20},    {"Stripes", t.preset, "stripeRightColorize", true},
                {"Stripes", t.preset, "stripeRightColor", c},        {"Stripes", t.preset, "stripeRightHueDelta", 0},
                {"Stripes", t.preset, "stripeRightSatDelta", 0},     {"Stripes", t.preset, "stripeRightLumDelta", 20}};
    }
    return out;
}

struct FileRow
{
    // Name of the file written under the preset folder; all presets of the row go into this one
    // file.
    const char* file;
    // The effect's display name, by which main finds the effect. It also goes into the seed of
    // each preset, so a changed display name changes all the values of its presets.
    const char* mode;
    QStringList names;
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Wrong usage returns 2; every later failure returns 1, so a calling script can tell them
    // apart.
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PRESET_DIR TEXTURE_DIR\n", argv[0]);
        return 2;
    }
    const QString presetDir = QString::fromLocal8Bit(argv[1]);
    const QString textureDir = QString::fromLocal8Bit(argv[2]);
#include "PresetNames.inc"
    // Counts how often each look was used, under "mode/preset/key". It spans all rows, because the
    // check at the end needs the totals.
    QHash<QString, int> applied;
    for (const FileRow& row : rows) {
        const QString mode = QString::fromUtf8(row.mode);
        const int type = FilterTypeByDisplayName(mode);
        // The effect is created only to ask for its parameters and their records; no picture is
        // run through it. It has to live until the row's presets are done, as rec points into what
        // it returns.
        filterBase* f = CreateNamedFilter(type);
        if (!f) {
            std::fprintf(stderr, "no effect %s\n", row.mode);
            return 1;
        }
        QStringList defNames;
        QVariantList defValues;
        // Reset comes first so that GetParams gives the defaults. The two lists run in parallel,
        // and they serve both as the start of every preset and as the measure of whether anything
        // changed.
        f->ResetToDefaults();
        f->GetParams(defNames, defValues);
        EffectPresetList presets;
        for (const QString& name : row.names) {
            // A fresh generator for each preset, seeded for example with "Page Curl/Left Curl".
            // Presets can be added or reordered in the list without changing the others, while
            // renaming one gives it new values. A parameter added to the effect shifts the draws
            // of those after it.
            Rng r(mode + QLatin1Char('/') + name);
            EffectPreset p;
            p.name = name;
            p.paramNames = defNames;
            p.paramValues = defValues;
            bool changed = false;
            for (int i = 0; i < defNames.size(); ++i) {
                // A parameter without a record has no limits to draw within, so it keeps its
                // default and takes no draw.
                const FilterParam* rec = f->Params().Find(defNames[i].toUtf8().constData());
                if (!rec)
                    continue;
                // Image parameters are varied in every preset, so each one refers to a library
                // picture. The short circuit below also means they take no draw for the decision.
                const bool must = rec->kind == ParamKind::Image;
                // Draws 0 to 9 and goes on for 0 to 3, so about 4 in 10 of the other parameters
                // are varied.
                if (!must && r.range(0, 9) >= 4)
                    continue;
                p.paramValues[i] = VaryValue(*rec, r, mode);
                changed = changed || p.paramValues[i] != defValues[i];
            }
            // Runs only when the walk left everything at its default, which is likely for effects
            // with few parameters: with two of them both are skipped in 0.6 * 0.6 = 36% of cases.
            // It varies the parameters in order until one really differs, since a single draw can
            // hit the default again. Images are left out because the walk has already handled
            // them.
            for (int i = 0; !changed && i < defNames.size(); ++i) {
                const FilterParam* rec = f->Params().Find(defNames[i].toUtf8().constData());
                if (rec && rec->kind != ParamKind::Image) {
                    p.paramValues[i] = VaryValue(*rec, r, mode);
                    changed = p.paramValues[i] != defValues[i];
                }
            }
            // Looks come after the walk so that they replace its values; before it they could be
            // overwritten. They take no draws, so adding or removing one leaves the rest of the
            // preset unchanged.
            for (const NamedLook& look : NamedLooks() + ReviewedLooks())
                if (mode == QLatin1String(look.mode) && name == QString::fromUtf8(look.preset)) {
                    const int i = defNames.indexOf(QLatin1String(look.key));
                    // A key the effect does not have stops the run at once, which catches a
                    // misspelt or renamed parameter.
                    if (i < 0) {
                        std::fprintf(stderr, "no parameter %s in %s\n", look.key, look.mode);
                        return 1;
                    }
                    // The stored type is the parameter's own (an int given
                    // for a real parameter is written as a real).
                    QVariant v = look.value;
                    // The default tells the wanted type. For a real parameter the int 3 becomes
                    // 3.0; a value of the right type is left alone, and one that Qt cannot convert
                    // ends the run. convert changes v in place, so the looks themselves keep their
                    // type.
                    if (v.userType() != defValues[i].userType() && !v.convert(defValues[i].userType())) {
                        std::fprintf(stderr, "bad value for %s of %s\n", look.key, look.preset);
                        return 1;
                    }
                    p.paramValues[i] = v;
                    ++applied[QStringLiteral("%1/%2/%3").arg(mode, name, QLatin1String(look.key))];
                }
            // Has to follow the looks, since they too can switch a radio button on and leave two
            // of a group set.
            KeepOneChoice(mode, p.paramNames, p.paramValues);
            presets.append(p);
        }
        // Written once per effect, after all its presets are complete. The file carries the
        // effect's id and display name beside the presets. A failed write ends the run, and files
        // of earlier rows stay in place.
        if (!WritePresetFile(presetDir + QLatin1Char('/') + QString::fromUtf8(row.file), presets,
                             LegacyEffectId(type), mode))
            return 1;
        delete f;
    }
    // Every look names a preset that exists, once.
    for (const NamedLook& look : NamedLooks() + ReviewedLooks()) {
        const QString key = QStringLiteral("%1/%2/%3").arg(QString::fromUtf8(look.mode), QString::fromUtf8(look.preset),
                                                           QLatin1String(look.key));
        // Catches what the loop above cannot see: a look whose preset or mode name matches nothing
        // has count 0, and a look listed twice, or a preset name listed twice in a mode, has count
        // 2. The preset files are already written by now, so a failure here means they should not
        // be used, and no texture has been painted yet.
        if (applied.value(key) != 1) {
            std::fprintf(stderr, "look %s set %d times\n", qUtf8Printable(key), applied.value(key));
            return 1;
        }
    }
    for (const LibGroup& g : Library())
        for (const QString& e : LibraryEntries(g.group)) {
            const QString path = textureDir + QLatin1Char('/') + e;
            // Drops the last part of the path, the file name, and creates the folders above it;
            // save does not create folders itself.
            QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
            // Surface pictures are painted at 256 pixels, the classic and pattern ones at 128.
            // qstrcmp compares the text; == would compare the pointers.
            const int size = qstrcmp(g.group, "3-Surface") == 0 ? 256 : 128;
            // The format is named explicitly, with quality 90. save gives false when Qt has no
            // WebP writer installed or the file cannot be written, and the run then ends with the
            // pictures painted so far left in place.
            if (!PaintTexture(e, size).save(path, "WEBP", 90))
                return 1;
        }
    return 0;
}
