// imgprobe: image files through the format manager, the way the application
// reaches them, so that the formats can be checked against other tools.
//
//   imgprobe [--with-test-format] [--all-formats] info FILE
//   imgprobe [--with-test-format] [--all-formats] decode [--size WxH] FILE OUT.pam
//   imgprobe [--with-test-format] [--all-formats] convert [--layers] IN OUT [key=value ...]
//   imgprobe [--with-test-format] [--all-formats] mask FILE OUT.pam
//   imgprobe native-dump FILE
//   imgprobe [--with-test-format] [--all-formats] layers [--editable] FILE
//   imgprobe [--with-test-format] [--all-formats] effect NAME|ID IN OUT [key=value ...] [--preset FILE]
//
// info prints "key: value" lines (format, width, height, model, bits,
// channels, layers, profile). decode writes the loaded composite in its own
// model and depth as PAM (8-bit planes with maxval 255, 16-bit with 65535;
// float and double planes are written as 16-bit, 0..1 scaled to 0..65535 and
// clamped; palette planes are expanded to RGB; Lab planes are refused); a
// damaged file read as far as its data goes (a cut JPEG, PSD) is written
// with a warning on standard error and exit 0.
// convert loads IN and saves OUT through the format of OUT's extension; each
// key=value is stored in the format's save-options settings group before the
// options are made ("Group/Key=value" names another group of the same
// options root). Failures print the format's error text on standard error
// and exit with 1. mask writes the layer mask that loading gave the first
// raster layer (a TIFF transparency-mask page) as an 8-bit gray PAM; a file
// without one fails. --with-test-format adds the PAM test format to the
// registry (tests only); --all-formats also registers the formats that the
// application's manager leaves out (native, HDR, SVG, ODI, PDF).
//
// convert runs in imgprobe-convert, effect, layered conversions (and
// composite, pack and layers, see CompositeCommand.h, PackCommand.h and
// LayersCommand.h) in imgprobe-effects, programs beside this one that
// imgprobe hands them to: saves make thumbnails and effects paint, while the
// reading commands here load neither the effects, the widgets nor the
// painting library.
#include "HistogramCommand.h"
#include "LoadHints.h"
#include "NativeDump.h"
#include "PamBandWriter.h"
#include "PamTestFormat.h"
#include "ProgramHandOver.h"
#include "QuickExit.h"

#include "cmm/Converter.h"
#include "document/LayerGroup.h"
#include "document/LayerVisitor.h"
#include "document/MetaData.h"
#include "fileformat/FileFormatManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

using namespace Zorpa;
using namespace Zorpa::Document::FileFormat;

namespace {

using ImgProbe::kQuickExit;

int failWith(const QString& text)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    return 1;
}

const char* modelName(int model)
{
    switch (model) {
    case kModelGray: return "Gray";
    case kModelRGB: return "RGB";
    case kModelCMYK: return "CMYK";
    case kModelLab: return "Lab";
    case kModelIndexed: return "Indexed";
    default: return "Other";
    }
}

int bitsOf(int type)
{
    switch (type) {
    case kType8: return 8;
    case kType16: return 16;
    case kTypeFloat: return 32;
    case kTypeDouble: return 64;
    default: return 0;
    }
}

struct CountAll : Zorpa::Document::LayerVisitor
{
    CountAll() : LayerVisitor(true, true) {}
    void VisitLayer(Zorpa::Document::Layer* layer) override
    {
        if (layer && layer->Id() != 0)
            ++count;
    }
    void VisitGroup(Zorpa::Document::LayerGroup* group) override
    {
        if (group && group->Id() != 0)
            ++count;
    }
    int count = 0;
};

bool g_allFormats = false;

void setupManager(FileFormatManager& manager, bool testFormat)
{
    manager.SetQuiet(true);
    if (g_allFormats)
        manager.RegisterFormats(kOptionalFormatGroups);
    if (testFormat)
        manager.AddFormat(new Testing::FileFormatPAM());
}

// The picture as a load would make it, from the header alone when the format
// can say (no pixel is decoded, so a header claiming a huge picture costs
// nothing); otherwise from a load.
bool infoFromHeader(FileFormatManager& manager, const QString& path)
{
    FileFormatBase::ImageInfo header;
    if (!manager.GetImageInfo(path, header) || header.planeMask == 0 || header.planeType == 0)
        return false;
    ProfilePtr profile = header.profile;
    const int channelSet = int(header.planeMask);
    FileFormatBase::AssignVirtualProfileName(profile,
                                             ColorModelOfMask(uint32_t(channelSet) & DataStorage::kColorChannelsMask));
    std::printf("format: %s\n", qUtf8Printable(manager.GetLastLoadedFormat()));
    std::printf("width: %d\nheight: %d\n", header.width, header.height);
    std::printf("model: %s\n", modelName(ColorModelOfMask(uint32_t(channelSet) & DataStorage::kColorChannelsMask)));
    std::printf("bits: %d\n", bitsOf(header.planeType));
    std::printf("channels: %d\n", __builtin_popcount(header.planeMask & 0x3fffu));
    std::printf("layers: 1\n");
    std::printf("profile: %s\n", profile ? qUtf8Printable(profile->Description()) : "none");
    return true;
}

int info(const QString& path, bool testFormat)
{
    FileFormatManager manager;
    setupManager(manager, testFormat);
    if (infoFromHeader(manager, path))
        return 0;
    DataStorage::PixelPlane plane;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    if (!manager.LoadPlane(path, plane, meta, nullptr, nullptr))
        return failWith(manager.GetLastError());
    const QString format = manager.GetLastLoadedFormat();
    LoadedDocumentList docs;
    if (!manager.LoadData(path, docs, nullptr))
        return failWith(manager.GetLastError());
    int layers = 0;
    for (const LoadedDocument& d : docs)
        if (d.document && d.document->Root()) {
            CountAll counter;
            d.document->Root()->Accept(counter);
            layers += counter.count;
        }
    const ProfilePtr& profile = plane.Profile();
    std::printf("format: %s\n", qUtf8Printable(format));
    std::printf("width: %d\nheight: %d\n", plane.Width(), plane.Height());
    std::printf("model: %s\n", modelName(ColorModelOfPlane(plane)));
    std::printf("bits: %d\n", bitsOf(plane.GetCommonType()));
    std::printf("channels: %d\n", plane.ChannelCount());
    std::printf("layers: %d\n", layers);
    std::printf("profile: %s\n", profile ? qUtf8Printable(profile->Description()) : "none");
    return 0;
}

// Whether path names the null device (the same character device as
// /dev/null, under whatever name).
bool isNullDevice(const QString& path)
{
    struct stat target
    {};
    struct stat null
    {};
    return ::stat(QFile::encodeName(path).constData(), &target) == 0 && S_ISCHR(target.st_mode) &&
           ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) && target.st_rdev == null.st_rdev;
}

int decode(const QString& path, const QString& outPath, bool testFormat)
{
    FileFormatManager manager;
    setupManager(manager, testFormat);
    DataStorage::PixelPlane plane;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    if (isNullDevice(outPath)) {
        // Nothing written to the null device can be seen, so a plane the
        // PAM bands cover is not turned into PAM rows at all (no writing
        // thread, no bands): the run costs the load alone. Planes the bands
        // do not cover go the usual way, which may refuse them (Lab).
        if (!manager.LoadPlane(path, plane, meta, nullptr, nullptr))
            return failWith(manager.GetLastError());
        ImgProbe::PrintLoadHints(path, meta);
        if (!ImgProbe::PamBandsCover(plane, true)) {
            QFile out(outPath);
            if (!out.open(QIODevice::WriteOnly))
                return failWith(out.errorString());
            QString error;
            if (!ImgProbe::WritePamBands(plane, &out, true, &error))
                return failWith(error);
        }
        if (kQuickExit) {
            std::fflush(nullptr);
            ::_exit(0);
        }
        return 0;
    }
    // Readers that report their final rows have them written while they
    // decode the rest; the output is opened at the first rows.
    QFile out(outPath);
    ImgProbe::PamBandWriter writer(&out, true);
    if (!manager.LoadPlane(path, plane, meta, nullptr, &writer)) {
        writer.PlaneLeft();
        // No part of a picture that failed stays behind.
        if (writer.Started() && QFileInfo(outPath).isFile())
            out.remove();
        return failWith(manager.GetLastError());
    }
    ImgProbe::PrintLoadHints(path, meta);
    QString error;
    if (!writer.Finish(plane, &error))
        return failWith(error);
    if (!out.flush() || out.error() != QFileDevice::NoError)
        return failWith(out.errorString());
    out.close();
    if (out.error() != QFileDevice::NoError)
        return failWith(out.errorString());
    if (kQuickExit) {
        // The picture is out, and nothing else this process does shows:
        // the end of the process gives back the plane's tiles and stops
        // the idle pool's threads at once, where returning would free the
        // tiles one by one first (a 24 MP picture has 18,000).
        std::fflush(nullptr);
        ::_exit(0);
    }
    return 0;
}

int mask(const QString& path, const QString& outPath, bool testFormat)
{
    FileFormatManager manager;
    setupManager(manager, testFormat);
    LoadedDocumentList docs;
    if (!manager.LoadData(path, docs, nullptr))
        return failWith(manager.GetLastError());
    struct FirstMask : Zorpa::Document::LayerVisitor
    {
        FirstMask() : LayerVisitor(true, true) {}
        void VisitLayer(Zorpa::Document::Layer* layer) override
        {
            if (!found && layer && layer->Mask()) {
                found = layer->Mask();
                stop = true;
            }
        }
        Zorpa::Document::Layer::ChannelPtr found;
    } visitor;
    for (const LoadedDocument& d : docs)
        if (d.document && d.document->Root() && !visitor.found)
            d.document->Root()->Accept(visitor);
    if (!visitor.found)
        return failWith(QStringLiteral("no layer mask"));
    DataStorage::PixelPlane plane(*visitor.found, DataStorage::kChannelGray);
    QFile out(outPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failWith(out.errorString());
    QString error;
    if (!ImgProbe::WritePamBands(plane, &out, false, &error))
        return failWith(error);
    if (!out.flush() || out.error() != QFileDevice::NoError)
        return failWith(out.errorString());
    return 0;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: imgprobe [--with-test-format] [--all-formats] info FILE\n"
                 "       imgprobe [--with-test-format] [--all-formats] decode [--size WxH] FILE OUT.pam\n"
                 "       imgprobe [--with-test-format] [--all-formats] convert [--layers] IN OUT [key=value ...]\n"
                 "       imgprobe [--with-test-format] [--all-formats] mask FILE OUT.pam\n"
                 "       imgprobe [--with-test-format] [--all-formats] histogram FILE\n"
                 "       imgprobe native-dump FILE\n"
                 "       imgprobe [--with-test-format] [--all-formats] layers [--editable] FILE\n"
                 "       imgprobe [--with-test-format] [--all-formats] effect NAME|ID IN OUT [key=value ...] "
                 "[--preset FILE]\n"
                 "       imgprobe effect PackFrames IN OUT pack=ARCHIVE frame=NAME\n"
                 "       imgprobe [--with-test-format] [--all-formats] composite [--size WxH] OUT.pam ITEM...\n"
                 "       imgprobe pack info|frame|create|list|holes|fetch ...\n"
                 "       imgprobe lut IN.cube|IN.3dl OUT.cube|OUT.3dl\n");
    return 2;
}

// The effect, composite, pack and layers commands and layered conversions
// live in imgprobe-effects beside this program (EffectsMain.cpp): they need
// the effects, the adjustments (a layered load builds them), the widget or
// the painting library, which the reading commands should not load at every
// start. A flat conversion runs in imgprobe-convert (ConvertMain.cpp), which
// has the painting library for the thumbnails of the saves but neither the
// effects nor the widgets, and hands the formats it does not cover on to
// imgprobe-effects. The other program takes this process over with the same
// arguments.
int runEffectsProgram(char** argv) { return ImgProbe::HandOverTo("imgprobe-effects", argv); }

// decode --size WxH ..., or decode of a file named *.svg.
bool IsSvgDecode(int argc, char** argv, int commandIndex)
{
    for (int i = commandIndex + 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--size" || (i == argc - 2 && a.toLower().endsWith(".svg")))
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // The reading commands need no window system: a plain core application
    // starts in a fraction of the time the platform plug-in takes to load.
    // Saves make thumbnails, effects, packs and composites paint and lay out
    // text, and a layered load builds effect and adjustment layers: another
    // program runs them.
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--"))
            continue;
        if (a == "convert" && !(i + 1 < argc && QByteArray(argv[i + 1]) == "--layers"))
            return ImgProbe::HandOverTo("imgprobe-convert", argv);
        if (a == "effect" || a == "pack" || a == "composite" || a == "convert" || a == "lut" || a == "layers")
            return runEffectsProgram(argv);
        // SVG files are laid out and painted: imgprobe-effects decodes them
        // (SvgDecodeCommand.h).
        if (a == "decode" && IsSvgDecode(argc, argv, i))
            return runEffectsProgram(argv);
        break;
    }
    QCoreApplication app(argc, argv);
    // Debug lines of the libraries (a pool thread's start, a reader's
    // recoverable warnings) stay off unless QT_LOGGING_RULES, which wins
    // over these rules, asks for them: a plain read leaves standard error
    // empty.
    QLoggingCategory::setFilterRules(QStringLiteral("lib.*.debug=false"));
    Zorpa::CMM::InstallProcessingFactory();

    QStringList args = app.arguments().mid(1);
    bool testFormat = false;
    while (!args.isEmpty() && args.front().startsWith(QLatin1String("--"))) {
        if (args.front() == QLatin1String("--with-test-format"))
            testFormat = true;
        else if (args.front() == QLatin1String("--all-formats"))
            g_allFormats = true;
        else
            return usage();
        args.removeFirst();
    }
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("info") && args.size() == 1) {
        const int status = info(args[0], testFormat);
        if (kQuickExit && status == 0) {
            // The lines are out: the end of the process frees the manager,
            // the application object and the libraries' statics at once.
            std::fflush(nullptr);
            ::_exit(0);
        }
        return status;
    }
    if (command == QLatin1String("decode") && args.size() == 2)
        return decode(args[0], args[1], testFormat);
    if (command == QLatin1String("mask") && args.size() == 2)
        return mask(args[0], args[1], testFormat);
    if (command == QLatin1String("histogram") && args.size() == 1) {
        FileFormatManager manager;
        setupManager(manager, testFormat);
        return ImgProbe::RunHistogramCommand(manager, args[0]);
    }
    if (command == QLatin1String("native-dump") && args.size() == 1)
        return ImgProbe::NativeDump(args[0]);
    return usage();
}
