// viewprobe: the image view's pictures and picks on the command line, so that
// tests can compare them with other tools.
//
//   viewprobe render IN OUT.png [--backend gl|raster] [--size WxH] [--zoom fit|Z]
//                               [--pivot X,Y] [--guides TEXT]
//   viewprobe pick IN X Y [--size N]
//   viewprobe workspace OUT.png [--size WxH] [--canvas WxH] [--zoom Z]
//                               [--blend MODE,OPACITY] ITEM...
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise; exit code 1 on
// refusal.
#include "PickCommand.h"
#include "RenderCommand.h"
#include "WorkspaceCommand.h"

#include "cmm/Converter.h"

#include <QApplication>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: viewprobe render IN OUT.png [--backend gl|raster] [--size WxH] [--zoom fit|Z] "
                         "[--pivot X,Y] [--guides TEXT]\n"
                         "       viewprobe pick IN X Y [--size N]\n"
                         "       viewprobe workspace OUT.png [--size WxH] [--canvas WxH] [--zoom Z] "
                         "[--blend MODE,OPACITY] ITEM...\n");
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Zorpa::CMM::InstallProcessingFactory();
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("pick"))
        return ViewProbe::RunPickCommand(args);
    if (command == QLatin1String("render"))
        return ViewProbe::RunRenderCommand(args);
    if (command == QLatin1String("workspace"))
        return ViewProbe::RunWorkspaceCommand(args);
    return usage();
}
