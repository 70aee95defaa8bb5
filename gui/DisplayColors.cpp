// The display-profile conversion of widget colours.
#include "gui/DisplayColors.h"

#include "cmm/ProfileRegistry.h"
#include "datastorage/PixelFormat.h"

#include <QWidget>

namespace Zorpa::GUI {

CMM::cProcessing::ptr_t DisplayConverter(const QWidget* widget)
{
    auto* registry = DataStorage::cManagerCMM_Profile::Instance();
    if (!registry)
        return CMM::cProcessing::ptr_t();
    const QString name = DataStorage::cManagerCMM_Profile::ScreenIndexText(widget);
    if (!registry->HasProfile(name))
        registry->RegisterDisplayProfiles();
    const CMM::cProfile::ptr_t display = registry->FindProfile(name);
    const DataStorage::PixelFormat bgra = DataStorage::PixelFormat::Bgra8();
    return CMM::CreateCMMProcessing(bgra, CMM::cProfile::ptr_t(), bgra, display);
}

void ToDisplayColors(std::vector<QColor>& colors, const QWidget* widget)
{
    if (colors.empty())
        return;
    const CMM::cProcessing::ptr_t converter = DisplayConverter(widget);
    if (!converter)
        return;
    for (QColor& c : colors) {
        // QRgb is 0xAARRGGBB: in memory on little-endian machines the bytes
        // run blue, green, red, alpha, the Bgra8 layout.
        QRgb argb = c.rgba();
        QRgb out = argb;
        converter->Process(&argb, &out, 1);
        c = QColor::fromRgba(out);
    }
}

} // namespace Zorpa::GUI
