// The host of the editor window when it runs inside the plug-in engine: the
// window takes its picture from the host's document instead of a file and
// hands its result back into it instead of saving. The engine implements it
// over the host's filter record.
#pragma once

#include <QRect>
#include <QString>

#include <cstdint>

class DataUtils;

namespace Zorpa::DataStorage {
class PixelPlane;
}

class EditorHost
{
public:
    virtual ~EditorHost() = default;
    // The document's title as the host names it (empty when it says nothing).
    virtual QString DocumentTitle() = 0;
    // The host's picture of the filtered area into data's source image;
    // area becomes the rectangle of the document it came from. False when
    // the host gave no picture.
    virtual bool LoadSource(DataUtils& data, QRect& area) = 0;
    // Every channel of the result into the host's document at area, in
    // ascending channel order; false at the first channel that failed.
    virtual bool WriteResult(const Zorpa::DataStorage::PixelPlane& result, const QRect& area) = 0;
};
