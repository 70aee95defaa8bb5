// Reading and writing the parts every effect's settings group shares: the
// combiner's own sub-group, colours and the plain numbers, each missing or
// unreadable value falling back to the default record's.
#pragma once

#include "core/Settings.h"
#include "datastorage/ColorExchange.h"
#include "document/LayerCombiner.h"
#include "document/layereffects/EffectRecords.h"

#include <QString>

namespace Zorpa::Document::EffectSettings {

// The combiner writes its sub-group "Combiner" into group.
void SaveCombiner(SettingsGroupRW& group, const LayerCombiner::ptr_t& combiner);
// The combiner is made private (or created) and reads its sub-group
// "Combiner" of group, with its own defaults for missing keys.
void LoadCombiner(const SettingsGroupRO& group, LayerCombiner::ptr_t& combiner);

void SaveColour(SettingsGroupRW& group, const char* key, const DataStorage::ColorExchange& colour);
// The stored colour, or fallback; swapped into colour.
void LoadColour(const SettingsGroupRO& group, const char* key, const DataStorage::ColorExchange& fallback,
                DataStorage::ColorExchange& colour);

int ReadInt(const SettingsGroupRO& group, const char* key, int fallback);
bool ReadBool(const SettingsGroupRO& group, const char* key, bool fallback);

// The fields of record p written in list order, and read with the default
// record's values as fallbacks.
template <class P, size_t N>
void SaveFields(SettingsGroupRW& group, const P& p, const std::array<EffectField<P>, N>& fields)
{
    for (const EffectField<P>& f : fields) {
        if (f.number)
            group.setValue(QString::fromLatin1(f.key), p.*f.number);
        else
            group.setValue(QString::fromLatin1(f.key), p.*f.flag);
    }
}

template <class P, size_t N>
void LoadFields(const SettingsGroupRO& group, const P& defaults, P& p, const std::array<EffectField<P>, N>& fields)
{
    for (const EffectField<P>& f : fields) {
        if (f.number)
            p.*f.number = ReadInt(group, f.key, defaults.*f.number);
        else
            p.*f.flag = ReadBool(group, f.key, defaults.*f.flag);
    }
}

} // namespace Zorpa::Document::EffectSettings
