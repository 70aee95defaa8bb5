// The keys of blend modes as a PSD writer stores them: the four-character
// code of layer records and "lsct" blocks, and the enumeration value of
// descriptors ("BlnM"). Both answer "norm" / "Nrml" for modes the file has
// no key for (Normal, Linear Height, Height and unknown ids).
#pragma once

#include "document/DocumentPaths.h"

#include <QByteArray>

#include <cstdint>

namespace Zorpa::Document::FileFormat {

// The matrix that places a document path's held paths in the document.
ProjectiveMatrix PathPlacement(const DocPath::sDataHolder& data);

uint32_t LayerBlendKey(int32_t mode);
QByteArray BlendModeKey(int32_t mode);

} // namespace Zorpa::Document::FileFormat
