// The public resvg suite (tests/corpus/resvg/tests/<folder>): every SVG of
// a folder is opened as a document, composited at its reference picture's
// size and compared with that picture. A file passes when, both laid over
// white, at most 2% of the pixels differ by more than 64 levels in a
// channel and the mean difference stays under 6 levels: edges are
// antialiased differently, so the test asks for the same picture, not the
// same pixels. Files that draw what the format does not read (filters,
// masks, markers, patterns, blend modes, vertical and bidirectional text...)
// are listed with the reason in resvg_known_different.txt beside this file
// ("not analysed yet" where the difference has not been traced to a cause);
// a file listed by name that now passes is reported so that the list can
// shrink.
// No file may crash the reader or take more than a few seconds. With
// ZORPA_RESVG_PEER=1 each file is also drawn by rsvg-convert at the same
// size and scored the same way, and the folder line gives its pass rate
// beside ours (a figure for the record, not a check).
#include "fileformat/svg/FileFormatSVG.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "common/Watchdog.h"
#include "datastorage/ImageHelpers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>

using namespace Zorpa;
using namespace Zorpa::Document::FileFormat;

namespace {

QString SuiteDir() { return ZorpaTest::CorpusDir() + "/resvg/tests"; }

// "prefix<TAB>reason" lines; a prefix names a file or a whole sub-folder.
std::vector<std::pair<QString, QString>> KnownDifferent()
{
    std::vector<std::pair<QString, QString>> out;
    QFile f(ZorpaTest::SourceDir() + "/tests/fileformat/svg/resvg_known_different.txt");
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const int tab = line.indexOf(QLatin1Char('\t'));
        out.emplace_back(line.left(tab), tab < 0 ? QString() : line.mid(tab + 1));
    }
    return out;
}

QString KnownReason(const std::vector<std::pair<QString, QString>>& known, const QString& relative)
{
    for (const auto& k : known)
        if (relative == k.first || (k.first.endsWith(QLatin1Char('/')) && relative.startsWith(k.first)))
            return k.second.isEmpty() ? QStringLiteral("listed") : k.second;
    return QString();
}

struct Score
{
    bool loaded = false;
    QString error;
    double badFraction = 1;
    double meanDifference = 255;
    bool Pass() const { return loaded && badFraction <= 0.02 && meanDifference < 6; }
};

QImage OverWhite(const QImage& in)
{
    QImage out(in.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    const QImage src = in.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* d = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int a = qAlpha(s[x]);
            auto mix = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
            d[x] = qRgb(mix(qRed(s[x])), mix(qGreen(s[x])), mix(qBlue(s[x])));
        }
    }
    return out;
}

Score Compare(const QImage& ours, const QImage& reference)
{
    Score s;
    s.loaded = true;
    if (ours.size() != reference.size()) {
        s.error = QStringLiteral("size %1x%2").arg(ours.width()).arg(ours.height());
        return s;
    }
    const QImage a = OverWhite(ours), b = OverWhite(reference);
    int64_t bad = 0, sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max({std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                                    std::abs(qBlue(p[x]) - qBlue(q[x]))});
            sum += d;
            bad += d > 64;
        }
    }
    const double n = double(a.width()) * a.height();
    s.badFraction = bad / n;
    s.meanDifference = sum / n;
    return s;
}

Score Render(const QString& svgPath, const QImage& reference)
{
    Score s;
    FileFormatSVG format;
    format.SetRenderSize(reference.size());
    QFile file(svgPath);
    if (!file.open(QIODevice::ReadOnly)) {
        s.error = file.errorString();
        return s;
    }
    DataStorage::PixelPlane plane;
    ProfilePtr profile;
    MetaDataPtr meta;
    if (!format.LoadPlane(&file, plane, profile, meta, nullptr, nullptr)) {
        s.error = format.GetLastError();
        return s;
    }
    QImage image;
    if (!DataStorage::PlaneToQImage(image, CMM::cProfile::ptr_t(), plane, true)) {
        s.error = QStringLiteral("no picture");
        return s;
    }
    return Compare(image, reference);
}

// The suite's text is set in its own fonts (Noto and a few display faces,
// under their open licences in resvg/fonts): they are added to the
// application's fonts, as a user who has them installed would have them.
void AddSuiteFonts()
{
    static const bool added = [] {
        const QDir fonts(ZorpaTest::CorpusDir() + "/resvg/fonts");
        for (const QString& f : fonts.entryList({"*.ttf", "*.otf"}, QDir::Files))
            QFontDatabase::addApplicationFont(fonts.filePath(f));
        return true;
    }();
    (void)added;
}

class ResvgFolder : public ::testing::TestWithParam<const char*>
{};

} // namespace

TEST_P(ResvgFolder, CompositesMatchTheReferences)
{
    const QString folder = QString::fromLatin1(GetParam());
    const QDir root(SuiteDir());
    ASSERT_TRUE(QFileInfo(root.filePath(folder)).isDir())
        << "the resvg suite is missing: " << qPrintable(root.filePath(folder));
    AddSuiteFonts();
    const auto known = KnownDifferent();
    ASSERT_FALSE(known.empty()) << "resvg_known_different.txt is missing";

    QStringList files;
    QDirIterator it(root.filePath(folder), {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << root.relativeFilePath(it.next());
    files.sort();
    ASSERT_FALSE(files.isEmpty());

    const bool peer = qEnvironmentVariableIntValue("ZORPA_RESVG_PEER") == 1;
    const QString rsvg = peer ? ZorpaTest::FindTool("rsvg-convert") : QString();
    if (peer) {
        ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert is missing (librsvg2-bin)";
    }
    QTemporaryDir tmp;
    int scored = 0, passed = 0, listed = 0, listedPassing = 0, peerPassed = 0;
    double ourSeconds = 0, peerSeconds = 0;
    std::map<QString, int> reasons;
    for (const QString& rel : files) {
        const QString svg = root.filePath(rel);
        QString png = svg;
        png.replace(png.size() - 4, 4, QStringLiteral(".png"));
        const QImage reference(png);
        if (reference.isNull())
            continue; // the suite keeps a few SVGs that only other files use
        ++scored;
        const auto start = std::chrono::steady_clock::now();
        Score score;
        {
            TestSupport::Watchdog dog(std::chrono::seconds(60), qPrintable("hang in " + rel));
            score = Render(svg, reference);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ourSeconds += seconds;
        if (peer) {
            const QString out = tmp.filePath("peer.png");
            QFile::remove(out);
            const auto peerStart = std::chrono::steady_clock::now();
            const ZorpaTest::ToolRun run =
                ZorpaTest::RunProgram(rsvg, {"-w", QString::number(reference.width()), "-h",
                                             QString::number(reference.height()), "-o", out, svg});
            peerSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - peerStart).count();
            const QImage drawn(out);
            if (run.ok() && !drawn.isNull() && Compare(drawn, reference).Pass())
                ++peerPassed;
        }
        EXPECT_LT(seconds, 10.0) << qPrintable(rel) << " took " << seconds << " s";
        const QString reason = KnownReason(known, rel);
        if (score.Pass())
            ++passed;
        if (!reason.isEmpty()) {
            ++listed;
            ++reasons[reason];
            if (score.Pass()) {
                ++listedPassing;
                // A whole sub-folder listed may hold files that pass.
                if (std::any_of(known.begin(), known.end(), [&rel](const auto& k) { return k.first == rel; }))
                    std::printf("listed but passing: %s\n", qPrintable(rel));
            }
            continue;
        }
        EXPECT_TRUE(score.Pass()) << qPrintable(rel) << ": "
                                  << (score.loaded ? qPrintable(QStringLiteral("%1% of the pixels off, mean %2")
                                                                    .arg(score.badFraction * 100, 0, 'f', 2)
                                                                    .arg(score.meanDifference, 0, 'f', 2))
                                                   : qPrintable("not loaded: " + score.error))
                                  << " " << qPrintable(score.error);
    }
    std::printf("resvg %s: %d of %d pass (%.1f%%); %d listed as known different (%d of them pass)\n",
                qPrintable(folder), passed, scored, 100.0 * passed / std::max(1, scored), listed, listedPassing);
    if (peer)
        std::printf("rsvg-convert %s: %d of %d pass (%.1f%%); %.1f s against our %.1f s\n", qPrintable(folder),
                    peerPassed, scored, 100.0 * peerPassed / std::max(1, scored), peerSeconds, ourSeconds);
    for (const auto& r : reasons)
        std::printf("  %4d %s\n", r.second, qPrintable(r.first));
}

INSTANTIATE_TEST_SUITE_P(Suite, ResvgFolder,
                         ::testing::Values("structure", "shapes", "painting", "paint-servers", "masking", "text"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });
