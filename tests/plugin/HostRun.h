// Running hostprobe against the filter library with the scripted engine,
// and looking for what a run may have left behind.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <signal.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/TestPaths.h"
#include "common/ToolRun.h"

namespace ZorpaTest {

inline QString HostProbePath() { return BinaryDir() + "/tests/tools/hostprobe/hostprobe"; }
inline QString FilterLibraryPath() { return BinaryDir() + "/app/plugin-filter/Velmoria_64.8bf"; }

struct HostResult
{
    ToolRun run;
    int result = 1; // the "result N" line
    std::vector<std::string> transcript;
    std::string link;             // the link name the engine was given
    std::vector<long> enginePids; // every engine the run started

    bool has(const std::string& line) const
    {
        for (const auto& l : transcript)
            if (l == line)
                return true;
        return false;
    }
};

inline void WriteText(const QString& path, const std::string& text)
{
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << text;
}

// A 3-channel 8-bit PPM whose samples differ from pixel to pixel.
inline void WriteTestPpm(const QString& path, int w, int h)
{
    std::string data = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                data += char((x * 7 + y * 3 + c * 50) % 256);
    WriteText(path, data);
}

// Runs hostprobe IN OUT with the scripted engine and `script`.
inline HostResult RunHost(const QTemporaryDir& dir, const QString& in, const std::string& script,
                          const QStringList& extra = {}, int timeoutMs = 60000)
{
    HostResult r;
    const QString scriptPath = dir.filePath("engine.script");
    const QString transcriptPath = dir.filePath("engine.transcript");
    WriteText(scriptPath, script);
    QFile::remove(transcriptPath);
    ToolOptions options;
    options.timeoutMs = timeoutMs;
    options.environment.insert("ZORPA_FAKE_ENGINE_LOG", transcriptPath);
    QStringList args{FilterLibraryPath(), in, dir.filePath("out.pam"), "--fake-engine", scriptPath};
    args << extra;
    r.run = RunProgram(HostProbePath(), args, options);
    const QList<QByteArray> lines = r.run.out.trimmed().split('\n');
    if (!lines.isEmpty() && lines.last().startsWith("result "))
        r.result = lines.last().mid(7).toInt();
    std::ifstream t(transcriptPath.toStdString());
    std::string line;
    while (std::getline(t, line)) {
        r.transcript.push_back(line);
        if (line.rfind("link ", 0) == 0)
            r.link = line.substr(5);
        if (line.rfind("pid ", 0) == 0)
            r.enginePids.push_back(std::stol(line.substr(4)));
    }
    return r;
}

// The shared-memory object and the two semaphores of a link, as far as any
// of them still exists.
inline QStringList LinkLeftovers(const std::string& link)
{
    QStringList found;
    if (link.empty())
        return found;
    const QString name = QString::fromStdString(link);
    for (const QString& f : {name, "sem." + name + "_m", "sem." + name + "_s"})
        if (QFileInfo::exists("/dev/shm/" + f))
            found << f;
    return found;
}

inline bool ProcessAlive(long pid)
{
    if (::kill(pid_t(pid), 0) != 0)
        return false;
    // A zombie is gone for our purposes.
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray s = stat.readAll();
    const int close = s.lastIndexOf(')');
    return close < 0 || s.mid(close + 2, 1) != "Z";
}

} // namespace ZorpaTest
