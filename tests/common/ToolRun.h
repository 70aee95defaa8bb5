// Running an outside program from a test: a peer tool that decodes or makes
// a file, or one of our own command-line probes. One run is one finished
// process with its exit code and both output streams; a program that does
// not start, does not finish in time or is killed by a signal has code -1,
// and `end` says which (a test that skips when a tool is missing must not
// skip a tool that hung or crashed: that is a failure).
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace ZorpaTest {

enum class ToolEnd {
    Finished,   // exited; code is its exit code
    NotStarted, // no program, or it could not be started
    TimedOut,   // still running at the deadline: killed
    Crashed,    // ended by a signal
};

struct ToolRun
{
    int code = -1;
    ToolEnd end = ToolEnd::NotStarted;
    int timeoutMs = 0; // the deadline the run had
    QByteArray out;
    QByteArray err;
    bool ok() const { return code == 0; }
    // How the run ended, for a failure message.
    QString EndText() const
    {
        switch (end) {
        case ToolEnd::Finished: return QStringLiteral("exited with code %1").arg(code);
        case ToolEnd::NotStarted: return QStringLiteral("did not start");
        case ToolEnd::TimedOut: return QStringLiteral("did not finish within %1 ms and was killed").arg(timeoutMs);
        case ToolEnd::Crashed: return QStringLiteral("was ended by a signal");
        }
        return {};
    }
};

struct ToolOptions
{
    QByteArray input;         // written to the program's standard input
    QString workingDirectory; // empty: the test's own
    int timeoutMs = 120000;
    bool mergeChannels = false; // standard error into out, in order
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

inline ToolRun RunProgram(const QString& program, const QStringList& args, const ToolOptions& options = {})
{
    ToolRun run;
    run.timeoutMs = options.timeoutMs;
    if (program.isEmpty())
        return run;
    QProcess p;
    p.setProcessEnvironment(options.environment);
    if (options.mergeChannels)
        p.setProcessChannelMode(QProcess::MergedChannels);
    if (!options.workingDirectory.isEmpty())
        p.setWorkingDirectory(options.workingDirectory);
    p.start(program, args);
    if (!p.waitForStarted(20000))
        return run;
    if (!options.input.isEmpty())
        p.write(options.input);
    p.closeWriteChannel();
    if (!p.waitForFinished(options.timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
        run.end = ToolEnd::TimedOut;
        run.out = p.readAllStandardOutput();
        run.err = p.readAllStandardError();
        return run;
    }
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    const bool exited = p.exitStatus() == QProcess::NormalExit;
    run.end = exited ? ToolEnd::Finished : ToolEnd::Crashed;
    run.code = exited ? p.exitCode() : -1;
    return run;
}

} // namespace ZorpaTest
