// Gradient library documents ("*.gradlib" and the installed
// "gradient.presets"): an XML root "GradientLibrary" holding one "Gradient"
// element (attributes "Name", "Id", "Smooth") per entry, each holding one
// "Point" element (attributes "Position", "ColorEnabled", "OpacityEnabled",
// "Opacity", "Color" as "r;g;b") per stop.
//
// Library files travel between installations and users: the reader treats
// them as hostile. It reads the whole document before anything is handed on,
// so a caller that replaces its library only on success never loses entries
// to a damaged file. Every gradient it returns is one the editors can show:
// at least two stops, finite numbers clamped to their ranges, stops in
// ascending order, a bounded count of stops and entries.
#pragma once

#include "document/analysis/GradientData.h"

#include <QString>

#include <vector>

class QIODevice;
class QXmlStreamReader;
class QXmlStreamWriter;

namespace Zorpa::GUI {

struct GradientFileEntry
{
    int id = 0;
    QString name;
    Document::GradientData gradient;
};

// Bounds on what one document may hold.
struct GradientFileLimits
{
    qint64 maxBytes = 32 * 1024 * 1024;
    int maxEntries = 10000;
    int maxStops = 512;
    // Ids beyond this are dropped: the library counts ids upwards from the
    // highest one it holds.
    int maxId = 99999999;
};

struct GradientFileResult
{
    bool ok = false;
    QString error; // empty on success
    // Gradient elements dropped as unusable (too few stops, non-finite numbers,
    // an id out of range, past the entry limit).
    int skipped = 0;
};

// Reads a whole library document. Entries come in document order; on a
// document error (not XML, cut off, over a limit) ok is false, error says
// what, and entries is left empty.
GradientFileResult ReadGradientLibrary(QIODevice& device, std::vector<GradientFileEntry>& entries,
                                       const GradientFileLimits& limits = GradientFileLimits());
// The same for a file; an unopenable file gives the system's error text.
GradientFileResult ReadGradientLibraryFile(const QString& path, std::vector<GradientFileEntry>& entries,
                                           const GradientFileLimits& limits = GradientFileLimits());

// Reads the "Point" elements of the "Gradient" element the reader stands on,
// up to its end element, and the "Smooth" attribute. Returns false when the
// gradient is unusable (fewer than two stops, a non-finite number, more stops
// than the limit) or the document ends or fails inside it; gradient is then
// unspecified.
bool ReadGradientElement(QXmlStreamReader& reader, Document::GradientData& gradient,
                         const GradientFileLimits& limits = GradientFileLimits());

// Writes "Smooth" and the "Point" elements into the open "Gradient" element.
void WriteGradientElement(QXmlStreamWriter& writer, const Document::GradientData& gradient);

// Writes a complete document with the entries in the given order.
bool WriteGradientLibrary(QIODevice& device, const std::vector<GradientFileEntry>& entries);

// The text of a stop position: at most six significant digits.
QString GradientPositionText(float position);

} // namespace Zorpa::GUI
