#include "adjustpanels/presets/Presets.h"

namespace Zorpa::Document {

Presets::Presets(const char* name) : m_name(QString::fromLatin1(name)) {}

Presets::~Presets() = default;

void Presets::Load(bool builtIn)
{
    // The preset files are read by the preset bar's file support; a store
    // without it starts empty.
    (void)builtIn;
}

void Presets::Save()
{
    QMutexLocker lock(&m_lock);
    m_modified = false;
}

void Presets::SaveIfModified()
{
    QMutexLocker lock(&m_lock);
    if (m_modified)
        Save();
}

bool Presets::IsModified() const
{
    QMutexLocker lock(&m_lock);
    return m_modified;
}

QString Presets::FindKey(const Preset& params) const
{
    if (params.IsDefault())
        return QStringLiteral("Default");
    QMutexLocker lock(&m_lock);
    for (const auto& e : m_presets)
        if (e.second && e.second->IsEqual(params))
            return e.first;
    return QStringLiteral("Custom");
}

Presets::Preset::ptr_t Presets::Find(const QString& key) const
{
    QMutexLocker lock(&m_lock);
    const auto it = m_presets.find(key);
    return it == m_presets.end() ? Preset::ptr_t() : it->second;
}

Presets::PresetMap Presets::Map() const
{
    QMutexLocker lock(&m_lock);
    return m_presets;
}

void Presets::Put(const QString& key, const Preset::ptr_t& preset, int action)
{
    {
        QMutexLocker lock(&m_lock);
        m_presets[key] = preset;
        m_modified = true;
    }
    emit changed(key, action);
}

void Presets::Remove(const QString& key)
{
    {
        QMutexLocker lock(&m_lock);
        if (!m_presets.erase(key))
            return;
        m_modified = true;
    }
    emit changed(key, Removed);
}

} // namespace Zorpa::Document
