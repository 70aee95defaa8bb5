// Running an outside program from a test: a peer tool that decodes or makes
// a file, or one of our own command-line probes. One run is one finished
// process with its exit code and both output streams; a program that does
// not start or does not finish in time has code -1.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace ZorpaTest {

struct ToolRun
{
    int code = -1;
    QByteArray out;
    QByteArray err;
    bool ok() const { return code == 0; }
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
        run.out = p.readAllStandardOutput();
        run.err = p.readAllStandardError();
        return run;
    }
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    run.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return run;
}

} // namespace ZorpaTest
