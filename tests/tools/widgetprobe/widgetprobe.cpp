// widgetprobe: pictures and files of the widget library for tests.
//   gradient FILE INDEX W H OUT.png [--disabled]
//       the INDEX-th gradient (file order) of a gradient library file as a
//       preview in (1,1)-(W-2,H-2) of a W x H white image
//   gradlib IN OUT
//       imports IN into a fresh library, reloads it from the settings and
//       exports it to OUT
//   histogram IMAGE CHANNEL W H OUT.png
//       the 8-bit red, green and blue histograms of IMAGE painted as a W x H
//       picture of CHANNEL (2, 3, 4, or 18 for all), coloured, on white
//   sliders SPACE
//       reads lines "r g b" (8-bit sRGB) from stdin and writes the slider row
//       values of the colour space (1 grey, 2 RGB, 3 CMYK, 4 Lab), one line
//       per input line
//   blur IN.pgm SIGMA OUT.pgm
//       the shadow blur of an 8-bit grey PGM (its samples as alpha), written
//       as an 8-bit grey PGM
#include "cmm/Converter.h"
#include "document/analysis/GradientColor.h"
#include "gui/ColorSpaceSliders.h"
#include "gui/GradientLibrary.h"
#include "gui/GradientLibraryFile.h"
#include "gui/GradientPreview.h"
#include "gui/GuiSettings.h"
#include "gui/HistogramPicture.h"
#include "gui/ShadowBlur.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <QFile>

#include <cstdio>
#include <cstring>

using namespace Zorpa;
using namespace Zorpa::GUI;

namespace {

int Refuse(const QString& text)
{
    std::fprintf(stderr, "widgetprobe: %s\n", qPrintable(text));
    return 1;
}

int Gradient(const QStringList& args)
{
    if (args.size() < 5)
        return Refuse("usage: gradient FILE INDEX W H OUT.png [--disabled]");
    std::vector<GradientFileEntry> entries;
    const GradientFileResult r = ReadGradientLibraryFile(args[0], entries);
    if (!r.ok)
        return Refuse(r.error);
    bool ok1 = false, ok2 = false, ok3 = false;
    const int index = args[1].toInt(&ok1);
    const int w = args[2].toInt(&ok2);
    const int h = args[3].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3 || index < 0 || index >= int(entries.size()) || w < 3 || h < 3 || w > 16384 || h > 16384)
        return Refuse("bad index or size");
    const bool enabled = !(args.size() > 5 && args[5] == QLatin1String("--disabled"));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PaintGradientPreview(painter, nullptr, entries[size_t(index)].gradient,
                             QRect(QPoint(1, 1), QPoint(w - 2, h - 2)), enabled);
    }
    if (!image.convertToFormat(QImage::Format_ARGB32).save(args[4]))
        return Refuse("cannot write " + args[4]);
    return 0;
}

int Gradlib(const QStringList& args)
{
    if (args.size() < 2)
        return Refuse("usage: gradlib IN OUT");
    GradientLibrary::SetPresetsPath(QStringLiteral("/nonexistent/gradient.presets"));
    {
        GradientLibrary importer;
        QString why;
        if (!importer.ImportFile(args[0], &why))
            return Refuse("cannot import " + args[0] + ": " + why);
    }
    GradientLibrary reloaded;
    reloaded.LoadFromSettings(GuiSettingsGroup(QStringLiteral("Gradient")));
    QString why;
    if (!reloaded.ExportFile(args[1], &why))
        return Refuse("cannot export " + args[1] + ": " + why);
    return 0;
}

int Histogram(const QStringList& args)
{
    if (args.size() < 5)
        return Refuse("usage: histogram IMAGE CHANNEL W H OUT.png");
    QImage source(args[0]);
    if (source.isNull())
        return Refuse("cannot read " + args[0]);
    source = source.convertToFormat(QImage::Format_RGB32);
    bool ok1 = false, ok2 = false, ok3 = false;
    const int channel = args[1].toInt(&ok1);
    const int w = args[2].toInt(&ok2);
    const int h = args[3].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3 || w < 1 || h < 1 || w > 16384 || h > 16384)
        return Refuse("bad channel or size");
    std::vector<DataStorage::HistogramData::StatPtr> stats;
    for (int id = 2; id <= 4; ++id) {
        DataStorage::HistogramData::StatPtr s(new DataStorage::HistogramData::ChannelStat);
        s->histogram.channelId = id;
        s->histogram.bins.assign(256, 0);
        stats.push_back(s);
    }
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            ++stats[0]->histogram.bins[size_t(qRed(line[x]))];
            ++stats[1]->histogram.bins[size_t(qGreen(line[x]))];
            ++stats[2]->histogram.bins[size_t(qBlue(line[x]))];
        }
    }
    QImage picture(w, h, QImage::Format_ARGB32);
    PaintHistogram(picture, stats, channel, true, QColor(Qt::white), QColor(Qt::black));
    if (!picture.save(args[4]))
        return Refuse("cannot write " + args[4]);
    return 0;
}

int Sliders(const QStringList& args)
{
    if (args.size() < 1)
        return Refuse("usage: sliders SPACE");
    bool ok = false;
    const int space = args[0].toInt(&ok);
    if (!ok || space < 1 || space > 4)
        return Refuse("the space is 1 (grey), 2 (RGB), 3 (CMYK) or 4 (Lab)");
    QTextStream in(stdin);
    QTextStream out(stdout);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() < 3)
            continue;
        const QColor c(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
        int values[4] = {0, 0, 0, 0};
        const int n = ColorSpaceRowValues(Document::GradientColor::FromQColor(c), space, values);
        for (int i = 0; i < n; ++i)
            out << (i ? " " : "") << values[i];
        out << "\n";
    }
    return 0;
}

// Reads a binary 8-bit PGM ("P5", maxval 255, comments allowed) into an
// alpha image; a null image with the reason in error otherwise.
QImage ReadPgm(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot open " + path;
        return QImage();
    }
    const QByteArray data = file.readAll();
    int pos = 0;
    auto skipSpace = [&]() {
        while (pos < data.size()) {
            if (data[pos] == '#') {
                while (pos < data.size() && data[pos] != '\n')
                    ++pos;
            } else if (data[pos] == ' ' || data[pos] == '\t' || data[pos] == '\n' || data[pos] == '\r') {
                ++pos;
            } else {
                break;
            }
        }
    };
    auto number = [&](qint64& out) {
        skipSpace();
        const int start = pos;
        out = 0;
        while (pos < data.size() && data[pos] >= '0' && data[pos] <= '9' && pos - start < 9)
            out = out * 10 + (data[pos++] - '0');
        return pos > start;
    };
    if (!data.startsWith("P5")) {
        error = "[header] not a binary PGM";
        return QImage();
    }
    pos = 2;
    qint64 w = 0, h = 0, maxval = 0;
    if (!number(w) || !number(h) || !number(maxval) || pos >= data.size()) {
        error = "[header] damaged";
        return QImage();
    }
    ++pos; // the single blank after maxval
    if (w < 1 || h < 1 || w > 65535 || h > 65535 || maxval != 255) {
        error = QString("[header] unsupported size %1 x %2 or maxval %3").arg(w).arg(h).arg(maxval);
        return QImage();
    }
    if (data.size() - pos < w * h) {
        error = "[pixels] file too short";
        return QImage();
    }
    QImage img(int(w), int(h), QImage::Format_Alpha8);
    if (img.isNull()) {
        error = "[pixels] out of memory";
        return img;
    }
    for (int y = 0; y < h; ++y)
        std::memcpy(img.scanLine(y), data.constData() + pos + y * w, size_t(w));
    return img;
}

int Blur(const QStringList& args)
{
    if (args.size() != 3)
        return Refuse("usage: widgetprobe blur IN.pgm SIGMA OUT.pgm");
    bool ok = false;
    const double sigma = args[1].toDouble(&ok);
    if (!ok)
        return Refuse("bad sigma " + args[1]);
    QString error;
    QImage img = ReadPgm(args[0], error);
    if (img.isNull())
        return Refuse(error);
    blurAlpha8(img, sigma);
    QFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly))
        return Refuse("cannot write " + args[2]);
    out.write(QString("P5\n%1 %2\n255\n").arg(img.width()).arg(img.height()).toLatin1());
    for (int y = 0; y < img.height(); ++y)
        out.write(reinterpret_cast<const char*>(img.constScanLine(y)), img.width());
    return out.error() == QFile::NoError ? 0 : Refuse("write failed");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Zorpa::CMM::InstallProcessingFactory();
    QStringList args = app.arguments();
    args.removeFirst();
    if (args.isEmpty())
        return Refuse("usage: widgetprobe gradient|gradlib|histogram|sliders|blur ...");
    const QString command = args.takeFirst();
    if (command == QLatin1String("gradient"))
        return Gradient(args);
    if (command == QLatin1String("gradlib"))
        return Gradlib(args);
    if (command == QLatin1String("histogram"))
        return Histogram(args);
    if (command == QLatin1String("sliders"))
        return Sliders(args);
    if (command == QLatin1String("blur"))
        return Blur(args);
    return Refuse("unknown command " + command);
}
