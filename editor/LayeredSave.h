// The window's save of a result into a layered document: when the window's
// picture came from a layered document and the result is saved in the
// native document format, the file keeps every layer of that document and
// gets the result as a new layer on top of them, so the saved composite is
// the result and nothing of the document is lost.
#pragma once

#include "datastorage/PixelPlane.h"
#include "fileformat/FileFormatBase.h"

#include <QString>

namespace Zorpa::Document::FileFormat {
class FileFormatManager;
}

namespace Zorpa::Editor {

// The document of sourcePath (read again through the manager) with result
// added on top as a raster layer named layerName; no entries when the source
// is not a layered document (a single raster layer, or a file without
// layers), does not read, or differs from the result in size, colour model
// or sample type.
Document::FileFormat::DocumentStateList LayeredResultDocument(Document::FileFormat::FileFormatManager& manager,
                                                              const QString& sourcePath,
                                                              const DataStorage::PixelPlane& result,
                                                              const QString& layerName);

// Whether options save the native document format (the format that keeps
// every layer kind).
bool SavesLayeredDocument(const Document::FileFormat::SaveOptionsPtr& options);

} // namespace Zorpa::Editor
