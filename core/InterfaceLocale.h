// The locale of an interface language: the way numbers (the decimal
// separator) and dates are written in it. The window takes the locale of its
// language, so that every number box, and every figure the code writes
// through the widget's locale, follows the language of its words.
#pragma once

#include <QLocale>
#include <QString>

namespace Zorpa {

// The locale of a language code of the interface ("en", "fr", "jp", ...);
// English for a code that is not offered.
QLocale InterfaceLocale(const QString& language);

} // namespace Zorpa
