// A progress object that also hears of the rows of a picture being loaded
// that already hold their final samples, so that its owner can pass them on
// (write them out, show them) while the reader decodes the rest.
//
// A reader that fills its plane from the top down and changes none of it
// afterwards (the JPEG reader of a picture that needs no turning) calls
// RowsFinal from its reading thread each time more rows are final, and
// PlaneLeft before the plane it named changes or goes away, on every way
// out. Between the two the owner may read the named rows of that plane from
// any thread, while the reader writes the rows below them. After a
// successful load the loaded plane holds the same samples; a reader that
// streams nothing leaves the whole plane to be read after the load.
#pragma once

#include "datastorage/Progress.h"

namespace Zorpa::DataStorage {
class PixelPlane;
}

namespace Zorpa::Document::FileFormat {

class PlaneRowsProgress : public DataStorage::ProgressData
{
public:
    // Rows [0, rows) of plane are final; rows grows from call to call. Must
    // return quickly: the reader waits meanwhile.
    virtual void RowsFinal(const DataStorage::PixelPlane& plane, int rows) = 0;
    // No read of the plane named by RowsFinal may run once this returns.
    virtual void PlaneLeft() = 0;
};

} // namespace Zorpa::Document::FileFormat
