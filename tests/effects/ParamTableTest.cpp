// Parameter records: fill operations, list conversions, the class-wide table
// shared by every object of a class, and the binding to pages built here
// (widgets found by object name and kind, whatever their class).
#include "effects/framework/FilterParam.h"
#include "effects/framework/FilterWidgets.h"
#include "effects/group1/f00_Frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <memory>

namespace {

// Widgets of other libraries, as the binding sees them: a point, a colour and
// an image held as properties, and a text row with invokable accessors.
class PointWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QPointF value READ value WRITE setValue NOTIFY changed)
public:
    QPointF value() const { return v; }
    // Emits changed on each call, even when the value is the same. A test that counts this signal
    // therefore notices any write made with signals unblocked, not just writes that alter the
    // point.
    void setValue(const QPointF& p)
    {
        v = p;
        emit changed();
    }
signals:
    void changed();

private:
    QPointF v;
};

class ColourWidget : public QWidget
{
    Q_OBJECT
public:
    // Colour has no property here. It is reached by name through the meta-object, color() as an
    // invokable and setColor() as a slot, so renaming either one breaks the binding without a
    // compile error.
    Q_INVOKABLE QColor color() const { return c; }
public slots:
    void setColor(const QColor& col)
    {
        c = col;
        emit changed();
    }
signals:
    void changed();

private:
    QColor c;
};

class ImageWidget : public QWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE QImage image() const { return img; }
public slots:
    // Takes two arguments, unlike the other setters, and keeps both in public fields so that the
    // binding test can check the image and the file text that came with it.
    void setImage(const QImage& i, const QString& file)
    {
        img = i;
        fileText = file;
    }

public:
    QImage img;
    QString fileText;
};

// Holds its text as a property without a NOTIFY signal, so nothing announces an edit and the table
// learns of it when SyncUi reads the page.
class TextWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString valueText READ valueText WRITE setValueText)
public:
    QString valueText() const { return t; }
    void setValueText(const QString& s) { t = s; }

private:
    QString t;
};

// A table of every kind.
enum { kInt, kReal, kBool, kChoice, kPoint, kColour, kImage, kText, kGroup, kCount };

// Fills the table so that each enumerator is the index of its record. GetParams returns its lists
// in the same order, which lets the tests index values with kInt, kReal and so on. A new kind
// needs its enumerator before kCount and its Init call here.
void FillAllKinds(FilterParamTable& t)
{
    // The records must exist before the lines below index them.
    t.records.resize(kCount);
    // Both real ends are 0, so the real range is taken from the integer one, -50 to 50.
    t[kInt].InitInt("tInt", 7, -50, 50, 0, 0, false);
    // Widget positions 0 to 200 stand for reals 0 to 2, so the default 1.0 shows as 100 and 1.5 as
    // 150.
    t[kReal].InitFloat("tReal", 1.0f, 0, 200, 0.0f, 2.0f, true);
    t[kBool].InitBool("tBool", true);
    // The default is index 1, "Second"; the three items limit the value to 0 to 2.
    t[kChoice].InitChoice("tChoice", 1, {"First", "Second", "Third"});
    t[kPoint].InitPoint("tPoint", QPointF(-0.55, 0.25));
    t[kColour].InitColor("tColour", QColor(10, 20, 30));
    t[kImage].InitImage("tImage");
    t[kText].InitText("tText", "0.5;1;2");
    t[kGroup].InitBool("tGroup", false);
}

// A page with one widget for each record of FillAllKinds, matched by object name. All of them
// descend from root, which destroys them with the page; the pointers here own nothing.
struct Page
{
    QWidget root;
    QLabel* decoy;
    QSpinBox* intBox;
    QSpinBox* realBox;
    QToolButton* boolButton;
    QComboBox* combo;
    PointWidget* point;
    ColourWidget* colour;
    ImageWidget* image;
    TextWidget* text;
    QGroupBox* group;

    Page()
    {
        root.setObjectName("page_Test");
        auto* inner = new QWidget(&root); // bound through nesting
        auto* layout = new QVBoxLayout(inner);
        // Created before intBox, so a search by name alone would meet the label first.
        decoy = new QLabel(inner); // same name, a kind that shows no integer
        decoy->setObjectName("tInt");
        layout->addWidget(decoy);
        intBox = new QSpinBox(inner);
        intBox->setObjectName("tInt");
        realBox = new QSpinBox(inner);
        realBox->setObjectName("tReal");
        boolButton = new QToolButton(inner);
        // A tool button that is not checkable ignores setChecked, and the boolean could not be
        // shown.
        boolButton->setCheckable(true);
        boolButton->setObjectName("tBool");
        combo = new QComboBox(inner);
        combo->setObjectName("tChoice");
        // Created without a parent because the class declares no constructor that takes one;
        // setParent then hands ownership to inner.
        point = new PointWidget;
        point->setParent(inner);
        point->setObjectName("tPoint");
        colour = new ColourWidget;
        colour->setParent(inner);
        colour->setObjectName("tColour");
        image = new ImageWidget;
        image->setParent(inner);
        image->setObjectName("tImage");
        text = new TextWidget;
        text->setParent(inner);
        text->setObjectName("tText");
        group = new QGroupBox(inner);
        // Qt checks a group box when it becomes checkable, so the unchecked state expected after a
        // sync has to come from the record's default, false.
        group->setCheckable(true);
        group->setObjectName("tGroup");
    }
};

} // namespace

TEST(FilterParam, FillOperations)
{
    FilterParam p;
    p.InitInt("a", 5, -50, 50, 0, 0, false);
    // With real ends of 0 and 0 the integer limits are copied to the real ones. The later
    // InitFloat call on the same record must replace them.
    EXPECT_EQ(p.realMin, -50.0f);
    EXPECT_EQ(p.realMax, 50.0f);
    EXPECT_EQ(p.intStep, 1);
    EXPECT_FLOAT_EQ(p.realStep, 0.01f);
    p.InitFloat("b", 1.0f, 0, 200, 0.0f, 2.0f, true);
    EXPECT_EQ(p.realMin, 0.0f);
    EXPECT_EQ(p.realMax, 2.0f);
    EXPECT_EQ(p.percent, 1);
    FilterParam s;
    s.InitIntStep("c", 10, 0, 100, 5, false);
    // A given step serves for the integer and the real step alike, whereas InitInt leaves them at
    // 1 and 0.01.
    EXPECT_EQ(s.intStep, 5);
    EXPECT_EQ(s.realStep, 5.0f);
    EXPECT_EQ(s.realMax, 100.0f);
    FilterParam b;
    b.InitBool("d", true);
    EXPECT_EQ(b.intMin, 0);
    EXPECT_EQ(b.intMax, 0);
    EXPECT_EQ(b.realMax, 0.0f);
}

TEST(FilterParam, ListValuesAndConversions)
{
    struct Case
    {
        int record;
        QVariant in;
        QVariant expected;
    };
    const QImage img(4, 4, QImage::Format_ARGB32);
    // Text that does not parse becomes 0 and not the default: "x" gives 0 for tInt although its
    // default is 7. A string is not parsed as a point either, so "1;2" gives (0, 0), while a
    // colour name such as "#ff0000" is understood.
    const Case cases[] = {
        {kReal, QVariant(QStringLiteral("0.5")), QVariant(0.5)},
        {kReal, QVariant(QStringLiteral("letters")), QVariant(0.0)},
        {kReal, QVariant(2), QVariant(2.0)},
        {kInt, QVariant(QStringLiteral("12")), QVariant(12)},
        {kInt, QVariant(QStringLiteral("x")), QVariant(0)},
        {kBool, QVariant(0), QVariant(false)},
        {kBool, QVariant(QStringLiteral("true")), QVariant(true)},
        {kChoice, QVariant(2.0), QVariant(2)},
        {kPoint, QVariant(QStringLiteral("1;2")), QVariant(QPointF(0, 0))},
        {kPoint, QVariant(QPointF(0.5, -1)), QVariant(QPointF(0.5, -1))},
        {kColour, QVariant(QStringLiteral("#ff0000")), QVariant::fromValue(QColor(255, 0, 0))},
        {kText, QVariant(3), QVariant(QStringLiteral("3"))},
    };
    for (const Case& c : cases) {
        // A new table for each case, so no value carries over from the one before.
        FilterParamTable t;
        FillAllKinds(t);
        const QString key = QString::fromLatin1(t[c.record].key);
        t.SetParams({key}, {c.in});
        QStringList names;
        QVariantList values;
        t.GetParams(names, values);
        // GetParams lists every record, including those SetParams did not name; the index used
        // below relies on that.
        ASSERT_EQ(names.size(), kCount);
        EXPECT_EQ(values[c.record], c.expected) << qPrintable(key) << " " << qPrintable(c.in.toString());
        if (c.record == kReal) {
            // QVariant compares numbers across types, so an integer 2 would pass as equal to 2.0.
            // The stored type needs its own check.
            EXPECT_EQ(values[c.record].userType(), QMetaType::Double);
        }
    }
    // An image that is no image becomes a null image.
    FilterParamTable t;
    FillAllKinds(t);
    t.SetParams({"tImage"}, {QVariant(5)});
    EXPECT_TRUE(t[kImage].Image().isNull());
    t.SetParams({"tImage"}, {QVariant::fromValue(img)});
    EXPECT_EQ(t[kImage].Image().size(), QSize(4, 4));
}

// Every way in (lists from the command line, batch, presets, widgets) keeps
// a value within its record: numbers beyond the range act as its nearest
// end (a hue delta of 2^31 made Stripes run for ever), values that are no
// number give the default, a choice stays among its items.
TEST(FilterParam, EveryValueStaysWithinItsRecord)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Case
    {
        int record;
        QVariant in;
        QVariant expected;
    };
    // The large integers have to be limited before they are narrowed: 2^40 cut to 32 bits is 0,
    // which lies inside -50 to 50 and would pass unnoticed, while the nearest end is 50. An
    // infinity acts as an end of the range, but NaN has no nearest end and gives the default.
    // Fractions round, 12.6 to 13. A point with one coordinate that is not finite is replaced
    // whole, yet (4, -4) stays, as points have no range. The smallest int is written as a
    // difference because its digits alone do not fit an int.
    const Case cases[] = {
        {kInt, QVariant(51), QVariant(50)},
        {kInt, QVariant(-2147483647 - 1), QVariant(-50)},
        {kInt, QVariant(2147483648.0), QVariant(50)},
        {kInt, QVariant(QStringLiteral("2147483648")), QVariant(50)},
        {kInt, QVariant(QStringLiteral("-1e12")), QVariant(-50)},
        {kInt, QVariant(qlonglong(1) << 40), QVariant(50)},
        {kInt, QVariant(QStringLiteral("nan")), QVariant(7)},
        {kInt, QVariant(nan), QVariant(7)},
        {kInt, QVariant(-inf), QVariant(-50)},
        {kInt, QVariant(12.6), QVariant(13)},
        {kReal, QVariant(1e9), QVariant(2.0)},
        {kReal, QVariant(1e300), QVariant(2.0)},
        {kReal, QVariant(-inf), QVariant(0.0)},
        {kReal, QVariant(QStringLiteral("inf")), QVariant(2.0)},
        {kReal, QVariant(nan), QVariant(1.0)},
        {kReal, QVariant(QStringLiteral("nan")), QVariant(1.0)},
        {kReal, QVariant(1.5), QVariant(1.5)},
        {kChoice, QVariant(7), QVariant(2)},
        {kChoice, QVariant(-3), QVariant(0)},
        {kChoice, QVariant(nan), QVariant(1)},
        {kPoint, QVariant(QPointF(nan, 1)), QVariant(QPointF(-0.55, 0.25))},
        {kPoint, QVariant(QPointF(0, inf)), QVariant(QPointF(-0.55, 0.25))},
        {kPoint, QVariant(QPointF(4, -4)), QVariant(QPointF(4, -4))},
        {kColour, QVariant::fromValue(QColor()), QVariant::fromValue(QColor(10, 20, 30))},
        {kColour, QVariant(QStringLiteral("no colour")), QVariant::fromValue(QColor(10, 20, 30))},
    };
    for (const Case& c : cases) {
        FilterParamTable t;
        FillAllKinds(t);
        const QString key = QString::fromLatin1(t[c.record].key);
        t.SetParams({key}, {c.in});
        QStringList names;
        QVariantList values;
        t.GetParams(names, values);
        EXPECT_EQ(values[c.record], c.expected) << qPrintable(key) << " " << qPrintable(c.in.toString());
    }
    // A record without a range keeps any finite number.
    FilterParam open;
    // Limits of 0 and 0 mean no range. Taken literally they would force every value to 0.
    open.InitFloat("open", 0.5f, 0, 0, 0.0f, 0.0f, false);
    open.SetCurrent(1e6);
    EXPECT_EQ(open.Real(), 1e6f);
    // Without a range there is no end for infinity to act as, so the default comes back.
    open.SetCurrent(inf);
    EXPECT_EQ(open.Real(), 0.5f);
}

TEST(FilterParam, SetParamsKeepsAbsentKeysAndTakesTheFirstDuplicate)
{
    FilterParamTable t;
    FillAllKinds(t);
    // Differs from the default 7, so a reset of absent keys would show.
    t[kInt].SetCurrent(33);
    t.SetParams({"tReal", "tReal", "unknown"}, {QVariant(0.25), QVariant(1.75), QVariant(1)});
    EXPECT_EQ(t[kInt].Int(), 33); // absent: not the default
    EXPECT_FLOAT_EQ(t[kReal].Real(), 0.25f);
    // Names longer than values: the extra name is ignored, nothing crashes.
    t.SetParams({"tInt"}, {});
    EXPECT_EQ(t[kInt].Int(), 33);
    t.ResetToDefaults();
    EXPECT_EQ(t[kInt].Int(), 7);
}

TEST(FilterParam, GetSetRoundTripKeepsEveryKind)
{
    FilterParamTable a;
    FillAllKinds(a);
    QImage img(3, 2, QImage::Format_ARGB32);
    img.fill(qRgba(1, 2, 3, 4));
    img.setText("Url", "osfile:///x.png");
    a[kImage].SetCurrent(QVariant::fromValue(img));
    a[kPoint].SetCurrent(QPointF(0.123456789, -0.9));
    a[kReal].SetCurrent(0.37);
    QStringList names;
    QVariantList values;
    a.GetParams(names, values);
    FilterParamTable b;
    // Starts from the defaults, so the changed image, point and real can match only if the lists
    // carried them over.
    FillAllKinds(b);
    b.SetParams(names, values);
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(b[i].currentValue, a[i].currentValue) << a[i].key;
    // Image comparison looks at the pixels and not at the text entries, so the text is checked by
    // itself.
    EXPECT_EQ(b[kImage].Image().text("Url"), "osfile:///x.png");
}

// Two objects of one class share one table; it outlives any one of them.
TEST(FilterParam, ClassWideTableIsOwnedOnce)
{
    auto a = std::make_unique<f00_Frame>();
    auto b = std::make_unique<f00_Frame>();
    EXPECT_EQ(&a->Params(), &b->Params());
    // Written through one object and read through the other after the first is gone. The write
    // goes by index and the read by key, which also ties kSize to "framePanelSize".
    a->Params()[f00_Frame::kSize].SetCurrent(0.75);
    a.reset();
    QStringList names;
    QVariantList values;
    b->GetParams(names, values);
    EXPECT_EQ(values[names.indexOf("framePanelSize")].toDouble(), 0.75);
    // The table goes with its last user, so b must be released before c is made; c would otherwise
    // still see 0.75. The check also needs no other f00_Frame alive at this point.
    b.reset();
    // After the last object the next one starts from the defaults.
    f00_Frame c;
    EXPECT_FLOAT_EQ(c.Params()[f00_Frame::kSize].Real(), 0.4f);
}

TEST(FilterParam, RealPositionMapping)
{
    FilterParam p;
    p.InitFloat("r", 1.0f, 0, 200, 0.0f, 2.0f, true);
    EXPECT_EQ(p.PositionOfReal(1.0), 100);
    // 0.005 of a range of 2 over 200 positions is position 0.5, which rounds to 1.
    EXPECT_EQ(p.PositionOfReal(0.005), 1); // halves up
    EXPECT_DOUBLE_EQ(p.RealOfPosition(150), 1.5);
    FilterParam q;
    // Equal real ends leave a span of zero to divide by. The position is then the rounded value
    // itself, 3.4 to 3, and the way back gives 0.
    q.InitFloat("q", 0.0f, -10, 10, 5.0f, 5.0f, false); // no real scale
    EXPECT_EQ(q.PositionOfReal(3.4), 3);
    EXPECT_EQ(q.RealOfPosition(7), 0.0);
}

TEST(FilterWidgets, BindingByNameAndKind)
{
    FilterParamTable t;
    FillAllKinds(t);
    Page page;
    page.combo->addItems({"form text a", "form text b"});
    t.InitUi(&page.root);
    EXPECT_EQ(page.intBox->minimum(), -50);
    EXPECT_EQ(page.intBox->maximum(), 50);
    EXPECT_EQ(page.realBox->maximum(), 200);
    EXPECT_EQ(page.realBox->suffix(), "%");
    EXPECT_EQ(page.intBox->suffix(), "");
    ASSERT_EQ(page.combo->count(), 3);
    EXPECT_EQ(page.combo->itemText(2), "Third");
    // Each item carries its choice index as data.
    EXPECT_EQ(page.combo->itemData(2).toInt(), 2);
    EXPECT_FALSE(page.combo->isEditable());
    EXPECT_EQ(t[kInt].FindWidget(&page.root), page.intBox);

    QImage img(5, 5, QImage::Format_ARGB32);
    img.fill(Qt::red);
    t[kImage].SetCurrent(QVariant::fromValue(img));
    // The spies are attached before the sync. The point and colour widgets emit on each set, so a
    // write with signals unblocked would be counted even if the value stayed the same.
    QSignalSpy intSpy(page.intBox, qOverload<int>(&QSpinBox::valueChanged));
    QSignalSpy pointSpy(page.point, &PointWidget::changed);
    QSignalSpy comboSpy(page.combo, qOverload<int>(&QComboBox::currentIndexChanged));
    QSignalSpy colourSpy(page.colour, &ColourWidget::changed);
    // True writes the table to the widgets, false reads the widgets back into the table.
    t.SyncUi(&page.root, true);
    EXPECT_EQ(intSpy.count(), 0);
    EXPECT_EQ(pointSpy.count(), 0);
    EXPECT_EQ(comboSpy.count(), 0);
    EXPECT_EQ(colourSpy.count(), 0);
    EXPECT_EQ(page.intBox->value(), 7);
    EXPECT_EQ(page.realBox->value(), 100);
    EXPECT_TRUE(page.boolButton->isChecked());
    EXPECT_EQ(page.combo->currentIndex(), 1);
    EXPECT_EQ(page.point->value(), QPointF(-0.55, 0.25));
    EXPECT_EQ(page.colour->color(), QColor(10, 20, 30));
    EXPECT_EQ(page.image->img.size(), QSize(5, 5));
    EXPECT_TRUE(page.image->fileText.isEmpty());
    EXPECT_EQ(page.text->valueText(), "0.5;1;2");
    EXPECT_FALSE(page.group->isChecked());

    // Mode 1 then mode 2 without user action changes no value.
    QStringList before;
    QVariantList beforeValues;
    t.GetParams(before, beforeValues);
    t.SyncUi(&page.root, false);
    QStringList after;
    QVariantList afterValues;
    t.GetParams(after, afterValues);
    EXPECT_EQ(afterValues, beforeValues);

    // User edits reach the table.
    page.intBox->setValue(-12);
    // Position 25 of 200 over a real range of 0 to 2 is 0.25.
    page.realBox->setValue(25);
    page.boolButton->setChecked(false);
    page.combo->setCurrentIndex(2);
    page.point->setValue(QPointF(0.1, 0.2));
    page.colour->setColor(Qt::green);
    page.text->setValueText("1;2;3");
    page.group->setChecked(true);
    t.SyncUi(&page.root, false);
    EXPECT_EQ(t[kInt].Int(), -12);
    EXPECT_FLOAT_EQ(t[kReal].Real(), 0.25f);
    EXPECT_FALSE(t[kBool].Bool());
    EXPECT_EQ(t[kChoice].Int(), 2);
    EXPECT_EQ(t[kPoint].Point(), QPointF(0.1, 0.2));
    EXPECT_EQ(t[kColour].Color(), QColor(Qt::green));
    EXPECT_EQ(t[kText].Text(), "1;2;3");
    EXPECT_TRUE(t[kGroup].Bool());

    // After a language change the combo gets the item list again, in order.
    page.combo->setItemText(0, "stale");
    // FindUi alone restores the item texts; InitUi is not called again.
    t.FindUi(&page.root);
    EXPECT_EQ(page.combo->itemText(0), "First");
}

// Both widgets have a matching name but a kind that cannot hold the value, and the other records
// have no widget at all. Syncing in both directions must leave the table as it was.
TEST(FilterWidgets, MissingWidgetsAndWrongKindsAreSkipped)
{
    FilterParamTable t;
    FillAllKinds(t);
    QWidget page;
    auto* label = new QLabel(&page);
    label->setObjectName("tInt");
    auto* plain = new QGroupBox(&page); // not checkable: shows no boolean
    plain->setObjectName("tGroup");
    t.InitUi(&page);
    t.SyncUi(&page, true);
    t.SyncUi(&page, false);
    EXPECT_EQ(t[kInt].Int(), 7);
    EXPECT_EQ(t[kInt].FindWidget(&page), nullptr);
    EXPECT_EQ(t[kGroup].FindWidget(&page), nullptr);
    EXPECT_EQ(t[kInt].FindWidget(nullptr), nullptr);
}

// A label shows no integer by itself, so tInt can reach this one only through the registered
// adapter.
TEST(FilterWidgets, AdaptersAreAskedFirst)
{
    // Static, so that the lambda in write can set it without a capture.
    static int written = 0;
    ParamWidgetAdapter a;
    a.kind = ParamKind::Integer;
    // The test does not unregister the adapter, so it accepts only widgets marked with this
    // property and leaves other integer widgets to the normal binding.
    a.accepts = [](QWidget* w) { return w->property("adapterTest").toBool(); };
    // 42 differs from the default 7 written before it and lies within -50 to 50, so it arrives
    // unchanged.
    a.read = [](QWidget*) { return QVariant(42); };
    a.write = [](QWidget*, const QVariant& v) { written = v.toInt(); };
    RegisterParamWidgetAdapter(a);
    FilterParamTable t;
    FillAllKinds(t);
    QWidget page;
    auto* w = new QLabel(&page);
    w->setObjectName("tInt");
    w->setProperty("adapterTest", true);
    t.SyncUi(&page, true);
    EXPECT_EQ(written, 7);
    t.SyncUi(&page, false);
    EXPECT_EQ(t[kInt].Int(), 42);
}

TEST(ClassicFrame, PageKeepsImageScaleDisabledWhileOuterPlacementIsOn)
{
    f00_Frame f;
    QWidget container;
    auto* page = new QWidget(&container);
    page->setObjectName("page_Classic");
    auto* outer = new QCheckBox(page);
    outer->setObjectName("frameOuterPlace");
    auto* scale = new QCheckBox(page);
    scale->setObjectName("frameImageScale");
    auto* size = new QSpinBox(page);
    size->setObjectName("framePanelSize");
    // The container is enough here, as the page is found inside it; the syncs below are given the
    // page itself.
    f.InitUi(&container);
    EXPECT_EQ(size->maximum(), 100);
    EXPECT_EQ(size->suffix(), "%");
    f.Params()[f00_Frame::kOuterPlace].SetCurrent(true);
    // Mode 1 writes the table to the page and mode 2 reads it back. Outer placement is set in the
    // table first, so this sync has to disable the scale box as well as check the outer one.
    f.SyncUi(page, 1);
    EXPECT_TRUE(outer->isChecked());
    EXPECT_FALSE(scale->isEnabled());
    // The default size 0.4 shown as a percentage. It holds only while the class-wide table still
    // has its default.
    EXPECT_EQ(size->value(), 40);
    outer->setChecked(false);
    f.SyncUi(page, 2);
    EXPECT_TRUE(scale->isEnabled());
    EXPECT_FALSE(f.Params()[f00_Frame::kOuterPlace].Bool());
    // The table belongs to the class and not to f, so the defaults are put back for any other user
    // of it.
    f.ResetToDefaults();
}

#include "ParamTableTest.moc"
