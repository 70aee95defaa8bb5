// imgprobe convert names the saved selections a conversion drops, as the
// window's save does: from a PSD file's saved channels and from a native
// document's selections, into every format but the native one (which keeps
// them in a layered conversion), flat or layered.
#include "ProbeConvert.h"
#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include "document/Selection.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace {

QStringList SelectionsOf(const QString& path)
{
    return ZorpaTest::NamesInDocument(path, [](const DocumentData& doc) { return doc.Selections(); });
}

} // namespace

TEST(SavedSelectionsProbe, AConversionThatDropsThemNamesThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A Photoshop file of one saved channel, "Alpha 1".
    const QString psd = dir.filePath("channels.psd");
    ASSERT_TRUE(QFile::copy(ZorpaTest::CorpusDir() + "/psd-tools/colormodes/4x4_8bit_rgba.psd", psd));
    ASSERT_EQ(SelectionsOf(psd), QStringList{"Alpha 1"});
    const QString native = dir.filePath("channels.zorpa");
    const QByteArray named = "warning: Saved selections the file does not keep: 'Alpha 1'";
    ZorpaTest::ToolRun r = ZorpaTest::ProbeConvert({"--layers", psd, native});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(named)) << r.err.toStdString();
    ASSERT_EQ(SelectionsOf(native), QStringList{"Alpha 1"});

    for (const QString& source : {psd, native}) {
        SCOPED_TRACE(source.toStdString());
        for (const char* suffix : {"psd", "png", "svg", "zorpa"}) {
            for (const bool layered : {true, false}) {
                SCOPED_TRACE(std::string(suffix) + (layered ? " layered" : " flat"));
                const QString target =
                    dir.filePath(QStringLiteral("out-%1.%2").arg(layered ? "layered" : "flat", suffix));
                QFile::remove(target);
                r = ZorpaTest::ProbeConvert(layered ? QStringList{"--layers", source, target}
                                                    : QStringList{source, target});
                ASSERT_TRUE(r.ok()) << r.err.toStdString();
                const bool kept = layered && QLatin1String(suffix) == QLatin1String("zorpa");
                EXPECT_EQ(r.err.contains(named), !kept) << r.err.toStdString();
                EXPECT_EQ(SelectionsOf(target), kept ? QStringList{"Alpha 1"} : QStringList());
            }
        }
    }
}
