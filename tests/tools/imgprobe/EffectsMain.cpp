// imgprobe-effects: imgprobe's convert, effect, composite and pack commands.
// They save with thumbnails, run effects, paint and lay out text, so they
// need the effects library and the widget and painting libraries under it;
// imgprobe hands these commands to this program (the same arguments, in the
// same process), so that its reading commands start without loading any of
// that.
//
//   imgprobe-effects [--with-test-format] [--all-formats] convert [--layers] IN OUT [key=value ...]
//   imgprobe-effects [--with-test-format] [--all-formats] effect NAME|ID IN OUT [key=value ...] [--preset FILE]
//   imgprobe-effects [--with-test-format] [--all-formats] composite [--size WxH] OUT.pam ITEM...
//   imgprobe-effects [--with-test-format] [--all-formats] decode [--size WxH] FILE.svg OUT.pam
//   imgprobe-effects pack info|frame|create|list|holes|fetch ...
//   imgprobe-effects lut IN.cube|IN.3dl OUT.cube|OUT.3dl
#include "CompositeCommand.h"
#include "ConvertCommand.h"
#include "EffectCommand.h"
#include "LayersCommand.h"
#include "LutCommand.h"
#include "PackCommand.h"
#include "SvgDecodeCommand.h"

#include "cmm/Converter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLoggingCategory>

#include <cstdio>

namespace {

// The first argument that is not an option.
QByteArray CommandOf(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (!QByteArray(argv[i]).startsWith("--"))
            return QByteArray(argv[i]);
    return QByteArray();
}

// Options, then the command's arguments.
QStringList ArgumentsAfterOptions(QStringList args, bool& testFormat, bool& allFormats)
{
    while (!args.isEmpty() && args.front().startsWith(QLatin1String("--"))) {
        if (args.front() == QLatin1String("--with-test-format"))
            testFormat = true;
        else if (args.front() == QLatin1String("--all-formats"))
            allFormats = true;
        else
            break;
        args.removeFirst();
    }
    return args;
}

} // namespace

int main(int argc, char** argv)
{
    // A flat conversion shows no window, yet the picture of a file with
    // text (an SVG's) is laid out with the fonts, which need a GUI
    // application: one on the offscreen platform, which needs no display
    // whatever platform the environment names. A layered one runs below.
    bool layeredConvert = false;
    for (int i = 1; i < argc; ++i)
        layeredConvert = layeredConvert || QByteArray(argv[i]) == "--layers";
    if (CommandOf(argc, argv) == "convert" && !layeredConvert) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        // As in imgprobe: the libraries' debug lines stay off unless
        // QT_LOGGING_RULES asks for them.
        QLoggingCategory::setFilterRules(QStringLiteral("lib.*.debug=false"));
        Zorpa::CMM::InstallProcessingFactory();
        bool testFormat = false;
        bool allFormats = false;
        QStringList args = ArgumentsAfterOptions(app.arguments().mid(1), testFormat, allFormats);
        if (args.isEmpty() || args.takeFirst() != QLatin1String("convert"))
            return 2;
        return ImgProbe::RunConvertCommand(args, testFormat, allFormats, &ImgProbe::kLayeredParts);
    }
    // Without a display the offscreen platform stands in, whatever
    // platform the environment names.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Zorpa::CMM::InstallProcessingFactory();

    bool testFormat = false;
    bool allFormats = false;
    QStringList args = ArgumentsAfterOptions(app.arguments().mid(1), testFormat, allFormats);
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == QLatin1String("convert"))
        return ImgProbe::RunConvertCommand(args, testFormat, allFormats, &ImgProbe::kLayeredParts);
    if (command == QLatin1String("composite"))
        return ImgProbe::RunCompositeCommand(args, testFormat, allFormats);
    if (command == QLatin1String("effect"))
        return ImgProbe::RunEffectCommand(args, testFormat, allFormats);
    if (command == QLatin1String("pack"))
        return ImgProbe::RunPackCommand(args);
    if (command == QLatin1String("lut"))
        return ImgProbe::RunLutCommand(args);
    if (command == QLatin1String("layers"))
        return ImgProbe::RunLayersCommand(args, testFormat, allFormats);
    if (command == QLatin1String("decode"))
        return ImgProbe::RunSvgDecodeCommand(args, testFormat, allFormats);
    std::fprintf(
        stderr,
        "usage: imgprobe-effects [--with-test-format] [--all-formats] convert|effect|composite|pack|lut|layers ...\n");
    return 2;
}
