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
// Files: settings XML documents (SettingsXML) with group "<name>Preset" and
// in it the array "presets", one element per preset: "Name" and, in the
// built-in and user files, the preset's keys in the element's group
// "PresetData"; exchange files (import and export) hold the keys directly in
// the element. The built-in file "<name>.presets" lies in the installation's
// presets folder (Locations::ZorpaPresets), the user file of the same name in
// Locations::UserPresets. Presets holding the defaults are never stored.
#pragma once

#include "core/Settings.h"
#include "datastorage/RefCounted.h"

#include <QObject>
#include <QRecursiveMutex>
#include <QString>

#include <map>
#include <vector>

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

    // "<name>Preset", the group of the store in every preset document.
    QString GroupName() const;
    // "<name>.presets".
    QString FileName() const;
    // The built-in or user file: the first folder of the location that holds
    // it, else the first folder (or the folder given to SetFolders).
    QString FilePath(bool builtIn) const;
    // Other folders for the built-in and user files (tests); empty: the
    // standard locations.
    void SetFolders(const QString& builtIn, const QString& user);

    // Adds the presets of the built-in file (keys with a leading '.') or the
    // user file; a missing or unreadable file adds nothing.
    void Load(bool builtIn);
    // Adds the presets of a document (status 0 only): elements without a
    // name or holding the defaults are skipped, the first of a name wins.
    // Neither signals nor marks the store modified.
    void ReadSettings(ISettings& doc, bool builtIn);
    // Rewrites the user file whole from the user presets (keys without a
    // leading '.'); clears the modified flag.
    void Save();
    void SaveIfModified();
    bool IsModified() const;

    // "Default" for default parameters, else the first stored key (in key
    // order) whose preset equals params, else "Custom".
    QString FindKey(const Preset& params) const;
    // "Custom_N" (translated "Custom") with the first N from the store's
    // counter that is not a key; the counter goes on from there.
    QString NewCustomName();
    // The non-empty names of the store's presets in a document; true when
    // the document holds at least one element for this store (a document of
    // another panel gives false).
    bool ReadNames(ISettings& doc, std::vector<QString>& names) const;
    // Imports the named presets of an exchange (or store) document. deleteAll
    // first removes every user preset; a clash with replace reads the stored
    // preset anew (removed when it then holds the defaults), without replace
    // stores it under the name with 1, 2, ... appended. Marks the store
    // modified and signals Added with an empty key (inside the lock).
    void Import(ISettings& doc, const std::vector<QString>& names, bool replace, bool deleteAll);
    // Writes the named stored presets, in the order given, into a writable
    // document (the store's group cleared first).
    void Export(ISettings& doc, const std::vector<QString>& names) const;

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
    int m_customCounter = 1;
    QString m_folders[2]; // user, built-in
    mutable QRecursiveMutex m_lock;
};

} // namespace Zorpa::Document
