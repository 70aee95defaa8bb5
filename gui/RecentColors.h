// A row of small swatches holding the colours used most recently, newest
// first and without repeats; a press on a filled swatch hands its colour back.
// Every row keeps its colours in the settings group "Gradient/RecentColors";
// rows of different lengths share that list (a short row's save keeps the
// older colours a longer row stored behind its own).
#pragma once

#include "gui/ColorExchangeMetaType.h"

#include <QList>
#include <QWidget>

namespace Zorpa {
class SettingsGroupRO;
class SettingsGroupRW;
} // namespace Zorpa

namespace Zorpa::GUI {

class ColorWidget;

class RecentColors : public QWidget
{
    Q_OBJECT
public:
    explicit RecentColors(QWidget* parent = nullptr);

    // Builds the row of n swatches, once.
    void SetCellCount(int n);
    // The group passed, or "Gradient/RecentColors" below it when it is the
    // root (empty name).
    void Load(const SettingsGroupRO& group);
    void Save(SettingsGroupRW& group);

    bool modified = false;
    int filled = 0;
    QList<ColorWidget*> cells;
    QWidget* frame = nullptr;

public slots:
    void PushColor(Zorpa::DataStorage::ColorExchange color);

signals:
    void ColorSelected(Zorpa::DataStorage::ColorExchange color);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace Zorpa::GUI
