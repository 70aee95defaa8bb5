// The light-direction sphere (geometry, aiming, the shading against its
// formula at a few pixels) and the texture preview (load, clear after a
// question, the display copy).
#include "gui/EffectPickers.h"
#include "gui/WarningDlg.h"
#include "common/TestPaths.h"
#include "ModalHelper.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa::GUI;

TEST(LightDir, GeometryAndAiming)
{
    LightDir d;
    d.resize(20, 20);
    // The sphere radius is half the side less the marker size and 2 more pixels: 10 - 3 - 2 = 5.
    // The sizes noted below follow the same sum, such as 50 - 4 - 2 = 44.
    EXPECT_EQ(d.markerSize(), 3);
    EXPECT_EQ(d.sphereRadius(), 5);
    LightDir tiny;
    tiny.resize(10, 10); // R 5, m 3, a 0: nothing to paint
    EXPECT_TRUE(tiny.shadedSphere().isNull());

    LightDir big;
    big.resize(101, 101); // centre (50, 50), R 50, m 4, a 44
    QSignalSpy shifted(&big, &LightDir::valueChanged);
    QSignalSpy released(&big, &LightDir::finalizedValue);
    // A press on the centre means (0, 0), which is already the value, so valueChanged stays silent
    // for the whole click.
    QTest::mousePress(&big, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(big.value(), QPointF(0, 0));
    QTest::mouseRelease(&big, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(released.count(), 1) << "a release reports even without a change";
    EXPECT_EQ(shifted.count(), 0);
    QTest::mousePress(&big, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
    // The point is 50 pixels from the centre and the radius is 44; 50 / 44 would exceed 1 and is
    // pulled back to the rim.
    EXPECT_DOUBLE_EQ(big.value().x(), 1.0) << "outside the sphere: the rim";
    QTest::mousePress(&big, Qt::LeftButton, Qt::NoModifier, QPoint(72, 50));
    EXPECT_DOUBLE_EQ(big.value().x(), 22.0 / 44.0);
    // The two presses before this changed the value; clearing the spy leaves only the setValue
    // calls to count.
    shifted.clear();
    // A vector longer than 1 is shortened to the unit circle, so (2, 0) is stored as (1, 0).
    // Setting (1, 0) afterwards is therefore no change and emits nothing.
    big.setValue(QPointF(2, 0));
    EXPECT_EQ(big.value(), QPointF(1, 0));
    EXPECT_EQ(shifted.count(), 1);
    big.setValue(QPointF(1, 0));
    EXPECT_EQ(shifted.count(), 1);
}

TEST(LightDir, ShadingFollowsTheLight)
{
    LightDir d;
    d.resize(40, 40);          // N 40, a = 20 - 5 = 15
    d.setValue(QPointF(0, 0)); // light from the viewer
    const QImage img = d.shadedSphere();
    ASSERT_EQ(img.size(), QSize(40, 40));
    // The formula in double at a few pixels: I = max(0.2, 0.8 nz + 0.2).
    for (const QPoint p : {QPoint(20, 20), QPoint(25, 20), QPoint(20, 31), QPoint(30, 28)}) {
        const double dx = p.x() + 0.5 - 20, dy = p.y() + 0.5 - 20, a = 15;
        // The normal of a unit sphere at the pixel's centre, hence the added 0.5 above. The max
        // keeps the root's argument from going negative.
        const double nx = dx / a, ny = dy / a, nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
        // At (20, 20) nx and ny are 0.5 / 15, nz is about 0.999 and the result rounds to 255. The
        // floor of 0.2 keeps the darkest shade at 51.
        const int want = std::clamp(int(std::lround(255 * std::max(0.2, 0.8 * nz + 0.2))), 0, 255);
        // One grey level of tolerance allows for rounding differences between this formula and the
        // painted image.
        EXPECT_NEAR(qGray(img.pixel(p)), want, 1) << p.x() << "," << p.y();
    }
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << "outside the disc";
    EXPECT_EQ(qAlpha(img.pixel(20, 20)), 255);
    // Light from the right: the right side is brighter than the left.
    d.setValue(QPointF(1, 0));
    const QImage lit = d.shadedSphere();
    // The two pixels lie 10.5 to the right and 9.5 to the left of the centre, well inside the
    // radius of 15.
    EXPECT_GT(qGray(lit.pixel(30, 20)), qGray(lit.pixel(10, 20)));
}

TEST(TexturePrew, LoadClearAndDisplayCopy)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("t.png");
    // Larger than both the 256-pixel preview limit and the 100-pixel widget, so each of the two
    // reductions has to take place.
    QImage big(600, 300, QImage::Format_RGB32);
    big.fill(Qt::green);
    ASSERT_TRUE(big.save(file));

    TexturePrew t;
    t.resize(100, 100);
    QSignalSpy changed(&t, &TexturePrew::imageChanged);
    EXPECT_FALSE(t.LoadTexture(dir.filePath("missing.png")));
    // A failed load returns false and must not announce an image.
    EXPECT_EQ(changed.count(), 0);
    ASSERT_TRUE(t.LoadTexture(file));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(t.url(), "osfile://" + file);
    EXPECT_EQ(t.sourceImage().text("Url"), t.url());
    EXPECT_LE(t.sourceImage().width(), 256) << "a preview of at most 256 pixels";
    EXPECT_EQ(t.displayImage().width(), 100) << "scaled down into the widget";

    // Right click: the question; No keeps, Yes clears.
    ZorpaTest::AnswerNextModal([](QWidget* w) {
        auto* dlg = qobject_cast<WarningDlg*>(w);
        // A wrong or missing dialog type fails here instead of crashing on the null pointer in the
        // next line.
        ASSERT_TRUE(dlg);
        dlg->form().buttonBox->button(QDialogButtonBox::No)->click();
    });
    // The answer is registered before the press because the question opens inside the press
    // handling and holds it until it is answered.
    QTest::mousePress(&t, Qt::RightButton);
    EXPECT_FALSE(t.sourceImage().isNull());
    ZorpaTest::AnswerNextModal(
        [](QWidget* w) { qobject_cast<WarningDlg*>(w)->form().buttonBox->button(QDialogButtonBox::Yes)->click(); });
    QTest::mousePress(&t, Qt::RightButton);
    EXPECT_TRUE(t.sourceImage().isNull());
    EXPECT_TRUE(t.url().isEmpty());
    // One signal from the load and one from the clear; the refused question added none.
    EXPECT_EQ(changed.count(), 2);
    // Empty preview: no question at all (a modal box would block here).
    QTest::mousePress(&t, Qt::RightButton);
    EXPECT_EQ(changed.count(), 2);

    QImage small(10, 10, QImage::Format_RGB32);
    small.setText("Url", "mem://x");
    // Without a given address the image's own "Url" text is used, the same key that LoadTexture
    // fills.
    t.setImage(small, QString());
    EXPECT_EQ(t.url(), "mem://x");
    // A picture smaller than the widget keeps its size; the display copy is only ever scaled down
    // here.
    EXPECT_EQ(t.displayImage().size(), QSize(10, 10));
}

TEST(IconComboBox, OpensEvenWhenEmptyAndNeverAnimates)
{
    // Animation is requested first, so that a popup which switches it off and fails to restore it
    // is noticed.
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, true);
    const bool before = QApplication::isEffectEnabled(Qt::UI_AnimateCombo); // the platform may refuse effects
    IconComboBox empty;
    empty.resize(120, 24);
    empty.show();
    // A plain QComboBox opens nothing when it has no items, so an empty list must be opened by
    // IconComboBox itself.
    empty.showPopup();
    // The view sits in a separate popup window, so that window's visibility tells whether the list
    // is open.
    EXPECT_TRUE(empty.view()->window()->isVisible());
    EXPECT_EQ(QApplication::isEffectEnabled(Qt::UI_AnimateCombo), before) << "the setting is restored";
    empty.hidePopup();
    EXPECT_FALSE(empty.view()->window()->isVisible());

    IconComboBox filled;
    filled.addItems({"a", "b"});
    filled.show();
    filled.showPopup();
    EXPECT_TRUE(filled.view()->window()->isVisible());
    filled.hidePopup();
    empty.hide();
    filled.hide();
}
