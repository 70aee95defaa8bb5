// imgprobe convert: load IN and save OUT through the format of OUT's
// extension (see imgprobe.cpp). With --layers the document IN opens as is
// saved with its layers (a layered format's layer records), over the
// composite of those layers; PSD and PSB text and shapes layers are read
// and written editable. It runs in imgprobe-convert (flat conversions of the
// formats LeanFormat names) and imgprobe-effects (the others): the saves
// make thumbnails (the JPEG's EXIF thumbnail, the TIFF's second page), which
// need the painting library that imgprobe does not load.
#include "ConvertCommand.h"

#include "LoadHints.h"
#include "PamTestFormat.h"
#include "QuickExit.h"

#include "core/SettingsMap.h"
#include "document/DocumentData.h"
#include "document/DocumentPaths.h"
#include "document/Selection.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/svg/SvgNotDrawn.h"

#include <cstdio>

#include <unistd.h>

using namespace Zorpa;
using namespace Zorpa::Document::FileFormat;

namespace {

int failWith(const QString& text)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    return 1;
}

// The formats whose load makes a flat picture and whose save writes one
// with no effect, adjustment or text layer on the way: a program without
// the effects and widget libraries converts them as imgprobe-effects does.
bool LeanFormat(const QString& shortName)
{
    static const char* const kNames[] = {"bmp", "tga", "png", "jpg", "webp", "tif", "hdr", "pam"};
    for (const char* name : kNames)
        if (shortName == QLatin1String(name))
            return true;
    return false;
}

// Whether every format that the extension of the target names is one of
// LeanFormat's (false when none does).
bool LeanTarget(const FileFormatManager& manager, const QString& target)
{
    const int dot = target.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? target : target.mid(dot + 1);
    bool named = false;
    for (const FileFormatManager::FormatEntry& e : manager.Extensions())
        if (e.format && e.extension.compare(extension, Qt::CaseInsensitive) == 0) {
            if (!LeanFormat(QString::fromUtf8(e.format->GetShortName())))
                return false;
            named = true;
        }
    return named;
}

// The saved selections of IN that the save of options drops, quoted:
// those of the layered document (states) when the format holds none, or
// for a flat save those the flat read named in its load hints (a PSD's
// saved channels, a native document's selections).
QStringList DroppedSelections(const MetaDataPtr& meta, const DocumentStateList* states,
                              const FileSaveOptionsBase& options)
{
    QStringList names;
    if (states) {
        const Zorpa::Document::DocumentData::ptr_t doc = states->Current();
        if (doc && (options.Lost & kLostSelections))
            for (const auto& selection : doc->Selections())
                if (selection)
                    names << selection->Name();
    } else if (const auto& hints =
                   meta ? meta->GetSection("/TMP/FileHints") : Zorpa::Document::MetaData::SectionPtr()) {
        names = hints->GetValue(kSavedChannelsKey).toStringList();
    }
    for (QString& name : names)
        name = QStringLiteral("'%1'").arg(name);
    return names;
}

// The document paths of IN that the save of options drops, quoted: those
// of the layered document (states) when the format or the options keep
// none, or for a flat save those the flat read named in its load hints. A
// layered SVG save names them among its own losses (the layers' warning).
QStringList DroppedPaths(const MetaDataPtr& meta, const DocumentStateList* states, const FileSaveOptionsBase& options)
{
    QStringList names;
    if (states) {
        const Zorpa::Document::DocumentData::ptr_t doc = states->Current();
        const bool svg = options.Format && qstrcmp(options.Format->GetShortName(), "svg") == 0;
        if (doc && (options.Lost & kLostPaths) && !svg)
            for (const auto& path : doc->Paths())
                if (path)
                    names << (path->Name().isEmpty() ? TextWorkPath() : path->Name());
    } else if (const auto& hints =
                   meta ? meta->GetSection("/TMP/FileHints") : Zorpa::Document::MetaData::SectionPtr()) {
        names = hints->GetValue(kDocPathsKey).toStringList();
    }
    for (QString& name : names)
        name = QStringLiteral("'%1'").arg(name);
    return names;
}

} // namespace

int ImgProbe::RunConvertCommand(const QStringList& args, bool testFormat, bool allFormats, const LayeredParts* parts,
                                int (*handOver)())
{
    QStringList rest = args;
    const bool layered = !rest.isEmpty() && rest.front() == QLatin1String("--layers");
    if (layered)
        rest.removeFirst();
    if (rest.size() < 2 || (layered && !parts)) {
        std::fprintf(stderr, "usage: imgprobe convert [--layers] IN OUT [key=value ...]\n");
        return 2;
    }
    const QString& in = rest[0];
    const QString& outPath = rest[1];
    const QStringList pairs = rest.mid(2);
    SettingsMap store;
    FileSaveOptionsBase::SetFallbackSettingsStore(&store);
    FileFormatManager manager;
    manager.SetQuiet(true);
    if (allFormats)
        manager.RegisterFormats(kOptionalFormatGroups);
    if (testFormat)
        manager.AddFormat(new Testing::FileFormatPAM());
    // A layered conversion reads and writes PSD text and shapes layers as
    // editable text and vectors, as the window's layered save does.
    if (layered)
        parts->editableLayers(manager);
    // The lean program reads the header first: a file of another format,
    // or one it cannot tell, goes to the full program before anything is
    // loaded. A failed load goes there too, which then says why.
    if (handOver) {
        if (!LeanTarget(manager, outPath))
            return handOver();
        FileFormatBase::ImageInfo header;
        if (!manager.GetImageInfo(in, header) || !LeanFormat(manager.GetLastLoadedFormat()))
            return handOver();
    }
    DataStorage::PixelPlane plane;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    if (!manager.LoadPlane(in, plane, meta, nullptr, nullptr)) {
        if (handOver)
            return handOver();
        return failWith(manager.GetLastError());
    }
    if (handOver && !LeanFormat(manager.GetLastLoadedFormat()))
        return handOver();
    DocumentStateList states;
    if (layered && !parts->load(manager, in, states, plane))
        return failWith(manager.GetLastError());
    // What the open named, as the window says it: of the layered load when
    // the layers are converted.
    const Zorpa::Document::DocumentData::ptr_t opened = layered ? states.Current() : nullptr;
    ImgProbe::PrintLoadHints(in, opened && opened->Meta() ? opened->Meta() : meta);
    auto makeOptions = [&] {
        return layered ? manager.CreateSaveOptionsForLayers(outPath, states, plane, QString())
                       : manager.CreateSaveOptions(outPath, plane, meta, QString());
    };
    SaveOptionsPtr options = makeOptions();
    if (handOver && !(options && options->Format && LeanFormat(QString::fromUtf8(options->Format->GetShortName()))))
        return handOver();
    if (!options)
        return failWith(QStringLiteral("no format saves %1").arg(outPath));
    if (!pairs.isEmpty()) {
        // The options read their choices from their settings group when they
        // are made: store the values there, then make them again.
        QString key = options->SettingsKey;
        if (key.isEmpty())
            key = QString::fromUtf8(options->Format->GetShortName()).toUpper();
        const QString root = options->GetGroupName();
        options = SaveOptionsPtr(); // writes its own choices back first
        // The keys the format's options wrote back are the ones it knows: a
        // mistyped key would otherwise be stored and silently ignored.
        QStringList known;
        for (const QString& k : store.allKeys())
            if (k.startsWith(root + QLatin1Char('/')))
                known << k.mid(root.size() + 1);
        known.sort();
        const QString ownPrefix = key + QLatin1Char('/');
        for (const QString& pair : pairs) {
            const int eq = pair.indexOf(QLatin1Char('='));
            if (eq <= 0)
                return failWith(QStringLiteral("bad option %1 (key=value)").arg(pair));
            const QString name = pair.left(eq);
            const QString value = pair.mid(eq + 1);
            const QString relative = name.contains(QLatin1Char('/')) ? name : ownPrefix + name;
            if (!known.contains(relative)) {
                QStringList names;
                for (const QString& k : known)
                    names << (k.startsWith(ownPrefix) ? k.mid(ownPrefix.size()) : k);
                return failWith(QStringLiteral("unknown option %1; the format knows: %2")
                                    .arg(name, names.join(QStringLiteral(", "))));
            }
            const QString full = root + QLatin1Char('/') + relative;
            QVariant v = value;
            if (value == QLatin1String("true") || value == QLatin1String("false"))
                v = value == QLatin1String("true");
            else {
                bool isInt = false;
                const int n = value.toInt(&isInt);
                if (isInt)
                    v = n;
            }
            store.setValue(full, v);
        }
        options = makeOptions();
        if (!options)
            return failWith(QStringLiteral("no format saves %1").arg(outPath));
    }
    // What the file cannot hold of the layers, as the window's save warns.
    const QString lost = parts ? parts->lostText(*options) : QString();
    if (!lost.isEmpty())
        std::fprintf(stderr, "imgprobe: warning: %s\n", qUtf8Printable(lost));
    // And what an SVG source's layers hold otherwise than its file says,
    // which the layers written keep as they hold it.
    if (const Zorpa::Document::DocumentData::ptr_t doc =
            layered ? states.Current() : Zorpa::Document::DocumentData::ptr_t())
        if (const QString otherwise = SvgDrawnOtherwiseSaveText(
                doc->Meta(), options->Format ? QString::fromLatin1(options->Format->GetShortName()) : QString());
            !otherwise.isEmpty())
            for (const QString& line : otherwise.split(QLatin1Char('\n')))
                std::fprintf(stderr, "imgprobe: warning: %s\n", qUtf8Printable(line));
    // And the saved selections it drops, as the window's save names them: a
    // layered save into a format without selections, or any flat one.
    const QStringList dropped = DroppedSelections(meta, layered ? &states : nullptr, *options);
    if (!dropped.isEmpty())
        std::fprintf(stderr, "imgprobe: warning: Saved selections the file does not keep: %s\n",
                     qUtf8Printable(dropped.join(QStringLiteral(", "))));
    const QStringList droppedPaths = DroppedPaths(meta, layered ? &states : nullptr, *options);
    if (!droppedPaths.isEmpty())
        std::fprintf(stderr, "imgprobe: warning: Paths the file does not keep: %s\n",
                     qUtf8Printable(droppedPaths.join(QStringLiteral(", "))));
    if (!manager.Save(options, nullptr))
        return failWith(manager.GetLastError());
    if (const QString pictures = parts ? parts->pictureFilesText(*options) : QString(); !pictures.isEmpty())
        std::fprintf(stderr, "imgprobe: note: %s\n", qUtf8Printable(pictures));
    if (kQuickExit) {
        // The file is in place and nothing else this process does shows:
        // the end of the process gives the planes back at once.
        std::fflush(nullptr);
        ::_exit(0);
    }
    options = SaveOptionsPtr();
    FileSaveOptionsBase::SetFallbackSettingsStore(nullptr);
    return 0;
}
