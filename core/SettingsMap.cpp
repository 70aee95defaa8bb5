// The in-memory settings store.
#include "core/SettingsMap.h"

namespace Zorpa {

const QString SettingsMap::NullMarker = QStringLiteral("@{nil}@");

SettingsMap::SettingsMap() = default;
SettingsMap::~SettingsMap() = default;

void SettingsMap::clear()
{
    m_modified = true;
    m_entries.clear();
}

void SettingsMap::sync() {}

int32_t SettingsMap::status() const { return 0; }

bool SettingsMap::isWritable() const { return true; }

QString SettingsMap::group() const { return QString(); }

bool SettingsMap::hasKeys() const { return !m_entries.isEmpty(); }

QStringList SettingsMap::allKeys() const { return m_entries.keys(); }

void SettingsMap::setValue(const QString& key, const QVariant& value)
{
    m_modified = true;
    m_entries.insert(key, value);
}

QVariant SettingsMap::value(const QString& key, const QVariant& defaultValue) const
{
    const auto it = m_entries.constFind(key);
    return it == m_entries.cend() ? defaultValue : it.value();
}

namespace {

// Removes every entry whose key begins with `prefix` (a contiguous run of the
// ordered map).
void RemovePrefixed(QMap<QString, QVariant>& entries, const QString& prefix)
{
    auto it = entries.lowerBound(prefix);
    while (it != entries.end() && it.key().startsWith(prefix))
        it = entries.erase(it);
}

bool HasPrefixed(const QMap<QString, QVariant>& entries, const QString& prefix)
{
    const auto it = entries.lowerBound(prefix);
    return it != entries.cend() && it.key().startsWith(prefix);
}

} // namespace

void SettingsMap::remove(const QString& key)
{
    m_modified = true;
    if (key.isEmpty()) {
        m_entries.clear();
        return;
    }
    m_entries.remove(key);
    RemovePrefixed(m_entries, key + QLatin1Char('/'));
    if (key.endsWith(QLatin1Char('/')))
        RemovePrefixed(m_entries, key);
}

bool SettingsMap::contains(const QString& key) const
{
    if (m_entries.contains(key))
        return true;
    if (HasPrefixed(m_entries, key + QLatin1Char('/')))
        return true;
    return key.endsWith(QLatin1Char('/')) && HasPrefixed(m_entries, key);
}

} // namespace Zorpa
