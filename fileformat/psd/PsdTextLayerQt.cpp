// Editable text layers from the type-tool block of a layer record: the
// characters, paragraph and character runs of the EngineData text become a
// rich-text document, the block's 2x3 matrix the holder's placement, its
// warp descriptor the holder's warp. Only horizontal text in the toolkit's
// layout model is kept faithfully; vertical text, scaled characters and
// differing baseline shifts give an inexact layer (the caller hides it and
// adds the record's pixels as well).
#include "core/MathHelpers.h"
#include "fileformat/psd/PsdTextLayer.h"

#include "document/textshapes/PostScriptFonts.h"
#include "document/textshapes/TextLayer.h"
#include "fileformat/FfLog.h"
#include "fileformat/psd/PsdDescriptorValues.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLoggingCategory>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>
#include <vector>

namespace Zorpa::Document::FileFormat {

namespace {

using Holder = TextLayer::sDataHolder;

// Names an array element by its bracketed position: Index("RunArray/", 2, "/StyleSheet") gives
// "RunArray/[2]/StyleSheet". The writer's Append names its elements the same way.
QByteArray Index(const char* before, int i, const char* after)
{
    return QByteArray(before) + "[" + QByteArray::number(i) + "]" + after;
}

// A null node gives a null result, so lookups can be nested, as in Data(Find(...), name), and
// tested once at the end.
ContainerNode::ptr_t Find(const ContainerNode::ptr_t& from, const QByteArray& path)
{
    return from ? from->FindByPath(path) : ContainerNode::ptr_t();
}

DataNode::ptr_t Data(const ContainerNode::ptr_t& c, const QByteArray& name)
{
    return c ? c->GetData(name) : DataNode::ptr_t();
}

// A node without values counts as missing too, which lets callers read ValueAt(0) right after this
// test.
bool Has(const ContainerNode::ptr_t& c, const QByteArray& name)
{
    const DataNode::ptr_t d = Data(c, name);
    return d && d->ValueCount() > 0;
}

// Character settings that style runs fall back to.
struct CharDefaults
{
    int font = 0;
    // In points, already converted, unlike the FontSize of a style run, which ReadStyleRuns still
    // multiplies by pointsPerPixel.
    double size = 12;
    bool underline = false, strikeOut = false;
    QFont::Capitalization caps = QFont::MixedCase;
    QTextCharFormat::VerticalAlignment valign = QTextCharFormat::AlignNormal;
    QBrush brush = QBrush(Qt::black);
};

// Writes caps only for the values 1 and 2 and otherwise leaves it as the caller set it. Callers
// preload it with the fallback and can ignore the result; ReadBaseline and ReadFill work the same
// way.
bool ReadCaps(const ContainerNode::ptr_t& sheet, QFont::Capitalization& caps)
{
    if (!Has(sheet, "FontCaps"))
        return false;
    const int v = IntAt(Data(sheet, "FontCaps"));
    if (v == 1)
        caps = QFont::MixedCase; // small capitals are not kept
    else if (v == 2)
        caps = QFont::AllUppercase;
    else
        return false;
    return true;
}

bool ReadBaseline(const ContainerNode::ptr_t& sheet, QTextCharFormat::VerticalAlignment& v)
{
    if (!Has(sheet, "FontBaseline"))
        return false;
    const int b = IntAt(Data(sheet, "FontBaseline"));
    if (b == 1)
        v = QTextCharFormat::AlignSuperScript;
    else if (b == 2)
        v = QTextCharFormat::AlignSubScript;
    else
        return false;
    return true;
}

bool ReadFill(const ContainerNode::ptr_t& sheet, QBrush& brush)
{
    const ContainerNode::ptr_t fill = Find(sheet, "FillColor");
    const DataNode::ptr_t values = Data(fill, "Values");
    if (!values || values->ValueCount() < 4)
        return false;
    auto unit = [&](int i) { return std::clamp(DoubleAt(values, i), 0.0, 1.0); };
    // The stored order is alpha, red, green, blue, so {1, 0.5, 0, 0} is an opaque dark red.
    brush = QBrush(QColor::fromRgbF(unit(1), unit(2), unit(3), unit(0)));
    return true;
}

// One paragraph run: its length in characters and its format.
struct Paragraph
{
    // Counts the closing break too, so the lengths add up to text positions in LayOutRuns.
    int length;
    QTextBlockFormat format;
};

// What the steps of reading a type-tool block share, in the order they fill
// it in.
struct TextReading
{
    TextReading(const ContainerNode::ptr_t& block, const PsdTextContext& context) : typeTool(block), ctx(context) {}

    // Both members are references: the caller's node pointer and context have to outlive this
    // object, as they do inside MakePsdTextLayer.
    const ContainerNode::ptr_t& typeTool;
    const PsdTextContext& ctx;
    ContainerNode::ptr_t engine, engineDict;
    // The characters; the stored paragraph breaks are rewritten as the
    // paragraph runs are read.
    QString text;
    // Null until ReadTextDocument has found text. The later steps dereference it without a test,
    // so they may run only after that step returned true.
    TextLayer::DataPtr holder;
    double originX = 0, originY = 0;
    double pointsPerPixel = 1;
    std::vector<QFont> fonts;
    CharDefaults def;
    std::vector<Paragraph> paragraphs;
    int firstJustification = 0;
    std::vector<int> styleLengths;
    std::vector<QTextCharFormat> charFormats;
    // The first shift found stands for the whole text: LayOutRuns adds it to the first line's
    // height instead of shifting single runs.
    double baselineShift = 0;
    bool haveShift = false;
    // Cleared by any step that meets what the layer can not keep exactly.
    bool faithful = true;
};

// The text of the EngineData, the holder with its orientation check,
// anti-aliasing, origin, box and resolution. False without text.
bool ReadTextDocument(TextReading& r)
{
    r.engine = Find(r.typeTool, "/TxLr/EngineData");
    r.text = Data(Find(r.engine, "EngineDict/Editor"), "Text")->ValueAt(0).toString();
    // Only one closing break goes. If the last paragraph run still counts it, that run now reaches
    // past the text, a case ReadParagraphRuns handles.
    if (r.text.endsWith(QChar(13)) || r.text.endsWith(QChar(10)))
        r.text.chop(1);
    if (r.text.isEmpty()) {
        qCInfo(lcFf) << "Text not found";
        return false;
    }

    r.holder = TextLayer::DataPtr(new Holder());
    Holder& holder = *r.holder;
    // Filling the document should leave no undo steps; BuildTextLayer switches undo on again once
    // the text is in.
    holder.document->setUndoRedoEnabled(false);
    r.originX = r.ctx.left;
    r.originY = r.ctx.top;

    const DataNode::ptr_t ornt = Data(Find(r.typeTool, "/TxLr/Ornt"), "Ornt");
    if (IsPresent(ornt) && BytesAt(ornt) != "Hrzn") {
        qCInfo(lcFf) << "Orient != Horizontal";
        r.faithful = false;
    }
    r.engineDict = Find(r.engine, "EngineDict");
    if (Has(r.engineDict, "AntiAlias"))
        holder.antiAlias = Data(r.engineDict, "AntiAlias")->ValueAt(0).toUInt() != 0;

    const ContainerNode::ptr_t cookie = Find(r.engineDict, "Rendered/Shapes/Children/[0]/Cookie/Photoshop");
    const DataNode::ptr_t box = Data(cookie, "BoxBounds");
    const DataNode::ptr_t point = Data(cookie, "PointBase");
    // The origin found here is a fallback: ReadPlacement replaces it when the block has a full
    // matrix. The box size stays, and decides between box and point text in the later steps.
    if (box && box->ValueCount() >= 4) {
        r.originX = DoubleAt(box, 0);
        r.originY = DoubleAt(box, 1);
        holder.boxWidth = DoubleAt(box, 2);
        holder.boxHeight = DoubleAt(box, 3);
    } else if (point && point->ValueCount() >= 2) {
        r.originX = r.ctx.left + DoubleAt(point, 0);
        r.originY = r.ctx.top + DoubleAt(point, 1);
    } else {
        qCInfo(lcFf) << "BoxBounds or PointBase not found";
        r.faithful = false;
    }
    if (holder.HasBox())
        holder.document->setTextWidth(holder.boxWidth);
    holder.SetResolution(r.ctx.resolutionX, r.ctx.resolutionY);
    // Reads holder.resolutionY, so SetResolution has to come first. At 144 dpi the factor is 72 /
    // 144 = 0.5, and a stored size of 24 pixels becomes 12 points.
    r.pointsPerPixel = 72.0 / holder.resolutionY;
    return true;
}

// The fonts by PostScript name, the character defaults of the first style
// sheet and the document's default font.
void ReadFontsAndDefaults(TextReading& r)
{
    const ContainerNode::ptr_t fontSet = Find(r.engine, "ResourceDict/FontSet");
    for (int k = 0; fontSet && k < fontSet->ContainerCount(); ++k) {
        const ContainerNode::ptr_t f = fontSet->GetContainer(Index("", k, ""));
        if (Has(f, "Name"))
            r.fonts.push_back(FindFontByPostScriptName(Data(f, "Name")->ValueAt(0).toString()));
    }
    // Later code takes fonts.front() and index 0 without a test, so a default QFont keeps the list
    // from staying empty.
    if (r.fonts.empty()) {
        qCInfo(lcFf) << "FontSet not found";
        r.faithful = false;
        r.fonts.emplace_back();
    }

    CharDefaults& def = r.def;
    const ContainerNode::ptr_t defaults = Find(r.engine, "ResourceDict/StyleSheetSet/[0]/StyleSheetData");
    if (Has(defaults, "Font")) {
        const unsigned f = Data(defaults, "Font")->ValueAt(0).toUInt();
        def.font = f < r.fonts.size() ? int(f) : 0;
    }
    // For example, 50 pixels at 300 dpi are 50 * 72 / 300 = 12 points.
    if (Has(defaults, "FontSize"))
        def.size = DoubleAt(Data(defaults, "FontSize")) * 72.0 / r.ctx.resolutionY;
    if (Has(defaults, "Underline"))
        def.underline = BoolAt(Data(defaults, "Underline"));
    if (Has(defaults, "Strikethrough"))
        def.strikeOut = BoolAt(Data(defaults, "Strikethrough"));
    ReadCaps(defaults, def.caps);
    ReadBaseline(defaults, def.valign);
    ReadFill(defaults, def.brush);
    QFont documentFont = r.fonts.front();
    documentFont.setStyleStrategy(r.holder->antiAlias
                                      ? QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferQuality)
                                      : QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferQuality));
    r.holder->document->setDefaultFont(documentFont);
}

// The paragraph runs; the stored breaks become the document's. False when a
// run has no properties (the block is not read).
bool ReadParagraphRuns(TextReading& r)
{
    const ContainerNode::ptr_t run = Find(r.engineDict, "ParagraphRun");
    const DataNode::ptr_t lengths = Data(run, "RunLengthArray");
    QString& text = r.text;
    const int L = text.size();
    // Index of the current run's last character. Starting at -1 makes each added length land on
    // it: for "ab", a break and "cd" with lengths 3 and 2 it is 2, the break, then 4, the final
    // character.
    int last = -1;
    // True after a run that ended in a line break (character 3): the current run then goes on with
    // the same stored paragraph in a new block.
    bool continued = false;
    for (int i = 0; lengths && i < lengths->ValueCount(); ++i) {
        const int len = IntAt(lengths, i);
        last += len;
        // The run's own sheet wins, then the resource sheet of the same index. With neither, the
        // whole block is given up and MakePsdTextLayer returns no layer.
        ContainerNode::ptr_t props = Find(run, Index("RunArray/", i, "/ParagraphSheet/Properties"));
        if (!IsPresent(props))
            props = Find(r.engine, Index("ResourceDict/ParagraphSheetSet/", i, "/Properties"));
        if (!IsPresent(props))
            return false;
        QTextBlockFormat f;
        const int just = IntAt(Data(props, "Justification"));
        // Values not listed leave the alignment unset. The writer's Justification is the inverse
        // of this table, so the two have to change together.
        switch (just) {
        case 0: f.setAlignment(Qt::AlignLeft); break;
        case 1: f.setAlignment(Qt::AlignRight); break;
        case 2: f.setAlignment(Qt::AlignHCenter); break;
        case 6: f.setAlignment(Qt::AlignJustify); break;
        default: break;
        }
        if (i == 0)
            r.firstJustification = just;
        // Pixels to rounded points: an indent of 10 at 144 dpi becomes 10 * 0.5 = 5.
        auto scaled = [&](const char* key) { return RoundHalfAway(DoubleAt(Data(props, key)) * r.pointsPerPixel); };
        f.setTextIndent(scaled("FirstLineIndent"));
        f.setLeftMargin(scaled("StartIndent"));
        f.setRightMargin(scaled("EndIndent"));
        f.setTopMargin(scaled("SpaceBefore"));
        f.setBottomMargin(scaled("SpaceAfter"));
        // A block that continues a paragraph drops the first-line indent and the space above;
        // otherwise a mere line break would look like a new paragraph.
        auto joinAbove = [&] {
            if (continued) {
                f.setTextIndent(0);
                f.setTopMargin(0);
            }
        };
        // The run reaches past the text, for example because its closing break was chopped: "ab"
        // with a run of 3 gives last = 2 and L = 2. The full length can be kept, since LayOutRuns
        // stops at the text's end.
        if (last >= L || last < 0) {
            if (len > 0) {
                if (continued)
                    f.setBottomMargin(0);
                joinAbove();
                r.paragraphs.push_back({len, f});
            }
            break;
        }
        // A paragraph break becomes a line feed, at which QTextCursor::insertText starts a new
        // block. One character replaces one, so L and the positions of the style runs stay valid.
        if (text.at(last) == QChar(13)) {
            joinAbove();
            text[last] = QChar(10);
            r.paragraphs.push_back({len, f});
            continued = false;
        } else if (text.at(last) == QChar(3)) {
            // insertText starts a block at U+2029 as well, so a line break also splits the block.
            // Without space below it here and above the next one, the lines stay together.
            joinAbove();
            f.setBottomMargin(0);
            text[last] = QChar(0x2029);
            r.paragraphs.push_back({len, f});
            continued = true;
        } else {
            joinAbove();
            r.paragraphs.push_back({len, f});
        }
    }
    if (r.paragraphs.empty()) {
        qCInfo(lcFf) << "Block's formats not found";
        r.faithful = false;
    }
    return true;
}

// The character style runs, over the defaults.
void ReadStyleRuns(TextReading& r)
{
    const CharDefaults& def = r.def;
    const ContainerNode::ptr_t run = Find(r.engineDict, "StyleRun");
    const DataNode::ptr_t lengths = Data(run, "RunLengthArray");
    for (int i = 0; lengths && i < lengths->ValueCount(); ++i) {
        r.styleLengths.push_back(IntAt(lengths, i));
        const ContainerNode::ptr_t sheet = Find(run, Index("RunArray/", i, "/StyleSheet/StyleSheetData"));
        if (!IsPresent(sheet)) {
            qCInfo(lcFf) << "Char's formats not found";
            continue;
        }
        // Scales within 0.1 of 1 pass and are laid out unscaled: 1.05 is accepted, 1.2 makes the
        // layer inexact.
        for (const char* key : {"HorizontalScale", "VerticalScale"}) {
            if (Has(sheet, key) && std::abs(DoubleAt(Data(sheet, key)) - 1.0) > 0.1) {
                qCInfo(lcFf) << (key[0] == 'H' ? "Detected Horizontal Scale: " : "Detected Vertical Scale: ")
                             << DoubleAt(Data(sheet, key));
                r.faithful = false;
            }
        }
        QTextCharFormat f;
        int fontIndex = def.font;
        if (Has(sheet, "Font")) {
            const unsigned idx = Data(sheet, "Font")->ValueAt(0).toUInt();
            if (idx < r.fonts.size())
                fontIndex = int(idx);
        }
        QFont font = r.fonts[size_t(fontIndex)];
        double s = 0;
        if (Has(sheet, "FontSize")) {
            s = DoubleAt(Data(sheet, "FontSize"));
            // setPointSizeF takes only sizes above 0, hence the floor of 0.01.
            font.setPointSizeF(std::max(0.01, s * r.pointsPerPixel));
        } else {
            font.setPointSizeF(std::max(0.01, def.size));
        }
        if (BoolAt(Data(sheet, "FauxBold")))
            font.setWeight(QFont::Bold);
        if (BoolAt(Data(sheet, "FauxItalic")))
            font.setItalic(true);
        // setFont has to come first: it writes the font's underline, strike-out, capitals and
        // letter spacing into the format and would overwrite the settings made below.
        f.setFont(font);
        f.setFontUnderline(BoolAt(Data(sheet, "Underline")) || def.underline);
        f.setFontStrikeOut(BoolAt(Data(sheet, "Strikethrough")) || def.strikeOut);
        QFont::Capitalization caps = def.caps;
        ReadCaps(sheet, caps);
        f.setFontCapitalization(caps);
        QTextCharFormat::VerticalAlignment valign = def.valign;
        ReadBaseline(sheet, valign);
        f.setVerticalAlignment(valign);
        QBrush brush = def.brush;
        ReadFill(sheet, brush);
        f.setForeground(brush);
        // Only runs that store a shift are compared, each with the first one found.
        if (Has(sheet, "BaselineShift")) {
            const double h = DoubleAt(Data(sheet, "BaselineShift"));
            if (!r.haveShift) {
                r.baselineShift = h;
                r.haveShift = true;
            } else if (std::abs(h - r.baselineShift) > 0.0001) {
                qCInfo(lcFf) << "BaselineShift is different";
                r.faithful = false;
            }
        }
        if (Has(sheet, "Tracking")) {
            f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            // Tracking counts thousandths of the run's size: 50 at size 20 gives 50 * 20 / 1000 =
            // 1 pixel of spacing. StyleData computes the inverse.
            f.setFontLetterSpacing(DoubleAt(Data(sheet, "Tracking")) * s / 1000.0);
        }
        r.charFormats.push_back(f);
    }
    if (r.charFormats.empty()) {
        qCInfo(lcFf) << "Char's formats not found";
        r.faithful = false;
    }
}

// The runs into the document. Returns the first line's height above the
// origin.
double LayOutRuns(TextReading& r)
{
    Holder& holder = *r.holder;
    QTextDocument& doc = *holder.document;
    const QString& text = r.text;
    double d = 0;
    const bool hasBox = holder.HasBox();
    // Measured against dpiImage, whose resolution decides how many pixels a point size takes. The
    // writer's FirstLineHeight mirrors this; if the two differ, a saved text moves up or down when
    // opened again.
    auto lineHeight = [&](const QFont& font) {
        const QFontMetricsF m(font, &holder.dpiImage);
        double v = m.ascent() + m.descent();
        if (hasBox)
            v -= m.boundingRect(QStringLiteral("^")).height();
        return v;
    };
    if (!r.paragraphs.empty() && !r.charFormats.empty()) {
        QTextCursor cursor(&doc);
        size_t j = 0;
        // styleEnd and paragraphEnd are the positions where the current runs end, pos the first
        // character not yet inserted. Each pass inserts up to the nearer end: paragraphs of 3 and
        // 2 with styles of 4 and 1 give the slices 0-3, 3-4 and 4-5.
        int styleEnd = r.styleLengths.empty() ? 0 : r.styleLengths.front();
        int pos = 0, paragraphEnd = 0;
        for (size_t p = 0; p < r.paragraphs.size(); ++p) {
            // The break that closed the previous paragraph has already opened this block, so the
            // format has to be set before the paragraph's text goes in and its own break opens the
            // next block.
            cursor.setBlockFormat(r.paragraphs[p].format);
            if (j < r.charFormats.size())
                cursor.setBlockCharFormat(r.charFormats[j]);
            paragraphEnd += r.paragraphs[p].length;
            while (pos < std::min(styleEnd, paragraphEnd) && pos < text.size()) {
                const int end = std::min({styleEnd, paragraphEnd, int(text.size())});
                const QTextCharFormat f = j < r.charFormats.size() ? r.charFormats[j] : QTextCharFormat();
                if (p == 0)
                    d = std::max(d, lineHeight(f.font()));
                cursor.insertText(text.mid(pos, end - pos), f);
                pos = end;
                if (styleEnd <= end && j < r.styleLengths.size()) {
                    ++j;
                    if (j < r.styleLengths.size())
                        styleEnd += r.styleLengths[j];
                }
            }
        }
    } else {
        d = std::max(0.0, lineHeight(doc.defaultFont()));
    }
    // A positive shift counts as extra height above the origin, so ReadPlacement puts the box
    // higher by that much.
    return d + (r.haveShift ? r.baselineShift : 0.0);
}

// The block's 2x3 matrix: the origin of the laid-out text's box (lineAbove
// the first line's height above the origin), its angle, scales and shear.
void ReadPlacement(TextReading& r, double lineAbove)
{
    const DataNode::ptr_t t = Data(r.typeTool, "Transform");
    // Without six values the origin from ReadTextDocument stands, and angle, scales and shear stay
    // as the holder has them.
    if (!t || t->ValueCount() < 6)
        return;
    Holder& holder = *r.holder;
    const double d = lineAbove;
    // Stored column by column: (xx, xy) is the image of the x unit vector, (yx, yy) that of the y
    // unit vector.
    const double xx = DoubleAt(t, 0), xy = DoubleAt(t, 1), yx = DoubleAt(t, 2), yy = DoubleAt(t, 3);
    const double tx = DoubleAt(t, 4), ty = DoubleAt(t, 5);
    auto map = [&](double x, double y) { return QPointF(xx * x + yx * y, xy * x + yy * y); };
    // Depends on the filled document, so LayOutRuns has to run before this step; passing its
    // result as lineAbove ensures that.
    const QSizeF size = holder.TextSize();
    const double w = size.width(), h = size.height();
    double g = 0;
    // Distance from the text's left edge to the anchor of point text: 0 for left, w for right and
    // w / 2 for centred text. Box text is placed by its left edge.
    if (!holder.HasBox())
        g = r.firstJustification == 1 ? w : r.firstJustification == 2 ? w / 2 : 0;
    // Corners relative to the anchor, with the first baseline at y = 0. Under an identity matrix,
    // centred text with w = 100, h = 20 and d = 15 spans x -50 to 50 and y -15 to 5, so the origin
    // becomes (tx - 50, ty - 15).
    const QPointF c[4] = {map(-g, h - d), map(-g, -d), map(w - g, -d), map(w - g, h - d)};
    double minX = c[0].x(), minY = c[0].y();
    for (const QPointF& q : c) {
        minX = std::min(minX, q.x());
        minY = std::min(minY, q.y());
    }
    r.originX = minX + tx;
    r.originY = minY + ty;
    const double e = std::sqrt(xx * xx + xy * xy);
    if (e > 0) {
        // atan covers only -90 to 90 degrees, so larger turns show in the signs of the scales: a
        // half turn, xx = yy = -1, gives angle 0 and both scales -1.
        holder.params.angle = xx != 0 ? float(std::atan(xy / xx) * 180.0 / kPi) : (xy >= 0 ? 90.0f : -90.0f);
        holder.params.scaleX = xx < 0 ? -e : e;
        // The determinant is the area of the mapped unit square; divided by the base e it gives
        // the height across the text direction: xx = 2, yy = 3 gives 6 / 2 = 3.
        const double vs = std::abs(xx * yy - xy * yx) / e;
        holder.params.scaleY = yy < 0 ? -vs : vs;
        const double cc = std::sqrt(yx * yx + yy * yy);
        const double a = std::hypot(xx + yx, xy + yy);
        const double b = std::hypot(yx - xx, yy - xy);
        double shear = 0;
        // a and b are the diagonals of the mapped unit square. They are equal when its sides are
        // perpendicular, and then there is no shear.
        if (std::abs(a - b) > 0.00001 && cc > 0) {
            // The law of cosines gives the angle between the mapped axes, its cotangent the shear.
            // For xx = 1, xy = 0, yx = 0.5, yy = 1 the cosine is 0.447, the sine 0.894 and the
            // shear 0.5. The clamp keeps rounding from making the root's argument negative.
            const double cosT = std::clamp((cc * cc + e * e - b * b) / (2 * e * cc), -1.0, 1.0);
            const double sinT = std::sqrt(1 - cosT * cosT);
            shear = sinT > 0 ? cosT / sinT : 0;
        }
        holder.params.shearX = shear;
        holder.params.shearY = 0;
    }
}

// The warp descriptor: style, bend, distortions and orientation.
void ReadWarp(const ContainerNode::ptr_t& typeTool, Holder& holder)
{
    const ContainerNode::ptr_t warp = Find(typeTool, "warp");
    if (!IsPresent(warp))
        return;
    const DataNode::ptr_t style = EnumValue(warp, "warpStyle", "warpStyle");
    // Style 0 means no warp, and the bend and distortions in the block are then not read.
    holder.warp.style = style ? WarpStyleFromKey(BytesAt(style)) : 0;
    if (holder.warp.style != 0) {
        if (Has(warp, "warpValue"))
            holder.warp.bend = int(RoundHalfAway(DoubleAt(Data(warp, "warpValue"))));
        if (Has(warp, "warpPerspective"))
            holder.warp.horizontalDistortion = int(RoundHalfAway(DoubleAt(Data(warp, "warpPerspective"))));
        if (Has(warp, "warpPerspectiveOther"))
            holder.warp.verticalDistortion = int(RoundHalfAway(DoubleAt(Data(warp, "warpPerspectiveOther"))));
    }
    const DataNode::ptr_t rotate = EnumValue(warp, "warpRotate", "Ornt");
    holder.warp.orientation = rotate && BytesAt(rotate) == "Vrtc" ? 1 : 0;
}

// The layer at the origin (the warped origin for warped text), rendered
// over a plane of the document's format.
Layer::ptr_t BuildTextLayer(TextReading& r)
{
    Holder& holder = *r.holder;
    holder.document->setUndoRedoEnabled(true);
    holder.positionX = r.originX;
    holder.positionY = r.originY;
    TextLayer::ptr_t layer(new TextLayer());
    if (holder.HasWarp()) {
        // The holder keeps the unwarped origin while the layer sits at the warped one.
        // BuildTypeToolData relies on this when it saves warped text from the holder's position.
        holder.UpdateWarpBounds();
        const QPointF at = holder.WarpedOrigin();
        layer->SetPosition(at.x(), at.y());
    } else {
        layer->SetPosition(r.originX, r.originY);
    }
    holder.pixels = DataStorage::PixelPlane(r.ctx.colorFormat, r.ctx.channelType, r.ctx.documentSize);
    holder.RenderAll();
    layer->SetData(r.holder);
    return Layer::ptr_t(layer.get());
}

} // namespace

Layer::ptr_t MakePsdTextLayer(const ContainerNode::ptr_t& typeTool, const PsdTextContext& ctx, bool& faithful)
{
    faithful = true;
    // Fonts and text layout need a QGuiApplication, so under a plain QCoreApplication the result
    // is null.
    if (!IsPresent(typeTool) || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return Layer::ptr_t();
    TextReading r(typeTool, ctx);
    Layer::ptr_t layer;
    if (ReadTextDocument(r)) {
        ReadFontsAndDefaults(r);
        if (ReadParagraphRuns(r)) {
            ReadStyleRuns(r);
            ReadPlacement(r, LayOutRuns(r));
            ReadWarp(typeTool, *r.holder);
            layer = BuildTextLayer(r);
        }
    }
    // Passed on even without a layer, and a block with empty text leaves it true, so callers have
    // to test the layer itself.
    faithful = r.faithful;
    return layer;
}

} // namespace Zorpa::Document::FileFormat
