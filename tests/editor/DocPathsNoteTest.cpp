// A file with document paths opens in the window with a note naming them
// (the window's picture does not hold them), and a save that drops them
// names them before it: every flat format, a flat save into the native
// format, and the layered formats that hold no paths. Through PSD files
// that GIMP saves with two paths (layered and flat) and a native document
// made from the layered one.
#include "EditorTestSupport.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "document/DocumentPaths.h"
#include "editor/PluginUI.h"
#include "fileformat/native/FileFormatZorpa.h"
#include "fileformat/psd/FileFormatPSD.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

const QString kNamesQuoted = QStringLiteral("'My Outline Path', 'Second'");
const QString kPathsNamed = QStringLiteral("Paths the file does not keep: ") + kNamesQuoted;
const QString kSvgPathNamed = QStringLiteral("'My Outline Path': document path (not read back as a path)");

// GIMP's PSD of tests/editor/gimp_doc_paths.scm at path.
::testing::AssertionResult GimpPathsPsd(const QString& path, bool layered)
{
    const QString gimp = ZorpaTest::FindTool("gimp");
    if (gimp.isEmpty())
        return ::testing::AssertionFailure() << "gimp is not installed (scripts/install-deps.sh)";
    ZorpaTest::ToolOptions options;
    options.timeoutMs = 240000;
    const QString script = ZorpaTest::SourceDir() + "/tests/editor/gimp_doc_paths.scm";
    const ZorpaTest::ToolRun run =
        ZorpaTest::RunProgram(gimp,
                              {"-i", "-d", "-f", "-b",
                               QStringLiteral("(begin (load \"%1\") (doc-paths-psd \"%2\" %3))")
                                   .arg(script, path, layered ? QStringLiteral("TRUE") : QStringLiteral("FALSE")),
                               "-b", "(gimp-quit 0)"},
                              options);
    if (!run.ok() || !QFile::exists(path))
        return ::testing::AssertionFailure() << run.err.toStdString();
    return ::testing::AssertionSuccess();
}

DocumentPtr ReadDocument(FileFormatBase& format, const QString& path)
{
    QFile file(path);
    LoadedDocumentList docs;
    if (!file.open(QIODevice::ReadOnly) || !format.LoadData(&file, docs, nullptr) || docs.empty())
        return DocumentPtr();
    return docs.front().document;
}

// The document of a PSD file saved as a native document, paths and all.
bool NativeFromPsd(const QString& psd, const QString& native)
{
    FileFormatPSD reader;
    const DocumentPtr doc = ReadDocument(reader, psd);
    if (!doc)
        return false;
    DocumentStateList states;
    states.entries.push_back({doc});
    DataStorage::PixelPlane composite(DataStorage::kColorsRGB, -1, doc->Size());
    FileFormatZorpa format;
    SaveOptionsPtr options = format.CreateSaveOptions(2, -1, doc->Size(), kFeatureAll, 0, "Test");
    format.AttachLayers(options, states, composite);
    QFile file(native);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    options->OutputDevice = &file;
    return format.Save(options, nullptr);
}

QStringList PathNames(FileFormatBase& format, const QString& path)
{
    QStringList names;
    if (const DocumentPtr doc = ReadDocument(format, path))
        for (const auto& p : doc->Paths())
            names << p->Name();
    return names;
}

class DocPathsNote : public EditorWindowTest
{};

} // namespace

TEST_F(DocPathsNote, TheOpenAndEverySaveThatDropsThemNameThePaths)
{
    const QString layeredPsd = dir.filePath(QStringLiteral("layered.psd"));
    const QString flatPsd = dir.filePath(QStringLiteral("flat.psd"));
    ASSERT_TRUE(GimpPathsPsd(layeredPsd, true));
    ASSERT_TRUE(GimpPathsPsd(flatPsd, false));
    const QString native = dir.filePath(QStringLiteral("layered.zorpa"));
    ASSERT_TRUE(NativeFromPsd(layeredPsd, native));
    FileFormatZorpa zorpa;
    ASSERT_EQ(PathNames(zorpa, native), (QStringList{"My Outline Path", "Second"}));

    struct Source
    {
        QString path;
        bool layered; // a layered save keeps the layers and, in PSD and the native format, the paths
    };
    for (const Source& source : {Source{layeredPsd, true}, Source{flatPsd, false}, Source{native, true}}) {
        SCOPED_TRACE(source.path.toStdString());
        messages.texts.clear();
        ASSERT_TRUE(Loaded(source.path));
        ASSERT_EQ(messages.texts.size(), 1) << messages.texts.join("\n").toStdString();
        EXPECT_TRUE(messages.texts[0].contains(QFileInfo(source.path).fileName()));
        EXPECT_TRUE(messages.texts[0].contains(kNamesQuoted)) << messages.texts[0].toStdString();
        ASSERT_TRUE(w->SelectEffect("Black and White"));
        Settle(*w);
        const QString stem = dir.filePath(QFileInfo(source.path).completeBaseName() + "-" +
                                          QFileInfo(source.path).suffix() + QStringLiteral("-result."));
        struct Save
        {
            const char* suffix;
            bool keeps; // for a layered source
        };
        const Save saves[] = {{"tif", false}, {"png", false}, {"jpg", false}, {"webp", false},
                              {"bmp", false}, {"svg", false}, {"psd", true},  {"zorpa", true}};
        for (const Save& save : saves) {
            SCOPED_TRACE(save.suffix);
            const QString target = stem + QLatin1String(save.suffix);
            const bool named = !(save.keeps && source.layered);
            messages.texts.clear();
            messages.answers = {int(QDialogButtonBox::No)};
            if (named) {
                // No keeps the file unwritten.
                EXPECT_FALSE(w->SaveResult(true, target));
                EXPECT_FALSE(QFile::exists(target));
                ASSERT_EQ(messages.texts.size(), 1) << messages.texts.join("\n").toStdString();
                // A layered SVG save names each path among the losses of
                // its layers, once.
                const bool svgLayered = source.layered && QLatin1String(save.suffix) == QLatin1String("svg");
                EXPECT_TRUE(messages.texts[0].contains(svgLayered ? kSvgPathNamed : kPathsNamed))
                    << messages.texts[0].toStdString();
                EXPECT_EQ(messages.texts[0].count(QStringLiteral("'My Outline Path'")), 1)
                    << messages.texts[0].toStdString();
                messages.texts.clear();
                messages.answers = {int(QDialogButtonBox::Yes)};
            }
            EXPECT_TRUE(w->SaveResult(true, target));
            EXPECT_TRUE(QFile::exists(target));
            if (!named) {
                EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("\n").toStdString();
            }
        }
        // The layered saves that keep the paths keep their names.
        if (source.layered) {
            EXPECT_EQ(PathNames(zorpa, stem + "zorpa"), (QStringList{"My Outline Path", "Second"}));
            FileFormatPSD psd;
            EXPECT_EQ(PathNames(psd, stem + "psd"), (QStringList{"My Outline Path", "Second"}));
        }
    }

    // psd-tools finds GIMP's two saved paths in its file and in ours, whose
    // layers are GIMP's with the result on top.
    const QByteArray script = R"(
import sys
from psd_tools import PSDImage
for path in sys.argv[1:]:
    p = PSDImage.open(path)
    keys = [int(k) for k in p.image_resources.keys() if 2000 <= int(k) <= 2997]
    print('|'.join(p.image_resources[k].name for k in keys))
)";
    ZorpaTest::ToolOptions o;
    o.input = script;
    const ZorpaTest::ToolRun py =
        ZorpaTest::RunProgram("/usr/bin/python3", {"-", layeredPsd, dir.filePath("layered-psd-result.psd")}, o);
    ASSERT_TRUE(py.ok()) << py.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(py.out).split('\n', Qt::SkipEmptyParts),
              (QStringList{"My Outline Path|Second", "My Outline Path|Second"}));
}
