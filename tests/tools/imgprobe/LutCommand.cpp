/*
 * Reads a lookup table file into a record and writes that record out again under the second name.
 * Wrong arguments give 2, a failed read or write 1.
 */
#include "LutCommand.h"

#include "document/adjustments/LUT3D.h"

#include <QFileInfo>

#include <cstdio>

namespace ImgProbe {

int RunLutCommand(const QStringList& args)
{
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: imgprobe lut IN.cube|IN.3dl OUT.cube|OUT.3dl\n");
        return 2;
    }
    Zorpa::Document::Adjustment_LUT3D::sParams record;
    // The record is named after the input file, without its folder, before the read fills it.
    record.name = QFileInfo(args[0]).fileName();
    QString error;
    if (!Zorpa::Document::cLUT_1D3_3D::ReadFile(args[0], record, &error)) {
        std::fprintf(stderr, "imgprobe: %s: %s\n", qUtf8Printable(args[0]), qUtf8Printable(error));
        return 1;
    }
    // SaveFile gives no reason for a failure, so the message names the possible ones.
    if (!Zorpa::Document::cLUT_1D3_3D::SaveFile(args[1], record)) {
        std::fprintf(stderr,
                     "imgprobe: %s: cannot write the table (a .cube or .3dl name, and a table with a part "
                     "that format holds)\n",
                     qUtf8Printable(args[1]));
        return 1;
    }
    return 0;
}

} // namespace ImgProbe
