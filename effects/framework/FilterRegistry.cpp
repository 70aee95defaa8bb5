#include "effects/framework/FilterRegistry.h"

#include "effects/framework/filterBase.h"

namespace {

// clang-format off
FilterDescriptor g_rows[kFilterDescriptorCount] = {
    {0, 1, nullptr, "page_Classic",       "Classic",             "Classic",      "HINT Classic",             1},
    {0, 1, nullptr, "page_Object",        "Pattern",             "Pattern",      "HINT Pattern",             2},
    {0, 1, nullptr, "page_Stroke",        "Strokes",             "Strokes",      "HINT Strokes",             3},
    {0, 1, nullptr, "page_RStroke",       "Scratches",           "Scratches",    "HINT Scratches",           4},
    {0, 1, nullptr, "page_Corner",        "Page Curl",           "PageCurl",     "HINT Page Curl",           5},
    {0, 1, nullptr, "page_Square",        "Squares",             "Squares",      "HINT Squares",             6},
    {0, 1, nullptr, "page_Torn",          "Ragged",              "Ragged",       "HINT Ragged",              7},
    {0, 1, nullptr, "page_Rod",           "Spray",               "Spray",        "HINT Spray",               8},
    {0, 1, nullptr, "page_Soft",          "Artistic",            "Artistic",     "HINT Artistic",            9},
    {0, 1, nullptr, "page_Ice",           "Frost",               "Frost",        "HINT Frost",              10},
    {0, 1, nullptr, "page_Blur",          "Artistic Crop",       "ArtisticCrop", "HINT Artistic Crop",      11},
    {0, 1, nullptr, "page_Partout",       "Partout",             "Partout",      "HINT Partout",            21},
    {0, 1, nullptr, "page_Vintage",       "Vintage",             "Vignette",     "HINT Vintage",            22},
    {0, 0, nullptr, "page_Holes",         "Vova Dodivud Udazez", "PackFrames",   "HINT Vova Dodivud Udazez", 18},
    {1, 1, nullptr, "page_BlackAndWhite", "Black and White",     "BlackWhite",   "HINT Black and White",    14},
    {1, 1, nullptr, "page_ShiftColor",    "Shift Colors",        "ShiftColors",  "HINT Shift Colors",       15},
    {1, 1, nullptr, "page_Matrix",        "Channel Mixer",       "ChannelMixer", "HINT Channel Mixer",      16},
    {1, 1, nullptr, "page_Face2",         "Texture",             "Texture",      "HINT Texture",            12},
    {1, 1, nullptr, "page_Glamour",       "Glamour",             "Glamour",      "HINT Glamour",            13},
    {1, 1, nullptr, "page_TwoKeys",       "Two Keys",            "TwoKeys",      "HINT Two Keys",           17},
    {1, 1, nullptr, "page_Halftone",      "Halftone",            "Halftone",     "HINT Halftone",           19},
    {1, 1, nullptr, "page_Stripes",       "Stripes",             "Stripes",      "HINT Stripes",            23},
    {1, 1, nullptr, "page_Glitch",        "Glitch",              "Glitch",       "HINT Glitch",             24},
};
// clang-format on

} // namespace

FilterDescriptor* FilterDescriptors() { return g_rows; }

FilterDescriptor* FindFilterDescriptor(int typeId)
{
    for (FilterDescriptor& row : g_rows)
        if (row.typeId == typeId)
            return &row;
    return nullptr;
}

const char* FilterCategoryName(int group)
{
    switch (group) {
    case 0: return "Frames";
    case 1: return "Effects";
    default: return "";
    }
}

filterBase* CreateNamedFilter(int typeId)
{
    const FilterDescriptor* row = FindFilterDescriptor(typeId);
    if (!row)
        return nullptr;
    filterBase* f = CreateFilter(typeId);
    if (!f)
        return nullptr;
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
    return 0;
}

int FilterTypeByAnyName(const QString& name)
{
    if (const int t = FilterTypeByDisplayName(name))
        return t;
    for (const FilterDescriptor& row : g_rows)
        if (name.compare(QLatin1String(row.idName), Qt::CaseInsensitive) == 0)
            return int(row.typeId);
    bool ok = false;
    const int id = name.toInt(&ok);
    return ok && FindFilterDescriptor(id) ? id : 0;
}

QString FilterSettingsKey(int typeId)
{
    const FilterDescriptor* row = FindFilterDescriptor(typeId);
    if (!row)
        return QStringLiteral("Unknown");
    return QStringLiteral("%1_%2").arg(typeId, 2, 10, QLatin1Char('0')).arg(QLatin1String(row->displayName));
}
