// The psd-tools feature files (tests/corpus/psd-tools): every file opens or
// fails with an error naming what is not supported, and the composite of
// the layered document through the scene graph matches the file's own
// merged image by mean squared error, folder by folder; the layer structure
// equals python3-psd-tools' reading of the same file.
#include "PsdTestSupport.h"

#include "common/TestPaths.h"
#include "datastorage/PlaneTransfer.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>

using namespace PsdTest;
using namespace Zorpa::DataStorage;

namespace {

QString Root() { return ZorpaTest::CorpusDir() + "/psd-tools"; }

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Files refused with the error they must give.
const std::map<QString, const char*> kRefused = {
    {"colormodes/4x4_16bit_multichannel.psd", "Unsupported color space!"},
};

// The files of a folder ("" the top level, "*" all).
QStringList Files(const QString& folder)
{
    QStringList out;
    QDirIterator it(Root() + (folder == "*" || folder.isEmpty() ? QString() : "/" + folder), {"*.psd", "*.psb"},
                    QDir::Files, folder == "*" ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext())
        out << QDir(Root()).relativeFilePath(it.next());
    out.sort();
    return out;
}

// Straight RGBA in [0, 1] of an RGB or grey plane (CMYK and Lab planes
// give nothing).
std::vector<double> Rgba(const PixelPlane& plane)
{
    std::vector<double> out;
    const bool gray = plane.HasChannel(kChannelGray);
    if (!gray && !plane.HasChannel(kChannelRed))
        return out;
    const std::vector<int> ids = gray ? std::vector<int>{kChannelGray, kChannelAlpha}
                                      : std::vector<int>{kChannelRed, kChannelGreen, kChannelBlue, kChannelAlpha};
    const size_t n = size_t(plane.Width()) * size_t(plane.Height());
    std::vector<float> buf(n * ids.size());
    getPlaneData(plane, plane.Bounds(), buf.data(), unsigned(plane.Width() * ids.size() * 4), PixelFormat(ids, -3));
    out.resize(n * 4);
    for (size_t i = 0; i < n; ++i) {
        if (gray) {
            out[4 * i] = out[4 * i + 1] = out[4 * i + 2] = buf[2 * i];
            out[4 * i + 3] = buf[2 * i + 1];
        } else {
            for (int c = 0; c < 4; ++c)
                out[4 * i + size_t(c)] = buf[4 * i + size_t(c)];
        }
    }
    return out;
}

// Mean squared error of premultiplied colour and alpha; -1 when the images
// cannot be compared.
double Mse(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.empty() || a.size() != b.size())
        return -1;
    double sum = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            const double d = a[i + size_t(c)] * a[i + 3] - b[i + size_t(c)] * b[i + 3];
            sum += d * d;
        }
        const double d = a[i + 3] - b[i + 3];
        sum += d * d;
    }
    return sum / double(a.size());
}

// Whether the file says its merged image is not a real composite (the
// version information, resource 1057, saved without "maximise
// compatibility": a white or empty placeholder).
bool PlaceholderComposite(const QByteArray& b)
{
    const auto u32 = [&](int64_t at) {
        if (at < 0 || at + 4 > b.size())
            return int64_t(-1);
        const auto* p = reinterpret_cast<const uint8_t*>(b.constData() + at);
        return int64_t((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]);
    };
    int64_t at = 26;
    at += 4 + std::max<int64_t>(0, u32(at));
    const int64_t length = u32(at), end = at + 4 + length;
    at += 4;
    while (length > 0 && at + 12 <= end && at + 12 <= b.size()) {
        const int id = (uint8_t(b[int(at + 4)]) << 8) | uint8_t(b[int(at + 5)]);
        const int nameLength = uint8_t(b[int(at + 6)]);
        const int64_t nameField = (nameLength + 2) / 2 * 2;
        const int64_t size = u32(at + 6 + nameField);
        const int64_t data = at + 10 + nameField;
        if (size < 0)
            return false;
        if (id == 1057 && size >= 5 && data + 5 <= b.size())
            return b[int(data + 4)] == 0;
        at = data + (size + 1) / 2 * 2;
    }
    return false;
}

// The scene graph's composite of the file's document against the file's
// merged image.
double CompositeMse(const QString& path, int optionWord = 0)
{
    const QByteArray bytes = ReadFile(Root() + "/" + path);
    const Loaded merged = LoadComposite(bytes);
    const LoadedDoc doc = LoadDocument(bytes, optionWord);
    if (!merged.ok || !doc.ok)
        return -1;
    Zorpa::Document::WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc.doc, QStringLiteral("psd")}}, -1, QStringLiteral("psd"), false);
    const PixelPlane& out = ws.CompositeImage(Zorpa::Document::Detail::kValidateSync);
    return Mse(Rgba(out), Rgba(merged.plane));
}

// Composites within this mean squared error pass, the tolerance psd-tools
// gives its own blending comparisons.
constexpr double kPass = 1e-3;

struct FolderResult
{
    int files = 0, placeholders = 0, compared = 0, passed = 0, editablePassed = 0;
    QStringList failed, editableFailed;
};

// Both reads of every file: layers as their pixels (the default) and text
// and shapes as editable layers.
FolderResult RunFolder(const QString& folder)
{
    FolderResult r;
    for (const QString& f : Files(folder)) {
        if (kRefused.count(f))
            continue;
        ++r.files;
        if (PlaceholderComposite(ReadFile(Root() + "/" + f))) {
            ++r.placeholders;
            continue;
        }
        const double mse = CompositeMse(f);
        if (mse < 0)
            continue;
        ++r.compared;
        if (mse <= kPass)
            ++r.passed;
        else
            r.failed << QStringLiteral("%1 (%2)").arg(f).arg(mse, 0, 'g', 3);
        const double editable = CompositeMse(f, Zorpa::Document::FileFormat::FileFormatPSD::kOptionEditableLayers);
        if (editable >= 0 && editable <= kPass)
            ++r.editablePassed;
        else
            r.editableFailed << QStringLiteral("%1 (%2)").arg(f).arg(editable, 0, 'g', 3);
    }
    return r;
}

} // namespace

TEST(PsdCorpusPsdTools, EveryFileOpensOrNamesWhatIsNotSupported)
{
    const QStringList files = Files("*");
    ASSERT_GE(files.size(), 250) << "the psd-tools files are missing from " << Root().toStdString();
    for (const QString& f : files) {
        SCOPED_TRACE(f.toStdString());
        const QByteArray bytes = ReadFile(Root() + "/" + f);
        const LoadedDoc d = LoadDocument(bytes);
        const Loaded l = LoadComposite(bytes);
        const auto refused = kRefused.find(f);
        if (refused == kRefused.end()) {
            EXPECT_TRUE(d.ok) << d.error.toStdString();
            EXPECT_TRUE(l.ok) << l.error.toStdString();
        } else {
            EXPECT_FALSE(d.ok);
            EXPECT_EQ(d.error, QString::fromLatin1(refused->second));
            EXPECT_EQ(l.error, QString::fromLatin1(refused->second));
        }
    }
}

// Folders and the number of their files whose composite passes today: a
// baseline that may only rise. What keeps the others apart is written with
// each folder.
struct Baseline
{
    const char* folder;
    int passed;
    const char* why;
    int editablePassed;
    const char* whyEditable;
};
void PrintTo(const Baseline& b, std::ostream* os) { *os << '"' << b.folder << '"'; }
class PsdToolsFolder : public ::testing::TestWithParam<Baseline>
{};

TEST_P(PsdToolsFolder, CompositesMatchTheMergedImage)
{
    const Baseline& b = GetParam();
    const FolderResult r = RunFolder(QString::fromLatin1(b.folder));
    std::printf("[ psd-tools ] %s: %d of %d compared pass, %d with editable layers (%d files, %d without a "
                "composite)\n",
                b.folder, r.passed, r.compared, r.editablePassed, r.files, r.placeholders);
    for (const QString& f : r.failed)
        std::printf("[ psd-tools ]   %s\n", qUtf8Printable(f));
    for (const QString& f : r.editableFailed)
        std::printf("[ psd-tools ]   editable: %s\n", qUtf8Printable(f));
    EXPECT_GE(r.passed, b.passed) << b.why;
    EXPECT_GE(r.editablePassed, b.editablePassed) << b.whyEditable;
}

INSTANTIATE_TEST_SUITE_P(
    Folders, PsdToolsFolder,
    ::testing::Values(
        Baseline{"", 76,
                 "text layers stored without pixels, strokes and pattern overlays, artboards, gradients mixed in "
                 "linear light, density of masks",
                 70,
                 "text drawn by our own text engine (pen-text, text, type layers), gradient fills in linear light "
                 "and small shapes' edge coverage"},
        Baseline{"blend-modes", 27, "dissolve draws its own noise; divide and the divider's mode", 27, "the same"},
        Baseline{"adjustments", 18, "brightness/contrast and threshold differ by their rounding, nested compositions",
                 18, "the same"},
        Baseline{"colormodes", 6, "16- and 32-bit files: gradient fill layers stored without pixels, redrawn", 2,
                 "4 x 4 pixel reflected gradients redrawn: sampled apart from their writer's"},
        Baseline{"effects", 2,
                 "strokes of shape layers; effects-enabled: the merged image shows no colour overlay although "
                 "layer 1 holds an enabled one (psd-tools composites it as we do)",
                 2, "the same"},
        Baseline{"masks", 0, "saved without a composite", 0, "the same"}, Baseline{"group-clipping", 1, "", 1, ""},
        Baseline{"transparency", 2, "fill opacity with effects, knockout", 2, "the same"},
        Baseline{"layers", 28, "a shape layer whose stroke differs", 27, "and a type layer drawn by our text engine"},
        Baseline{"layers-minimal", 0, "files saved without a composite", 0, "the same"},
        Baseline{"path-operations", 7, "combined components of shape layers stored with their pixels", 10,
                 "exclude and subtract over every component"}),
    [](const ::testing::TestParamInfo<Baseline>& info) {
        QString n = QString::fromLatin1(info.param.folder);
        n.remove('-');
        return n.isEmpty() ? std::string("TopLevel") : n.toStdString();
    });

namespace {

// psd-tools' reading of every file (psdtools_tree.py), kept in the build
// folder until the script changes.
QJsonObject PsdToolsTrees()
{
    const QString script = ZorpaTest::SourceDir() + "/tests/fileformat/psd/psdtools_tree.py";
    const QString cache = ZorpaTest::BinaryDir() + "/psdtools-trees.json";
    const QFileInfo cached(cache);
    if (!cached.exists() || cached.lastModified() < QFileInfo(script).lastModified()) {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {script, Root()});
        if (!p.waitForFinished(120000) || p.exitCode() != 0)
            return QJsonObject();
        QFile out(cache);
        if (!out.open(QIODevice::WriteOnly) || out.write(p.readAllStandardOutput()) < 0)
            return QJsonObject();
    }
    return QJsonDocument::fromJson(ReadFile(cache)).object();
}

// Files whose structure psd-tools reads apart from us, with the reason.
const std::map<QString, const char*> kStructureDiffers = {
    {"2layer_8ele_tblocks.psd", "psd-tools refuses the 8ELE block signature; we read it"},
};

struct TreeEntry
{
    int depth;
    QString name;
    bool group, visible;
    int opacity;
    bool clipping;
    bool operator==(const TreeEntry& o) const
    {
        return depth == o.depth && name == o.name && group == o.group && visible == o.visible && opacity == o.opacity &&
               clipping == o.clipping;
    }
};

void Ours(const Zorpa::Document::LayerGroup& g, int depth, std::vector<TreeEntry>& out)
{
    for (const auto& child : g.Children()) {
        const bool group = child->LayerType() == 0;
        out.push_back({depth, child->Name(), group, child->IsVisible(),
                       int(std::lround(child->Combiner()->Opacity() * 255.0)),
                       (child->State() & Zorpa::Document::kStateClipped) != 0});
        if (group)
            Ours(static_cast<const Zorpa::Document::LayerGroup&>(*child), depth + 1, out);
    }
}

std::string Describe(const std::vector<TreeEntry>& t)
{
    std::string s;
    for (const TreeEntry& e : t)
        s += std::string(size_t(e.depth) * 2, ' ') + e.name.toStdString() + (e.group ? " [group]" : "") +
             (e.visible ? "" : " hidden") + " " + std::to_string(e.opacity) + (e.clipping ? " clip" : "") + "\n";
    return s;
}

} // namespace

// The layer tree of every file equals the one python3-psd-tools reads: the
// layers in order with their depth, names, groups, visibility, opacity and
// clipping.
// The file with every kind of layer effect composites to the same samples
// every time: the compositor's slots take its runs in whatever order they
// finish, so a work plane carrying anything of an earlier run into a blur
// showed as a sample one level apart now and then.
TEST(PsdCorpusPsdTools, LayerEffectsCompositeTheSameEveryTime)
{
    const QByteArray bytes = ReadFile(Root() + "/layer_effects.psd");
    ASSERT_FALSE(bytes.isEmpty()) << "psd-tools/layer_effects.psd missing from the corpus";
    const LoadedDoc doc = LoadDocument(bytes);
    ASSERT_TRUE(doc.ok) << doc.error.toStdString();
    std::vector<double> first;
    for (int run = 0; run < 6; ++run) {
        Zorpa::Document::WorkSpace ws(int(QThread::NormalPriority), false);
        ws.SetDocuments({{doc.doc, QStringLiteral("psd")}}, -1, QStringLiteral("psd"), false);
        const std::vector<double> out = Rgba(ws.CompositeImage(Zorpa::Document::Detail::kValidateSync));
        if (run == 0)
            first = out;
        else
            ASSERT_TRUE(out == first) << "composite " << run << " differs from the first";
    }
}

TEST(PsdCorpusPsdTools, LayerStructureEqualsPsdToolsReading)
{
    ASSERT_TRUE(QFile::exists(QStringLiteral("/usr/lib/python3/dist-packages/psd_tools/__init__.py")))
        << "python3-psd-tools is not installed (scripts/install-deps.sh)";
    const QJsonObject trees = PsdToolsTrees();
    ASSERT_GE(trees.size(), 250) << "psdtools_tree.py gave no answer";
    int compared = 0;
    for (const QString& f : Files("*")) {
        SCOPED_TRACE(f.toStdString());
        const QJsonValue theirs = trees.value(f);
        if (kRefused.count(f) || kStructureDiffers.count(f) || !theirs.isArray())
            continue;
        const LoadedDoc d = LoadDocument(ReadFile(Root() + "/" + f));
        ASSERT_TRUE(d.ok);
        std::vector<TreeEntry> want, have;
        for (const QJsonValue& v : theirs.toArray()) {
            const QJsonArray a = v.toArray();
            want.push_back({a.at(0).toInt(), a.at(1).toString(), a.at(2).toBool(), a.at(3).toBool(), a.at(4).toInt(),
                            a.at(5).toBool()});
        }
        Ours(*d.doc->Root(), 0, have);
        // A file without layer records: psd-tools lists none, we keep the
        // composite as one layer.
        if (want.empty() && have.size() == 1)
            continue;
        ++compared;
        EXPECT_TRUE(want == have) << "psd-tools:\n" << Describe(want) << "ours:\n" << Describe(have);
    }
    EXPECT_GE(compared, 200);
}
