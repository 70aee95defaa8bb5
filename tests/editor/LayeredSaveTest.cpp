// The window's save into the native document format: a result of a layered
// document keeps every layer of it with the result on top; a result of a
// flat picture is saved as the picture it is.
#include "EditorTestSupport.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include "datastorage/DataChannel.h"
#include "document/LayerGroup.h"
#include "datastorage/Tile.h"
#include "editor/LayeredSave.h"
#include "editor/PluginUI.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/FileFormatRegistry.h"
#include "fileformat/native/FileFormatZorpa.h"
#include "fileformat/psd/FileFormatPSD.h"
#include "fileformat/svg/FileFormatSVG.h"
#include "fileformat/ui/FileDialogs.h"
#include "fileformat/ui/SaveAsDialog.h"
#include "fileformat/ui/SaveOptionsZorpa.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <random>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using DataStorage::DataChannel;
using DataStorage::PixelPlane;

namespace {

constexpr int W = 80, H = 60;

void Fill(PixelPlane& plane, int seed)
{
    for (int id : {2, 3, 4, 13}) {
        DataChannel* ch = plane.GetChannelForWrite(id);
        std::vector<uint8_t> row(size_t(ch->width()));
        for (int y = 0; y < ch->height(); ++y) {
            for (int x = 0; x < ch->width(); ++x)
                row[size_t(x)] = id == 13 ? 255 : uint8_t((x * 3 + y * 5 + id * 50 + seed * 70) & 0xFF);
            DataStorage::setData(*ch, Zorpa::Detail::RectT<int>(0, y, ch->width(), y + 1), row.data(),
                                 unsigned(row.size()));
        }
    }
}

// A background and a group of one layer, saved with its composite.
bool WriteLayered(const QString& path)
{
    DocumentPtr doc(new DocumentData());
    doc->SetColorFormat(DataStorage::kColorsRGB);
    doc->SetChannelType(-1);
    doc->SetSize(QSize(W, H));
    RasterLayer::PlaneHolder bg(new PixelPlane(DataStorage::kMaskRGB, -1, QSize(W, H)));
    Fill(*bg, 1);
    RasterLayer::ptr_t background(new RasterLayer());
    background->SetName(QStringLiteral("Background"));
    background->SetData(bg);
    doc->AddLayer(Layer::ptr_t(background.get()), 0, 0, 0);
    LayerGroup::ptr_t group(new LayerGroup());
    group->SetName(QStringLiteral("Group"));
    const uint32_t groupId = doc->AddLayer(Layer::ptr_t(group.get()), 0, 0, 0);
    RasterLayer::PlaneHolder small(new PixelPlane(DataStorage::kMaskRGB, -1, QSize(20, 10)));
    Fill(*small, 2);
    RasterLayer::ptr_t inner(new RasterLayer());
    inner->SetName(QStringLiteral("Inner"));
    inner->SetData(small);
    inner->SetPosition(5, 6);
    doc->AddLayer(Layer::ptr_t(inner.get()), groupId, 0, 0);

    FileFormatZorpa format;
    SaveOptionsPtr options = format.CreateSaveOptions(2, -1, doc->Size(), kFeatureAll, 0, "Test");
    DocumentStateList states;
    states.entries.push_back({doc});
    format.AttachLayers(options, states, *bg);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    options->OutputDevice = &file;
    return format.Save(options, nullptr);
}

DocumentPtr Read(const QString& path)
{
    FileFormatZorpa format;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return DocumentPtr();
    LoadedDocumentList docs;
    if (!format.LoadData(&file, docs, nullptr) || docs.empty())
        return DocumentPtr();
    return docs.front().document;
}

class LayeredSave : public EditorWindowTest
{};

TEST_F(LayeredSave, AResultOfALayeredDocumentKeepsItsLayersWithTheResultOnTop)
{
    const QString source = dir.filePath("layers.zorpa");
    ASSERT_TRUE(WriteLayered(source));
    ASSERT_TRUE(Loaded(source));
    ASSERT_TRUE(w->SelectEffect("Black and White"));
    Settle(*w);
    const QString target = dir.filePath("result.zorpa");
    ASSERT_TRUE(w->SaveResult(true, target));
    const DocumentPtr saved = Read(target);
    ASSERT_TRUE(saved);
    // Children are stored bottom first: the result is the last, on top.
    std::vector<Layer::ptr_t> top = saved->Root()->Children();
    std::reverse(top.begin(), top.end());
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0]->Name(), QStringLiteral("Black and White"));
    EXPECT_EQ(top[1]->Name(), QStringLiteral("Background"));
    EXPECT_EQ(top[2]->Name(), QStringLiteral("Group"));
    const auto* group = dynamic_cast<const LayerGroup*>(top[2].get());
    ASSERT_TRUE(group);
    ASSERT_EQ(group->Children().size(), 1u);
    EXPECT_EQ(group->Children()[0]->Position(), QPointF(5, 6));
    const auto* result = dynamic_cast<const RasterLayer*>(top[0].get());
    ASSERT_TRUE(result && result->Data());
    EXPECT_EQ(result->Data()->Size(), QSize(W, H));
    // The result layer holds the window's result.
    const PixelPlane shown(w->Data().resultPyramid);
    std::vector<uint8_t> a(W), b(W);
    for (int id : {2, 3, 4}) {
        for (int y = 0; y < H; y += 7) {
            const Zorpa::Detail::RectT<int> r(0, y, W, y + 1);
            DataStorage::getData(*result->Data()->GetChannel(id), r, a.data(), W);
            DataStorage::getData(*shown.GetChannel(id), r, b.data(), W);
            ASSERT_EQ(a, b) << "channel " << id << " row " << y;
        }
    }
    // The picture itself is black and white, unlike the source.
    DataStorage::getData(*result->Data()->GetChannel(2), Zorpa::Detail::RectT<int>(0, 30, W, 31), a.data(), W);
    DataStorage::getData(*result->Data()->GetChannel(3), Zorpa::Detail::RectT<int>(0, 30, W, 31), b.data(), W);
    EXPECT_EQ(a, b);
}

// Through the save dialog: the format's panel is shown and its choices hold
// for the layered file.
TEST_F(LayeredSave, TheSaveDialogsRouteKeepsTheLayersAndThePanelsChoices)
{
    const QString source = dir.filePath("layers.zorpa");
    ASSERT_TRUE(WriteLayered(source));
    ASSERT_TRUE(Loaded(source));
    ASSERT_TRUE(w->SelectEffect("Black and White"));
    Settle(*w);
    InstallSystemFileDialogs();
    const QString target = dir.filePath("chosen.zorpa");
    bool panelShown = false;
    FileDialogHooks hooks = FileDialogHooks::Current();
    hooks.getSaveFileName = [&](QWidget*, const QString&, const QString&, const QString&, QString*,
                                QFileDialog::Options) { return target; };
    hooks.warning = [](QWidget*, const QString&, const QString&, int) { return int(QDialogButtonBox::Yes); };
    hooks.runDialog = [&](QDialog& dialog) {
        if (auto* panel = dialog.findChild<SaveOptionsZorpa*>()) {
            panelShown = true;
            if (panel->chExif->isEnabled() && panel->chExif->isChecked())
                panel->chExif->click();
        }
        return int(QDialog::Accepted);
    };
    const FileDialogHooks old = FileDialogHooks::Install(hooks);
    messages.answers = {int(QDialogButtonBox::No)};
    const bool saved = w->SaveResult(false);
    FileDialogHooks::Install(old);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(panelShown);
    const DocumentPtr doc = Read(target);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->Root()->Children().size(), 3u);
    EXPECT_EQ(doc->Root()->Children().back()->Name(), QStringLiteral("Black and White"));
}

// The kinds of the top level from the top, with the effects of each: "5:DropShadow" for a shapes layer with
// a drop shadow.
QStringList KindsOf(const DocumentPtr& doc)
{
    QStringList kinds;
    const auto& children = doc->Root()->Children(); // bottom first
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const Layer::ptr_t& l = *it;
        QString k = QString::number(l->LayerType());
        for (const LayerEffect::ptr_t& e : l->Effects())
            if (e)
                k += QStringLiteral(":%1").arg(e->GetEffectType());
        kinds << k;
    }
    return kinds;
}

// The native document source of picture with a levels layer, a text and a
// shape with a drop shadow over it, made by imgprobe.
ZorpaTest::ToolRun MakeVectorSource(const QString& picture, const QString& source)
{
    ZorpaTest::ToolOptions o;
    o.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return ZorpaTest::RunProgram(ZorpaTest::BinaryDir() + QStringLiteral("/tests/tools/imgprobe/imgprobe"),
                                 {"--all-formats", "composite", source, picture, "adjust:Levels",
                                  "text:Hi,size=20,x=5,y=10",
                                  "shape:M 5 5 L 40 5 L 40 30 Z,fill=#00ff00,effect=DropShadow"},
                                 o);
}

// A picture with a text and a shape with a drop shadow over it, saved in the native format, saved by the
// window as a native document and that document saved by the window as PSD: the text and the shape stay
// text and shapes with their effect on both saves, the results on top.
TEST_F(LayeredSave, TextShapesAndEffectsSurviveTheNativeAndThePsdSave)
{
    const QString picture = dir.filePath("a.png"), source = dir.filePath("vector.zorpa");
    {
        QImage a(W, H, QImage::Format_ARGB32);
        a.fill(qRgb(190, 70, 40));
        ASSERT_TRUE(a.save(picture));
    }
    const ZorpaTest::ToolRun made = MakeVectorSource(picture, source);
    ASSERT_TRUE(made.ok()) << made.err.toStdString();
    const DocumentPtr original = Read(source);
    ASSERT_TRUE(original);
    const QStringList kinds = KindsOf(original);
    ASSERT_EQ(kinds.size(), 4) << kinds.join(' ').toStdString();
    ASSERT_TRUE(kinds[0].startsWith(QLatin1String("5:"))) << kinds.join(' ').toStdString();
    ASSERT_EQ(kinds[1], QStringLiteral("3"));
    ASSERT_EQ(kinds[2], QStringLiteral("4"));

    ASSERT_TRUE(Loaded(source));
    ASSERT_TRUE(w->SelectEffect("Black and White"));
    Settle(*w);
    const QString native = dir.filePath("result.zorpa");
    ASSERT_TRUE(w->SaveResult(true, native));
    // The native file keeps everything: no warning.
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
    const DocumentPtr saved = Read(native);
    ASSERT_TRUE(saved);
    EXPECT_EQ(KindsOf(saved), QStringList{"1"} + kinds);
    EXPECT_EQ(saved->Root()->Children().back()->Name(), QStringLiteral("Black and White"));

    ASSERT_TRUE(Loaded(native));
    ASSERT_TRUE(w->SelectEffect("Black and White"));
    Settle(*w);
    // PSD keeps the levels layer without its settings, and says so first; a
    // No keeps the file from being written.
    const QString psd = dir.filePath("result.psd");
    messages.answers = {int(QDialogButtonBox::No)};
    EXPECT_FALSE(w->SaveResult(true, psd));
    EXPECT_FALSE(QFile::exists(psd));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("without their settings: 'Layer 2'")))
        << messages.texts[0].toStdString();
    ASSERT_TRUE(w->SaveResult(true, psd));
    FileFormatPSD format;
    format.OptionWord |= FileFormatPSD::kOptionEditableLayers;
    QFile file(psd);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    LoadedDocumentList docs;
    ASSERT_TRUE(format.LoadData(&file, docs, nullptr) && !docs.empty()) << format.GetLastError().toStdString();
    // The levels layer comes back as the empty layer PSD kept in its place.
    QStringList want = QStringList{"1", "1"} + kinds;
    want[4] = QStringLiteral("1");
    EXPECT_EQ(KindsOf(docs.front().document), want);
}

// The same source saved by the window as SVG: the layers stay the file's
// elements (the text as text, the shape as a path), the result an image on
// top; what SVG cannot hold (the levels layer, the shape's drop shadow) is
// named first and a No keeps the file from being written. rsvg-convert draws
// the file as the window's result.
TEST_F(LayeredSave, TheSvgSaveKeepsTheLayersAndNamesWhatItCannotHold)
{
    const QString picture = dir.filePath("a.png"), source = dir.filePath("vector.zorpa");
    {
        QImage a(W, H, QImage::Format_ARGB32);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                a.setPixel(x, y, qRgb(40 + 2 * x, 200 - 3 * y, 90));
        ASSERT_TRUE(a.save(picture));
    }
    const ZorpaTest::ToolRun made = MakeVectorSource(picture, source);
    ASSERT_TRUE(made.ok()) << made.err.toStdString();
    const QStringList kinds = KindsOf(Read(source));
    ASSERT_EQ(kinds.size(), 4) << kinds.join(' ').toStdString();

    ASSERT_TRUE(Loaded(source));
    ASSERT_TRUE(w->SelectEffect("Black and White"));
    Settle(*w);
    const QString svg = dir.filePath("result.svg");
    messages.answers = {int(QDialogButtonBox::No)};
    EXPECT_FALSE(w->SaveResult(true, svg));
    EXPECT_FALSE(QFile::exists(svg));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("Not kept by the SVG file")))
        << messages.texts[0].toStdString();
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("'Layer 2': adjustment layer")))
        << messages.texts[0].toStdString();
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("effects"))) << messages.texts[0].toStdString();
    messages.answers = {int(QDialogButtonBox::Yes)};
    ASSERT_TRUE(w->SaveResult(true, svg));

    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("<text")) << text.left(2000).toStdString();
    EXPECT_TRUE(text.contains("<path") || text.contains("<polygon")) << text.left(2000).toStdString();
    file.seek(0);
    FileFormatSVG format;
    LoadedDocumentList docs;
    ASSERT_TRUE(format.LoadData(&file, docs, nullptr) && !docs.empty()) << format.GetLastError().toStdString();
    // From the top: the result, the shape without its shadow, the text, the
    // picture; the levels layer is left out.
    EXPECT_EQ(KindsOf(docs.front().document), (QStringList{"1", "5", "3", "1"}));

    const QString rsvg = ZorpaTest::FindTool("rsvg-convert");
    ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert (librsvg2-bin) is missing";
    const QString drawn = dir.filePath("drawn.png");
    const ZorpaTest::ToolRun r = ZorpaTest::RunProgram(rsvg, {"-o", drawn, svg});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    const QImage theirs = QImage(drawn).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(theirs.size(), QSize(W, H));
    const PixelPlane shown(w->Data().resultPyramid);
    std::vector<uint8_t> row(W);
    int most = 0;
    for (int y = 0; y < H; ++y) {
        DataStorage::getData(*shown.GetChannel(2), Zorpa::Detail::RectT<int>(0, y, W, y + 1), row.data(), W);
        for (int x = 0; x < W; ++x)
            most = std::max(most, std::abs(int(row[size_t(x)]) - qRed(theirs.pixel(x, y))));
    }
    EXPECT_LE(most, 1);
}

// A result too large to embed in an SVG: the window's save writes it as a
// PNG file beside the SVG and says so after the save; rsvg-convert draws the
// file at its size.
TEST_F(LayeredSave, ALargeResultSavedAsSvgGoesBesideTheFileAndIsNamed)
{
    const QString picture = dir.filePath("noise.png");
    {
        QImage a(3000, 2300, QImage::Format_RGB32);
        uint32_t seed = 7;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                seed = seed * 1664525u + 1013904223u;
                a.setPixel(x, y, qRgb(int(seed >> 24), int(seed >> 16) & 0xFF, int(seed >> 8) & 0xFF));
            }
        ASSERT_TRUE(a.save(picture));
    }
    ASSERT_TRUE(Loaded(picture));
    ASSERT_TRUE(w->SelectEffect("Black and White"));
    Settle(*w);
    const QString svg = dir.filePath("result.svg");
    ASSERT_TRUE(w->SaveResult(true, svg));
    ASSERT_EQ(messages.texts.size(), 1) << messages.texts.join('\n').toStdString();
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("result-image1.png"))) << messages.texts[0].toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath("result-image1.png")).size() > 0);
    EXPECT_LT(QFileInfo(svg).size(), 10000);
    const QString rsvg = ZorpaTest::FindTool("rsvg-convert");
    ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert (librsvg2-bin) is missing";
    const QString drawn = dir.filePath("drawn.png");
    const ZorpaTest::ToolRun r = ZorpaTest::RunProgram(rsvg, {"-o", drawn, svg});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    EXPECT_EQ(QImage(drawn).size(), QSize(3000, 2300));
}

TEST_F(LayeredSave, AResultOfAFlatPictureStaysOneLayer)
{
    const QString source = dir.filePath("flat.png");
    ASSERT_TRUE(QFile::copy(ZorpaTest::CorpusDir() + "/pngsuite/png/basn2c08.png", source));
    ASSERT_TRUE(Loaded(source));
    ASSERT_TRUE(w->SelectEffect("Black and White"));
    Settle(*w);
    const QString target = dir.filePath("flat.zorpa");
    ASSERT_TRUE(w->SaveResult(true, target));
    const DocumentPtr saved = Read(target);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Root()->Children().size(), 1u);
}

// The save options tell what becomes of a layered source's layers in the
// chosen format: kept under the result (native, PSD, SVG) or merged (TIFF);
// a flat source gets no note (and SVG, whose save has no choices of its
// own, no dialog).
TEST_F(LayeredSave, TheSaveOptionsSayWhetherTheLayersAreKeptOrMerged)
{
    const QString layeredSource = dir.filePath("layers.zorpa");
    ASSERT_TRUE(WriteLayered(layeredSource));
    const QString flatSource = dir.filePath("flat.png");
    {
        QImage flat(W, H, QImage::Format_RGB32);
        flat.fill(QColor(90, 120, 150));
        ASSERT_TRUE(flat.save(flatSource));
    }
    struct Case
    {
        const char* source;
        const char* target;
        const char* note; // the start of the expected note; "" for none
        bool dialogShown;
    };
    const Case cases[] = {
        {"layers.zorpa", "kept.psd", "The layers of the source are kept", true},
        {"layers.zorpa", "kept.zorpa", "The layers of the source are kept", true},
        {"layers.zorpa", "merged.tif", "The layers of the source are merged", true},
        {"layers.zorpa", "kept.svg", "The layers of the source are kept", true},
        {"flat.png", "flat.tif", "", true},
        {"flat.png", "flat.svg", "", false},
    };
    InstallSystemFileDialogs();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        ASSERT_TRUE(Loaded(dir.filePath(c.source)));
        ASSERT_TRUE(w->SelectEffect("Black and White"));
        Settle(*w);
        const QString target = dir.filePath(c.target);
        bool shown = false;
        QString note;
        FileDialogHooks hooks = FileDialogHooks::Current();
        hooks.getSaveFileName = [&](QWidget*, const QString&, const QString&, const QString&, QString*,
                                    QFileDialog::Options) { return target; };
        hooks.warning = [](QWidget*, const QString&, const QString&, int) { return int(QDialogButtonBox::No); };
        hooks.runDialog = [&](QDialog& dialog) {
            shown = true;
            if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("layersNote")))
                note = label->text();
            return int(QDialog::Accepted);
        };
        const FileDialogHooks old = FileDialogHooks::Install(hooks);
        messages.answers = {int(QDialogButtonBox::No)};
        const bool saved = w->SaveResult(false);
        FileDialogHooks::Install(old);
        ASSERT_TRUE(saved);
        EXPECT_EQ(shown, c.dialogShown);
        if (*c.note)
            EXPECT_TRUE(note.startsWith(QLatin1String(c.note))) << note.toStdString();
        else
            EXPECT_TRUE(note.isEmpty()) << note.toStdString();
        EXPECT_TRUE(QFileInfo(target).size() > 0);
    }
}

// Any layered file the window saves, read back by our own readers.
DocumentPtr ReadLayered(const QString& path)
{
    FileFormatManager manager;
    manager.RegisterFormats(kOptionalFormatGroups);
    LoadedDocumentList docs;
    if (!manager.LoadData(path, docs, nullptr) || docs.empty())
        return DocumentPtr();
    return docs.front().document;
}

// The alpha of a layer's pixel at a point of the canvas; 0 outside its
// plane, 255 on a plane without alpha.
int AlphaAt(const Layer& layer, const QPoint& point)
{
    const PixelPlane& plane = layer.PixelData();
    const QPoint at = point - layer.Position().toPoint();
    if (!QRect(QPoint(0, 0), plane.Size()).contains(at))
        return 0;
    const DataChannel* alpha = plane.GetChannel(13);
    if (!alpha)
        return 255;
    uint8_t value = 0;
    DataStorage::getData(*alpha, Zorpa::Detail::RectT<int>(at.x(), at.y(), at.x() + 1, at.y() + 1), &value, 1);
    return value;
}

// psd-tools' reading of PSD files: for each path the canvas [width, height]
// and its layers from the bottom as [kind, name, [left, top, right, bottom]].
QJsonObject PsdToolsLayers(const QStringList& paths)
{
    const QByteArray script = R"(
import json, sys, warnings
warnings.simplefilter("ignore")
from psd_tools import PSDImage
out = {}
for path in sys.argv[1:]:
    psd = PSDImage.open(path)
    rows = [[layer.kind, layer.name, list(layer.bbox)] for layer in psd.descendants()]
    out[path] = {"size": list(psd.size), "layers": rows}
print(json.dumps(out))
)";
    ZorpaTest::ToolOptions o;
    o.input = script;
    const ZorpaTest::ToolRun py = ZorpaTest::RunProgram("/usr/bin/python3", QStringList{"-"} + paths, o);
    EXPECT_TRUE(py.ok()) << py.err.toStdString();
    return QJsonDocument::fromJson(py.out).object();
}

// Saves the window's result under target by a click on its Save button,
// the options accepted as shown and every question before the save answered
// Yes; false when the save did not happen.
bool SaveThroughDialog(PluginUI& w, RecordedMessages& messages, const QString& target)
{
    FileDialogHooks hooks = FileDialogHooks::Current();
    hooks.getSaveFileName = [&](QWidget*, const QString&, const QString&, const QString&, QString*,
                                QFileDialog::Options) { return target; };
    hooks.warning = [](QWidget*, const QString&, const QString&, int) { return int(QDialogButtonBox::No); };
    hooks.runDialog = [](QDialog&) { return int(QDialog::Accepted); };
    const FileDialogHooks old = FileDialogHooks::Install(hooks);
    const bool saved = ClickSave(w, messages);
    FileDialogHooks::Install(old);
    return saved;
}

// An effect that frames the picture outside it makes a larger result: the
// layered source's layers keep their own places on the larger canvas, moved
// by the frame's width, with the result on top of them over the whole
// canvas; an effect that keeps the size leaves the layers where they are.
// Each through the window's Save button, into each layered format; the
// first rows take the window as it starts (Classic, whose Default preset
// frames outside the picture).
TEST_F(LayeredSave, AFrameOutsideThePictureKeepsTheLayersOnTheLargerCanvas)
{
    const QString source = dir.filePath("layers.zorpa");
    ASSERT_TRUE(WriteLayered(source));
    InstallSystemFileDialogs();
    struct Case
    {
        const char* effect;  // null: the effect and preset the window starts with
        const char* outside; // the effect's switch that places its frame outside the picture, or null
        bool grows;          // the result is larger than the source
        const char* target;
    };
    const Case cases[] = {
        {nullptr, nullptr, true, "started.psd"},
        {nullptr, nullptr, true, "started.zorpa"},
        {"Classic", "frameOuterPlace", true, "framed.zorpa"},
        {"Classic", "frameOuterPlace", true, "framed.psd"},
        {"Classic", "frameOuterPlace", true, "framed.svg"},
        {"Partout", "passeOuterPlace", true, "matted.psd"},
        {"Black and White", nullptr, false, "kept.psd"},
        {"Black and White", nullptr, false, "kept.svg"},
    };
    QStringList psdFiles;
    std::map<QString, QSize> psdCanvas;
    std::map<QString, QPoint> psdOrigin;
    std::map<QString, QString> psdResult;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        ASSERT_TRUE(Loaded(source));
        if (c.effect) {
            ASSERT_TRUE(w->SelectEffect(QString::fromLatin1(c.effect)));
            Settle(*w);
        }
        if (c.outside) {
            ASSERT_TRUE(w->SetParameter(QString::fromLatin1(c.outside), QStringLiteral("true"), nullptr));
            w->runFilter();
            Settle(*w);
        }
        ASSERT_TRUE(w->ResultReady());
        const QString effect = c.effect ? QString::fromLatin1(c.effect) : QStringLiteral("Classic");
        ASSERT_EQ(w->CurrentEffectName(), effect);
        const QSize canvas = w->Data().resultPyramid.Size();
        const QPoint origin((canvas.width() - W) / 2, (canvas.height() - H) / 2);
        if (c.grows)
            ASSERT_GT(origin.x(), 0) << canvas.width() << "x" << canvas.height();
        else
            ASSERT_EQ(canvas, QSize(W, H));
        const QString target = dir.filePath(c.target);
        messages.texts.clear();
        ASSERT_TRUE(SaveThroughDialog(*w, messages, target));
        for (const QString& t : messages.texts)
            EXPECT_FALSE(t.contains(QStringLiteral("flat picture"))) << t.toStdString();

        const DocumentPtr doc = ReadLayered(target);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->Size(), canvas);
        std::vector<Layer::ptr_t> top = doc->Root()->Children();
        std::reverse(top.begin(), top.end());
        ASSERT_EQ(top.size(), 3u);
        EXPECT_EQ(top[0]->Name(), effect);
        EXPECT_EQ(top[0]->Position(), QPointF(0, 0));
        EXPECT_EQ(top[0]->PixelData().Size(), canvas);
        // Where each layer's pixels begin on the canvas (an SVG is read back
        // with its pictures on planes of the canvas's size).
        EXPECT_EQ(top[1]->Name(), QStringLiteral("Background"));
        EXPECT_EQ(AlphaAt(*top[1], origin), 255);
        EXPECT_EQ(AlphaAt(*top[1], origin + QPoint(W - 1, H - 1)), 255);
        if (c.grows) {
            EXPECT_EQ(AlphaAt(*top[1], origin - QPoint(1, 0)), 0);
            EXPECT_EQ(AlphaAt(*top[1], origin - QPoint(0, 1)), 0);
        }
        const auto* group = dynamic_cast<const LayerGroup*>(top[2].get());
        ASSERT_TRUE(group);
        ASSERT_EQ(group->Children().size(), 1u);
        const Layer& inner = *group->Children()[0];
        EXPECT_EQ(AlphaAt(inner, origin + QPoint(5, 6)), 255);
        EXPECT_EQ(AlphaAt(inner, origin + QPoint(24, 15)), 255);
        EXPECT_EQ(AlphaAt(inner, origin + QPoint(4, 6)), 0);
        EXPECT_EQ(AlphaAt(inner, origin + QPoint(5, 5)), 0);
        EXPECT_EQ(AlphaAt(inner, origin + QPoint(25, 15)), 0);
        if (QString::fromLatin1(c.target).endsWith(QLatin1String(".psd"))) {
            psdFiles << target;
            psdCanvas[target] = canvas;
            psdOrigin[target] = origin;
            psdResult[target] = effect;
        }
    }

    // psd-tools reads the same canvas and places.
    ASSERT_TRUE(QFile::exists(QStringLiteral("/usr/lib/python3/dist-packages/psd_tools/__init__.py")))
        << "python3-psd-tools is not installed (scripts/install-deps.sh)";
    const QJsonObject all = PsdToolsLayers(psdFiles);
    for (const QString& f : psdFiles) {
        SCOPED_TRACE(f.toStdString());
        const QJsonObject read = all.value(f).toObject();
        const QSize canvas = psdCanvas[f];
        const QPoint o = psdOrigin[f];
        EXPECT_EQ(read.value("size").toArray(), (QJsonArray{canvas.width(), canvas.height()}));
        std::map<QString, QJsonArray> boxes;
        for (const QJsonValue& v : read.value("layers").toArray())
            boxes[v.toArray().at(1).toString()] = v.toArray().at(2).toArray();
        ASSERT_EQ(boxes.size(), 4u) << QJsonDocument(read).toJson().toStdString();
        EXPECT_EQ(boxes["Background"], (QJsonArray{o.x(), o.y(), o.x() + W, o.y() + H}));
        EXPECT_EQ(boxes["Inner"], (QJsonArray{o.x() + 5, o.y() + 6, o.x() + 25, o.y() + 16}));
        EXPECT_EQ(boxes[psdResult[f]], (QJsonArray{0, 0, canvas.width(), canvas.height()}));
    }
}

// Text, shapes with an effect and an adjustment move with the rest: psd-tools
// finds every layer of the framed save where it finds it in a save of the
// same source at its own size, moved by the frame's width.
TEST_F(LayeredSave, TextAndShapesMoveWithTheFrameOutsideThePicture)
{
    const QString picture = dir.filePath("a.png"), source = dir.filePath("vector.zorpa");
    {
        QImage a(W, H, QImage::Format_ARGB32);
        a.fill(qRgb(190, 70, 40));
        ASSERT_TRUE(a.save(picture));
    }
    const ZorpaTest::ToolRun made = MakeVectorSource(picture, source);
    ASSERT_TRUE(made.ok()) << made.err.toStdString();
    InstallSystemFileDialogs();
    const QString framed = dir.filePath("framed.psd"), plain = dir.filePath("plain.psd");
    QPoint origin;
    for (const QString& target : {plain, framed}) {
        ASSERT_TRUE(Loaded(source));
        ASSERT_TRUE(w->SelectEffect(QStringLiteral("Classic")));
        Settle(*w);
        ASSERT_TRUE(w->SetParameter(QStringLiteral("frameOuterPlace"), QVariant(target == framed).toString(), nullptr));
        w->runFilter();
        Settle(*w);
        const QSize canvas = w->Data().resultPyramid.Size();
        origin = QPoint((canvas.width() - W) / 2, (canvas.height() - H) / 2);
        ASSERT_TRUE(SaveThroughDialog(*w, messages, target));
    }
    ASSERT_GT(origin.x(), 0);
    const QJsonObject all = PsdToolsLayers({plain, framed});
    const QJsonArray a = all.value(plain).toObject().value("layers").toArray();
    const QJsonArray b = all.value(framed).toObject().value("layers").toArray();
    ASSERT_EQ(a.size(), 5) << QJsonDocument(a).toJson().toStdString();
    ASSERT_EQ(b.size(), a.size()) << QJsonDocument(b).toJson().toStdString();
    QStringList moves;
    for (int i = 0; i < a.size() - 1; ++i) {
        const QJsonArray l = a.at(i).toArray(), m = b.at(i).toArray();
        SCOPED_TRACE(l.at(1).toString().toStdString());
        EXPECT_EQ(m.at(0), l.at(0));
        const QJsonArray box = l.at(2).toArray(), moved = m.at(2).toArray();
        // An adjustment has no place of its own: it covers any canvas (and
        // psd-tools may read it as pixels without a box).
        const QString kind = l.at(0).toString();
        if ((kind != QLatin1String("pixel") && kind != QLatin1String("type") && kind != QLatin1String("shape")) ||
            box == QJsonArray{0, 0, 0, 0})
            continue;
        moves << kind;
        EXPECT_EQ(moved, (QJsonArray{box.at(0).toInt() + origin.x(), box.at(1).toInt() + origin.y(),
                                     box.at(2).toInt() + origin.x(), box.at(3).toInt() + origin.y()}));
    }
    // The picture, the text and the shape were each found moved.
    EXPECT_EQ(moves.size(), 3) << moves.join(' ').toStdString();
    EXPECT_TRUE(moves.contains(QStringLiteral("type"))) << moves.join(' ').toStdString();
    EXPECT_TRUE(moves.contains(QStringLiteral("shape"))) << moves.join(' ').toStdString();
}

// Layers that cannot lie under the result (a result of another size whose
// picture has no known place) are not dropped unasked: the read says so, the
// save dialog's note says the layers are merged, and a layered format's save
// asks first.
TEST_F(LayeredSave, LayersThatCannotLieUnderTheResultAreSaidMergedBeforeTheSave)
{
    const QString source = dir.filePath("layers.zorpa");
    ASSERT_TRUE(WriteLayered(source));
    FileFormatManager manager;
    manager.RegisterFormats(kOptionalFormatGroups);
    struct Case
    {
        QSize result;
        std::optional<QPoint> origin;
        bool kept, merged;
    };
    const Case cases[] = {
        {QSize(W + 10, H + 10), QPoint(5, 5), true, false},
        {QSize(W + 10, H + 10), std::nullopt, false, true},
        {QSize(W - 10, H), std::nullopt, false, true},
        // The source's canvas would stick out of the result.
        {QSize(W + 10, H + 10), QPoint(20, 0), false, true},
        {QSize(W, H), QPoint(0, 0), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.result.width()) + "x" + std::to_string(c.result.height()));
        PixelPlane result(DataStorage::kMaskRGB, -1, c.result);
        Fill(result, 3);
        bool merged = !c.merged;
        const DocumentStateList states =
            Editor::LayeredResultDocument(manager, source, result, QStringLiteral("Result"), c.origin, &merged);
        EXPECT_EQ(!states.entries.empty(), c.kept);
        EXPECT_EQ(merged, c.merged);
        if (c.kept) {
            EXPECT_EQ(states.Current()->Size(), c.result);
        }
    }
    // A flat source has no layers to merge.
    const QString flat = dir.filePath("flat.png");
    ASSERT_TRUE(QImage(W, H, QImage::Format_RGB32).save(flat));
    bool merged = true;
    PixelPlane small(DataStorage::kMaskRGB, -1, QSize(W / 2, H));
    EXPECT_TRUE(Editor::LayeredResultDocument(manager, flat, small, QStringLiteral("Result"), std::nullopt, &merged)
                    .entries.empty());
    EXPECT_FALSE(merged);

    // The dialog's note for a layered format says merged when told so.
    MetaDataPtr meta;
    Editor::NoteLayeredSource(meta, true, false);
    EXPECT_TRUE(
        SaveFileDialog::LayersNote(meta, "psd").startsWith(QStringLiteral("The layers of the source are merged")));
    Editor::NoteLayeredSource(meta, true, true);
    EXPECT_TRUE(
        SaveFileDialog::LayersNote(meta, "psd").startsWith(QStringLiteral("The layers of the source are kept")));
}

// The PSD options offer a layered source's layers to keep, ticked, and the
// note under them follows the box: ticked, the note says kept and psd-tools
// reads the layers under the result; unticked by a click, the note says
// merged and the file holds the result alone.
TEST_F(LayeredSave, ThePsdLayersBoxKeepsOrMergesTheLayersAsItsNoteSays)
{
    const QString source = dir.filePath("layers.zorpa");
    ASSERT_TRUE(WriteLayered(source));
    InstallSystemFileDialogs();
    QStringList targets;
    for (const bool untick : {false, true}) {
        const QString target = dir.filePath(untick ? "merged.psd" : "kept.psd");
        SCOPED_TRACE(target.toStdString());
        ASSERT_TRUE(Loaded(source));
        ASSERT_TRUE(w->SelectEffect(QStringLiteral("Black and White")));
        Settle(*w);
        bool enabled = false, checked = false, after = false;
        QString noteBefore, noteAfter;
        FileDialogHooks hooks = FileDialogHooks::Current();
        hooks.getSaveFileName = [&](QWidget*, const QString&, const QString&, const QString&, QString*,
                                    QFileDialog::Options) { return target; };
        hooks.warning = [](QWidget*, const QString&, const QString&, int) { return int(QDialogButtonBox::No); };
        hooks.runDialog = [&](QDialog& dialog) {
            dialog.show();
            auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("chLayers"));
            auto* note = dialog.findChild<QLabel*>(QStringLiteral("layersNote"));
            if (!box || !note)
                return int(QDialog::Rejected);
            enabled = box->isEnabled();
            checked = box->isChecked();
            noteBefore = note->text();
            if (untick)
                QTest::mouseClick(box, Qt::LeftButton);
            after = box->isChecked();
            noteAfter = note->text();
            return int(QDialog::Accepted);
        };
        const FileDialogHooks old = FileDialogHooks::Install(hooks);
        const bool saved = ClickSave(*w, messages);
        FileDialogHooks::Install(old);
        ASSERT_TRUE(saved);
        EXPECT_TRUE(enabled);
        EXPECT_TRUE(checked);
        EXPECT_TRUE(noteBefore.startsWith(QStringLiteral("The layers of the source are kept")))
            << noteBefore.toStdString();
        EXPECT_EQ(after, !untick);
        EXPECT_TRUE(noteAfter.startsWith(untick ? QStringLiteral("The layers of the source are merged")
                                                : QStringLiteral("The layers of the source are kept")))
            << noteAfter.toStdString();
        targets << target;
    }
    const QJsonObject all = PsdToolsLayers(targets);
    QStringList kept, merged;
    for (const QJsonValue& v : all.value(targets[0]).toObject().value("layers").toArray())
        kept << v.toArray().at(1).toString();
    for (const QJsonValue& v : all.value(targets[1]).toObject().value("layers").toArray())
        merged << v.toArray().at(1).toString();
    kept.sort();
    EXPECT_EQ(kept, (QStringList{"Background", "Black and White", "Group", "Inner"}));
    EXPECT_TRUE(merged.isEmpty()) << merged.join(' ').toStdString();
}

// A map of many small closed paths, a run of them in groups with opacity,
// and a label: what an exported map holds.
QByteArray ManyPathsSvg(int paths)
{
    QByteArray s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"384\">\n";
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> x(0, 500), y(0, 370), step(-12, 12);
    for (int i = 0; i < paths; ++i) {
        if (i % 100 == 40)
            s += "<g opacity=\"0.6\">\n";
        const double x0 = x(rng), y0 = y(rng);
        s += QStringLiteral("<path d=\"M%1 %2 L%3 %4 Q%5 %6 %7 %8 Z\" fill=\"#%9\" stroke=\"#333\" "
                            "stroke-width=\".8\"/>\n")
                 .arg(x0, 0, 'f', 1)
                 .arg(y0, 0, 'f', 1)
                 .arg(x0 + step(rng), 0, 'f', 1)
                 .arg(y0 + step(rng), 0, 'f', 1)
                 .arg(x0 + step(rng), 0, 'f', 1)
                 .arg(y0 + step(rng), 0, 'f', 1)
                 .arg(x0 + step(rng), 0, 'f', 1)
                 .arg(y0 + step(rng), 0, 'f', 1)
                 .arg(int(rng() % 4096), 3, 16, QLatin1Char('0'))
                 .toLatin1();
        if (i % 100 == 59)
            s += "</g>\n";
    }
    s += "<text x=\"30\" y=\"60\" font-size=\"28\" fill=\"#124\">Harbour</text>\n</svg>\n";
    return s;
}

// The window's layered save of an SVG map, from its picture as the window
// opens it (LoadPlane), into a file of the given suffix; false when any step
// fails. drawn: the document read with the pixels of every layer, the
// result added on top as LayeredResultDocument adds it (what the window's
// save read before it deferred the pixels of shapes and text).
bool SaveLayeredMap(const QString& source, const QString& target, bool drawn)
{
    FileFormatManager manager;
    manager.RegisterFormats(kOptionalFormatGroups);
    PixelPlane result;
    MetaDataPtr meta(new MetaData());
    if (!manager.LoadPlane(source, result, meta, nullptr, nullptr))
        return false;
    DocumentStateList states;
    if (drawn) {
        Editor::KeepTextAndShapesEditable(manager);
        LoadedDocumentList docs;
        if (!manager.LoadData(source, docs, nullptr) || docs.empty())
            return false;
        const DocumentPtr doc = docs.front().document;
        RasterLayer::ptr_t layer(new RasterLayer());
        layer->SetName(QStringLiteral("Result"));
        layer->SetData(RasterLayer::PlaneHolder(new PixelPlane(result)));
        if (doc->AddLayer(Layer::ptr_t(layer.get()), 0, doc->Root()->Children().back()->Id(), 2) == 0)
            return false;
        ActiveLayers active = doc->Active();
        active.ids = {layer->Id()};
        doc->SetActiveLayers(active);
        states.entries.push_back({doc});
        states.current = 0;
    } else {
        states = Editor::LayeredResultDocument(manager, source, result, QStringLiteral("Result"));
    }
    if (states.entries.empty())
        return false;
    const SaveOptionsPtr options = manager.CreateSaveOptions(target, result, meta, QStringLiteral("SaveAs"));
    if (!options)
        return false;
    Editor::AttachLayeredDocument(options, states, result);
    return manager.Save(options, nullptr);
}

// A saved file's bytes; an SVG's embedded pictures left out (their PNG data
// holds the time of the save).
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes = file.readAll();
    if (path.endsWith(QLatin1String(".svg")))
        bytes = QString::fromUtf8(bytes)
                    .replace(QRegularExpression(QStringLiteral("data:image/png;base64,[^\"]*")), QStringLiteral("PNG"))
                    .toUtf8();
    return bytes;
}

class LayeredMapSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        source = dir.filePath("map.svg");
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ManyPathsSvg(kPaths));
    }
    static constexpr int kPaths = 1500;
    QTemporaryDir dir;
    QString source;
};

// The window's layered read of an SVG map keeps the paths' records, not
// their pixels: before, each shape held at least one tile per channel, four
// for every path, however small it was drawn.
TEST_F(LayeredMapSave, TheLayeredReadOfAManyPathSvgHoldsNoTilesPerShape)
{
    FileFormatManager manager;
    manager.RegisterFormats(kOptionalFormatGroups);
    PixelPlane result;
    MetaDataPtr meta(new MetaData());
    ASSERT_TRUE(manager.LoadPlane(source, result, meta, nullptr, nullptr));
    const int64_t before = DataStorage::ChannelTile::LiveTiles();
    const DocumentStateList states = Editor::LayeredResultDocument(manager, source, result, QStringLiteral("Result"));
    ASSERT_FALSE(states.entries.empty());
    int shapes = 0, texts = 0;
    std::function<void(const LayerGroup&)> count = [&](const LayerGroup& g) {
        for (const Layer::ptr_t& l : g.Children()) {
            if (const auto* group = dynamic_cast<const LayerGroup*>(l.get()))
                count(*group);
            shapes += l->LayerType() == 5;
            texts += l->LayerType() == 3;
        }
    };
    count(*states.Current()->Root());
    EXPECT_EQ(shapes, kPaths);
    EXPECT_EQ(texts, 1);
    const int64_t held = DataStorage::ChannelTile::LiveTiles() - before;
    EXPECT_LT(held, kPaths) << "tiles held by the layered document";
    // Attached for an SVG save, the layers are written from their records:
    // still no pixels of their own.
    const SaveOptionsPtr options =
        manager.CreateSaveOptions(dir.filePath("out.svg"), result, meta, QStringLiteral("SaveAs"));
    ASSERT_TRUE(options);
    Editor::AttachLayeredDocument(options, states, result);
    EXPECT_LT(DataStorage::ChannelTile::LiveTiles() - before, kPaths) << "tiles held after attaching for SVG";
}

// Whatever the format, the saved file is the one the document read with its
// pixels gives: SVG from the records, PSD and the native format with the
// shapes and the text drawn before they are written.
TEST_F(LayeredMapSave, ItsLayeredSavesEqualThoseOfTheDrawnDocument)
{
    for (const char* suffix : {"svg", "psd", "zorpa"}) {
        SCOPED_TRACE(suffix);
        const QString deferred = dir.filePath(QStringLiteral("deferred.%1").arg(QLatin1String(suffix)));
        const QString drawn = dir.filePath(QStringLiteral("drawn.%1").arg(QLatin1String(suffix)));
        ASSERT_TRUE(SaveLayeredMap(source, deferred, false));
        ASSERT_TRUE(SaveLayeredMap(source, drawn, true));
        const QByteArray a = Bytes(deferred), b = Bytes(drawn);
        EXPECT_GT(a.size(), 1000);
        EXPECT_TRUE(a == b) << "sizes " << a.size() << " and " << b.size();
    }
}

} // namespace
