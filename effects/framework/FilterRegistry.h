// The registry of every effect: the descriptor table (23 rows in the order
// of the effect lists: category, page, display name, id name, hint, type id
// and the one object of the effect while the editor runs), the factory by
// type id and the two look-ups.
#pragma once

#include <QString>

#include <cstdint>

class filterBase;

struct FilterDescriptor
{
    int32_t group;           // 0 "Frames", 1 "Effects"
    uint8_t runsOnChange;    // 1: parameter changes start a run (autorun on)
    filterBase* effect;      // null until the editor's start-up creates it
    const char* pageName;    // object name of the effect's page
    const char* displayName; // shown to the user; translation key in "Modules"
    const char* idName;      // name without blanks
    const char* hintKey;     // "HINT " + display name
    int64_t typeId;
};

constexpr int kFilterDescriptorCount = 23;

// The table (row order fixed). The effect fields are the editor's to fill.
FilterDescriptor* FilterDescriptors();
// The row of a type id, or null.
FilterDescriptor* FindFilterDescriptor(int typeId);
// "Frames" (0), "Effects" (1), "" otherwise.
const char* FilterCategoryName(int group);

// A new object of the class of the row with that type id (1 to 19, 21 to 24);
// null for any other value and for effects not built into this program. The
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
