/*
 * Moves an effect's combiner, colours and plain values to and from a settings group, with
 * fallbacks for colours and plain values.
 */
#include "document/layereffects/EffectSettings.h"

namespace Zorpa::Document::EffectSettings {

void SaveCombiner(SettingsGroupRW& group, const LayerCombiner::ptr_t& combiner)
{
    if (combiner)
        combiner->SaveParams(group);
}

void LoadCombiner(const SettingsGroupRO& group, LayerCombiner::ptr_t& combiner)
{
    // LoadParams changes the object in place, so an existing combiner is detached first to leave
    // other holders' parameters alone.
    if (!combiner)
        combiner.Reset(new LayerCombiner);
    else
        combiner.Detach();
    combiner->LoadParams(group);
}

void SaveColour(SettingsGroupRW& group, const char* key, const DataStorage::ColorExchange& colour)
{
    colour.Save(group, QByteArray(key));
}

void LoadColour(const SettingsGroupRO& group, const char* key, const DataStorage::ColorExchange& fallback,
                DataStorage::ColorExchange& colour)
{
    DataStorage::ColorExchange read = DataStorage::ColorExchange::Load(group, QByteArray(key), fallback);
    colour.Swap(read);
}

int ReadInt(const SettingsGroupRO& group, const char* key, int fallback)
{
    bool ok = false;
    const int v = group.value(QString::fromLatin1(key), fallback).toInt(&ok);
    // Text such as abc fails toInt, and the 0 it returns must not pass for a setting.
    return ok ? v : fallback;
}

bool ReadBool(const SettingsGroupRO& group, const char* key, bool fallback)
{
    const QVariant v = group.value(QString::fromLatin1(key), fallback);
    // Any valid variant goes through toBool; only an invalid one gives fallback.
    return v.isValid() ? v.toBool() : fallback;
}

} // namespace Zorpa::Document::EffectSettings
