// imgprobe convert names the document paths a conversion drops, as the
// window's save does: from a PSD file that GIMP saves with two paths, into
// every format, flat or layered, once; the layered conversions into PSD
// and the native format keep them under their names and say nothing.
#include "ProbeConvert.h"
#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include "document/DocumentPaths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

QStringList PathsOf(const QString& path)
{
    return ZorpaTest::NamesInDocument(path, [](const DocumentData& doc) { return doc.Paths(); });
}

} // namespace

TEST(DocPathsProbe, AConversionThatDropsThemNamesThem)
{
    const QString gimp = ZorpaTest::FindTool("gimp");
    ASSERT_FALSE(gimp.isEmpty()) << "gimp is not installed (scripts/install-deps.sh)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString psd = dir.filePath("paths.psd");
    {
        ZorpaTest::ToolOptions options;
        options.timeoutMs = 240000;
        const QString script = ZorpaTest::SourceDir() + "/tests/editor/gimp_doc_paths.scm";
        const ZorpaTest::ToolRun run =
            ZorpaTest::RunProgram(gimp,
                                  {"-i", "-d", "-f", "-b",
                                   QStringLiteral("(begin (load \"%1\") (doc-paths-psd \"%2\" TRUE))").arg(script, psd),
                                   "-b", "(gimp-quit 0)"},
                                  options);
        ASSERT_TRUE(run.ok() && QFile::exists(psd)) << run.err.toStdString();
    }
    const QStringList names{"My Outline Path", "Second"};
    ASSERT_EQ(PathsOf(psd), names);
    const QByteArray named = "warning: Paths the file does not keep: 'My Outline Path', 'Second'";
    for (const char* suffix : {"tif", "png", "jpg", "webp", "bmp", "svg", "psd", "zorpa"}) {
        for (const bool layered : {true, false}) {
            SCOPED_TRACE(std::string(suffix) + (layered ? " layered" : " flat"));
            const QString target = dir.filePath(QStringLiteral("out-%1.%2").arg(layered ? "layered" : "flat", suffix));
            const ZorpaTest::ToolRun r =
                ZorpaTest::ProbeConvert(layered ? QStringList{"--layers", psd, target} : QStringList{psd, target});
            ASSERT_TRUE(r.ok()) << r.err.toStdString();
            const bool kept = layered && (QLatin1String(suffix) == QLatin1String("psd") ||
                                          QLatin1String(suffix) == QLatin1String("zorpa"));
            // A layered SVG conversion names each path among the losses of
            // its layers, once.
            const bool svgLayered = layered && QLatin1String(suffix) == QLatin1String("svg");
            EXPECT_EQ(r.err.contains(named), !kept && !svgLayered) << r.err.toStdString();
            int warned = 0;
            for (const QByteArray& line : r.err.split('\n'))
                if (line.startsWith("imgprobe: warning:"))
                    warned += line.count("'My Outline Path'");
            EXPECT_EQ(warned, kept ? 0 : 1) << r.err.toStdString();
            EXPECT_EQ(PathsOf(target), kept ? names : QStringList());
        }
    }
}
