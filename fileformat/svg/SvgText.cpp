// "text" elements to text layers and text-on-path layers.
//
// The content (character data, "tspan", "tref", "textPath" and any other
// element inside) becomes one flat sequence of characters, each with its
// position overrides and its own style (CollectTextChars). Neighbouring
// characters of one style and position form runs, measured with the font's
// metrics at the reader's resolution; a run that moves the pen, changes
// the fill or the anchor or goes onto a path starts a new block, and every
// block becomes one layer record.
//
// A block's box starts at its first baseline point less the font's ascent,
// so that the layer's first line has its baseline where the file puts it.
#include "fileformat/svg/SvgFileStruct.h"

#include "document/textshapes/FontLookup.h"
#include "document/textshapes/PostScriptFonts.h"
#include "fileformat/svg/SvgInternal.h"
#include "fileformat/svg/SvgNotDrawn.h"
#include "fileformat/svg/SvgValues.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>
#include <limits>
#include <mutex>

namespace Zorpa::Document::FileFormat {

using namespace SvgDetail;

// --- fonts ---------------------------------------------------------------------------

QFont SvgDefaultFont()
{
    QFont f(QStringLiteral("Times"));
    f.setStyleHint(QFont::Serif, QFont::PreferDefault);
    return f;
}

namespace {

// The installed font of a family name, a generic family or a face's
// PostScript name; false when none answers. Answers are kept, misses too.
bool FindFont(const QString& name, QFont& out)
{
    if (name.isEmpty())
        return false;
    static std::mutex lock;
    static QHash<QString, std::pair<bool, QFont>> cache;
    std::lock_guard<std::mutex> guard(lock);
    const auto hit = cache.constFind(name);
    if (hit != cache.constEnd()) {
        out = hit.value().second;
        return hit.value().first;
    }
    QFont result;
    bool found = false;
    static const QStringList generic = {QStringLiteral("serif"), QStringLiteral("sans-serif"),
                                        QStringLiteral("monospace"), QStringLiteral("cursive"),
                                        QStringLiteral("fantasy")};
    if (generic.contains(name)) {
        result = QFont(name);
        found = true;
    }
    if (!found) {
        const QFontDatabase db;
        found = db.families().contains(name);
        if (found)
            result = QFont(name);
    }
    if (!found) {
        const QFont byName = FindFontByPostScriptName(name);
        QString ps;
        if (FontPostScriptName(byName, ps) && ps == name) {
            result = byName;
            found = true;
        }
    }
    cache.insert(name, {found, result});
    out = result;
    return found;
}

} // namespace

QFont SvgFindFont(const QString& name)
{
    QFont f;
    return FindFont(name, f) ? f : SvgDefaultFont();
}

namespace {

// The first installed family of a "font-family" list (quotes and spaces
// around the names taken off); the default font when none is.
QFont FontOfFamilyList(const QString& list)
{
    for (QString name : list.split(QLatin1Char(','))) {
        name.replace(QLatin1Char('\''), QLatin1Char(' '));
        name.replace(QLatin1Char('"'), QLatin1Char(' '));
        name = name.trimmed();
        QFont f;
        if (FindFont(name, f))
            return f;
    }
    return SvgDefaultFont();
}

// The paint device the runs are measured on: the reader's resolution.
const QImage& MeasureDevice(double dpiX, double dpiY)
{
    thread_local QImage device;
    thread_local double x = 0, y = 0;
    if (device.isNull() || x != dpiX || y != dpiY) {
        device = QImage(1, 1, QImage::Format_ARGB32);
        device.setDotsPerMeterX(int(std::lround(dpiX / 0.0254)));
        device.setDotsPerMeterY(int(std::lround(dpiY / 0.0254)));
        x = dpiX;
        y = dpiY;
    }
    return device;
}

bool IsWhiteSpace(ushort c) { return QChar(c).isSpace(); }

int QtWeight(int computed)
{
    switch (computed) {
    case 100: return 0;
    case 200: return 12;
    case 300: return 25;
    case 400: return 50;
    case 500: return 57;
    case 600: return 63;
    case 700: return 75;
    case 800: return 81;
    case 900: return 87;
    default: return 50;
    }
}

int QtStretch(int computed)
{
    static const int kStretch[] = {50, 62, 75, 87, 100, 112, 125, 150, 200};
    return computed >= 1 && computed <= 9 ? kStretch[computed - 1] : 100;
}

} // namespace

// --- characters -------------------------------------------------------------------------

bool SvgTextChar::SameStyle(const SvgTextChar& o) const
{
    const double eps = double(1e-6f);
    if (fill.userType() != o.fill.userType())
        return false;
    if (fill.userType() == QMetaType::QColor && fill.value<QColor>() != o.fill.value<QColor>())
        return false;
    if (SVG::IsGradient(fill) && SVG::IsGradient(o.fill)) {
        const SVG::Gradient a = SVG::GradientOf(fill), b = SVG::GradientOf(o.fill);
        if (a.stops.empty() != b.stops.empty() ||
            (!a.stops.empty() && !SvgDetail::SameColor(a.stops.front().color, b.stops.front().color)))
            return false;
    }
    return strokeColor == o.strokeColor && fontFamily == o.fontFamily && std::abs(fontSize - o.fontSize) <= eps &&
           std::abs(fontWeight - o.fontWeight) <= eps && std::abs(letterSpacing - o.letterSpacing) <= eps &&
           std::abs(strokeWidth - o.strokeWidth) <= eps && fontStyle == o.fontStyle && fontStretch == o.fontStretch &&
           underline == o.underline && overline == o.overline && lineThrough == o.lineThrough && onPath == o.onPath &&
           (!onPath || pathId == o.pathId);
}

QString SvgFileStruct::ElementText(const SvgNodeData* node)
{
    if (!node)
        return QString();
    const QByteArray mode = SvgNodeProperty(node, "xml:space").toByteArray().trimmed();
    QString t = DecodeText(node->value);
    t.remove(QLatin1Char('\r'));
    if (mode == "preserve") {
        t.replace(QLatin1Char('\t'), QLatin1Char(' '));
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return t;
    }
    t.remove(QLatin1Char('\n'));
    const bool leading = t.startsWith(QLatin1Char(' ')) || t.startsWith(QLatin1Char('\t'));
    const bool trailing = t.endsWith(QLatin1Char(' ')) || t.endsWith(QLatin1Char('\t'));
    t = t.simplified();
    if (!t.isEmpty()) {
        if (leading)
            t.prepend(QLatin1Char(' '));
        if (trailing)
            t.append(QLatin1Char(' '));
    } else if (leading || trailing) {
        t = QStringLiteral(" ");
    }
    return t;
}

SvgTextPositions SvgFileStruct::ReadTextPositions(const SvgNodeData* node)
{
    SvgTextPositions p;
    if (!node)
        return p;
    const double fs = LengthToPixels(SvgNodeFontSize(node), height, 0);
    auto read = [&](const char* name, double reference, std::vector<double>& out) {
        if (!node->attributes.contains(name))
            return;
        const QVariant v = node->Attribute(name);
        const QVariantList list = v.userType() == QMetaType::QVariantList ? v.toList() : QVariantList{v};
        for (const QVariant& item : list)
            if (item.isValid())
                out.push_back(LengthToPixels(item, reference, fs));
    };
    read("x", width, p.x);
    read("dx", width, p.dx);
    read("y", height, p.y);
    read("dy", height, p.dy);
    return p;
}

void SvgFileStruct::ReadTextStyle(SvgTextChar& r, const SvgNodeData* n)
{
    const double fs = LengthToPixels(SvgNodeFontSize(n), height, 0);
    r.fontSize = fs;
    r.fontWeight = n ? QtWeight(n->FontWeight()) : 50;
    r.fontStyle = n ? n->FontStyle() : 0;
    r.fontStretch = n ? QtStretch(n->FontStretch()) : 100;
    r.elementId = n ? DecodeText(n->id) : QString();
    const int box[4] = {0, 0, width, height};
    // A text block is filled in one colour (noted by ReadText): what the
    // gradient's shape over the whole canvas would be drawn otherwise
    // matters only on a path, which draws it.
    const QStringList noted = drawnOtherwise;
    r.fill = FillPaint(n, box);
    if (!r.onPath)
        drawnOtherwise = noted;
    // The fill's opacity goes into its colour's alpha (with an "rgba()"
    // colour's own).
    if (r.fill.userType() == QMetaType::QColor) {
        QColor c = r.fill.value<QColor>();
        if (c.isValid()) {
            c.setAlphaF(c.alphaF() * std::clamp(NumberOf(SvgNodeProperty(n, "fill-opacity"), 1), 0.0, 1.0));
            r.fill = c;
        }
    }
    const QVariant stroke = StrokeColor(n);
    if (stroke.userType() == QMetaType::QColor) {
        // The stroke's opacity goes into its colour's alpha.
        r.strokeColor = stroke.value<QColor>();
        if (r.strokeColor.isValid())
            r.strokeColor.setAlphaF(r.strokeColor.alphaF() *
                                    std::clamp(NumberOf(SvgNodeProperty(n, "stroke-opacity"), 1), 0.0, 1.0));
    }
    const QVariant sw = SvgNodeProperty(n, "stroke-width");
    if (sw.isValid()) {
        const double unit = n ? std::sqrt(std::abs(n->AccumulatedTransform().Determinant())) : scale;
        r.strokeWidth = std::clamp(LengthToPixels(sw, width, fs) * Finite(unit, 1), 0.0, 10000.0);
    }
    const QVariant family = SvgNodeProperty(n, "font-family");
    if (family.isValid())
        r.fontFamily = family.userType() == QMetaType::QString ? family.toString().toUtf8() : ValueBytes(family);
    const QVariant deco = SvgNodeProperty(n, "text-decoration");
    if (deco.isValid()) {
        const QByteArray d = ValueBytes(deco).trimmed();
        r.underline = d == "underline";
        r.overline = d == "overline";
        r.lineThrough = d == "line-through";
    }
    const QVariant anchor = SvgNodeProperty(n, "text-anchor");
    if (anchor.isValid()) {
        const QByteArray a = ValueBytes(anchor).trimmed();
        r.anchor = a == "middle" ? 4 : a == "end" ? 2 : 1;
    }
    const QVariant spacing = SvgNodeProperty(n, "letter-spacing");
    if (spacing.isValid())
        r.letterSpacing = LengthToPixels(spacing, width, fs);
}

namespace {

// The position attributes that apply to the character of index k: the
// innermost x (y) given for it and the sum of the dx (dy) given for it from
// the innermost element out to the one whose x (y) it takes.
void PositionTextChar(SvgTextChar& c, const std::vector<SvgTextPositions>& stack, int32_t k)
{
    double dxSum = 0, dySum = 0;
    bool dxFound = false, dyFound = false, xDone = false, yDone = false;
    for (auto p = stack.rbegin(); p != stack.rend(); ++p) {
        const int64_t d = int64_t(k) - p->firstIndex;
        if (d < 0)
            continue;
        if (!xDone) {
            if (d < int64_t(p->dx.size())) {
                dxSum += p->dx[size_t(d)];
                dxFound = true;
            }
            if (d < int64_t(p->x.size())) {
                c.hasX = true;
                c.x = p->x[size_t(d)];
                xDone = true;
            }
        }
        if (!yDone) {
            if (d < int64_t(p->dy.size())) {
                dySum += p->dy[size_t(d)];
                dyFound = true;
            }
            if (d < int64_t(p->y.size())) {
                c.hasY = true;
                c.y = p->y[size_t(d)];
                yDone = true;
            }
        }
    }
    c.hasDx = dxFound;
    c.dx = dxSum;
    c.hasDy = dyFound;
    c.dy = dySum;
}

} // namespace

std::vector<QString> SvgFileStruct::TextChunks(const SvgNodeData* element)
{
    const std::vector<SvgNodePtr>& children = element->children;
    std::vector<QString> chunks(children.size());
    bool afterTspan = false, spaceHeld = false;
    for (size_t i = 0; i < children.size(); ++i) {
        const SvgNodeData* c = children[i].get();
        if (!c)
            continue;
        if (c->name == "tspan" || c->name == "textPath" || c->name == "a") {
            if (spaceHeld && i > 0) {
                chunks[i - 1].append(QLatin1Char(' '));
                spaceHeld = false;
            }
            afterTspan = true;
            continue;
        }
        QString chunk;
        if (c->name == "tref") {
            const QByteArray id = ReferenceId(ValueBytes(Href(*c)));
            if (!id.isEmpty()) {
                const SvgNodePtr target = ResolveElement(id);
                if (target)
                    for (const SvgNodePtr& t : target->children)
                        if (t && t->name.isEmpty()) {
                            chunk = ElementText(t.get());
                            break;
                        }
            }
        } else if (c->name.isEmpty()) {
            chunk = ElementText(c);
        }
        if (chunk.isEmpty())
            continue;
        // Preserved spaces stay as they are, between elements too.
        if (SvgNodeProperty(c, "xml:space").toByteArray().trimmed() == "preserve") {
            chunks[i] = chunk;
            spaceHeld = false;
            continue;
        }
        if (chunk.startsWith(QLatin1Char(' ')) && !afterTspan)
            chunk.remove(0, 1);
        spaceHeld = chunk.endsWith(QLatin1Char(' '));
        if (spaceHeld)
            chunk.chop(1);
        chunks[i] = chunk;
    }
    return chunks;
}

void SvgFileStruct::EmitTextChunk(std::vector<SvgTextChar>& out, const std::vector<SvgTextPositions>& stack,
                                  const QString& chunk, const SvgNodeData* style, int32_t& index,
                                  const QByteArray& pathId, bool onPath)
{
    SvgTextChar record;
    record.onPath = onPath;
    record.pathId = pathId;
    ReadTextStyle(record, style);
    for (const QChar ch : chunk) {
        if (int64_t(out.size()) >= limits.maxTextChars)
            Fail(nullptr, QCoreApplication::translate("FileFormat", "The text has more than %1 characters")
                              .arg(limits.maxTextChars));
        Charge(int64_t(sizeof(SvgTextChar)));
        SvgTextChar c = record;
        c.character = ch.unicode();
        PositionTextChar(c, stack, index);
        out.push_back(c);
        ++index;
    }
}

void SvgFileStruct::CollectTextChars(std::vector<SvgTextChar>& out, std::vector<SvgTextPositions>& stack,
                                     const SvgNodeData* element, int32_t& index, double& startOffset,
                                     double& pathLength, const QByteArray& pathId, bool onPath)
{
    if (!element)
        return;
    if (stack.size() > size_t(limits.maxDepth))
        Fail(nullptr, QCoreApplication::translate("FileFormat", "Elements are nested too deeply"));
    stack.push_back(ReadTextPositions(element));
    stack.back().firstIndex = index;
    const std::vector<SvgNodePtr>& children = element->children;
    const std::vector<QString> chunks = TextChunks(element);
    for (size_t i = 0; i < children.size(); ++i) {
        const SvgNodeData* c = children[i].get();
        if (!c)
            continue;
        if (c->name.isEmpty()) {
            if (!chunks[i].isEmpty())
                EmitTextChunk(out, stack, chunks[i], element, index, pathId, onPath);
        } else if (c->name == "tref") {
            if (!chunks[i].isEmpty())
                EmitTextChunk(out, stack, chunks[i], c, index, pathId, onPath);
        } else if (c->name == "textPath") {
            const QByteArray id = ReferenceId(ValueBytes(Href(*c)));
            const auto entry = pathsById.constFind(id);
            if (id.isEmpty() || entry == pathsById.constEnd() || !entry.value()) {
                CollectTextChars(out, stack, c, index, startOffset, pathLength, pathId, onPath);
                continue;
            }
            const ProjectiveMatrix m = c->AccumulatedTransform();
            for (const DataStorage::VPath::ptr_t& p : entry.value()->Paths()) {
                if (!p)
                    continue;
                DataStorage::VPath copy(*p);
                copy.Transform(m, false);
                pathLength += Finite(copy.Length());
            }
            if (c->attributes.contains("startOffset") && pathLength > 0)
                startOffset = LengthToPixels(c->Attribute("startOffset"), pathLength, 0) / pathLength;
            CollectTextChars(out, stack, c, index, startOffset, pathLength, id, true);
        } else {
            CollectTextChars(out, stack, c, index, startOffset, pathLength, pathId, onPath);
        }
    }
    stack.pop_back();
}

// --- runs -----------------------------------------------------------------------------------

namespace {

// A space takes the fill, stroke, path and element of the character before
// it, so that it joins that character's run.
void SpacesTakePreviousStyle(std::vector<SvgTextChar>& chars)
{
    for (size_t i = 1; i < chars.size(); ++i)
        if (chars[i].character == 0x20) {
            chars[i].fill = chars[i - 1].fill;
            chars[i].strokeColor = chars[i - 1].strokeColor;
            chars[i].pathId = chars[i - 1].pathId;
            chars[i].elementId = chars[i - 1].elementId;
        }
}

// Text measured on the reading device, with the characters measured
// counted in the reader's work (MeasureWork).
class TextMeasure
{
public:
    TextMeasure(const QFont& font, const QImage& device, SvgFileStruct& reader)
        : m_fm(font, const_cast<QImage*>(&device)), m_reader(reader)
    {}
    double Advance(const QString& text)
    {
        m_reader.CountMeasureWork(text.size());
        return Finite(m_fm.horizontalAdvance(text));
    }
    double Width(const QString& text)
    {
        m_reader.CountMeasureWork(text.size());
        return Finite(m_fm.boundingRect(text).width());
    }
    // A space on its own, as a glyph (without letter spacing or kerning).
    double Space()
    {
        m_reader.CountMeasureWork(1);
        return Finite(m_fm.horizontalAdvance(QLatin1Char(' ')));
    }

private:
    QFontMetricsF m_fm;
    SvgFileStruct& m_reader;
};

// The width of the run's trimmed text; on a path of pathLength (> 0) no
// more than the longest start of it that fits on it (widths grow with the
// characters taken, so the start is found by halving).
void MeasureRun(SvgTextRun& r, TextMeasure& measure, double pathLength)
{
    const QString t = r.text.trimmed();
    double w = measure.Width(t);
    if (pathLength > 0 && pathLength < w) {
        // The longest start of t that fits lies in [lo, hi).
        int lo = 0, hi = t.size();
        double fits = 0;
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            const double wm = measure.Width(t.left(mid));
            if (wm > pathLength) {
                hi = mid;
            } else {
                lo = mid;
                fits = wm;
            }
        }
        w = fits;
    }
    r.width = Finite(w);
}

// The pen's advance over the characters of a run so far: a space's
// advance for each white-space character, and for any other the advance of
// the whole run up to it (so that pairs and ligatures count) when that is
// positive, else a space's. Measured only when asked for, and then only up
// to the last character whose measure counts: asking once a character
// costs one measure of the run, not one a character.
class RunAdvance
{
public:
    explicit RunAdvance(TextMeasure& measure) : m_measure(&measure), m_space(measure.Space()) {}
    double Sum(const QString& text)
    {
        const int n = text.size();
        if (m_known == n)
            return m_sum;
        double base = m_sum;
        int from = m_known;
        for (int j = n - 1; j >= m_known; --j) {
            if (IsWhiteSpace(text.at(j).unicode()))
                continue;
            const double full = m_measure->Advance(text.left(j + 1));
            if (full > 0) {
                base = full;
                from = j + 1;
                break;
            }
        }
        m_sum = base + (n - from) * m_space;
        m_known = n;
        return m_sum;
    }

private:
    TextMeasure* m_measure;
    double m_space;
    int m_known = 0;
    double m_sum = 0;
};

// The font of a character: its family list (or the default font), size in
// points at yResolution, weight, style, stretch, decorations and spacing.
QFont TextCharFont(const SvgTextChar& c, double yResolution)
{
    QFont font = c.fontFamily.isEmpty() ? SvgDefaultFont() : FontOfFamilyList(QString::fromUtf8(c.fontFamily));
    font.setPointSizeF(std::clamp(c.fontSize * 72.0 / yResolution, 0.01, 16000.0));
    font.setWeight(std::clamp(int(c.fontWeight), 0, 99));
    font.setStyle(c.fontStyle == 1 ? QFont::StyleItalic : c.fontStyle == 2 ? QFont::StyleOblique : QFont::StyleNormal);
    font.setStretch(c.fontStretch);
    font.setUnderline(c.underline);
    font.setOverline(c.overline);
    font.setStrikeOut(c.lineThrough);
    if (c.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, c.letterSpacing);
    return font;
}

// Runs on a path anchored at their end or middle move back by what the
// text's advance (extent) leaves of their width, or half of it.
void ShiftAnchoredPathRuns(std::vector<SvgTextRun>& runs, double extent)
{
    for (SvgTextRun& r : runs) {
        if (!r.onPath)
            continue;
        double f = 0;
        if (r.anchor == 2)
            f = extent - r.width;
        else if (r.anchor == 4)
            f = (extent - r.width) * 0.5;
        else
            continue;
        r.x = TruncToInt(r.x - f);
    }
}

} // namespace

void SvgFileStruct::CountMeasureWork(int64_t characters)
{
    m_measureWork += characters;
    if (m_measureWork <= m_measureAllowed)
        return;
    Fail(nullptr, QCoreApplication::translate("FileFormat", "The text takes too many measurements to lay out"));
}

void SvgFileStruct::CountTextBlock()
{
    CountLayer();
    const int64_t size = std::max<int64_t>(0, Size());
    const int64_t allowed =
        limits.treeBytesFloor +
        (size > std::numeric_limits<int64_t>::max() / 1024 ? size : size * limits.textBytesPerFileByte);
    m_textCharged += kTextBlockBytes;
    if (m_textCharged <= allowed)
        return;
    const auto mib = [](int64_t b) { return QString::number((b + (int64_t(1) << 20) - 1) >> 20); };
    Fail(nullptr,
         SvgBeyondLimitsText() + QLatin1Char(' ') +
             QCoreApplication::translate("FileFormat", "The file's texts need more memory than the limit of %1 "
                                                       "MiB for a file of %2 KiB")
                 .arg(mib(allowed))
                 .arg((size + 1023) / 1024),
         ErrorKind::OverLimit);
}

void SvgFileStruct::BuildTextRuns(std::vector<SvgTextRun>& runs, const SvgNodePtr& node)
{
    std::vector<SvgTextChar> chars;
    std::vector<SvgTextPositions> stack;
    int32_t index = 0;
    double so = 0, pl = 0;
    CollectTextChars(chars, stack, node.get(), index, so, pl, QByteArray(), false);
    if (chars.empty())
        return;
    // A text is measured a few times over at most (each run once or twice,
    // a run on a path a few times more): a text that asks for far more,
    // whose characters keep asking for the pen's place inside one run, is
    // refused.
    m_measureAllowed = m_measureWork + kMeasuresPerCharacter * int64_t(chars.size()) + kMeasuresFloor;
    const ProjectiveMatrix m = node ? node->AccumulatedTransform() : ProjectiveMatrix();
    SpacesTakePreviousStyle(chars);
    const QImage& device = MeasureDevice(xResolution, yResolution);
    // The pen x is base plus the advance of the current run's characters.
    double base = 0, py = 0, fx = 0;
    bool moved = false, haveRun = false, anyRun = false;
    const SvgTextChar* prev = nullptr;
    SvgTextRun run;
    std::unique_ptr<TextMeasure> measure;
    std::unique_ptr<RunAdvance> advance;
    auto pen = [&] { return haveRun ? base + advance->Sum(run.text) : base; };
    for (const SvgTextChar& c : chars) {
        if (c.hasX) {
            const double g = pen();
            moved = std::abs(g - c.x) > 1e-6;
            base += c.x - g;
        }
        double y = c.hasY ? c.y : py;
        if (c.hasDx) {
            moved = std::abs(c.dx) > 1e-6;
            base += c.dx;
        }
        if (c.hasDy)
            y += c.dy;
        const bool joins = !moved && prev && c.SameStyle(*prev) && y == py;
        if (!joins) {
            double g = pen();
            if (haveRun) {
                MeasureRun(run, *measure, pl);
                // A run that the next one follows moves the pen by its whole
                // text's advance.
                if (!moved)
                    g += measure->Advance(run.text) - advance->Sum(run.text);
                runs.push_back(run);
            }
            if (!anyRun)
                fx = g;
            anyRun = true;
            // Runs of other colours share their block; a gradient, which
            // the block takes from its first run, starts a block of its own.
            const bool continues = !moved && prev && y == py && c.anchor == prev->anchor && c.onPath == prev->onPath &&
                                   (c.fill == prev->fill || (!SVG::IsGradient(c.fill) && !SVG::IsGradient(prev->fill)));
            SvgTextRun next;
            if (!continues) {
                // Every block becomes a layer: it is counted before it is made.
                CountTextBlock();
                next.chunkStart = true;
                next.name = !c.elementId.isEmpty() ? c.elementId : (node ? QString::fromUtf8(node->id) : QString());
                next.anchor = c.anchor;
                next.onPath = c.onPath;
                next.pathId = c.pathId;
                next.x = TruncToInt(g * scale);
                next.y = TruncToInt(-y * scale);
                moved = false;
            } else {
                next.anchor = run.anchor;
                next.onPath = run.onPath;
                next.pathId = run.pathId;
            }
            next.startOffset = so;
            next.fill = c.fill;
            next.strokeColor = c.strokeColor;
            next.strokeWidth = c.strokeWidth;
            const QFont font = TextCharFont(c, yResolution);
            next.font = font;
            measure.reset(new TextMeasure(font, device, *this));
            if (!continues) {
                next.matrix = m;
                if (!c.onPath) {
                    // The box's top-left corner: the baseline point less the
                    // font's ascent.
                    const QFontMetricsF fm(font, const_cast<QImage*>(&device));
                    ProjectiveMatrix place = ProjectiveMatrix::Translation(g, y - Finite(fm.ascent()));
                    next.matrix = ProjectiveMatrix::Multiply(place, m);
                }
            } else {
                next.matrix = run.matrix;
            }
            run = next;
            haveRun = true;
            advance.reset(new RunAdvance(*measure));
            base = g;
        }
        run.text.append(QChar(c.character));
        prev = &c;
        py = y;
    }
    const double g = pen();
    if (haveRun) {
        MeasureRun(run, *measure, pl);
        runs.push_back(run);
    }
    ShiftAnchoredPathRuns(runs, g - fx);
}

// --- records ----------------------------------------------------------------------------------

namespace {

// The run's text on its path: font, alignment and the part of the path it
// takes (from its start offset by its anchor), offset and baseline shift.
void SetTextOnPathLayout(TextOnPathLayer::sDataHolder& d, const SvgTextRun& r)
{
    d.text = r.text;
    d.fontFamily = r.font.family();
    d.fontSize = std::max(1, RoundToInt(r.font.pointSizeF()));
    d.fontWeight = r.font.weight();
    d.italic = r.font.italic();
    d.capitalization = int(r.font.capitalization());
    const double s = r.startOffset;
    if (r.anchor == 2) {
        d.alignment = 2;
        d.startFraction = 0;
        d.endFraction = s;
    } else if (r.anchor == 4) {
        d.alignment = 1;
        d.startFraction = s >= 0.5 ? 2 * s - 1 : 0;
        d.endFraction = s >= 0.5 ? 1 : 2 * s;
    } else {
        d.alignment = 0;
        d.startFraction = s;
        d.endFraction = 1;
    }
    d.offset = r.x;
    d.baselineShift = r.y;
    d.letterSpacing = TruncToInt(r.font.letterSpacing());
}

// The run's stroke (a visible colour and width) and fill (a colour or a
// gradient; anything else none) on its path.
void SetTextOnPathPaint(TextOnPathLayer::sDataHolder& d, const SvgTextRun& r)
{
    if (r.strokeColor.isValid() && r.strokeColor.alpha() > 0 && r.strokeWidth > 0) {
        d.stroke.mode = 1;
        d.stroke.color = DataStorage::ColorExchange::FromQColor(r.strokeColor);
        // The path's stroke holds whole pixels.
        d.stroke.width = std::max(1, RoundToInt(r.strokeWidth));
    } else {
        d.stroke.mode = 0;
    }
    d.fill.mode = ShapeFill::kNone;
    if (r.fill.userType() == QMetaType::QColor) {
        const QColor c = r.fill.value<QColor>();
        if (c.isValid()) {
            d.fill.mode = ShapeFill::kSolid;
            d.fill.color = DataStorage::ColorExchange::FromQColor(c);
            // The run's fill opacity stands in its colour's alpha; the path's
            // renderer takes it from the fill's opacity.
            if (c.alpha() < 255)
                d.fill.gradientParams.opacity = RoundToInt(d.fill.gradientParams.opacity * c.alphaF());
        }
    } else if (SVG::IsGradient(r.fill)) {
        SvgSetGradientFill(d.fill, SVG::GradientOf(r.fill), 100, true, false);
    }
}

// The colour of a run of a text block: its fill colour, a gradient's first
// stop, black without a fill and none (invalid) for "none".
QColor TextRunColour(const SvgTextRun& r)
{
    QColor colour(Qt::black);
    if (r.fill.userType() == QMetaType::QColor)
        colour = r.fill.value<QColor>();
    else if (SVG::IsGradient(r.fill)) {
        const SVG::Gradient g = SVG::GradientOf(r.fill);
        if (!g.stops.empty())
            colour = g.stops.front().color.ToQColor();
    } else if (!r.fill.isValid())
        colour = QColor();
    return colour;
}

} // namespace

SvgLayerPtr SvgFileStruct::MakeTextOnPathRecord(const SvgTextRun& r, const ProjectiveMatrix& block)
{
    SvgLayerPtr q = std::make_shared<SVGLayerStruct>();
    q->kind = kSvgTextOnPath;
    q->name = r.name;
    q->textOnPathData = TextOnPathLayer::DataPtr(new TextOnPathLayer::sDataHolder);
    TextOnPathLayer::sDataHolder& d = *q->textOnPathData;
    d.resolutionX = xResolution;
    d.resolutionY = yResolution;
    SetTextOnPathLayout(d, r);
    SetTextOnPathPaint(d, r);
    if (d.stroke.mode == 1 && std::abs(d.stroke.width - r.strokeWidth) > kWholeWidth)
        NoteDrawnOtherwise(kSvgStrokeWidths);
    const auto entry = pathsById.constFind(r.pathId);
    if (entry != pathsById.constEnd() && entry.value()) {
        // The guide in document pixels: the registered outline
        // mapped by the block's matrix, its placement neutral.
        DocPath::ptr_t path(new DocPath());
        path->SetName(QString::fromUtf8(r.pathId));
        DocPath::DataPtr& pd = path->DataForWrite();
        pd.Detach();
        DataStorage::VPaths::ptr_t set(new DataStorage::VPaths(QStringLiteral("path")));
        for (const DataStorage::VPath::ptr_t& p : entry.value()->Paths()) {
            if (!p)
                continue;
            DataStorage::VPath::ptr_t copy(new DataStorage::VPath(*p));
            copy->Transform(block, false);
            set->Paths().push_back(copy);
        }
        pd->paths = set;
        XFormUtils::Transform none;
        XFormUtils::TransformReset(none);
        pd->Normalize(none, m_pool);
        d.path = path;
    }
    return q;
}

SvgLayerPtr SvgFileStruct::MakeTextBlockRecord(const SvgTextRun& r, std::unique_ptr<QTextCursor>& cursor)
{
    SvgLayerPtr q = std::make_shared<SVGLayerStruct>();
    q->kind = kSvgText;
    q->name = r.name;
    q->textData = TextLayer::DataPtr(new TextLayer::sDataHolder);
    q->textData->SetResolution(xResolution, yResolution);
    QTextDocument* doc = q->textData->document;
    doc->setUndoRedoEnabled(false);
    cursor.reset(new QTextCursor(doc));
    QTextBlockFormat bf = cursor->blockFormat();
    bf.setAlignment(r.anchor == 2 ? Qt::AlignRight : r.anchor == 4 ? Qt::AlignHCenter : Qt::AlignLeft);
    cursor->setBlockFormat(bf);
    // The runs go in as one edit: the document lays its text out once, at
    // the end, instead of after each run.
    cursor->beginEditBlock();
    return q;
}

std::vector<SvgLayerPtr> SvgFileStruct::ReadText(const SvgNodePtr& node)
{
    const PlaceScope place(*this, node ? node->sourceOffset : -1, node ? node->name : QByteArray());
    std::vector<SvgLayerPtr> result;
    std::vector<SvgTextRun> runs;
    BuildTextRuns(runs, node);
    if (runs.empty())
        return result;
    SvgLayerPtr q;
    ProjectiveMatrix block;
    int anchor = 1;
    std::unique_ptr<QTextCursor> cursor;
    // The ascent of a block's first run, which its box was placed by, and
    // the largest of its runs': the line's baseline lies that far below the
    // box's top, where the file puts it.
    double firstAscent = 0, lineAscent = 0;
    const QImage& device = MeasureDevice(xResolution, yResolution);
    // Runs of one font in a row (colours, decorations) are measured once.
    QFont measured;
    double measuredAscent = -1;
    auto ascentOf = [&](const QFont& font) {
        if (measuredAscent < 0 || !(font == measured)) {
            measured = font;
            measuredAscent = Finite(QFontMetricsF(font, const_cast<QImage*>(&device)).ascent());
        }
        return measuredAscent;
    };
    auto finish = [&] {
        if (!q)
            return;
        if (cursor)
            cursor->endEditBlock();
        cursor.reset();
        if (q->kind == kSvgTextOnPath) {
            q->PlaceTextOnPath(block);
        } else {
            if (lineAscent > firstAscent)
                block = ProjectiveMatrix::Multiply(ProjectiveMatrix::Translation(0, firstAscent - lineAscent), block);
            q->textData->UpdateWarpBounds();
            q->PlaceText(block, anchor);
        }
        // The text's opacity is each of its layers'.
        q->opacity = SvgOpacityOf(node.get());
        result.push_back(q);
        q.reset();
    };
    for (const SvgTextRun& r : runs) {
        if (r.chunkStart)
            finish();
        if (r.onPath) {
            // A block on a path keeps its first run only.
            if (!q) {
                block = r.matrix;
                q = MakeTextOnPathRecord(r, block);
            }
            continue;
        }
        if (!q) {
            block = r.matrix;
            anchor = r.anchor;
            q = MakeTextBlockRecord(r, cursor);
            firstAscent = lineAscent = ascentOf(r.font);
        } else {
            lineAscent = std::max(lineAscent, ascentOf(r.font));
        }
        // A text block's layer draws a gradient fill in its first stop's
        // colour.
        if (SVG::IsGradient(r.fill))
            NoteDrawnOtherwise(kSvgGradientText);
        QTextCharFormat cf = cursor->charFormat();
        const QColor colour = TextRunColour(r);
        cf.setForeground(colour.isValid() ? QBrush(colour) : QBrush(Qt::transparent));
        cf.setFont(r.font);
        // The stroke outlines the glyphs over their fill, butt-capped and
        // mitred as SVG's default, its width in the layout's pixels (the
        // user units of the text).
        if (r.strokeColor.isValid() && r.strokeColor.alpha() > 0 && r.strokeWidth > 0) {
            const double unit = std::sqrt(std::abs(block.Determinant()));
            QPen pen(r.strokeColor, r.strokeWidth / (unit > 0 && std::isfinite(unit) ? unit : 1.0), Qt::SolidLine,
                     Qt::FlatCap, Qt::MiterJoin);
            pen.setMiterLimit(4);
            cf.setTextOutline(pen);
            // Other formats than SVG keep a text layer's fill alone.
            if (!svgOnly.contains(QLatin1String(kSvgTextOutlines)))
                svgOnly << QString::fromLatin1(kSvgTextOutlines);
        }
        cursor->insertText(r.text, cf);
    }
    finish();
    return result;
}

} // namespace Zorpa::Document::FileFormat
