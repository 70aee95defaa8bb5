/*
 * Reads the sampling window, file and pixel from the arguments, loads the file into a plane, and
 * asks the eyedrop sampler for one colour through a pyramid built over that plane. The arguments
 * are checked before the file is opened. Refusals go to stderr with code 1, while a spot without a
 * colour is a valid answer with code 0.
 */
#include "PickCommand.h"

#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "dataview/tools/EyeDropSampler.h"
#include "document/DocumentData.h"
#include "fileformat/FileFormatManager.h"

#include <cstdio>

using namespace Zorpa;

namespace ViewProbe {

namespace {

int fail(const QString& text)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    return 1;
}

} // namespace

int RunPickCommand(const QStringList& argsIn)
{
    QStringList args = argsIn;
    int size = 1;
    const int at = int(args.indexOf(QStringLiteral("--size")));
    if (at >= 0) {
        bool ok = false;
        // A --size at the very end leaves ok false, so the test below refuses it just like a value
        // that is no number.
        size = at + 1 < args.size() ? args[at + 1].toInt(&ok) : 0;
        bool offered = false;
        for (int n : DataView::EyeDrop::kWindowSizes)
            offered = offered || n == size;
        if (!ok || !offered)
            return fail(QStringLiteral("pick: --size takes 1, 3, 5, 11, 31 or 51"));
        // Taking the pair out lets --size stand anywhere: IN --size 3 10 20 becomes IN 10 20.
        args.erase(args.begin() + at, args.begin() + at + 2);
    }
    if (args.size() != 3)
        return fail(QStringLiteral("usage: viewprobe pick IN X Y [--size N]"));
    bool okX = false, okY = false;
    const int x = args[1].toInt(&okX), y = args[2].toInt(&okY);
    if (!okX || !okY)
        return fail(QStringLiteral("pick: X and Y are whole pixels"));

    Document::FileFormat::FileFormatManager manager;
    manager.SetQuiet(true);
    DataStorage::PixelPlane plane;
    Document::FileFormat::MetaDataPtr meta(new Document::MetaData());
    if (!manager.LoadPlane(args[0], plane, meta, nullptr, nullptr))
        return fail(manager.GetLastError());
    const DataStorage::DataPyramid pyramid(plane);
    DataStorage::ColorExchange c;
    if (!DataView::EyeDrop::PickAt(pyramid, x, y, size, c)) {
        std::printf("none\n");
        return 0;
    }
    const QColor q = c.ToQColor();
    std::printf("%d %d %d\n", q.red(), q.green(), q.blue());
    return 0;
}

} // namespace ViewProbe
