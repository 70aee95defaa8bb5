/*
 * Converts a colour for painting on the screen that shows a widget: both ColorForDisplay overloads
 * end in one ToQColor call with the profile DisplayProfileFor finds.
 */
#include "gui/ColorDisplay.h"

#include "cmm/ProfileRegistry.h"

namespace Zorpa::GUI {

CMM::cProfile::ptr_t DisplayProfileFor(const QWidget* widget)
{
    DataStorage::cManagerCMM_Profile* registry = DataStorage::cManagerCMM_Profile::Instance();
    // Without a registry instance, ColorForDisplay hands an empty profile pointer to ToQColor.
    if (!registry)
        return CMM::cProfile::ptr_t();
    return registry->FindProfile(DataStorage::cManagerCMM_Profile::ScreenIndexText(widget));
}

} // namespace Zorpa::GUI

namespace Zorpa::GUI {

QColor ColorForDisplay(const QWidget* widget, const DataStorage::ColorExchange& color)
{
    return color.ToQColor(DisplayProfileFor(widget));
}

QColor ColorForDisplay(const QWidget* widget, const QColor& color)
{
    return ColorForDisplay(widget, DataStorage::ColorExchange::FromQColor(color));
}

} // namespace Zorpa::GUI
