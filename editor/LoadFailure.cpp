#include "editor/LoadFailure.h"

#include "core/RegularFile.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/svg/SvgNotDrawn.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace Zorpa::Editor {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("PluginUI", text); }

// Whether the reader of the file's extension takes its signature: the file
// is of that type, so a failed load means damaged data.
bool OfItsType(QFile& file, const QString& suffix, Document::FileFormat::FileFormatManager& manager)
{
    Document::FileFormat::FileFormatBase* format = manager.FindFormat(suffix, 0, 0, true);
    if (!format || !file.seek(0))
        return false;
    try {
        return format->CheckSignature(&file);
    } catch (...) {
        return false;
    }
}

QString Quoted(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return QStringLiteral("\u201c%1\u201d").arg(name.isEmpty() ? path : name);
}

} // namespace

QString QuotedNames(const QStringList& names)
{
    QStringList quoted;
    for (const QString& n : names)
        quoted << QStringLiteral("'%1'").arg(n);
    return quoted.join(QStringLiteral(", "));
}

QString IncompleteFileText(const QString& path)
{
    return Tr("%1 is damaged: its data ends before the picture does. What could be read is shown; the rest of the "
              "picture is made up (grey or coarse). Save the result under another name to keep the file as it is.")
        .arg(Quoted(path));
}

QString IncompleteLaterPartsText(const QString& path)
{
    return Tr("%1 is damaged: its data ends after the picture shown, which is whole, and a later page or the "
              "transparency mask that followed it is lost. Save the result under another name to keep the file as it "
              "is.")
        .arg(Quoted(path));
}

QString SavedSelectionsNotKeptText(const QString& path, const QStringList& names)
{
    return Tr("%1 holds saved selections that the picture in the window does not: %2. A save keeps them only "
              "where it keeps the file's layers, in the program's own documents.")
        .arg(Quoted(path), QuotedNames(names));
}

QString DocPathsNotKeptText(const QString& path, const QStringList& names)
{
    return Tr("%1 holds paths that the picture in the window does not: %2. A save keeps them only where it keeps "
              "the file's layers, in the program's own documents and in PSD and PSB files.")
        .arg(Quoted(path), QuotedNames(names));
}

QString NotDrawnPartsText(const QString& path, const QStringList& kinds)
{
    using namespace Document::FileFormat;
    // The hint's names in the order the reader lists them; a name the
    // window does not know is shown as it stands.
    const std::pair<const char*, const char*> kNames[] = {
        {kSvgClipPaths, QT_TRANSLATE_NOOP("PluginUI", "clip paths")},
        {kSvgMasks, QT_TRANSLATE_NOOP("PluginUI", "masks")},
        {kSvgFilters, QT_TRANSLATE_NOOP("PluginUI", "filters")},
        {kSvgPatterns, QT_TRANSLATE_NOOP("PluginUI", "pattern fills")},
        {kSvgMarkers, QT_TRANSLATE_NOOP("PluginUI", "markers")},
        {kSvgDashArrays, QT_TRANSLATE_NOOP("PluginUI", "dashed strokes")},
        {kSvgFocalPoints, QT_TRANSLATE_NOOP("PluginUI", "focal points of radial gradients")},
        {kSvgSpreadMethods, QT_TRANSLATE_NOOP("PluginUI", "gradients that repeat or reflect (spread methods)")},
    };
    QStringList names;
    for (const QString& kind : kinds) {
        QString name = kind;
        bool known = false;
        for (const auto& [key, text] : kNames)
            if (kind == QLatin1String(key)) {
                name = Tr(text);
                known = true;
            }
        // The kinds the layers hold otherwise are named by the reader.
        if (!known)
            name = SvgDrawnOtherwiseName(kind);
        names << name;
    }
    return Tr("%1 holds parts that the program does not draw: %2. The picture differs from what other programs "
              "show there, and a save keeps it as it is shown here.")
        .arg(Quoted(path), names.join(QStringLiteral(", ")));
}

QString SkippedPicturesText(const QString& path, const QStringList& links)
{
    QStringList quoted;
    // The reader's list ends in an ellipsis when it names only the first.
    for (const QString& link : links)
        quoted << (link == QStringLiteral("\u2026") ? link : QStringLiteral("'%1'").arg(link));
    return Tr("%1 links to pictures that were not read: %2. Only PNG and JPEG files in the SVG file's folder or "
              "below it are read (no absolute paths, network addresses, pipes or devices); the picture lacks "
              "them, and a save does not keep them.")
        .arg(Quoted(path), quoted.join(QStringLiteral(", ")));
}

QString ReplaceIncompleteFileQuestion(const QString& path)
{
    return Tr("%1 opened damaged, with part of the picture made up. Replace the file with this result?")
        .arg(Quoted(path));
}

QString ReplaceLaterPartsFileQuestion(const QString& path)
{
    return Tr("%1 opened damaged: its picture is whole, but a later page or the transparency mask is lost, and the "
              "result keeps only the picture. Replace the file with this result?")
        .arg(Quoted(path));
}

QString LoadFailureText(const QString& path, const Document::FileFormat::FormatFailure& failure,
                        Document::FileFormat::FileFormatManager& manager)
{
    using Document::FileFormat::ErrorKind;
    const QString& error = failure.Text();
    const auto damaged = [&error] {
        QString text = Tr("The file is damaged or incomplete.");
        if (!error.isEmpty())
            text += QLatin1Char('\n') + Tr("Reader's report: %1").arg(error);
        return text;
    };
    const QFileInfo fi(path);
    const QString name = QStringLiteral("\u201c%1\u201d").arg(fi.fileName().isEmpty() ? path : fi.fileName());
    const QString where = QDir::toNativeSeparators(fi.absolutePath());
    QString why;
    if (!fi.exists()) {
        why = Tr("The file does not exist.");
    } else if (fi.isDir()) {
        why = Tr("This is a folder, not a picture.");
    } else {
        // A pipe is never opened for good: it would hold the window until
        // someone writes to it.
        QFile file;
        QString cannot;
        OpenRefusal refusal = OpenRefusal::None;
        if (!OpenRegularFile(file, path, QIODevice::ReadOnly, &cannot, &refusal)) {
            why = refusal == OpenRefusal::NotAFileOfData ? Tr("This is a pipe, device or socket, not a picture.")
                                                         : Tr("The file cannot be read: %1").arg(cannot);
        } else if (fi.size() == 0) {
            why = Tr("The file is empty.");
        } else if (file.read(5) == "%PDF-") {
            why = Tr("PDF documents are written by the program, not read.");
        } else if (failure.Kind() == ErrorKind::OverLimit) {
            // A valid file refused for its size: the reader's report names
            // the limit it passes.
            why = Tr("Reader's report: %1").arg(error);
        } else if (failure.Kind() == ErrorKind::Damaged) {
            // A reader knew the data as its own and found it damaged (a cut
            // file ends before the part that tells its type for sure).
            why = damaged();
        } else if (failure.Kind() == ErrorKind::ReadError) {
            why = Tr("The file cannot be read: %1").arg(error);
        } else if (OfItsType(file, fi.suffix(), manager)) {
            // A failure of no telling kind from a file of its extension's
            // type: its data is what is wrong.
            why = damaged();
        } else {
            // No reader of its type knows it; what the others made of it
            // says nothing to the user.
            why = Tr("It is not a picture of a type the program reads.");
        }
    }
    return Tr("%1 cannot be opened (in %2).").arg(name, where) + QLatin1Char('\n') + why;
}

} // namespace Zorpa::Editor
