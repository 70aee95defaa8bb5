// The numbers of the colour-space slider rows: how a colour shows in the rows
// of a colour space (grey 1: L 0..100; RGB 2: 0..255; CMYK 3: 0..100; Lab 4:
// L 0..100, a and b -128..127, the colour's own a and b) and which colour a set of row values stands
// for. Colours of another model are converted into the space through the
// colour engine (the space's working profile).
#pragma once

#include "gui/ColorExchangeMetaType.h"

#include <QWidget>

#include <cstdint>

class QSpacerItem;
class QVBoxLayout;

namespace Zorpa::GUI {

// Channel-id bits of a colour model's components (0 for model 0 and for
// unknown models).
uint32_t ColorSpaceChannelMask(int space);
// Number of rows the space shows (1, 3 or 4; 0 for spaces without rows).
int ColorSpaceRowCount(int space);
// The colour converted into the space (a copy when it already is of it).
DataStorage::ColorExchange ColorInSpace(const DataStorage::ColorExchange& color, int space);
// The row values of a colour in the space, rounded half away from zero;
// returns the number of rows written (0 for spaces other than 1..4).
int ColorSpaceRowValues(const DataStorage::ColorExchange& color, int space, int values[4]);
// The colour of the space whose components the row values give; base's alpha
// and profile are kept when base is of the space.
DataStorage::ColorExchange ColorFromRowValues(int space, const int values[4], const DataStorage::ColorExchange& base);

class SliderAndSpinBox;

// One slider row per component of a colour space (grey 1, RGB 3, Lab 3,
// CMYK 4), each with a one-letter label, a two-colour groove and an integer
// range. Setting a colour moves the rows silently; moving a row recomputes
// the colour in the widget's space and emits colorChanged when it differs
// from the last colour emitted.
class ColorSpaceSliders : public QWidget
{
    Q_OBJECT
public:
    explicit ColorSpaceSliders(QWidget* parent = nullptr);
    ~ColorSpaceSliders() override;

    void SetColorSpace(int space);
    int colorSpace() const { return space_; }
    uint32_t channelMask() const { return mask_; }
    int rowCount() const { return rowCount_; }
    SliderAndSpinBox* row(int i) const { return rows_[i]; }
    const DataStorage::ColorExchange& currentColor() const { return current_; }
    // Layout positions of the spacer items (for the tests of the layout).
    int spacerCount() const;

signals:
    void colorChanged(Zorpa::DataStorage::ColorExchange color);

public slots:
    void setColor(Zorpa::DataStorage::ColorExchange color);
    void onColorChanged(Zorpa::DataStorage::ColorExchange color);
    void onSliderAndSpinBoxChanged(int);
    void SetSlidersAccordingColorSpace();

private slots:
    void Retranslate();

private:
    // Rows used by the space, in component order.
    std::vector<int> usedRows() const;

    int rowCount_ = 0;
    SliderAndSpinBox* rows_[4] = {};
    QVBoxLayout* layout_ = nullptr;
    QSpacerItem* spacers_[5] = {};
    DataStorage::ColorExchange current_;
    int space_ = 2;
    uint32_t mask_ = 0;
    DataStorage::ColorExchange lastEmitted_;
};

} // namespace Zorpa::GUI
