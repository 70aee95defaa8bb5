// The seam between the application object (core) and the widget and style
// libraries above it. core must not depend on gui, yet the application object
// shows message boxes and installs the stored style at start-up; it does both
// through the functions below. gui fills them in (Zorpa::GUI::InstallApplicationHooks)
// and the main routine installs them before it constructs ZorpaApplication.
// Every hook has a Qt-only default, so core, its tests and tools that never
// load gui still work: a plain QMessageBox and the Fusion style.
#pragma once

#include <QString>
#include <functional>

class QStyle;
class QWidget;

namespace Zorpa {

struct ApplicationHooks
{
    // Runs a modal message box and returns the standard button pressed (the
    // QMessageBox::StandardButton value, 0 when closed without a button).
    // icon is a QMessageBox::Icon value, buttons a QMessageBox::StandardButtons
    // mask; the two enumerations share their values with QDialogButtonBox.
    std::function<int(int icon, const QString& title, const QString& text, int buttons, QWidget* parent)> messageBox;

    // Maps a stored style name to one the product offers.
    std::function<QString(const QString& storedName)> normalizeStyleName;
    // Creates (does not install) the style object for a name.
    std::function<QStyle*(const QString& name)> createStyle;
    // The automatic interface scale.
    std::function<double()> defaultUiScale;
    // Installs the style with the scale; the application takes ownership of
    // the style and is told the scale (ZorpaApplication::setStyleScale).
    std::function<void(QStyle* style, double scale)> setStyleScale;
};

// The hooks in force. Unset members of an installed set keep their default.
const ApplicationHooks& GetApplicationHooks();
void SetApplicationHooks(const ApplicationHooks& hooks);
// Back to the Qt-only defaults.
void ResetApplicationHooks();

// The Qt-only defaults, also usable by a hook that wraps them.
ApplicationHooks DefaultApplicationHooks();

} // namespace Zorpa
