// The window's text for a picture that does not open: which file, and what is
// wrong with it in the window's language (missing, unreadable, of no type the
// program reads, or damaged, with the reader's own detail).
#pragma once

#include "fileformat/FileFormatError.h"

#include <QString>
#include <QStringList>

namespace Zorpa::Document::FileFormat {
class FileFormatManager;
}

namespace Zorpa::Editor {

// The names of a list as the window's texts quote them: 'a', 'b'.
QString QuotedNames(const QStringList& names);

// path: the file that was to be opened; error: the format manager's last
// failure for it (GetLastFailure), whose kind decides what is said;
// manager: the one that tried (for a failure of no telling kind its
// readers judge whether the file is of its extension's type at all).
QString LoadFailureText(const QString& path, const Document::FileFormat::FormatFailure& error,
                        Document::FileFormat::FileFormatManager& manager);

// A picture that opened with part of its data missing (its reader's load
// hint): said when it opens, and asked before a result replaces the file.
QString IncompleteFileText(const QString& path);
// The same for a file whose picture is whole and whose end cut off what
// follows it (a later page, a transparency mask: the load hint
// kLaterPartsLostKey).
QString IncompleteLaterPartsText(const QString& path);
QString ReplaceIncompleteFileQuestion(const QString& path);
QString ReplaceLaterPartsFileQuestion(const QString& path);

// A picture whose file holds saved selections (extra alpha channels) that
// the window's picture does not: said when it opens, with their names.
QString SavedSelectionsNotKeptText(const QString& path, const QStringList& names);

// A picture whose file holds document paths (a PSD's work and saved paths,
// a native document's paths) that the window's picture does not: said when
// it opens, with their names.
QString DocPathsNotKeptText(const QString& path, const QStringList& names);

// A picture of a file with parts that the reader does not draw (an SVG's
// clip paths, masks, filters and so on: the load hint kSvgNotDrawnKey with
// the names of SvgNotDrawn.h): said once when it opens, naming them, since
// the picture and what a save writes of it lack them.
QString NotDrawnPartsText(const QString& path, const QStringList& kinds);

// A picture of an SVG file whose linked pictures were not read (the load
// hint kSvgSkippedPicturesKey with their links): said once when it opens,
// naming them.
QString SkippedPicturesText(const QString& path, const QStringList& links);

} // namespace Zorpa::Editor
