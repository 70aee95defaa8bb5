// The process's peak resident memory (Linux): reset it, then read how high
// it went, to tell whether a step ever held a large buffer.
#pragma once

#include <QByteArray>
#include <QFile>

namespace ZorpaTest {

// False where the system offers no reset (the caller skips its check).
inline bool ResetPeakMemory()
{
    QFile f("/proc/self/clear_refs");
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// The peak resident memory in KiB since the last reset; -1 when unknown.
inline qint64 PeakMemoryKiB()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace ZorpaTest
