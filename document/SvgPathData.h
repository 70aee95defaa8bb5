// SVG path data ("M 10 10 L 90 10 A 40 40 0 0 1 10 50 Z") into a vector
// path: every command of the path grammar, absolute and relative, with
// implicit repetition, reflected control points of the smooth forms and
// elliptical arcs as cubic pieces of at most a quarter turn. Used by the
// composite probe's shape items; small enough for any reader of SVG to use.
#pragma once

#include "document/VPath.h"

#include <QString>

namespace Zorpa::Document {

// Appends the path data's subpaths to `path` (a "Z" closes its subpath with
// a line back to its start when it ends elsewhere). False, with a message
// naming the offset, at the first error; what was parsed before it stays in
// the path, as SVG renders a path up to its first error. Data longer than a
// million characters is refused.
bool ParseSvgPathData(const QString& data, DataStorage::VPath& path, QString* error);

} // namespace Zorpa::Document
