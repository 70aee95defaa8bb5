// A colour value as the colour swatches hand it around, and its drag-and-drop
// carrier. The colour travels as the mime-data object itself (a drop target
// recognises the format name and casts), so the exchange works within one
// process only; nothing is encoded into bytes.
//
// The value's conversions need the colour engine, which sits above the data
// storage: they are declared here and defined by the engine
// (cmm/ColorValue.cpp); code that calls them links the cmm library. Swap and
// the carrier need nothing of the engine.
#pragma once

#include "datastorage/CMMInterface.h"
#include "datastorage/PixelFormat.h"

#include <QByteArray>
#include <QColor>
#include <QMetaType>
#include <QMimeData>
#include <QStringList>

#include <cstdint>

namespace Zorpa {
class SettingsGroupRO;
class SettingsGroupRW;
} // namespace Zorpa

namespace Zorpa::CMM {
struct sCIELab;
} // namespace Zorpa::CMM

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

    ColorExchange() = default;

    // Engine operations (cmm/ColorValue.h documents each).
    // Components 0, alpha 1.0, no profile.
    explicit ColorExchange(int32_t colourModel);
    // Lab without profile, alpha 1.0.
    explicit ColorExchange(const CMM::sCIELab& lab);
    static ColorExchange FromQColor(const QColor& color);
    static ColorExchange FromPixel(const PixelFormat& format, const CMM::cProfile::ptr_t& pixelProfile,
                                   const void* pixel);
    void ToPixel(const PixelFormat& format, const CMM::cProfile::ptr_t& pixelProfile, void* pixel,
                 const CMM::TransformOptions& options) const;
    void ConvertTo(ColorExchange& target) const;
    QColor ToQColor(const CMM::cProfile::ptr_t& displayProfile = CMM::cProfile::ptr_t()) const;
    bool IsEqual(const ColorExchange& other, bool ignoreAlpha = false) const;
    PixelFormat GetPixelFormat() const;
    static int32_t ModelFromSignature(uint32_t signature);
    static ColorExchange Load(const SettingsGroupRO& parent, const QByteArray& name, const ColorExchange& defaultColor);
    void Save(SettingsGroupRW& parent, const QByteArray& name) const;

    // Exchanges everything; the profile references move without count changes.
    void Swap(ColorExchange& other) noexcept;
};

// The carrier is the colour: a drop target reads it through Qt's meta-object
// cast (FromMimeData, or qt_metacast("ColorExchange") for the base), never by
// the format name alone, which another program's drag may offer as bytes.
class DragAndDropColorExchange : public QMimeData, public ColorExchange
{
    Q_OBJECT
public:
    static const char* const kMimeType; // "application/zorpa-color-drag&drop"

    // Copies the colour (one more reference to its profile). Hand the object
    // to a QDrag, which owns it.
    explicit DragAndDropColorExchange(const ColorExchange& color);
    ~DragAndDropColorExchange() override;

    // QMimeData's formats followed by kMimeType.
    QStringList formats() const override;
    // True for exactly kMimeType (case-sensitive), else QMimeData's answer.
    bool hasFormat(const QString& mimeType) const override;

    // The colour a carrier holds; null for any other mime data and for null.
    static const ColorExchange* FromMimeData(const QMimeData* mime);

    const ColorExchange& Color() const { return *this; }
};

} // namespace Zorpa::DataStorage

// The value in variants (metadata colours, the colour widgets' signals).
Q_DECLARE_METATYPE(Zorpa::DataStorage::ColorExchange)
