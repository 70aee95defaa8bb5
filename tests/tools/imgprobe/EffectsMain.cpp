// imgprobe-effects: imgprobe's effect, composite and pack commands. They run
// effects, paint and lay out text, so they need the effects library and the
// widget and painting libraries under it; imgprobe hands these commands to
// this program (the same arguments, in the same process), so that its file
// commands start without loading any of that.
//
//   imgprobe-effects [--with-test-format] [--all-formats] effect NAME|ID IN OUT [key=value ...] [--preset FILE]
//   imgprobe-effects [--with-test-format] [--all-formats] composite [--size WxH] OUT.pam ITEM...
//   imgprobe-effects pack info|frame|create|list|holes|fetch ...
#include "CompositeCommand.h"
#include "EffectCommand.h"
#include "PackCommand.h"

#include "cmm/Converter.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Zorpa::CMM::InstallProcessingFactory();

    QStringList args = app.arguments().mid(1);
    bool testFormat = false;
    bool allFormats = false;
    while (!args.isEmpty() && args.front().startsWith(QLatin1String("--"))) {
        if (args.front() == QLatin1String("--with-test-format"))
            testFormat = true;
        else if (args.front() == QLatin1String("--all-formats"))
            allFormats = true;
        else
            break;
        args.removeFirst();
    }
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == QLatin1String("composite"))
        return ImgProbe::RunCompositeCommand(args, testFormat, allFormats);
    if (command == QLatin1String("effect"))
        return ImgProbe::RunEffectCommand(args, testFormat, allFormats);
    if (command == QLatin1String("pack"))
        return ImgProbe::RunPackCommand(args);
    std::fprintf(stderr, "usage: imgprobe-effects [--with-test-format] [--all-formats] effect|composite|pack ...\n");
    return 2;
}
