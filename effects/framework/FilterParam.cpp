// Records, their fill operations and the list operations of the tables.
#include "effects/framework/FilterParam.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>

namespace {

// Gives the storage type that SetCurrent converts to. Integer and Choice both store an int; Blank
// gives UnknownType, on which SetCurrent leaves the record alone.
int MetaTypeOfKind(ParamKind kind)
{
    switch (kind) {
    case ParamKind::Integer:
    case ParamKind::Choice: return QMetaType::Int;
    case ParamKind::Real: return QMetaType::Float;
    case ParamKind::Boolean: return QMetaType::Bool;
    case ParamKind::Point: return QMetaType::QPointF;
    case ParamKind::Colour: return QMetaType::QColor;
    case ParamKind::Image: return QMetaType::QImage;
    case ParamKind::Text: return QMetaType::QString;
    case ParamKind::Blank: break;
    }
    return QMetaType::UnknownType;
}

QVariant ZeroOfKind(ParamKind kind)
{
    switch (kind) {
    case ParamKind::Integer:
    case ParamKind::Choice: return QVariant(int(0));
    case ParamKind::Real: return QVariant::fromValue(0.0f);
    case ParamKind::Boolean: return QVariant(false);
    case ParamKind::Point: return QVariant(QPointF(0, 0));
    case ParamKind::Colour: return QVariant::fromValue(QColor());
    case ParamKind::Image: return QVariant::fromValue(QImage());
    case ParamKind::Text: return QVariant(QString());
    case ParamKind::Blank: break;
    }
    return QVariant();
}

void InitCommon(FilterParam& p, const char* key, ParamKind kind, int iMin, int iMax, float rMin, float rMax,
                bool percent)
{
    p.key = key;
    p.kind = kind;
    p.intMin = iMin;
    p.intMax = iMax;
    // Two zero real limits mean that no separate real scale was given. The integer range is then
    // copied, so a real record with 0..100 is clamped to 0..100 and its widget positions equal its
    // values.
    if (rMin == 0.0f && rMax == 0.0f) {
        p.realMin = float(iMin);
        p.realMax = float(iMax);
    } else {
        p.realMin = rMin;
        p.realMax = rMax;
    }
    p.percent = percent ? 1 : 0;
    p.items.clear();
}

} // namespace

void FilterParam::InitInt(const char* k, int def, int iMin, int iMax, float rMin, float rMax, bool pc)
{
    InitCommon(*this, k, ParamKind::Integer, iMin, iMax, rMin, rMax, pc);
    defaultValue = currentValue = QVariant(def);
}

void FilterParam::InitFloat(const char* k, float def, int iMin, int iMax, float rMin, float rMax, bool pc)
{
    InitCommon(*this, k, ParamKind::Real, iMin, iMax, rMin, rMax, pc);
    defaultValue = currentValue = QVariant::fromValue(def);
}

void FilterParam::InitIntStep(const char* k, int def, int iMin, int iMax, int step, bool pc)
{
    // Sets the fields itself because InitCommon takes no step. The real limits and step mirror the
    // integer ones, so positions and values map one to one.
    key = k;
    kind = ParamKind::Integer;
    intMin = iMin;
    intMax = iMax;
    intStep = step;
    realMin = float(iMin);
    realMax = float(iMax);
    realStep = float(step);
    percent = pc ? 1 : 0;
    items.clear();
    defaultValue = currentValue = QVariant(def);
}

void FilterParam::InitBool(const char* k, bool def, int iMin, int iMax, float rMin, float rMax, bool pc)
{
    InitCommon(*this, k, ParamKind::Boolean, iMin, iMax, rMin, rMax, pc);
    defaultValue = currentValue = QVariant(def);
}

void FilterParam::InitColor(const char* k, const QColor& def, int iMin, int iMax, float rMin, float rMax, bool pc)
{
    InitCommon(*this, k, ParamKind::Colour, iMin, iMax, rMin, rMax, pc);
    defaultValue = currentValue = QVariant::fromValue(def);
}

void FilterParam::InitChoice(const char* k, int def, const QStringList& names)
{
    // The zero range is no limit here: Bounded takes a choice's limits from the number of items.
    // The names must be assigned after InitCommon, which clears the list.
    InitCommon(*this, k, ParamKind::Choice, 0, 0, 0, 0, false);
    items = names;
    defaultValue = currentValue = QVariant(def);
}

void FilterParam::InitPoint(const char* k, const QPointF& def)
{
    // Range, step, percent and items are not touched; they keep what the record held before, which
    // is zeros and an empty list only in a fresh record.
    key = k;
    kind = ParamKind::Point;
    defaultValue = currentValue = QVariant(def);
}

void FilterParam::InitImage(const char* k, const QImage& def)
{
    key = k;
    kind = ParamKind::Image;
    defaultValue = currentValue = QVariant::fromValue(def);
}

void FilterParam::InitText(const char* k, const QString& def)
{
    key = k;
    kind = ParamKind::Text;
    defaultValue = currentValue = QVariant(def);
}

void FilterParam::SetCurrent(const QVariant& in)
{
    const int target = MetaTypeOfKind(kind);
    if (target == QMetaType::UnknownType)
        return;
    QVariant v = in;
    if ((kind == ParamKind::Integer || kind == ParamKind::Choice) && v.isValid() && v.userType() != target) {
        // A number beyond the int range would not convert: it is brought to
        // the range first (a NaN stands for no value: the default).
        bool number = false;
        // Going through double also lets text such as "0.5" reach an integer record, since text
        // with a fraction does not convert to int directly. An input of 3e9 becomes INT_MAX here
        // and is then cut to the record's own range by Bounded.
        const double d = v.toDouble(&number);
        if (number && std::isnan(d)) {
            currentValue = defaultValue;
            return;
        }
        if (number)
            v = QVariant(std::clamp(d, double(INT_MIN), double(INT_MAX)));
    }
    if (v.userType() != target) {
        // QVariant's conversion succeeds for strings such as "0.5" and fails
        // (with false) for text that is no number: the record then holds zero.
        if (!v.isValid() || !v.convert(target))
            v = ZeroOfKind(kind);
    }
    currentValue = Bounded(v);
}

QVariant FilterParam::Bounded(const QVariant& v) const
{
    // Every way a value comes in (widgets, parameter lists, presets, batch
    // and command-line settings) ends here: numbers beyond the record's
    // range act as its nearest end, values that are no number as the
    // default, and a choice stays within its items.
    switch (kind) {
    case ParamKind::Integer:
        // Equal ends mean no range. The min and max calls put reversed ends in order, because
        // std::clamp is undefined when its low end exceeds its high end: with ends 10 and -10, 15
        // gives 10.
        if (intMin != intMax)
            return QVariant(std::clamp(v.toInt(), std::min(intMin, intMax), std::max(intMin, intMax)));
        return v;
    case ParamKind::Choice:
        // With no items the upper limit would be -1, below the lower one, so the index passes
        // unchanged. With three items, 7 becomes 2 and -1 becomes 0.
        if (!items.isEmpty())
            return QVariant(std::clamp(v.toInt(), 0, int(items.size()) - 1));
        return v;
    case ParamKind::Real: {
        // NaN has to be caught before the clamp, which would hand it through since every
        // comparison with it is false. Infinity goes to the nearest end when there is a range and
        // to the default when there is none.
        const float f = v.value<float>();
        if (std::isnan(f))
            return defaultValue;
        if (realMin != realMax)
            return QVariant::fromValue(std::clamp(f, std::min(realMin, realMax), std::max(realMin, realMax)));
        return std::isfinite(f) ? v : defaultValue;
    }
    case ParamKind::Point: {
        const QPointF p = v.toPointF();
        return std::isfinite(p.x()) && std::isfinite(p.y()) ? v : defaultValue;
    }
    case ParamKind::Colour: return v.value<QColor>().isValid() ? v : defaultValue;
    default: return v;
    }
}

// A real leaves as double, so 0.1f shows up as 0.10000000149. SetCurrent narrows it back to the
// same float, so a round trip through a list loses nothing.
QVariant FilterParam::ListValue() const
{
    if (kind == ParamKind::Real)
        return QVariant(double(Real()));
    return currentValue;
}

void FilterParam::AppendTo(QStringList& names, QVariantList& values) const
{
    names.append(QString::fromLatin1(key));
    values.append(ListValue());
}

void FilterParam::ReadFrom(const QStringList& names, const QVariantList& values)
{
    if (!key)
        return;
    // When a name occurs twice the first one counts. A name whose index lies beyond a shorter
    // value list is treated as absent, and the record keeps its value.
    const int i = names.indexOf(QString::fromLatin1(key));
    if (i < 0 || i >= values.size())
        return;
    SetCurrent(values.at(i));
}

int FilterParam::PositionOfReal(double v) const
{
    if (realMin == realMax || intMin == intMax)
        return int(std::floor(v + 0.5));
    // Example: positions 10..110 for reals 0..2. The value 0.5 gives 0.5 * 100 / 2 = 25, plus 10
    // is position 35; RealOfPosition(35) returns 0.5. The value is not clamped, so 3 gives 160.
    // Adding 0.5 before floor rounds halves upwards, for negative numbers too.
    const double p = (v - double(realMin)) * double(intMax - intMin) / (double(realMax) - double(realMin));
    return int(std::floor(p + 0.5)) + intMin;
}

double FilterParam::RealOfPosition(int p) const
{
    if (realMin == realMax || intMin == intMax)
        return 0.0;
    return double(realMin) + (double(realMax) - double(realMin)) * double(p - intMin) / double(intMax - intMin);
}

// The pointer leads into the records vector and is valid only until that vector grows or is
// destroyed.
FilterParam* FilterParamTable::Find(const char* k)
{
    const int i = IndexOf(k);
    return i < 0 ? nullptr : &records[size_t(i)];
}

const FilterParam* FilterParamTable::Find(const char* k) const
{
    const int i = IndexOf(k);
    return i < 0 ? nullptr : &records[size_t(i)];
}

int FilterParamTable::IndexOf(const char* k) const
{
    // Compares the text of the keys, not their addresses. Records without a key are passed over,
    // and the first match in table order wins.
    if (!k)
        return -1;
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].key && qstrcmp(records[i].key, k) == 0)
            return int(i);
    return -1;
}

void FilterParamTable::GetParams(QStringList& names, QVariantList& values) const
{
    names.clear();
    values.clear();
    for (const FilterParam& p : records)
        if (p.key)
            p.AppendTo(names, values);
}

// Walks the records, not the list: names that no record has are ignored, and records the list does
// not mention keep their current value. A partial list therefore changes only what it names; call
// ResetToDefaults first for a full replacement.
void FilterParamTable::SetParams(const QStringList& names, const QVariantList& values)
{
    for (FilterParam& p : records)
        p.ReadFrom(names, values);
}

void FilterParamTable::ResetToDefaults()
{
    for (FilterParam& p : records)
        p.ResetToDefault();
}

void FilterParamTable::InitUi(QWidget* container) const
{
    for (const FilterParam& p : records) {
        if (p.kind == ParamKind::Choice)
            p.FillItems(container);
        else
            p.SetupWidget(container); // ranges; a no-op for kinds without one
    }
}

void FilterParamTable::FindUi(QWidget* container) const
{
    for (const FilterParam& p : records) {
        p.FindWidget(container);
        if (p.kind == ParamKind::Choice)
            p.SetItemTexts(container);
    }
}

void FilterParamTable::RetranslateItems(QWidget* container) const
{
    for (const FilterParam& p : records)
        p.SetItemTexts(container);
}

void FilterParamTable::SyncUi(QWidget* page, bool toWidget)
{
    for (FilterParam& p : records)
        p.SyncWidget(page, toWidget);
}

FilterParamTable::ptr_t FilterParamTable::SharedSlot(std::weak_ptr<FilterParamTable>& slot,
                                                     const std::function<void(FilterParamTable&)>& fill)
{
    // One mutex serves the slots of all classes and is held while fill runs. As std::mutex is not
    // recursive, fill must not ask for a shared table itself. The lock covers finding and creating
    // the table, not later access to its records.
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    ptr_t table = slot.lock();
    if (!table) {
        table = std::make_shared<FilterParamTable>();
        if (fill)
            fill(*table);
        // The slot holds only a weak reference, so the returned pointer is what keeps the table
        // alive. Once the last holder lets go, the next call builds and fills a new table, and
        // changed current values are gone.
        slot = table;
    }
    return table;
}

QColor ColourFromRgbaText(const QString& text)
{
    // Empty parts are dropped before counting, so doubled or trailing slashes do no harm:
    // "255//128/0/" still reads as three numbers.
    const QStringList parts = text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() != 3 && parts.size() != 4)
        return QColor();
    // Alpha is preset to 255 and overwritten only by a fourth part: "255/128/0" gives an opaque
    // colour, "255/128/0/64" one with alpha 64. A single part such as "256" or "x" makes the whole
    // result invalid.
    int c[4] = {0, 0, 0, 255};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        c[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || c[i] < 0 || c[i] > 255)
            return QColor();
    }
    return QColor(c[0], c[1], c[2], c[3]);
}
