// Banner texts: operating system, processor, graphics and memory facts.
#include "core/SystemInfo.h"

#include "core/WindowSystem.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <QThread>

#include <cpuinfo.h>
#include <fmt/format.h>

#include <dlfcn.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace Zorpa {

QString GetExecutablePath()
{
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n > 0)
        return QString::fromLocal8Bit(buf, int(n));
    return QCoreApplication::applicationFilePath();
}

QString GetOsVersionText()
{
    QString text = QSysInfo::prettyProductName();
    struct utsname u
    {};
    if (::uname(&u) == 0) {
        text += QStringLiteral(" [%1 %2 %3]")
                    .arg(QString::fromLocal8Bit(u.sysname), QString::fromLocal8Bit(u.release),
                         QString::fromLocal8Bit(u.machine));
    }
    return text;
}

namespace {
// libcpuinfo is opened here, at the banner's one use, and not linked: a
// linked library is mapped and relocated at every start of every program.
QString ComputeCpuDescription()
{
    void* lib = ::dlopen("libcpuinfo.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        return QStringLiteral("UNKNOWN");
    const auto initialize = reinterpret_cast<bool (*)()>(::dlsym(lib, "cpuinfo_initialize"));
    const auto getPackage = reinterpret_cast<const cpuinfo_package* (*)(uint32_t)>(::dlsym(lib, "cpuinfo_get_package"));
    const auto coresCount = reinterpret_cast<uint32_t (*)()>(::dlsym(lib, "cpuinfo_get_cores_count"));
    const auto processorsCount = reinterpret_cast<uint32_t (*)()>(::dlsym(lib, "cpuinfo_get_processors_count"));
    // The cpuinfo_has_x86_* tests of the header read this structure.
    const auto* isa = static_cast<const cpuinfo_x86_isa*>(::dlsym(lib, "cpuinfo_isa"));
    // The library stays open: its tables live as long as the process.
    if (!initialize || !getPackage || !coresCount || !processorsCount || !isa || !initialize())
        return QStringLiteral("UNKNOWN");
    const cpuinfo_package* pkg = getPackage(0);
    const std::string name = pkg ? std::string(pkg->name) : std::string();
    const uint32_t cores = coresCount();
    const uint32_t logical = processorsCount();
    std::string s = cores == logical ? fmt::format("{:s}, cores: {:d}, Instructions Set:", name, cores)
                                     : fmt::format("{:s}, cores: {:d} [{:d}], Instructions Set:", name, cores, logical);
    if (isa->avx2)
        s += " AVX2";
    else if (isa->avx)
        s += " AVX";
    else if (isa->sse4_2)
        s += " SSE4.2";
    else if (isa->sse4_1)
        s += " SSE4.1";
    else if (isa->sse3)
        s += " SSE3";
    else
        s += " SSE2";
    return QString::fromStdString(s);
}

// Bytes in GiB with one decimal.
QString Gib(unsigned long long bytes) { return QString::number(double(bytes) / double(1ull << 30), 'f', 1); }

// MemAvailable from /proc/meminfo in bytes, 0 when the kernel does not say.
unsigned long long MemAvailable()
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray& l : lines) {
        if (l.startsWith("MemAvailable:")) {
            const QList<QByteArray> parts = l.simplified().split(' ');
            if (parts.size() >= 2)
                return parts.at(1).toULongLong() * 1024ull;
        }
    }
    return 0;
}
} // namespace

QString GetCpuDescription()
{
    static const QString text = ComputeCpuDescription();
    return text;
}

QString GetGpuAdapterNames() { return WindowSystem::GpuAdapterNames(); }

QString GetMemoryStatusText()
{
    struct sysinfo si
    {};
    if (::sysinfo(&si) != 0 || si.totalram == 0)
        return QString();
    const unsigned long long unit = si.mem_unit ? si.mem_unit : 1;
    const unsigned long long total = si.totalram * unit;
    unsigned long long avail = MemAvailable();
    if (avail == 0 || avail > total)
        avail = (si.freeram + si.bufferram) * unit;
    const unsigned long long swapTotal = si.totalswap * unit;
    const unsigned long long swapFree = si.freeswap * unit;
    const int load = int((total - avail) * 100ull / total);
    return QStringLiteral("Free ") + QString::number(100 - load) + QStringLiteral("%") + QStringLiteral(", Phys: ") +
           Gib(avail) + QLatin1Char('/') + Gib(total) + QStringLiteral(", Swap: ") + Gib(swapFree) + QLatin1Char('/') +
           Gib(swapTotal);
}

} // namespace Zorpa
