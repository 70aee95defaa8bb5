// cmmprobe: runs the colour engine from the command line so that its
// results can be compared with other engines' tools. Test tool only.
//
//   cmmprobe info PROFILE
//   cmmprobe copy IN OUT
//   cmmprobe transform SRC DST [--intent N] [--bpc] [--noprecalc]
//                              [--preserve-black] [--format FMT]
//
// Exit codes: 0 done, 1 refused (reason on standard error), 2 bad usage.
#include "ProbeCommands.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

void Usage(QTextStream& err)
{
    err << "usage: cmmprobe info PROFILE\n"
           "       cmmprobe copy IN OUT\n"
           "       cmmprobe transform SRC DST [--intent N] [--bpc] [--noprecalc] [--preserve-black] [--format FMT]\n"
           "FMT: rgb8 rgb16 rgbf cmyk8 cmyk16 gray8 gray16 lab16 labf\n"
           "PROFILE, SRC, DST: a file or *sRGB *Lab *LabD65 *XYZ *CMYK *Gray_1.8 *Gray_2.2\n";
    err.flush();
}

// The engine's log lines go to standard error, where the reasons belong.
void ToStderr(QtMsgType, const QMessageLogContext&, const QString& msg)
{
    const QByteArray text = msg.trimmed().toLocal8Bit();
    std::fprintf(stderr, "%s\n", text.constData());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(ToStderr);
    QTextStream out(stdout), err(stderr), in(stdin);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        Usage(err);
        return 2;
    }
    const QString command = args[0];
    if (command == "info" && args.size() == 2)
        return CmmProbe::Info(args[1], out, err);
    if (command == "copy" && args.size() == 3)
        return CmmProbe::Copy(args[1], args[2], err);
    if (command == "transform" && args.size() >= 3) {
        CmmProbe::sTransformOptions o;
        for (int i = 3; i < args.size(); ++i) {
            const QString& a = args[i];
            if (a == "--bpc") {
                o.bpc = true;
            } else if (a == "--noprecalc") {
                o.noPrecalc = true;
            } else if (a == "--preserve-black") {
                o.preserveBlack = true;
            } else if ((a == "--intent" || a == "--format") && i + 1 < args.size()) {
                const QString v = args[++i];
                if (a == "--format") {
                    o.format = v;
                    continue;
                }
                bool ok = false;
                o.intent = v.toInt(&ok);
                if (!ok || o.intent < 0 || o.intent > 3) {
                    err << "cmmprobe: the intent must be 0, 1, 2 or 3, not " << v << "\n";
                    return 2;
                }
            } else {
                err << "cmmprobe: unknown option " << a << "\n";
                Usage(err);
                return 2;
            }
        }
        return CmmProbe::Transform(args[1], args[2], o, in, out, err);
    }
    Usage(err);
    return 2;
}
