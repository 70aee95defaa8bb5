// Banner texts: operating system, processor, graphics and memory facts.
#include "core/SystemInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>
#include <QThread>

#include <cpuinfo.h>
#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include <dlfcn.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace Zorpa {

QString GetExecutablePath()
{
    char buf[4096];
    // readlink appends no terminating zero, so the text takes exactly the n bytes reported. When
    // the link cannot be read, Qt's own path is returned.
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
    // dlsym returns untyped addresses, so these signatures must be kept equal to the cpuinfo
    // header by hand; the compiler cannot notice a difference. One missing symbol makes the whole
    // text UNKNOWN.
    const auto initialize = reinterpret_cast<bool (*)()>(::dlsym(lib, "cpuinfo_initialize"));
    const auto getPackage = reinterpret_cast<const cpuinfo_package* (*)(uint32_t)>(::dlsym(lib, "cpuinfo_get_package"));
    const auto coresCount = reinterpret_cast<uint32_t (*)()>(::dlsym(lib, "cpuinfo_get_cores_count"));
    const auto processorsCount = reinterpret_cast<uint32_t (*)()>(::dlsym(lib, "cpuinfo_get_processors_count"));
    // The cpuinfo_has_x86_* tests of the header read this structure.
    const auto* isa = static_cast<const cpuinfo_x86_isa*>(::dlsym(lib, "cpuinfo_isa"));
    // The library stays open: its tables live as long as the process.
    if (!initialize || !getPackage || !coresCount || !processorsCount || !isa || !initialize())
        return QStringLiteral("UNKNOWN");
    // The name comes from the first package, while the two counts below cover the whole machine; a
    // missing package leaves the name empty.
    const cpuinfo_package* pkg = getPackage(0);
    const std::string name = pkg ? std::string(pkg->name) : std::string();
    const uint32_t cores = coresCount();
    const uint32_t logical = processorsCount();
    // 8 cores with 16 logical processors give "cores: 8 [16]"; equal counts give "cores: 8".
    std::string s = cores == logical ? fmt::format("{:s}, cores: {:d}, Instructions Set:", name, cores)
                                     : fmt::format("{:s}, cores: {:d} [{:d}], Instructions Set:", name, cores, logical);
    // Tested from the newest set down, so one name is printed, the highest found. SSE2 is the
    // fallback and is not tested for.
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
            // simplified() collapses the padding: "MemAvailable:   2048 kB" splits into three
            // parts, and the second, in units of 1024 bytes, gives 2097152.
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
    // The first call initialises the static, even when several threads arrive together; later
    // calls return the stored text, UNKNOWN included.
    static const QString text = ComputeCpuDescription();
    return text;
}

namespace {

QByteArray ReadSmallFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    // sysfs ends its values with a newline, which trimmed() removes. A file that cannot be opened
    // gives an empty array, which the callers' number conversions report as failure.
    return f.read(256).trimmed();
}

QString VendorName(uint vendor)
{
    struct Row
    {
        uint id;
        const char* name;
    };
    static const Row kVendors[] = {{0x1002, "AMD"},    {0x10de, "NVIDIA"}, {0x8086, "Intel"},
                                   {0x1af4, "Virtio"}, {0x15ad, "VMware"}, {0x1234, "QEMU"},
                                   {0x1a03, "ASPEED"}, {0x102b, "Matrox"}, {0x5143, "Qualcomm"}};
    for (const Row& r : kVendors)
        if (r.id == vendor)
            return QString::fromLatin1(r.name);
    // Padded to four hex digits: an unlisted 0x12 becomes "vendor 0x0012".
    return QStringLiteral("vendor 0x%1").arg(vendor, 4, 16, QLatin1Char('0'));
}

} // namespace

QString GpuAdapterNamesIn(const QString& drmClassFolder)
{
    // card0, card1 ... (not their connectors "card0-DP-1" nor "renderD128"),
    // in the kernel's order.
    const QDir folder(drmClassFolder);
    // The number comes first so that the sort puts card2 before card10; sorting by name would
    // reverse them.
    std::vector<std::pair<int, QString>> cards;
    // At most four digits, so toInt cannot overflow.
    const QRegularExpression cardName(QStringLiteral("^card(\\d{1,4})$"));
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        const QRegularExpressionMatch m = cardName.match(name);
        if (m.hasMatch())
            cards.emplace_back(m.captured(1).toInt(), name);
    }
    std::sort(cards.begin(), cards.end());
    QStringList lines;
    for (const auto& card : cards) {
        const QString device = folder.filePath(card.second + QStringLiteral("/device"));
        // A PCI device has vendor and device numbers; a framebuffer left by
        // the firmware or a virtual display has none, and no memory of its own.
        bool vendorOk = false;
        bool deviceOk = false;
        // Base 0 lets the "0x" prefix select hexadecimal.
        const uint vendor = QString::fromLatin1(ReadSmallFile(device + QStringLiteral("/vendor"))).toUInt(&vendorOk, 0);
        const uint id = QString::fromLatin1(ReadSmallFile(device + QStringLiteral("/device"))).toUInt(&deviceOk, 0);
        if (!vendorOk || !deviceOk || vendor == 0 || vendor > 0xffff || id > 0xffff)
            continue;
        QString line = VendorName(vendor) + QStringLiteral(" 0x%1").arg(id, 4, 16, QLatin1Char('0'));
        // The driver entry is a symbolic link whose last path segment is the driver's name;
        // without a link the bracketed part is left out.
        const QString driver = QFileInfo(device + QStringLiteral("/driver")).symLinkTarget();
        if (!driver.isEmpty())
            line += QStringLiteral(" [%1]").arg(QFileInfo(driver).fileName());
        bool memOk = false;
        // The value is in bytes and the shift below turns it into MiB: 8573157376 >> 20 is 8176.
        // Without this file the text is empty and memOk stays false.
        const qulonglong vram = ReadSmallFile(device + QStringLiteral("/mem_info_vram_total")).toULongLong(&memOk);
        if (memOk && vram > 0)
            line += QStringLiteral(" (%1 MB VRAM)").arg(vram >> 20);
        lines << line;
    }
    return lines.join(QStringLiteral("\n         : "));
}

QString GetGpuAdapterNames()
{
    static const QString text = GpuAdapterNamesIn(QStringLiteral("/sys/class/drm"));
    return text;
}

QString GetMemoryStatusText()
{
    struct sysinfo si
    {};
    // A zero total would divide by zero in the load below.
    if (::sysinfo(&si) != 0 || si.totalram == 0)
        return QString();
    // sysinfo counts in multiples of mem_unit; zero is taken as single bytes.
    const unsigned long long unit = si.mem_unit ? si.mem_unit : 1;
    const unsigned long long total = si.totalram * unit;
    unsigned long long avail = MemAvailable();
    // An available amount above the total would wrap the unsigned subtraction below. Free plus
    // buffer memory stands in; it leaves out the page cache, so it tends to be lower than
    // MemAvailable.
    if (avail == 0 || avail > total)
        avail = (si.freeram + si.bufferram) * unit;
    const unsigned long long swapTotal = si.totalswap * unit;
    const unsigned long long swapFree = si.freeswap * unit;
    // Integer division rounds the load down, so the free share rounds up: 625 of 1000 available
    // gives a load of 37 and "Free 63%".
    const int load = int((total - avail) * 100ull / total);
    return QStringLiteral("Free ") + QString::number(100 - load) + QStringLiteral("%") + QStringLiteral(", Phys: ") +
           Gib(avail) + QLatin1Char('/') + Gib(total) + QStringLiteral(", Swap: ") + Gib(swapFree) + QLatin1Char('/') +
           Gib(swapTotal);
}

} // namespace Zorpa
