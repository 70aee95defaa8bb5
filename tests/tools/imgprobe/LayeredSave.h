// Saving the document of imgprobe composite itself, with its layers, when
// OUT has the extension of a layered format (".zorpa", ".psd", ".psb"; PSD
// and PSB keep text and shapes editable).
#pragma once

#include "document/DocumentData.h"
#include "fileformat/FileFormatManager.h"

#include <QString>

namespace ImgProbe {

// Whether the path names a layered format's file.
bool IsLayeredOutput(const QString& path);
// Saves the document with its composite; 0, or 1 with the error printed.
int SaveLayeredDocument(Zorpa::Document::FileFormat::FileFormatManager& manager,
                        const Zorpa::Document::DocumentData::ptr_t& doc,
                        const Zorpa::DataStorage::PixelPlane& composite, const QString& path);

} // namespace ImgProbe
