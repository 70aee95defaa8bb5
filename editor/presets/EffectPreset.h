// A named set of parameter values of one effect, as the exchange files and
// the user presets dialog move them around.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct EffectPreset
{
    QString name;
    QStringList paramNames;   // keys of the effect's parameter table
    QVariantList paramValues; // same length: bool, int, double, string, point, colour or image
};

using EffectPresetList = QList<EffectPreset>;
