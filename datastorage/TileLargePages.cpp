// The large page rules for tile slabs (see TileLargePages.h).
#include "datastorage/TileLargePages.h"

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <mutex>

#ifdef __linux__
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#endif

namespace Zorpa::DataStorage::Detail {

namespace {

// The word in brackets, or the whole text trimmed where there is none.
std::string_view Chosen(std::string_view text) noexcept
{
    const size_t open = text.find('[');
    if (open != std::string_view::npos) {
        const size_t close = text.find(']', open);
        if (close != std::string_view::npos)
            return text.substr(open + 1, close - open - 1);
    }
    const char* blank = " \t\r\n";
    const size_t first = text.find_first_not_of(blank);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

bool IsSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\r'; }

#ifdef __linux__
// A small system file's text, empty where it cannot be read.
std::string_view ReadSmall(const char* path, char* buffer, size_t size) noexcept
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer + got, size - got);
        if (n <= 0)
            break;
        got += size_t(n);
    }
    ::close(fd);
    return std::string_view(buffer, got);
}
#endif

#ifdef __linux__
// True if a bound virtio balloon device reports free pages to its host.
bool HostTakesFreePages() noexcept
{
    const char* drivers = "/sys/bus/virtio/drivers/virtio_balloon";
    DIR* dir = ::opendir(drivers);
    if (!dir)
        return false;
    bool reports = false;
    while (const dirent* entry = ::readdir(dir)) {
        // The bound devices are links named virtio0, virtio1, ...
        if (std::strncmp(entry->d_name, "virtio", 6) != 0)
            continue;
        char path[512], text[512];
        const int n = std::snprintf(path, sizeof path, "%s/%s/features", drivers, entry->d_name);
        if (n <= 0 || size_t(n) >= sizeof path)
            continue;
        if (BalloonReportsFreePages(ReadSmall(path, text, sizeof text))) {
            reports = true;
            break;
        }
    }
    ::closedir(dir);
    return reports;
}
#endif

} // namespace

bool BalloonReportsFreePages(std::string_view features) noexcept
{
    constexpr size_t kReportingBit = 5; // VIRTIO_BALLOON_F_REPORTING
    return features.size() > kReportingBit && features[kReportingBit] == '1';
}

bool LargePagesUnasked(std::string_view enabled, std::string_view sizeEnabled) noexcept
{
    std::string_view asked = Chosen(sizeEnabled);
    if (asked.empty() || asked == "inherit")
        asked = Chosen(enabled);
    return asked == "always";
}

LargePages LargePagesFromSettings(std::string_view enabled, std::string_view sizeEnabled,
                                  std::string_view defrag) noexcept
{
    std::string_view asked = Chosen(sizeEnabled);
    if (asked.empty() || asked == "inherit")
        asked = Chosen(enabled);
    if (asked != "always" && asked != "madvise")
        return LargePages::Off;
    // "defer" wakes the background compaction and takes a free page or
    // none; "never" takes a free page or none. Every other value (and one
    // we do not know) compacts on the faulting thread for a slab that asks.
    const std::string_view compact = Chosen(defrag);
    if (compact == "defer" || compact == "never")
        return LargePages::Free;
    return LargePages::Compact;
}

size_t FreeLargeBlocks(std::string_view buddyinfo, int order) noexcept
{
    size_t blocks = 0;
    while (!buddyinfo.empty()) {
        const size_t end = buddyinfo.find('\n');
        std::string_view line = buddyinfo.substr(0, end);
        buddyinfo = end == std::string_view::npos ? std::string_view() : buddyinfo.substr(end + 1);
        // "Node 0, zone   Normal   1723     84 ..." : counts by order from 0.
        const size_t zone = line.find("zone");
        if (zone == std::string_view::npos)
            continue;
        line.remove_prefix(zone + 4);
        while (!line.empty() && IsSpace(line.front()))
            line.remove_prefix(1);
        size_t nameEnd = 0;
        while (nameEnd < line.size() && !IsSpace(line[nameEnd]))
            ++nameEnd;
        // DMA is the first 16 MiB, kept for devices that need it.
        const bool counted = line.substr(0, nameEnd) != "DMA";
        line.remove_prefix(nameEnd);
        int k = 0;
        while (!line.empty()) {
            while (!line.empty() && IsSpace(line.front()))
                line.remove_prefix(1);
            if (line.empty() || line.front() < '0' || line.front() > '9')
                break;
            uint64_t n = 0;
            while (!line.empty() && line.front() >= '0' && line.front() <= '9') {
                n = n * 10 + uint64_t(line.front() - '0');
                line.remove_prefix(1);
                if (n > (uint64_t(1) << 40))
                    n = uint64_t(1) << 40; // a damaged line counts as plenty, bounded
            }
            if (counted && k >= order && k - order < 20)
                blocks += size_t(n << (k - order));
            ++k;
        }
    }
    return blocks;
}

size_t LargeSlabsGranted(size_t freeBlocks) noexcept
{
    if (freeBlocks <= kLargeBlocksLeftFree)
        return 0;
    const size_t spare = (freeBlocks - kLargeBlocksLeftFree) / 2;
    return spare < kLargeSlabsPerLook ? spare : kLargeSlabsPerLook;
}

LargePages SystemLargePages() noexcept
{
#ifdef __linux__
    static const LargePages mode = [] {
        // Slabs are 2 MiB: only a system whose large page is that size and
        // whose small page is 4 KiB backs one with one large page.
        char a[256], b[256], c[256];
        if (::sysconf(_SC_PAGESIZE) != 4096)
            return LargePages::Off;
        // Measured on such a guest (docs/tile-memory.md): the same 96 MiB
        // committed in large pages took 15-1330 ms of system time, in small
        // pages 34-64 ms.
        if (HostTakesFreePages())
            return LargePages::Off;
        const std::string_view pmd =
            Chosen(ReadSmall("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size", a, sizeof a));
        if (pmd != "2097152")
            return LargePages::Off;
        return LargePagesFromSettings(
            ReadSmall("/sys/kernel/mm/transparent_hugepage/enabled", a, sizeof a),
            ReadSmall("/sys/kernel/mm/transparent_hugepage/hugepages-2048kB/enabled", b, sizeof b),
            ReadSmall("/sys/kernel/mm/transparent_hugepage/defrag", c, sizeof c));
    }();
    return mode;
#else
    return LargePages::Off;
#endif
}

bool SystemLargePagesUnasked() noexcept
{
#ifdef __linux__
    static const bool unasked = [] {
        char a[256], b[256];
        if (::sysconf(_SC_PAGESIZE) != 4096)
            return false;
        if (Chosen(ReadSmall("/sys/kernel/mm/transparent_hugepage/hpage_pmd_size", a, sizeof a)) != "2097152")
            return false;
        return LargePagesUnasked(
            ReadSmall("/sys/kernel/mm/transparent_hugepage/enabled", a, sizeof a),
            ReadSmall("/sys/kernel/mm/transparent_hugepage/hugepages-2048kB/enabled", b, sizeof b));
    }();
    return unasked;
#else
    return false;
#endif
}

bool GrantLargeSlab() noexcept
{
#ifdef __linux__
    const LargePages mode = SystemLargePages();
    if (mode != LargePages::Compact)
        return mode == LargePages::Free;
    using Clock = std::chrono::steady_clock;
    // The free lists change as other processes run: a look is good for a
    // few slabs and for a second at most. After a look that found none,
    // the next waits a while, so a machine short of large blocks does not
    // pay a read per slab.
    static std::mutex mutex;
    static size_t left = 0;
    static Clock::time_point looked;
    static bool lookedOnce = false;
    static bool foundNone = false;
    const Clock::time_point now = Clock::now();
    std::lock_guard<std::mutex> guard(mutex);
    const auto since = now - looked;
    const bool stale = since > std::chrono::seconds(1);
    if (!lookedOnce || stale || (left == 0 && (!foundNone || since > std::chrono::milliseconds(50)))) {
        char text[4096];
        left = LargeSlabsGranted(FreeLargeBlocks(ReadSmall("/proc/buddyinfo", text, sizeof text), 9));
        looked = now;
        lookedOnce = true;
        foundNone = left == 0;
    }
    if (left == 0)
        return false;
    --left;
    return true;
#else
    return false;
#endif
}

} // namespace Zorpa::DataStorage::Detail
