// Names of the application's styles, which of them the product offers, the
// mapping of a stored name to an offered one, and creation of a style object.
// A style's name is its object name, so the current one is
// QApplication::style()->objectName().
#pragma once

#include <QStringList>
#include <Qt>

class QComboBox;
class QStyle;

namespace Zorpa::Style {

// The eight names that may be offered, in the Preferences order.
QStringList KnownStyleNames();
// True for products whose default is the dark modern style (this one is).
bool ProductUsesDarkStyle();
// "ModernDarkShadow" for dark-default products, "ModernGray" otherwise.
QString DefaultStyleName();
// The setting "Preferences/ShowOldStyle" (false without an application object).
bool ShowOldStyle();
bool IsStyleOffered(const QString& name);
// An offered name for a stored one; empty and unknown names give the default.
QString NormalizeStyleName(const QString& name);
// A new, not yet installed style object for the name (exact, case-sensitive;
// any other name gives the classic style). The caller owns it until it is
// installed.
QStyle* CreateStyle(const QString& name);
// Whether the application style is one of the family with the modern look.
bool IsModernStyle();
// True for a shadow style (or derived) on a dark-default product.
bool IsModernDarkShadowStyle();
// Window flags of a fixed-size dialog with a title bar and no system buttons.
Qt::WindowFlags ClassicDialogFlags();
// The Preferences' style choice: the offered names, the current one selected.
void FillStyleChoices(QComboBox* combo);

} // namespace Zorpa::Style
