// The editor's presets: one list per preset mode (an effect's display name).
// Each list starts with the built-in presets (read from the exchange files in
// the resources) and goes on with the user's presets (kept in the settings as
// INFO text, see PresetInfo.h).
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace Zorpa {
class SettingsGroupRO;
}

class PresetList
{
public:
    int count() const { return names.size(); }
    const QString& name(int index) const { return names.at(index); }
    const QString& value(int index) const { return values.at(index); }
    int builtinCount() const { return builtinCount_; }
    void setBuiltinCount(int n) { builtinCount_ = n; }

    // Exact, case-sensitive; -1 when absent.
    int indexOf(const QString& name) const { return names.indexOf(name); }
    // Replaces the text of an existing entry in place (true); else appends
    // it when add is set (true); else false.
    bool set(const QString& name, const QString& text, bool add);
    // Throws std::range_error "PresetList::remove() : out of range".
    void remove(int index);
    void remove(int first, int n);
    // A name not in the list: "Sepia" -> "Sepia (2)", "Sepia (2)" -> "Sepia (3)".
    QString uniqueName(const QString& name) const;
    // Takes imported presets (names and their texts) in one pass over the
    // list, whatever their number: a built-in preset's name gets a unique
    // name as uniqueName gives, a user preset's name has its text replaced,
    // any other name is appended.
    void importPresets(const QStringList& importNames, const QStringList& texts);

    QStringList names;
    QStringList values;
    QStringList likedNames;

private:
    int builtinCount_ = 0;
};

// The name the window's preset combo gives an edited copy of built-in preset
// `index`: its translated name with " (1)", made unique in the list.
QString EditedBuiltinName(const PresetList& list, int index);
// The preset combo's property holding that name while the combo shows it.
inline constexpr const char* kEditedBuiltinName = "editedBuiltinName";

class PresetStorage
{
public:
    void clear();
    // Throws std::runtime_error for a mode already registered.
    void addMode(const QString& mode);
    bool contains(const QString& mode) const { return modes_.contains(mode); }
    // Throws std::range_error for an unknown mode.
    PresetList& presets(const QString& mode);
    const PresetList& presets(const QString& mode) const;
    const QStringList& modes() const { return modes_; }

private:
    QStringList modes_;
    std::vector<PresetList> lists_;
};

// The preset modes in registration order: the display names of the
// registry's rows that have a preset mode, by their preset order.
const QStringList& PresetModeNames();
// The built-in exchange files (resource names) of those rows, in the same
// order.
const QStringList& BuiltinPresetFileNames();
// Folder of the built-in files in the resources.
QString BuiltinPresetFolder();

// Registers the modes and reads the built-in files from folder (the resource
// folder by default; every mode then gets its "Default" entry and the
// built-in counts are set). Messages of unreadable files go to the log only
// when quiet is set.
void RegisterPresetModes(PresetStorage& storage, const QString& folder = QString(), bool quiet = false);
// Reads the user presets of every mode from the given root group
// (current layout; an older top-level layout is converted and rewritten).
void LoadUserPresets(PresetStorage& storage, const Zorpa::SettingsGroupRO& root);
// Writes the user presets of mode (every mode for an empty name).
void SaveUserPresets(const PresetStorage& storage, const Zorpa::SettingsGroupRO& root, const QString& mode);
