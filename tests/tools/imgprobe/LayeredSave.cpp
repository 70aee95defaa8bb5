// imgprobe composite OUT.zorpa: the document itself through the format
// manager, with its layers attached.
#include "LayeredSave.h"

#include <cstdio>

using namespace Zorpa::Document::FileFormat;

namespace ImgProbe {

bool IsLayeredOutput(const QString& path) { return path.endsWith(QLatin1String(".zorpa"), Qt::CaseInsensitive); }

int SaveLayeredDocument(FileFormatManager& manager, const Zorpa::Document::DocumentData::ptr_t& doc,
                        const Zorpa::DataStorage::PixelPlane& composite, const QString& path)
{
    SaveOptionsPtr options = manager.CreateSaveOptions(path, composite, doc->Meta(), QStringLiteral("imgprobe"));
    if (!options || !options->Format) {
        std::fprintf(stderr, "%s\n", qPrintable(manager.GetLastError()));
        return 1;
    }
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
