// Crash reports: a fatal signal in a child process leaves "crashN.txt" with
// the version line and a backtrace in the user's log folder, readable by the
// owner only; the installation is counted and never undone; the handler
// hands the signal on, so the child still dies of it.
#include "core/CrashReporter.h"
#include "core/LogCategories.h"
#include "core/Logger.h"

#include "LoggerTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace Zorpa;
using ZorpaTest::ScratchHome;

namespace {

const char kVersionLine[] = "*** Velmoria 21.1.4073.30478 app (64bit) ***";

class CrashReporterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // Under a sanitizer the children must get the fatal signals
        // themselves, not the sanitizer's own handlers and signal stack.
        const QByteArray own = ":handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0"
                               ":use_sigaltstack=0";
#if defined(__SANITIZE_ADDRESS__)
        qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + own + ":detect_stack_use_after_return=0");
#endif
#if defined(__SANITIZE_THREAD__)
        qputenv("TSAN_OPTIONS", qgetenv("TSAN_OPTIONS") + own);
#endif
        (void)own;
    }
    ZorpaTest::EnvGuard sanitizerOptions{"ASAN_OPTIONS", "TSAN_OPTIONS"};
    QString Report(int n) const { return home.logDir() + QStringLiteral("/crash%1.txt").arg(n); }
    ScratchHome home;
};

// A real access fault: a write into a page that allows no access.
void NullWrite()
{
    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED)
        std::abort();
    *static_cast<volatile int*>(page) = 1;
}

// Deep enough to run off the end of the thread's stack.
int Recurse(volatile int depth)
{
    if (depth < 0) // never: keeps the recursion from looking endless to the compiler
        return 0;
    volatile char pad[4096];
    pad[0] = char(depth);
    return Recurse(depth + 1) + pad[0];
}

struct SignalCase
{
    const char* name;
    int sig;
    void (*crash)();
};

class CrashSignalTest : public CrashReporterTest, public ::testing::WithParamInterface<SignalCase>
{};

} // namespace

TEST(CrashComment, VersionLineCutTo256Bytes)
{
    EXPECT_EQ(BuildCrashComment("Velmoria", "21.1.4073.30478 app (64bit)"), QByteArray(kVersionLine));
    const QByteArray longOne = BuildCrashComment("Velmoria", QString(400, 'v'));
    EXPECT_EQ(longOne.size(), 256);
    EXPECT_TRUE(longOne.startsWith("*** Velmoria vvv"));
    // Latin-1, one byte per character.
    EXPECT_EQ(BuildCrashComment(QString::fromUtf8("V\xc3\xa9"), "1"), QByteArray("*** V\xe9 1 ***"));
}

TEST_P(CrashSignalTest, ReportWithVersionLineAndBacktrace)
{
    // A report of an earlier run (or of another process) stays as it is: the
    // new one takes the next free number.
    QFile::remove(Report(1));
    QFile::remove(Report(2));
    {
        QDir().mkpath(home.logDir());
        QFile old(Report(1));
        if (old.open(QIODevice::WriteOnly))
            old.write("an earlier report\n");
        old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
    }

    const auto child = [&] {
        home.Enter();
        CrashReporter();
        GetParam().crash();
        std::exit(0);
    };
    EXPECT_EXIT(child(), ::testing::KilledBySignal(GetParam().sig), "Crash dump saved");

    EXPECT_EQ(ZorpaTest::ReadAll(Report(1)), QByteArray("an earlier report\n"));
    const QString text = QString::fromLatin1(ZorpaTest::ReadAll(Report(2)));
    const QStringList lines = text.split('\n');
    ASSERT_GT(lines.size(), 6) << qPrintable(text);
    EXPECT_EQ(lines[0], kVersionLine);
    EXPECT_EQ(lines[1], QStringLiteral("Signal   : %1 (%2)").arg(GetParam().sig).arg(GetParam().name));
    const int bt = lines.indexOf("Backtrace:");
    ASSERT_GT(bt, 0);
    EXPECT_GE(lines.size() - bt - 2, 3) << "too few frames:\n" << qPrintable(text);
    EXPECT_EQ(ZorpaTest::PermissionBits(Report(2)), 0600);
    EXPECT_FALSE(QFile::exists(Report(3)));
}

// Two crashing processes, one after the other, leave two reports; a link
// placed at the next name is stepped over, never written through.
TEST_F(CrashReporterTest, ReportsNeverReplaceOneAnother)
{
    QDir().mkpath(home.logDir());
    const QString target = home.path("elsewhere.txt");
    // The body runs again in each death-test child: the set-up is repeatable.
    if (!QFileInfo(Report(2)).isSymLink()) {
        ASSERT_TRUE(QFile::link(target, Report(2)));
    }
    const auto child = [&] {
        home.Enter();
        CrashReporter();
        std::abort();
    };
    EXPECT_EXIT(child(), ::testing::KilledBySignal(SIGABRT), "crash1.txt");
    EXPECT_EXIT(child(), ::testing::KilledBySignal(SIGABRT), "crash3.txt");
    EXPECT_TRUE(ZorpaTest::ReadAll(Report(1)).startsWith(kVersionLine));
    EXPECT_TRUE(ZorpaTest::ReadAll(Report(3)).startsWith(kVersionLine));
    EXPECT_FALSE(QFile::exists(target));
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashSignalTest,
                         ::testing::Values(SignalCase{"SIGSEGV", SIGSEGV, &NullWrite},
                                           SignalCase{"SIGABRT", SIGABRT, [] { std::abort(); }},
                                           SignalCase{"SIGFPE", SIGFPE, [] { std::raise(SIGFPE); }},
                                           SignalCase{"SIGILL", SIGILL, [] { std::raise(SIGILL); }},
                                           SignalCase{"SIGBUS", SIGBUS, [] { std::raise(SIGBUS); }},
                                           SignalCase{"SIGSEGV", SIGSEGV, [] { Recurse(0); }}),
                         [](const ::testing::TestParamInfo<SignalCase>& i) {
                             return std::string(i.param.name) + (i.index == 5 ? "_StackOverflow" : "");
                         });

TEST_F(CrashReporterTest, SavedReportIsLoggedWhenTheLogIsOpen)
{
    const auto child = [&] {
        home.Enter();
        qunsetenv("ZORPA_LOG_RULES");
        CrashReporter();
        Logger::Init();
        qCCritical(lcKernel(), "opens the log");
        NullWrite();
        std::exit(0);
    };
    EXPECT_EXIT(child(), ::testing::KilledBySignal(SIGSEGV), "");

    const QString log = QString::fromUtf8(ZorpaTest::ReadAll(home.logFile()));
    const QRegularExpression line(
        "^\\[\\d+\\] \\[\\d\\d:\\d\\d:\\d\\d\\] \\[main\\] \\[crt\\] \\[lib.kernel\\] Crash dump saved:" +
            QRegularExpression::escape(Report(1)) + "$",
        QRegularExpression::MultilineOption);
    EXPECT_TRUE(line.match(log).hasMatch()) << qPrintable(log.right(400));
    EXPECT_TRUE(QFile::exists(Report(1)));
}

TEST_F(CrashReporterTest, CrashOnAWorkerThread)
{
    const auto child = [&] {
        home.Enter();
        CrashReporter();
        std::thread t([] {
            CrashReporterScope scope; // gives the worker its own signal stack
            Recurse(0);
        });
        t.join();
        std::exit(0);
    };
    EXPECT_EXIT(child(), ::testing::KilledBySignal(SIGSEGV), "Crash dump saved");
    const QString text = QString::fromLatin1(ZorpaTest::ReadAll(Report(1)));
    EXPECT_TRUE(text.startsWith(QString(kVersionLine) + "\n")) << qPrintable(text.left(200));
}

TEST_F(CrashReporterTest, InstallationIsCountedAndNeverUndone)
{
    // The child reports problems on stderr and through its exit code.
    const auto child = [&] {
        home.Enter();
        int bad = 0;
        auto check = [&](bool ok, const char* what) {
            if (!ok) {
                std::fprintf(stderr, "FAILED: %s\n", what);
                ++bad;
            }
        };
        struct sigaction before
        {};
        ::sigaction(SIGSEGV, nullptr, &before);
        check(!CrashReporterInstalled() && CrashReporterNesting() == 0, "fresh state");
        CrashReporter();
        struct sigaction installed
        {};
        ::sigaction(SIGSEGV, nullptr, &installed);
        CrashReporter();
        CrashReporter();
        check(CrashReporterNesting() == 3, "three holders");
        CrashReporterRelease();
        CrashReporterRelease();
        CrashReporterRelease();
        check(CrashReporterNesting() == 0, "released");
        check(CrashReporterInstalled(), "still installed");
        struct sigaction after
        {};
        ::sigaction(SIGSEGV, nullptr, &after);
        check((installed.sa_flags & SA_SIGINFO) && (installed.sa_flags & SA_ONSTACK), "handler flags");
        check(installed.sa_sigaction != before.sa_sigaction, "handler replaced");
        check(after.sa_sigaction == installed.sa_sigaction, "handler kept after release");
        for (int sig : {SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
            struct sigaction other
            {};
            ::sigaction(sig, nullptr, &other);
            check(other.sa_sigaction == installed.sa_sigaction, "every fatal signal");
        }
        stack_t ss{};
        ::sigaltstack(nullptr, &ss);
        check(!(ss.ss_flags & SS_DISABLE) && ss.ss_size >= 64 * 1024, "alternate stack");
        CrashReporter();
        check(CrashReporterNesting() == 1, "counted again");
        check(CrashReportFolder() == home.logDir(), "crash folder is the log folder");
        std::exit(bad == 0 ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}
