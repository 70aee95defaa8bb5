// Document paths keep their names through a PSD save: the work path's
// resource (1025) has no name of its own, so a work path the user named is
// written as a saved path (2000 on) under that name, and an unnamed work
// path stays the work path. Read back by our reader and by psd-tools.
#include "PsdTestSupport.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "document/VPath.h"
#include "document/DocumentPaths.h"
#include "document/LayerGroup.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace PsdTest;
using namespace Zorpa::Document;
using Zorpa::DataStorage::PixelPlane;
using Zorpa::DataStorage::VPath;

namespace {

constexpr int kW = 24, kH = 16;

// A triangle path named `name`; the first path added gets id 1 (the work
// path), later ones the saved ids from 2.
void AddTriangle(DocumentData& doc, const QString& name, double at)
{
    DocPath::ptr_t path(new DocPath());
    path->SetName(name);
    DocPath::DataPtr& data = path->DataForWrite();
    data.Detach();
    VPath::ptr_t triangle(new VPath());
    triangle->MoveTo(at, 2);
    triangle->LineTo(at + 8, 3);
    triangle->LineTo(at + 4, 12);
    triangle->LineTo(at, 2);
    triangle->SetClosed(true);
    data->paths->Paths().push_back(triangle);
    const int32_t last = doc.Paths().empty() ? 0 : doc.Paths().back()->Id();
    doc.AddPath(path, false, last, last ? 2 : 0);
}

DocumentData::ptr_t FlatDocument(const QStringList& pathNames, PixelPlane& composite)
{
    composite = PixelPlane(Zorpa::DataStorage::kColorsRGB, -1, QSize(kW, kH));
    DocumentData::ptr_t doc(new DocumentData());
    doc->SetColorFormat(Zorpa::DataStorage::kColorsRGB);
    doc->SetChannelType(-1);
    doc->SetSize(QSize(kW, kH));
    RasterLayer::ptr_t layer(new RasterLayer());
    layer->SetName(QStringLiteral("Background"));
    layer->SetData(RasterLayer::PlaneHolder(new PixelPlane(composite)));
    doc->AddLayer(Zorpa::Document::Layer::ptr_t(layer.get()), 0, 0, 0);
    double at = 1;
    for (const QString& name : pathNames) {
        AddTriangle(*doc, name, at);
        at += 6;
    }
    return doc;
}

struct PathCase
{
    const char* label;
    QStringList names; // the first is the work path (id 1)
    // psd-tools' reading: "id:name" per path resource, in file order.
    QStringList resources;
    // Our reading back: the names in order, and whether the first is the
    // work path again.
    QStringList namesBack;
    bool workPathBack;
};

const PathCase kCases[] = {
    {"named work path alone", {"My Outline Path"}, {"2000:My Outline Path"}, {"My Outline Path"}, false},
    {"named work path and a saved path",
     {"Outline", "Kept"},
     {"2000:Outline", "2001:Kept"},
     {"Outline", "Kept"},
     false},
    {"unnamed work path and a saved path", {"", "Kept"}, {"1025:", "2000:Kept"}, {"", "Kept"}, true},
};

} // namespace

TEST(PsdDocPathNames, ANamedWorkPathIsWrittenAsASavedPathUnderItsName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList files;
    for (const PathCase& c : kCases) {
        SCOPED_TRACE(c.label);
        PixelPlane composite;
        const DocumentData::ptr_t doc = FlatDocument(c.names, composite);
        ASSERT_EQ(doc->Paths().front()->Id(), 1);
        const QByteArray bytes = SaveDocument(doc, composite);
        ASSERT_FALSE(bytes.isEmpty());
        const LoadedDoc back = LoadDocument(bytes);
        ASSERT_TRUE(back.ok) << back.error.toStdString();
        QStringList names;
        for (const auto& p : back.doc->Paths())
            names << p->Name();
        EXPECT_EQ(names.join('|').toStdString(), c.namesBack.join('|').toStdString());
        ASSERT_FALSE(back.doc->Paths().empty());
        EXPECT_EQ(back.doc->Paths().front()->Id() == 1, c.workPathBack);
        // The outline itself travels with its name.
        const auto& outline = back.doc->Paths().front()->Data()->paths->Paths();
        ASSERT_EQ(outline.size(), 1u);
        const auto box = outline.front()->Bounds();
        EXPECT_NEAR(box.right - box.left, 8, 1e-3);
        EXPECT_NEAR(box.bottom - box.top, 10, 1e-3);

        const QString file = dir.filePath(QString::fromLatin1(c.label).replace(' ', '_') + ".psd");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        files << file;
    }

    const QByteArray script = R"(
import sys
from psd_tools import PSDImage
for path in sys.argv[1:]:
    p = PSDImage.open(path)
    keys = [int(k) for k in p.image_resources.keys() if int(k) == 1025 or 2000 <= int(k) <= 2997]
    print('|'.join('%d:%s' % (k, p.image_resources[k].name) for k in keys))
)";
    ZorpaTest::ToolOptions o;
    o.input = script;
    const ZorpaTest::ToolRun py = ZorpaTest::RunProgram("/usr/bin/python3", QStringList{"-"} + files, o);
    ASSERT_TRUE(py.ok()) << py.err.toStdString();
    const QStringList lines = QString::fromUtf8(py.out).trimmed().split('\n');
    ASSERT_EQ(lines.size(), int(std::size(kCases))) << py.out.toStdString();
    for (size_t i = 0; i < std::size(kCases); ++i)
        EXPECT_EQ(lines[int(i)].trimmed().toStdString(), kCases[i].resources.join('|').toStdString())
            << kCases[i].label;
}
