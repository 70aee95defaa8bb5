// The value types the SVG reader and writer carry in QVariants: byte ranges
// of values left in the file, parsed path commands, gradient paints and
// lengths with units. Each is registered with the meta-type system under its
// full name; the extraction helpers give a type's default for a variant that
// holds neither the type nor anything Qt converts to it.
//
// ImageData is the read-only device that decodes the base64 text of an
// embedded picture while an image reader consumes it; its ImageLoader reads
// the text either from the SVG file itself (a byte range of the stream) or
// from bytes the caller keeps alive.
#pragma once

#include "document/analysis/GradientData.h"

#include <QIODevice>
#include <QMetaType>
#include <QPointF>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace Zorpa::Document::FileFormat {

class SvgFileStruct;

namespace SVG {

// A value the XML reader left in the file: offset of its first byte and
// its length in bytes.
struct FileDataRef
{
    quint64 offset = 0;
    quint64 length = 0;
};

// One command of parsed path data, with absolute points: 'M' and 'L' one
// point, 'C' three (two controls, end), 'Q' two (control, end), 'Z' one (the
// start of the subpath it closes).
struct Command
{
    char code = 0;
    std::vector<QPointF> points;
};

using GradientStop = Zorpa::Document::GradientData::Point;

// A gradient paint. The reader fills scale, angle and the centre offset
// (x, y in fractions of the painted box) as a shapes layer's gradient fill
// takes them; the writer stores the start point (x, y) and the vector to the
// end point (dx, dy) of a linear gradient, or the centre (x, y) and radius
// (scale) of a radial one, in document pixels.
struct Gradient
{
    int32_t kind = 0; // 0 linear, 1 radial
    double scale = 1.0;
    double angle = 0;
    double x = 0, y = 0;
    double dx = 0, dy = 0;
    std::vector<GradientStop> stops;
};

enum LengthUnit : int32_t {
    LengthInvalid = 0,
    LengthPixels = 1,
    LengthInches = 2,
    LengthPercent = 3,
    LengthEm = 4,
    LengthEx = 5,
};

struct Length
{
    Length() = default;
    Length(int32_t u, double v) : unit(u), value(v) {}
    int32_t unit = LengthInvalid;
    double value = 0;
};

// Type ids, registered on the first call.
int FileDataRefType();
int CommandType();
int GradientType();
int LengthType();

// The value held, else Qt's conversion to the type, else the default.
Gradient GradientOf(const QVariant& v);
Length LengthOf(const QVariant& v);
Command CommandOf(const QVariant& v);
// True when the variant holds a file reference (written to out).
bool IsFileDataRef(const QVariant& v, FileDataRef* out = nullptr);
bool IsLength(const QVariant& v);
bool IsGradient(const QVariant& v);

inline QVariant ToVariant(const FileDataRef& r) { return QVariant(FileDataRefType(), &r); }
inline QVariant ToVariant(const Command& c) { return QVariant(CommandType(), &c); }
inline QVariant ToVariant(const Gradient& g) { return QVariant(GradientType(), &g); }
inline QVariant ToVariant(const Length& l) { return QVariant(LengthType(), &l); }

} // namespace SVG

// The byte source of ImageData.
class ImageLoader
{
public:
    virtual ~ImageLoader() = default;
    // The next byte; '=' at and beyond the end, so a decoder asking for more
    // than there is reads zero bytes.
    virtual uint8_t ReadByte() = 0;
    virtual bool Seek(int64_t position) = 0;
    virtual int64_t Size() = 0;
};

// A byte range of the SVG file (the text after the comma of a data URI).
class ImageLoaderFile : public ImageLoader
{
public:
    ImageLoaderFile(SvgFileStruct* source, int64_t start, int64_t length);
    uint8_t ReadByte() override;
    bool Seek(int64_t position) override;
    int64_t Size() override { return m_length; }

private:
    SvgFileStruct* m_source;
    int64_t m_start, m_length;
    int64_t m_position = 0;
};

// Bytes the caller keeps alive while the loader is used.
class ImageLoaderMemory : public ImageLoader
{
public:
    ImageLoaderMemory(const char* data, uint32_t size) : m_data(data), m_size(size) {}
    uint8_t ReadByte() override;
    bool Seek(int64_t position) override;
    int64_t Size() override { return m_size; }

private:
    const char* m_data;
    uint32_t m_size;
    uint32_t m_position = 0;
};

// Base64 text of a loader presented as the decoded bytes: random access
// (a backward seek rewinds the loader and decodes forward again), never
// more than three decoded bytes held.
class ImageData : public QIODevice
{
public:
    // Takes ownership of the loader.
    explicit ImageData(ImageLoader* loader);
    ~ImageData() override;

    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 position) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    ImageLoader* m_loader;
    uint32_t m_pending = 0;
    uint32_t m_queue = 0; // the next pending byte in the low 8 bits
};

} // namespace Zorpa::Document::FileFormat

Q_DECLARE_METATYPE(Zorpa::Document::FileFormat::SVG::FileDataRef)
Q_DECLARE_METATYPE(Zorpa::Document::FileFormat::SVG::Command)
Q_DECLARE_METATYPE(Zorpa::Document::FileFormat::SVG::Gradient)
Q_DECLARE_METATYPE(Zorpa::Document::FileFormat::SVG::Length)
