// Palette documents of the styles and the extended colour roles.
//
// A style folder holds "Standard.palette" (colours of QPalette's roles per
// colour group) and "Extended.palette" (colours of the application's own
// drawing roles). Both are XML; the readers act on every element named
// "color" wherever it stands and ignore everything else. A document type
// other than "palette" throws; malformed XML gives the base back unchanged.
#pragma once

#include <QColor>
#include <QMap>
#include <QPalette>
#include <QStringList>
#include <QtGlobal>

class QXmlStreamReader;

namespace Zorpa::Style {

// The extended colours of one style: role number (1..128) to ARGB value.
class ExtendedPalette
{
public:
    // The stored colour of the role (alpha kept), or fallback.
    QColor Color(int role, const QColor& fallback = QColor()) const;
    // Stores colour.rgba() for the role, replacing an earlier value.
    void SetColor(int role, const QColor& colour);
    bool Contains(int role) const { return colours.contains(role); }
    int Count() const { return colours.size(); }
    const QMap<int, QRgb>& Entries() const { return colours; }

private:
    QMap<int, QRgb> colours;
};

// The palette's role for a standard role name; QPalette::NoRole for any
// other name (exact, case-sensitive).
QPalette::ColorRole PaletteRoleFromName(const QString& name);
// The extended role number 1..128 for a name, 0 for none.
int ExtendedRoleFromName(const QString& name);
// The 128 extended role names in number order (index 0 is role 1).
const QStringList& ExtendedRoleNames();

// A copy of base with the colours of the document applied. Throws
// std::runtime_error("Type of document is not a palette") for a document
// type other than "palette"; returns base unchanged for malformed XML.
QPalette LoadPalette(QXmlStreamReader& reader, const QPalette& base);
ExtendedPalette LoadExtendedPalette(QXmlStreamReader& reader, const ExtendedPalette& base);

// The extended colour of the application style when it is one of ours
// (loading its "Extended.palette" on first use); fallback otherwise.
QColor StyleColor(int role, const QColor& fallback = QColor());

} // namespace Zorpa::Style
