// Helpers of the SVG tests: see SvgTestSupport.h.
#include "SvgTestSupport.h"

#include "datastorage/ImageHelpers.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "fileformat/svg/FileFormatSVG.h"

#include <QBuffer>
#include <QThread>

namespace SvgTest {

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

DocumentPtr ReadSvgText(const QByteArray& text, QString* error)
{
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FileFormatSVG format;
    LoadedDocumentList docs;
    if (!format.LoadData(&buffer, docs, nullptr) || docs.empty()) {
        if (error)
            *error = format.GetLastError();
        return DocumentPtr();
    }
    return docs.front().document;
}

QImage CompositeOf(const DocumentPtr& doc)
{
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc, QString()}}, -1, QString(), false);
    const DataStorage::PixelPlane& plane = ws.CompositeImage(Zorpa::Document::Detail::kValidateSync);
    QImage image;
    DataStorage::PlaneToQImage(image, CMM::cProfile::ptr_t(), plane, true);
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace SvgTest
