// Fuzz entry of the LUT readers: the first byte picks ".cube" (even) or
// ".3dl" (odd), the rest is the text. A table that reads maps a few
// triples (out-of-range and NaN inputs among them), is written in both
// formats and read back. Bad input must end in a refusal, never a crash, a
// hang or an allocation beyond what the text's size announces.
#include "document/adjustments/LUT3D.h"

#include <QBuffer>
#include <QByteArray>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Zorpa::Document;
    if (size < 1)
        return 0;
    const bool cube = (data[0] & 1) == 0;
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), int(size - 1));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Adjustment_LUT3D::sParams record;
    const bool ok = cube ? cLUT_1D3_3D::ReadCube(buffer, record) : cLUT_1D3_3D::Read3DL(buffer, record);
    if (!ok) {
        if (record.table)
            std::abort(); // a failed read hands nothing over
        return 0;
    }
    if (!record.table)
        std::abort();
    const cLUT_1D3_3D& t = *record.table;
    if (t.size1D > cLUT_1D3_3D::kMax1DSize || t.Grid3DSize() > cLUT_1D3_3D::kMax3DSize)
        std::abort();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inputs[][3] = {{0, 0, 0}, {1, 1, 1}, {0.3f, 0.6f, 0.9f}, {-1, 2, nan}, {1e30f, -1e30f, 0.5f}};
    for (const auto& in : inputs)
        for (bool tri : {false, true}) {
            float out[3];
            t.Apply(in, out, tri);
        }
    for (bool asCube : {true, false}) {
        QByteArray text;
        QBuffer w(&text);
        w.open(QIODevice::WriteOnly);
        if (!(asCube ? cLUT_1D3_3D::WriteCube(w, record) : cLUT_1D3_3D::Write3DL(w, record)))
            continue;
        w.close();
        QBuffer r(&text);
        r.open(QIODevice::ReadOnly);
        Adjustment_LUT3D::sParams back;
        // Values outside what a format holds (NaN, huge numbers) may make
        // the written text unreadable: only a crash is a failure here.
        (void)(asCube ? cLUT_1D3_3D::ReadCube(r, back) : cLUT_1D3_3D::Read3DL(r, back));
    }
    return 0;
}
