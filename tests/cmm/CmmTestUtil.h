// Helpers of the colour-engine tests: capture of log lines, the profile
// folders used as samples, and running the installed transicc as an outside
// oracle.
#pragma once

#include "common/TestPaths.h"

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace ZorpaTest {

inline QString CmmSourceDir() { return SourceDir(); }
inline QString CmmCorpusDir() { return CorpusDir(); }
// The file the compiled-in "*CMYK" profile is made from.
inline QString BuiltInCmykFile() { return SourceDir() + "/cmm/resources/cmyk.icc"; }

// Collects every message logged while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        previous_ = qInstallMessageHandler(&LogCapture::Handler);
        Current() = this;
    }
    ~LogCapture()
    {
        qInstallMessageHandler(previous_);
        Current() = nullptr;
    }
    bool Contains(const QString& text) const
    {
        for (const QString& l : lines)
            if (l.contains(text))
                return true;
        return false;
    }
    QString All() const { return lines.join(" | "); }
    QStringList lines;

private:
    static LogCapture*& Current()
    {
        static LogCapture* c = nullptr;
        return c;
    }
    static void Handler(QtMsgType, const QMessageLogContext&, const QString& msg)
    {
        if (Current())
            Current()->lines << msg;
    }
    QtMessageHandler previous_ = nullptr;
};

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every ICC file of the shared corpus and of the installed free profiles.
inline QStringList ProfileFiles()
{
    QStringList out;
    for (const QString& dir : {CmmCorpusDir() + "/icc", QString("/usr/share/color/icc")}) {
        QDirIterator it(dir, {"*.icc", "*.icm", "*.ICC", "*.ICM"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
    }
    out.sort();
    return out;
}

// Runs transicc over lines of input values; returns one row of numbers per
// input line. Fails the test when the tool is missing or fails.
inline std::vector<std::vector<double>> RunTransicc(const QStringList& args, const QStringList& inputLines)
{
    const QString tool = FindTool("transicc");
    EXPECT_FALSE(tool.isEmpty()) << "the transicc tool is needed as the reference";
    std::vector<std::vector<double>> rows;
    if (tool.isEmpty())
        return rows;
    QProcess p;
    p.start(tool, QStringList{"-n"} + args);
    p.write((inputLines.join('\n') + '\n').toLatin1());
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    const QStringList out = QString::fromLatin1(p.readAllStandardOutput()).split('\n');
    for (const QString& line : out) {
        const QStringList parts = line.simplified().split(' ', Qt::SkipEmptyParts);
        std::vector<double> row;
        bool allNumbers = !parts.isEmpty();
        for (const QString& s : parts) {
            bool ok = false;
            row.push_back(s.toDouble(&ok));
            allNumbers = allNumbers && ok;
        }
        if (allNumbers)
            rows.push_back(row);
    }
    EXPECT_EQ(rows.size(), size_t(inputLines.size())) << p.readAllStandardError().constData();
    return rows;
}

} // namespace ZorpaTest
