// imgprobe composite OUT.zorpa (or OUT.psd, OUT.psb): the document itself
// through the format manager, with its layers attached. PSD and PSB files
// keep text and shapes layers editable (the format's editable-layers
// option).
#include "LayeredSave.h"

#include "fileformat/psd/FileFormatPSD.h"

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
    SaveOptionsPtr options = manager.CreateSaveOptions(path, composite, doc->Meta(), QStringLiteral("imgprobe"));
    if (!options || !options->Format) {
        std::fprintf(stderr, "%s\n", qPrintable(manager.GetLastError()));
        return 1;
    }
    if (path.endsWith(QLatin1String(".psd"), Qt::CaseInsensitive) ||
        path.endsWith(QLatin1String(".psb"), Qt::CaseInsensitive))
        options->Format->OptionWord |= FileFormatPSD::kOptionEditableLayers;
    DocumentStateList states;
    states.entries.push_back({doc});
    states.current = 0;
    options->Format->AttachLayers(options, states, composite);
    if (!manager.Save(options, nullptr)) {
        std::fprintf(stderr, "%s\n", qPrintable(manager.GetLastError()));
        return 1;
    }
    return 0;
}

} // namespace ImgProbe
