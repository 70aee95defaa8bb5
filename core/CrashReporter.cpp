// Crash reporter: a handler for the fatal signals that writes "crashN.txt"
// into the crash folder, the user's log folder. N is the first number from
// the crash count of this process on whose file does not exist yet: a report
// never replaces an earlier one (of this run or of another process). The
// report holds the product's version line and a backtrace.
//
// Everything the handler needs (folder, version line, log prefix, time-zone
// offset) is prepared at installation: inside the handler only
// async-signal-safe calls are made (open, write, mkdir, backtrace after it
// has been warmed up, raise). There is no message box from inside the
// handler; the user is told on the standard error stream. Reports are
// created readable and writable by their owner only: a backtrace can expose
// addresses and file names.
//
// The handler runs on an alternate signal stack, so a stack overflow is
// reported too. Alternate stacks are per thread: every CrashReporter() call
// gives its calling thread one when it has none.
#include "core/CrashReporter.h"
#include "core/FdUtil.h"

#include "core/LogCategories.h"
#include "core/Locations.h"
#include "core/Logger.h"
#include "core/ProductInfo.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Zorpa {

namespace {

const char kSupportContact[] = "support@zorpa.example";
const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
const char* const kSignalNames[] = {"SIGSEGV", "SIGBUS", "SIGFPE", "SIGILL", "SIGABRT"};
constexpr int kSignalCount = int(sizeof(kSignals) / sizeof(kSignals[0]));

std::mutex g_mutex; // installation and release
std::atomic<int> g_nesting{0};
std::atomic<bool> g_installed{false};
struct sigaction g_previous[kSignalCount];
QString g_folderText; // guarded by g_mutex

// Read by the handler; written once before the handler is installed.
char g_folder[4096] = {0};
char g_comment[257] = "*** unknown version ***";
size_t g_commentLength = std::strlen("*** unknown version ***");
long g_utcOffset = 0;

std::atomic<int> g_crashCounter{0}; // the number of the last report of this process
// How many taken names the handler steps over before it gives up.
constexpr int kMaxReportTries = 100000;
std::atomic<int> g_inHandler{0}; // thread id of the thread in the handler, 0 when none

// ---- async-signal-safe text building ---------------------------------------

struct SafeText
{
    char data[8192];
    size_t n = 0;

    void add(const char* s, size_t len)
    {
        if (len > sizeof(data) - 1 - n)
            len = sizeof(data) - 1 - n;
        std::memcpy(data + n, s, len);
        n += len;
        data[n] = 0;
    }
    void add(const char* s) { add(s, std::strlen(s)); }
    void addNumber(uint64_t v, unsigned base = 10, int minDigits = 1)
    {
        char tmp[32];
        int k = 0;
        do {
            const unsigned d = unsigned(v % base);
            tmp[k++] = char(d < 10 ? '0' + d : 'a' + d - 10);
            v /= base;
        } while (v != 0 && k < 30);
        while (k < minDigits && k < 30)
            tmp[k++] = '0';
        char out[32];
        for (int i = 0; i < k; ++i)
            out[i] = tmp[k - 1 - i];
        add(out, size_t(k));
    }
};

void WriteFd(int fd, const char* data, size_t n) { Detail::WriteAllToFd(fd, data, n); }

// mkdir -p with async-signal-safe calls only.
void MakeFolders(const char* path)
{
    char p[sizeof(g_folder)];
    const size_t len = std::strlen(path);
    if (len == 0 || len >= sizeof(p))
        return;
    std::memcpy(p, path, len + 1);
    for (size_t i = 1; i <= len; ++i) {
        if (p[i] == '/' || p[i] == 0) {
            const char c = p[i];
            p[i] = 0;
            ::mkdir(p, 0700);
            p[i] = c;
        }
    }
}

void CrashHandler(int sig, siginfo_t* info, void*)
{
    // One crash at a time: a second crashing thread waits for the first
    // (which ends the process). A fault inside the handler on the same
    // thread cannot wait for itself: the default action takes it at once.
    const int self = int(::syscall(SYS_gettid));
    int expected = 0;
    while (!g_inHandler.compare_exchange_strong(expected, self)) {
        if (expected == self) {
            ::signal(sig, SIG_DFL);
            ::raise(sig);
            return;
        }
        expected = 0;
        const timespec pause{0, 10 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }

    int index = 0;
    while (index < kSignalCount && kSignals[index] != sig)
        ++index;

    SafeText path;
    bool written = false;
    if (g_folder[0] != 0) {
        MakeFolders(g_folder);
        // The first free number: O_EXCL never opens an existing name (nor a
        // link placed there).
        int fd = -1;
        int number = g_crashCounter.load() + 1;
        for (int tries = 0; tries < kMaxReportTries; ++tries, ++number) {
            path.n = 0;
            path.add(g_folder);
            path.add("/crash");
            path.addNumber(uint64_t(number));
            path.add(".txt");
            fd = ::open(path.data, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK, 0600);
            if (fd >= 0 || errno != EEXIST)
                break;
        }
        if (fd >= 0)
            g_crashCounter.store(number);
        if (fd >= 0) {
            struct stat st
            {};
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
                if ((st.st_mode & 07777) != 0600)
                    ::fchmod(fd, 0600);
                SafeText head;
                head.add(g_comment, g_commentLength);
                head.add("\nSignal   : ");
                head.addNumber(uint64_t(sig));
                head.add(" (");
                head.add(index < kSignalCount ? kSignalNames[index] : "?");
                head.add(")\nAddress  : 0x");
                head.addNumber(uint64_t(reinterpret_cast<uintptr_t>(info ? info->si_addr : nullptr)), 16);
                head.add("\nPID      : ");
                head.addNumber(uint64_t(::getpid()));
                head.add("\nThread ID: ");
                head.addNumber(uint64_t(::syscall(SYS_gettid)), 16);
                head.add("\nBacktrace:\n");
                WriteFd(fd, head.data, head.n);
                void* frames[128];
                const int count = ::backtrace(frames, 128);
                ::backtrace_symbols_fd(frames, count, fd);
                written = true;
            }
            ::close(fd);
        }
    }

    SafeText msg;
    if (written) {
        if (lcKernel().isCriticalEnabled()) {
            SafeText line;
            const uint64_t tid = uint64_t(::syscall(SYS_gettid));
            const long secs = long((::time(nullptr) + g_utcOffset) % 86400 + 86400) % 86400;
            line.add(Logger::LinePrefixRaw());
            line.add("[");
            line.addNumber(uint64_t(secs / 3600), 10, 2);
            line.add(":");
            line.addNumber(uint64_t(secs / 60 % 60), 10, 2);
            line.add(":");
            line.addNumber(uint64_t(secs % 60), 10, 2);
            line.add("] [");
            if (tid == Logger::MainThreadIdRaw())
                line.add("main");
            else
                line.addNumber(tid, 16);
            line.add("] [crt] [lib.kernel] Crash dump saved:");
            line.add(path.data);
            line.add("\n");
            Logger::WriteRawFromSignal(line.data, line.n);
        }
        msg.add("Unhandled exception! Crash dump saved.\nPlease send us the file ");
        msg.add(path.data);
        msg.add(" at ");
        msg.add(kSupportContact);
        msg.add("\n");
    } else {
        msg.add("Unable to write dump: unhandled exception at 0x");
        msg.addNumber(uint64_t(reinterpret_cast<uintptr_t>(info ? info->si_addr : nullptr)), 16);
        msg.add("\n");
    }
    WriteFd(STDERR_FILENO, msg.data, msg.n);

    // Hand on: the previous disposition takes the signal. It is blocked
    // while this handler runs, so the raised copy is delivered on return;
    // a hardware fault would also recur when the instruction re-runs.
    if (index < kSignalCount)
        ::sigaction(sig, &g_previous[index], nullptr);
    else
        ::signal(sig, SIG_DFL);
    g_inHandler.store(0);
    ::raise(sig);
}

// ---- per-thread alternate stack ---------------------------------------------

struct AltStack
{
    void* memory = nullptr;

    void Ensure()
    {
        if (memory)
            return;
        stack_t current{};
        if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
            return; // the thread already has one
        const size_t size = 128 * 1024;
        void* m = std::malloc(size);
        if (!m)
            return;
        stack_t ss{};
        ss.ss_sp = m;
        ss.ss_size = size;
        ss.ss_flags = 0;
        if (::sigaltstack(&ss, nullptr) != 0) {
            std::free(m);
            return;
        }
        memory = m;
    }

    ~AltStack()
    {
        if (!memory)
            return;
        stack_t current{};
        if (::sigaltstack(nullptr, &current) == 0 && current.ss_sp == memory) {
            stack_t off{};
            off.ss_flags = SS_DISABLE;
            ::sigaltstack(&off, nullptr);
        }
        std::free(memory);
    }
};

thread_local AltStack t_altStack;

void Install()
{
    const QByteArray folder = QFile::encodeName(Locations::dirs(Locations::Log).value(0));
    g_folderText = QFile::decodeName(folder);
    qstrncpy(g_folder, folder.size() < int(sizeof(g_folder)) ? folder.constData() : "", sizeof(g_folder));

    const QByteArray comment = BuildCrashComment(GetProductName(), GetProductVersionFull());
    std::memcpy(g_comment, comment.constData(), size_t(comment.size()));
    g_comment[comment.size()] = 0;
    g_commentLength = size_t(comment.size());

    const time_t now = ::time(nullptr);
    struct tm local
    {};
    if (::localtime_r(&now, &local))
        g_utcOffset = local.tm_gmtoff;
    // Make the category now: the handler may only read its switch, never
    // run its first-use construction.
    (void)lcKernel();

    // The first backtrace() loads the unwinder (and allocates): do it here,
    // never first inside the handler.
    void* warm[4];
    ::backtrace(warm, 4);

    struct sigaction sa
    {};
    sa.sa_sigaction = &CrashHandler;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // While the handler runs, the other fatal signals wait; a fault of a
    // blocked kind inside the handler ends the process at once.
    sigemptyset(&sa.sa_mask);
    for (int sig : kSignals)
        sigaddset(&sa.sa_mask, sig);
    bool replacedOwn = false;
    for (int i = 0; i < kSignalCount; ++i) {
        ::sigaction(kSignals[i], &sa, &g_previous[i]);
        if ((g_previous[i].sa_flags & SA_SIGINFO) && g_previous[i].sa_sigaction == &CrashHandler) {
            replacedOwn = true;
            g_previous[i].sa_handler = SIG_DFL;
            g_previous[i].sa_flags = 0;
        }
    }
    g_installed.store(true);
    if (replacedOwn)
        qCWarning(lcKernel()) << "CrashReporter: handler already set\n";
    else
        qCDebug(lcKernel()) << "CrashReporter: signal handlers installed\n";
}

} // namespace

QByteArray BuildCrashComment(const QString& productName, const QString& versionFull)
{
    QByteArray c =
        (QStringLiteral("*** ") + productName + QLatin1Char(' ') + versionFull + QStringLiteral(" ***")).toLatin1();
    if (c.size() > 256)
        c.truncate(256);
    return c;
}

void CrashReporter()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    t_altStack.Ensure();
    if (g_nesting.load() == 0 && !g_installed.load())
        Install();
    ++g_nesting;
}

void CrashReporterRelease()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    --g_nesting;
}

int CrashReporterNesting() { return g_nesting.load(); }

bool CrashReporterInstalled() { return g_installed.load(); }

QString CrashReportFolder()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_folderText;
}

} // namespace Zorpa
