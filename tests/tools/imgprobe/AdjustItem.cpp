/*
 * Turns one adjust: item into an adjustment layer. The pairs are sorted first: common keys go back
 * to the caller, the LUT file and its interpolation are held aside, and the others fill a
 * temporary settings store. The adjustment then reads its parameters from that store and is
 * wrapped in a layer. On failure the result is null and pairs is left as it came.
 */
#include "AdjustItem.h"

#include "core/Settings.h"
#include "core/SettingsMap.h"
#include "document/Adjustment.h"
#include "document/adjustments/AdjustmentKinds.h"
#include "document/adjustments/LUT3D.h"

#include <QFileInfo>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace ImgProbe {

namespace {

bool IsCommonKey(const QString& key)
{
    static const char* const common[] = {"mode", "opacity", "fill",    "x",      "y",    "hidden",
                                         "clip", "mask",    "blendif", "effect", "vmask"};
    for (const char* c : common)
        if (key == QLatin1String(c))
            return true;
    return false;
}

} // namespace

Layer::ptr_t BuildAdjustItem(const QString& head, QStringList& pairs, QString& error)
{
    const QString kind = head.mid(int(qstrlen("adjust:")));
    const std::optional<AdjustmentKind> type = AdjustmentTypeOfKind(kind);
    if (!type) {
        error = QStringLiteral("unknown adjustment %1").arg(kind);
        return Layer::ptr_t();
    }
    Adjustment::ptr_t adjustment(CreateAdjustment(*type));
    SettingsMap store;
    const QString group = QString::fromLatin1(DescriptorOf(*type).group);
    QStringList rest;
    QString lutFile;
    bool trilinear = false;
    for (const QString& p : pairs) {
        const int eq = p.indexOf(QLatin1Char('='));
        const QString key = eq > 0 ? p.left(eq) : p;
        // A pair with no key, such as "abc" or "=5", is handed back too, so that the caller's own
        // option check refuses it.
        if (eq <= 0 || IsCommonKey(key)) {
            rest << p;
            continue;
        }
        const QString value = p.mid(eq + 1);
        if (*type == AdjustmentKind::LUT3D && key == QLatin1String("lut")) {
            lutFile = value;
        } else if (*type == AdjustmentKind::LUT3D && key == QLatin1String("trilinear")) {
            trilinear = value.toInt() != 0;
        } else {
            // The solid gradient map keeps its stops beside its group.
            const bool beside =
                *type == AdjustmentKind::GradientMapSolid && key.startsWith(QLatin1String("gradientsPoints"));
            // With a group G, "Channels/Red/Gamma" is stored as "G/Channels/Red/Gamma"; an
            // adjustment whose group name is empty keeps its keys at the top level.
            store.setValue(beside || group.isEmpty() ? key : group + QLatin1Char('/') + key, value);
        }
    }
    adjustment->LoadParams(SettingsGroupRO(&store, QString()));
    if (*type == AdjustmentKind::LUT3D) {
        auto* lut = static_cast<Adjustment_LUT3D*>(adjustment.get());
        if (!lutFile.isEmpty()) {
            Adjustment_LUT3D::sParams record;
            record.name = QFileInfo(lutFile).fileName();
            if (!cLUT_1D3_3D::ReadFile(lutFile, record, &error)) {
                error = QStringLiteral("%1: %2").arg(lutFile, error);
                return Layer::ptr_t();
            }
            lut->params = record;
        }
        // Set last, because assigning the loaded record above replaces the whole of params.
        // Without a trilinear pair this is false, whatever LoadParams left there.
        lut->params.trilinear = trilinear;
    }
    pairs = rest;
    AdjustLayer::ptr_t layer(new AdjustLayer);
    layer->SetAdjustment(adjustment);
    return Layer::ptr_t(layer.get());
}

} // namespace ImgProbe
