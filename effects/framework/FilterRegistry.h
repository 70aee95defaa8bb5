// The registry of every effect: the descriptor table (23 rows in the order
// of the effect lists) and what derives from it. A row carries all that
// identifies an effect: category, page, display name, id name, hint, type id,
// the one object of the effect while the editor runs, and its factory,
// built-in preset file, preset number of earlier versions, place among the
// preset modes and the programs it runs in. The factory, the preset modes and
// files, the legacy numbers, the settings keys and the plug-in engine's table
// are all read from the rows; adding an effect is adding a row
// (docs/effects-framework.md).
#pragma once

#include "effects/framework/FilterType.h"

#include <QString>

#include <cstdint>
#include <vector>

class filterBase;

// The programs a row's effect runs in.
enum FilterHosts : uint8_t {
    kFilterInEditor = 1, // the editor program (and its batch and tools)
    kFilterInEngine = 2, // the plug-in engine
};

struct FilterDescriptor
{
    int32_t group;           // 0 "Frames", 1 "Effects"
    uint8_t runsOnChange;    // 1: parameter changes start a run (autorun on)
    filterBase* effect;      // null until the editor's start-up creates it
    const char* pageName;    // object name of the effect's page
    const char* displayName; // shown to the user; translation key in "Modules"; the preset mode
    const char* idName;      // name without blanks
    const char* hintKey;     // "HINT " + display name
    int64_t typeId;          // a FilterType
    filterBase* (*create)(); // a new object of the effect's class (the caller owns it)
    const char* presetFile;  // built-in preset file in the preset folder; null: none
    int32_t legacyId;        // the effect number that preset files keep in "type"
    int8_t presetOrder;      // place among the preset modes; -1: the effect has none
    uint8_t hosts;           // FilterHosts
};

// The rows in table order, for range-for.
struct FilterDescriptorRange
{
    FilterDescriptor* first;
    FilterDescriptor* last;
    FilterDescriptor* begin() const { return first; }
    FilterDescriptor* end() const { return last; }
    int size() const { return int(last - first); }
};

// The table (row order fixed). The effect fields are the editor's to fill.
FilterDescriptor* FilterDescriptors();
int FilterDescriptorCount();
FilterDescriptorRange FilterRows();
// The row of a type id, or null.
FilterDescriptor* FindFilterDescriptor(int typeId);
inline FilterDescriptor* FindFilterDescriptor(FilterType type) { return FindFilterDescriptor(TypeId(type)); }
// "Frames" (0), "Effects" (1), "" otherwise.
const char* FilterCategoryName(int group);
// The plug-in engine's table: copies of the rows whose effect runs there, in
// table order, with no effect objects.
std::vector<FilterDescriptor> EngineFilterDescriptors();

// True in the plug-in engine (the program kind of core/ProductInfo.h).
bool InPluginEngine();
// Whether the row's effect runs in this program (the plug-in engine has no
// effects of rows without kFilterInEngine).
bool FilterRunsHere(const FilterDescriptor& row);
// A new object of the class of the row with that type id (1 to 19, 21 to 24);
// null for any other value and for an effect this program does not run. The
// caller owns it.
filterBase* CreateFilter(int typeId);
// CreateFilter, then the type id, display name and id name copied from the row.
filterBase* CreateNamedFilter(int typeId);
// Type id of the first row whose display name equals name ignoring case; 0
// when none does (id names are not searched).
int FilterTypeByDisplayName(const QString& name);
// Type id of a display name, an id name (ignoring case) or a decimal type id;
// 0 when none matches. For tools that name effects on a command line.
int FilterTypeByAnyName(const QString& name);
// "%1_%2": the type id as two digits and the display name ("05_Page Curl");
// "Unknown" for a type id no row has.
QString FilterSettingsKey(int typeId);
