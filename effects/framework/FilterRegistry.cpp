/*
 * Holds one static table of effects and answers questions about an effect from it: lookup by type
 * id or name, creation, settings key and the plug-in engine's subset. Lookups scan the rows from
 * the top and take the first match. Creation finds the row, checks that it has a factory and runs
 * in this program, and then calls the factory. The table is shared and writable, so an effect
 * pointer stored in a row is seen by everyone who reads that row; the engine's copies have it
 * cleared. Unknown ids and names are answered with null, 0 or a fixed text, not with an error.
 */
#include "effects/framework/FilterRegistry.h"

#include "effects/framework/filterBase.h"

#include "core/ProductInfo.h"

#include "effects/group1/f00_Frame.h"
#include "effects/group1/f00_Object.h"
#include "effects/group1/f02_Stroke.h"
#include "effects/group1/f03_RStroke.h"
#include "effects/group1/f04_Corner.h"
#include "effects/group1/f07_Square.h"
#include "effects/group1/f09_Torn.h"
#include "effects/group1/f11_Rod.h"
#include "effects/group1/f12_Soft.h"
#include "effects/group1/f17_IcePattern.h"
#include "effects/group1/f18_Blur.h"
#include "effects/group2/f19_Face.h"
#include "effects/group2/f20_Glamour.h"
#include "effects/group2/f21_BlackAndWhite.h"
#include "effects/group2/f22_ShiftColor.h"
#include "effects/group2/f23_Matrix.h"
#include "effects/group2/f24_TwoKeys.h"
#include "effects/group2/f27_Halftone.h"
#include "effects/group2/f29_Partout.h"
#include "effects/group2/f30_Vintage.h"
#include "effects/group2/f31_Stripes.h"
#include "effects/group2/f32_Glitch.h"
#ifndef ZORPA_ENGINE_REGISTRY
#include "effects/packs/f26_Holes.h"
#endif

#include <iterator>

namespace {

// One instantiation per effect class gives a plain function pointer with the same signature, which
// is what the create field of a row can hold. The object comes from new, so whoever calls the
// factory has to delete it.
template <class Effect>
filterBase* Make()
{
    return new Effect;
}

// A scoped enum does not convert to an integer by itself, so the rows need this step to fill their
// 64-bit typeId field.
constexpr int64_t Id(FilterType t) { return int64_t(t); }

// The engine program compiles this file once more with ZORPA_ENGINE_REGISTRY
// (app/plugin-engine): there the frame-pack effect's row has no factory, so
// the engine links none of that effect's code; the row stays, as the effect
// the application's settings and presets may name.
#ifdef ZORPA_ENGINE_REGISTRY
constexpr filterBase* (*kMakePackFrames)() = nullptr;
#else
constexpr filterBase* (*kMakePackFrames)() = Make<f26_Holes>;
#endif

// The two flags are separate bits, 1 | 2 = 3, so a row marked with both passes the test for either
// program.
constexpr uint8_t kBoth = kFilterInEditor | kFilterInEngine;

// Legacy ids: earlier versions numbered the effects apart from their type
// ids (preset files keep that number); from Texture on it is the type id + 9.
// Preset order: the order in which the preset store registers its modes.
// clang-format off
FilterDescriptor g_rows[] = {
    // group, runs, effect, page, display name, id name, hint, type id, factory, preset file, legacy id, preset order, hosts
    {0, 1, nullptr, "page_Classic",       "Classic",             "Classic",      "HINT Classic",             Id(FilterType::Classic),       Make<f00_Frame>,         "Classic.arts",        1,  7, kBoth},
    {0, 1, nullptr, "page_Object",        "Pattern",             "Pattern",      "HINT Pattern",             Id(FilterType::Pattern),       Make<f00_Object>,        "Pattern.arts",        2,  8, kBoth},
    {0, 1, nullptr, "page_Stroke",        "Strokes",             "Strokes",      "HINT Strokes",             Id(FilterType::Strokes),       Make<f02_Stroke>,        "Strokes.arts",        4,  9, kBoth},
    {0, 1, nullptr, "page_RStroke",       "Scratches",           "Scratches",    "HINT Scratches",           Id(FilterType::Scratches),     Make<f03_RStroke>,       "Scratches.arts",      5, 10, kBoth},
    {0, 1, nullptr, "page_Corner",        "Page Curl",           "PageCurl",     "HINT Page Curl",           Id(FilterType::PageCurl),      Make<f04_Corner>,        "Page_Curl.arts",      6, 11, kBoth},
    {0, 1, nullptr, "page_Square",        "Squares",             "Squares",      "HINT Squares",             Id(FilterType::Squares),       Make<f07_Square>,        "Squares.arts",        9, 12, kBoth},
    {0, 1, nullptr, "page_Torn",          "Ragged",              "Ragged",       "HINT Ragged",              Id(FilterType::Ragged),        Make<f09_Torn>,          "Ragged.arts",        11, 13, kBoth},
    {0, 1, nullptr, "page_Rod",           "Spray",               "Spray",        "HINT Spray",               Id(FilterType::Spray),         Make<f11_Rod>,           "Spray.arts",         13, 14, kBoth},
    {0, 1, nullptr, "page_Soft",          "Artistic",            "Artistic",     "HINT Artistic",            Id(FilterType::Artistic),      Make<f12_Soft>,          "Artistic.arts",      14, 15, kBoth},
    {0, 1, nullptr, "page_Ice",           "Frost",               "Frost",        "HINT Frost",               Id(FilterType::Frost),         Make<f17_IcePattern>,    "Frost.arts",         19, 16, kBoth},
    {0, 1, nullptr, "page_Blur",          "Artistic Crop",       "ArtisticCrop", "HINT Artistic Crop",       Id(FilterType::ArtisticCrop),  Make<f18_Blur>,          "Crop.arts",          20, 17, kBoth},
    {0, 1, nullptr, "page_Partout",       "Partout",             "Partout",      "HINT Partout",             Id(FilterType::Partout),       Make<f29_Partout>,       "Passe-Partout.arts", 30, 18, kBoth},
    {0, 1, nullptr, "page_Vintage",       "Vintage",             "Vignette",     "HINT Vintage",             Id(FilterType::Vintage),       Make<f30_Vintage>,       "Vintage.arts",       31, 19, kBoth},
    {0, 0, nullptr, "page_Holes",         "Vova Dodivud Udazez", "PackFrames",   "HINT Vova Dodivud Udazez", Id(FilterType::PackFrames),    kMakePackFrames,         nullptr,              27, -1, kFilterInEditor},
    {1, 1, nullptr, "page_BlackAndWhite", "Black and White",     "BlackWhite",   "HINT Black and White",     Id(FilterType::BlackAndWhite), Make<f21_BlackAndWhite>, "BlackAndWhite.arts", 23,  0, kBoth},
    {1, 1, nullptr, "page_ShiftColor",    "Shift Colors",        "ShiftColors",  "HINT Shift Colors",        Id(FilterType::ShiftColors),   Make<f22_ShiftColor>,    nullptr,              24,  1, kBoth},
    {1, 1, nullptr, "page_Matrix",        "Channel Mixer",       "ChannelMixer", "HINT Channel Mixer",       Id(FilterType::ChannelMixer),  Make<f23_Matrix>,        "Matrix.arts",        25,  2, kBoth},
    {1, 1, nullptr, "page_Face2",         "Texture",             "Texture",      "HINT Texture",             Id(FilterType::Texture),       Make<f19_Face>,          nullptr,              21,  3, kBoth},
    {1, 1, nullptr, "page_Glamour",       "Glamour",             "Glamour",      "HINT Glamour",             Id(FilterType::Glamour),       Make<f20_Glamour>,       "Glamour.arts",       22,  4, kBoth},
    {1, 1, nullptr, "page_TwoKeys",       "Two Keys",            "TwoKeys",      "HINT Two Keys",            Id(FilterType::TwoKeys),       Make<f24_TwoKeys>,       "TwoKeys.arts",       26,  5, kBoth},
    {1, 1, nullptr, "page_Halftone",      "Halftone",            "Halftone",     "HINT Halftone",            Id(FilterType::Halftone),      Make<f27_Halftone>,      "Halftone.arts",      28,  6, kBoth},
    {1, 1, nullptr, "page_Stripes",       "Stripes",             "Stripes",      "HINT Stripes",             Id(FilterType::Stripes),       Make<f31_Stripes>,       "Stripes.arts",       32, 20, kBoth},
    {1, 1, nullptr, "page_Glitch",        "Glitch",              "Glitch",       "HINT Glitch",              Id(FilterType::Glitch),        Make<f32_Glitch>,        "Glitch.arts",        33, 21, kBoth},
};
// clang-format on

} // namespace

// Points at the first row of the static array. Row pointers stay valid for the whole program, and
// writing through them changes the one shared table.
FilterDescriptor* FilterDescriptors() { return g_rows; }

// Taken from the array itself, so a new row is counted without a second number to keep in step.
int FilterDescriptorCount() { return int(std::size(g_rows)); }

// The second pointer is one past the last row, as range-for expects; it must not be dereferenced.
FilterDescriptorRange FilterRows() { return {std::begin(g_rows), std::end(g_rows)}; }

// A linear search, because a type id is not a row index: Texture has type id 12 but is the
// eighteenth row. The result is the row itself and not a copy, so the caller can fill its effect
// field.
FilterDescriptor* FindFilterDescriptor(int typeId)
{
    for (FilterDescriptor& row : g_rows)
        if (row.typeId == typeId)
            return &row;
    return nullptr;
}

// Takes the group number of a row, not a type id. An unknown group gives an empty text rather than
// null, so the result can be used as a string without a test.
const char* FilterCategoryName(int group)
{
    switch (group) {
    case 0: return "Frames";
    case 1: return "Effects";
    default: return "";
    }
}

std::vector<FilterDescriptor> EngineFilterDescriptors()
{
    std::vector<FilterDescriptor> rows;
    // With the present table 22 of the 23 rows pass; PackFrames carries the editor flag alone and
    // is left out.
    for (const FilterDescriptor& row : g_rows) {
        if (row.hosts & kFilterInEngine) {
            rows.push_back(row);
            // Clears the pointer in the copy only. The table keeps its effect object, and the
            // copies never refer to an object the editor holds.
            rows.back().effect = nullptr;
        }
    }
    return rows;
}

// Decided at run time from the program kind, whereas ZORPA_ENGINE_REGISTRY is settled when the
// file is compiled. The two are independent, which is why CreateFilter tests both the factory and
// the host flag.
bool InPluginEngine() { return Zorpa::GetProgramKind() == Zorpa::ProgramKind::Plugin; }

bool FilterRunsHere(const FilterDescriptor& row)
{
    // Picks the single bit of the running program. For PackFrames in the engine this gives 1 & 2 =
    // 0, so the effect does not run there; in the editor it gives 1 & 1 = 1.
    const uint8_t here = InPluginEngine() ? kFilterInEngine : kFilterInEditor;
    return (row.hosts & here) != 0;
}

filterBase* CreateFilter(int typeId)
{
    const FilterDescriptor* row = FindFilterDescriptor(typeId);
    // The order of the tests matters: the row must exist before its factory is read, and the
    // factory may be null in the engine's build of the table.
    return row && row->create && FilterRunsHere(*row) ? row->create() : nullptr;
}

filterBase* CreateNamedFilter(int typeId)
{
    const FilterDescriptor* row = FindFilterDescriptor(typeId);
    if (!row)
        return nullptr;
    // A known row can still yield no object, when it has no factory or does not run in this
    // program, so this result needs a test of its own.
    filterBase* f = CreateFilter(typeId);
    if (!f)
        return nullptr;
    // The names are copied untranslated from the row; a translation for the user has to be made
    // where they are shown.
    f->typeId = int32_t(row->typeId);
    f->displayName = QString::fromLatin1(row->displayName);
    f->idName = QString::fromLatin1(row->idName);
    return f;
}

int FilterTypeByDisplayName(const QString& name)
{
    for (const FilterDescriptor& row : g_rows)
        if (name.compare(QLatin1String(row.displayName), Qt::CaseInsensitive) == 0)
            return int(row.typeId);
    // 0 can stand for no match because no row has FilterType::None as its type id.
    return 0;
}

int FilterTypeByAnyName(const QString& name)
{
    // Display names go first, then id names, then numbers. The order decides when a text could fit
    // more than one form. "Vignette" is no display name, so it falls through to the id names and
    // gives 22, the Vintage row.
    if (const int t = FilterTypeByDisplayName(name))
        return t;
    for (const FilterDescriptor& row : g_rows)
        if (name.compare(QLatin1String(row.idName), Qt::CaseInsensitive) == 0)
            return int(row.typeId);
    bool ok = false;
    // ok separates a real number from text that toInt turns into 0. "5" gives 5, while "20" parses
    // but has no row and gives 0.
    const int id = name.toInt(&ok);
    return ok && FindFilterDescriptor(id) ? id : 0;
}

QString FilterSettingsKey(int typeId)
{
    const FilterDescriptor* row = FindFilterDescriptor(typeId);
    if (!row)
        return QStringLiteral("Unknown");
    // The key is built from the untranslated display name, so it does not depend on the language
    // of the interface. Renaming an effect in the table changes its key, and settings stored under
    // the old key are no longer found by the new one.
    return QStringLiteral("%1_%2").arg(typeId, 2, 10, QLatin1Char('0')).arg(QLatin1String(row->displayName));
}
