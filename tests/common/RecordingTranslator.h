// A translator that records every lookup the program makes and answers
// none: installed last, it is asked first, and each lookup goes on to the
// real translators. Tests compare what it saw with the translation files.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTranslator>

#include <set>
#include <tuple>

namespace ZorpaTest {

using TextLookup = std::tuple<QByteArray, QByteArray, QByteArray>; // context, source, disambiguation

class RecordingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      int = -1) const override
    {
        if (context && source && *source)
            seen.insert({QByteArray(context), QByteArray(source), QByteArray(disambiguation)});
        return QString();
    }
    bool isEmpty() const override { return false; }
    mutable std::set<TextLookup> seen;
};

} // namespace ZorpaTest
