// The PDF print queue the tests print through: a CUPS queue of the cups-pdf
// driver that scripts/test.sh adds (and starts cupsd for). The PDF of a job
// lands in the PDF folder of the submitting user's home, named after the
// job's title; the helpers find it, wait until it is complete (with a
// deadline) and render its pages with pdftoppm.
#pragma once

#include "common/TestPaths.h"
#include "common/WaitFor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QPrinterInfo>
#include <QString>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <vector>

namespace ZorpaTest {

inline QString PdfQueueName() { return QStringLiteral("VelmoriaTest"); }

inline bool PdfQueueExists() { return !QPrinterInfo::printerInfo(PdfQueueName()).isNull(); }

// cups-pdf writes to the home that the user database gives the job's user
// (not the test's HOME).
inline QString PdfOutputFolder()
{
    const passwd* pw = getpwuid(getuid());
    return QString::fromLocal8Bit(pw && pw->pw_dir ? pw->pw_dir : "/root") + QStringLiteral("/PDF");
}

// A job title no other test process uses.
inline QString UniqueJobTitle(const char* what)
{
    static std::atomic<int> counter{0};
    return QStringLiteral("velmoria-%1-%2-%3").arg(QString::fromLatin1(what)).arg(getpid()).arg(++counter);
}

// True when the file is a whole PDF: the driver writes it in place, and a
// finished one ends with the end-of-file marker (and perhaps a line break).
inline bool PdfIsWhole(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 16)
        return false;
    f.seek(f.size() - 16);
    return f.read(16).contains("%%EOF");
}

// The PDF of a job, once the driver has written all of it (it ends with the
// end-of-file marker and its size stays the same between two looks); empty
// after timeoutMs. The driver names the file after the title, with words of
// its own appended. The loop looks every 100 ms until the deadline.
inline QString WaitForPdf(const QString& title, int timeoutMs = 60000)
{
    const QDir folder(PdfOutputFolder());
    qint64 last = -1;
    QString whole;
    WaitFor(
        [&] {
            const QStringList found = folder.entryList({title + QStringLiteral("*.pdf")}, QDir::Files);
            if (found.isEmpty())
                return false;
            const QString path = folder.filePath(found.first());
            const qint64 size = QFileInfo(path).size();
            if (size > 0 && size == last && PdfIsWhole(path))
                whole = path;
            last = size;
            return !whole.isEmpty();
        },
        timeoutMs, 100);
    return whole;
}

// Every page of the PDF at the resolution, as images (empty on failure).
inline std::vector<QImage> RenderPdf(const QString& pdf, int dpi, const QString& scratchDir)
{
    std::vector<QImage> pages;
    const QString prefix = scratchDir + QStringLiteral("/page");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf, prefix});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return pages;
    QStringList files = QDir(scratchDir).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString& f : files)
        pages.push_back(QImage(scratchDir + QLatin1Char('/') + f));
    return pages;
}

// The Title of the PDF's document information as pdfinfo reads it (empty:
// none; "(pdfinfo failed)" when pdfinfo could not read the file).
inline QString PdfTitle(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("(pdfinfo failed)");
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Title:")))
            return line.mid(6).trimmed();
    return QString();
}

} // namespace ZorpaTest
