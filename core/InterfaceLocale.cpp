// The locales of the interface languages (see InterfaceLocale.h).
#include "core/InterfaceLocale.h"

namespace Zorpa {

// Looks the code up in a small fixed table by linear search, so the result depends on the argument
// alone, not on the system locale.
QLocale InterfaceLocale(const QString& language)
{
    // "jp" and "cn" are country-style codes, not the ISO language codes "ja" and "zh", so QLocale
    // could not derive these languages from the string itself.
    const struct
    {
        const char* code;
        QLocale::Language language;
        QLocale::Country country;
    } rows[] = {{"en", QLocale::English, QLocale::UnitedStates}, {"de", QLocale::German, QLocale::Germany},
                {"fr", QLocale::French, QLocale::France},        {"es", QLocale::Spanish, QLocale::Spain},
                {"ru", QLocale::Russian, QLocale::Russia},       {"it", QLocale::Italian, QLocale::Italy},
                {"pt", QLocale::Portuguese, QLocale::Portugal},  {"jp", QLocale::Japanese, QLocale::Japan},
                {"cn", QLocale::Chinese, QLocale::China}};
    // The match is exact and case-sensitive: "de" gives German, while "DE", "de_DE" or an empty
    // string falls through to US English.
    for (const auto& r : rows)
        if (language == QLatin1String(r.code))
            return QLocale(r.language, r.country);
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace Zorpa
