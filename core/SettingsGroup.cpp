// Group and array views over a settings store, and the colour text form kept
// in settings.
#include "core/Settings.h"

#include <cmath>

namespace Zorpa {

ISettings::~ISettings() = default;

// ---- construction ---------------------------------------------------------

SettingsGroupRO::SettingsGroupRO(ISettings* store, const QString& name)
    : m_store(store), m_name(NormalizeKey(name)), m_prefix(PrefixOf(name))
{}

SettingsGroupRO::SettingsGroupRO(const SettingsGroupRO& parent, const QString& name) : m_store(parent.m_store)
{
    const QString full = parent.FullKey(name);
    m_name = NormalizeKey(full);
    m_prefix = PrefixOf(full);
}

SettingsGroupRO::~SettingsGroupRO() = default;

bool SettingsGroupRO::isWritable() const { return false; }

SettingsArrayRO::SettingsArrayRO(const SettingsGroupRO& parent, const QString& name) : SettingsGroupRO(parent, name)
{
    m_isArray = true;
    bool ok = false;
    const int n = value(QStringLiteral("size")).toInt(&ok);
    m_size = ok ? n : 0;
}

SettingsArrayRO::~SettingsArrayRO() = default;

bool SettingsArrayRO::isWritable() const { return false; }

SettingsGroupRW::SettingsGroupRW(ISettings* store, const QString& name) : SettingsGroupRO(store, name) {}

SettingsGroupRW::SettingsGroupRW(const SettingsGroupRO& parent, const QString& name) : SettingsGroupRO(parent, name) {}

SettingsGroupRW::~SettingsGroupRW() = default;

bool SettingsGroupRW::isWritable() const { return m_store && m_store->isWritable(); }

SettingsArrayRW::SettingsArrayRW(const SettingsGroupRO& parent, const QString& name, int size)
    : SettingsGroupRW(parent, name)
{
    m_isArray = true;
    if (size >= 0) {
        setValue(QStringLiteral("size"), size);
        m_size = size;
    } else {
        remove(QStringLiteral("size"));
        m_countOnClose = true;
    }
}

SettingsArrayRW::~SettingsArrayRW()
{
    if (m_countOnClose) {
        m_index = 0; // the count belongs to the array, not to an element
        if (m_highestIndex >= 0)
            setValue(QStringLiteral("size"), m_highestIndex);
    }
}

// ---- keys -----------------------------------------------------------------

QString SettingsGroupRO::NormalizeKey(const QString& key)
{
    int first = 0;
    int last = key.size();
    while (first < last && key.at(first) == QLatin1Char('/'))
        ++first;
    while (last > first && key.at(last - 1) == QLatin1Char('/'))
        --last;
    return key.mid(first, last - first);
}

QString SettingsGroupRO::PrefixOf(const QString& name)
{
    const QString n = NormalizeKey(name);
    return n.isEmpty() ? QString() : n + QLatin1Char('/');
}

QString SettingsGroupRO::CurrentPrefix() const
{
    if (m_isArray && m_index > 0)
        return m_prefix + QString::number(m_index) + QLatin1Char('/');
    return m_prefix;
}

QString SettingsGroupRO::FullKey(const QString& key) const { return CurrentPrefix() + NormalizeKey(key); }

// ---- access ---------------------------------------------------------------

QVariant SettingsGroupRO::value(const QString& key, const QVariant& defaultValue) const
{
    if (!m_store)
        return defaultValue;
    return m_store->value(FullKey(key), defaultValue);
}

void SettingsGroupRO::setValue(const QString& key, const QVariant& value)
{
    if (m_store)
        m_store->setValue(FullKey(key), value);
}

void SettingsGroupRO::remove(const QString& key)
{
    if (!m_store)
        return;
    // An empty key gives the group's prefix with its trailing "/": every
    // store removes everything below it (the root view's prefix is empty,
    // which removes every key).
    m_store->remove(FullKey(key));
}

bool SettingsGroupRO::contains(const QString& key) const { return m_store && m_store->contains(FullKey(key)); }

bool SettingsGroupRO::exists() const { return m_store && m_store->contains(CurrentPrefix()); }

QStringList SettingsGroupRO::allKeys() const
{
    if (!m_store)
        return {};
    QStringList keys = m_store->allKeys();
    const QString p = CurrentPrefix();
    if (p.isEmpty())
        return keys;
    QStringList out;
    for (const QString& k : keys) {
        if (k.startsWith(p, Qt::CaseInsensitive))
            out.append(k.mid(p.size()));
    }
    return out;
}

QStringList SettingsGroupRO::childGroups() const
{
    QStringList out;
    for (const QString& k : allKeys()) {
        const int slash = k.indexOf(QLatin1Char('/'));
        if (slash > 0) {
            const QString g = k.left(slash);
            if (!out.contains(g))
                out.append(g);
        }
    }
    return out;
}

QStringList SettingsGroupRO::childKeys() const
{
    QStringList out;
    for (const QString& k : allKeys()) {
        if (!k.contains(QLatin1Char('/')))
            out.append(k);
    }
    return out;
}

void SettingsGroupRO::setArrayIndex(int i)
{
    m_index = i + 1;
    if (m_highestIndex < m_index)
        m_highestIndex = m_index;
}

} // namespace Zorpa
