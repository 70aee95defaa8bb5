// Running the cmmprobe tool from the colour-engine tests: its path in the
// build tree and one run with standard input, output, error and exit code.
#pragma once

#include "CmmTestUtil.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace ZorpaTest {

inline QString CmmprobePath() { return BinaryDir() + "/tests/tools/cmmprobe/cmmprobe"; }

struct sProbeRun
{
    int exitCode = -1;
    QString out;
    QString err;
    // The lines of standard output split into numbers (lines that are not
    // all numbers are left out).
    std::vector<std::vector<double>> Rows() const
    {
        std::vector<std::vector<double>> rows;
        for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
            std::vector<double> row;
            bool all = true;
            for (const QString& s : line.simplified().split(' ', Qt::SkipEmptyParts)) {
                bool ok = false;
                row.push_back(s.toDouble(&ok));
                all = all && ok;
            }
            if (all && !row.empty())
                rows.push_back(row);
        }
        return rows;
    }
};

// Fails the test (does not skip) when the tool was not built.
inline sProbeRun RunCmmprobe(const QStringList& args, const QStringList& input = {})
{
    sProbeRun r;
    EXPECT_TRUE(QFileInfo(CmmprobePath()).isExecutable()) << "cmmprobe not built at " << qPrintable(CmmprobePath());
    QProcess p;
    p.start(CmmprobePath(), args);
    if (!p.waitForStarted(30000))
        return r;
    if (!input.isEmpty())
        p.write((input.join('\n') + '\n').toLatin1());
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(120000)) << qPrintable(args.join(' '));
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

} // namespace ZorpaTest
