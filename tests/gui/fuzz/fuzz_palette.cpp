// Fuzz entry of the style palette documents: the bytes as a standard and as
// an extended palette. A document of another type is refused with its
// exception; anything else gives a palette, never a crash or a hang.
#include "gui/styles/Palette.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Zorpa::Style;
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    try {
        QXmlStreamReader reader(bytes);
        (void)LoadPalette(reader, QPalette());
    } catch (const std::runtime_error&) {}
    try {
        QXmlStreamReader reader(bytes);
        const ExtendedPalette p = LoadExtendedPalette(reader, ExtendedPalette());
        for (auto it = p.Entries().begin(); it != p.Entries().end(); ++it)
            if (it.key() < 1 || it.key() > 128)
                std::abort();
    } catch (const std::runtime_error&) {}
    return 0;
}
