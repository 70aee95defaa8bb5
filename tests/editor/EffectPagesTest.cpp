// Every effect finds its parameter widgets on the real form, and the pen
// mask's dabs, segments and history behave as the geometry says.
#include "datastorage/DataPyramid.h"
#include "editor/form/PluginUIForm.h"
#include "editor/mask/MaskModel.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"

#include <QMainWindow>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

TEST(EffectPages, EveryKeyFindsItsWidgetOnTheForm)
{
    QMainWindow window;
    Ui::PluginUIClass form;
    form.setupUi(&window);
    // Keys the pages show through other controls.
    const QStringList unbound{"iceMaxStep", "passe_frameImageScale"};
    for (int i = 0; i < FilterDescriptorCount(); ++i) {
        const FilterDescriptor& row = FilterDescriptors()[i];
        std::unique_ptr<filterBase> effect(CreateNamedFilter(int(row.typeId)));
        if (!effect)
            continue;
        SCOPED_TRACE(row.displayName);
        QWidget* page = form.stackedWidget->findChild<QWidget*>(QLatin1String(row.pageName));
        ASSERT_TRUE(page);
        for (int k = 0; k < effect->Params().Count(); ++k) {
            const FilterParam& rec = effect->Params()[k];
            const QString key = QString::fromLatin1(rec.key);
            if (unbound.contains(key))
                continue;
            EXPECT_TRUE(rec.FindWidget(page)) << rec.key;
        }
    }
}

namespace {
struct MaskFixture
{
    Zorpa::DataStorage::DataPyramid pyramid;
    MaskModel mask{pyramid};
    MaskFixture(int w, int h) { mask.Reset(QSize(w, h), 0xFFFF0000u); }
    int Count() const
    {
        int n = 0;
        for (int y = 0; y < mask.Size().height(); ++y)
            for (int x = 0; x < mask.Size().width(); ++x)
                n += mask.At(x, y);
        return n;
    }
};
} // namespace

TEST(MaskModel, DabsCoverTheirCircleOnPixelsOrCorners)
{
    // Oracle: pixel (x, y) is painted when its distance from the snapped
    // centre is at most r (odd diameters centre on a pixel, even ones on a
    // pixel corner).
    const struct
    {
        double px, py, r;
    } dabs[] = {{10.3, 10.7, 3.0}, {10.3, 10.7, 2.5}, {0.2, 0.2, 4.0}, {39.9, 5.0, 6.0}, {20, 20, 0.5}};
    for (const auto& d : dabs) {
        SCOPED_TRACE(d.r);
        MaskFixture fx(40, 30);
        const bool changed = fx.mask.PaintDab(QPointF(d.px, d.py), float(d.r));
        const int diam = int(std::floor(2 * d.r + 0.5));
        const double cx = diam % 2 ? std::floor(d.px) : std::floor(d.px + 0.5) - 0.5;
        const double cy = diam % 2 ? std::floor(d.py) : std::floor(d.py + 0.5) - 0.5;
        int expected = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool in = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= d.r * d.r;
                expected += in;
                EXPECT_EQ(fx.mask.At(x, y), in ? 1 : 0) << x << "," << y;
            }
        EXPECT_EQ(changed, expected > 0);
    }
}

TEST(MaskModel, SegmentsEraseAndHistoryIds)
{
    MaskFixture fx(300, 200);
    const int first = fx.mask.MaskStateId();
    EXPECT_FALSE(fx.mask.CanUndo());
    EXPECT_FALSE(fx.mask.PaintSegment(QPointF(5, 5), QPointF(5, 5), 3));
    // A long diagonal is split into small boxes; every pixel near the line
    // is painted and none far from it.
    EXPECT_TRUE(fx.mask.PaintSegment(QPointF(10, 10), QPointF(290, 190), 4));
    fx.mask.CommitStroke();
    const int painted = fx.mask.MaskStateId();
    EXPECT_GT(painted, first);
    for (int x = 20; x < 280; x += 13) {
        const double y = 10 + (x - 10) * 180.0 / 280.0;
        EXPECT_EQ(fx.mask.At(x, int(std::round(y))), 1) << x;
        EXPECT_EQ(fx.mask.At(x, int(std::round(y)) + 12), 0) << x;
    }
    const int area = fx.Count();
    // The eraser takes part of it away again.
    fx.mask.SetPenValue(0);
    EXPECT_TRUE(fx.mask.PaintDab(QPointF(150, 106), 20));
    fx.mask.CommitStroke();
    EXPECT_LT(fx.Count(), area);
    fx.mask.Undo();
    EXPECT_EQ(fx.Count(), area);
    EXPECT_EQ(fx.mask.MaskStateId(), painted);
    fx.mask.Undo();
    EXPECT_EQ(fx.Count(), 0);
    EXPECT_EQ(fx.mask.MaskStateId(), first);
    EXPECT_FALSE(fx.mask.CanUndo());
    fx.mask.Redo();
    EXPECT_EQ(fx.Count(), area);
    // A new stroke after an undo drops the redo branch and gets a new id.
    fx.mask.SetPenValue(1);
    fx.mask.PaintDab(QPointF(3, 190), 2);
    fx.mask.CommitStroke();
    EXPECT_FALSE(fx.mask.CanRedo());
    EXPECT_GT(fx.mask.MaskStateId(), painted + 1);
    // A reset keeps counting ids.
    const int last = fx.mask.MaskStateId();
    fx.mask.Reset(QSize(10, 10), 0xFF00FF00u);
    EXPECT_GT(fx.mask.MaskStateId(), last);
    EXPECT_EQ(fx.Count(), 0);
}
