/*
 * Turns one colon-separated effect description into a layer effect and inserts it into a layer.
 * The effect's own saved settings serve as the template: they are written to an in-memory store,
 * the given options overwrite entries there, and the effect loads the result back. An option must
 * match an entry the effect itself wrote, so a mistyped key is refused instead of being silently
 * ignored.
 */
#include "EffectItem.h"

#include "core/Settings.h"
#include "core/SettingsMap.h"
#include "datastorage/ColorExchange.h"
#include "document/LayerCombiner.h"
#include "document/layereffects/EffectKinds.h"

#include <QColor>
#include <QStringList>

#include <cmath>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace ImgProbe {

namespace {

// The match is exact and case-sensitive; a key not listed here is parsed as a blend mode or a
// number.
bool IsColourKey(const QString& key)
{
    return key == QLatin1String("OverlayColor") || key == QLatin1String("GlowColor") ||
           key == QLatin1String("HighlightColor") || key == QLatin1String("ShadowColor");
}

} // namespace

// On a refusal error is set and the layer stays untouched, since the insertion is the last step.
// Colons separate the options, so no value can contain one.
bool AddEffectItem(Layer& layer, const QString& value, QString& error)
{
    const QStringList parts = value.split(QLatin1Char(':'));
    const int kind = LayerEffectKindFromName(parts.first());
    if (kind < 0) {
        error = QStringLiteral("unknown effect %1").arg(parts.first());
        return false;
    }
    LayerEffect::ptr_t effect = CreateLayerEffect(kind);
    const QString name = QString::fromLatin1(FindLayerEffectKind(kind)->name);
    // The new effect's own group, then the given keys over it: what the
    // item leaves out keeps the class's defaults, blend settings included.
    SettingsMap store;
    {
        SettingsGroupRW root(&store, QStringLiteral("item"));
        effect->SaveParams(root);
    }
    SettingsGroupRW group(&store, QStringLiteral("item/") + name);
    // Taken once before any change, so a colour key given twice still passes the check after its
    // entries are removed, and the last one wins.
    const QStringList known = group.allKeys();
    for (int i = 1; i < parts.size(); ++i) {
        const int eq = parts[i].indexOf(QLatin1Char('='));
        // Zero is refused too: "=5" has no key.
        if (eq <= 0) {
            error = QStringLiteral("bad effect option %1 (key=value)").arg(parts[i]);
            return false;
        }
        QString key = parts[i].left(eq);
        const QString v = parts[i].mid(eq + 1);
        // These short names live in a subgroup: Mode becomes Combiner/Mode, which the "/Mode" test
        // below then recognises.
        if (key == QLatin1String("Mode") || key == QLatin1String("OpacityCoeff") || key == QLatin1String("FillOpacity"))
            key = QStringLiteral("Combiner/") + key;
        if (IsColourKey(key)) {
            const QColor c = (v.startsWith(QLatin1Char('#')) || v.startsWith(QLatin1String("RGB(")))
                                 ? SettingsGroupRO::ReadColor(v)
                                 : QColor();
            if (!c.isValid() || !known.contains(key + QStringLiteral("/colorSpace"))) {
                error = QStringLiteral("bad colour %1 for %2").arg(v, key);
                return false;
            }
            // A colour is several entries beneath its key, so the default's are cleared before the
            // new ones are written.
            group.remove(key);
            DataStorage::ColorExchange::FromQColor(c).Save(group, key.toLatin1());
            continue;
        }
        if (!known.contains(key)) {
            error = QStringLiteral("%1 has no key %2").arg(name, key);
            return false;
        }
        if (key.endsWith(QLatin1String("/Mode"))) {
            const int id = BlendModeFromKey(v);
            // An unknown name does not survive the round trip from key to id and back.
            if (BlendModeKey(id) != v) {
                error = QStringLiteral("unknown mode %1").arg(v);
                return false;
            }
            group.setValue(key, v);
            continue;
        }
        bool ok = false;
        const double number = v.toDouble(&ok);
        // NaN and infinities are no setting of any effect.
        if (!ok || !std::isfinite(number)) {
            error = QStringLiteral("bad value in %1").arg(parts[i]);
            return false;
        }
        // The stored default decides the type: for an Int entry 2.9 becomes 2, and for a Bool one
        // any nonzero number is true, while the word "true" was refused above.
        const QVariant old = group.value(key);
        if (old.type() == QVariant::Bool)
            group.setValue(key, number != 0.0);
        else if (old.type() == QVariant::Int)
            group.setValue(key, int(number));
        else
            group.setValue(key, number);
    }
    effect->LoadParams(SettingsGroupRO(&store, QStringLiteral("item")));
    layer.InsertEffect(effect, -1);
    return true;
}

} // namespace ImgProbe
