// The comparison that lets the editor skip a run whose parameters did not
// change.
#include "effects/support/ParamsEqual.h"

#include <QColor>
#include <QImage>
#include <QPointF>

#include <gtest/gtest.h>

namespace {
// Both the size and the fill are fixed, so two results with different urls differ in their "Url"
// text alone. The a against b case below therefore depends on that text being compared.
QImage Named(const char* url)
{
    QImage i(2, 2, QImage::Format_ARGB32);
    i.fill(Qt::red);
    i.setText("Url", url);
    return i;
}
} // namespace

TEST(ParamsEqual, ValueRules)
{
    struct Case
    {
        QVariant a, b;
        bool equal;
    };
    // Reals count in thousandths: 1.0004 and 1.0001 both give 1000, while 1.0006 gives 1001.
    // Points follow the same rule for x and y, so 0.1236 (124) differs from 0.1234 (123).
    const Case cases[] = {
        {1.0004, 1.0001, true},
        {1.0004, 1.0006, false},
        {0.0005, 0.0014, true}, // both round to 1 thousandth (halves up)
        {QPointF(0.1234, 2), QPointF(0.1231, 2.0003), true},
        {QPointF(0.1234, 2), QPointF(0.1236, 2), false},
        {3, 3, true},
        {3, 3.0, false}, // different types
        {true, true, true},
        {QString("a"), QString("a"), true},
        {QVariant::fromValue(QColor(1, 2, 3)), QVariant::fromValue(QColor(1, 2, 3)), true},
        {QVariant::fromValue(QColor(1, 2, 3)), QVariant::fromValue(QColor(1, 2, 4)), false},
        {QVariant::fromValue(Named("osfile:///a")), QVariant::fromValue(Named("osfile:///a")), true},
        {QVariant::fromValue(Named("osfile:///a")), QVariant::fromValue(Named("osfile:///b")), false},
        {QVariant::fromValue(QSize(1, 1)), QVariant::fromValue(QSize(1, 1)), false}, // other types force a run
        {QVariant(1.5f), QVariant(1.5f), false},
    };
    // Each pair goes into one-element lists under the same key, which leaves the value rule alone
    // to decide the result.
    for (const Case& c : cases)
        EXPECT_EQ(ParamsEqual({"k"}, {c.a}, {"k"}, {c.b}), c.equal)
            << qPrintable(c.a.toString()) << " / " << qPrintable(c.b.toString());
}

TEST(ParamsEqual, NamesAndLengths)
{
    EXPECT_TRUE(ParamsEqual({}, {}, {}, {}));
    EXPECT_TRUE(ParamsEqual({"a", "b"}, {1, 2}, {"b", "a"}, {2, 1})); // reordered
    EXPECT_FALSE(ParamsEqual({"a", "b"}, {1, 2}, {"a"}, {1}));
    EXPECT_FALSE(ParamsEqual({"a", "c"}, {1, 2}, {"a", "b"}, {1, 2}));
    // The names agree here and the value list is short, which has to count as a change.
    EXPECT_FALSE(ParamsEqual({"a"}, {1}, {"a"}, {}));
}
