// Layered documents on the roads between the native format, PSD and SVG,
// through imgprobe's layered conversion (the writers the window's Save As
// uses). Each row is a small document of one family of layer kinds; on each
// road the layers read back from the last file are compared with the
// source's (kind, name, bounds, blend mode, opacity, fill opacity, clipping,
// mask, effects, adjustment): a layer that does not come back equal must be
// named by a warning of one of the road's saves, and so must each saved
// selection of the document that does not come back. The PSD files are
// checked with python3-psd-tools (one process for the whole table), the SVG
// files with rsvg-convert against our own picture of the source.
#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include "datastorage/DataChannel.h"
#include "datastorage/Tile.h"
#include "document/Selection.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/FileFormatRegistry.h"
#include "fileformat/native/FileFormatZorpa.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

QString Probe() { return ZorpaTest::BinaryDir() + QStringLiteral("/tests/tools/imgprobe/imgprobe"); }

// The folder of the table's files, where the items find a.png.
QString g_folder;

ZorpaTest::ToolRun RunProbe(const QStringList& args)
{
    ZorpaTest::ToolOptions o;
    o.workingDirectory = g_folder;
    o.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return ZorpaTest::RunProgram(Probe(), QStringList{"--all-formats"} + args, o);
}

struct Row
{
    const char* name;
    QStringList items; // imgprobe composite items over the picture a.png
    // Saved selections the row's document gets beside its layers.
    QStringList selections = {};
    // When set, the row's source is this SVG file instead of the items.
    QByteArray svg = {};
    // Layer lines (parts of them) the road's first file must hold.
    QStringList firstHolds = {};
};

using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;

// Gives the native document at path saved selections of the names, each a
// band of rows of the canvas, and saves it again.
bool AddSelections(const QString& path, const QStringList& names)
{
    FileFormatZorpa format;
    LoadedDocumentList docs;
    Zorpa::DataStorage::PixelPlane composite;
    {
        QFile file(path);
        ProfilePtr profile;
        MetaDataPtr meta;
        if (!file.open(QIODevice::ReadOnly) || !format.LoadData(&file, docs, nullptr) || docs.empty() ||
            !file.seek(0) || !format.LoadPlane(&file, composite, profile, meta, nullptr, nullptr))
            return false;
    }
    const DocumentPtr doc = docs.front().document;
    const QSize size = doc->Size();
    int32_t anchor = 0, band = 0;
    for (const QString& name : names) {
        Zorpa::DataStorage::DataChannel::ptr_t channel(new Zorpa::DataStorage::DataChannel(size, -1));
        std::vector<uint8_t> row(size_t(size.width()), 255);
        for (int y = band * 8; y < std::min(size.height(), band * 8 + 8); ++y)
            Zorpa::DataStorage::setData(*channel, Zorpa::Detail::RectT<int>(0, y, size.width(), y + 1), row.data(),
                                        unsigned(row.size()));
        ++band;
        Selection::ptr_t selection(new Selection());
        selection->SetName(name);
        selection->SetChannel(channel);
        selection->SetIntOffset(0, 0);
        anchor = doc->AddSelection(selection, anchor, anchor ? 2 : 0);
    }
    SaveOptionsPtr options = format.CreateSaveOptions(2, -1, size, kFeatureAll, 0, "Test");
    DocumentStateList states;
    states.entries.push_back({doc});
    format.AttachLayers(options, states, composite);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    options->OutputDevice = &file;
    return format.Save(options, nullptr);
}

// The names of the saved selections of a file's document.
QStringList SelectionsOf(const QString& path)
{
    FileFormatManager manager;
    manager.SetQuiet(true);
    manager.RegisterFormats(kOptionalFormatGroups);
    LoadedDocumentList docs;
    QStringList names;
    if (manager.LoadData(path, docs, nullptr) && !docs.empty() && docs.front().document)
        for (const auto& selection : docs.front().document->Selections())
            if (selection)
                names << selection->Name();
    return names;
}

// The layer lines of a file ("kind "name" bounds=... effects=..."), kinds
// of PSD text and shapes built editable.
QStringList Layers(const QString& path, QString* error)
{
    const ZorpaTest::ToolRun r = RunProbe({"layers", "--editable", path});
    if (!r.ok())
        *error = QString::fromUtf8(r.err);
    return QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
}

// What a road compares of a layer line. The layer's own "blend clipped
// layers as a group" bit ("clipgroup") is on for every layer the model
// makes and no format but ours stores it alone, so it is left out. Through
// SVG only the kind, name, opacity and what the warnings name are compared
// (an SVG image places a raster layer's pixels in the document's frame and
// an SVG group draws as a pass-through group): the picture is checked with
// rsvg-convert below.
QString Compared(QString line, bool svg)
{
    // Opacities are compared apart, within a level of eight bits (a PSD
    // stores them in a byte).
    line.replace(QRegularExpression(QStringLiteral(" (opacity|fill)=[0-9.]+")), QString());
    line.replace(QLatin1String("clipgroup,"), QString()).replace(QLatin1String(",clipgroup"), QString());
    line.replace(QLatin1String("flags=clipgroup "), QLatin1String("flags=- "));
    if (!svg)
        return line;
    line.replace(QLatin1String("mode=PassThrough"), QLatin1String("mode=Normal"));
    const int b = line.indexOf(QLatin1String(" bounds="));
    const int e = line.indexOf(QLatin1Char(' '), b + 1);
    if (b >= 0 && e > b)
        line.remove(b, e - b);
    return line;
}

// The opacity and fill opacity of a layer line.
std::pair<double, double> OpacitiesOf(const QString& line)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral(" opacity=([0-9.]+) fill=([0-9.]+)")).match(line);
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

// The samples of a PAM file after its header.
QByteArray PamSamples(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = f.readAll();
    const int body = bytes.indexOf("ENDHDR\n");
    return body < 0 ? QByteArray() : bytes.mid(body + 7);
}

// The largest difference of two PAM pictures' samples (256 when their sizes
// differ).
int MaxDifference(const QString& a, const QString& b)
{
    const QByteArray x = PamSamples(a), y = PamSamples(b);
    if (x.isEmpty() || x.size() != y.size())
        return 256;
    int most = 0;
    for (int i = 0; i < x.size(); ++i)
        most = std::max(most, std::abs(int(uint8_t(x[i])) - int(uint8_t(y[i]))));
    return most;
}

// The name in a layer line.
QString NameOf(const QString& line)
{
    const int a = line.indexOf('"');
    const int b = line.indexOf('"', a + 1);
    return a >= 0 && b > a ? line.mid(a + 1, b - a - 1) : QString();
}

std::vector<Row> Rows()
{
    QStringList adjustments, effects;
    // Every kind but the 3D LUT, which needs a table file of its own.
    for (const char* a : {"Levels", "Curves", "BrightnessContrast", "VibranceSaturation", "HueSaturation",
                          "ColorBalance", "Invert", "Threshold", "Posterize", "BlackAndWhite", "PhotoFilter",
                          "GradientMapSolid", "GradientMapNoise", "SelectiveColor", "Exposure"})
        adjustments << QStringLiteral("adjust:%1,opacity=0.9").arg(QLatin1String(a));
    int y = 2;
    for (const char* e : {"DropShadow", "InnerShadow", "OuterGlow", "InnerGlow", "ColorOverlay", "ColorStroke", "Satin",
                          "Bevel", "Emboss", "Scarf"}) {
        effects << QStringLiteral("shape:M 4 %1 L 40 %1 L 40 %2 Z,fill=#20a040,effect=%3")
                       .arg(y)
                       .arg(y + 3)
                       .arg(QLatin1String(e));
        y += 4;
    }
    // A fill layer is a shape over the whole canvas (64 x 48).
    const QString canvas = QStringLiteral("shape:M 0 0 L 64 0 L 64 48 L 0 48 Z");
    return {
        {"raster, group, text, shapes",
         // The base of the clipping group has a mask: where it lets little
         // through, a PSD's merged image (colours matted with white in 8
         // bits) is several levels off, the layers are not.
         {"a.png,mode=Multiply,opacity=0.6,fill=0.8,x=10,y=5,blendif=0,10,245,255/0,0,255,255,mask=a.png",
          "a.png,clip=1,x=3,y=3", "(", "a.png,x=20,y=20,mask=a.png", ")", "text:Hi,size=12,x=5,y=10",
          "shape:M 5 5 L 40 5 L 40 30 Z,fill=#00ff00,stroke=#102030:3,effect=DropShadow"}},
        {"adjustments", QStringList{"a.png"} + adjustments},
        {"effects", QStringList{"a.png"} + effects},
        // Several effects of one kind on one layer: PSD holds one outer
        // glow, inner glow, satin and relief effect (bevel, emboss, scarf)
        // a layer, and several of the other kinds.
        {"repeated effects",
         {"a.png",
          "shape:M 8 8 L 50 8 L 50 36 Z,fill=#2050c0,effect=OuterGlow:Size=4,effect=OuterGlow:Size=12,"
          "effect=DropShadow,effect=DropShadow:Distance=9,effect=Bevel,effect=Emboss",
          "shape:M 4 30 L 60 30 L 60 46 L 4 46 Z,fill=#c05020,effect=InnerGlow:Size=3,effect=InnerGlow:Size=8,"
          "effect=Satin,effect=Satin:Distance=6,effect=Scarf,effect=Bevel,effect=ColorStroke,effect=ColorStroke:Size=4,"
          "effect=InnerShadow,effect=InnerShadow:Distance=5,effect=ColorOverlay,effect=ColorOverlay:OpacityCoeff=0.5"}},
        {"text on a path",
         {"a.png", "textpath:Along the bend,path=M 4 40 C 20 4 44 4 60 40,size=9,color=#102080", "a.png,x=30,y=30"}},
        {"smart object", {"a.png", "smart:a.png,x=6,y=4,opacity=0.8"}},
        {"fill layers over a raster layer of some opacity",
         {"a.png", "a.png,x=6,y=4,opacity=0.7", canvas + ",fill=#3366cc,opacity=0.5",
          canvas + ",fill=gradient:linear:30:#ff0000:#0000ff,opacity=0.4",
          canvas + ",fill=gradient:radial:0:#ffffff:#008000,opacity=0.3"}},
        {"vector masks",
         {"a.png", "a.png,x=6,y=6,vmask=M 10 10 L 50 12 L 30 40 Z", "adjust:Invert,vmask=M 0 0 L 30 0 L 30 30 Z", "(",
          "a.png,x=2,y=2", "),vmask=M 40 0 L 64 0 L 64 48 L 40 48 Z"}},
        // SVG draws linear and radial gradients only.
        {"angle gradient fill", {"a.png", canvas + ",fill=gradient:angle:30:#ff0000:#0000ff,opacity=0.6"}},
        {"3D LUT", {"a.png", "adjust:LUT3D,lut=warm.cube,opacity=0.7"}},
        {"hidden layers",
         {"a.png", "a.png,x=8,y=8,hidden=1", "(", "shape:M 4 4 L 30 4 L 30 30 Z,fill=#ff0000", "),hidden=1",
          "shape:M 34 4 L 60 4 L 60 30 Z,fill=#0000ff,hidden=1"}},
        // A shape's second subpath inside its first is a hole.
        {"even-odd shapes",
         {"a.png", "shape:M 4 4 L 60 4 L 60 44 L 4 44 Z M 16 12 L 48 12 L 48 36 L 16 36 Z,fill=#ff00ff,rule=evenodd"}},
        {"warped text", {"a.png", "text:Warped,size=14,x=4,y=10,warp=Arc:50"}},
        // Saved selections: kept by the native format only, named by the
        // saves of the others.
        {"saved selections", {"a.png", "a.png,x=10,y=6,opacity=0.5"}, {"Sky", "Ground"}},
        // Inkscape marks a hidden layer "display:none": it opens hidden and
        // is written so that Inkscape and rsvg-convert hide it too.
        {"Inkscape's hidden layers",
         {},
         {},
         "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
         "width=\"64\" height=\"48\"><g inkscape:groupmode=\"layer\" id=\"Shown\" inkscape:label=\"Shown\">"
         "<rect id=\"Base\" width=\"64\" height=\"48\" fill=\"#3060a0\"/></g>"
         "<g inkscape:groupmode=\"layer\" id=\"Sketch\" inkscape:label=\"Sketch\" style=\"display:none\">"
         "<rect id=\"Draft\" x=\"8\" y=\"8\" width=\"30\" height=\"20\" fill=\"#ff0000\"/></g></svg>",
         {"group \"Sketch\""}},
    };
}

TEST(LayeredRoundTrip, EveryRoadHoldsTheLayersOrNamesWhatItLoses)
{
    QTemporaryDir dir;
    g_folder = dir.path();
    {
        QImage a(64, 48, QImage::Format_ARGB32);
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                a.setPixel(x, y, qRgba(40 + 3 * x, 200 - 4 * y, 90, 255));
        ASSERT_TRUE(a.save(dir.filePath("a.png")));
        // A two-point table that warms the picture.
        QFile lut(dir.filePath("warm.cube"));
        ASSERT_TRUE(lut.open(QIODevice::WriteOnly));
        lut.write("LUT_3D_SIZE 2\n0.1 0 0\n1 0.05 0\n0 0.9 0\n1 1 0\n0.1 0 0.8\n1 0 0.8\n0 0.9 0.8\n1 1 0.8\n");
    }
    // The roads: the files in their order, the first made from the row.
    const std::vector<std::pair<const char*, QStringList>> roads = {
        {"native -> native", {"zorpa", "zorpa"}},          {"native -> PSD -> native", {"zorpa", "psd", "zorpa"}},
        {"PSD -> native -> PSD", {"psd", "zorpa", "psd"}}, {"native -> SVG -> native", {"zorpa", "svg", "zorpa"}},
        {"SVG -> native -> SVG", {"svg", "zorpa", "svg"}},
    };
    QStringList psdFiles;
    std::map<QString, QStringList> ourPsdLayers; // PSD file -> our reading
    QStringList svgChecks;                       // SVG file, our picture of its source
    int rowIndex = 0;
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        ++rowIndex;
        const QString source =
            dir.filePath(QStringLiteral("row%1.%2").arg(rowIndex).arg(row.svg.isEmpty() ? "zorpa" : "svg"));
        ZorpaTest::ToolRun r;
        if (row.svg.isEmpty()) {
            r = RunProbe(QStringList{"composite", source} + row.items);
            ASSERT_TRUE(r.ok()) << r.err.toStdString();
        } else {
            QFile f(source);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(row.svg);
        }
        if (!row.selections.isEmpty()) {
            ASSERT_TRUE(AddSelections(source, row.selections));
            ASSERT_EQ(SelectionsOf(source), row.selections);
        }
        QString error;
        int roadIndex = 0;
        for (const auto& road : roads) {
            SCOPED_TRACE(road.first);
            ++roadIndex;
            const QString stem = dir.filePath(QStringLiteral("row%1-road%2-").arg(rowIndex).arg(roadIndex));
            QString from = source;
            QString warnings;
            QStringList files;
            // The road's first file in its own format, from the row's document.
            for (int step = 0; step < road.second.size(); ++step) {
                const QString to = stem + QString::number(step) + QLatin1Char('.') + road.second[step];
                r = RunProbe({"convert", "--layers", from, to});
                ASSERT_TRUE(r.ok()) << r.err.toStdString();
                // The first step only makes the road's starting file: its
                // losses are the starting file's, not the road's.
                if (step > 0)
                    warnings += QString::fromUtf8(r.err);
                files << to;
                from = to;
            }
            const QStringList want = Layers(files.front(), &error);
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
            for (const QString& part : row.firstHolds) {
                const auto line =
                    std::find_if(want.begin(), want.end(), [&](const QString& l) { return l.contains(part); });
                ASSERT_NE(line, want.end()) << part.toStdString() << " is not in\n" << want.join('\n').toStdString();
                EXPECT_TRUE(line->contains(QLatin1String("hidden"))) << line->toStdString();
            }
            const QStringList have = Layers(files.back(), &error);
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
            // Every layer of the start comes back equal or is named.
            const bool svg = road.second.contains(QLatin1String("svg"));
            QStringList back;
            for (const QString& line : have)
                back << Compared(line, svg);
            for (const QString& line : want) {
                const int at = back.indexOf(Compared(line, svg));
                if (at >= 0) {
                    const auto a = OpacitiesOf(line), b = OpacitiesOf(have[at]);
                    EXPECT_NEAR(a.first, b.first, 1.01 / 255) << line.toStdString();
                    EXPECT_NEAR(a.second, b.second, 1.01 / 255) << line.toStdString();
                    continue;
                }
                const QString name = NameOf(line);
                EXPECT_TRUE(warnings.contains(QLatin1Char('\'') + name + QLatin1Char('\'')))
                    << "silent loss of " << line.toStdString() << "\nwarnings: " << warnings.toStdString()
                    << "\nback: " << have.join('\n').toStdString();
            }
            // Every saved selection of the start comes back or is named.
            const QStringList kept = SelectionsOf(files.back());
            for (const QString& name : SelectionsOf(files.front())) {
                if (!kept.contains(name)) {
                    EXPECT_TRUE(warnings.contains(QLatin1Char('\'') + name + QLatin1Char('\'')))
                        << "silent loss of the saved selection " << name.toStdString()
                        << "\nwarnings: " << warnings.toStdString();
                }
            }
            // A road that warns of nothing draws the picture it started from,
            // within a level.
            if (!warnings.contains(QLatin1String("warning:"))) {
                const QString a = stem + QStringLiteral("first.pam"), b = stem + QStringLiteral("last.pam");
                r = RunProbe({"composite", a, files.front()});
                ASSERT_TRUE(r.ok()) << r.err.toStdString();
                r = RunProbe({"composite", b, files.back()});
                ASSERT_TRUE(r.ok()) << r.err.toStdString();
                EXPECT_LE(MaxDifference(a, b), 1);
            }
            for (const QString& f : files) {
                if (f.endsWith(QLatin1String(".psd")) && !psdFiles.contains(f)) {
                    psdFiles << f;
                    ourPsdLayers[f] = Layers(f, &error);
                }
            }
            if (road.second.back() == QLatin1String("svg"))
                svgChecks << files.back() << files[files.size() - 2];
        }
    }

    // psd-tools reads every PSD of the table as we do: the same layers, in
    // the same order, of the same kinds, with the same effects.
    ASSERT_TRUE(QFile::exists(QStringLiteral("/usr/lib/python3/dist-packages/psd_tools/__init__.py")))
        << "python3-psd-tools is not installed (scripts/install-deps.sh)";
    const QByteArray script = R"(
import json, sys
from psd_tools import PSDImage
out = {}
for path in sys.argv[1:]:
    rows = []
    for layer in PSDImage.open(path).descendants(include_clip=False):
        fx = [type(e).__name__ for e in layer.effects] if layer.has_effects() else []
        rows.append([layer.kind, layer.name, list(layer.bbox), fx, layer.has_vector_mask()])
    out[path] = rows
print(json.dumps(out))
)";
    ZorpaTest::ToolOptions o;
    o.input = script;
    const ZorpaTest::ToolRun py = ZorpaTest::RunProgram("/usr/bin/python3", QStringList{"-"} + psdFiles, o);
    ASSERT_TRUE(py.ok()) << py.err.toStdString();
    const QJsonObject all = QJsonDocument::fromJson(py.out).object();
    // Our kinds as psd-tools names them.
    const std::map<QString, QStringList> kinds = {
        {"raster", {"pixel"}}, {"group", {"group"}},
        {"text", {"type"}},    {"shapes", {"shape", "solidcolorfill", "gradientfill"}},
        {"adjustment", {}},
    };
    for (const QString& f : psdFiles) {
        SCOPED_TRACE(f.toStdString());
        const QJsonArray theirs = all.value(f).toArray();
        const QStringList& ours = ourPsdLayers[f];
        ASSERT_EQ(theirs.size(), ours.size())
            << QJsonDocument(theirs).toJson().toStdString() << ours.join('\n').toStdString();
        // psd-tools lists from the bottom, groups before their layers; ours
        // from the top: match by name.
        for (const QJsonValue& v : theirs) {
            const QJsonArray t = v.toArray();
            const QString name = t.at(1).toString();
            const auto line =
                std::find_if(ours.begin(), ours.end(), [&](const QString& l) { return NameOf(l) == name; });
            ASSERT_NE(line, ours.end()) << name.toStdString();
            const QString kind = line->trimmed().section(' ', 0, 0);
            const QString theirKind = t.at(0).toString();
            if (kind == QLatin1String("adjustment"))
                EXPECT_TRUE(theirKind != QLatin1String("pixel") && theirKind != QLatin1String("group"))
                    << name.toStdString() << " " << theirKind.toStdString();
            else
                EXPECT_TRUE(kinds.at(kind).contains(theirKind)) << name.toStdString() << " " << theirKind.toStdString();
            // The effects we list are the ones psd-tools finds.
            const QString fx = line->section(QStringLiteral("effects="), 1).section(' ', 0, 0);
            if (fx != QLatin1String("-")) {
                EXPECT_EQ(t.at(3).toArray().size(), fx.split(',').size()) << name.toStdString();
            }
            // A vector mask of ours is one psd-tools finds (a shapes layer's
            // outline is its vector mask in the file).
            if (line->contains(QLatin1String("vmask"))) {
                EXPECT_TRUE(t.at(4).toBool()) << name.toStdString();
            }
            // Layers of pixels have their own bounds, never (0, 0, 0, 0).
            if ((kind == QLatin1String("raster") || kind == QLatin1String("text") || kind == QLatin1String("shapes")) &&
                !line->contains(QLatin1String("bounds=-"))) {
                const QJsonArray b = t.at(2).toArray();
                EXPECT_TRUE(b.at(2).toInt() > b.at(0).toInt() && b.at(3).toInt() > b.at(1).toInt())
                    << name.toStdString();
            }
        }
    }

    // rsvg-convert draws each SVG of the table as the file it was written
    // from looks to us (within the differences of two renderers' edges).
    const QString rsvg = ZorpaTest::FindTool("rsvg-convert");
    ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert (librsvg2-bin) is missing";
    for (int i = 0; i + 1 < svgChecks.size(); i += 2) {
        const QString svg = svgChecks[i], from = svgChecks[i + 1];
        SCOPED_TRACE(svg.toStdString());
        const QString theirs = svg + QStringLiteral(".rsvg.png"), ours = svg + QStringLiteral(".ours.pam");
        ZorpaTest::ToolRun r = ZorpaTest::RunProgram(rsvg, {"-o", theirs, svg});
        ASSERT_TRUE(r.ok()) << r.err.toStdString();
        r = RunProbe({"composite", ours, from});
        ASSERT_TRUE(r.ok()) << r.err.toStdString();
        QImage a(theirs), b;
        ASSERT_FALSE(a.isNull());
        QFile pam(ours);
        ASSERT_TRUE(pam.open(QIODevice::ReadOnly));
        const QByteArray bytes = pam.readAll();
        // PAM: a text header up to ENDHDR, then RGBA rows.
        const int body = bytes.indexOf("ENDHDR\n") + 7;
        ASSERT_GT(body, 7);
        b = QImage(reinterpret_cast<const uchar*>(bytes.constData() + body), a.width(), a.height(), a.width() * 4,
                   QImage::Format_RGBA8888)
                .copy();
        a = a.convertToFormat(QImage::Format_RGBA8888);
        ASSERT_EQ(bytes.size() - body, a.width() * a.height() * 4);
        double sum = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                // Over white, as a viewer shows them.
                auto over = [](int c, int alpha) { return (c * alpha + 255 * (255 - alpha)) / 255.0; };
                sum += std::abs(over(qRed(p), qAlpha(p)) - over(qRed(q), qAlpha(q))) +
                       std::abs(over(qGreen(p), qAlpha(p)) - over(qGreen(q), qAlpha(q))) +
                       std::abs(over(qBlue(p), qAlpha(p)) - over(qBlue(q), qAlpha(q)));
            }
        EXPECT_LT(sum / (3.0 * a.width() * a.height()), 4.0);
    }
}

} // namespace
