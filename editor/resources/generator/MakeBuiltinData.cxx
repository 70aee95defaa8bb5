// Makes the editor's built-in data: the preset exchange files of the
// resources (values derived from each effect's defaults by a fixed
// pseudo-random walk over its widget grid, every preset unlike "Default")
// and the pictures of the texture library (painted here; zipped by
// make_texture_library.sh). Build and run it against a build tree:
//   see make_builtin_data.sh beside this file.
#include "editor/presets/PresetFile.h"
#include "editor/presets/PresetStorage.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>
#include <cstdint>

namespace {

struct Rng
{
    uint64_t s;
    explicit Rng(const QString& seed) : s(0x9E3779B97F4A7C15ull)
    {
        for (QChar c : seed)
            s = (s ^ c.unicode()) * 0x100000001B3ull;
    }
    uint32_t next()
    {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return uint32_t(s >> 11);
    }
    int range(int lo, int hi) { return hi <= lo ? lo : lo + int(next() % uint32_t(hi - lo + 1)); }
    double unit() { return (next() & 0xFFFFFF) / double(0x1000000); }
};

// Folder layout of the texture library: group, sub-folders, pictures each.
struct LibGroup
{
    const char* group;
    QStringList subs;
};

QList<LibGroup> Library()
{
    return {
        {"1-Classic", {"1-Antique", "2-Wood", "3-Stone", "4-Ornament", "5-Metal", "6-Festive"}},
        {"2-Pattern", {"1-Hearts", "2-Happy Birthday", "3-Flowers", "4-Stars", "5-Winter", "6-Shapes"}},
        {"3-Surface", {"1-Paper", "2-Canvas", "3-Grain", "4-Fabric"}},
    };
}

const int kPerFolder = 4;

QStringList LibraryEntries(const char* group)
{
    QStringList out;
    for (const LibGroup& g : Library()) {
        if (qstrcmp(g.group, group) != 0)
            continue;
        for (const QString& sub : g.subs)
            for (int i = 1; i <= kPerFolder; ++i)
                out << QStringLiteral("%1/%2/%3.png.webp").arg(g.group, sub).arg(i, 3, 10, QLatin1Char('0'));
    }
    return out;
}

QImage PaintTexture(const QString& entry, int size)
{
    Rng r(entry);
    QImage img(size, size, QImage::Format_ARGB32);
    const QColor base = QColor::fromHsv(r.range(0, 359), r.range(40, 200), r.range(90, 230));
    img.fill(base);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const int kind = r.range(0, 3);
    for (int k = 0; k < 40; ++k) {
        QColor c = QColor::fromHsv((base.hue() + r.range(-40, 40) + 360) % 360, r.range(30, 255), r.range(40, 255));
        c.setAlpha(r.range(60, 200));
        p.setPen(QPen(c.darker(130), 1 + r.range(0, 3)));
        p.setBrush(c);
        const int x = r.range(0, size), y = r.range(0, size), w = r.range(size / 16, size / 4);
        if (kind == 0)
            p.drawEllipse(QPoint(x, y), w / 2, w / 2);
        else if (kind == 1)
            p.drawRect(x - w / 2, y - w / 2, w, w / 2);
        else if (kind == 2)
            p.drawLine(x, 0, x + r.range(-size / 3, size / 3), size);
        else {
            QPainterPath star;
            for (int a = 0; a < 10; ++a) {
                const double rad = (a % 2 ? w / 4.0 : w / 2.0), ang = a * M_PI / 5;
                const QPointF pt(x + rad * std::cos(ang), y + rad * std::sin(ang));
                a ? star.lineTo(pt) : star.moveTo(pt);
            }
            star.closeSubpath();
            p.drawPath(star);
        }
    }
    return img;
}

QVariant VaryValue(const FilterParam& rec, Rng& r, const QString& mode)
{
    switch (rec.kind) {
    case ParamKind::Integer: return QVariant(r.range(rec.intMin, rec.intMax));
    case ParamKind::Real: {
        if (rec.intMin == rec.intMax)
            return rec.ListValue();
        const int pos = r.range(rec.intMin, rec.intMax);
        return QVariant(double(float(rec.RealOfPosition(pos))));
    }
    case ParamKind::Boolean: return QVariant(!rec.defaultValue.toBool());
    case ParamKind::Choice: return QVariant(r.range(0, qMax(0, rec.items.size() - 1)));
    case ParamKind::Colour:
        return QVariant(QColor::fromHsv(r.range(0, 359), r.range(0, 255), r.range(0, 255)));
    case ParamKind::Point: {
        double lo = -0.9, hi = 0.9;
        if (rec.realMin != rec.realMax) {
            lo = qMin(rec.realMin, rec.realMax);
            hi = qMax(rec.realMin, rec.realMax);
        }
        double a = lo + (hi - lo) * r.unit(), b = lo + (hi - lo) * r.unit();
        if (rec.realMin != rec.realMax && a > b)
            std::swap(a, b);
        return QVariant(QPointF(qRound(a * 1000) / 1000.0, qRound(b * 1000) / 1000.0));
    }
    case ParamKind::Image: {
        const char* group = mode == QLatin1String("Pattern") ? "2-Pattern" : "1-Classic";
        const QStringList entries = LibraryEntries(group);
        QImage img(1, 1, QImage::Format_ARGB32);
        // Full references only: a bare library path would be completed on
        // reading and the file would no longer read and write back the same.
        const QString url = QStringLiteral("zipframe://") + entries[r.range(0, entries.size() - 1)];
        img.setText(QStringLiteral("Url"), url);
        return QVariant(img);
    }
    case ParamKind::Text: {
        // Rows of numbers: each moved a little.
        QStringList parts = rec.defaultValue.toString().split(QLatin1Char(';'));
        for (QString& s : parts)
            s = QString::number(qBound(-1.0, s.toDouble() + (r.unit() - 0.5) * 0.6, 1.0), 'g', 3);
        return QVariant(parts.join(QLatin1Char(';')));
    }
    default: return rec.ListValue();
    }
}

} // namespace

// Presets whose names promise a look: the parameters that give it, set over
// the walk (a "Gold Reverse" curl is gold on its back, a "Sepia" is brown
// toned grey).
struct NamedLook
{
    const char* mode;
    const char* preset;
    const char* key;
    QVariant value;
};

QList<NamedLook> NamedLooks()
{
    const auto rgb = [](int r, int g, int b) { return QVariant(QColor(r, g, b)); };
    const QVariant white = rgb(255, 255, 255), paper = rgb(220, 220, 220);
    return {
        // A yellow filter's look: reds and yellows lighter, blues darker.
        {"Black and White", "B&W Photo", "grayMixer", QStringLiteral("0.6;0.58;0.5;0.45;0.38;0.5")},
        {"Black and White", "B&W Photo", "hsCtrl", QStringLiteral("0;0")},
        {"Black and White", "B&W Photo", "bwParam", 0.0},
        {"Black and White", "B&W Bright", "grayMixer", QStringLiteral("0.68;0.68;0.68;0.68;0.68;0.68")},
        {"Black and White", "B&W Bright", "hsCtrl", QStringLiteral("0;0")},
        {"Black and White", "B&W Bright", "bwParam", 0.0},
        {"Black and White", "Sepia", "hsCtrl", QStringLiteral("0.083;0.32")},
        {"Black and White", "Sepia", "bwParam", 0.0},
        {"Black and White", "Sepia Light", "hsCtrl", QStringLiteral("0.09;0.16")},
        {"Black and White", "Sepia Light", "bwParam", 0.0},
        {"Black and White", "Warm", "hsCtrl", QStringLiteral("0.07;0.1")},
        {"Black and White", "Warm", "bwParam", 0.0},
        {"Black and White", "Restrained Color", "hsCtrl", QStringLiteral("0;0")},
        {"Black and White", "Restrained Color", "bwParam", 0.35},
        {"Page Curl", "Gold Reverse", "cornerColorSide", rgb(212, 175, 55)},
        {"Page Curl", "Silver Reverse", "cornerColorSide", rgb(192, 192, 196)},
        {"Page Curl", "Bronze Reverse", "cornerColorSide", rgb(176, 112, 56)},
        {"Page Curl", "Bronze Reverse", "cornerColorBase", white},
        {"Page Curl", "Black Reverse", "cornerColorSide", rgb(20, 20, 20)},
        {"Page Curl", "Celadon Background", "cornerColorBase", rgb(172, 225, 175)},
        {"Page Curl", "Celadon Background", "cornerColorAlpha", false},
        {"Page Curl", "Dark Lavender Background", "cornerColorBase", rgb(115, 79, 150)},
        {"Page Curl", "Dark Lavender Background", "cornerColorSide", paper},
        {"Page Curl", "Dark Lavender Background", "cornerColorAlpha", false},
        {"Page Curl", "Bottom Curl", "cornerColorBase", white},
        {"Page Curl", "Bottom Curl", "cornerColorSide", paper},
        {"Page Curl", "Slight Curl", "cornerColorBase", white},
    };
}

struct FileRow
{
    const char* file;
    const char* mode;
    QStringList names;
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PRESET_DIR TEXTURE_DIR\n", argv[0]);
        return 2;
    }
    const QString presetDir = QString::fromLocal8Bit(argv[1]);
    const QString textureDir = QString::fromLocal8Bit(argv[2]);
#include "PresetNames.inc"
    for (const FileRow& row : rows) {
        const QString mode = QString::fromUtf8(row.mode);
        const int type = FilterTypeByDisplayName(mode);
        filterBase* f = CreateNamedFilter(type);
        if (!f) {
            std::fprintf(stderr, "no effect %s\n", row.mode);
            return 1;
        }
        QStringList defNames;
        QVariantList defValues;
        f->ResetToDefaults();
        f->GetParams(defNames, defValues);
        EffectPresetList presets;
        for (const QString& name : row.names) {
            Rng r(mode + QLatin1Char('/') + name);
            EffectPreset p;
            p.name = name;
            p.paramNames = defNames;
            p.paramValues = defValues;
            bool changed = false;
            for (int i = 0; i < defNames.size(); ++i) {
                const FilterParam* rec = f->Params().Find(defNames[i].toUtf8().constData());
                if (!rec)
                    continue;
                const bool must = rec->kind == ParamKind::Image;
                if (!must && r.range(0, 9) >= 4)
                    continue;
                p.paramValues[i] = VaryValue(*rec, r, mode);
                changed = changed || p.paramValues[i] != defValues[i];
            }
            for (int i = 0; !changed && i < defNames.size(); ++i) {
                const FilterParam* rec = f->Params().Find(defNames[i].toUtf8().constData());
                if (rec && rec->kind != ParamKind::Image) {
                    p.paramValues[i] = VaryValue(*rec, r, mode);
                    changed = p.paramValues[i] != defValues[i];
                }
            }
            for (const NamedLook& look : NamedLooks())
                if (mode == QLatin1String(look.mode) && name == QString::fromUtf8(look.preset)) {
                    const int i = defNames.indexOf(QLatin1String(look.key));
                    if (i < 0) {
                        std::fprintf(stderr, "no parameter %s in %s\n", look.key, look.mode);
                        return 1;
                    }
                    p.paramValues[i] = look.value;
                }
            presets.append(p);
        }
        if (!WritePresetFile(presetDir + QLatin1Char('/') + QString::fromUtf8(row.file), presets,
                             LegacyEffectId(type), mode))
            return 1;
        delete f;
    }
    for (const LibGroup& g : Library())
        for (const QString& e : LibraryEntries(g.group)) {
            const QString path = textureDir + QLatin1Char('/') + e;
            QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
            const int size = qstrcmp(g.group, "3-Surface") == 0 ? 256 : 128;
            if (!PaintTexture(e, size).save(path, "WEBP", 90))
                return 1;
        }
    return 0;
}
