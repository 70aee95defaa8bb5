// The commands of cmmprobe: a profile's header and tag directory as the
// engine reads it, a copy of a profile through the engine's writer, and
// colours converted between two profiles. Each returns the process exit
// code and writes its reasons for failing to the error stream.
#pragma once

#include "datastorage/CMMInterface.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <cstdint>

namespace CmmProbe {

// A profile file, or a built-in name ("*sRGB", "*Lab", "*LabD65", "*XYZ",
// "*CMYK", "*Gray_1.8", "*Gray_2.2"); null with a reason in error.
Zorpa::CMM::cProfile::ptr_t ResolveProfile(const QString& name, QString& error);

int Info(const QString& profile, QTextStream& out, QTextStream& err);
int Copy(const QString& in, const QString& out, QTextStream& err);

struct sTransformOptions
{
    int intent = 0;
    bool bpc = false;
    bool noPrecalc = false;
    bool preserveBlack = false;
    QString format; // empty: the 16-bit format of the source's colour space
};

// Reads colours from input, one per line, and writes the converted ones.
int Transform(const QString& src, const QString& dst, const sTransformOptions& options, QTextStream& in,
              QTextStream& out, QTextStream& err);

} // namespace CmmProbe
