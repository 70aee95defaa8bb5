// Reading and writing gradient library documents.
#include "gui/GradientLibraryFile.h"

#include "core/RegularFile.h"
#include "document/analysis/GradientColor.h"

#include <QColor>
#include <QFile>
#include <QIODevice>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Zorpa::GUI {

using Document::GradientData;

namespace {

// The reader and the writer share these three names, so a renamed element stays readable to both.
// The matching is case-sensitive. The error text in ReadGradientLibrary spells the root name out
// again.
const QString kRoot = QStringLiteral("GradientLibrary");
const QString kGradient = QStringLiteral("Gradient");
const QString kPoint = QStringLiteral("Point");

// An attribute as a number: missing or unreadable text is 0 (as the format
// has always read it); ok is cleared only for a non-finite value, which
// marks the whole gradient unusable.
double Number(const QXmlStreamAttributes& attributes, const QString& name, bool& finite)
{
    // Kept in a named variable because begin and end point into its buffer.
    const QByteArray text = attributes.value(name).toString().trimmed().toLatin1();
    if (text.isEmpty())
        return 0.0;
    // strtod, not QString::toDouble: an overflowing "1e999" must count as
    // non-finite, not as unreadable. The C locale's decimal point is ".".
    const char* begin = text.constData();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // The whole text has to be a number: "50%" stops strtod at the percent sign and reads as 0,
    // not 50.
    if (end != begin + text.size())
        return 0.0;
    if (!std::isfinite(v)) {
        // The flag is only ever cleared, never set back to true, so a caller can pass one flag
        // through many reads and test it once at the end.
        finite = false;
        return 0.0;
    }
    return v;
}

int ClampedInt(double v, int lo, int hi)
{
    if (v <= lo)
        return lo;
    if (v >= hi)
        return hi;
    return int(v); // truncated toward zero, as the format reads integers
}

// "r;g;b": missing parts are 0, parts out of 0..255 are clamped.
QColor ReadColor(const QStringRef& text, bool& finite)
{
    int rgb[3] = {0, 0, 0};
    // "300;12.9" becomes 255, 12, 0: the first part is clamped, the second truncated, the third
    // missing. Parts after the third are ignored.
    const QVector<QStringRef> parts = text.split(QLatin1Char(';'));
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        const QByteArray part = parts[i].trimmed().toLatin1();
        const char* begin = part.constData();
        char* end = nullptr;
        const double v = part.isEmpty() ? 0.0 : std::strtod(begin, &end);
        // For an empty part strtod is not run and end stays null, so emptiness is tested before
        // the pointers are compared.
        const bool read = !part.isEmpty() && end == begin + part.size();
        if (read && !std::isfinite(v))
            finite = false;
        rgb[i] = read && std::isfinite(v) ? ClampedInt(v, 0, 255) : 0;
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

} // namespace

// Six significant digits: a third is written as "0.333333", so a position can come back very
// slightly changed. Tiny values take exponent form, which Number reads as well.
QString GradientPositionText(float position) { return QString::number(double(position), 'g', 6); }

// Expects the reader to stand on the gradient's start tag, since the attributes are gone after the
// next readNext. Unless the XML breaks off, it returns with the reader on the end tag, even when
// it refuses the gradient, so the caller can carry on with the next one. After false, the gradient
// may be partly filled and is to be discarded.
bool ReadGradientElement(QXmlStreamReader& reader, GradientData& gradient, const GradientFileLimits& limits)
{
    bool finite = true;
    gradient.points.clear();
    gradient.smooth = ClampedInt(Number(reader.attributes(), QStringLiteral("Smooth"), finite), 0, 100);
    bool tooMany = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.name() == kGradient)
            break;
        if (token != QXmlStreamReader::StartElement || reader.name() != kPoint)
            continue;
        // Surplus points are passed over without being stored, which bounds the memory while the
        // reader still reaches the end tag. The gradient is then refused as a whole, not
        // shortened.
        if (int(gradient.points.size()) >= limits.maxStops) {
            tooMany = true;
            continue;
        }
        const QXmlStreamAttributes a = reader.attributes();
        GradientData::Point p;
        const double position = Number(a, QStringLiteral("Position"), finite);
        p.position = float(std::clamp(position, 0.0, 1.0));
        // Any non-zero number switches the flag on; a missing attribute or a word such as "true"
        // reads as 0 and leaves it off.
        p.colorEnabled = Number(a, QStringLiteral("ColorEnabled"), finite) != 0.0;
        p.opacityEnabled = Number(a, QStringLiteral("OpacityEnabled"), finite) != 0.0;
        p.opacity = ClampedInt(Number(a, QStringLiteral("Opacity"), finite), 0, 100);
        p.color = Document::GradientColor::FromQColor(ReadColor(a.value(QStringLiteral("Color")), finite));
        gradient.points.push_back(std::move(p));
    }
    // Cut off inside the element, or a read error: the gradient is unusable.
    if (reader.hasError() || reader.tokenType() != QXmlStreamReader::EndElement)
        return false;
    if (!finite || tooMany || gradient.points.size() < 2)
        return false;
    // Stops in ascending position, equal positions in file order; the end
    // stops then carry the smallest and largest positions.
    std::stable_sort(
        gradient.points.begin(), gradient.points.end(),
        [](const GradientData::Point& l, const GradientData::Point& r) { return l.position < r.position; });
    gradient.UpdatePoints();
    return true;
}

// The caller's entries are emptied first and filled only on success, so a failure never leaves
// part of a library behind. Success can still mean an empty list, when every gradient was skipped.
GradientFileResult ReadGradientLibrary(QIODevice& device, std::vector<GradientFileEntry>& entries,
                                       const GradientFileLimits& limits)
{
    GradientFileResult result;
    entries.clear();
    if (!device.isSequential() && device.size() > limits.maxBytes) {
        result.error = QStringLiteral("The file is larger than %1 bytes").arg(limits.maxBytes);
        return result;
    }
    // Never more than the limit is read, even from a sequential device, and
    // in parts: one read of the limit would take its whole size of memory
    // for a file of a few hundred bytes.
    QByteArray bytes;
    // Reads up to one byte past the limit, which is how an oversized input is recognised. With a
    // limit of 100000, the parts are 65536 and at most 34465 bytes; a total of 100001 is refused
    // below, while exactly 100000 passes.
    while (bytes.size() <= limits.maxBytes) {
        const QByteArray part = device.read(std::min<qint64>(qint64(64) << 10, limits.maxBytes + 1 - bytes.size()));
        if (part.isEmpty())
            break;
        bytes += part;
    }
    if (bytes.size() > limits.maxBytes) {
        result.error = QStringLiteral("The file is larger than %1 bytes").arg(limits.maxBytes);
        return result;
    }
    QXmlStreamReader reader(bytes);
    std::vector<GradientFileEntry> read;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == kRoot) {
            sawRoot = true;
            continue;
        }
        if (reader.name() != kGradient)
            continue;
        GradientFileEntry entry;
        const QXmlStreamAttributes a = reader.attributes();
        // Names are kept whole: the document's size bounds them.
        entry.name = a.value(QStringLiteral("Name")).toString();
        bool idOk = false;
        // Parsed as 64 bits so that the range is checked before narrowing to int. A missing or
        // unreadable id becomes 0 and the entry is kept; a readable id beyond maxId in either
        // direction gets the entry skipped.
        const qlonglong id = a.value(QStringLiteral("Id")).toLongLong(&idOk);
        const bool idInRange = !idOk || (id <= limits.maxId && id >= -qlonglong(limits.maxId));
        entry.id = idOk && idInRange ? int(id) : 0;
        // Runs even when the id is already out of range, because it also moves the reader past
        // this gradient's points.
        const bool usable = ReadGradientElement(reader, entry.gradient, limits);
        if (reader.hasError())
            break;
        // Parsing goes on after maxEntries is reached, so skipped counts the rest and an XML error
        // further down still refuses the file.
        if (!usable || !idInRange || int(read.size()) >= limits.maxEntries) {
            ++result.skipped;
            continue;
        }
        read.push_back(std::move(entry));
    }
    if (reader.hasError()) {
        result.error = QStringLiteral("Line %1, column %2: %3")
                           .arg(reader.lineNumber())
                           .arg(reader.columnNumber())
                           .arg(reader.errorString());
        return result;
    }
    if (!sawRoot) {
        result.error = QStringLiteral("Not a gradient library (no \"GradientLibrary\" element)");
        return result;
    }
    entries.swap(read);
    result.ok = true;
    return result;
}

GradientFileResult ReadGradientLibraryFile(const QString& path, std::vector<GradientFileEntry>& entries,
                                           const GradientFileLimits& limits)
{
    QFile file;
    QString why;
    if (!OpenRegularFile(file, path, QIODevice::ReadOnly, &why)) {
        entries.clear();
        GradientFileResult result;
        result.error = why;
        return result;
    }
    return ReadGradientLibrary(file, entries, limits);
}

// The caller has just written the start tag and nothing inside it, since Smooth is added to that
// still open tag. The caller also writes the end tag.
void WriteGradientElement(QXmlStreamWriter& writer, const GradientData& gradient)
{
    writer.writeAttribute(QStringLiteral("Smooth"), QString::number(gradient.smooth));
    for (const GradientData::Point& p : gradient.points) {
        writer.writeStartElement(kPoint);
        writer.writeAttribute(QStringLiteral("Position"), GradientPositionText(p.position));
        writer.writeAttribute(QStringLiteral("ColorEnabled"),
                              p.colorEnabled ? QStringLiteral("1") : QStringLiteral("0"));
        writer.writeAttribute(QStringLiteral("OpacityEnabled"),
                              p.opacityEnabled ? QStringLiteral("1") : QStringLiteral("0"));
        writer.writeAttribute(QStringLiteral("Opacity"), QString::number(p.opacity));
        const QColor c = p.color.ToQColor();
        writer.writeAttribute(QStringLiteral("Color"),
                              QStringLiteral("%1;%2;%3").arg(c.red()).arg(c.green()).arg(c.blue()));
        writer.writeEndElement();
    }
}

bool WriteGradientLibrary(QIODevice& device, const std::vector<GradientFileEntry>& entries)
{
    QXmlStreamWriter writer(&device);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(kRoot);
    for (const GradientFileEntry& e : entries) {
        writer.writeStartElement(kGradient);
        writer.writeAttribute(QStringLiteral("Name"), e.name);
        writer.writeAttribute(QStringLiteral("Id"), QString::number(e.id));
        WriteGradientElement(writer, e.gradient);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    // The writer's error state persists once a write to the device has failed, so one test here
    // covers all the writes above.
    return !writer.hasError();
}

} // namespace Zorpa::GUI
