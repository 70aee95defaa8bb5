// The parts of imgprobe convert that imgprobe-effects alone links (see
// ConvertCommand.h): the layered load and the texts of the layered formats'
// save options.
#include "ConvertCommand.h"

#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/psd/FileFormatPSD.h"
#include "fileformat/psd/FileSaveOptionsPSD.h"
#include "fileformat/svg/FileFormatSVG.h"

#include <QThread>

using namespace Zorpa;
using namespace Zorpa::Document::FileFormat;

namespace {

bool LoadLayers(FileFormatManager& manager, const QString& in, DocumentStateList& states,
                DataStorage::PixelPlane& plane)
{
    LoadedDocumentList documents;
    if (!manager.LoadData(in, documents, nullptr) || documents.empty())
        return false;
    states.entries.push_back(DocumentStateEntry{documents.front().document});
    // The file's flat picture is the composite of the layers it keeps,
    // as in the window, whose layered save's picture is what it shows:
    // IN's own flat picture may be lossy where the layers are not (a
    // PSD's merged image holds colours matted with white in 8 bits,
    // which come back several levels off where the alpha is low). A
    // workspace names and validates the layers it shows: it gets a
    // document of its own.
    LoadedDocumentList shown;
    if (!manager.LoadData(in, shown, nullptr) || shown.empty())
        return false;
    Zorpa::Document::WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SceneGraph()->SetGroupCaches(false);
    ws.SetDocuments({{shown.front().document, QStringLiteral("convert")}}, -1, QStringLiteral("convert"), false);
    plane = DataStorage::PixelPlane(ws.CompositeImage(Zorpa::Document::Detail::kValidateSync));
    return true;
}

QString LostText(const FileSaveOptionsBase& options)
{
    if (const auto* psd = dynamic_cast<const FileSaveOptionsPSD*>(&options))
        return psd->LostLayersText();
    if (const auto* svg = dynamic_cast<const FileSaveOptionsSVG*>(&options))
        return svg->LostLayersText();
    return QString();
}

QString PictureFilesText(const FileSaveOptionsBase& options)
{
    const auto* svg = dynamic_cast<const FileSaveOptionsSVG*>(&options);
    return svg ? svg->PictureFilesText() : QString();
}

void EditableLayers(FileFormatManager& manager)
{
    for (FileFormatBase* f : manager.Formats())
        if (f && (qstrcmp(f->GetShortName(), "psd") == 0 || qstrcmp(f->GetShortName(), "psb") == 0))
            f->OptionWord |= FileFormatPSD::kOptionEditableLayers;
}

} // namespace

const ImgProbe::LayeredParts ImgProbe::kLayeredParts{&LoadLayers, &LostText, &PictureFilesText, &EditableLayers};
