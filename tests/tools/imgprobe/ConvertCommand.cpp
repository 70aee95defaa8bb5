// imgprobe convert: load IN and save OUT through the format of OUT's
// extension (see imgprobe.cpp). With --layers the document IN opens as is
// saved with its layers (a layered format's layer records), over the
// composite of those layers; PSD and PSB text and shapes layers are read
// and written editable. It runs in imgprobe-effects: the saves make
// thumbnails (the JPEG's EXIF thumbnail, the TIFF's second page), which
// need the painting library that imgprobe does not load.
#include "ConvertCommand.h"

#include "PamTestFormat.h"
#include "QuickExit.h"

#include "core/SettingsMap.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/psd/FileFormatPSD.h"
#include "fileformat/psd/FileSaveOptionsPSD.h"
#include "fileformat/svg/FileFormatSVG.h"

#include <QThread>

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

} // namespace

int ImgProbe::RunConvertCommand(const QStringList& args, bool testFormat, bool allFormats)
{
    QStringList rest = args;
    const bool layered = !rest.isEmpty() && rest.front() == QLatin1String("--layers");
    if (layered)
        rest.removeFirst();
    if (rest.size() < 2) {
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
        for (FileFormatBase* f : manager.Formats())
            if (f && (qstrcmp(f->GetShortName(), "psd") == 0 || qstrcmp(f->GetShortName(), "psb") == 0))
                f->OptionWord |= FileFormatPSD::kOptionEditableLayers;
    DataStorage::PixelPlane plane;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    if (!manager.LoadPlane(in, plane, meta, nullptr, nullptr))
        return failWith(manager.GetLastError());
    DocumentStateList states;
    if (layered) {
        LoadedDocumentList documents;
        if (!manager.LoadData(in, documents, nullptr) || documents.empty())
            return failWith(manager.GetLastError());
        states.entries.push_back(DocumentStateEntry{documents.front().document});
        // The file's flat picture is the composite of the layers it keeps,
        // as in the window, whose layered save's picture is what it shows:
        // IN's own flat picture may be lossy where the layers are not (a
        // PSD's merged image holds colours matted with white in 8 bits,
        // which come back several levels off where the alpha is low). A
        // workspace names and validates the layers it shows: it gets a
        // document of its own.
        LoadedDocumentList shown;
        if (!manager.LoadData(in, shown, nullptr) || shown.empty())
            return failWith(manager.GetLastError());
        Zorpa::Document::WorkSpace ws(int(QThread::NormalPriority), false);
        ws.SetDocuments({{shown.front().document, QStringLiteral("convert")}}, -1, QStringLiteral("convert"), false);
        plane = DataStorage::PixelPlane(ws.CompositeImage(Zorpa::Document::Detail::kValidateSync));
    }
    auto makeOptions = [&] {
        return layered ? manager.CreateSaveOptionsForLayers(outPath, states, plane, QString())
                       : manager.CreateSaveOptions(outPath, plane, meta, QString());
    };
    SaveOptionsPtr options = makeOptions();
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
    QString lost;
    if (const auto* psd = dynamic_cast<const FileSaveOptionsPSD*>(options.get()))
        lost = psd->LostLayersText();
    else if (const auto* svg = dynamic_cast<const FileSaveOptionsSVG*>(options.get()))
        lost = svg->LostLayersText();
    if (!lost.isEmpty())
        std::fprintf(stderr, "imgprobe: warning: %s\n", qUtf8Printable(lost));
    if (!manager.Save(options, nullptr))
        return failWith(manager.GetLastError());
    if (const auto* svg = dynamic_cast<const FileSaveOptionsSVG*>(options.get()))
        if (!svg->PictureFilesText().isEmpty())
            std::fprintf(stderr, "imgprobe: note: %s\n", qUtf8Printable(svg->PictureFilesText()));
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
