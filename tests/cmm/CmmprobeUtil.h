// Running the cmmprobe tool from the colour-engine tests: its path in the
// build tree and one run with standard input, output, error and exit code.
#pragma once

#include "common/ToolRun.h"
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
    ToolOptions options;
    if (!input.isEmpty())
        options.input = (input.join('\n') + '\n').toLatin1();
    const ToolRun run = RunProgram(CmmprobePath(), args, options);
    EXPECT_FALSE(run.code == -1 && run.out.isEmpty() && run.err.isEmpty()) << qPrintable(args.join(' '));
    r.exitCode = run.code == -1 ? -2 : run.code;
    r.out = QString::fromLocal8Bit(run.out);
    r.err = QString::fromLocal8Bit(run.err);
    return r;
}

} // namespace ZorpaTest
