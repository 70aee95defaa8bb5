// Helpers of the colour-engine tests: capture of log lines, the profile
// folders used as samples, and running the installed transicc as an outside
// oracle.
#pragma once

#include "cmm/IccProfile.h"
#include "common/TestPaths.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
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

// The Debian packages whose ICC profiles the engine is checked against;
// scripts/install-deps.sh installs every one of them.
inline const QStringList& ProfilePackages()
{
    static const QStringList packages{"icc-profiles-free", "libgs-common", "colord-data", "argyll-ref", "krita-data"};
    return packages;
}

// The ICC files a package installed (by dpkg's own file list, so that
// profiles other packages put into the same folders are not scanned). Fails
// the test when the package is not installed.
inline QStringList PackageProfileFiles(const QString& package)
{
    QProcess p;
    p.start("dpkg-query", {"-L", package});
    QStringList out;
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "package " << package.toStdString()
                      << " is not installed (scripts/install-deps.sh installs it)";
        return out;
    }
    for (const QString& line : QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n')) {
        const QString lower = line.toLower();
        if ((lower.endsWith(".icc") || lower.endsWith(".icm")) && QFileInfo(line).isFile())
            out << line;
    }
    return out;
}

// Every ICC file of the shared corpus and of the profile packages, sorted,
// each content once: a package's file whose bytes the corpus already holds
// is left out, the corpus copy stays.
inline QStringList ProfileFiles()
{
    static const QStringList files = [] {
        QStringList corpus;
        QDirIterator it(CmmCorpusDir() + "/icc", {"*.icc", "*.icm", "*.ICC", "*.ICM"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            corpus << it.next();
        corpus.sort();
        QStringList packaged;
        for (const QString& package : ProfilePackages())
            packaged << PackageProfileFiles(package);
        packaged.sort();
        QSet<QByteArray> seen;
        QStringList out;
        for (const QString& path : corpus + packaged) {
            const QByteArray hash = QCryptographicHash::hash(ReadAll(path), QCryptographicHash::Sha256);
            if (!seen.contains(hash)) {
                seen.insert(hash);
                out << path;
            }
        }
        out.sort();
        return out;
    }();
    return files;
}

// A profile the engine refuses to transform as a high-dynamic-range
// encoding (the oracle tests check that refusal on its own).
inline bool IsHighDynamicRangeProfile(const QString& path)
{
    const Zorpa::CMM::cProfile::ptr_t p = Zorpa::CMM::cIccProfile::FromFile(path);
    const Zorpa::CMM::cProfileData* data = p ? Zorpa::CMM::IccData(p) : nullptr;
    return data && Zorpa::CMM::EncodesHighDynamicRange(*data);
}

// A profile installed by one of the profile packages.
inline bool IsPackagedProfile(const QString& path) { return path.startsWith("/usr/share/color/"); }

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
