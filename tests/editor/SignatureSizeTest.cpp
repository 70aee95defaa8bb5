// The signature's size is a size in pixels (twice the panel's Size), the
// same on every picture: the default sign covers the same area of a small
// and of a large picture, and the panel's Size alone makes it larger or
// smaller.
#include "EditorTestSupport.h"

#include "datastorage/ImageHelpers.h"
#include "editor/PluginUI.h"
#include "gui/ZorpaParam.h"
#include "print/PostSignUI.h"
#include "print/PostSignUIForm.h"

#include <QCheckBox>
#include <QImage>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

class SignatureSize : public EditorWindowTest
{
protected:
    // The part of the shown result that the sign changed (the shown result
    // against the window's unsigned result).
    QRect SignedArea()
    {
        QImage shown, plain;
        Zorpa::DataStorage::PlaneToQImage(shown, Zorpa::CMM::cProfile::ptr_t(),
                                          Zorpa::DataStorage::PixelPlane(w->Data().resultPyramid), true);
        Zorpa::DataStorage::PlaneToQImage(plain, Zorpa::CMM::cProfile::ptr_t(), w->Data().resultPlane, true);
        EXPECT_EQ(shown.size(), plain.size());
        QRect changed;
        for (int y = 0; y < plain.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(plain.constScanLine(y));
            for (int x = 0; x < plain.width(); ++x)
                if (a[x] != b[x])
                    changed |= QRect(x, y, 1, 1);
        }
        return changed;
    }
};

TEST_F(SignatureSize, TheSignIsTheSameNumberOfPixelsOnEveryPicture)
{
    struct Case
    {
        QSize picture;
        int fontSize; // the panel's Size; 0 leaves the default
    };
    // The first row measures the default sign whole; a picture narrower
    // than the sign cuts it at its left edge.
    const Case cases[] = {
        {QSize(2400, 1800), 0},  {QSize(640, 480), 0},    {QSize(240, 180), 0},
        {QSize(2400, 1800), 16}, {QSize(2400, 1800), 64},
    };
    PostSignUIClass& form = Find<PostSignUI>("postSign")->Form();
    QRect byDefault;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.picture.width()) + " wide, Size " + std::to_string(c.fontSize));
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(QColor(128, 128, 128));
        const QString path = dir.filePath(QStringLiteral("grey-%1.png").arg(c.picture.width()));
        ASSERT_TRUE(picture.save(path));
        ASSERT_TRUE(Loaded(path));
        ASSERT_TRUE(w->SelectEffect(QStringLiteral("Black and White")));
        Settle(*w);
        if (form.signIsApply->isChecked()) {
            form.signIsApply->click();
            Settle(*w);
        }
        const int size = c.fontSize ? c.fontSize : 32;
        form.signFontSize->spinBox()->setValue(size);
        form.signFontSize->ParamBoxEndEditing();
        Settle(*w);
        form.signIsApply->click();
        Settle(*w);
        ASSERT_TRUE(w->Signature().enabled);
        ASSERT_EQ(w->Signature().fontSize, size);
        const QRect area = SignedArea();
        ASSERT_FALSE(area.isEmpty());
        // In the lower right corner, whatever the picture's size.
        EXPECT_GE(area.right(), c.picture.width() - 12);
        EXPECT_GT(area.top(), c.picture.height() / 2);
        if (!c.fontSize) {
            if (byDefault.isEmpty()) {
                byDefault = area;
                // A line of text twice the Size high with its outline: tens
                // of pixels, not a share of the picture.
                EXPECT_GT(area.height(), size);
                EXPECT_LT(area.height(), 4 * size);
            }
            EXPECT_EQ(area.height(), byDefault.height());
            EXPECT_EQ(area.width(), std::min(byDefault.width(), c.picture.width()));
            EXPECT_EQ(c.picture.height() - area.bottom(), 1800 - byDefault.bottom());
        } else {
            ASSERT_FALSE(byDefault.isEmpty());
            const double ratio = double(area.height()) / byDefault.height();
            EXPECT_NEAR(ratio, size / 32.0, 0.1 * size / 32.0);
        }
    }
}

} // namespace
