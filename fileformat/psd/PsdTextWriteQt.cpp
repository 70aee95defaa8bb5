// Text layers of a PSD save as type-tool data (see PsdTextLayer.h): the
// placement matrix, the text descriptor "TxLr" with the EngineData of the
// text's paragraph and style runs and fonts, the warp descriptor and the
// rectangle. The placement is the inverse of the reader's
// (PsdTextLayerQt.cpp): the same text size, first-line height and anchor,
// so a text opens where it was saved.
#include "core/MathHelpers.h"
#include "fileformat/psd/PsdTextLayer.h"

#include "document/textshapes/PostScriptFonts.h"
#include "document/textshapes/TextLayer.h"
#include "fileformat/psd/PsdDescriptorValues.h"
#include "fileformat/psd/PsdLayerRecord.h"
#include "fileformat/psd/PsdWriteBlocks.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

namespace Zorpa::Document::FileFormat {

namespace {

using Holder = TextLayer::sDataHolder;

// A data node of one value, or of the values as an array.
DataNode::ptr_t Value(const QByteArray& key, const QVariant& v) { return DataNode::Create(key, v); }

// The Type attribute keeps a list with a single entry, such as the RunLengthArray of a text in one
// style, distinct from a node made by Value.
DataNode::ptr_t Values(const QByteArray& key, const QVariantList& values)
{
    DataNode::ptr_t d = DataNode::Create(key);
    for (const QVariant& v : values)
        d->AddValue(v);
    d->SetAttribute("Type", QByteArray("Array"));
    return d;
}

ContainerNode::ptr_t Dict(const QByteArray& key) { return ContainerNode::Create(key); }

ContainerNode::ptr_t DictArray(const QByteArray& key)
{
    ContainerNode::ptr_t c = ContainerNode::Create(key);
    c->SetAttribute("Type", QByteArray("Array"));
    return c;
}

// Array elements keep their order; their names are not written.
void Append(const ContainerNode::ptr_t& array, const ContainerNode::ptr_t& element)
{
    // The name has to be taken before the element is added, while the count is still its position:
    // the first gets "[0]", the second "[1]". The reader looks runs, sheets and fonts up by these
    // names.
    element->name = "[" + QByteArray::number(array->ContainerCount()) + "]";
    array->AddContainer(element);
}

// Takes UTF-16 code units, one QChar each, so a character above U+FFFF would have to be passed as
// its two surrogates.
QString Units(std::initializer_list<char16_t> units)
{
    QString s;
    for (char16_t u : units)
        s.append(QChar(u));
    return s;
}

// Alpha comes first, as the reader's ReadFill expects: 1, 0, 0, 0 is opaque black.
ContainerNode::ptr_t Colour(const QByteArray& key, double a, double r, double g, double b)
{
    ContainerNode::ptr_t c = Dict(key);
    c->AddData(Value("Type", 1));
    c->AddData(Values("Values", {a, r, g, b}));
    return c;
}

// The font of a character format, unset properties from the document's.
QFont FontOf(const QTextCharFormat& format, const QTextDocument& doc)
{
    return format.font().resolve(doc.defaultFont());
}

int Justification(Qt::Alignment alignment)
{
    // The mask keeps the horizontal flags and drops the vertical ones, so AlignRight |
    // AlignVCenter still gives 1. An unset alignment gives 0, left.
    switch (int(alignment) & 0xF) {
    case Qt::AlignRight: return 1;
    case Qt::AlignHCenter: return 2;
    case Qt::AlignJustify: return 6;
    default: return 0;
    }
}

// With a null f the indents and spaces are 0, which serves the normal sheet of ResourceDict. r is
// pixels per point: a margin of 5 points at 144 dpi is stored as 5 * 2 = 10, which the reader
// scales back to 5.
ContainerNode::ptr_t ParagraphProperties(const QTextBlockFormat* f, double r)
{
    ContainerNode::ptr_t p = Dict("Properties");
    p->AddData(Value("Justification", f ? Justification(f->alignment()) : 0));
    p->AddData(Value("FirstLineIndent", f ? f->textIndent() * r : 0.0));
    p->AddData(Value("StartIndent", f ? f->leftMargin() * r : 0.0));
    p->AddData(Value("EndIndent", f ? f->rightMargin() * r : 0.0));
    p->AddData(Value("SpaceBefore", f ? f->topMargin() * r : 0.0));
    p->AddData(Value("SpaceAfter", f ? f->bottomMargin() * r : 0.0));
    p->AddData(Value("AutoHyphenate", false));
    p->AddData(Value("HyphenatedWordSize", 6));
    p->AddData(Value("PreHyphen", 2));
    p->AddData(Value("PostHyphen", 2));
    p->AddData(Value("ConsecutiveHyphens", 8));
    p->AddData(Value("Zone", 36.0));
    p->AddData(Values("WordSpacing", {0.8, 1.0, 1.33}));
    p->AddData(Values("LetterSpacing", {0.0, 0.0, 0.0}));
    p->AddData(Values("GlyphSpacing", {1.0, 1.0, 1.0}));
    p->AddData(Value("AutoLeading", 1.2));
    p->AddData(Value("LeadingType", 0));
    p->AddData(Value("Hanging", false));
    p->AddData(Value("Burasagari", false));
    p->AddData(Value("KinsokuOrder", 0));
    p->AddData(Value("EveryLineComposer", false));
    return p;
}

// The run size: pixels for a font sized in pixels, else the points at the
// layer's resolution, fraction kept (a text laid out at 300 dpi has sizes
// such as 4.8 points; whole points would redraw it larger).
double RunSize(const QFont& f, double r)
{
    // QFont reports -1 as the pixel size of a font sized in points, so this test tells the two
    // kinds apart. The 4.8 points at 300 dpi become 4.8 * 300 / 72 = 20 pixels.
    if (f.pixelSize() > 0)
        return f.pixelSize();
    return f.pointSizeF() * r;
}

// Describes one run when format is given, and the normal sheet when it is null. The normal sheet
// gets font 0, no tracking, no capitals or baseline change and a black fill, whatever the other
// arguments say.
ContainerNode::ptr_t StyleData(const QTextCharFormat* format, const QFont& f, int fontIndex, int synthetic, double r)
{
    const bool run = format != nullptr;
    const bool bold = f.weight() > QFont::Medium;
    ContainerNode::ptr_t s = Dict("StyleSheetData");
    const double size = run ? RunSize(f, r) : (f.pointSizeF() > 0 ? f.pointSizeF() * r : double(f.pixelSize()));
    s->AddData(Value("Font", run ? fontIndex : 0));
    s->AddData(Value("FontSize", size));
    // A run gets the faux flags only where the font lookup marked the style as synthetic. A real
    // bold or italic face is already named by its font set entry, and the reader would apply the
    // flag on top of it.
    s->AddData(Value("FauxBold", run ? bold && (synthetic & kSyntheticBold) : bold));
    s->AddData(Value("FauxItalic", run ? f.italic() && (synthetic & kSyntheticItalic) : f.italic()));
    s->AddData(Value("AutoLeading", true));
    s->AddData(Value("Leading", run ? 0.01 : 0.0));
    s->AddData(Value("HorizontalScale", 1.0));
    s->AddData(Value("VerticalScale", 1.0));
    int tracking = 0;
    // The inverse of the reader's tracking: a spacing of 1 at size 20 gives 1 * 1000 / 20 = 50.
    // Percentage spacing is stored as 0, and the size test guards the division.
    if (run && size > 0 && f.letterSpacingType() == QFont::AbsoluteSpacing)
        tracking = int(RoundHalfAway(f.letterSpacing() * 1000.0 / size));
    s->AddData(Value("Tracking", tracking));
    s->AddData(Value("AutoKerning", true));
    s->AddData(Value("Kerning", 0));
    // With 0 stored, the reader adds nothing to the first line's height, so its value stays
    // comparable to FirstLineHeight.
    s->AddData(Value("BaselineShift", 0.0));
    int caps = 0, baseline = 0;
    if (run) {
        // These codes have to match the reader's ReadCaps and ReadBaseline. Small capitals go out
        // as 1, which the reader opens as mixed case.
        caps = format->fontCapitalization() == QFont::AllUppercase ? 2
               : format->fontCapitalization() == QFont::SmallCaps  ? 1
                                                                   : 0;
        baseline = format->verticalAlignment() == QTextCharFormat::AlignSuperScript ? 1
                   : format->verticalAlignment() == QTextCharFormat::AlignSubScript ? 2
                                                                                    : 0;
    }
    s->AddData(Value("FontCaps", caps));
    s->AddData(Value("FontBaseline", baseline));
    s->AddData(Value("Underline", f.underline()));
    s->AddData(Value("Strikethrough", f.strikeOut()));
    s->AddData(Value("Ligatures", true));
    s->AddData(Value("DLigatures", false));
    s->AddData(Value("BaselineDirection", run ? 1 : 2));
    s->AddData(Value("Tsume", 0.0));
    s->AddData(Value("StyleRunAlignment", 2));
    s->AddData(Value("Language", 0));
    s->AddData(Value("NoBreak", false));
    s->AddData(Value("FillFlag", true));
    s->AddData(Value("StrokeFlag", false));
    s->AddData(Value("FillFirst", false));
    s->AddData(Value("YUnderline", 1));
    s->AddData(Value("OutlineWidth", 1.0));
    // A format without a foreground of its own is stored as opaque black. toRgb converts a colour
    // set in another model, such as HSV, before its components are taken.
    if (run && format->hasProperty(QTextFormat::ForegroundBrush)) {
        const QColor c = format->foreground().color().toRgb();
        s->AddContainer(Colour("FillColor", c.alphaF(), c.redF(), c.greenF(), c.blueF()));
    } else {
        s->AddContainer(Colour("FillColor", 1.0, 0.0, 0.0, 0.0));
    }
    s->AddContainer(Colour("StrokeColor", 1.0, 0.0, 0.0, 0.0));
    return s;
}

ContainerNode::ptr_t Adjustments()
{
    ContainerNode::ptr_t a = Dict("Adjustments");
    a->AddData(Values("Axis", {1.0, 0.0, 1.0}));
    a->AddData(Values("XY", {0.0, 0.0}));
    return a;
}

// The two sets built with this differ in their name and their NoStart and NoEnd lists; Keep and
// Hanging are common to both.
ContainerNode::ptr_t Kinsoku(const QString& name, const QString& noStart, const QString& noEnd)
{
    ContainerNode::ptr_t k = Dict(QByteArray());
    k->AddData(Value("Name", name));
    k->AddData(Value("NoStart", noStart));
    k->AddData(Value("NoEnd", noEnd));
    k->AddData(Value("Keep", KinsokuKeep()));
    k->AddData(Value("Hanging", KinsokuHanging()));
    return k;
}

// The height of the first line above its baseline as the reader measures
// it: the largest ascent plus descent of the first paragraph's fonts, less
// the height of "^" for box text.
double FirstLineHeight(const Holder& d)
{
    // Has to agree with lineHeight in the reader's LayOutRuns. BuildTypeToolData puts the top of
    // the text this far above the first baseline, so a change on one side alone would move a text
    // vertically when it is saved and opened.
    const QTextDocument& doc = *d.document;
    auto height = [&](const QFont& font) {
        // The cast only serves the constructor's parameter type: the metrics read the image's
        // resolution and do not draw on it.
        const QFontMetricsF m(font, const_cast<QImage*>(&d.dpiImage));
        double v = m.ascent() + m.descent();
        if (d.HasBox())
            v -= m.boundingRect(QStringLiteral("^")).height();
        return v;
    };
    double b = 0;
    bool any = false;
    // Later blocks have no influence on the first baseline. Where the first block's fragments
    // measure 19 and 15, the result is 19.
    const QTextBlock first = doc.begin();
    for (QTextBlock::iterator it = first.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.isValid() || f.length() <= 0)
            continue;
        b = std::max(b, height(FontOf(f.charFormat(), doc)));
        any = true;
    }
    // An empty first block has no fragments to measure, so the document's default font stands in.
    if (!any)
        b = std::max(0.0, height(doc.defaultFont()));
    return b;
}

} // namespace

QString KinsokuHardNoStart()
{
    return Units({0x3001, 0x3002, 0xFF0C, 0xFF0E, 0x30FB, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF01, 0x30FC, 0x2015,
                  0x2019, 0x201D, 0xFF09, 0x3015, 0xFF3D, 0xFF5D, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011,
                  0x30FD, 0x30FE, 0x309D, 0x309E, 0x3005, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063,
                  0x3083, 0x3085, 0x3087, 0x308E, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3,
                  0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x309B, 0x309C, 0x003F, 0x0021, 0x0029, 0x005D,
                  0x007D, 0x002C, 0x002E, 0x003A, 0x003B, 0x2103, 0x2109, 0x00A2, 0xFF05, 0x2030});
}

QString KinsokuHardNoEnd()
{
    return Units({0x2018, 0x201C, 0xFF08, 0x3014, 0xFF3B, 0xFF5B, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010,
                  0x0028, 0x005B, 0x007B, 0xFFE5, 0xFF04, 0x00A3, 0xFF20, 0x00A7, 0x3012, 0xFF03});
}

// Every character here is also in KinsokuHardNoStart; the soft set is the smaller of the two, so a
// change to a shared character concerns both lists.
QString KinsokuSoftNoStart()
{
    return Units({0x3001, 0x3002, 0xFF0C, 0xFF0E, 0x30FB, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF01,
                  0x2019, 0x201D, 0xFF09, 0x3015, 0xFF3D, 0xFF5D, 0x3009, 0x300B, 0x300D,
                  0x300F, 0x3011, 0x30FD, 0x30FE, 0x309D, 0x309E, 0x3005});
}

// The same eleven characters that open KinsokuHardNoEnd.
QString KinsokuSoftNoEnd()
{
    return Units({0x2018, 0x201C, 0xFF08, 0x3014, 0xFF3B, 0xFF5B, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010});
}

QString KinsokuKeep() { return Units({0x2015, 0x2025}); }

QString KinsokuHanging() { return Units({0x3001, 0x3002, 0x002E, 0x002C}); }

// Gives one text and two independent divisions of it, by paragraph and by style. Blocks "ab" and
// "cd" become "ab", character 13 and "cd": the paragraph lengths 3 and 2 add up to the 5
// characters, while the style lengths add up to 6, because they also count the last block's
// implicit separator.
PsdTextRuns CollectTextRuns(const QTextDocument& doc)
{
    PsdTextRuns runs;
    // Raw text: blocks joined by paragraph separators, line separators kept.
    QString raw;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // One separator between two blocks makes an index into raw equal to a position in the
        // document, which the findBlock call below depends on.
        if (b != doc.begin())
            raw.append(QChar(0x2029));
        raw.append(b.text());
    }
    int count = 0;
    for (int i = 0; i < raw.size(); ++i) {
        ++count;
        const char16_t c = raw.at(i).unicode();
        // Both kinds of break close a paragraph run and are counted in it, so a block with a line
        // separator gives two runs. 3 and 13 are the characters ReadParagraphRuns looks for at a
        // run's end.
        if (c == 0x2028 || c == 0x2029) {
            raw[i] = QChar(c == 0x2028 ? 3 : 13);
            runs.paragraphLengths.push_back(count);
            count = 0;
        }
    }
    // The last paragraph has no break to close it. A text that ends in a break leaves count at 0
    // and adds no empty run.
    if (count > 0)
        runs.paragraphLengths.push_back(count);
    runs.text = raw;
    int start = 0;
    for (int32_t length : runs.paragraphLengths) {
        // The breaks were replaced one for one, so start is still a document position. Runs split
        // at a line separator find the same block and share its format.
        runs.paragraphFormats.push_back(doc.findBlock(start).blockFormat());
        start += length;
    }

    QTextCharFormat previous;
    // Opens a style run. styleLengths, styleFormats and styleFonts each grow by one entry here and
    // nowhere else, so one index refers to the same run in all three.
    auto open = [&](int length, const QTextCharFormat& format) {
        runs.styleLengths.push_back(length);
        runs.styleFormats.push_back(format);
        QString name;
        int flags = 0;
        FontPostScriptName(FontOf(format, doc), name, &flags);
        int index = -1;
        // Name and flags both have to match: a face used plainly and again with synthetic bold
        // takes two entries.
        for (const PsdFontSetEntry& e : runs.fontSet)
            if (e.name == name && e.synthetic == flags) {
                index = e.index;
                break;
            }
        if (index < 0) {
            // The index is the entry's position, in order of first use. StyleRunDict uses it as a
            // subscript and the stored Font numbers refer to it, so entries must not be reordered
            // or removed later.
            index = int(runs.fontSet.size());
            runs.fontSet.push_back({index, name, flags});
        }
        runs.styleFonts.push_back(index);
        previous = format;
    };
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        int covered = 0;
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid() || f.length() <= 0)
                continue;
            covered += f.length();
            // previous outlives the block, so text in the same format goes on in one run across a
            // paragraph break. The test for an empty list is needed because the first fragment may
            // equal the default format that previous starts with.
            if (!runs.styleLengths.empty() && f.charFormat() == previous)
                runs.styleLengths.back() += f.length();
            else
                open(f.length(), f.charFormat());
        }
        // The block's separator (the last block's implicit one too) joins
        // the last run; an empty first block opens one with its format.
        const int rest = b.length() - covered;
        // For a block "ab" the length is 3 and the fragments cover 2, which leaves 1. An empty
        // block has length 1 and nothing covered, so its separator still reaches a run.
        if (rest > 0) {
            if (runs.styleLengths.empty())
                open(rest, b.charFormat());
            else
                runs.styleLengths.back() += rest;
        }
    }
    return runs;
}

namespace {

// A run dictionary ("ParagraphRun", "StyleRun"): its run lengths and how
// its runs join.
ContainerNode::ptr_t RunDict(const QByteArray& key, const std::vector<int32_t>& runLengths, int joinable)
{
    // Length i belongs to element i of the RunArray that the caller adds, so both have to be built
    // from the same runs in the same order.
    QVariantList lengths;
    ContainerNode::ptr_t run = Dict(key);
    for (int32_t l : runLengths)
        lengths << l;
    run->AddData(Values("RunLengthArray", lengths));
    run->AddData(Value("IsJoinable", joinable));
    return run;
}

// "ParagraphRun": a paragraph sheet per paragraph, r pixels to the point.
ContainerNode::ptr_t ParagraphRunDict(const PsdTextRuns& runs, double r)
{
    ContainerNode::ptr_t paragraphRun = RunDict("ParagraphRun", runs.paragraphLengths, 1);
    ContainerNode::ptr_t def = Dict("DefaultRunData");
    ContainerNode::ptr_t sheet = Dict("ParagraphSheet");
    sheet->AddData(Value("DefaultStyleSheet", 0));
    // The default run's properties stay empty; the actual values are in the elements of RunArray.
    sheet->AddContainer(Dict("Properties"));
    def->AddContainer(sheet);
    def->AddContainer(Adjustments());
    paragraphRun->AddContainer(def);
    ContainerNode::ptr_t array = DictArray("RunArray");
    // CollectTextRuns adds one format per paragraph length, so this array gets as many elements as
    // RunLengthArray has entries.
    for (const QTextBlockFormat& f : runs.paragraphFormats) {
        ContainerNode::ptr_t element = Dict(QByteArray());
        ContainerNode::ptr_t s = Dict("ParagraphSheet");
        s->AddData(Value("DefaultStyleSheet", 0));
        s->AddContainer(ParagraphProperties(&f, r));
        element->AddContainer(s);
        element->AddContainer(Adjustments());
        Append(array, element);
    }
    paragraphRun->AddContainer(array);
    return paragraphRun;
}

// "StyleRun": a style sheet per style run with its font of the font set.
ContainerNode::ptr_t StyleRunDict(const PsdTextRuns& runs, const QTextDocument& doc, double r)
{
    ContainerNode::ptr_t styleRun = RunDict("StyleRun", runs.styleLengths, 2);
    ContainerNode::ptr_t def = Dict("DefaultRunData");
    ContainerNode::ptr_t sheet = Dict("StyleSheet");
    sheet->AddContainer(Dict("StyleSheetData"));
    def->AddContainer(sheet);
    styleRun->AddContainer(def);
    ContainerNode::ptr_t array = DictArray("RunArray");
    for (size_t i = 0; i < runs.styleFormats.size(); ++i) {
        // The index leads to the font set entry, whose synthetic flags decide in StyleData whether
        // bold and italic are stored as faux styles.
        const int index = runs.styleFonts[i];
        const int synthetic = runs.fontSet[size_t(index)].synthetic;
        ContainerNode::ptr_t element = Dict(QByteArray());
        ContainerNode::ptr_t s = Dict("StyleSheet");
        // A run's format may leave font properties unset. FontOf fills them from the document's
        // font, so StyleData gets the size that is really in effect.
        s->AddContainer(StyleData(&runs.styleFormats[i], FontOf(runs.styleFormats[i], doc), index, synthetic, r));
        element->AddContainer(s);
        Append(array, element);
    }
    styleRun->AddContainer(array);
    return styleRun;
}

// "GridInfo": the grid off.
ContainerNode::ptr_t GridInfoDict()
{
    ContainerNode::ptr_t grid = Dict("GridInfo");
    grid->AddData(Value("GridIsOn", false));
    grid->AddData(Value("ShowGrid", false));
    grid->AddData(Value("GridSize", 18.0));
    grid->AddData(Value("GridLeading", 22.0));
    grid->AddData(Value("AlignLineHeightToGridFlags", false));
    grid->AddContainer(Colour("GridColor", 0.0, 0.0, 0.0, 1.0));
    grid->AddContainer(Colour("GridLeadingFillColor", 0.0, 0.0, 0.0, 1.0));
    return grid;
}

// "Rendered": one shape child, a box of w x h (shape 1) or a point (0).
ContainerNode::ptr_t RenderedDict(int shape, double w, double h)
{
    // The nesting has to stay as it is: the reader follows
    // Rendered/Shapes/Children/[0]/Cookie/Photoshop to find the box or the point.
    ContainerNode::ptr_t rendered = Dict("Rendered");
    rendered->AddData(Value("Version", 1));
    ContainerNode::ptr_t shapes = Dict("Shapes");
    shapes->AddData(Value("WritingDirection", 0));
    ContainerNode::ptr_t children = DictArray("Children");
    ContainerNode::ptr_t child = Dict(QByteArray());
    child->AddData(Value("ShapeType", shape));
    child->AddData(Value("Procession", 0));
    ContainerNode::ptr_t lines = Dict("Lines");
    lines->AddData(Value("WritingDirection", 0));
    lines->AddData(Values("Children", {}));
    child->AddContainer(lines);
    ContainerNode::ptr_t cookie = Dict("Cookie");
    ContainerNode::ptr_t own = Dict("Photoshop");
    own->AddData(Value("ShapeType", shape));
    // The corner stays at 0, 0 because the position is carried by the Transform matrix. That also
    // makes the third and fourth values the plain width and height, as which the reader takes
    // them.
    if (shape)
        own->AddData(Values("BoxBounds", {0.0, 0.0, w, h}));
    else
        own->AddData(Values("PointBase", {0.0, 0.0}));
    ContainerNode::ptr_t base = Dict("Base");
    base->AddData(Value("ShapeType", shape));
    base->AddData(Values("TransformPoint0", {1.0, 0.0}));
    base->AddData(Values("TransformPoint1", {0.0, 1.0}));
    base->AddData(Values("TransformPoint2", {0.0, 0.0}));
    own->AddContainer(base);
    cookie->AddContainer(own);
    child->AddContainer(cookie);
    Append(children, child);
    shapes->AddContainer(children);
    rendered->AddContainer(shapes);
    return rendered;
}

// "ResourceDict": the normal sheets, kinsoku and mojikumi sets and the
// font set of the runs.
ContainerNode::ptr_t ResourceDict(const PsdTextRuns& runs, const QTextDocument& doc, double r)
{
    ContainerNode::ptr_t resources = Dict("ResourceDict");
    resources->AddData(Value("TheNormalStyleSheet", 0));
    resources->AddData(Value("TheNormalParagraphSheet", 0));
    resources->AddData(Value("SuperscriptSize", 0.583));
    resources->AddData(Value("SuperscriptPosition", 0.333));
    resources->AddData(Value("SubscriptSize", 0.583));
    resources->AddData(Value("SubscriptPosition", 0.333));
    resources->AddData(Value("SmallCapSize", 0.7));
    ContainerNode::ptr_t kinsoku = DictArray("KinsokuSet");
    Append(kinsoku, Kinsoku(QStringLiteral("PhotoshopKinsokuHard"), KinsokuHardNoStart(), KinsokuHardNoEnd()));
    Append(kinsoku, Kinsoku(QStringLiteral("PhotoshopKinsokuSoft"), KinsokuSoftNoStart(), KinsokuSoftNoEnd()));
    resources->AddContainer(kinsoku);
    ContainerNode::ptr_t moji = DictArray("MojiKumiSet");
    // Only the names are stored, with the numbers 1 to 4 at their end.
    for (int i = 1; i <= 4; ++i) {
        ContainerNode::ptr_t m = Dict(QByteArray());
        m->AddData(Value("InternalName", QStringLiteral("Photoshop6MojiKumiSet%1").arg(i)));
        Append(moji, m);
    }
    resources->AddContainer(moji);
    ContainerNode::ptr_t paragraphSheets = DictArray("ParagraphSheetSet");
    {
        ContainerNode::ptr_t s = Dict(QByteArray());
        s->AddData(Value("Name", QStringLiteral("Normal RGB")));
        s->AddData(Value("DefaultStyleSheet", 0));
        // The only paragraph sheet, and so number 0, to which TheNormalParagraphSheet and the
        // DefaultStyleSheet entries of the paragraph runs refer.
        s->AddContainer(ParagraphProperties(nullptr, r));
        Append(paragraphSheets, s);
    }
    resources->AddContainer(paragraphSheets);
    ContainerNode::ptr_t styleSheets = DictArray("StyleSheetSet");
    {
        ContainerNode::ptr_t s = Dict(QByteArray());
        s->AddData(Value("Name", QStringLiteral("Normal RGB")));
        // The reader takes its character defaults from this element. Its Font is 0, the first
        // entry of the font set, which belongs to the first style run and need not be the default
        // font.
        s->AddContainer(StyleData(nullptr, doc.defaultFont(), 0, 0, r));
        Append(styleSheets, s);
    }
    resources->AddContainer(styleSheets);
    ContainerNode::ptr_t fontSet = DictArray("FontSet");
    // Written in the order of runs.fontSet and without gaps, since the Font number in a style
    // sheet is a position in this array.
    for (const PsdFontSetEntry& e : runs.fontSet) {
        ContainerNode::ptr_t f = Dict(QByteArray());
        f->AddData(Value("Name", e.name));
        f->AddData(Value("Script", 0));
        f->AddData(Value("FontType", 1));
        f->AddData(Value("Synthetic", e.synthetic));
        Append(fontSet, f);
    }
    resources->AddContainer(fontSet);
    return resources;
}

} // namespace

ContainerNode::ptr_t BuildEngineData(const PsdTextRuns& runs, const TextLayer::sDataHolder& d, double w, double h)
{
    const QTextDocument& doc = *d.document;
    // Pixels per point, the inverse of the reader's pointsPerPixel: 144 dpi gives 2. The sizes and
    // indents below are all scaled with it.
    const double r = d.resolutionY / 72.0;
    const int shape = d.HasBox() ? 1 : 0;
    ContainerNode::ptr_t engine = DescriptorNode("EngineData", "tdta");

    ContainerNode::ptr_t dict = Dict("EngineDict");
    // The reader takes any value other than 0 as anti-aliased.
    dict->AddData(Value("AntiAlias", d.antiAlias ? 3 : 0));
    dict->AddData(Value("UseFractionalGlyphWidths", true));
    ContainerNode::ptr_t editor = Dict("Editor");
    editor->AddData(Value("Text", runs.text));
    dict->AddContainer(editor);
    dict->AddContainer(ParagraphRunDict(runs, r));
    dict->AddContainer(StyleRunDict(runs, doc, r));
    dict->AddContainer(GridInfoDict());
    dict->AddContainer(RenderedDict(shape, w, h));
    engine->AddContainer(dict);
    engine->AddContainer(ResourceDict(runs, doc, r));
    return engine;
}

// Nothing is added to typeTool until the tests have passed, so a false result leaves the node as
// it was. The w and h computed here serve the matrix, the rectangle and the box in the EngineData
// alike.
bool BuildTypeToolData(const ContainerNode::ptr_t& typeTool, const TextLayer::sDataHolder& d, double layerX,
                       double layerY)
{
    if (!typeTool || !d.document || d.document->isEmpty())
        return false;
    const PsdTextRuns runs = CollectTextRuns(*d.document);
    if (runs.paragraphLengths.empty() || runs.styleLengths.empty())
        return false;
    const double b = FirstLineHeight(d);
    const bool warped = d.HasWarp();
    // The text size the reader places with: the layout size, at most the
    // longest side, (0, 0) without area.
    QSizeF size = d.LayoutSize();
    // The negated comparison is also true for NaN, so a size that is not a number ends up as (0,
    // 0) too.
    if (!(size.width() > 0) || !(size.height() > 0))
        size = QSizeF(0, 0);
    size = QSizeF(std::min(size.width(), kTextMaxSide), std::min(size.height(), kTextMaxSide));
    const double w = size.width(), h = size.height();
    double a = 0;
    // The anchor of point text: the first baseline's left end, right end or
    // middle by the first paragraph's alignment, as the reader takes it.
    if (!d.HasBox() && !runs.paragraphFormats.empty()) {
        const int justification = Justification(runs.paragraphFormats.front().alignment());
        a = justification == 1 ? w : justification == 2 ? w * 0.5 : 0.0;
    }
    // The factor is pi / 180, degrees to radians.
    const double theta = double(d.params.angle) * 0.017453292519943295;
    const double c = std::cos(theta), s = std::sin(theta);
    // M = R x S x K.
    const double sx = d.params.scaleX, sy = d.params.scaleY, kx = d.params.shearX, ky = d.params.shearY;
    // Rotation times shear comes first, then each column is multiplied by its scale, so a point is
    // scaled, then sheared, then rotated. With angle 0, kx = 0.5, sx = 1 and sy = 2 this gives m00
    // = 1, m01 = 1, m10 = 0 and m11 = 2, from which ReadPlacement gets back scales 1 and 2 and
    // shear 0.5.
    const double rs00 = c + -s * ky, rs01 = c * kx + -s, rs10 = s + c * ky, rs11 = s * kx + c;
    const double m00 = rs00 * sx, m01 = rs01 * sy, m10 = rs10 * sx, m11 = rs11 * sy;
    double minX = 0, minY = 0;
    bool first = true;
    // The same four corners, relative to the anchor, as in ReadPlacement. The first flag seeds the
    // minimum with a real corner; starting from 0 would be wrong for a text whose corners all lie
    // at positive values.
    for (const QPointF& q : {QPointF(-a, h - b), QPointF(-a, -b), QPointF(w - a, -b), QPointF(w - a, h - b)}) {
        const double x = m00 * q.x() + m01 * q.y(), y = m10 * q.x() + m11 * q.y();
        minX = first ? x : std::min(minX, x);
        minY = first ? y : std::min(minY, y);
        first = false;
    }
    // Warped text is saved from the holder's unwarped origin, because the layer's own position is
    // that of the warped outline.
    const double ox = double(float(warped ? d.positionX : layerX));
    const double oy = double(float(warped ? d.positionY : layerY));
    DataNode::ptr_t transform = DataNode::Create("Transform");
    // Column by column, the order the reader takes the values in. The reader adds the smallest
    // corner to the shift, so it is subtracted here: an origin of 10 with minX = -50 stores 60,
    // and -50 + 60 gives 10 again.
    for (double v : {m00, m10, m01, m11, ox - minX, oy - minY})
        transform->AddValue(v);
    typeTool->AddData(transform);
    DataNode::ptr_t rect = DataNode::Create("Rectangle");
    for (double v : {0.0, 0.0, warped ? w : 0.0, warped ? h : 0.0})
        rect->AddValue(v);
    typeTool->AddData(rect);

    ContainerNode::ptr_t text = DescriptorNode("TxLr", "Objc");
    // The text is stored twice, here and under Editor in the EngineData. The reader uses the
    // second, but both come from runs.text and have to stay equal.
    text->AddData(DescriptorItem("Txt ", "TEXT", runs.text));
    text->AddData(DescriptorItem("TextIndex", "long", 0));
    text->AddContainer(DescriptorEnum("textGridding", "textGridding", "None"));
    // "Hrzn" is the one stored orientation that the reader accepts as exact.
    text->AddContainer(DescriptorEnum("Ornt", "Ornt", "Hrzn"));
    text->AddContainer(DescriptorEnum("AntA", "Annt", "antiAliasSharp"));
    text->AddContainer(BuildEngineData(runs, d, w, h));
    typeTool->AddContainer(text);

    ContainerNode::ptr_t warp = DescriptorNode("warp", "Objc");
    // Stored without regard to the style. For style 0 the reader skips the bend and both
    // distortions.
    warp->AddData(DescriptorItem("warpValue", "doub", double(d.warp.bend)));
    warp->AddData(DescriptorItem("warpPerspective", "doub", double(d.warp.horizontalDistortion)));
    warp->AddData(DescriptorItem("warpPerspectiveOther", "doub", double(d.warp.verticalDistortion)));
    warp->AddContainer(DescriptorEnum("warpStyle", "warpStyle", WarpStyleKey(d.warp.style)));
    warp->AddContainer(DescriptorEnum("warpRotate", "Ornt", d.warp.orientation == 1 ? "Vrtc" : "Hrzn"));
    typeTool->AddContainer(warp);
    return true;
}

// Gives false for a layer that is not a text layer or has no data. x and y are the layer's
// position, which BuildTypeToolData uses for text without a warp.
bool PsdTypeToolOfLayer(const Layer& layer, double x, double y, const ContainerNode::ptr_t& typeTool)
{
    const auto* text = qobject_cast<const TextLayer*>(&layer);
    if (!text || !text->Data())
        return false;
    return BuildTypeToolData(typeTool, *text->Data(), x, y);
}

} // namespace Zorpa::Document::FileFormat
