// Effects and adjustment layers from outside: imgprobe composite saves
// a document with layer effects and adjustment layers into OUT.zorpa; its
// stored composite equals the flat composite of the same items, and the
// document read back in this process renders that same composite.
#include "fileformat/native/FileFormatZorpa.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "datastorage/DataChannel.h"
#include "document/LayerGroup.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using DataStorage::PixelPlane;

namespace {

// The tool is started as a program of its own, so it has to be built into this folder before the
// test runs.
QString Probe() { return ZorpaTest::BinaryDir() + QStringLiteral("/tests/tools/imgprobe/imgprobe"); }

// A file that cannot be opened gives an empty array.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares channels 2, 3 and 4 row by row; channel 13 is not looked at. A false result with
// differing at 0 means that the sizes differ or a channel is missing, not that the pixels match.
bool SameChannels(const PixelPlane& a, const PixelPlane& b, int& differing)
{
    differing = 0;
    if (a.Size() != b.Size())
        return false;
    for (int id : {2, 3, 4}) {
        if (!a.HasChannel(id) || !b.HasChannel(id))
            return false;
        const int w = a.Width();
        // Both buffers take their size from a's channel, so the two planes need the same element
        // size.
        std::vector<uint8_t> ra(size_t(w) * a.GetChannel(id)->elementSize()), rb(ra.size());
        for (int y = 0; y < a.Height(); ++y) {
            // The rectangle's right and bottom edges are exclusive, so y to y + 1 is one row.
            const Zorpa::Detail::RectT<int> r(0, y, w, y + 1);
            DataStorage::getData(*a.GetChannel(id), r, ra.data(), unsigned(ra.size()));
            DataStorage::getData(*b.GetChannel(id), r, rb.data(), unsigned(rb.size()));
            // Bytes are counted, which equals samples when a channel has 8 bits.
            for (size_t i = 0; i < ra.size(); ++i)
                differing += ra[i] != rb[i];
        }
    }
    return differing == 0;
}

TEST(NativeFxProbe, EffectsAndAdjustmentLayersSavedFromOutside)
{
    QTemporaryDir dir;
    const QString in = ZorpaTest::CorpusDir() + QStringLiteral("/pngsuite/png/basn6a08.png");
    ASSERT_TRUE(QFile::exists(in)) << in.toStdString();
    // The same two items feed both composite runs below, so the results can differ only through
    // the document in between. LayerKnocks=0 turns off a flag that is on by default, which the
    // check of KnocksOut relies on.
    const QStringList items{in + ",effect=DropShadow:LayerKnocks=0:Distance=4,effect=Bevel,effect=ColorStroke:Size=2",
                            "adjust:Posterize,Levels=3"};
    const QString doc = dir.filePath("fx.zorpa"), flat = dir.filePath("flat.pam"), decoded = dir.filePath("dec.pam");
    ZorpaTest::ToolRun r = ZorpaTest::RunProgram(Probe(), QStringList{"--all-formats", "composite", doc} + items);
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    r = ZorpaTest::RunProgram(Probe(), QStringList{"composite", flat} + items);
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    // Decoding the document into the same format as the flat composite lets the two files be
    // compared byte for byte.
    r = ZorpaTest::RunProgram(Probe(), {"--all-formats", "decode", doc, decoded});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    EXPECT_EQ(ReadAll(decoded), ReadAll(flat));

    // Read back here: the effects in their order, the adjustment, and the
    // composite they render is the stored one.
    FileFormatZorpa format;
    QFile file(doc);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    LoadedDocumentList docs;
    ASSERT_TRUE(format.LoadData(&file, docs, nullptr)) << format.GetLastError().toStdString();
    // The counts are asserted before indexing, so a wrong document ends the test here.
    ASSERT_EQ(docs.size(), 1u);
    const auto& top = docs[0].document->Root()->Children();
    ASSERT_EQ(top.size(), 2u);
    const AdjustLayer* adjust = nullptr;
    const Layer* image = nullptr;
    // The layers are told apart by type, so the check does not depend on which of them comes
    // first.
    for (const auto& layer : top) {
        if (auto* a = dynamic_cast<const AdjustLayer*>(layer.get()))
            adjust = a;
        else
            image = layer.get();
    }
    ASSERT_TRUE(adjust && adjust->GetAdjustment() && image);
    EXPECT_EQ(adjust->GetAdjustment()->AdjustmentType(), AdjustmentKind::Posterize);
    ASSERT_EQ(image->Effects().size(), 3u);
    EXPECT_EQ(image->Effects()[0]->GetEffectType(), kEffectDropShadow);
    EXPECT_FALSE(image->Effects()[0]->KnocksOut());
    EXPECT_EQ(image->Effects()[1]->GetEffectType(), kEffectBevel);
    EXPECT_EQ(image->Effects()[2]->GetEffectType(), kEffectColorStroke);

    PixelPlane stored;
    ProfilePtr profile;
    MetaDataPtr meta;
    // LoadData has moved the position in the file, and LoadPlane is to read it from the start.
    ASSERT_TRUE(file.seek(0));
    // This plane is the composite stored in the file; the one below is rendered anew from the
    // loaded layers, so agreement ties the two together.
    ASSERT_TRUE(format.LoadPlane(&file, stored, profile, meta, nullptr, nullptr));
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{docs[0].document, QString()}}, -1, QString(), false);
    const PixelPlane& rendered = ws.CompositeImage(Zorpa::Document::Detail::kValidateSync);
    int differing = 0;
    EXPECT_TRUE(SameChannels(rendered, stored, differing)) << differing << " samples differ";
}

} // namespace
