/*
 * Switches an option off under the transparency lock and enables page widgets by name; both
 * functions accept a null page.
 */
#include "effects/group1/TransparentFrameOption.h"

#include "core/ProductInfo.h"
#include "effects/support/TransparencyLock.h"

#include <QMessageBox>
#include <QWidget>

void ApplyTransparencyLock(FilterParam& option, QWidget* page, int mode)
{
    if (!option.Bool() || !TransparencyLocked().load())
        return;
    // The box is modal, so the option still reads as on until the user closes it.
    if (mode == 2)
        QMessageBox::critical(page, Zorpa::GetLocalizedProductName(), TransparencyLockedMessage(), QMessageBox::Ok);
    // Cleared before the page test, so the value goes off even without a page.
    option.SetCurrent(false);
    if (page)
        option.SyncWidget(page, true);
}

void SetNamedWidgetEnabled(QWidget* page, const char* objectName, bool enabled)
{
    if (!page)
        return;
    if (QWidget* w = page->findChild<QWidget*>(QString::fromLatin1(objectName)))
        w->setEnabled(enabled);
}
