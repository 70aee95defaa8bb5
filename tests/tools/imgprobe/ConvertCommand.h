// imgprobe convert [--layers] IN OUT [key=value ...]
#pragma once

#include <QStringList>

namespace Zorpa::DataStorage {
class PixelPlane;
}
namespace Zorpa::Document::FileFormat {
class FileFormatManager;
struct DocumentStateList;
class FileSaveOptionsBase;
} // namespace Zorpa::Document::FileFormat

namespace ImgProbe {
// The parts of a conversion that only imgprobe-effects links
// (ConvertLayers.cpp): the layered load composites the layers through a
// workspace, which brings the application object's and the widget code,
// and the texts of what a save loses come from the PSD and SVG options,
// which bring text layout and painting.
struct LayeredParts
{
    // The documents of IN for a layered save (states) and their composite
    // (plane); false when the manager could not load them (its error says
    // why).
    bool (*load)(Zorpa::Document::FileFormat::FileFormatManager& manager, const QString& in,
                 Zorpa::Document::FileFormat::DocumentStateList& states, Zorpa::DataStorage::PixelPlane& plane);
    // What the file cannot hold of the layers; empty when it keeps them all.
    QString (*lostText)(const Zorpa::Document::FileFormat::FileSaveOptionsBase& options);
    // The picture files a save wrote beside the file; empty for none.
    QString (*pictureFilesText)(const Zorpa::Document::FileFormat::FileSaveOptionsBase& options);
    // The PSD and PSB formats of the manager read and write text and shapes
    // layers editable.
    void (*editableLayers)(Zorpa::Document::FileFormat::FileFormatManager& manager);
};
extern const LayeredParts kLayeredParts;

// args: [--layers] IN OUT and the key=value pairs; --layers needs layered.
// Returns the process exit code. With handOver (a program without the
// effects and widget libraries), a conversion from or to a format such a
// program does not convert as the full one, or one whose load fails, is
// handed to the full program: handOver's return value is returned (it
// returns only when that program cannot run).
int RunConvertCommand(const QStringList& args, bool testFormat, bool allFormats, const LayeredParts* layered,
                      int (*handOver)() = nullptr);
} // namespace ImgProbe
