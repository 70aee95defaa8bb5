// Helpers of the tone-effect tests: running an outside program (Python, the
// image tools) on raw bytes, and 8-bit RGB pictures as PPM files.
#pragma once

#include "common/ToolRun.h"
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace ToneTest {

// Runs program with args and stdin; stdout, or an empty array with ok false.
inline QByteArray RunTool(const QString& program, const QStringList& args, const QByteArray& input, bool& ok)
{
    ZorpaTest::ToolOptions options;
    options.input = input;
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(program, args, options);
    ok = run.ok();
    return ok ? run.out : QByteArray();
}

// R, G, B bytes of w x h pixels as a binary PPM.
inline QByteArray ToPpm(int w, int h, const std::vector<uint8_t>& rgb)
{
    QByteArray out = QByteArray("P6\n") + QByteArray::number(w) + " " + QByteArray::number(h) + "\n255\n";
    out.append(reinterpret_cast<const char*>(rgb.data()), int(rgb.size()));
    return out;
}

// The pixels of a binary 8-bit PPM (empty when it is not one).
inline std::vector<uint8_t> FromPpm(const QByteArray& ppm, int w, int h)
{
    const size_t n = size_t(w) * size_t(h) * 3u;
    if (!ppm.startsWith("P6") || size_t(ppm.size()) < n)
        return {};
    const char* end = ppm.constData() + ppm.size();
    return std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(end - n), reinterpret_cast<const uint8_t*>(end));
}

} // namespace ToneTest
