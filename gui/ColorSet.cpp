/*
 * Keeps one shared set of foreground, background and custom colours, loaded from the settings on
 * creation and written back after edits. Instance returns the same object for as long as somebody
 * holds it; when the last holder lets go, the destructor saves. A setter that finds a real
 * difference stores it, starts the save timer and then emits, so slots already see the new colour.
 * In a custom slot the top byte of shown, its alpha, also marks use: zero means empty.
 */
#include "gui/ColorSet.h"

#include "core/Settings.h"
#include "gui/GuiSettings.h"

#include <QColor>

namespace Zorpa::GUI {

using DataStorage::ColorExchange;

namespace {

const QString kGroup = QStringLiteral("Components/SharedColorSet");

std::weak_ptr<ColorSet>& Current()
{
    // A weak pointer finds the living set without keeping it alive.
    static std::weak_ptr<ColorSet> current;
    return current;
}

} // namespace

std::shared_ptr<ColorSet> ColorSet::Instance()
{
    std::shared_ptr<ColorSet> set = Current().lock();
    if (!set) {
        set.reset(new ColorSet);
        Current() = set;
    }
    return set;
}

ColorSet::ColorSet() : foreground(2), background(2), customColors(size_t(kCustomCount))
{
    // Load reads colours only for slots in use; the others keep this one.
    for (Custom& c : customColors)
        c.color = ColorExchange(2);
    saveTimer_.setSingleShot(true);
    saveTimer_.setInterval(kSaveDelayMs);
    connect(&saveTimer_, &QTimer::timeout, this, &ColorSet::Save);
    Load();
}

ColorSet::~ColorSet()
{
    // An edit may still be waiting for the timer, so it is written now.
    saveTimer_.stop();
    Save();
}

void ColorSet::Load()
{
    const SettingsGroupRO group = GuiSettingsGroup(kGroup);
    foreground = ColorExchange::Load(group, "ForegroundColor", ColorExchange::FromQColor(QColor(Qt::black)));
    background = ColorExchange::Load(group, "BackgroundColor", ColorExchange::FromQColor(QColor(Qt::white)));
    const SettingsGroupRO custom(group, QStringLiteral("customColors"));
    for (int n = 1; n <= kCustomCount; ++n) {
        Custom& slot = customColors[size_t(n - 1)];
        // Save writes the word as a signed 32-bit number, so opaque colours are stored negative:
        // 0xFF000000 becomes -16777216, and the cast restores the same bits.
        slot.shown = uint32_t(custom.value(QStringLiteral("%1/drawed").arg(n), 0).toLongLong());
        if (slot.shown >> 24) {
            slot.name = custom.value(QStringLiteral("%1/name").arg(n), QString()).toString();
            slot.color =
                ColorExchange::Load(custom, QByteArray::number(n), ColorExchange::FromQColor(QColor(Qt::transparent)));
        }
    }
}

void ColorSet::Save()
{
    SettingsGroupRW group = GuiSettingsGroup(kGroup);
    foreground.Save(group, "ForegroundColor");
    background.Save(group, "BackgroundColor");
    SettingsGroupRW custom(group, QStringLiteral("customColors"));
    custom.remove(QString());
    for (int n = 1; n <= kCustomCount; ++n) {
        const Custom& slot = customColors[size_t(n - 1)];
        if (slot.shown >> 24) {
            slot.color.Save(custom, QByteArray::number(n));
            custom.setValue(QStringLiteral("%1/name").arg(n), slot.name);
        }
        custom.setValue(QStringLiteral("%1/drawed").arg(n), int32_t(slot.shown));
    }
}

// Starting a running timer begins its delay again, so a burst of edits ends in one write.
void ColorSet::Changed() { saveTimer_.start(); }

void ColorSet::setForegroundColor(ColorExchange c)
{
    if (!c.IsEqual(foreground, false)) {
        foreground = c;
        Changed();
        emit foregroundChanged(c);
    }
    // Sent even when the colour is the same as before, unlike foregroundChanged.
    emit foregroundInstalled(c);
}

void ColorSet::setBackgroundColor(ColorExchange c)
{
    if (!c.IsEqual(background, false)) {
        background = c;
        Changed();
        emit backgroundChanged(c);
    }
    emit backgroundInstalled(c);
}

void ColorSet::setCustomColor(int index, ColorExchange c)
{
    if (index < 0 || index >= kCustomCount)
        return;
    Custom& slot = customColors[size_t(index)];
    const uint32_t shown = c.ToQColor().rgba();
    const uint32_t alpha = shown >> 24;
    // Setting a fully transparent colour on an empty slot changes nothing; on a used slot it
    // empties the slot.
    if ((slot.shown >> 24) != alpha || (alpha != 0 && !slot.color.IsEqual(c, false))) {
        if (alpha != 0) {
            slot.shown = shown;
            slot.color = c;
        } else {
            slot.shown = 0;
        }
        Changed();
        emit customChanged(index);
    }
}

} // namespace Zorpa::GUI
