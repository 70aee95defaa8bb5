/*
 * Keeps the presets of one panel kind in a map by key and moves them between that map and settings
 * documents. Load opens a file and hands it to ReadSettings, while Import and ReadNames take a
 * document the caller has opened; ReadSettings and Import both fill preset objects through
 * ReadElement. Save rewrites the user file from the map, and Export writes a chosen part of it.
 * The map, the modified flag and the name counter share one recursive lock, and changes made by
 * Put, Remove and Import are signalled to listeners.
 */
#include "adjustpanels/presets/Presets.h"

#include "core/Locations.h"
#include "core/SettingsXML.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Zorpa::Document {

namespace {

const QString kArray = QStringLiteral("presets");
const QString kName = QStringLiteral("Name");
const QString kData = QStringLiteral("PresetData");

// The element's own keys, or its "PresetData" group when it has one.
void ReadElement(Presets::Preset& preset, const SettingsArrayRO& array)
{
    const SettingsGroupRO data(array, kData);
    // Save nests the keys in this group while Export writes them straight into the element, so
    // testing for the group lets one reader take both layouts.
    if (data.exists())
        preset.Read(data);
    else
        preset.Read(SettingsGroupRO(array, QString()));
}

} // namespace

Presets::Presets(const char* name) : m_name(QString::fromLatin1(name)) {}

Presets::~Presets() = default;

// A store named "Tone" gets the group "TonePreset" here and the file "Tone.presets" from FileName.
QString Presets::GroupName() const { return QStringLiteral("%1Preset").arg(m_name); }

QString Presets::FileName() const { return m_name + QStringLiteral(".presets"); }

QString Presets::FilePath(bool builtIn) const
{
    // A folder given to SetFolders bypasses Locations. Slot 1 is built-in and slot 0 is user, so
    // the flag picks the index.
    if (!m_folders[builtIn ? 1 : 0].isEmpty())
        return JoinPath(m_folders[builtIn ? 1 : 0], FileName());
    return Locations::FileOrFirst(builtIn ? Locations::ZorpaPresets : Locations::UserPresets, FileName());
}

void Presets::SetFolders(const QString& builtIn, const QString& user)
{
    m_folders[1] = builtIn;
    m_folders[0] = user;
}

void Presets::Load(bool builtIn)
{
    // A missing file holds no presets; nothing is reported.
    const QString path = FilePath(builtIn);
    if (!QFileInfo(path).isFile())
        return;
    SettingsXML doc(path, true);
    ReadSettings(doc, builtIn);
}

void Presets::ReadSettings(ISettings& doc, bool builtIn)
{
    if (doc.status() != 0)
        return;
    // Held over the whole read, so another thread calling Map or Find sees none or all of the
    // document's presets.
    QMutexLocker lock(&m_lock);
    const SettingsGroupRO group(&doc, GroupName());
    SettingsArrayRO array(group, kArray);
    for (int i = 0; i < array.size(); ++i) {
        array.setArrayIndex(i);
        QString name = array.value(kName).toString();
        if (name.isEmpty())
            continue;
        // The dot keeps both kinds apart in one map: a built-in "Soft" gets the key ".Soft", a
        // user preset of that name keeps "Soft".
        if (builtIn)
            name.prepend(QLatin1Char('.'));
        Preset::ptr_t preset;
        CreatePreset(preset);
        if (!preset)
            continue;
        ReadElement(*preset, array);
        if (preset->IsDefault())
            continue;
        // An entry from an earlier Load stays untouched as well, so loading again does not
        // overwrite what is already in the map.
        m_presets.emplace(name, preset); // the first element of a name wins
    }
}

void Presets::Save()
{
    const QString path = FilePath(false);
    if (!path.isEmpty()) {
        // The user folder need not exist before the first save.
        QDir().mkpath(QFileInfo(path).absolutePath());
        SettingsXML doc(path, false);
        // Rewritten whole: an emptied store empties the file.
        doc.clear();
        QMutexLocker lock(&m_lock);
        SettingsGroupRW group(&doc, GroupName());
        group.remove(QString());
        if (!m_presets.empty()) {
            SettingsArrayRW array(group, kArray, -1);
            int i = 0;
            for (const auto& e : m_presets) {
                // Built-in presets have their own file and must not leak into the user's.
                if (e.first.startsWith(QLatin1Char('.')) || !e.second)
                    continue;
                array.setArrayIndex(i++);
                if (e.second->IsDefault())
                    continue;
                array.setValue(kName, e.first);
                SettingsGroupRW data(array, kData);
                e.second->Write(data);
            }
        }
    }
    QMutexLocker lock(&m_lock);
    m_modified = false;
}

void Presets::SaveIfModified()
{
    // Save locks the same mutex again, which works only because it is recursive. Holding it here
    // keeps the test and the write together.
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
    // Keys are compared by character code and '.' comes before digits and letters, so a built-in
    // is found before an equal user preset whose name starts with one of those.
    for (const auto& e : m_presets)
        if (e.second && e.second->IsEqual(params))
            return e.first;
    return QStringLiteral("Custom");
}

QString Presets::NewCustomName()
{
    const QString base = QCoreApplication::translate("DocumentFilters", "Custom");
    QMutexLocker lock(&m_lock);
    for (;;) {
        // With "Custom_1" already stored and the counter at 1, this returns "Custom_2" and leaves
        // the counter at 3. A proposed name is used up even if the caller drops it.
        const QString name = QStringLiteral("%1_%2").arg(base).arg(m_customCounter++);
        if (m_presets.find(name) == m_presets.end())
            return name;
    }
}

bool Presets::ReadNames(ISettings& doc, std::vector<QString>& names) const
{
    const SettingsGroupRO group(&doc, GroupName());
    SettingsArrayRO array(group, kArray);
    for (int i = 0; i < array.size(); ++i) {
        array.setArrayIndex(i);
        const QString name = array.value(kName).toString();
        if (!name.isEmpty())
            names.push_back(name);
    }
    // Elements without a name count here too, so the result can be true while names stays empty.
    return array.size() > 0;
}

void Presets::Import(ISettings& doc, const std::vector<QString>& names, bool replace, bool deleteAll)
{
    if (doc.status() != 0)
        return;
    QMutexLocker lock(&m_lock);
    // Deleting comes before the names are compared, so the deleted presets cannot clash with the
    // imported ones.
    if (deleteAll)
        for (auto it = m_presets.begin(); it != m_presets.end();)
            it = it->first.startsWith(QLatin1Char('.')) ? std::next(it) : m_presets.erase(it);
    const SettingsGroupRO group(&doc, GroupName());
    SettingsArrayRO array(group, kArray);
    for (int i = 0; i < array.size(); ++i) {
        array.setArrayIndex(i);
        QString name = array.value(kName).toString();
        if (name.isEmpty() || std::find(names.begin(), names.end(), name) == names.end())
            continue;
        const auto existing = m_presets.find(name);
        if (existing != m_presets.end()) {
            if (replace) {
                if (existing->second) {
                    // The stored object itself is read anew, so pointers handed out earlier by
                    // Find or Map show the new values.
                    ReadElement(*existing->second, array);
                    if (existing->second->IsDefault())
                        m_presets.erase(existing);
                }
                continue;
            }
            // With "Mine" and "Mine1" stored, an imported "Mine" becomes "Mine2". Earlier elements
            // of the same document are already in the map and count as taken.
            for (int n = 1;; ++n) {
                const QString numbered = QStringLiteral("%1%2").arg(name).arg(n);
                if (m_presets.find(numbered) == m_presets.end()) {
                    name = numbered;
                    break;
                }
            }
        }
        Preset::ptr_t preset;
        CreatePreset(preset);
        if (!preset)
            continue;
        ReadElement(*preset, array);
        if (!preset->IsDefault())
            m_presets[name] = preset;
    }
    m_modified = true;
    emit changed(QString(), Added);
}

void Presets::Export(ISettings& doc, const std::vector<QString>& names) const
{
    if (!doc.isWritable())
        return;
    QMutexLocker lock(&m_lock);
    SettingsGroupRW group(&doc, GroupName());
    group.remove(QString());
    if (m_presets.empty())
        return;
    SettingsArrayRW array(group, kArray, -1);
    int i = 0;
    for (const QString& name : names) {
        const auto it = m_presets.find(name);
        // An unknown name is skipped before the index advances, so the written elements stay
        // consecutive.
        if (it == m_presets.end() || !it->second)
            continue;
        array.setArrayIndex(i++);
        array.setValue(kName, it->first);
        it->second->Write(array);
    }
}

Presets::Preset::ptr_t Presets::Find(const QString& key) const
{
    QMutexLocker lock(&m_lock);
    const auto it = m_presets.find(key);
    // The counted pointer keeps the preset alive for the caller even if the key is removed
    // afterwards.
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
        // This lock ends with the inner block, so slots on the signal run without it unless the
        // caller holds one.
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
