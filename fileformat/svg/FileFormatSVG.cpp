// The SVG format object: signature test and the two reading operations.
#include "fileformat/svg/FileFormatSVG.h"

#include "document/LayerGroup.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "fileformat/svg/SvgFileStruct.h"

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

bool FileFormatSVG::LoadData(QIODevice* device, LoadedDocumentList& out, DataStorage::ProgressData* progress)
{
    return Guarded("FileFormatSVG::LoadData()", [&] {
        if (!CheckSignature(device))
            return false;
        SvgFileStruct s(device);
        s.targetSize = m_renderSize;
        if (auto* file = qobject_cast<QFileDevice*>(device))
            if (!file->fileName().isEmpty())
                s.imageFolder = QFileInfo(file->fileName()).absolutePath();
        s.ReadRoot();

        ProfilePtr profile;
        const bool missing = AssignVirtualProfileName(profile, kModelRGB);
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
        doc->SetChannelType(kType8);
        doc->SetSize(QSize(s.width, s.height));
        doc->SetProfile(profile);
        doc->SetMetaData(meta);
        s.BuildDocumentLayers(*doc, progress);
        out.push_back({doc, QString()});
        return true;
    });
}

bool FileFormatSVG::LoadPlane(QIODevice* device, DataStorage::PixelPlane& plane, ProfilePtr& profile,
                              MetaDataPtr& metadata, QImage*, DataStorage::ProgressData* progress)
{
    LoadedDocumentList docs;
    if (!LoadData(device, docs, progress) || docs.empty() || !docs.front().document)
        return false;
    return Guarded("FileFormatSVG::LoadPlane()", [&] {
        const DocumentPtr& doc = docs.front().document;
        WorkSpace ws(int(QThread::NormalPriority), false);
        ws.SetDocuments({{doc, QString()}}, -1, QString(), false);
        const DataStorage::PixelPlane& composite = ws.CompositeImage(Detail::kValidateSync);
        plane = composite;
        profile = doc->Profile();
        metadata = doc->Meta();
        return plane.Width() > 0;
    });
}

} // namespace Zorpa::Document::FileFormat
