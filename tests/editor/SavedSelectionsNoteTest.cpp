// A PSD file with saved selections opens in the window with a note naming
// them (the window's picture does not hold them); one without opens
// without a word. A save that drops them names them before it.
#include "EditorTestSupport.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "datastorage/DataChannel.h"
#include "datastorage/Tile.h"
#include "document/LayerGroup.h"
#include "document/Selection.h"
#include "editor/PluginUI.h"
#include "fileformat/native/FileFormatZorpa.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class SavedSelectionsNote : public EditorWindowTest
{
protected:
    QString Copy(const char* corpusFile, const QString& name)
    {
        const QString path = dir.filePath(name);
        return QFile::copy(ZorpaTest::CorpusDir() + "/" + corpusFile, path) ? path : QString();
    }
};

} // namespace

TEST_F(SavedSelectionsNote, TheOpenNamesTheSelectionsThePictureLacks)
{
    const QString path = Copy("psd-tools/colormodes/4x4_8bit_rgba.psd", QStringLiteral("selections.psd"));
    ASSERT_FALSE(path.isEmpty());
    ASSERT_TRUE(Loaded(path));
    ASSERT_EQ(messages.texts.size(), 1) << messages.texts.join("\n").toStdString();
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("selections.psd"))) << messages.texts[0].toStdString();
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("'Alpha 1'"))) << messages.texts[0].toStdString();
    EXPECT_EQ(w->Data().sourcePyramid.Size(), QSize(4, 4));

    messages.texts.clear();
    const QString plain = Copy("psd-tools/colormodes/4x4_8bit_rgb.psd", QStringLiteral("plain.psd"));
    ASSERT_TRUE(Loaded(plain));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("\n").toStdString();
}

namespace {

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

constexpr int kW = 40, kH = 30;

// A raster layer of one colour over the part r of the canvas.
RasterLayer::ptr_t Layer(const QString& name, const QRect& r, int value)
{
    RasterLayer::PlaneHolder plane(new DataStorage::PixelPlane(DataStorage::kMaskRGB, -1, r.size()));
    for (int id : {2, 3, 4}) {
        DataStorage::DataChannel* ch = plane->GetChannelForWrite(id);
        std::vector<uint8_t> row(size_t(r.width()), uint8_t(value + id * 30));
        for (int y = 0; y < r.height(); ++y)
            DataStorage::setData(*ch, Zorpa::Detail::RectT<int>(0, y, r.width(), y + 1), row.data(),
                                 unsigned(row.size()));
    }
    RasterLayer::ptr_t layer(new RasterLayer());
    layer->SetName(name);
    layer->SetData(plane);
    layer->SetPosition(r.x(), r.y());
    return layer;
}

// A native document of two layers and two saved selections ("Sky" over the
// top rows, "Ground" over the bottom ones), with its composite.
bool WriteNativeWithSelections(const QString& path)
{
    DocumentPtr doc(new DocumentData());
    doc->SetColorFormat(DataStorage::kColorsRGB);
    doc->SetChannelType(-1);
    doc->SetSize(QSize(kW, kH));
    const RasterLayer::ptr_t bottom = Layer(QStringLiteral("Bottom"), QRect(0, 0, kW, kH), 60);
    doc->AddLayer(Zorpa::Document::Layer::ptr_t(bottom.get()), 0, 0, 0);
    const RasterLayer::ptr_t top = Layer(QStringLiteral("Top"), QRect(5, 4, 20, 16), 10);
    doc->AddLayer(Zorpa::Document::Layer::ptr_t(top.get()), 0, bottom->Id(), 2);
    int32_t anchor = 0;
    for (const auto& [name, rows] : {std::pair{QStringLiteral("Sky"), QRect(0, 0, kW, 12)},
                                     std::pair{QStringLiteral("Ground"), QRect(0, 20, kW, 10)}}) {
        DataStorage::DataChannel::ptr_t channel(new DataStorage::DataChannel(QSize(kW, kH), -1));
        std::vector<uint8_t> full(size_t(kW), 255);
        for (int y = rows.top(); y <= rows.bottom(); ++y)
            DataStorage::setData(*channel, Zorpa::Detail::RectT<int>(0, y, kW, y + 1), full.data(), unsigned(kW));
        Selection::ptr_t selection(new Selection());
        selection->SetName(name);
        selection->SetChannel(channel);
        selection->SetIntOffset(0, 0);
        anchor = doc->AddSelection(selection, anchor, anchor ? 2 : 0);
    }
    FileFormatZorpa format;
    SaveOptionsPtr options = format.CreateSaveOptions(2, -1, doc->Size(), kFeatureAll, 0, "Test");
    DocumentStateList states;
    states.entries.push_back({doc});
    format.AttachLayers(options, states, *bottom->Data());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    options->OutputDevice = &file;
    return format.Save(options, nullptr);
}

QStringList NativeSelections(const QString& path)
{
    FileFormatZorpa format;
    QFile file(path);
    LoadedDocumentList docs;
    QStringList names;
    if (file.open(QIODevice::ReadOnly) && format.LoadData(&file, docs, nullptr) && !docs.empty())
        for (const auto& s : docs.front().document->Selections())
            names << s->Name();
    return names;
}

const QString kSelectionsNamed = QStringLiteral("Saved selections the file does not keep: 'Sky', 'Ground'");

} // namespace

// Every save of a document with saved selections that drops them names
// them in the question before it (No keeps the file unwritten); the native
// document keeps them and asks nothing. Through a PSD file that GIMP saves
// with two layers and two saved channels, and through a native document of
// the same, which its open names as well.
TEST_F(SavedSelectionsNote, ASaveThatDropsThemNamesThemFirst)
{
    const QString gimp = ZorpaTest::FindTool("gimp");
    ASSERT_FALSE(gimp.isEmpty()) << "gimp is not installed (scripts/install-deps.sh)";
    const QString gimpPsd = dir.filePath(QStringLiteral("gimp.psd"));
    {
        ZorpaTest::ToolOptions options;
        options.timeoutMs = 240000;
        const QString script = ZorpaTest::SourceDir() + "/tests/editor/gimp_saved_channels.scm";
        const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(
            gimp,
            {"-i", "-d", "-f", "-b",
             QStringLiteral("(begin (load \"%1\") (saved-channels-psd \"%2\"))").arg(script, gimpPsd), "-b",
             "(gimp-quit 0)"},
            options);
        ASSERT_TRUE(run.ok() && QFile::exists(gimpPsd)) << run.err.toStdString();
    }
    const QString native = dir.filePath(QStringLiteral("selections.zorpa"));
    ASSERT_TRUE(WriteNativeWithSelections(native));

    for (const QString& source : {gimpPsd, native}) {
        SCOPED_TRACE(source.toStdString());
        messages.texts.clear();
        ASSERT_TRUE(Loaded(source));
        ASSERT_EQ(messages.texts.size(), 1) << messages.texts.join("\n").toStdString();
        EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("'Sky', 'Ground'"))) << messages.texts[0].toStdString();
        ASSERT_TRUE(w->SelectEffect("Black and White"));
        Settle(*w);
        const QString stem = dir.filePath(QFileInfo(source).suffix() + QStringLiteral("-result."));
        // The layered formats that hold no selections, and a flat one.
        for (const char* suffix : {"psd", "svg", "png"}) {
            SCOPED_TRACE(suffix);
            const QString target = stem + QLatin1String(suffix);
            messages.texts.clear();
            messages.answers = {int(QDialogButtonBox::No)};
            EXPECT_FALSE(w->SaveResult(true, target));
            EXPECT_FALSE(QFile::exists(target));
            ASSERT_EQ(messages.texts.size(), 1) << messages.texts.join("\n").toStdString();
            EXPECT_TRUE(messages.texts[0].contains(kSelectionsNamed)) << messages.texts[0].toStdString();
            messages.texts.clear();
            messages.answers = {int(QDialogButtonBox::Yes)};
            EXPECT_TRUE(w->SaveResult(true, target));
            EXPECT_TRUE(QFile::exists(target));
        }
        // The native document keeps them, without a word.
        messages.texts.clear();
        const QString kept = stem + QStringLiteral("zorpa");
        ASSERT_TRUE(w->SaveResult(true, kept));
        EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("\n").toStdString();
        EXPECT_EQ(NativeSelections(kept), (QStringList{"Sky", "Ground"}));
    }

    // psd-tools finds GIMP's two saved channels in its file and none in
    // ours, whose layers are GIMP's with the result on top.
    const QByteArray script = R"(
import sys
from psd_tools import PSDImage
for path in sys.argv[1:]:
    p = PSDImage.open(path)
    names = p.image_resources.get_data(1006) if 1006 in p.image_resources else []
    print(p.channels - (4 if p.has_preview() and p.channels > 3 and 1053 in p.image_resources else 3),
          '|'.join(names), '|'.join(l.name for l in p))
)";
    ZorpaTest::ToolOptions o;
    o.input = script;
    const ZorpaTest::ToolRun py =
        ZorpaTest::RunProgram("/usr/bin/python3", {"-", gimpPsd, dir.filePath("psd-result.psd")}, o);
    ASSERT_TRUE(py.ok()) << py.err.toStdString();
    const QStringList lines = QString::fromUtf8(py.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << py.out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("2 Sky|Ground Bottom|Top"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("0  Bottom|Top|"))) << lines[1].toStdString();
}
