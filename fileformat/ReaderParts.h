// Error texts that say which part of a file a reader was in when it failed:
// "Read error! [Palette] the file ends after 12 of 256 entries". The
// headline is the stream's or the format's own text (translated, context
// "FileFormat"); the section in brackets and the detail after it say where
// and what, in the form the limit errors use ("[Info header] ...").
#pragma once

#include "fileformat/FileFormatError.h"

#include <QCoreApplication>
#include <QString>

namespace Zorpa::Document::FileFormat {

inline QString PartHeadline(const char* text) { return QCoreApplication::translate("FileFormat", text); }

// "headline [section] what", of kind Damaged unless given.
inline FileFormatError PartError(const QString& headline, const QString& section, const QString& what,
                                 ErrorKind kind = ErrorKind::Damaged)
{
    return FileFormatError(headline + QStringLiteral(" [") + section + QStringLiteral("] ") + what, kind);
}

// "Read error! [section] what".
inline FileFormatError PartReadError(const QString& section, const QString& what)
{
    return PartError(PartHeadline("Read error!"), section, what);
}

// True when the message is one of the bare headlines that name no part:
// what the typed reader and the codecs throw at the end of the data.
inline bool IsBareHeadline(const QString& message)
{
    for (const char* text : {"Read error!", "Seek error!", "Damaged file!", "Read beyond of file!"})
        if (message == PartHeadline(text))
            return true;
    return false;
}

// The error again with the part named when it names none: a bare
// "Read error!" or "Seek error!" becomes "Read error! [section] the file
// ends inside it" (or the given detail), a bare "Damaged file!" "Damaged
// file! [section] its data is damaged". Any other text passes as it is.
inline FileFormatError NamePart(const FileFormatError& error, const QString& section, const QString& what = QString())
{
    const QString& m = error.Message();
    if (!IsBareHeadline(m))
        return error;
    if (!what.isEmpty())
        return PartError(m, section, what, error.Kind());
    if (m == PartHeadline("Damaged file!"))
        return PartError(m, section, QCoreApplication::translate("FileFormat", "its data is damaged"), error.Kind());
    return PartError(m, section, QCoreApplication::translate("FileFormat", "the file ends inside it"), error.Kind());
}

// Runs body; a bare headline that leaves it names the section (NamePart).
template <class Body>
auto InPart(const QString& section, Body&& body) -> decltype(body())
{
    try {
        return body();
    } catch (const FileFormatError& e) {
        throw NamePart(e, section);
    }
}

// As InPart, with the detail given.
template <class Body>
auto InPart(const QString& section, const QString& what, Body&& body) -> decltype(body())
{
    try {
        return body();
    } catch (const FileFormatError& e) {
        throw NamePart(e, section, what);
    }
}

// As InPart, with the detail made by what() only when it is needed (for
// loops over rows, where the text would otherwise be made for every row).
template <class What, class Body>
auto InPartWith(const QString& section, What&& what, Body&& body) -> decltype(body())
{
    try {
        return body();
    } catch (const FileFormatError& e) {
        throw NamePart(e, section, what());
    }
}

} // namespace Zorpa::Document::FileFormat
