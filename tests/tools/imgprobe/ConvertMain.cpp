// imgprobe-convert: imgprobe's flat convert of the formats whose load makes a
// flat picture and whose save writes one (ConvertCommand.cpp names them):
// the same load and save as imgprobe-effects, with the painting library for
// the thumbnails of the saves, but without the effects, widget, SVG and
// network libraries that program loads at its start. A conversion from or
// to another format, a layered one and a failed load are handed on to
// imgprobe-effects with the same arguments.
//
//   imgprobe-convert [--with-test-format] [--all-formats] convert IN OUT [key=value ...]
#include "ConvertCommand.h"
#include "ProgramHandOver.h"

#include "cmm/Converter.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdio>

namespace {

char** g_argv = nullptr;

int handOver() { return ImgProbe::HandOverTo("imgprobe-effects", g_argv); }

} // namespace

int main(int argc, char** argv)
{
    g_argv = argv;
    QCoreApplication app(argc, argv);
    // As in imgprobe: the libraries' debug lines stay off unless
    // QT_LOGGING_RULES asks for them.
    QLoggingCategory::setFilterRules(QStringLiteral("lib.*.debug=false"));
    Zorpa::CMM::InstallProcessingFactory();
    bool testFormat = false;
    bool allFormats = false;
    QStringList args = app.arguments().mid(1);
    while (!args.isEmpty() && args.front().startsWith(QLatin1String("--"))) {
        if (args.front() == QLatin1String("--with-test-format"))
            testFormat = true;
        else if (args.front() == QLatin1String("--all-formats"))
            allFormats = true;
        else
            return handOver();
        args.removeFirst();
    }
    if (args.isEmpty() || args.takeFirst() != QLatin1String("convert") ||
        (!args.isEmpty() && args.front() == QLatin1String("--layers")))
        return handOver();
    return ImgProbe::RunConvertCommand(args, testFormat, allFormats, nullptr, &handOver);
}
