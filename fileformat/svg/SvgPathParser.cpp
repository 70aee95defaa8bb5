// Path data ("d") into SVG::Command values, through the path-data grammar
// of document/SvgPathData.h (absolute points; only M, L, C, Q and Z; arcs as
// cubic segments; the commands before an error kept). The data is read one
// byte at a time from its source, a file range for long values, and never
// held as text.
#include "fileformat/svg/SvgFileStruct.h"

namespace Zorpa::Document::FileFormat {

namespace {

// A path of more commands than this is cut (a 5 MB file holds far fewer
// in all its paths together).
constexpr int kMaxCommands = 4000000;

} // namespace

QVariant SvgFileStruct::ParsePathData(const QVariant& value)
{
    std::unique_ptr<DataSource> source(MakeSource(value));
    QVariantList result;
    ParseSvgPathCommands(*source, [&](const SvgPathCommand& c) {
        Charge(kCommandBytes + kPointBytes * c.count);
        SVG::Command command;
        command.code = c.code;
        command.points.assign(c.points, c.points + c.count);
        result.append(SVG::ToVariant(command));
        return result.size() < kMaxCommands;
    });
    return result;
}

} // namespace Zorpa::Document::FileFormat
