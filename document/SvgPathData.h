// The grammar of SVG path data ("M 10 10 L 90 10 A 40 40 0 0 1 10 50 Z"),
// in one place for every reader of it: the SVG format (which keeps the
// commands as values of its elements) and the vector paths the composite
// probe and the tests draw.
//
// The parser delivers commands with absolute points and only the letters
// M, L, C, Q and Z: relative forms, H and V, the smooth curves' reflected
// control points (S after C or S, T after Q or T, else the current point)
// and implicit repetition are resolved, and every elliptical arc becomes
// cubic segments of at most a quarter turn. A command after a close that
// is not a move starts a new subpath at the closed one's start (an 'M' is
// delivered first). Errors follow SVG's rule: the commands before the first
// error are delivered, the rest is ignored; data that does not start with
// a move delivers nothing. The data is read one byte at a time from a
// character source and every pass consumes input or ends the parse.
#pragma once

#include "document/VPath.h"

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <functional>
#include <vector>

namespace Zorpa::Document {

class SvgCharSource
{
public:
    virtual ~SvgCharSource() = default;
    // False when nothing is left.
    virtual bool GetChar(char& c) = 0;
    // The next GetChar returns c (several may be handed back in turn).
    virtual void UngetChar(char c) = 0;
};

// Numbers and command letters of path data (also the arguments of
// transform functions).
class SvgTokenReader
{
public:
    explicit SvgTokenReader(SvgCharSource* source) : m_source(source) {}
    // The next token: one letter, or a number of SVG's grammar (sign,
    // digits, one '.', an exponent with its own sign when digits follow).
    // Other bytes separate tokens. Empty at the end.
    QByteArray ReadToken();
    // The current token as a finite number; on success the next token is read.
    bool ReadNumber(double& out);
    // An arc flag: the token's first byte when it is '0' or '1' (the rest
    // stays the current token, so "110" gives the flags 1, 1 and then 0).
    bool ReadFlag(bool& out);
    QByteArray token;

private:
    SvgCharSource* m_source;
};

// The cubic segments of an elliptical arc from p1 to p2, three points each
// (two controls, end; the start is not repeated), from the endpoint form of
// SVG: absolute radii, scaled up when they cannot span the chord; at most a
// quarter turn a segment (less on large ellipses, so that the curve stays
// within 0.005 user units of the arc), handles 4/3 tan(segment / 4). A zero or
// non-finite radius gives one straight segment, equal ends give nothing:
// no point is ever undefined.
void SvgArcToCubics(std::vector<QPointF>& out, QPointF p1, QPointF p2, double angleDegrees, double rx, double ry,
                    bool largeArc, bool sweep);
QPointF SvgArcCentre(QPointF p1, QPointF p2, double angleDegrees, double rx, double ry, bool largeArc, bool sweep);

struct SvgPathCommand
{
    char code = 0; // 'M', 'L', 'C', 'Q', 'Z'
    int count = 0; // points: 1, 1, 3, 2 and 1 (the closed subpath's start)
    QPointF points[3];
};

// Delivers the commands of the data to sink (which may stop the parse by
// answering false). True when the data was read to its end; false at the
// first error, with errorOffset (when given) at the byte count read then.
bool ParseSvgPathCommands(SvgCharSource& source, const std::function<bool(const SvgPathCommand&)>& sink,
                          int64_t* errorOffset = nullptr);

// Appends the path data's subpaths to `path` (a "Z" closes its subpath with
// a line back to its start when it ends elsewhere). False, with a message
// naming the offset, at the first error; what was parsed before it stays in
// the path. Data longer than a million characters is refused.
bool ParseSvgPathData(const QString& data, DataStorage::VPath& path, QString* error);

} // namespace Zorpa::Document
