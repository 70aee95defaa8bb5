// Font lookup of text layers: which installed family draws a family that a
// document asks for. Goes through the toolkit's font database (fontconfig
// here), which knows the metric-compatible substitutes of the common
// families. The layers keep the family they asked for; only drawing uses the
// answer, so a document saved again still names its own family.
#pragma once

#include <QString>
#include <QStringList>

namespace Zorpa::Document {

// The installed family for `family`: itself when installed (letter case
// ignored), else the nearest one the database substitutes. Needs a GUI
// application object; answers are cached per family.
QString ResolveFontFamily(const QString& family);

// Makes the font files of a folder available to the lookup (tests and the
// composite probe bring their own fonts); returns the families added.
QStringList AddFontFolder(const QString& folder);

} // namespace Zorpa::Document
