// The font family combo: rows measured once into the model, the popup wide
// enough for both columns, the cache cleared by a combo with another font,
// separator rows, and the integer animation's truncation.
#include "gui/FontComboBox.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

using namespace Zorpa::GUI;

namespace {
class ProbeAnimation : public IntAnimation
{
public:
    using IntAnimation::interpolated;
};
} // namespace

TEST(FontComboBox, MeasuresRowsAndWidensThePopup)
{
    const QStringList families = QFontDatabase().families();
    ASSERT_FALSE(families.isEmpty());
    FontComboBox combo;
    combo.addItem(families.first());
    combo.addItem("sep");
    combo.setItemData(1, "separator", Qt::AccessibleDescriptionRole);
    combo.addItem(families.last());
    combo.setItemData(2, 2, Qt::UserRole);

    combo.sizeHint();
    const QSize row0 = combo.model()->index(0, 0).data(Qt::SizeHintRole).toSize();
    const QSize sample0 = combo.model()->index(0, 0).data(Qt::UserRole + 1).toSize();
    EXPECT_GT(row0.width(), 0);
    EXPECT_GE(row0.height(), sample0.height()) << "the row is as tall as its sample";
    const int f = combo.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &combo);
    EXPECT_EQ(combo.model()->index(1, 0).data(Qt::SizeHintRole).toSize(), QSize(f, f));
    EXPECT_FALSE(combo.model()->index(1, 0).data(Qt::UserRole + 1).isValid());
    const int widestRow = std::max(row0.width(), combo.model()->index(2, 0).data(Qt::SizeHintRole).toSize().width());
    EXPECT_EQ(combo.popupWidthNow(), combo.sampleColumn() + widestRow + 20);
    EXPECT_EQ(FontFamilyMetrics(families.first()).first, row0);

    // Another font clears the cache; the sizes stored in the models stay.
    FontComboBox other;
    QFont small = other.font();
    small.setPointSize(small.pointSize() + 5);
    other.setFont(small);
    other.addItem(families.first());
    other.sizeHint();
    EXPECT_EQ(FontFamilyMetricsFont(), small);
    EXPECT_EQ(combo.model()->index(0, 0).data(Qt::SizeHintRole).toSize(), row0);

    // Painting a row without a kind and a separator row works on any style.
    QImage img(300, 40, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 20);
    option.font = combo.font();
    option.palette = combo.palette();
    combo.itemDelegate()->paint(&p, option, combo.model()->index(0, 0));
    option.rect = QRect(0, 20, 300, 20);
    combo.itemDelegate()->paint(&p, option, combo.model()->index(1, 0));
    p.end();
    int inked = 0;
    for (int x = 0; x < 300; ++x)
        for (int y = 0; y < 20; ++y)
            inked += img.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(inked, 10) << "the family name and the sample were drawn";
}

TEST(IntAnimation, TruncatesTowardZero)
{
    ProbeAnimation a;
    EXPECT_EQ(a.interpolated(0, 10, 0.25).toInt(), 2);
    EXPECT_EQ(a.interpolated(10, 0, 0.25).toInt(), 7);
    EXPECT_EQ(a.interpolated(-10, 0, 0.25).toInt(), -7);
}
