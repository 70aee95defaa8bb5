// A colour value as the colour swatches hand it around, and its drag-and-drop
// carrier. The colour travels as the mime-data object itself (a drop target
// recognises the format name and casts), so the exchange works within one
// process only; nothing is encoded into bytes.
#pragma once

#include "datastorage/CMMInterface.h"

#include <QMimeData>
#include <QStringList>

#include <cstdint>

namespace Zorpa::DataStorage {

struct ColorExchange
{
    // 0 single channel, 1 gray, 2 RGB, 3 CMYK, 4 Lab, 5 indexed.
    int32_t model = 0;
    // The channel id of the single-channel model.
    int32_t channelId = 0;
    CMM::cProfile::ptr_t profile;
    // The model's components followed by alpha.
    float values[5] = {0, 0, 0, 0, 0};

    // Exchanges everything; the profile references move without count changes.
    void Swap(ColorExchange& other) noexcept;
};

class DragAndDropColorExchange : public QMimeData
{
    Q_OBJECT
public:
    static const char* const kMimeType; // "application/zorpa-color-drag&drop"

    explicit DragAndDropColorExchange(const ColorExchange& color);

    // QMimeData's formats followed by kMimeType.
    QStringList formats() const override;
    // True for exactly kMimeType (case-sensitive), else QMimeData's answer.
    bool hasFormat(const QString& mimeType) const override;

    const ColorExchange& Color() const { return color_; }

private:
    ColorExchange color_;
};

} // namespace Zorpa::DataStorage
