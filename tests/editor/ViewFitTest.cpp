// The window's view keeps a fitted picture fitted: the framed result (larger
// than the photograph under it) is shown whole, the fit follows the window
// when it grows or shrinks, the frame effect fits each frame chosen while
// "Zoom fit after frame select" is on, and a zoom of the user's own stays.
#include "EditorTestSupport.h"

#include "dataview/ImageWindow.h"
#include "dataview/MultiViewport.h"
#include "editor/PluginUI.h"
#include "effects/packs/PackSettings.h"
#include "gui/GuiSettings.h"

#include <QComboBox>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

class ViewFitWindow : public EditorWindowTest
{
protected:
    // A photograph larger than the view, so that a fit zooms out.
    QString Photo(QSize size = QSize(1800, 1200))
    {
        QImage image(size, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient g(0, 0, size.width(), size.height());
        g.setColorAt(0, QColor(40, 90, 160));
        g.setColorAt(1, QColor(220, 180, 60));
        p.fillRect(image.rect(), g);
        p.end();
        const QString path = dir.filePath(QStringLiteral("photo%1.png").arg(size.width()));
        return image.save(path) ? path : QString();
    }

    struct Shown
    {
        Zorpa::ISize picture, area;
        double zoom = 0;
        // How much of the view the picture fills along its tighter side
        // (1 when fitted), and whether it is whole in the view.
        double Fill() const { return std::max(picture.w * zoom / area.w, picture.h * zoom / area.h); }
        bool Whole() const { return picture.w * zoom <= area.w + 1 && picture.h * zoom <= area.h + 1; }
    };
    Shown Now() const
    {
        Shown s;
        auto* multi = w->View()->GetMultiViewport();
        s.picture = multi->GetBaseImageSize();
        s.area = multi->GetViewportAreaSize();
        s.zoom = w->View()->GetImageZoomFactor();
        return s;
    }
    static std::string Describe(const Shown& s)
    {
        return std::to_string(s.picture.w) + "x" + std::to_string(s.picture.h) + " at " + std::to_string(s.zoom) +
               " in " + std::to_string(s.area.w) + "x" + std::to_string(s.area.h);
    }
};

} // namespace

TEST_F(ViewFitWindow, TheFramedResultIsFittedAndFollowsTheWindow)
{
    const QString photo = Photo();
    ASSERT_FALSE(photo.isEmpty());
    ASSERT_TRUE(Loaded(photo));
    ASSERT_TRUE(w->SelectEffect(QStringLiteral("Classic")));
    Settle(*w);
    ASSERT_TRUE(w->SetParameter(QStringLiteral("frameOuterPlace"), QStringLiteral("true"), nullptr));
    w->runFilter();
    Settle(*w);
    ASSERT_TRUE(w->ResultReady());

    Shown s = Now();
    ASSERT_GT(s.picture.w, 1800) << "the frame lies outside the photograph: " << Describe(s);
    EXPECT_TRUE(s.Whole()) << Describe(s);
    EXPECT_GT(s.Fill(), 0.97) << Describe(s);

    struct Step
    {
        const char* what;
        QSize window;
    } steps[] = {{"maximized", QSize(1500, 1000)}, {"restored", QSize(1000, 700)}, {"narrow", QSize(820, 900)}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const double before = Now().zoom;
        w->resize(step.window);
        Settle(*w);
        s = Now();
        EXPECT_TRUE(s.Whole()) << Describe(s);
        EXPECT_GT(s.Fill(), 0.97) << Describe(s);
        EXPECT_NE(s.zoom, before) << Describe(s);
    }

    // A zoom of the user's own stays through a new size of the window and a
    // new result.
    w->View()->SetImageZoom(1.0);
    Settle(*w);
    w->resize(1300, 900);
    Settle(*w);
    EXPECT_DOUBLE_EQ(Now().zoom, 1.0);
    ASSERT_TRUE(w->SetParameter(QStringLiteral("framePanelSize"), QStringLiteral("0.2"), nullptr));
    w->runFilter();
    Settle(*w);
    EXPECT_DOUBLE_EQ(Now().zoom, 1.0);
}

// The frame effect's result is the frame: each frame chosen and the frame
// over a photograph just opened are fitted (the photograph's zoom stayed on
// before); a frame choice keeps the zoom when the Preferences switch the fit
// after a frame choice off, opening a photograph still fits its frame.
TEST_F(ViewFitWindow, EachFrameChosenIsFittedWhenThePreferencesSaySo)
{
    const QString photo = Photo(QSize(3000, 2000));
    ASSERT_FALSE(photo.isEmpty());
    for (bool fitAfterChoice : {true, false}) {
        SCOPED_TRACE(fitAfterChoice);
        Zorpa::SettingsGroupRW root = Zorpa::GUI::GuiSettingsGroup(QString());
        Zorpa::Packs::kFrameZoomFit.Write(root, fitAfterChoice);
        ASSERT_TRUE(Loaded(photo));
        ASSERT_TRUE(w->SelectEffect(QStringLiteral("Vova Dodivud Udazez")));
        Settle(*w);
        auto* frames = Find<QComboBox>("cbIcoItem4");
        ASSERT_TRUE(frames);
        ASSERT_GE(frames->count(), 2);
        w->runFilter(); // the first result after the load: always fitted
        Settle(*w);
        for (int row : {1, 0}) {
            const double before = Now().zoom;
            frames->setCurrentIndex(row);
            Settle(*w);
            w->runFilter();
            Settle(*w);
            const Shown s = Now();
            const std::string what = frames->itemText(row).toStdString() + ": " + Describe(s);
            if (fitAfterChoice) {
                EXPECT_TRUE(s.Whole()) << what;
                EXPECT_GT(s.Fill(), 0.97) << what;
            } else {
                EXPECT_EQ(s.zoom, before) << what;
            }
        }
        // A photograph opened into the frame effect: the view fits the
        // photograph, then the result is the frame.
        const QString other = Photo(QSize(4000, 1000));
        ASSERT_TRUE(Loaded(other));
        w->runFilter();
        Settle(*w);
        const Shown s = Now();
        EXPECT_TRUE(s.Whole()) << "opened: " << Describe(s);
        EXPECT_GT(s.Fill(), 0.97) << "opened: " << Describe(s);
    }
}
