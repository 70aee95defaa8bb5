// Fuzz entry of the effects' parameter lists: the bytes choose an effect, a
// small picture (its size, model, sample type and alpha) and one raw value
// per record of the effect's table, any bit pattern included (NaN and
// infinite reals, huge and negative integers, null and tiny images). The run
// goes the batch way; it may succeed or fail, but must end without a crash,
// a hang or a sanitizer report.
#include "cmm/Converter.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"
#include "effects/support/BatchRun.h"
#include "effects/support/DataUtils.h"

#include <QColor>
#include <QImage>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

class Bytes
{
public:
    Bytes(const uint8_t* d, size_t n) : data(d), size(n) {}
    uint8_t U8() { return pos < size ? data[pos++] : 0; }
    uint32_t U32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | U8();
        return v;
    }
    float F32()
    {
        const uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }

private:
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

// A value of the record's kind: half the time within the record's ranges,
// otherwise any bit pattern.
QVariant ValueFor(const FilterParam& p, Bytes& in)
{
    const bool raw = in.U8() & 1;
    const uint32_t u = in.U32();
    const int span = p.intMax - p.intMin;
    switch (p.kind) {
    case ParamKind::Integer:
    case ParamKind::Choice:
        if (!raw && span > 0)
            return QVariant(p.intMin + int(u % uint32_t(span + 1)));
        return QVariant(int32_t(u));
    case ParamKind::Real: {
        if (!raw)
            return QVariant(double(p.realMin) + double(p.realMax - p.realMin) * double(u % 1001u) / 1000.0);
        float f;
        std::memcpy(&f, &u, 4);
        return QVariant(double(f));
    }
    case ParamKind::Boolean: return QVariant(bool(u & 1));
    case ParamKind::Point:
        return raw ? QVariant(QPointF(in.F32(), in.F32()))
                   : QVariant(QPointF((int(u % 201u) - 100) / 100.0, (int((u >> 8) % 201u) - 100) / 100.0));
    case ParamKind::Colour: return QVariant::fromValue(QColor::fromRgba(u));
    case ParamKind::Image: {
        if (u % 5u == 0)
            return QVariant::fromValue(QImage());
        QImage img(1 + int(u % 97u), 1 + int((u >> 8) % 23u), QImage::Format_ARGB32);
        img.fill(QColor::fromRgba(in.U32()));
        img.setPixel(0, 0, in.U32());
        return QVariant::fromValue(img);
    }
    case ParamKind::Text: {
        QStringList parts;
        const int n = int(u % 9u);
        for (int i = 0; i < n; ++i)
            parts << QString::number(double(in.F32()), 'g', 6);
        return QVariant(parts.join(';'));
    }
    case ParamKind::Blank: break;
    }
    return QVariant();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool once = [] {
        Zorpa::CMM::InstallProcessingFactory();
        return true;
    }();
    (void)once;
    Bytes in(data, size);
    // The first byte names the type id, so an input keeps its effect as more
    // effects are built; inputs for effects not built yet do nothing.
    std::unique_ptr<filterBase> effect(CreateNamedFilter(1 + in.U8() % 24));
    if (!effect)
        return 0;
    // Up to 72 pixels a side: past one 64-pixel tile, small enough that an
    // effect with extreme values still ends in milliseconds.
    const int w = 1 + in.U8() % 72, h = 1 + in.U8() % 72;
    static const uint32_t models[] = {Zorpa::DataStorage::kColorsRGB,  Zorpa::DataStorage::kMaskRGB,
                                      Zorpa::DataStorage::kColorsGray, Zorpa::DataStorage::kMaskGray,
                                      Zorpa::DataStorage::kColorsCMYK, Zorpa::DataStorage::kMaskCMYK,
                                      Zorpa::DataStorage::kColorsLab,  Zorpa::DataStorage::kMaskLab};
    static const int types3[] = {-1, -2, -3};
    const uint32_t model = models[in.U8() % 8];
    const int type = types3[in.U8() % 3];
    Zorpa::DataStorage::PixelPlane plane(model, type, QSize(w, h));
    {
        // Some content: a byte ramp read through the 8-bit B, G, R, A layout
        // where the model is RGB, else left at zero.
        std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
        const uint8_t step = in.U8();
        for (size_t i = 0; i < px.size(); ++i)
            px[i] = uint8_t(i * step + i / 4);
        if (model & 0x1cu)
            Zorpa::DataStorage::setPlaneData(plane, plane.Bounds(), px.data(), 0,
                                             Zorpa::DataStorage::PixelFormat::Bgra8());
    }
    QStringList names;
    QVariantList values;
    const FilterParamTable& table = effect->Params();
    for (int i = 0; i < table.Count(); ++i) {
        if (!table[i].key || !(in.U8() & 1))
            continue; // absent: the default
        names << QString::fromLatin1(table[i].key);
        values << ValueFor(table[i], in);
    }
    DataUtils utils;
    std::unique_ptr<filterBase> classic(CreateNamedFilter(1));
    const bool ok = RunFilterBatch(*effect, plane, names, values, nullptr, &utils, classic.get());
    // ZORPA_FUZZ_VERBOSE=1 tells which effect ran on what and how it ended.
    if (qEnvironmentVariableIntValue("ZORPA_FUZZ_VERBOSE") == 1)
        std::fprintf(stderr, "%s %dx%d model %x type %d keys %d: %s\n", qPrintable(effect->idName), w, h,
                     unsigned(model), type, int(names.size()), ok ? "ok" : "failed");
    return 0;
}
