// Editable text layers from the type-tool block of a layer record: the
// characters, paragraph and character runs of the EngineData text become a
// rich-text document, the block's 2x3 matrix the holder's placement, its
// warp descriptor the holder's warp. Only horizontal text in the toolkit's
// layout model is kept faithfully; vertical text, scaled characters and
// differing baseline shifts give an inexact layer (the caller hides it and
// adds the record's pixels as well).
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

QByteArray Index(const char* before, int i, const char* after)
{
    return QByteArray(before) + "[" + QByteArray::number(i) + "]" + after;
}

ContainerNode::ptr_t Find(const ContainerNode::ptr_t& from, const QByteArray& path)
{
    return from ? from->FindByPath(path) : ContainerNode::ptr_t();
}

DataNode::ptr_t Data(const ContainerNode::ptr_t& c, const QByteArray& name)
{
    return c ? c->GetData(name) : DataNode::ptr_t();
}

bool Has(const ContainerNode::ptr_t& c, const QByteArray& name)
{
    const DataNode::ptr_t d = Data(c, name);
    return d && d->ValueCount() > 0;
}

double RoundHalfAway(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

// Character settings that style runs fall back to.
struct CharDefaults
{
    int font = 0;
    double size = 12;
    bool underline = false, strikeOut = false;
    QFont::Capitalization caps = QFont::MixedCase;
    QTextCharFormat::VerticalAlignment valign = QTextCharFormat::AlignNormal;
    QBrush brush = QBrush(Qt::black);
};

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
    brush = QBrush(QColor::fromRgbF(unit(1), unit(2), unit(3), unit(0)));
    return true;
}

} // namespace

Layer::ptr_t MakePsdTextLayer(const ContainerNode::ptr_t& typeTool, const PsdTextContext& ctx, bool& faithful)
{
    faithful = true;
    if (!IsPresent(typeTool) || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return Layer::ptr_t();
    const ContainerNode::ptr_t engine = Find(typeTool, "/TxLr/EngineData");
    QString text = Data(Find(engine, "EngineDict/Editor"), "Text")->ValueAt(0).toString();
    if (text.endsWith(QChar(13)) || text.endsWith(QChar(10)))
        text.chop(1);
    if (text.isEmpty()) {
        qCInfo(lcFf) << "Text not found";
        return Layer::ptr_t();
    }

    TextLayer::DataPtr holder(new Holder());
    QTextDocument& doc = *holder->document;
    doc.setUndoRedoEnabled(false);
    double originX = ctx.left, originY = ctx.top;

    const DataNode::ptr_t ornt = Data(Find(typeTool, "/TxLr/Ornt"), "Ornt");
    if (IsPresent(ornt) && BytesAt(ornt) != "Hrzn") {
        qCInfo(lcFf) << "Orient != Horizontal";
        faithful = false;
    }
    const ContainerNode::ptr_t engineDict = Find(engine, "EngineDict");
    if (Has(engineDict, "AntiAlias"))
        holder->antiAlias = Data(engineDict, "AntiAlias")->ValueAt(0).toUInt() != 0;

    const ContainerNode::ptr_t cookie = Find(engineDict, "Rendered/Shapes/Children/[0]/Cookie/Photoshop");
    const DataNode::ptr_t box = Data(cookie, "BoxBounds");
    const DataNode::ptr_t point = Data(cookie, "PointBase");
    if (box && box->ValueCount() >= 4) {
        originX = DoubleAt(box, 0);
        originY = DoubleAt(box, 1);
        holder->boxWidth = DoubleAt(box, 2);
        holder->boxHeight = DoubleAt(box, 3);
    } else if (point && point->ValueCount() >= 2) {
        originX = ctx.left + DoubleAt(point, 0);
        originY = ctx.top + DoubleAt(point, 1);
    } else {
        qCInfo(lcFf) << "BoxBounds or PointBase not found";
        faithful = false;
    }
    if (holder->HasBox())
        doc.setTextWidth(holder->boxWidth);
    holder->SetResolution(ctx.resolutionX, ctx.resolutionY);
    const double pointsPerPixel = 72.0 / holder->resolutionY;

    // Fonts by PostScript name.
    std::vector<QFont> fonts;
    const ContainerNode::ptr_t fontSet = Find(engine, "ResourceDict/FontSet");
    for (int k = 0; fontSet && k < fontSet->ContainerCount(); ++k) {
        const ContainerNode::ptr_t f = fontSet->GetContainer(Index("", k, ""));
        if (Has(f, "Name"))
            fonts.push_back(FindFontByPostScriptName(Data(f, "Name")->ValueAt(0).toString()));
    }
    if (fonts.empty()) {
        qCInfo(lcFf) << "FontSet not found";
        faithful = false;
        fonts.emplace_back();
    }

    CharDefaults def;
    const ContainerNode::ptr_t defaults = Find(engine, "ResourceDict/StyleSheetSet/[0]/StyleSheetData");
    if (Has(defaults, "Font")) {
        const unsigned f = Data(defaults, "Font")->ValueAt(0).toUInt();
        def.font = f < fonts.size() ? int(f) : 0;
    }
    if (Has(defaults, "FontSize"))
        def.size = DoubleAt(Data(defaults, "FontSize")) * 72.0 / ctx.resolutionY;
    if (Has(defaults, "Underline"))
        def.underline = BoolAt(Data(defaults, "Underline"));
    if (Has(defaults, "Strikethrough"))
        def.strikeOut = BoolAt(Data(defaults, "Strikethrough"));
    ReadCaps(defaults, def.caps);
    ReadBaseline(defaults, def.valign);
    ReadFill(defaults, def.brush);
    QFont documentFont = fonts.front();
    documentFont.setStyleStrategy(holder->antiAlias
                                      ? QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferQuality)
                                      : QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferQuality));
    doc.setDefaultFont(documentFont);

    // Paragraph runs; the stored breaks become the document's.
    struct Paragraph
    {
        int length;
        QTextBlockFormat format;
    };
    std::vector<Paragraph> paragraphs;
    int firstJustification = 0;
    {
        const ContainerNode::ptr_t run = Find(engineDict, "ParagraphRun");
        const DataNode::ptr_t lengths = Data(run, "RunLengthArray");
        const int L = text.size();
        int last = -1;
        bool continued = false;
        for (int i = 0; lengths && i < lengths->ValueCount(); ++i) {
            const int len = IntAt(lengths, i);
            last += len;
            ContainerNode::ptr_t props = Find(run, Index("RunArray/", i, "/ParagraphSheet/Properties"));
            if (!IsPresent(props))
                props = Find(engine, Index("ResourceDict/ParagraphSheetSet/", i, "/Properties"));
            if (!IsPresent(props))
                return Layer::ptr_t();
            QTextBlockFormat f;
            const int just = IntAt(Data(props, "Justification"));
            switch (just) {
            case 0: f.setAlignment(Qt::AlignLeft); break;
            case 1: f.setAlignment(Qt::AlignRight); break;
            case 2: f.setAlignment(Qt::AlignHCenter); break;
            case 6: f.setAlignment(Qt::AlignJustify); break;
            default: break;
            }
            if (i == 0)
                firstJustification = just;
            auto scaled = [&](const char* key) { return RoundHalfAway(DoubleAt(Data(props, key)) * pointsPerPixel); };
            f.setTextIndent(scaled("FirstLineIndent"));
            f.setLeftMargin(scaled("StartIndent"));
            f.setRightMargin(scaled("EndIndent"));
            f.setTopMargin(scaled("SpaceBefore"));
            f.setBottomMargin(scaled("SpaceAfter"));
            auto joinAbove = [&] {
                if (continued) {
                    f.setTextIndent(0);
                    f.setTopMargin(0);
                }
            };
            if (last >= L || last < 0) {
                if (len > 0) {
                    if (continued)
                        f.setBottomMargin(0);
                    joinAbove();
                    paragraphs.push_back({len, f});
                }
                break;
            }
            if (text.at(last) == QChar(13)) {
                joinAbove();
                text[last] = QChar(10);
                paragraphs.push_back({len, f});
                continued = false;
            } else if (text.at(last) == QChar(3)) {
                joinAbove();
                f.setBottomMargin(0);
                text[last] = QChar(0x2029);
                paragraphs.push_back({len, f});
                continued = true;
            } else {
                joinAbove();
                paragraphs.push_back({len, f});
            }
        }
        if (paragraphs.empty()) {
            qCInfo(lcFf) << "Block's formats not found";
            faithful = false;
        }
    }

    // Character style runs.
    std::vector<int> styleLengths;
    std::vector<QTextCharFormat> charFormats;
    double baselineShift = 0;
    bool haveShift = false;
    {
        const ContainerNode::ptr_t run = Find(engineDict, "StyleRun");
        const DataNode::ptr_t lengths = Data(run, "RunLengthArray");
        for (int i = 0; lengths && i < lengths->ValueCount(); ++i) {
            styleLengths.push_back(IntAt(lengths, i));
            const ContainerNode::ptr_t sheet = Find(run, Index("RunArray/", i, "/StyleSheet/StyleSheetData"));
            if (!IsPresent(sheet)) {
                qCInfo(lcFf) << "Char's formats not found";
                continue;
            }
            for (const char* key : {"HorizontalScale", "VerticalScale"}) {
                if (Has(sheet, key) && std::abs(DoubleAt(Data(sheet, key)) - 1.0) > 0.1) {
                    qCInfo(lcFf) << (key[0] == 'H' ? "Detected Horizontal Scale: " : "Detected Vertical Scale: ")
                                 << DoubleAt(Data(sheet, key));
                    faithful = false;
                }
            }
            QTextCharFormat f;
            int fontIndex = def.font;
            if (Has(sheet, "Font")) {
                const unsigned idx = Data(sheet, "Font")->ValueAt(0).toUInt();
                if (idx < fonts.size())
                    fontIndex = int(idx);
            }
            QFont font = fonts[size_t(fontIndex)];
            double s = 0;
            if (Has(sheet, "FontSize")) {
                s = DoubleAt(Data(sheet, "FontSize"));
                font.setPointSizeF(std::max(0.01, s * pointsPerPixel));
            } else {
                font.setPointSizeF(std::max(0.01, def.size));
            }
            if (BoolAt(Data(sheet, "FauxBold")))
                font.setWeight(QFont::Bold);
            if (BoolAt(Data(sheet, "FauxItalic")))
                font.setItalic(true);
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
            if (Has(sheet, "BaselineShift")) {
                const double h = DoubleAt(Data(sheet, "BaselineShift"));
                if (!haveShift) {
                    baselineShift = h;
                    haveShift = true;
                } else if (std::abs(h - baselineShift) > 0.0001) {
                    qCInfo(lcFf) << "BaselineShift is different";
                    faithful = false;
                }
            }
            if (Has(sheet, "Tracking")) {
                f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
                f.setFontLetterSpacing(DoubleAt(Data(sheet, "Tracking")) * s / 1000.0);
            }
            charFormats.push_back(f);
        }
        if (charFormats.empty()) {
            qCInfo(lcFf) << "Char's formats not found";
            faithful = false;
        }
    }

    // Layout: the runs into the document; d is the first line's height
    // above the origin.
    double d = 0;
    const bool hasBox = holder->HasBox();
    auto lineHeight = [&](const QFont& font) {
        const QFontMetricsF m(font, &holder->dpiImage);
        double v = m.ascent() + m.descent();
        if (hasBox)
            v -= m.boundingRect(QStringLiteral("^")).height();
        return v;
    };
    if (!paragraphs.empty() && !charFormats.empty()) {
        QTextCursor cursor(&doc);
        size_t j = 0;
        int styleEnd = styleLengths.empty() ? 0 : styleLengths.front();
        int pos = 0, paragraphEnd = 0;
        for (size_t p = 0; p < paragraphs.size(); ++p) {
            cursor.setBlockFormat(paragraphs[p].format);
            if (j < charFormats.size())
                cursor.setBlockCharFormat(charFormats[j]);
            paragraphEnd += paragraphs[p].length;
            while (pos < std::min(styleEnd, paragraphEnd) && pos < text.size()) {
                const int end = std::min({styleEnd, paragraphEnd, int(text.size())});
                const QTextCharFormat f = j < charFormats.size() ? charFormats[j] : QTextCharFormat();
                if (p == 0)
                    d = std::max(d, lineHeight(f.font()));
                cursor.insertText(text.mid(pos, end - pos), f);
                pos = end;
                if (styleEnd <= end && j < styleLengths.size()) {
                    ++j;
                    if (j < styleLengths.size())
                        styleEnd += styleLengths[j];
                }
            }
        }
    } else {
        d = std::max(0.0, lineHeight(doc.defaultFont()));
    }
    d += haveShift ? baselineShift : 0.0;

    const DataNode::ptr_t t = Data(typeTool, "Transform");
    if (t && t->ValueCount() >= 6) {
        const double xx = DoubleAt(t, 0), xy = DoubleAt(t, 1), yx = DoubleAt(t, 2), yy = DoubleAt(t, 3);
        const double tx = DoubleAt(t, 4), ty = DoubleAt(t, 5);
        auto map = [&](double x, double y) { return QPointF(xx * x + yx * y, xy * x + yy * y); };
        const QSizeF size = holder->TextSize();
        const double w = size.width(), h = size.height();
        double g = 0;
        if (!hasBox)
            g = firstJustification == 1 ? w : firstJustification == 2 ? w / 2 : 0;
        const QPointF c[4] = {map(-g, h - d), map(-g, -d), map(w - g, -d), map(w - g, h - d)};
        double minX = c[0].x(), minY = c[0].y();
        for (const QPointF& q : c) {
            minX = std::min(minX, q.x());
            minY = std::min(minY, q.y());
        }
        originX = minX + tx;
        originY = minY + ty;
        const double e = std::sqrt(xx * xx + xy * xy);
        if (e > 0) {
            holder->params.angle = xx != 0 ? float(std::atan(xy / xx) * 180.0 / M_PI) : (xy >= 0 ? 90.0f : -90.0f);
            holder->params.scaleX = xx < 0 ? -e : e;
            const double vs = std::abs(xx * yy - xy * yx) / e;
            holder->params.scaleY = yy < 0 ? -vs : vs;
            const double cc = std::sqrt(yx * yx + yy * yy);
            const double a = std::hypot(xx + yx, xy + yy);
            const double b = std::hypot(yx - xx, yy - xy);
            double shear = 0;
            if (std::abs(a - b) > 0.00001 && cc > 0) {
                const double cosT = std::clamp((cc * cc + e * e - b * b) / (2 * e * cc), -1.0, 1.0);
                const double sinT = std::sqrt(1 - cosT * cosT);
                shear = sinT > 0 ? cosT / sinT : 0;
            }
            holder->params.shearX = shear;
            holder->params.shearY = 0;
        }
    }

    const ContainerNode::ptr_t warp = Find(typeTool, "warp");
    if (IsPresent(warp)) {
        const DataNode::ptr_t style = EnumValue(warp, "warpStyle", "warpStyle");
        holder->warp.style = style ? WarpStyleFromKey(BytesAt(style)) : 0;
        if (holder->warp.style != 0) {
            if (Has(warp, "warpValue"))
                holder->warp.bend = int(RoundHalfAway(DoubleAt(Data(warp, "warpValue"))));
            if (Has(warp, "warpPerspective"))
                holder->warp.horizontalDistortion = int(RoundHalfAway(DoubleAt(Data(warp, "warpPerspective"))));
            if (Has(warp, "warpPerspectiveOther"))
                holder->warp.verticalDistortion = int(RoundHalfAway(DoubleAt(Data(warp, "warpPerspectiveOther"))));
        }
        const DataNode::ptr_t rotate = EnumValue(warp, "warpRotate", "Ornt");
        holder->warp.orientation = rotate && BytesAt(rotate) == "Vrtc" ? 1 : 0;
    }

    doc.setUndoRedoEnabled(true);
    holder->positionX = originX;
    holder->positionY = originY;
    TextLayer::ptr_t layer(new TextLayer());
    if (holder->HasWarp()) {
        holder->UpdateWarpBounds();
        const QPointF at = holder->WarpedOrigin();
        layer->SetPosition(at.x(), at.y());
    } else {
        layer->SetPosition(originX, originY);
    }
    holder->pixels = DataStorage::PixelPlane(ctx.colorFormat, ctx.channelType, ctx.documentSize);
    holder->RenderAll();
    layer->SetData(holder);
    return Layer::ptr_t(layer.get());
}

} // namespace Zorpa::Document::FileFormat
