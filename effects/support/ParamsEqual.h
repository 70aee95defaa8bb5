// Whether two parameter lists describe the same run: the editor skips a run
// whose lists equal those of the last successful one.
#pragma once

#include <QStringList>
#include <QVariantList>

// Lists of equal lengths whose every name is found (first occurrence, exact)
// in the last names with a value of the same type that compares equal: bool,
// int, string and colour by value; double after rounding value x 1000 to an
// integer (halves up); a point likewise per coordinate; an image by its "Url"
// text. Any other type counts as different. Empty lists are equal.
bool ParamsEqual(const QStringList& names, const QVariantList& values, const QStringList& lastNames,
                 const QVariantList& lastValues);
