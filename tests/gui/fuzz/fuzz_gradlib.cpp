// Fuzz entry of the gradient library reader: the document is read, every
// gradient it gives must hold the editor's invariants (two stops at least,
// positions in order within 0..1), is rendered as preview columns, written
// back and read again. Bad input must end in a refusal, never a crash, a hang
// or an unbounded allocation.
#include "gui/GradientLibraryFile.h"
#include "gui/GradientPreview.h"

#include <QBuffer>
#include <QByteArray>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Zorpa::GUI;
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    std::vector<GradientFileEntry> entries;
    if (!ReadGradientLibrary(buffer, entries).ok)
        return 0;
    QRgb columns[97];
    for (const GradientFileEntry& e : entries) {
        const auto& points = e.gradient.points;
        if (points.size() < 2)
            std::abort();
        for (size_t i = 0; i < points.size(); ++i) {
            const float p = points[i].position;
            if (!std::isfinite(p) || p < 0.0f || p > 1.0f || (i > 0 && points[i - 1].position > p))
                std::abort();
        }
        GradientPreviewColumns(e.gradient, {}, true, columns, 97);
    }
    QByteArray out;
    QBuffer writer(&out);
    writer.open(QIODevice::WriteOnly);
    WriteGradientLibrary(writer, entries);
    writer.close();
    writer.open(QIODevice::ReadOnly);
    std::vector<GradientFileEntry> again;
    if (!ReadGradientLibrary(writer, again).ok || again.size() != entries.size())
        std::abort();
    return 0;
}
