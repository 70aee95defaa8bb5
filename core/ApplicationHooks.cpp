// The hooks in force and their Qt-only defaults.
#include "core/ApplicationHooks.h"

#include "core/ZorpaApplication.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>

namespace Zorpa {

namespace {

int DefaultMessageBox(int icon, const QString& title, const QString& text, int buttons, QWidget* parent)
{
    QMessageBox box(QMessageBox::Icon(icon), title, text, QMessageBox::StandardButtons(buttons), parent,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    return box.exec();
}

QString DefaultNormalizeStyleName(const QString&) { return QStringLiteral("Fusion"); }

QStyle* DefaultCreateStyle(const QString& name) { return QStyleFactory::create(name); }

double DefaultUiScaleOne() { return 1.0; }

void DefaultSetStyleScale(QStyle* style, double scale)
{
    if (style)
        QApplication::setStyle(style);
    if (auto* app = ZorpaApplication::instance()) {
        app->setStyleScale(scale == 0 ? 1.0 : scale);
        emit app->styleChanged();
    }
}

// Set and read on the GUI thread only (before the application object exists
// and from its constructor), so it needs no lock.
ApplicationHooks& Current()
{
    static ApplicationHooks hooks = DefaultApplicationHooks();
    return hooks;
}

} // namespace

ApplicationHooks DefaultApplicationHooks()
{
    ApplicationHooks hooks;
    hooks.messageBox = &DefaultMessageBox;
    hooks.normalizeStyleName = &DefaultNormalizeStyleName;
    hooks.createStyle = &DefaultCreateStyle;
    hooks.defaultUiScale = &DefaultUiScaleOne;
    hooks.setStyleScale = &DefaultSetStyleScale;
    return hooks;
}

const ApplicationHooks& GetApplicationHooks() { return Current(); }

void SetApplicationHooks(const ApplicationHooks& hooks)
{
    const ApplicationHooks defaults = DefaultApplicationHooks();
    ApplicationHooks merged = hooks;
    if (!merged.messageBox)
        merged.messageBox = defaults.messageBox;
    if (!merged.normalizeStyleName)
        merged.normalizeStyleName = defaults.normalizeStyleName;
    if (!merged.createStyle)
        merged.createStyle = defaults.createStyle;
    if (!merged.defaultUiScale)
        merged.defaultUiScale = defaults.defaultUiScale;
    if (!merged.setStyleScale)
        merged.setStyleScale = defaults.setStyleScale;
    Current() = merged;
}

void ResetApplicationHooks() { Current() = DefaultApplicationHooks(); }

} // namespace Zorpa
