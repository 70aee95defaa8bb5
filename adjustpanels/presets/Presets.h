// The preset store of one adjustment panel kind: named presets of the
// panel's parameters, shared by every panel of the kind in the process.
//
// The store knows nothing of a preset's content: a panel supplies its preset
// type (derived from Presets::Preset: write, read, default and equality
// tests of its own parameters) and a store subclass whose CreatePreset makes
// a preset holding the panel's defaults.
//
// Keys: a built-in preset's key is its name with a '.' in front; "Default"
// and "Custom" are reserved by the preset bar and never stored. The map is
// ordered by key (QString order) and guarded by a recursive lock, so that an
// operation may call another and a slot on `changed` may call back.
//
// The preset files (built-in and user files, exchange files) are read and
// written by Load, Save and the import and export of the preset bar's
// dialogs; until those exist a store holds what is Put into it for the life
// of the process.
#pragma once

#include "core/Settings.h"
#include "datastorage/RefCounted.h"

#include <QObject>
#include <QRecursiveMutex>
#include <QString>

#include <map>

namespace Zorpa::Document {

class Presets : public QObject
{
    Q_OBJECT
public:
    // One preset of a panel kind's parameters.
    struct Preset : public RefCounted<MultiThreadedLocks>
    {
        using ptr_t = SharedPtr<Preset, NeverClone<Preset>>;
        ~Preset() override = default;
        // Writes the parameters as keys of group (no group level of its own).
        virtual void Write(SettingsGroupRW& group) const = 0;
        // Reads them back; a missing key gives the default of its value.
        virtual void Read(const SettingsGroupRO& group) = 0;
        // The parameters are the panel's defaults.
        virtual bool IsDefault() const = 0;
        // Both hold equal parameters (other is of the same panel kind).
        virtual bool IsEqual(const Preset& other) const = 0;
    };
    using PresetMap = std::map<QString, Preset::ptr_t>;

    // The codes of `changed`: Added with an empty key means the whole map
    // changed (listeners reload).
    enum Action { Added = 0, Replaced = 1, Removed = 2 };

    explicit Presets(const char* name);
    ~Presets() override;

    const QString& Name() const { return m_name; }
    // A new preset holding the panel's default parameters.
    virtual void CreatePreset(Preset::ptr_t& out) = 0;

    // Adds the presets of the built-in file (keys with a leading '.') or the
    // user file.
    void Load(bool builtIn);
    // Rewrites the user file from the user presets; clears the modified flag.
    void Save();
    void SaveIfModified();
    bool IsModified() const;

    // "Default" for default parameters, else the first stored key (in key
    // order) whose preset equals params, else "Custom".
    QString FindKey(const Preset& params) const;
    // The stored preset of key, or null.
    Preset::ptr_t Find(const QString& key) const;
    // A copy of the map (taken under the lock).
    PresetMap Map() const;
    // Stores preset under key and reports it with action.
    void Put(const QString& key, const Preset::ptr_t& preset, int action);
    // Removes key and reports it (nothing when the key is not stored).
    void Remove(const QString& key);

signals:
    void changed(QString key, int action);

private:
    QString m_name;
    PresetMap m_presets;
    bool m_modified = false;
    mutable QRecursiveMutex m_lock;
};

} // namespace Zorpa::Document
