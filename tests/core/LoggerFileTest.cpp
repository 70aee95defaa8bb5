// The installed logger, end to end. Logger::Init is once per process and
// takes over the process's message handling, so every case runs it in a
// child process (a death test that exits with 0) whose HOME, XDG folders and
// settings point at a scratch folder; the parent then reads the log file the
// child left behind.
#include "core/CommandLine.h"
#include "core/LogCategories.h"
#include "core/Logger.h"

#include "LoggerTestSupport.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QSize>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

using namespace Zorpa;
using ZorpaTest::ScratchHome;

namespace {

// One message line split into its fields, all kept as text. The time is checked by the pattern in
// ParseLog but not stored.
struct LogLine
{
    QString pid, thread, tag, category, text;
};

struct ParsedLog
{
    QStringList banner;   // from the first stars line to the closing one
    QStringList rules;    // the "Active Log Rules:" entries
    QList<LogLine> lines; // the message lines after the banner
    QStringList unparsed; // anything else after the banner
};

// Relies on three lines of 40 stars: the banner runs from the first to the third, and the rules
// stand between the second and the third. Anything before the first is skipped, so old content in
// an appended file does no harm. A missing file or banner gives an empty result, which the tests
// notice by their own checks.
ParsedLog ParseLog(const QString& path)
{
    ParsedLog log;
    const QStringList all = QString::fromUtf8(ZorpaTest::ReadAll(path)).split('\n');
    const QString stars(40, '*');
    int i = all.indexOf(stars);
    if (i < 0)
        return log;
    int starsSeen = 0;
    // Stops right after the third stars line, so i is then the index of the first line after the
    // banner.
    for (; i < all.size() && starsSeen < 3; ++i) {
        log.banner << all[i];
        if (all[i] == stars)
            ++starsSeen;
        else if (starsSeen == 2 && all[i] != QLatin1String("Active Log Rules:"))
            log.rules << all[i];
    }
    // The thread is either "main" or a lower-case hexadecimal id. A second bracketed field after
    // the category is optional and is dropped from the text. Being static, the pattern is compiled
    // once per process.
    static const QRegularExpression kLine(
        "^\\[(\\d+)\\] \\[\\d\\d:\\d\\d:\\d\\d\\] \\[(main|[0-9a-f]+)\\] \\[(dbg|inf|wrn|crt|fatal)\\] \\[([^\\]]*)\\] "
        "(?:\\[[^\\]]*\\] )?(.*)$");
    for (; i < all.size(); ++i) {
        // Splitting text that ends in a line feed leaves one empty last element. Only that one is
        // ignored; an empty line anywhere else ends up in unparsed and makes the tests fail that
        // check it.
        if (i == all.size() - 1 && all[i].isEmpty())
            break; // the file's final line feed
        const QRegularExpressionMatch m = kLine.match(all[i]);
        if (m.hasMatch())
            log.lines << LogLine{m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5)};
        else
            log.unparsed << all[i];
    }
    return log;
}

// Keeps only lines whose text starts with "msg:", the mark the tests put on their own messages, so
// framework output and logger errors do not disturb the comparison. A result looks like "crt
// default msg:before".
QStringList Messages(const ParsedLog& log)
{
    QStringList out;
    for (const LogLine& l : log.lines) {
        if (l.text.startsWith("msg:"))
            out << l.tag + " " + l.category + " " + l.text;
    }
    return out;
}

// Creates missing parent folders and replaces any earlier content of the file.
void WriteFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(data);
}

// The parent only asks home for paths and never calls Enter(); the child does that, so the
// parent's own environment and settings are left alone.
class LoggerFileTest : public ::testing::Test
{
protected:
    // The child is a new run of the program that repeats the test body up to the exit check, so
    // the one-time Logger::Init has not happened there yet.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    ScratchHome home;
};

} // namespace

// Rules are merged in a fixed order: built-in defaults, environment, system settings, user
// settings, rules file. A later source wins for the same category.
TEST_F(LoggerFileTest, MergedRulesDecideExactlyWhichLinesAreWritten)
{
    const auto child = [&] {
        home.Enter();
        qputenv("ZORPA_LOG_RULES", "lib.*=debug;a.b=info;x.*.y=debug");
        // Settings may hold the rules as one string, as here, or as a string list, as in the user
        // store below.
        QSettings(QSettings::NativeFormat, QSettings::SystemScope, "ZORPA", "Velmoria")
            .setValue("LoggerRules", "sys.cat=warning");
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "ZORPA", "Velmoria")
            .setValue("LoggerRules", QStringList{"usr.one=debug", "usr.two=info"});
        // Only the Common section and the one named after the program count, without regard to
        // case or to blanks inside the brackets. The line before the first section and the one
        // under [other] have no effect, so stray and other.cat stay at the default, critical.
        WriteFile(home.logDir() + "/LogRules.txt", "stray=debug\n"
                                                   "[ Common ]\n"
                                                   "lib.kernel=none   # the file wins over the environment\n"
                                                   "a=b=debug\n"
                                                   "[other]\n"
                                                   "other.cat=debug\n"
                                                   "[VELMORIA]\n"
                                                   "usr.two=critical\n");
        // All sources have to be in place by now, because they are read during this call.
        Logger::Init();
        QLoggingCategory ds("lib.ds"), ab("a.b"), sys("sys.cat"), usr1("usr.one"), usr2("usr.two"), other("other.cat"),
            stray("stray"), qtFoo("qt.foo");
        qCDebug(ds, "msg:ds-debug");
        qCDebug(lcKernel(), "msg:kernel-debug");
        // The file sets lib.kernel to none, which silences even critical messages although
        // lib.*=debug also matches the category.
        qCCritical(lcKernel(), "msg:kernel-critical");
        qCDebug(ab, "msg:ab-debug");
        qCInfo(ab, "msg:ab-info");
        qCInfo(sys, "msg:sys-info");
        qCWarning(sys, "msg:sys-warning");
        qCDebug(usr1, "msg:usr1-debug");
        qCWarning(usr2, "msg:usr2-warning");
        qCCritical(usr2, "msg:usr2-critical");
        qCDebug(other, "msg:other-debug");
        qCCritical(other, "msg:other-critical");
        qCWarning(stray, "msg:stray-warning");
        qCCritical(stray, "msg:stray-critical");
        qCDebug(qtFoo, "msg:qt-debug");
        qCInfo(qtFoo, "msg:qt-info");
        qDebug("msg:default-debug");
        qWarning("msg:default-warning");
        qCritical("msg:default-critical");
        // The line feed at the end of the message must not produce an empty line in the log.
        qCDebug(ds, "msg:newline\n");
        Logger::Shutdown();
        std::exit(0);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");

    const ParsedLog log = ParseLog(home.logFile());
    ASSERT_FALSE(log.banner.isEmpty()) << "no log file at " << qPrintable(home.logFile());
    // value(0) gives an empty string when the filter finds nothing, so a missing banner entry
    // fails the comparison instead of reading past the end of the list.
    EXPECT_EQ(log.banner.filter("Version  : ").value(0), "Version  : 21.1.4073.30478 app (64bit)");
    // The level none appears as "fatal". usr.two ends up at critical, the same as the catch-all
    // rule, and is expected to have no entry of its own.
    EXPECT_EQ(log.rules, (QStringList{"*=critical", "qt*=info", "lib.*=debug", "a.b=info", "sys.cat=warning",
                                      "usr.one=debug", "lib.kernel=fatal"}));

    EXPECT_EQ(Messages(log), (QStringList{
                                 "dbg lib.ds msg:ds-debug",
                                 "inf a.b msg:ab-info",
                                 "wrn sys.cat msg:sys-warning",
                                 "dbg usr.one msg:usr1-debug",
                                 "crt usr.two msg:usr2-critical",
                                 "crt other.cat msg:other-critical",
                                 "crt stray msg:stray-critical",
                                 "inf qt.foo msg:qt-info",
                                 "crt default msg:default-critical",
                                 "dbg lib.ds msg:newline",
                             }));

    // One line per bad rule, quoted.
    QStringList errors;
    for (const LogLine& l : log.lines) {
        if (l.text.contains("Logger ERROR"))
            errors << l.tag + " " + l.category + " " + l.text;
    }
    // The error text is logged as a quoted string, so the quotes around the rule carry a backslash
    // in the file. The rejected rules have a star in the middle of the name and a second equals
    // sign.
    EXPECT_EQ(errors, (QStringList{
                          "crt default Errors during Logger initialization: "
                          "\"Logger ERROR: LogRule::parse() failed on \\\"x.*.y=debug\\\"\"",
                          "crt default Errors during Logger initialization: "
                          "\"Logger ERROR: LogRule::parse() failed on \\\"a=b=debug\\\"\"",
                      }));

    // Every line of one process, from its main thread; nothing else but
    // framework chatter (qt* categories) and no blank lines.
    const QString pid = log.banner.filter("PID      : ").value(0).mid(11);
    for (const LogLine& l : log.lines) {
        EXPECT_EQ(l.pid, pid);
        EXPECT_EQ(l.thread, "main");
        if (!l.text.startsWith("msg:") && !l.text.contains("Logger ERROR")) {
            EXPECT_TRUE(l.category.startsWith("qt")) << qPrintable(l.category + " " + l.text);
        }
    }
    // The shutdown line has no time, thread or category and so does not match the line pattern. It
    // must be the only such line, which also rules out blank lines and broken ones.
    EXPECT_EQ(log.unparsed, QStringList{"[" + pid + "] *** Logger shutdown ***"});

    // Private to its owner, in the user's own folder.
    EXPECT_EQ(ZorpaTest::PermissionBits(home.logFile()), 0600);
    EXPECT_EQ(ZorpaTest::ReadAll(home.logFile()).count("*** Logger shutdown ***"), 1);
}

TEST_F(LoggerFileTest, DefaultRulesInitOnceAndThreadIds)
{
    const auto child = [&] {
        home.Enter();
        qunsetenv("ZORPA_LOG_RULES");
        Logger::Init();
        // Changed between the two Init calls on purpose: if the second one read the rules again,
        // the late and kernel debug messages would show up in the log.
        qputenv("ZORPA_LOG_RULES", "late=debug;lib.kernel=debug");
        Logger::Init(); // does nothing
        QLoggingCategory late("late"), qtX("qt.x");
        qCDebug(late, "msg:late-debug");
        qCDebug(lcKernel(), "msg:kernel-debug");
        qCWarning(lcKernel(), "msg:kernel-warning");
        qCCritical(lcKernel(), "msg:kernel-critical");
        qCDebug(qtX, "msg:qt-debug");
        qCInfo(qtX, "msg:qt-info");
        // The worker puts its own system thread id into the message, so the log line carries the
        // value its thread field must show.
        std::thread worker(
            [] { qCCritical(lcKernel(), "msg:worker %llx", static_cast<unsigned long long>(::syscall(SYS_gettid))); });
        // Joined before Shutdown, because a message logged after it would not reach the file.
        worker.join();
        Logger::Shutdown();
        std::exit(0);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");

    const ParsedLog log = ParseLog(home.logFile());
    EXPECT_EQ(log.rules, (QStringList{"*=critical", "qt*=info"}));
    EXPECT_EQ(ZorpaTest::ReadAll(home.logFile()).count("Active Log Rules:"), 1);
    const QStringList messages = Messages(log);
    // The entries are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(messages.size(), 3) << qPrintable(messages.join('\n'));
    EXPECT_EQ(messages[0], "crt lib.kernel msg:kernel-critical");
    EXPECT_EQ(messages[1], "inf qt.x msg:qt-info");
    const LogLine& w = log.lines[log.lines.size() - 1];
    ASSERT_TRUE(w.text.startsWith("msg:worker ")) << qPrintable(w.text);
    // "msg:worker " has 11 characters; what follows is the id printed with %llx.
    EXPECT_EQ(w.thread, w.text.mid(11)); // lower-case hexadecimal id of the worker
    EXPECT_NE(w.thread, "main");
    // Message lines show the main thread as "main", so the banner is where its numeric id can be
    // found.
    const QString mainId = log.banner.filter("Thread ID: ").value(0);
    EXPECT_TRUE(QRegularExpression("^Thread ID: [0-9a-f]+ - main$").match(mainId).hasMatch()) << qPrintable(mainId);
}

TEST_F(LoggerFileTest, NothingTouchesTheFileAfterShutdown)
{
    // With a console the late lines still reach the standard error stream.
    const auto child = [&] {
        home.Enter();
        qunsetenv("ZORPA_LOG_RULES");
        // Called before Init so that the logger's lines also go to the standard error stream,
        // where the exit check can see them.
        EnsureConsole();
        Logger::Init();
        qCritical("msg:before");
        Logger::Shutdown();
        qCritical("msg:after");
        // The copy is taken after the first late message, so it would contain that line if the
        // logger had still written it. The original is then removed to show that neither another
        // message nor a second Shutdown creates it again.
        QFile::copy(home.logFile(), home.path("copy.log"));
        QFile::remove(home.logFile());
        qCritical("msg:after-removed");
        Logger::Shutdown();
        std::exit(0);
    };
    // The pattern is matched against the child's standard error stream and also fixes the order of
    // the lines.
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "Active Log Rules:.*msg:before.*msg:after.*msg:after-removed");

    EXPECT_FALSE(QFile::exists(home.logFile())) << "the log file was opened again after shutdown";
    const ParsedLog log = ParseLog(home.path("copy.log"));
    EXPECT_EQ(Messages(log), QStringList{"crt default msg:before"});
    ASSERT_EQ(log.unparsed.size(), 1);
    EXPECT_TRUE(log.unparsed[0].endsWith("] *** Logger shutdown ***")) << qPrintable(log.unparsed[0]);
}

TEST_F(LoggerFileTest, BadSettingsTypeAndUnreadableRulesFileAreReported)
{
    const auto child = [&] {
        home.Enter();
        qunsetenv("ZORPA_LOG_RULES");
        // A QSize is neither a string nor a string list, so the value must be reported and not
        // converted.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "ZORPA", "Velmoria")
            .setValue("LoggerRules", QSize(1, 2));
        QDir().mkpath(home.logDir() + "/LogRules.txt"); // exists, but cannot be read as a file
        Logger::Init();
        Logger::Shutdown();
        std::exit(0);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");

    const ParsedLog log = ParseLog(home.logFile());
    QStringList errors;
    // Takes every line and not only the marked ones, so any additional output after the banner
    // fails the test as well. The settings error comes before the file error, in the order in
    // which the sources are read.
    for (const LogLine& l : log.lines)
        errors << l.text;
    EXPECT_EQ(errors,
              (QStringList{
                  "Errors during Logger initialization: \"LoggerRules in registry isn't String / String List\"",
                  "Errors during Logger initialization: \"Error opening \\\"" + home.logDir() + "/LogRules.txt\\\"\"",
              }));
}

namespace {
// The age of the existing file and whether its content should survive. The two cases, 2 and 25
// hours, lie on either side of the limit.
struct AgeCase
{
    int ageHours;
    bool appended;
};

// Combines the logger fixture with a test parameter, so the death test style and the scratch home
// carry over.
class LoggerFileAgeTest : public LoggerFileTest, public ::testing::WithParamInterface<AgeCase>
{};
} // namespace

TEST_P(LoggerFileAgeTest, OldFileTruncatedRecentFileAppendedAndMadePrivate)
{
    // Prepared in the parent and again in the child before it logs.
    const QString path = home.logFile();
    WriteFile(path, "OLD-CONTENT\n");
    // Group and others may read the old file, so the final check for 0600 shows that the logger
    // narrowed the permissions of a file it did not create.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    struct timeval times[2];
    ::gettimeofday(&times[0], nullptr);
    // Writing the file sets its modification time to now, so the time is moved back only after the
    // content is in place. Access and modification time get the same value.
    times[0].tv_sec -= GetParam().ageHours * 3600;
    times[1] = times[0];
    ::utimes(QFile::encodeName(path).constData(), times);

    const auto child = [&] {
        home.Enter();
        qunsetenv("ZORPA_LOG_RULES");
        Logger::Init();
        qCritical("msg:new");
        Logger::Shutdown();
        std::exit(0);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");

    const QByteArray content = ZorpaTest::ReadAll(path);
    const QByteArray stars(40, '*');
    // When appending, the first line feed ends the old line and three empty lines separate it from
    // the new banner. A truncated file starts directly with the stars.
    const QByteArray head = GetParam().appended ? "OLD-CONTENT\n\n\n\n" + stars + "\n" : stars + "\n";
    EXPECT_TRUE(content.startsWith(head)) << content.left(80).constData();
    EXPECT_EQ(Messages(ParseLog(path)), QStringList{"crt default msg:new"});
    EXPECT_EQ(ZorpaTest::PermissionBits(path), 0600);
}

INSTANTIATE_TEST_SUITE_P(Ages, LoggerFileAgeTest, ::testing::Values(AgeCase{2, true}, AgeCase{25, false}),
                         [](const ::testing::TestParamInfo<AgeCase>& i) {
                             return std::to_string(i.param.ageHours) + "h";
                         });

namespace {
// A name for the test and a function that puts something other than a regular file at the log
// path. Lambdas without captures convert to this pointer type.
struct BlockedCase
{
    const char* name;
    void (*make)(const QString& path);
};

class LoggerBlockedFileTest : public LoggerFileTest, public ::testing::WithParamInterface<BlockedCase>
{};
} // namespace

// A log path that is not a regular file is not written to and never blocks
// the process; the lines still reach the console.
TEST_P(LoggerBlockedFileTest, LinesGoToTheConsoleOnly)
{
    const auto child = [&] {
        home.Enter();
        qunsetenv("ZORPA_LOG_RULES");
        // The log folder has to exist first, because mkfifo does not create parent folders.
        QDir().mkpath(home.logDir());
        GetParam().make(home.logFile());
        EnsureConsole();
        Logger::Init();
        qCritical("msg:first");
        qCritical("msg:second");
        Logger::Shutdown();
        std::exit(0);
    };
    // [^\n]* keeps the reported path on one line, while the other gaps may span several. The
    // failure must be reported before the rules and the messages.
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0),
                "initLogFile\\(\\) FAILED: can't open [^\n]*ZORPA.log\n.*Active Log Rules:.*msg:first.*msg:second");
    // Checks that the logger did not replace the obstacle with a file of its own.
    EXPECT_FALSE(QFileInfo(home.logFile()).isFile());
}

// Opening a FIFO for writing normally waits until someone reads from it. Nobody does here, so such
// an open would hang the child.
INSTANTIATE_TEST_SUITE_P(
    Paths, LoggerBlockedFileTest,
    ::testing::Values(BlockedCase{"Fifo", [](const QString& p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); }},
                      BlockedCase{"Folder", [](const QString& p) { QDir().mkpath(p); }}),
    [](const ::testing::TestParamInfo<BlockedCase>& i) { return std::string(i.param.name); });

// Lines from many threads at once never interleave or get lost.
TEST_F(LoggerFileTest, ConcurrentLinesStayWhole)
{
    constexpr int kThreads = 8, kLines = 300;
    const auto child = [&] {
        home.Enter();
        qputenv("ZORPA_LOG_RULES", "load=debug");
        Logger::Init();
        QLoggingCategory load("load");
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // t is captured by value because the loop goes on changing it. load can be captured by
            // reference because all threads are joined before it goes out of scope.
            threads.emplace_back([t, &load] {
                // Each thread fills its lines with its own letter, from a for thread 0 to h for
                // thread 7, so a mixture of two lines can be recognised.
                const QString filler(200, QLatin1Char('a' + t));
                for (int i = 0; i < kLines; ++i)
                    qCDebug(load).noquote() << QStringLiteral("msg:%1-%2 ").arg(t).arg(i) + filler;
            });
        }
        for (std::thread& t : threads)
            t.join();
        Logger::Shutdown();
        std::exit(0);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");

    const ParsedLog log = ParseLog(home.logFile());
    EXPECT_EQ(log.unparsed.size(), 1); // the shutdown line
    QSet<QString> seen;
    for (const LogLine& l : log.lines) {
        if (!l.text.startsWith("msg:"))
            continue;
        // Without "msg:" a line such as "3-17 ddd..." splits into the thread and line number and
        // the filler.
        const QStringList parts = l.text.mid(4).split(' ');
        ASSERT_EQ(parts.size(), 2) << qPrintable(l.text.left(80));
        const int t = parts[0].section('-', 0, 0).toInt();
        // The letter is worked out again from the thread number in the same line, so a foreign or
        // shortened filler fails.
        EXPECT_EQ(parts[1], QString(200, QLatin1Char('a' + t))) << qPrintable(l.text.left(80));
        EXPECT_NE(l.thread, "main");
        seen.insert(parts[0]);
    }
    // The set counts distinct pairs of thread and line, so 8 * 300 = 2400 entries mean that no
    // line was lost.
    EXPECT_EQ(seen.size(), kThreads * kLines);
}
