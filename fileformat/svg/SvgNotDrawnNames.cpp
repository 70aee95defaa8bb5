// The names of the kinds of SvgNotDrawn.h as users read them, apart from the
// pass that finds them: a program that only shows a load's hints needs none
// of the SVG reader.
#include "fileformat/svg/SvgNotDrawn.h"

#include <QCoreApplication>

namespace Zorpa::Document::FileFormat {

namespace {

// Every kind of the load hint, in its order, with the name the save's
// warning gives the kinds drawn otherwise (null for the others).
struct KindName
{
    // The tables keep QT_TRANSLATE_NOOP's plain text and translate it at use: these are static
    // arrays, filled before a translator can be installed.
    const char* kind;
    const char* name;
};
// The row order is the order in which MergeSvgNotDrawn and the save's warning list the kinds. A
// kind without a row here is dropped by the merge, so a new constant needs a row as well.
const KindName kAllKinds[] = {
    {kSvgClipPaths, nullptr},
    {kSvgMasks, nullptr},
    {kSvgFilters, nullptr},
    {kSvgPatterns, nullptr},
    {kSvgMarkers, nullptr},
    {kSvgDashArrays, nullptr},
    {kSvgFocalPoints, nullptr},
    {kSvgSpreadMethods, nullptr},
    {kSvgEllipticGradients, QT_TRANSLATE_NOOP("FileFormat", "oval radial gradients (drawn as circles)")},
    {kSvgGradientStrokes, QT_TRANSLATE_NOOP("FileFormat", "gradient strokes (drawn in one colour)")},
    {kSvgFocalRadii, QT_TRANSLATE_NOOP("FileFormat", "focal radii of radial gradients (taken as 0)")},
    {kSvgBlendModes, QT_TRANSLATE_NOOP("FileFormat", "blend modes (mix-blend-mode, drawn normal)")},
    {kSvgFlowedText, QT_TRANSLATE_NOOP("FileFormat", "text flowed into a shape (drawn on one line)")},
    {kSvgGradientText, QT_TRANSLATE_NOOP("FileFormat", "gradient fills of text (drawn in one colour)")},
    {kSvgStrokeWidths, QT_TRANSLATE_NOOP("FileFormat", "stroke widths between whole pixels (rounded)")},
};

// The kinds only an SVG save keeps, with their names.
const KindName kSvgOnlyKinds[] = {
    {kSvgTextOutlines, QT_TRANSLATE_NOOP("FileFormat", "outlines of text")},
};

} // namespace

QString SvgBeyondLimitsText()
{
    return QCoreApplication::translate("FileFormat", "The file is larger than the program opens.");
}

// Walks the table instead of the two lists, which gives the fixed order and drops duplicates in
// one go: {"mask"} and {"clip-path", "mask"} give {"clip-path", "mask"}.
QStringList MergeSvgNotDrawn(const QStringList& a, const QStringList& b)
{
    QStringList out;
    for (const KindName& k : kAllKinds) {
        const QString kind = QString::fromLatin1(k.kind);
        if (a.contains(kind) || b.contains(kind))
            out << kind;
    }
    return out;
}

// A kind that is in the table with a null name falls through both loops too and comes back as it
// stands, as "mask" does.
QString SvgDrawnOtherwiseName(const QString& kind)
{
    for (const KindName& k : kAllKinds)
        if (k.name && kind == QLatin1String(k.kind))
            return QCoreApplication::translate("FileFormat", k.name);
    for (const KindName& k : kSvgOnlyKinds)
        if (kind == QLatin1String(k.kind))
            return QCoreApplication::translate("FileFormat", k.name);
    return kind;
}

QString SvgDrawnOtherwiseSaveText(const MetaData::ptr_t& meta, const QString& format)
{
    const bool svg = format == QLatin1String("svg");
    // The conditional yields a temporary whose life the reference extends to the end of the
    // function. A null document gives a null section and so the empty text.
    const MetaData::SectionPtr& hints = meta ? meta->GetSection("/TMP/FileHints") : MetaData::SectionPtr();
    if (!hints)
        return QString();
    const QStringList kinds = hints->GetValue(kSvgNotDrawnKey).toStringList();
    QStringList names;
    for (const KindName& k : kAllKinds)
        if (k.name && kinds.contains(QLatin1String(k.kind)))
            names << QCoreApplication::translate("FileFormat", k.name);
    // For a save into SVG the list stays empty, so the second line of the warning cannot appear:
    // nothing of these kinds is lost there.
    const QStringList svgOnly = svg ? QStringList() : hints->GetValue(kSvgSvgOnlyKey).toStringList();
    QStringList lost;
    for (const KindName& k : kSvgOnlyKinds)
        if (svgOnly.contains(QLatin1String(k.kind)))
            lost << QCoreApplication::translate("FileFormat", k.name);
    // Two lines at most, one for each list that has names. With neither, the join gives the empty
    // string that tells the caller there is nothing to warn of.
    QStringList lines;
    if (!names.isEmpty())
        lines << QCoreApplication::translate("FileFormat",
                                             "Drawn otherwise than the source SVG file says, and written as drawn: %1")
                     .arg(names.join(QStringLiteral(", ")));
    if (!lost.isEmpty())
        lines << QCoreApplication::translate("FileFormat",
                                             "Drawn as the source SVG file says, but only an SVG file keeps: %1")
                     .arg(lost.join(QStringLiteral(", ")));
    return lines.join(QLatin1Char('\n'));
}

} // namespace Zorpa::Document::FileFormat
