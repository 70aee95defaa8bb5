// What an SVG save cannot keep of a document is named before it: a
// document path (written only as a definition, not read back as a path),
// also when it came from a PSD file.
#include "fileformat/svg/FileFormatSVG.h"

#include "datastorage/DataChannel.h"
#include "datastorage/Tile.h"
#include "document/DocumentPaths.h"
#include "document/LayerGroup.h"
#include "document/VPath.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/FileFormatRegistry.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using DataStorage::PixelPlane;

namespace {

constexpr int kW = 64, kH = 48;

// A raster layer over the canvas and the document path "Outline", a
// triangle from (20, 20).
DocumentPtr DocumentWithPath(PixelPlane& composite)
{
    DocumentPtr doc(new DocumentData());
    doc->SetColorFormat(DataStorage::kColorsRGB);
    doc->SetChannelType(-1);
    doc->SetSize(QSize(kW, kH));
    RasterLayer::PlaneHolder plane(new PixelPlane(DataStorage::kMaskRGB, -1, QSize(kW, kH)));
    for (int id : {2, 3, 4}) {
        std::vector<uint8_t> row(size_t(kW), uint8_t(id * 50));
        for (int y = 0; y < kH; ++y)
            DataStorage::setData(*plane->GetChannelForWrite(id), Zorpa::Detail::RectT<int>(0, y, kW, y + 1), row.data(),
                                 unsigned(kW));
    }
    RasterLayer::ptr_t layer(new RasterLayer());
    layer->SetName(QStringLiteral("Picture"));
    layer->SetData(plane);
    doc->AddLayer(Layer::ptr_t(layer.get()), 0, 0, 0);
    DocPath::ptr_t path(new DocPath());
    path->SetName(QStringLiteral("Outline"));
    DocPath::DataPtr& data = path->DataForWrite();
    data.Detach();
    DataStorage::VPath::ptr_t triangle(new DataStorage::VPath());
    triangle->MoveTo(20, 20);
    triangle->LineTo(50, 20);
    triangle->LineTo(35, 40);
    triangle->LineTo(20, 20);
    data->paths->Paths().push_back(triangle);
    // Id 1 is the work path, which a PSD file holds without a name.
    doc->AddPath(path, true, 0, 1);
    composite = *plane;
    return doc;
}

// The losses an SVG save of the document names.
QString SvgLosses(const DocumentPtr& doc, const PixelPlane& composite)
{
    FileFormatSVG format;
    SaveOptionsPtr options = format.CreateSaveOptions(2, -1, doc->Size(), 0, 0, QStringLiteral("Test"));
    DocumentStateList states;
    states.entries.push_back({doc});
    format.AttachLayers(options, states, composite);
    return static_cast<const FileSaveOptionsSVG&>(*options).LostLayersText();
}

} // namespace

TEST(SvgSaveLosses, ADocumentPathIsNamed)
{
    PixelPlane composite;
    const DocumentPtr doc = DocumentWithPath(composite);
    const QString named = QStringLiteral("'Outline': document path");
    EXPECT_TRUE(SvgLosses(doc, composite).contains(named)) << SvgLosses(doc, composite).toStdString();

    // Through a PSD file, which keeps the path, on to SVG.
    QTemporaryDir dir;
    FileFormatManager manager;
    manager.SetQuiet(true);
    manager.RegisterFormats(kOptionalFormatGroups);
    DocumentStateList states;
    states.entries.push_back({doc});
    states.current = 0;
    const QString psd = dir.filePath(QStringLiteral("paths.psd"));
    SaveOptionsPtr options = manager.CreateSaveOptionsForLayers(psd, states, composite, QStringLiteral("Test"));
    ASSERT_TRUE(options && manager.Save(options, nullptr)) << manager.GetLastError().toStdString();
    LoadedDocumentList docs;
    ASSERT_TRUE(manager.LoadData(psd, docs, nullptr) && !docs.empty()) << manager.GetLastError().toStdString();
    const DocumentPtr fromPsd = docs.front().document;
    ASSERT_EQ(fromPsd->Paths().size(), 1u);
    EXPECT_EQ(fromPsd->Paths().front()->Name(), QStringLiteral("Outline"));
    EXPECT_TRUE(SvgLosses(fromPsd, composite).contains(named)) << SvgLosses(fromPsd, composite).toStdString();

    // The SVG file indeed brings no path back, and a document without
    // paths names none.
    const QString svg = dir.filePath(QStringLiteral("paths.svg"));
    options = manager.CreateSaveOptionsForLayers(svg, states, composite, QStringLiteral("Test"));
    ASSERT_TRUE(options && manager.Save(options, nullptr)) << manager.GetLastError().toStdString();
    docs.clear();
    ASSERT_TRUE(manager.LoadData(svg, docs, nullptr) && !docs.empty());
    EXPECT_TRUE(docs.front().document->Paths().empty());
    doc->PathsForWrite().clear();
    EXPECT_EQ(SvgLosses(doc, composite), QString());
}
