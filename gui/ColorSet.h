// The application's one set of shared colours: foreground, background and 25
// custom slots. Every editor that shows them holds a shared reference from
// ColorSet::Instance, so a change in one reaches the others through the
// set's signals. The set loads from the settings group
// "Components/SharedColorSet" when it is created, saves a moment after every
// change (so a crash loses nothing) and saves again when the last holder
// lets it go.
#pragma once

#include "gui/ColorExchangeMetaType.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <vector>

namespace Zorpa::GUI {

class ColorSet : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCustomCount = 25;
    // Delay between a change and its save.
    static constexpr int kSaveDelayMs = 500;

    struct Custom
    {
        QString name;
        DataStorage::ColorExchange color;
        // The colour as 8-bit sRGB ARGB; alpha 0 marks an empty slot.
        uint32_t shown = 0;
    };

    static std::shared_ptr<ColorSet> Instance();
    ~ColorSet() override;

    // Writes the set to the settings now.
    void Save();
    // The timer of the save that follows a change (tests fire it).
    QTimer* saveTimer() { return &saveTimer_; }

    DataStorage::ColorExchange foreground;
    DataStorage::ColorExchange background;
    std::vector<Custom> customColors;

public slots:
    void setForegroundColor(Zorpa::DataStorage::ColorExchange color);
    void setBackgroundColor(Zorpa::DataStorage::ColorExchange color);
    void setCustomColor(int index, Zorpa::DataStorage::ColorExchange color);

signals:
    void foregroundChanged(Zorpa::DataStorage::ColorExchange color);
    void backgroundChanged(Zorpa::DataStorage::ColorExchange color);
    void customChanged(int index);
    void foregroundInstalled(Zorpa::DataStorage::ColorExchange color);
    void backgroundInstalled(Zorpa::DataStorage::ColorExchange color);

private:
    ColorSet();
    void Load();
    void Changed();

    QTimer saveTimer_;
};

} // namespace Zorpa::GUI
