// The composite text values of the tone effects: their written form in any
// locale, how short, empty and damaged texts read, and the parameter lists
// the effects hand out.
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"
#include "effects/group2/ToneTexts.h"
#include "gui/ColorMixers.h"

#include <QWidget>

#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

using namespace Zorpa::Effects;

// Pins down the semicolon-separated texts in which the tone effects hold their composite values.
// Records are written with ToText and read back with FromText, which has to cope with short, empty
// and unreadable input. The later tests follow the same texts through whole effects: SetParams
// stores them, GetParams lists them in a fixed order, and SyncUi moves them to and from the
// widgets of a page. Tests that change an effect's parameters finish with ResetToDefaults.
TEST(ToneTexts, WrittenWithSixDigitsAndAPointInAnyLocale)
{
    // A default-constructed QLocale copies the current default, so it has to be taken before the
    // switch to German, which writes 0,5 with a comma. The checks in between are EXPECT and do not
    // leave the test, so the restore on the last line is reached even when one fails and later
    // tests don't inherit the German locale.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(GrayMixerWeights().ToText(), "0.5;0.5;0.5;0.5;0.5;0.5");
    // Six significant digits in the shorter of fixed and exponent form: 0.000015 is small enough
    // to switch to an exponent.
    EXPECT_EQ(HueSaturationValue::ToText(0.000015f, 1.0f), "1.5e-05;1");
    EXPECT_EQ(HueSaturationValue::ToText(1.0f / 3.0f, 0.0f), "0.333333;0");
    EXPECT_EQ(ShifterValue().ToText(), "0;0.35;0.45;0.55;0.65;0");
    ShifterValue s;
    s.allColors = true;
    s.hueDelta = -0.25f;
    EXPECT_EQ(s.ToText(), "1;0.35;0.45;0.55;0.65;-0.25");
    EXPECT_EQ((MatrixRow{0.5f, 0.25f, 0.0f, -2.0f}).ToText(), "0.5;0.25;0;-2");
    // Seven digits do not fit into six, so the text is rounded and 1234567 would read back as
    // 1234570.
    EXPECT_EQ((MatrixRow{1234567.0f, 0.0f, 0.0f, 0.0f}).ToText(), "1.23457e+06;0;0;0");
    QLocale::setDefault(saved);
}

TEST(ToneTexts, RoundTripKeepsEveryField)
{
    // Each field gets a value other than its default, and the numbers all differ, so a field that
    // is dropped or swapped on the way cannot go unnoticed.
    ShifterValue s;
    s.allColors = true;
    s.leftBorder = 0.9f;
    s.leftMiddle = 0.95f;
    s.rightMiddle = 0.05f;
    s.rightBorder = 0.1f;
    s.hueDelta = 0.125f;
    const ShifterValue r = ShifterValue::FromText(s.ToText());
    EXPECT_TRUE(r.allColors);
    EXPECT_FLOAT_EQ(r.leftBorder, 0.9f);
    EXPECT_FLOAT_EQ(r.leftMiddle, 0.95f);
    EXPECT_FLOAT_EQ(r.rightMiddle, 0.05f);
    EXPECT_FLOAT_EQ(r.rightBorder, 0.1f);
    EXPECT_FLOAT_EQ(r.hueDelta, 0.125f);
    // The fallback is an empty row, so the four numbers can only come from the text.
    const MatrixRow m = MatrixRow::FromText(MatrixRow{0.2f, 0.3f, 0.4f, -1.5f}.ToText(), MatrixRow{});
    EXPECT_FLOAT_EQ(m.r, 0.2f);
    EXPECT_FLOAT_EQ(m.g, 0.3f);
    EXPECT_FLOAT_EQ(m.b, 0.4f);
    EXPECT_FLOAT_EQ(m.offset, -1.5f);
}

TEST(ToneTexts, ShortEmptyAndDamagedTextsRead)
{
    struct Case
    {
        const char* text;
        std::array<float, 6> weights;
    };
    // A missing part and an unreadable part are different things: a part the text never reaches
    // keeps its default of 0.5, while a part that is there but cannot be read becomes 0. 1e99 is a
    // valid number but too large for a float, so it counts as non-finite.
    const Case cases[] = {
        {"", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},                          // empty: all defaults
        {"0.1;0.2", {0.1f, 0.2f, 0.5f, 0.5f, 0.5f, 0.5f}},                   // short: the rest keep defaults
        {"x;0.3;;1;2;3", {0.0f, 0.3f, 0.0f, 1.0f, 2.0f, 3.0f}},              // not a number, empty part: 0
        {"1;2;3;4;5;6;7", {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f}},             // extra parts ignored
        {"nan;inf;1e99;-1e-3;0;0", {0.0f, 0.0f, 0.0f, -0.001f, 0.0f, 0.0f}}, // non-finite: 0
        {"1,5;2", {0.0f, 2.0f, 0.5f, 0.5f, 0.5f, 0.5f}},                     // a comma is no decimal point
    };
    for (const Case& c : cases) {
        const GrayMixerWeights w = GrayMixerWeights::FromText(QString::fromLatin1(c.text));
        for (int i = 0; i < 6; ++i)
            EXPECT_FLOAT_EQ(w.w[size_t(i)], c.weights[size_t(i)]) << c.text << " part " << i;
    }

    // Only the hue is in the text, so the saturation keeps its default of 0.
    const HueSaturationValue hs = HueSaturationValue::FromText("0.25");
    EXPECT_FLOAT_EQ(hs.hue, 0.25f);
    EXPECT_FLOAT_EQ(hs.saturation, 0.0f);

    // The flag is an integer: 2 sets it, a short text keeps the band.
    EXPECT_TRUE(ShifterValue::FromText("2;0.1;0.2;0.3;0.4;0.5").allColors);
    EXPECT_FALSE(ShifterValue::FromText("0;0.1;0.2;0.3;0.4;0.5").allColors);
    // The text supplies the flag and the left border; the other four fields keep 0.45, 0.55, 0.65
    // and 0.
    const ShifterValue shortText = ShifterValue::FromText("1;0.2");
    EXPECT_TRUE(shortText.allColors);
    EXPECT_FLOAT_EQ(shortText.leftBorder, 0.2f);
    EXPECT_FLOAT_EQ(shortText.leftMiddle, 0.45f);
    EXPECT_FLOAT_EQ(shortText.rightMiddle, 0.55f);
    EXPECT_FLOAT_EQ(shortText.rightBorder, 0.65f);
    EXPECT_FLOAT_EQ(shortText.hueDelta, 0.0f);
    const ShifterValue empty = ShifterValue::FromText(QString());
    EXPECT_FALSE(empty.allColors);
    EXPECT_FLOAT_EQ(empty.leftBorder, 0.35f);

    // A matrix row without text keeps the record's default row.
    const MatrixRow fallback{0.0f, 1.0f, 0.0f, 0.0f};
    const MatrixRow e = MatrixRow::FromText(QString(), fallback);
    EXPECT_FLOAT_EQ(e.g, 1.0f);
    // Parts in the text win over the fallback, so green becomes 0.5 although the fallback has 1.
    // Blue and the offset are missing and come from the fallback.
    const MatrixRow half = MatrixRow::FromText("0.5;0.5", fallback);
    EXPECT_FLOAT_EQ(half.r, 0.5f);
    EXPECT_FLOAT_EQ(half.g, 0.5f);
    EXPECT_FLOAT_EQ(half.b, 0.0f);
    EXPECT_FLOAT_EQ(half.offset, 0.0f);
}

TEST(ToneTexts, EffectsHandOutTheirParametersInTableOrder)
{
    struct Case
    {
        int typeId;
        QStringList names;
        QVariantList values;
    };
    // Names and values are matched by position, so a parameter added or moved in an effect's table
    // has to be changed in both lists here.
    const Case cases[] = {
        {14, {"grayMixer", "hsCtrl", "bwParam"}, {QString("0.5;0.5;0.5;0.5;0.5;0.5"), QString("0;0"), 0.0}},
        {15, {"shifter", "frame_pS", "frame_pL"}, {QString("0;0.35;0.45;0.55;0.65;0"), 0.0, 0.0}},
        {16, {"matrix1", "matrix2", "matrix3"}, {QString("1;0;0;0"), QString("0;1;0;0"), QString("0;0;1;0")}},
        {17, {"twoKeys_Black", "twoKeys_White"}, {QColor(Qt::black), QColor(Qt::white)}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<filterBase> f(CreateFilter(c.typeId));
        ASSERT_TRUE(f) << c.typeId;
        QStringList names;
        QVariantList values;
        f->GetParams(names, values);
        EXPECT_EQ(names, c.names) << c.typeId;
        // The sizes must agree before the loop, which indexes both lists with the same i; ASSERT
        // leaves the test here instead of reading past the end.
        ASSERT_EQ(values.size(), c.values.size());
        for (int i = 0; i < values.size(); ++i) {
            // The text comparison below cannot tell an integer 0 from 0.0, since both print as 0,
            // so the stored type of number parameters is checked separately.
            if (c.values[i].type() == QVariant::Double) {
                EXPECT_EQ(values[i].type(), QVariant::Double) << c.typeId << " " << i;
            }
            EXPECT_EQ(values[i].toString(), c.values[i].toString()) << c.typeId << " " << i;
        }
    }
}

TEST(ToneTexts, ListValuesThatAreNoTextStoreAnEmptyTextWhichReadsAsDefaults)
{
    std::unique_ptr<filterBase> f(CreateFilter(16));
    ASSERT_TRUE(f);
    // QVariant has no conversion from an image to a string, so the effect receives nothing it
    // could store as text.
    f->SetParams({"matrix1"}, {QVariant::fromValue(QImage(2, 2, QImage::Format_ARGB32))});
    QStringList names;
    QVariantList values;
    f->GetParams(names, values);
    EXPECT_EQ(values[0].toString(), QString());
    // The stored text is empty, so the row passed as fallback comes back whole, and red is 1
    // again.
    const MatrixRow r = MatrixRow::FromText(values[0].toString(), MatrixRow{1, 0, 0, 0});
    EXPECT_FLOAT_EQ(r.r, 1.0f);
    f->ResetToDefaults();
}

// The colour widgets of the GUI library bind to the text records of their
// pages both ways.
TEST(ToneTexts, PagesBindTheColourWidgetsByKey)
{
    std::unique_ptr<filterBase> bw(CreateFilter(14));
    std::unique_ptr<filterBase> mixer(CreateFilter(16));
    std::unique_ptr<filterBase> shift(CreateFilter(15));
    ASSERT_TRUE(bw && mixer && shift);
    // One page holds the widgets of three effects, and each is given the name of its parameter
    // key. An effect has to pick out its own by name and cope with keys that have no widget here,
    // such as matrix1 and bwParam. The page owns the widgets as their parent and deletes them when
    // it goes out of scope.
    QWidget page;
    auto* gray = new Zorpa::GUI::GrayMixer(&page);
    gray->setObjectName("grayMixer");
    auto* hs = new Zorpa::GUI::HueSaturationWidget(&page);
    hs->setObjectName("hsCtrl");
    auto* row = new Zorpa::GUI::MatrixMixer(&page);
    row->setObjectName("matrix2");
    auto* shifter = new Zorpa::GUI::ColorShifter(&page);
    shifter->setObjectName("shifter");

    bw->SetParams({"grayMixer", "hsCtrl"}, {QString("0.1;0.2;0.3;0.4;0.5;0.6"), QString("0.25;0.5")});
    // Mode 1 copies the parameters into the widgets, and mode 2 further down reads the widgets
    // back into the parameters.
    bw->SyncUi(&page, 1);
    EXPECT_FLOAT_EQ(gray->values()[2], 0.3f);
    EXPECT_FLOAT_EQ(hs->values().first, 0.25f);
    // Only the widget changes here; the effect still holds the old text until the next SyncUi. The
    // last weight goes from 0.6 to 0, so a sync that did nothing would be seen.
    gray->setValueText("1;1;1;1;1;0");
    bw->SyncUi(&page, 2);
    QStringList names;
    QVariantList values;
    bw->GetParams(names, values);
    EXPECT_EQ(GrayMixerWeights::FromText(values[0].toString()).w[5], 0.0f);
    EXPECT_FLOAT_EQ(GrayMixerWeights::FromText(values[0].toString()).w[0], 1.0f);

    mixer->SetParams({"matrix2"}, {QString("0.2;0.3;0.5;1")});
    mixer->SyncUi(&page, 1);
    // The offset is the fourth part of the row's text, so this shows that the text reached the
    // widget whole.
    EXPECT_FLOAT_EQ(row->offset(), 1.0f);

    shift->SetParams({"shifter"}, {QString("1;0.35;0.45;0.55;0.65;0.2")});
    shift->SyncUi(&page, 1);
    EXPECT_TRUE(shifter->allColors());
    EXPECT_FLOAT_EQ(shifter->hueDelta(), 0.2f);

    bw->ResetToDefaults();
    mixer->ResetToDefaults();
    shift->ResetToDefaults();
}
