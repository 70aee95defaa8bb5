// Every effect's coverage over a small irregular layer against a double-
// precision reference of its formulas written apart in numpy
// (tests/document/layereffects/effect_reference.py): drop and inner shadow
// with offset, spread or choke and size, outer and inner glow with spread,
// choke and range, satin, stroke inside, centred and outside with and
// without softening, bevel, emboss and scarf raised and sunken, at 8 and 16
// bits; within one level. The colour channels carry the effect's colour
// wherever it draws.
#include "EffectTestUtil.h"

#include "common/TestPaths.h"
#include "core/SettingsMap.h"
#include "document/layereffects/ColorOverlay.h"
#include "document/layereffects/ColorStroke.h"
#include "document/layereffects/EffectKinds.h"
#include "document/layereffects/GlowEffects.h"
#include "document/layereffects/ReliefEffects.h"
#include "document/layereffects/Satin.h"
#include "document/layereffects/ShadowEffects.h"
#include "document/layereffects/ShadowMask.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace EffectTest;

namespace {

// An empty key map tests the effect with its default settings; listed keys replace single values
// and leave the others at their defaults.
struct Case
{
    const char* name;
    int kind;
    // The map orders its keys by pointer, not by text. That is enough for walking through them,
    // but a lookup by name would not be reliable.
    std::map<const char*, int> keys; // settings keys of the effect
    int w = 150, h = 110;
};

// The second column is the kind handed to CreateLayerEffect. The colour overlay, kind 1 in that
// numbering, has no row because ParamsOf has no branch for it; the colour test below covers it.
const Case kCases[] = {
    {"drop shadow, defaults", 2, {}},
    {"drop shadow, no offset and no size", 2, {{"Distance", 0}, {"Size", 0}}},
    {"drop shadow to the left, soft", 2, {{"Distance", 10}, {"Angle", 0}, {"Spread", 0}, {"Size", 7}}},
    {"drop shadow, spread 100", 2, {{"Distance", 4}, {"Angle", 90}, {"Spread", 100}, {"Size", 6}}},
    {"drop shadow, half spread", 2, {{"Distance", 6}, {"Angle", -30}, {"Spread", 50}, {"Size", 12}}},
    {"inner shadow, defaults", 3, {}},
    {"inner shadow, no offset, soft", 3, {{"Distance", 0}, {"Choke", 0}, {"Size", 5}}},
    {"inner shadow, choke 100", 3, {{"Distance", 3}, {"Angle", 200}, {"Choke", 100}, {"Size", 4}}},
    {"outer glow, defaults (soft)", 5, {}},
    {"outer glow, spread (precise)", 5, {{"Spread", 60}, {"Size", 10}, {"Range", 100}}},
    {"outer glow, narrow range", 5, {{"Size", 9}, {"Range", 20}}},
    {"inner glow, defaults (soft)", 6, {}},
    {"inner glow, choke (precise)", 6, {{"Choke", 40}, {"Size", 8}, {"Range", 70}}},
    {"satin, defaults", 4, {}},
    {"satin, no distance, inverted", 4, {{"Distance", 0}, {"Size", 6}, {"Invert", 1}}},
    {"satin, no size", 4, {{"Distance", 10}, {"Angle", 0}, {"Size", 0}}},
    {"satin, inverted", 4, {{"Distance", 7}, {"Angle", 60}, {"Size", 8}, {"Invert", 1}}},
    {"stroke inside", 7, {{"Position", 0}, {"Size", 3}}, 120, 90},
    {"stroke centred", 7, {{"Position", 1}, {"Size", 4}}, 120, 90},
    {"stroke outside", 7, {{"Position", 2}, {"Size", 6}}, 120, 90},
    {"stroke centred, soft", 7, {{"Position", 1}, {"Size", 3}, {"Smooth", 3}}, 120, 90},
    {"stroke inside, soft", 7, {{"Position", 0}, {"Size", 5}, {"Smooth", 6}}, 120, 90},
    {"bevel, defaults", 8, {}, 120, 90},
    {"bevel sunken, light from above", 8, {{"isUp", 0}, {"Altitude", 90}, {"Smooth", 0}}, 120, 90},
    {"emboss, defaults", 0, {}, 120, 90},
    {"emboss, soft", 0, {{"Smooth", 20}, {"Size", 6}, {"Border", 30}}, 120, 90},
    {"scarf, defaults", 9, {}, 120, 90},
    {"scarf, steep", 9, {{"Depth", 120}, {"Angle", -60}, {"Size", 5}, {"Smooth", 1}}, 120, 90},
};

// Builds the effect through its settings: the defaults are saved first, the case's values written
// over them, and the result loaded back. Keys must be spelt as the effect reads them. The
// reference gets its numbers from the loaded effect, so a value that never arrived would not show
// up as a difference.
LayerEffect::ptr_t MakeEffect(const Case& c)
{
    LayerEffect::ptr_t e = CreateLayerEffect(c.kind);
    SettingsMap store;
    {
        SettingsGroupRW root(&store, QStringLiteral("fx"));
        e->SaveParams(root);
        // The effect saves and loads from the outer group, while the single values belong in the
        // subgroup that carries the kind's name.
        SettingsGroupRW g(root, QString::fromLatin1(FindLayerEffectKind(c.kind)->name));
        for (const auto& k : c.keys)
            g.setValue(QString::fromLatin1(k.first), k.second);
    }
    // Both writing groups have left their scope by now, so loading starts after the last write.
    e->LoadParams(SettingsGroupRO(&store, QStringLiteral("fx")));
    return e;
}

// The numbers the reference needs, from the effect as it renders at zoom 1.
QJsonObject ParamsOf(const LayerEffect& e, int* percent, int* size, int* reach)
{
    // Percent, size and reach stay zero for satin, stroke and relief, which leaves their jobs with
    // the fixed part of the padding only.
    QJsonObject o;
    *percent = 0;
    *size = 0;
    *reach = 0;
    if (auto* x = qobject_cast<const DropShadow*>(&e)) {
        // The zoom of 1.0 must be the one the test hands to RenderOver, otherwise drawing and
        // reference would work from different sizes.
        const ShadowParams p = x->Params().Effective(1.0);
        // The offset moves the mask, so the distance is added to the mask's own reach; without it
        // the padding could be too small on the side the shadow falls.
        o["distance"] = p.distance, o["angle"] = p.angle, o["spread"] = p.spread, o["size"] = p.size;
        *percent = p.spread, *size = p.size, *reach = SoftMaskReach(p.size, p.spread) + p.distance;
    } else if (auto* x = qobject_cast<const InnerShadow*>(&e)) {
        const InnerShadowParams p = x->Params().Effective(1.0);
        o["distance"] = p.distance, o["angle"] = p.angle, o["choke"] = p.choke, o["size"] = p.size;
        *percent = p.choke, *size = p.size, *reach = SoftMaskReach(p.size, p.choke) + p.distance;
    } else if (auto* x = qobject_cast<const OuterGlow*>(&e)) {
        const GlowParams p = x->Params().Effective(1.0);
        o["spread"] = p.spread, o["range"] = p.range, o["size"] = p.size;
        *percent = p.spread, *size = p.size, *reach = SoftMaskReach(p.size, p.spread);
    } else if (auto* x = qobject_cast<const InnerGlow*>(&e)) {
        // Inner glow shares the parameter type of outer glow, so its choke travels in the field
        // called spread.
        const GlowParams p = x->Params().Effective(1.0);
        o["spread"] = p.spread, o["range"] = p.range, o["size"] = p.size;
        *percent = p.spread, *size = p.size, *reach = SoftMaskReach(p.size, p.spread);
    } else if (auto* x = qobject_cast<const Satin*>(&e)) {
        const SatinParams p = x->Params().Effective(1.0);
        o["distance"] = p.distance, o["angle"] = p.angle, o["size"] = p.size, o["invert"] = p.invert;
    } else if (auto* x = qobject_cast<const ColorStroke*>(&e)) {
        const StrokeParams p = x->Params().Effective(1.0);
        o["size"] = p.size, o["smooth"] = p.smooth, o["position"] = p.position;
    } else if (auto* x = qobject_cast<const BaseEmboss*>(&e)) {
        // One branch serves bevel, emboss and scarf through their common base; the position tells
        // the reference which of them to compute.
        const ReliefParams p = x->Params().Effective(1.0);
        o["size"] = p.size, o["smooth"] = p.smooth, o["angle"] = p.angle, o["altitude"] = p.altitude;
        o["depth"] = p.depth, o["border"] = p.border, o["position"] = p.position, o["isUp"] = p.isUp;
    }
    return o;
}

// Returns false for a short write as well as for a file that does not open. The file is closed
// when f goes out of scope, so the bytes are out before another process is started to read them.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Raw doubles in the machine's byte order, without a header: the reader has to know the count from
// the width and height. The bytes are copied, so passing a temporary vector is fine.
QByteArray Doubles(const std::vector<double>& v)
{
    return QByteArray(reinterpret_cast<const char*>(v.data()), int(v.size() * sizeof(double)));
}

// What the comparison needs once the script has finished. The case pointer refers to the static
// table and stays valid for the whole test.
struct OracleRun
{
    const Case* c;
    int type;
    PixelPlane target;
    QString out;
};

} // namespace

// Runs in three passes: render each case at both depths and write its job, let one script process
// work through all jobs, then compare each output with the kept target. Runs and job files share
// their index n.
TEST(EffectOracle, CoverageMatchesTheDoublePrecisionReference)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // ZORPA_KEEP_ORACLE_FILES keeps the jobs, the references and what the effects drew.
    dir.setAutoRemove(!qEnvironmentVariableIsSet("ZORPA_KEEP_ORACLE_FILES"));
    if (!dir.autoRemove())
        fprintf(stderr, "kept %s\n", qUtf8Printable(dir.path()));
    std::vector<OracleRun> runs;
    QStringList jobs;
    for (const Case& c : kCases) {
        // Types -1 and -2 are the 8-bit and 16-bit channels, as the trace text below names them.
        for (int type : {-1, -2}) {
            const int n = int(runs.size());
            const DataChannel alpha = ShapeAlpha(c.w, c.h, type);
            const LayerEffect::ptr_t e = MakeEffect(c);
            // Relief effects draw two parts, so they need a target with a second set of channels.
            // The comparison repeats this condition and the two must stay alike, as it also
            // decides the expected file size.
            const bool two = c.kind == kEffectEmboss || c.kind == kEffectBevel || c.kind == kEffectScarf;
            PixelPlane target = Target(c.w, c.h, type, two);
            BlendPool pool;
            RenderOver(*e, RectList(target.Bounds()), alpha, target, 1.0, pool);

            int percent = 0, size = 0, reach = 0;
            QJsonObject job;
            job["kind"] = c.kind;
            job["w"] = c.w;
            job["h"] = c.h;
            // The full scale of the type puts the reference into the units of the samples, so that
            // the limit of 1.0 below means one level at either depth.
            job["scale"] = FullScale(type);
            // This call also fills percent, size and reach, so it must come before the padding and
            // the footprint that use them.
            job["params"] = ParamsOf(*e, &percent, &size, &reach);
            job["pad"] = reach + 8;
            const QString alphaPath = dir.filePath(QStringLiteral("alpha%1.raw").arg(n));
            ASSERT_TRUE(WriteFile(alphaPath, Doubles(Samples(alpha))));
            job["alpha"] = alphaPath;
            // The reference receives the very disk the effect's code uses instead of drawing its
            // own, so this comparison does not check the disk's shape. A radius of 3 gives a side
            // of 7; below 1 the job carries no footprint.
            const int e1 = PlanSoftMask(size, percent).e;
            if (e1 >= 1) {
                const QString footPath = dir.filePath(QStringLiteral("foot%1.raw").arg(n));
                ASSERT_TRUE(WriteFile(footPath, DiskFootprint(e1)));
                job["footprint"] = footPath;
                job["footprintSide"] = 2 * e1 + 1;
            }
            const QString out = dir.filePath(QStringLiteral("out%1.raw").arg(n));
            job["out"] = out;
            const QString jobPath = dir.filePath(QStringLiteral("job%1.json").arg(n));
            ASSERT_TRUE(WriteFile(jobPath, QJsonDocument(job).toJson()));
            jobs << jobPath;
            runs.push_back(OracleRun{&c, type, target, out});
        }
    }
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             QStringList{ZorpaTest::SourceDir() + "/tests/document/layereffects/effect_reference.py"} + jobs);
    // Waits up to five minutes for all jobs together. The result is also false when the
    // interpreter could not be started, and the exit code means something only after this has
    // succeeded.
    ASSERT_TRUE(py.waitForFinished(300000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();

    for (const OracleRun& r : runs) {
        SCOPED_TRACE(std::string(r.c->name) + (r.type == -1 ? ", 8-bit" : ", 16-bit"));
        QFile f(r.out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const bool two = r.c->kind == kEffectEmboss || r.c->kind == kEffectBevel || r.c->kind == kEffectScarf;
        const size_t count = size_t(r.c->w) * size_t(r.c->h);
        // The size is checked before the bytes are read as doubles, which keeps the loops inside
        // the buffer. A relief case of 120 x 90 needs 172800 bytes, a single part of 150 x 110
        // needs 132000.
        ASSERT_EQ(size_t(bytes.size()), count * sizeof(double) * (two ? 2 : 1));
        const double* want = reinterpret_cast<const double*>(bytes.constData());
        // Channel 13 holds the coverage of the first part and 16 that of the second; the file
        // stores the parts one after the other, hence the offset of part * count.
        const int ids[2] = {13, 16};
        for (int part = 0; part < (two ? 2 : 1); ++part) {
            const std::vector<double> got = Samples(*r.target.GetChannel(ids[part]));
            if (!dir.autoRemove())
                WriteFile(r.out + QStringLiteral(".got%1").arg(part), Doubles(got));
            // Only the largest difference is reported, with its place. The index runs row by row
            // within the part: 250 at a width of 120 is the sample at (10, 2).
            double worst = 0, at = 0;
            size_t where = 0;
            for (size_t i = 0; i < count; ++i) {
                const double d = std::fabs(got[i] - want[part * count + i]);
                if (d > worst)
                    worst = d, where = i, at = want[part * count + i];
            }
            EXPECT_LE(worst, 1.0) << "part " << part << " at (" << where % size_t(r.c->w) << ", "
                                  << where / size_t(r.c->w) << ") got " << got[where] << " want " << at;
        }
    }
}

// Wherever an effect draws, its colour channels hold its colour, the
// relief's second part its shadow colour; the overlay's alpha is its
// colour's alpha.
TEST(EffectOracle, ColourChannelsHoldTheEffectsColours)
{
    const DataChannel alpha = ShapeAlpha(120, 90, -1);
    // Goes through each kind by number, so a newly added one is drawn here too and needs a branch
    // below that sets its colour.
    for (int kind = 0; kind < kLayerEffectKindCount; ++kind) {
        LayerEffect::ptr_t e = CreateLayerEffect(kind);
        // The six values all differ, so swapped channels or swapped highlight and shadow colours
        // are noticed.
        const QColor c1(200, 40, 10), c2(5, 90, 250);
        if (auto* x = qobject_cast<BaseEmboss*>(e.get())) {
            x->ParamsForWrite().highlightColour = DataStorage::ColorExchange::FromQColor(c1);
            x->ParamsForWrite().shadowColour = DataStorage::ColorExchange::FromQColor(c2);
        } else {
            DataStorage::ColorExchange colour = DataStorage::ColorExchange::FromQColor(c1);
            // Half opacity matters to the overlay check at the end; the colour channels must still
            // hold the full, unscaled colour.
            colour.values[3] = 0.5f;
            if (auto* d = qobject_cast<DropShadow*>(e.get()))
                d->ParamsForWrite().colour = colour;
            else if (auto* i = qobject_cast<InnerShadow*>(e.get()))
                i->ParamsForWrite().colour = colour;
            else if (auto* o = qobject_cast<OuterGlow*>(e.get()))
                o->ParamsForWrite().colour = colour;
            else if (auto* g = qobject_cast<InnerGlow*>(e.get()))
                g->ParamsForWrite().colour = colour;
            else if (auto* s = qobject_cast<Satin*>(e.get()))
                s->ParamsForWrite().colour = colour;
            else if (auto* k = qobject_cast<ColorStroke*>(e.get()))
                k->ParamsForWrite().colour = colour;
            else if (auto* v = qobject_cast<ColorOverlay*>(e.get()))
                v->ParamsForWrite().colour = colour;
        }
        const bool two = kind == kEffectEmboss || kind == kEffectBevel || kind == kEffectScarf;
        PixelPlane t = Target(120, 90, -1, two);
        BlendPool pool;
        // The area is smaller than the 120 x 90 target and excludes its right and bottom edges, so
        // 90 x 68 samples are compared.
        const Rect r(10, 12, 100, 80);
        RenderOver(*e, RectList(r), alpha, t, 1.0, pool);
        // The first three ids are the first part's colour channels, the last three the second
        // part's; each lines up with the wanted value below it.
        const int ids[6] = {2, 3, 4, 18, 19, 20};
        const int want[6] = {200, 40, 10, 5, 90, 250};
        for (int k = 0; k < (two ? 6 : 3); ++k) {
            // Every sample of the area must match exactly, also where the coverage is zero: the
            // colour is expected across the whole drawn area, not just under the shape.
            const std::vector<double> s = Samples(*t.GetChannel(ids[k]));
            size_t wrong = 0;
            for (int y = r.y1; y < r.y2; ++y)
                for (int x = r.x1; x < r.x2; ++x)
                    wrong += s[size_t(y) * 120 + size_t(x)] != want[k];
            EXPECT_EQ(wrong, 0u) << "kind " << kind << " channel " << ids[k];
        }
        if (kind == kEffectColorOverlay) {
            // The sample at (20, 20) lies inside the drawn area; an alpha of 0.5 is 127.5 of 255
            // and rounds up to 128.
            const std::vector<double> a = Samples(*t.GetChannel(13));
            EXPECT_EQ(a[size_t(20) * 120 + 20], 128.0);
        }
    }
}
