// The built program, run as a child process in a temporary home: the
// information options print their text and exit with 0; a normal start shows
// the main window, opens the files named on the command line and, stopped
// from outside with SIGTERM (as a session logout does), quits cleanly and
// closes its log. Run once on the offscreen platform and once on a real X
// server (Xvfb).
#include "common/TestPaths.h"
#include "common/WaitFor.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <memory>

namespace {

// How long a start-up or a shutdown may take on a heavily loaded machine
// before the test calls it a hang (the test's own limit is 600 s).
constexpr int kLimitMs = 240000;

QString ProgramPath() { return ZorpaTest::BinaryDir() + "/app/Velmoria_64"; }

// A temporary home with its XDG folders; the program's environment points there.
class Home
{
public:
    Home()
    {
        for (const char* sub : {"home/.config", "home/.local/share", "home/.cache", "runtime"})
            QDir(dir.path()).mkpath(sub);
        QFile::setPermissions(dir.path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString path() const { return dir.path(); }
    QString SuppressionsFile() const
    {
        const QString path = dir.path() + "/lsan.supp";
        QFile f(path);
        if (!f.exists() && f.open(QIODevice::WriteOnly))
            f.write("leak:libdbus-1.so\nleak:libicui18n.so\nleak:libicuuc.so\nleak:libGLX_mesa.so\nleak:libqoffscreen."
                    "so\n");
        return path;
    }
    QProcessEnvironment Env(const QString& platform) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir.path() + "/home");
        env.insert("XDG_CONFIG_HOME", dir.path() + "/home/.config");
        env.insert("XDG_DATA_HOME", dir.path() + "/home/.local/share");
        env.insert("XDG_CACHE_HOME", dir.path() + "/home/.cache");
        env.insert("XDG_RUNTIME_DIR", dir.path() + "/runtime");
        env.insert("ZORPA_LOG_RULES", "lib.kernel=debug");
        env.insert("NO_AT_BRIDGE", "1");
        // Sanitizer builds: system libraries the X11 platform loads (D-Bus,
        // ICU, Mesa) keep one-time allocations until exit; they are not ours.
        env.insert("LSAN_OPTIONS", "suppressions=" + SuppressionsFile());
        // Sanitizer builds under an X server: Mesa's llvmpipe deadlocks the
        // full unwinder and unloads its driver before the leak check
        // (ZORPA_GL_TEST_ENV in cmake/Zorpa.cmake).
        if (platform == "xcb")
            env.insert("ASAN_OPTIONS", "fast_unwind_on_malloc=1:detect_leaks=0");
        if (platform.isEmpty())
            env.remove("QT_QPA_PLATFORM");
        else
            env.insert("QT_QPA_PLATFORM", platform);
        return env;
    }
    // The log file, wherever the Log location put it; empty while none exists.
    QString LogFile() const
    {
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (it.fileName() == "ZORPA.log")
                return path;
        }
        return QString();
    }
    QString LogText() const
    {
        const QString path = LogFile();
        if (path.isEmpty())
            return QString();
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QTemporaryDir dir;
};

struct RunResult
{
    int exitCode = -1;
    QStringList out;
    QString err;
};

RunResult RunToEnd(const QStringList& args, const Home& home)
{
    QProcess p;
    p.setProcessEnvironment(home.Env("offscreen"));
    p.start(ProgramPath(), args);
    RunResult r;
    if (!p.waitForFinished(kLimitMs)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "program did not exit: " << p.errorString().toStdString();
        return r;
    }
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    r.exitCode = p.exitCode();
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    if (out.endsWith('\n'))
        out.chop(1);
    r.out = out.split('\n');
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Polls done() while the process runs; true once it holds. A process that
// ends first (a failed start) ends the wait at once, not at the limit.
bool WaitWhileRunning(QProcess& p, const std::function<bool()>& done)
{
    ZorpaTest::WaitFor([&] { return done() || p.state() == QProcess::NotRunning || p.waitForFinished(20); }, kLimitMs);
    return done();
}

QString ReadText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(ProgramOptions, VersionPrintsOneLineAndExits)
{
    Home home;
    for (const QStringList& args :
         {QStringList{"--version"}, QStringList{"--qt", "--version"}, QStringList{"--console", "--version"}}) {
        const RunResult r = RunToEnd(args, home);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, QStringList{"21.1.4073.30478 app (64bit)"}) << args.join(' ').toStdString();
    }
    EXPECT_TRUE(home.LogFile().isEmpty()) << "an information option starts nothing";
}

TEST(ProgramOptions, HelpPrintsTheUsageAndExits)
{
    Home home;
    for (const QStringList& args : {QStringList{"--help"}, QStringList{"-h"}, QStringList{"--help", "--version"}}) {
        const RunResult r = RunToEnd(args, home);
        EXPECT_EQ(r.exitCode, 0);
        ASSERT_FALSE(r.out.isEmpty());
        EXPECT_TRUE(r.out.first().startsWith("Usage: Velmoria_64 ")) << r.out.first().toStdString();
        for (const char* option : {"--version", "--locations", "--qt", "--console"})
            EXPECT_TRUE(r.out.join('\n').contains(option)) << option;
    }
    EXPECT_TRUE(home.LogFile().isEmpty()) << "printing the usage starts nothing";
}

TEST(ProgramOptions, QtPathsInOrder)
{
    Home home;
    const RunResult r = RunToEnd({"--qt"}, home);
    EXPECT_EQ(r.exitCode, 0);
    const struct
    {
        const char* name;
        QLibraryInfo::LibraryLocation loc;
    } paths[] = {
        {"PrefixPath", QLibraryInfo::PrefixPath},
        {"DocumentationPath", QLibraryInfo::DocumentationPath},
        {"HeadersPath", QLibraryInfo::HeadersPath},
        {"LibrariesPath", QLibraryInfo::LibrariesPath},
        {"LibraryExecutablesPath", QLibraryInfo::LibraryExecutablesPath},
        {"BinariesPath", QLibraryInfo::BinariesPath},
        {"PluginsPath", QLibraryInfo::PluginsPath},
        {"ImportsPath", QLibraryInfo::ImportsPath},
        {"Qml2ImportsPath", QLibraryInfo::Qml2ImportsPath},
        {"ArchDataPath", QLibraryInfo::ArchDataPath},
        {"DataPath", QLibraryInfo::DataPath},
        {"TranslationsPath", QLibraryInfo::TranslationsPath},
        {"ExamplesPath", QLibraryInfo::ExamplesPath},
        {"TestsPath", QLibraryInfo::TestsPath},
        {"SettingsPath", QLibraryInfo::SettingsPath},
    };
    QStringList expected{"QLibraryInfo paths:"};
    for (const auto& p : paths)
        expected << QString("%1 => %2").arg(p.name, QLibraryInfo::location(p.loc));
    EXPECT_EQ(r.out, expected);
}

TEST(ProgramOptions, LocationsListing)
{
    Home home;
    const RunResult r = RunToEnd({"--locations"}, home);
    EXPECT_EQ(r.exitCode, 0);
    // Blocks: "k = <id>, n = <name>", then "Dir::<name> = <folder>" or
    // "Dir::<name> = [", "  <folder>"..., "]".
    const QRegularExpression id("^k = (\\d+), n = (\\w+)$");
    const QRegularExpression head("^Dir::(\\w+) = (.*)$");
    QStringList names;
    QMap<QString, QStringList> folders;
    int lastId = -1;
    for (int i = 0; i < r.out.size();) {
        const auto k = id.match(r.out[i]);
        ASSERT_TRUE(k.hasMatch()) << "line " << i << ": " << r.out[i].toStdString();
        EXPECT_GT(k.captured(1).toInt(), lastId) << "ids in ascending order";
        lastId = k.captured(1).toInt();
        ASSERT_LT(++i, r.out.size());
        const auto m = head.match(r.out[i]);
        ASSERT_TRUE(m.hasMatch()) << "line " << i << ": " << r.out[i].toStdString();
        const QString name = m.captured(1);
        EXPECT_EQ(name, k.captured(2)) << "the id line names the folders' location";
        names << name;
        if (m.captured(2) == "[") {
            int j = i + 1;
            for (; j < r.out.size() && r.out[j] != "]"; ++j) {
                ASSERT_TRUE(r.out[j].startsWith("  ")) << r.out[j].toStdString();
                folders[name] << r.out[j].mid(2);
            }
            ASSERT_LT(j, r.out.size()) << "unclosed list for " << name.toStdString();
            EXPECT_NE(folders[name].size(), 1) << "a single folder is printed on one line";
            i = j + 1;
        } else {
            folders[name] << m.captured(2);
            ++i;
        }
    }
    EXPECT_EQ(names.size(), 22);
    EXPECT_EQ(names.removeDuplicates(), 0);
    EXPECT_TRUE(folders.value("Config").isEmpty());
    EXPECT_TRUE(r.out.contains("k = 4, n = Log"));
    ASSERT_FALSE(folders.value("Log").isEmpty());
    EXPECT_TRUE(folders.value("Log").first().startsWith(home.path())) << "the log lives in the given home";
}

// A word that looks like an option and is neither the program's nor Qt's
// (nor an existing file) ends the start with a message and the usage on the
// standard error stream and exit code 2; no window opens.
TEST(ProgramOptions, AnUnknownOptionIsRefusedWithTheUsage)
{
    Home home;
    for (const QStringList& args :
         {QStringList{"--bogus"}, QStringList{"--Help"}, QStringList{"-platform", "offscreen", "-x", "a.png"}}) {
        const QString word = args.at(args.size() > 1 ? 2 : 0);
        const RunResult r = RunToEnd(args, home);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith("Velmoria_64: unknown option \"" + word + "\"\n")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("\nUsage: Velmoria_64 ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("--locations")) << "the whole usage, as --help prints it";
        EXPECT_EQ(r.out, QStringList{""});
        EXPECT_FALSE(home.LogText().contains("main window shown"));
    }
}

// The Help location the program reports holds the help pages: the index
// and every page and style sheet a page links to.
TEST(ProgramOptions, HelpLocationHoldsThePages)
{
    Home home;
    const RunResult r = RunToEnd({"--locations"}, home);
    ASSERT_EQ(r.exitCode, 0);
    const int at = r.out.indexOf("Dir::Help = " + QDir(ZorpaTest::BinaryDir() + "/app/Help").absolutePath());
    ASSERT_GE(at, 0) << "the program beside its Help folder: " << r.out.join('\n').toStdString();
    const QDir help(ZorpaTest::BinaryDir() + "/app/Help");
    QStringList pending{"index.html"}, seen;
    const QRegularExpression link("(?:href|src)=\"([^\"#:]+)[\"#]");
    while (!pending.isEmpty()) {
        const QString name = pending.takeFirst();
        if (seen.contains(name))
            continue;
        seen << name;
        QFile page(help.filePath(name));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << "missing help file " << name.toStdString();
        if (!name.endsWith(".html"))
            continue;
        const QString text = QString::fromUtf8(page.readAll());
        EXPECT_TRUE(text.contains("<title>")) << name.toStdString();
        for (auto it = link.globalMatch(text); it.hasNext();)
            pending << it.next().captured(1);
    }
    for (const char* expected : {"window.html", "effects.html", "shortcuts.html", "formats.html", "help.css"})
        EXPECT_TRUE(seen.contains(expected)) << expected << " is not linked from the index";
}

// Without a display the program says so and fails its start: no abort in
// the platform set-up, no crash report.
TEST(ProgramRun, StartWithoutADisplayFailsWithAMessage)
{
    struct Case
    {
        const char* platform; // "" = not set
        const char* display;  // "" = not set
        const char* says;
    };
    const Case cases[] = {
        {"", "", "DISPLAY is not set"},
        {"xcb", "", "DISPLAY is not set"},
        {"", ":9876", "no X server answers at the display \":9876\""},
    };
    for (const Case& c : cases) {
        Home home;
        QProcessEnvironment env = home.Env(c.platform);
        env.remove("WAYLAND_DISPLAY");
        if (*c.display)
            env.insert("DISPLAY", c.display);
        else
            env.remove("DISPLAY");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(ProgramPath(), QStringList());
        ASSERT_TRUE(p.waitForFinished(kLimitMs));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.says;
        EXPECT_EQ(p.exitCode(), 1) << c.says;
        EXPECT_TRUE(err.contains(c.says)) << err.toStdString();
        EXPECT_TRUE(err.contains("xvfb-run")) << "the message says what to do";
        QDirIterator it(home.path(), {"crash*"}, QDir::Files, QDirIterator::Subdirectories);
        EXPECT_FALSE(it.hasNext()) << "a failed start is no crash: " << (it.hasNext() ? it.next().toStdString() : "");
    }
}

// A mistyped option is refused with the usage even where there is no
// display, before the display is looked for; Qt's own options with their
// values are not mistaken for one.
TEST(ProgramRun, AnUnknownOptionIsRefusedBeforeTheDisplayCheck)
{
    const struct
    {
        QStringList args;
        int exitCode;
        const char* says;
    } cases[] = {
        {{"--bogus"}, 2, "Velmoria_64: unknown option \"--bogus\"\n"},
        {{"-style", "fusion", "-x", "a.png"}, 2, "Velmoria_64: unknown option \"-x\"\n"},
        {{"-style", "fusion", "a.png"}, 1, "DISPLAY is not set"},
    };
    for (const auto& c : cases) {
        Home home;
        QProcessEnvironment env = home.Env("");
        env.remove("WAYLAND_DISPLAY");
        env.remove("DISPLAY");
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(ProgramPath(), c.args);
        ASSERT_TRUE(p.waitForFinished(kLimitMs));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(err.startsWith(c.says) || (c.exitCode == 1 && err.contains(c.says))) << err.toStdString();
        if (c.exitCode == 2) {
            EXPECT_TRUE(err.contains("\nUsage: Velmoria_64 ")) << err.toStdString();
            EXPECT_FALSE(err.contains("DISPLAY")) << err.toStdString();
        }
    }
}

namespace {

// Starts the program, waits until its window is shown (and the command-line
// file, when there is one, has reached it), stops it with SIGTERM and checks
// the clean shutdown in its log.
void StartAndStop(const QString& program, const QStringList& args, const QString& platform, const QString& pidFile,
                  const Home& home, const QString& file)
{
    QProcess p;
    p.setProcessEnvironment(home.Env(platform));
    // To a file: a pipe nobody reads while the test waits could fill up and
    // stall the program.
    p.setProcessChannelMode(QProcess::MergedChannels);
    const QString outFile = home.path() + "/program.out";
    p.setStandardOutputFile(outFile);
    p.start(program, args);
    ASSERT_TRUE(p.waitForStarted(kLimitMs));

    const bool up = WaitWhileRunning(p, [&] {
        const QString log = home.LogText();
        return log.contains("main window shown") && (file.isEmpty() || log.contains("open file: " + file));
    });
    qint64 pid = p.processId();
    if (!pidFile.isEmpty()) {
        QFile f(pidFile);
        pid = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
    }
    if (up && pid > 0)
        ::kill(pid_t(pid), SIGTERM);
    const bool finished = p.state() == QProcess::NotRunning || p.waitForFinished(kLimitMs);
    if (!finished) {
        p.kill();
        p.waitForFinished();
    }
    ASSERT_TRUE(up) << "program did not come up; log:\n"
                    << home.LogText().toStdString() << "\noutput:\n"
                    << ReadText(outFile).toStdString();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(finished) << "SIGTERM did not end the program; output:\n" << ReadText(outFile).toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);

    const QString log = home.LogText();
    EXPECT_TRUE(log.split('\n').contains("Version  : 21.1.4073.30478 app (64bit)")) << log.left(1000).toStdString();
    if (args.contains("--console")) {
        EXPECT_TRUE(log.contains("postEventsOpenFileFromParams(): skipped --console"))
            << "the parameters come from the process's own command line";
    }
    EXPECT_TRUE(log.contains("quit signal 15 received"));
    EXPECT_TRUE(log.contains("ZorpaApplication dtor.+"));
    // The framework's painting trace stays out of the log under the default
    // rules (it once filled megabytes in minutes).
    EXPECT_FALSE(log.contains("[qt.widgets.painting]")) << log.left(2000).toStdString();
    EXPECT_TRUE(log.trimmed().endsWith("*** Logger shutdown ***")) << log.right(300).toStdString();
    EXPECT_EQ(log.count("*** Logger shutdown ***"), 1);
}

} // namespace

TEST(ProgramRun, StartsShowsAndQuitsCleanlyOffscreen)
{
    Home home;
    StartAndStop(ProgramPath(), {}, "offscreen", QString(), home, QString());
}

TEST(ProgramRun, OpensTheCommandLineFileAndSeesTheConsoleOption)
{
    Home home;
    const QString file = home.path() + "/picture.png";
    QFile(file).open(QIODevice::WriteOnly);
    StartAndStop(ProgramPath(), {"--console", file}, "offscreen", QString(), home, file);
}

TEST(ProgramRun, StartsShowsAndQuitsCleanlyOnXvfb)
{
    const QString xvfb = ZorpaTest::XvfbSession();
    ASSERT_FALSE(xvfb.isEmpty()) << "Xvfb is needed for this test";
    Home home;
    // The shell records its own pid and replaces itself with the program, so
    // the pid in the file is the program's.
    const QString pidFile = home.path() + "/pid";
    const QStringList args = {
        "-a", "-s", "-screen 0 1024x768x24", "sh", "-c", "echo $$ > \"$0\"; exec \"$@\"", pidFile, ProgramPath()};
    StartAndStop(xvfb, args, "xcb", pidFile, home, QString());
}

// On a virtual X server (no direct rendering) the window comes up without
// the OpenGL driver: the graphics line of the log names no renderer, the
// view takes raster without a context, and the windows ask for no OpenGL
// visual. Forcing the OpenGL view loads the driver, as the check sees.
TEST(ProgramRun, OnAVirtualXServerTheWindowComesUpWithoutTheOpenGLDriver)
{
    const QString xvfb = ZorpaTest::XvfbSession();
    ASSERT_FALSE(xvfb.isEmpty()) << "Xvfb is needed for this test";
    struct Case
    {
        const char* backend; // ZORPA_VIEW_BACKEND, "" = not set
        bool driver;
    };
    const Case cases[] = {{"", false}, {"raster", false}, {"opengl", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.backend ? c.backend : "auto");
        Home home;
        QProcessEnvironment env = home.Env("xcb");
        env.insert("ZORPA_LOG_RULES", "lib.kernel=debug;lib.dv=info");
        if (*c.backend)
            env.insert("ZORPA_VIEW_BACKEND", c.backend);
        else
            env.remove("ZORPA_VIEW_BACKEND");
        const QString pidFile = home.path() + "/pid";
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setStandardOutputFile(home.path() + "/program.out");
        p.start(xvfb, {"-a", "-s", "-screen 0 1024x768x24", "sh", "-c", "echo $$ > \"$0\"; exec \"$@\"", pidFile,
                       ProgramPath()});
        ASSERT_TRUE(p.waitForStarted(kLimitMs));
        // The program's mapped files once its window is shown.
        QByteArray maps;
        qint64 pid = 0;
        const bool up = WaitWhileRunning(p, [&] {
            if (!home.LogText().contains("main window shown"))
                return false;
            QFile f(pidFile);
            pid = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
            QFile mapsFile(QString("/proc/%1/maps").arg(pid));
            if (pid <= 0 || !mapsFile.open(QIODevice::ReadOnly))
                return false;
            maps = mapsFile.readAll();
            return true;
        });
        if (up && pid > 0)
            ::kill(pid_t(pid), SIGTERM);
        if (!p.waitForFinished(kLimitMs)) {
            p.kill();
            p.waitForFinished();
        }
        const QString log = home.LogText();
        ASSERT_TRUE(up) << log.toStdString() << ReadText(home.path() + "/program.out").toStdString();
        ASSERT_FALSE(maps.isEmpty());
        const bool loaded = maps.contains("_dri.so") || maps.contains("libGLX_mesa");
        EXPECT_EQ(loaded, c.driver) << maps.toStdString();
        EXPECT_FALSE(log.contains("llvmpipe") && !c.driver) << log.toStdString();
        if (!*c.backend) {
            EXPECT_TRUE(log.contains("the X server offers no direct rendering: the view draws with the raster backend"))
                << log.toStdString();
        }
    }
}

namespace {

// A pseudo-terminal whose other end the program gets as its standard error
// stream (isatty true there); what the program writes is read back here.
class PseudoTerminal
{
public:
    PseudoTerminal()
    {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
            slave_ = QString::fromLocal8Bit(::ptsname(master_));
    }
    ~PseudoTerminal()
    {
        if (master_ >= 0)
            ::close(master_);
    }
    const QString& SlavePath() const { return slave_; }
    // Everything written so far.
    QByteArray Drain()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            text_.append(buffer, int(n));
        }
        return text_;
    }

private:
    int master_ = -1;
    QString slave_;
    QByteArray text_;
};

} // namespace

// The standard error stream of a start, on a terminal and on a pipe, holds
// nothing of the developers' trace (the crash reporter's and the
// application object's lines, the log's banner): those are in the log file.
TEST(ProgramRun, TheTerminalGetsNoDeveloperLines)
{
    for (const bool terminal : {true, false}) {
        SCOPED_TRACE(terminal ? "terminal" : "pipe");
        Home home;
        PseudoTerminal tty;
        ASSERT_FALSE(tty.SlavePath().isEmpty()) << "no pseudo-terminal";
        QProcess p;
        p.setProcessEnvironment(home.Env("offscreen"));
        p.setStandardOutputFile(home.path() + "/program.out");
        if (terminal)
            p.setStandardErrorFile(tty.SlavePath());
        else
            p.setStandardErrorFile(home.path() + "/program.err");
        p.start(ProgramPath(), QStringList());
        ASSERT_TRUE(p.waitForStarted(kLimitMs));
        const bool up = WaitWhileRunning(p, [&] {
            tty.Drain();
            return home.LogText().contains("main window shown");
        });
        if (up)
            ::kill(pid_t(p.processId()), SIGTERM);
        if (!p.waitForFinished(kLimitMs)) {
            p.kill();
            p.waitForFinished();
        }
        ASSERT_TRUE(up) << home.LogText().toStdString();
        const QString err = terminal ? QString::fromUtf8(tty.Drain()) : ReadText(home.path() + "/program.err");
        for (const char* line : {"CrashReporter", "ZorpaApplication ctor", "*****", "main window shown"})
            EXPECT_FALSE(err.contains(line)) << line << " reached the standard error stream:\n" << err.toStdString();
        const QString log = home.LogText();
        for (const char* line : {"CrashReporter: signal handlers installed", "ZorpaApplication ctor: init logger",
                                 "ZorpaApplication ctor: logger done"})
            EXPECT_TRUE(log.contains(line)) << line << " is missing from the log";
    }
}

// A save killed at its last step (the probe's convert under strace, SIGKILL
// at the rename) leaves a complete copy beside its target; the program's
// next start removes it, and leaves a file of the same naming that no save
// made.
TEST(ProgramRun, AStartRemovesWhatAKilledSaveLeft)
{
    const QString strace = QStandardPaths::findExecutable("strace");
    ASSERT_FALSE(strace.isEmpty()) << "strace is installed by scripts/install-deps.sh";
    Home home;
    const QString folder = home.path() + "/pictures";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString in = folder + "/in.png", target = folder + "/out.png", users = target + ".0badf00d.tmp";
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(in, "PNG"));
    {
        QFile f(users);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's own");
    }
    QProcess save;
    save.setProcessEnvironment(home.Env("offscreen"));
    save.start(strace, {"-f", "-o", "/dev/null", "-e", "trace=rename,renameat,renameat2", "-e",
                        "inject=rename,renameat,renameat2:signal=SIGKILL",
                        ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe", "convert", in, target});
    ASSERT_TRUE(save.waitForFinished(kLimitMs));
    const auto temporaries = [&] { return QDir(folder).entryList({"*.tmp"}, QDir::Files, QDir::Name); };
    ASSERT_EQ(temporaries().size(), 2) << save.readAllStandardError().constData();

    StartAndStop(ProgramPath(), {}, "offscreen", QString(), home, QString());
    EXPECT_EQ(temporaries(), QStringList{"out.png.0badf00d.tmp"});
    EXPECT_FALSE(QFile::exists(target)) << "the killed save never made its target";
}
