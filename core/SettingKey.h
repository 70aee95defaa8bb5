// A settings key named once with the value a missing entry reads as.
//
//   inline constexpr Zorpa::SettingKey<bool> kAutorun{"autorun", true};
//   const bool on = kAutorun.Read(root);
//   kAutorun.Write(root, false);
#pragma once

#include "core/Settings.h"

#include <QString>
#include <QVariant>

namespace Zorpa {

template <class T>
struct SettingKey
{
    const char* key;
    T fallback;

    QString Key() const { return QString::fromLatin1(key); }
    // The stored value converted as QVariant converts (a stored text "20"
    // reads as 20), the fallback when the key is missing.
    T Read(const SettingsGroupRO& group) const
    {
        return group.value(Key(), QVariant::fromValue(fallback)).template value<T>();
    }
    void Write(SettingsGroupRW& group, const T& value) const { group.setValue(Key(), QVariant::fromValue(value)); }
};

} // namespace Zorpa
