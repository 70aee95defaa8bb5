// The SVG format object: signature test and the two reading operations.
#include "fileformat/svg/FileFormatSVG.h"

#include "document/LayerGroup.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "document/textshapes/ShapesLayer.h"
#include "document/textshapes/TextLayer.h"
#include "fileformat/svg/SvgFileStruct.h"
#include "fileformat/svg/SvgNotDrawn.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QThread>
#include <QXmlStreamReader>

namespace Zorpa::Document::FileFormat {

FileFormatSVG::~FileFormatSVG() = default;

bool FileFormatSVG::CheckSignature(QIODevice* device)
{
    if (!device)
        return false;
    if (!EnsureReadable(device))
        return false;
    // The file is an SVG when its XML reads up to a first element named
    // "svg" (what the document reader takes as its root). Any other data,
    // and XML with another root, is "Bad File Format", so a probe over all
    // formats goes on to the next one. The declaration, comments,
    // processing instructions and a document type may come first, within
    // the first kPrologLimit characters.
    constexpr qint64 kPrologLimit = 1 << 20;
    device->seek(0);
    QXmlStreamReader reader(device);
    bool svg = false;
    while (!reader.atEnd() && reader.characterOffset() < kPrologLimit) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            svg = reader.qualifiedName() == QLatin1String("svg");
            break;
        }
        if (token == QXmlStreamReader::Invalid || (token == QXmlStreamReader::Characters && !reader.isWhitespace()))
            break;
    }
    device->seek(0);
    if (!svg) {
        LastError = TextBadFileFormat();
        return false;
    }
    return true;
}

namespace {

// Layers a document composites at a time when only its picture is wanted:
// about 80 MB of the layers' tiles for small shapes. Each part lays the
// composite so far over the whole canvas once more: fewer parts cost less.
constexpr size_t kLayersPerComposite = 4096;

// The document of a read file, without layers.
DocumentPtr NewDocument(const SvgFileStruct& s)
{
    ProfilePtr profile;
    const bool missing = FileFormatBase::AssignVirtualProfileName(profile, kModelRGB);
    MetaDataPtr meta(new MetaData());
    MetaData::SectionPtr& std = meta->MakeSection("/STD");
    std->SetValue("XResolution", s.xResolution);
    std->SetValue("YResolution", s.yResolution);
    std->SetValue("ResolutionUnit", 2);
    std->SetValue("Width", s.width);
    std->SetValue("Height", s.height);
    MetaData::SectionPtr& hints = meta->MakeSection("/TMP/FileHints");
    hints->SetValue("FileFormat", QStringLiteral("SVG"));
    if (missing)
        hints->SetValue("MissingProfile", true);

    DocumentPtr doc(new DocumentData());
    doc->SetColorFormat(DocumentData::kDefaultColorFormat);
    doc->SetChannelType(s.channelType == kType16 ? kType16 : kType8);
    doc->SetSize(QSize(s.width, s.height));
    doc->SetProfile(profile);
    doc->SetMetaData(meta);
    return doc;
}

// The composite of a document, from one workspace that composites once
// (no group keeps its children's composite for later).
DataStorage::PixelPlane CompositeOnce(const DocumentPtr& doc)
{
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SceneGraph()->SetGroupCaches(false);
    ws.SetDocuments({{doc, QString()}}, -1, QString(), false);
    return ws.CompositeImage(Detail::kValidateSync);
}

// Names the parts of the file that the document does not draw in its load
// hints (kSvgNotDrawnKey: those of the pass over the file, parts, and
// those the layers hold otherwise), and the pictures it links to that were
// not read (kSvgSkippedPicturesKey).
void NoteNotDrawn(MetaDataPtr& meta, const QStringList& parts, const SvgFileStruct& s)
{
    const QStringList all = MergeSvgNotDrawn(parts, s.drawnOtherwise);
    if ((all.isEmpty() && s.skippedPictures.isEmpty() && s.svgOnly.isEmpty()) || !meta)
        return;
    meta.Detach();
    MetaData::SectionPtr& hints = meta->MakeSection("/TMP/FileHints");
    if (!all.isEmpty())
        hints->SetValue(kSvgNotDrawnKey, all);
    if (!s.svgOnly.isEmpty())
        hints->SetValue(kSvgSvgOnlyKey, s.svgOnly);
    if (!s.skippedPictures.isEmpty())
        hints->SetValue(kSvgSkippedPicturesKey, s.skippedPictures);
}

} // namespace

bool FileFormatSVG::Read(QIODevice* device, SvgFileStruct& s, QStringList* notDrawn)
{
    if (!CheckSignature(device))
        return false;
    if (notDrawn)
        *notDrawn = SvgNotDrawnParts(device);
    s.targetSize = m_renderSize;
    if (auto* file = qobject_cast<QFileDevice*>(device))
        if (!file->fileName().isEmpty())
            s.imageFolder = QFileInfo(file->fileName()).absolutePath();
    s.ReadRoot();
    return true;
}

bool FileFormatSVG::LoadData(QIODevice* device, LoadedDocumentList& out, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatSVG::LoadData()", [&] {
        SvgFileStruct s(device);
        // A deferred load is a save's reading of its source: it passes over
        // the file's XML for nothing, and its hints name only what the
        // layers hold otherwise (for the save's warning).
        QStringList notDrawn;
        if (!Read(device, s, m_deferVectorPixels ? nullptr : &notDrawn))
            return false;
        s.deferVectorPixels = m_deferVectorPixels;
        DocumentPtr doc = NewDocument(s);
        s.BuildDocumentLayers(*doc, progress);
        MetaDataPtr meta = doc->Meta();
        NoteNotDrawn(meta, notDrawn, s);
        doc->SetMetaData(meta);
        out.push_back({doc, QString()});
        return true;
    });
}

namespace {

// Draws what BuildDocumentLayers leaves undrawn when it defers the pixels.
class DrawUndrawnLayers : public LayerVisitor
{
public:
    explicit DrawUndrawnLayers(const QSize& documentSize) : LayerVisitor(true, true), documentSize(documentSize) {}

    void VisitShapesLayer(ShapesLayer* layer) override
    {
        ShapesLayer::DataPtr& data = layer->DataForWrite();
        if (!data || data->plane.Width() > 0 || data->plane.Height() > 0)
            return;
        data.Detach();
        data->Render(documentSize, pool, nullptr);
        layer->UpdateBounds(nullptr);
    }
    void VisitTextLayer(TextLayer* layer) override
    {
        TextLayer::DataPtr& data = layer->DataForWrite();
        if (!data || data->pixels.Width() > 0 || data->pixels.Height() > 0)
            return;
        data.Detach();
        data->RenderAll();
        layer->UpdateBounds(nullptr);
    }

    QSize documentSize;
    BlendPool pool;
};

} // namespace

void FileFormatSVG::DrawVectorLayers(DocumentData& doc)
{
    DrawUndrawnLayers draw(doc.Size());
    if (LayerGroup* root = doc.Root())
        root->Accept(draw);
}

bool FileFormatSVG::LoadPlane(QIODevice* device, DataStorage::PixelPlane& plane, ProfilePtr& profile,
                              MetaDataPtr& metadata, QImage*, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatSVG::LoadPlane()", [&] {
        SvgFileStruct s(device);
        QStringList notDrawn;
        if (!Read(device, s, &notDrawn))
            return false;
        // The records are composited a part at a time, each part over the
        // composite of those before it as its bottom layer (empty before the
        // first), so the layers' pixels of one part are held at a time. The
        // top level composites its nodes one after another from
        // transparency, and a plane of the canvas laid at full opacity onto
        // transparency is that plane: the pixels are those of one composite
        // of the whole document.
        const std::vector<std::pair<size_t, size_t>> parts = s.LayerParts(kLayersPerComposite);
        DocumentPtr doc;
        DataStorage::PixelPlane composite;
        if (progress) {
            progress->PushRange();
            progress->SetTotal(int(std::max<size_t>(parts.size(), 1)));
        }
        for (size_t k = 0; k < std::max<size_t>(parts.size(), 1); ++k) {
            doc = NewDocument(s);
            if (parts.empty())
                s.BuildDocumentLayers(*doc, progress);
            else
                s.BuildDocumentLayers(*doc, progress, parts[k].first, parts[k].second, &composite);
            composite = CompositeOnce(doc);
            if (progress)
                progress->Step();
        }
        if (progress)
            progress->PopRange();
        plane = composite;
        profile = doc->Profile();
        metadata = doc->Meta();
        NoteNotDrawn(metadata, notDrawn, s);
        return plane.Width() > 0;
    });
}

} // namespace Zorpa::Document::FileFormat
