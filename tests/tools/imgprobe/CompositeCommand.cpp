// imgprobe composite: builds a document from files and group markers, loads
// it into a workspace and writes the validated composite as PAM, or the
// document itself with its layers when OUT is a layered format's file
// (LayeredSave.h).
#include "CompositeCommand.h"

#include "CompositeDocument.h"
#include "LayeredSave.h"

#include "PamBandWriter.h"
#include "PamTestFormat.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "fileformat/FileFormatManager.h"

#include <QFile>

#include <cstdio>
#include <vector>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

namespace ImgProbe {

namespace {

int Fail(const QString& message)
{
    std::fprintf(stderr, "imgprobe: %s\n", qUtf8Printable(message));
    return 1;
}

} // namespace

int RunCompositeCommand(const QStringList& argsIn, bool testFormat, bool allFormats)
{
    QStringList args = argsIn;
    QSize size;
    if (args.size() >= 2 && args[0] == QLatin1String("--size")) {
        const QStringList wh = args[1].split(QLatin1Char('x'));
        bool a = false, b = false;
        if (wh.size() == 2)
            size = QSize(wh[0].toInt(&a), wh[1].toInt(&b));
        // At most 30000 on a side and 2^28 pixels: the composite is written
        // out whole.
        if (!a || !b || size.width() <= 0 || size.height() <= 0 || size.width() > 30000 || size.height() > 30000 ||
            qint64(size.width()) * size.height() > (qint64(1) << 28))
            return Fail(QStringLiteral("bad --size %1").arg(args[1]));
        args = args.mid(2);
    }
    if (args.size() < 2)
        return Fail(QStringLiteral("usage: composite [--size WxH] OUT.pam ITEM..."));
    FileFormatManager manager;
    manager.SetQuiet(true);
    if (allFormats)
        manager.RegisterFormats(kOptionalFormatGroups);
    else if (args[0].endsWith(QLatin1String(".zorpa"), Qt::CaseInsensitive))
        // The document is what OUT.zorpa asks for: its format is the one
        // optional group the command needs without --all-formats.
        manager.RegisterFormats(FormatGroups{FormatGroup::Native});
    if (testFormat)
        manager.AddFormat(new Testing::FileFormatPAM());
    QString error;
    DocumentData::ptr_t doc = BuildCompositeDocument(manager, args.mid(1), size, error);
    if (!doc)
        return Fail(error);

    // One composite: no isolated group keeps its children's composite for
    // a later one, which would hold its tiles to the end.
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SceneGraph()->SetGroupCaches(false);
    ws.SetDocuments({{doc, QStringLiteral("composite")}}, -1, QStringLiteral("composite"), false);
    const DataStorage::PixelPlane& out = ws.CompositeImage(Zorpa::Document::Detail::kValidateSync);
    if (IsLayeredOutput(args[0]))
        return SaveLayeredDocument(manager, doc, out, args[0]);
    QFile file(args[0]);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Fail(file.errorString());
    if (!WritePamBands(out, &file, true, &error))
        return Fail(error);
    if (!file.flush())
        return Fail(file.errorString());
    return 0;
}

} // namespace ImgProbe
