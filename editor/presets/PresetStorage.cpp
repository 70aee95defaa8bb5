/*
 * Keeps the presets of the effects as one list per mode, with the built-in ones in front and the
 * user's behind them. Registration clears the store, adds the modes in registry order, reads the
 * built-in files and then fixes each list's built-in count. User presets must be loaded after
 * that, because the count is the border from which saving takes its rows. Preset names are the
 * keys within a list, and the texts are those made by the INFO format code.
 */
#include "editor/presets/PresetStorage.h"
#include "editor/EditorLog.h"

#include "core/Settings.h"
#include "editor/presets/PresetFile.h"
#include "editor/presets/PresetInfo.h"
#include "effects/framework/FilterRegistry.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>

#include <algorithm>
#include <stdexcept>
#include <vector>

// Replaces the text of the first preset with this name. Without one, the result is false unless
// add is set, in which case the preset goes to the end.
bool PresetList::set(const QString& name, const QString& text, bool add)
{
    const int i = indexOf(name);
    if (i >= 0) {
        values[i] = text;
        return true;
    }
    if (!add)
        return false;
    names.append(name);
    values.append(text);
    return true;
}

void PresetList::remove(int index)
{
    if (index < 0 || index >= count())
        throw std::range_error("PresetList::remove() : out of range");
    // The liked names refer to presets by name, so the entry goes too, and it must go while
    // names[index] can still be read.
    likedNames.removeAll(names[index]);
    names.removeAt(index);
    values.removeAt(index);
}

void PresetList::remove(int first, int n)
{
    // Removing nothing is accepted for any first, even one out of range.
    if (n == 0)
        return;
    if (first < 0 || n < 0 || first + n > count())
        throw std::range_error("PresetList::remove() : out of range");
    // As above, the liked names are cleared before the erase; afterwards these indexes would point
    // at other presets.
    for (int i = first; i < first + n; ++i)
        likedNames.removeAll(names[i]);
    names.erase(names.begin() + first, names.begin() + first + n);
    values.erase(values.begin() + first, values.begin() + first + n);
}

QString EditedBuiltinName(const PresetList& list, int index)
{
    // Holds the bytes during the translate call, which takes a plain pointer. For "Soft" the
    // result is the translated name with " (1)", or with " (2)" when that is taken.
    const QByteArray key = list.name(index).toUtf8();
    return list.uniqueName(QCoreApplication::translate("CTX:PresetsVelmoria", key.constData()) +
                           QStringLiteral(" (1)"));
}

// Counts up a number in closing brackets until the name is free: "Soft" becomes "Soft (2)", then
// "Soft (3)". A text in brackets that is no number counts as 0, so a taken "Soft (old)" becomes
// "Soft (1)".
QString PresetList::uniqueName(const QString& name) const
{
    QString n = name;
    while (indexOf(n) >= 0) {
        const int open = n.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && n.endsWith(QLatin1Char(')'))) {
            const int number = n.mid(open + 1, n.size() - open - 2).toInt();
            n = n.left(open + 1) + QString::number(number + 1) + QLatin1Char(')');
        } else {
            n += QStringLiteral(" (2)");
        }
    }
    return n;
}

// Built-in presets are never overwritten: an import with such a name gets a new one. The name of a
// user preset has its text replaced, and an unknown name is appended.
void PresetList::importPresets(const QStringList& importNames, const QStringList& texts)
{
    QHash<QString, int> at;
    at.reserve(names.size() + importNames.size());
    for (int i = names.size() - 1; i >= 0; --i) // the first of equal names, as indexOf finds it
        at[names[i]] = i;
    // The last unique name made for a name: the next search starts there,
    // so a thousand imports of one built-in name do not walk the same
    // numbers a thousand times.
    QHash<QString, QString> lastMade;
    // Entries without a partner in the other list are ignored.
    for (int k = 0; k < importNames.size() && k < texts.size(); ++k) {
        QString name = importNames[k];
        auto found = at.constFind(name);
        if (found != at.constEnd() && found.value() < builtinCount_) {
            QString n = lastMade.value(name, name);
            // The same numbering as in uniqueName(), but looked up in the hash; a change to one
            // belongs in the other. With a built-in "Soft", two imports of "Soft" end as "Soft
            // (2)" and "Soft (3)".
            while (at.contains(n)) {
                const int open = n.lastIndexOf(QLatin1Char('('));
                if (open >= 0 && n.endsWith(QLatin1Char(')'))) {
                    const int number = n.mid(open + 1, n.size() - open - 2).toInt();
                    n = n.left(open + 1) + QString::number(number + 1) + QLatin1Char(')');
                } else {
                    n += QStringLiteral(" (2)");
                }
            }
            lastMade.insert(name, n);
            name = n;
            // The new name is free by now, so the preset must take the appending branch below.
            found = at.constEnd();
        }
        if (found != at.constEnd()) {
            values[found.value()] = texts[k];
        } else {
            // The size before the append is the index of the new row. The entry lets a later
            // import of the same name find it.
            at.insert(name, names.size());
            names.append(name);
            values.append(texts[k]);
        }
    }
}

void PresetStorage::clear()
{
    modes_.clear();
    lists_.clear();
}

// A mode and its list share one index, so both are extended together and a mode may exist only
// once.
void PresetStorage::addMode(const QString& mode)
{
    if (contains(mode))
        throw std::runtime_error("PresetStorage::addMode() : Already exists mode " + mode.toStdString());
    modes_.append(mode);
    lists_.emplace_back();
}

// Throws for an unknown mode instead of adding it, so callers with names from outside ask
// contains() first.
PresetList& PresetStorage::presets(const QString& mode)
{
    const int i = modes_.indexOf(mode);
    if (i < 0)
        throw std::range_error("PresetStorage::presets() : unknown mode " + mode.toStdString());
    return lists_[size_t(i)];
}

const PresetList& PresetStorage::presets(const QString& mode) const
{
    // The cast does no harm: the other overload only looks the list up and changes nothing.
    return const_cast<PresetStorage*>(this)->presets(mode);
}

namespace {

// The rows that have a preset mode, in the store's registration order.
std::vector<const FilterDescriptor*> PresetModeRows()
{
    std::vector<const FilterDescriptor*> rows;
    // A negative presetOrder marks an effect without a preset mode. The pointers lead to the
    // registry's own rows, which must outlive them.
    for (const FilterDescriptor& row : FilterRows())
        if (row.presetOrder >= 0)
            rows.push_back(&row);
    std::sort(rows.begin(), rows.end(),
              [](const FilterDescriptor* a, const FilterDescriptor* b) { return a->presetOrder < b->presetOrder; });
    return rows;
}

} // namespace

const QStringList& PresetModeNames()
{
    // Built at the first call and then kept. These display names must equal the "typeName" of the
    // preset files, which is how RegisterPresetModes finds the list.
    static const QStringList modes = [] {
        QStringList names;
        for (const FilterDescriptor* row : PresetModeRows())
            names << QString::fromLatin1(row->displayName);
        return names;
    }();
    return modes;
}

const QStringList& BuiltinPresetFileNames()
{
    static const QStringList files = [] {
        QStringList names;
        // Modes without a file add nothing, so an index here does not match one in
        // PresetModeNames().
        for (const FilterDescriptor* row : PresetModeRows())
            if (row->presetFile)
                names << QString::fromLatin1(row->presetFile);
        return names;
    }();
    return files;
}

// A function outside any namespace, because Q_INIT_RESOURCE may not be used inside one.
static void InitEditorPresetResources() { Q_INIT_RESOURCE(editor_presets); }

QString BuiltinPresetFolder()
{
    // The static runs the registration once, before the first caller gets the path.
    static const bool done = [] {
        InitEditorPresetResources();
        return true;
    }();
    (void)done;
    return QStringLiteral(":/Resources/Presets/");
}

void RegisterPresetModes(PresetStorage& storage, const QString& folder, bool quiet)
{
    (void)quiet;
    // Drops the user presets too, so LoadUserPresets has to follow each call.
    storage.clear();
    for (const QString& mode : PresetModeNames())
        storage.addMode(mode);
    // The file name is appended directly, so folder must end with a slash.
    const QString dir = folder.isEmpty() ? BuiltinPresetFolder() : folder;
    for (const QString& file : BuiltinPresetFileNames()) {
        EffectPresetList presets;
        int number = 0;
        QString typeName;
        if (!ReadPresetFile(dir + file, presets, number, typeName))
            continue;
        if (!storage.contains(typeName))
            continue;
        PresetList& list = storage.presets(typeName);
        // Set before the file's presets, so that "Default" heads a list still empty. A preset of
        // that name in the file replaces its text but not its place.
        list.set(QStringLiteral("Default"), PresetToInfoText(number, typeName, {}, {}), true);
        for (const EffectPreset& p : presets)
            list.set(p.name, PresetToInfoText(number, typeName, p.paramNames, p.paramValues), true);
    }
    // A mode without a file, or whose file could not be read, still gets a "Default" without
    // parameters.
    for (const QString& mode : storage.modes()) {
        PresetList& list = storage.presets(mode);
        if (list.count() == 0)
            list.set(QStringLiteral("Default"), PresetToInfoText(FilterTypeByDisplayName(mode), mode, {}, {}), true);
        // All rows so far become the built-in ones; whatever is added later counts as the user's.
        list.setBuiltinCount(list.count());
    }
}

// Reads two layouts. Where the root has a "<mode>.count" key, the presets come from numbered root
// keys, which are then removed and saved in the other layout, a "presets" group below the effect's
// settings key. Other modes are read from that group directly.
void LoadUserPresets(PresetStorage& storage, const Zorpa::SettingsGroupRO& root)
{
    Zorpa::SettingsGroupRW top(root, QString());
    bool converted = false;
    for (const QString& mode : storage.modes()) {
        PresetList& list = storage.presets(mode);
        const QString countKey = mode + QStringLiteral(".count");
        // -1 stands for a missing key; a count of 0 still takes the converting branch.
        const int n = top.contains(countKey) ? top.value(countKey).toInt() : -1;
        if (n < 0) {
            const int type = FilterTypeByDisplayName(mode);
            if (type == 0)
                continue;
            Zorpa::SettingsGroupRW g(root, FilterSettingsKey(type) + QStringLiteral("/presets"));
            const int count = g.value(QStringLiteral("count"), 0).toInt();
            for (int i = 0; i < count; ++i) {
                const QString name = g.value(QStringLiteral("p%1.name").arg(i), QString()).toString();
                const QString value = g.value(QStringLiteral("p%1.value").arg(i), QString()).toString();
                if (!name.isEmpty() && !value.isEmpty())
                    list.set(name, value, true);
            }
            list.likedNames = g.value(QStringLiteral("UserLikedPresets"), QStringList()).toStringList();
        } else {
            for (int i = 0; i < n; ++i) {
                // For a mode "Blur" the first keys are "Blur.0.name" and "Blur.0.value".
                const QString nameKey = QStringLiteral("%1.%2.name").arg(mode).arg(i);
                const QString valueKey = QStringLiteral("%1.%2.value").arg(mode).arg(i);
                const QString name = top.value(nameKey, QString()).toString();
                const QString value = top.value(valueKey, QString()).toString();
                if (!name.isEmpty() && !value.isEmpty())
                    list.set(name, value, true);
                if (!name.isEmpty())
                    top.remove(nameKey);
                if (!value.isEmpty())
                    top.remove(valueKey);
            }
            // Without this key the next load reads the mode from its group.
            top.remove(countKey);
            converted = true;
        }
    }
    if (converted) {
        qCWarning(lcEditor, "oldRemoved = true, savePresets() exec");
        // Runs once after the loop, for all modes, when every list is complete.
        SaveUserPresets(storage, root, QString());
    }
}

void SaveUserPresets(const PresetStorage& storage, const Zorpa::SettingsGroupRO& root, const QString& mode)
{
    for (const QString& m : storage.modes()) {
        // An empty mode saves all of them.
        if (!mode.isEmpty() && m != mode)
            continue;
        const int type = FilterTypeByDisplayName(m);
        if (type == 0)
            continue;
        const PresetList& list = storage.presets(m);
        Zorpa::SettingsGroupRW g(root, FilterSettingsKey(type) + QStringLiteral("/presets"));
        // Emptied first: when the count falls from 3 to 1, the entries p1 and p2 would otherwise
        // stay behind.
        g.remove(QString());
        // Only rows behind the built-in ones are stored. With 5 built-in presets of 7, rows 5 and
        // 6 are saved as p0 and p1.
        const int n = qMax(0, list.count() - list.builtinCount());
        g.setValue(QStringLiteral("count"), n);
        for (int j = 0; j < n; ++j) {
            g.setValue(QStringLiteral("p%1.name").arg(j), list.name(list.builtinCount() + j));
            g.setValue(QStringLiteral("p%1.value").arg(j), list.value(list.builtinCount() + j));
        }
        g.setValue(QStringLiteral("UserLikedPresets"), list.likedNames);
    }
}
