// The parameter records of the effects and the class-wide table that holds
// them.
//
// Every effect keeps its parameters in one table of FilterParam records in an
// order fixed once: the order of parameter lists, presets, settings and
// widget synchronisation. A record's key is the parameter's one name: the
// object name of the widget that shows it on the effect's page, the name in
// lists, presets and settings.
//
// Ownership: the table is class-wide and reference-counted
// (FilterParamTable::Shared). The first object of an effect class creates
// and fills it; every further object shares it; it goes away with the last
// object. No single destructor frees it, so two objects of one class (the
// plug-in engine and tests make them) live side by side safely.
//
// Widget binding works by object name and kind, never by widget class: see
// FilterWidgets.h for what a widget must offer for each kind.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

// Value kinds of a record. Text holds a composite value as numbers joined by
// ";" (grey mixer, shifter and matrix rows).
enum class ParamKind : int32_t {
    Blank = 0,
    Integer,
    Real,
    Boolean,
    Choice,
    Point,
    Colour,
    Image,
    Text,
};

struct FilterParam
{
    const char* key = nullptr; // static text, never copied
    int32_t intMin = 0;
    int32_t intMax = 0;
    int32_t intStep = 1;
    float realMin = 0.0f;
    float realMax = 0.0f;
    float realStep = 0.01f;
    int32_t percent = 0;
    QStringList items;
    ParamKind kind = ParamKind::Blank;
    // Stored in the record's own type: int (integer, choice), float (real),
    // bool, QPointF, QColor, QImage, QString.
    QVariant defaultValue;
    QVariant currentValue;

    // --- fill operations of the effect constructors
    void InitInt(const char* key, int def, int iMin, int iMax, float rMin, float rMax, bool percent);
    void InitFloat(const char* key, float def, int iMin, int iMax, float rMin, float rMax, bool percent);
    void InitIntStep(const char* key, int def, int iMin, int iMax, int step, bool percent);
    void InitBool(const char* key, bool def, int iMin = 0, int iMax = 0, float rMin = 0, float rMax = 0,
                  bool percent = false);
    void InitColor(const char* key, const QColor& def, int iMin = 0, int iMax = 0, float rMin = 0, float rMax = 0,
                   bool percent = false);
    // A choice: an integer item index with its item names in display order.
    void InitChoice(const char* key, int def, const QStringList& items);
    void InitPoint(const char* key, const QPointF& def);
    void InitImage(const char* key, const QImage& def = QImage());
    void InitText(const char* key, const QString& def);
    static void Assign(FilterParam& target, const FilterParam& source) { target = source; }

    // --- typed reads of the current value
    int Int() const { return currentValue.toInt(); }
    float Real() const { return currentValue.value<float>(); }
    bool Bool() const { return currentValue.toBool(); }
    QPointF Point() const { return currentValue.toPointF(); }
    QColor Color() const { return currentValue.value<QColor>(); }
    QImage Image() const { return currentValue.value<QImage>(); }
    QString Text() const { return currentValue.toString(); }

    // Stores v converted to the record's type (a failed conversion stores
    // zero: 0, false, (0, 0), a null image, an invalid colour, ""), within
    // the record's range (see Bounded).
    void SetCurrent(const QVariant& v);
    // v (of the record's type) within the record's range: integers and
    // reals clamped to [min, max] when the record has a range, a choice to
    // its items; a NaN real, a point with a coordinate that is no finite
    // number and an invalid colour give the default.
    QVariant Bounded(const QVariant& v) const;
    void ResetToDefault() { currentValue = defaultValue; }

    // --- per-kind list operations
    // The key and the current value as its list type (a real as double).
    void AppendTo(QStringList& names, QVariantList& values) const;
    // The first entry of names equal to the key (exact, case-sensitive);
    // none leaves the record as it is.
    void ReadFrom(const QStringList& names, const QVariantList& values);
    // The list value of the current value.
    QVariant ListValue() const;

    // --- widgets (FilterWidgets.cpp)
    // The first descendant of page named key whose kind suits the record; null
    // when there is none (never an error).
    QWidget* FindWidget(QWidget* page) const;
    // Numeric and range-pair records: range (intMin, intMax, realMin,
    // realMax) and the "%" suffix of percent records.
    void SetupWidget(QWidget* page) const;
    // Choice records: not editable, items of the list with their index as data.
    void FillItems(QWidget* page) const;
    // Choice records: item texts translated in context "ComboBoxes".
    void SetItemTexts(QWidget* page) const;
    // toWidget: current value into the widget with its signals blocked;
    // otherwise the widget's value into the current value.
    void SyncWidget(QWidget* page, bool toWidget);

    // Mapping of a numeric row: position p of integer range [a, b] stands for
    // r0 + (r1 - r0) (p - a) / (b - a); without a real scale (r0 == r1) the
    // real value is 0 and a real v sets position round(v).
    int PositionOfReal(double v) const;
    double RealOfPosition(int p) const;
};

// One effect class's records. Copies are private tables (runs with lists).
class FilterParamTable
{
public:
    using ptr_t = std::shared_ptr<FilterParamTable>;

    FilterParamTable() = default;
    explicit FilterParamTable(int count) : records(size_t(count)) {}

    int Count() const { return int(records.size()); }
    FilterParam& operator[](int i) { return records[size_t(i)]; }
    const FilterParam& operator[](int i) const { return records[size_t(i)]; }
    // The record of that key, or null.
    FilterParam* Find(const char* key);
    const FilterParam* Find(const char* key) const;
    int IndexOf(const char* key) const;

    // Generic slot bodies (table order).
    void GetParams(QStringList& names, QVariantList& values) const;
    void SetParams(const QStringList& names, const QVariantList& values);
    void ResetToDefaults();
    void InitUi(QWidget* container) const;
    void FindUi(QWidget* container) const;
    void SyncUi(QWidget* page, bool toWidget);
    // The list choices' texts in the current language (after a switch).
    void RetranslateItems(QWidget* container) const;

    // The class-wide table of the class identified by tag: made with fill on
    // first use and kept while any holder keeps its reference. Thread-safe.
    template <class Tag>
    static ptr_t Shared(const std::function<void(FilterParamTable&)>& fill)
    {
        static std::weak_ptr<FilterParamTable> slot;
        return SharedSlot(slot, fill);
    }

    std::vector<FilterParam> records;

private:
    static ptr_t SharedSlot(std::weak_ptr<FilterParamTable>& slot, const std::function<void(FilterParamTable&)>& fill);
};

// A colour in the preset texts' form "R/G/B" or "R/G/B/A" (each 0..255, alpha
// 255 when left out); an invalid colour for any other text.
QColor ColourFromRgbaText(const QString& text);
