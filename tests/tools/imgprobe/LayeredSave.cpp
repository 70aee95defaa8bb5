// imgprobe composite OUT.zorpa (or OUT.psd, OUT.psb): the document itself
// through the format manager's layered save (feature check, options, layer
// records), as the window saves a layered document. PSD and PSB files keep
// text and shapes layers editable (the format's editable-layers option);
// what the file cannot keep of the layers and of the saved selections is
// printed as a warning.
#include "LayeredSave.h"

#include "document/Selection.h"
#include "fileformat/psd/FileFormatPSD.h"
#include "fileformat/psd/FileSaveOptionsPSD.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>

using namespace Zorpa::Document::FileFormat;

namespace ImgProbe {

bool IsLayeredOutput(const QString& path)
{
    for (const char* ending : {".zorpa", ".psd", ".psb"})
        if (path.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return true;
    return false;
}

int SaveLayeredDocument(FileFormatManager& manager, const Zorpa::Document::DocumentData::ptr_t& doc,
                        const Zorpa::DataStorage::PixelPlane& composite, const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    const unsigned side = unsigned(std::max(composite.Width(), composite.Height()));
    FileFormatBase* format = manager.FindFormat(suffix, 1, side, true);
    if (!format) {
        std::fprintf(stderr, "imgprobe: no registered format saves %s files of %u pixels on a side\n",
                     qUtf8Printable(suffix), side);
        return 1;
    }
    if (dynamic_cast<FileFormatPSD*>(format))
        format->OptionWord |= FileFormatPSD::kOptionEditableLayers;
    DocumentStateList states;
    states.entries.push_back({doc});
    states.current = 0;
    SaveOptionsPtr options = manager.CreateSaveOptionsForLayers(path, states, composite, QStringLiteral("imgprobe"));
    if (!options || !options->Format) {
        const QString error = manager.GetLastError();
        std::fprintf(
            stderr, "imgprobe: %s\n",
            qUtf8Printable(error.isEmpty() ? QStringLiteral("the %1 format made no save options").arg(suffix) : error));
        return 1;
    }
    if (const auto* psd = dynamic_cast<const FileSaveOptionsPSD*>(options.get())) {
        const QString lost = psd->LostLayersText();
        if (!lost.isEmpty())
            std::fprintf(stderr, "imgprobe: warning: %s\n", qUtf8Printable(lost));
    }
    // The saved selections a format without them drops.
    if (options->Lost & kLostSelections) {
        QStringList names;
        for (const auto& selection : doc->Selections())
            if (selection)
                names << QStringLiteral("'%1'").arg(selection->Name());
        std::fprintf(stderr, "imgprobe: warning: Saved selections the file does not keep: %s\n",
                     qUtf8Printable(names.join(QStringLiteral(", "))));
    }
    if (!manager.Save(options, nullptr)) {
        std::fprintf(stderr, "imgprobe: %s\n", qUtf8Printable(manager.GetLastError()));
        return 1;
    }
    return 0;
}

} // namespace ImgProbe
