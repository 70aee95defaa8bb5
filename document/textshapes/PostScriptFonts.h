// PostScript names of installed fonts, in both directions: the name of the
// face that answers a font (read from the face's own OpenType "name" table,
// with the face's real style from its "head" table), and the installed font
// whose face carries a PostScript name that a file asks for. Layered files
// name their fonts this way; the text layers keep QFont values.
//
// Both need a GUI application object (the font database); without one they
// find nothing.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

namespace Zorpa::Document {

// Synthetic style flags: the style the face lacks and drawing must add.
enum : int { kSyntheticItalic = 1, kSyntheticBold = 2 };

// The PostScript name of the installed face that draws `font` (its family,
// bold above DemiBold, italic unless the style is normal). False, with name
// and flags untouched, when the family is not installed or its face has no
// Windows PostScript name record. flags, when given, receives the synthetic
// style bits.
bool FontPostScriptName(const QFont& font, QString& name, int* flags = nullptr);

// The installed font whose face's PostScript name matches `postScriptName`
// best: an exact match, else (for a name without "-") the name with
// "-Regular", else the face sharing the longest start (hyphens not counted)
// among the families beginning with the name's first three letters; the
// application's default font when none does.
QFont FindFontByPostScriptName(const QString& postScriptName);

// The PostScript name record (platform 3, name id 6) of an OpenType "name"
// table; empty when it has none.
QString PostScriptNameFromTable(const QByteArray& nameTable);

} // namespace Zorpa::Document
