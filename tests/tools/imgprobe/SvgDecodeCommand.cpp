// imgprobe decode for SVG files (see SvgDecodeCommand.h).
#include "SvgDecodeCommand.h"

#include "LoadHints.h"
#include "PamBandWriter.h"
#include "PamTestFormat.h"

#include "document/MetaData.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/svg/FileFormatSVG.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace Zorpa;
using namespace Zorpa::Document::FileFormat;

namespace ImgProbe {

namespace {

// Returns 1 so that a failing step can report and leave in one statement; a wrong argument count
// returns 2 instead.
int Fail(const QString& text)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    return 1;
}

} // namespace

int RunSvgDecodeCommand(const QStringList& argsIn, bool testFormat, bool allFormats)
{
    QStringList args = argsIn;
    QSize size;
    // The option counts only as the first argument. "640x480" splits into two numbers; "640",
    // "x480" and "0x480" all end in the bad size error. A lone "--size" has no value to read and
    // falls through to the usage text.
    if (args.size() >= 2 && args.front() == QLatin1String("--size")) {
        const QStringList wh = args[1].split(QLatin1Char('x'));
        bool okW = false, okH = false;
        if (wh.size() == 2)
            size = QSize(wh[0].toInt(&okW), wh[1].toInt(&okH));
        if (!okW || !okH || size.width() <= 0 || size.height() <= 0 || size.width() > 30000 || size.height() > 30000)
            return Fail(QStringLiteral("bad size %1 (WxH, 1 to 30000 each)").arg(args[1]));
        args = args.mid(2);
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: imgprobe decode [--size WxH] FILE OUT.pam\n");
        return 2;
    }
    FileFormatManager manager;
    manager.SetQuiet(true);
    // The application's managers open SVG files; so does this command.
    manager.RegisterFormats(allFormats ? kOptionalFormatGroups : FormatGroups{FormatGroup::SVG});
    if (testFormat)
        manager.AddFormat(new Testing::FileFormatPAM());
    // A default QSize is -1 by -1 and so not valid, which means this block runs only when --size
    // was given. The size has to be on the format object before LoadPlane draws the picture.
    if (size.isValid()) {
        auto* svg = dynamic_cast<FileFormatSVG*>(manager.FindFormat(QFileInfo(args[0]).suffix(), 0, 0, true));
        if (!svg)
            return Fail(QStringLiteral("--size is for SVG files only"));
        svg->SetRenderSize(size);
    }
    DataStorage::PixelPlane plane;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    if (!manager.LoadPlane(args[0], plane, meta, nullptr, nullptr))
        return Fail(manager.GetLastError());
    PrintLoadHints(args[0], meta);
    QFile out(args[1]);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Fail(out.errorString());
    QString error;
    if (!WritePamBands(plane, &out, true, &error))
        return Fail(error);
    // QFile buffers its writes, so a full disk may show up only at this flush, after WritePamBands
    // has reported success.
    if (!out.flush() || out.error() != QFileDevice::NoError)
        return Fail(out.errorString());
    return 0;
}

} // namespace ImgProbe
