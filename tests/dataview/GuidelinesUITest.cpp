// The guide-lines dialog: adding, changing and removing guides by typed
// values, the result and step name it reports, and Cancel restoring the list.
#include "dataview/Guidelines.h"
#include "dataview/GuidelinesUI.h"
#include "gui/PopupDialog.h"
#include "gui/ZorpaSpinBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <cmath>

using namespace Zorpa::DataView;

namespace {

Guideline G(double x, double y, float a)
{
    Guideline g;
    g.x = x;
    g.y = y;
    g.angle = a;
    return g;
}

// Members are destroyed in reverse order, so the dialog goes before the model and the window that
// it was opened with.
struct Fixture
{
    QWidget window;
    Guidelines model{&window};
    GuidelinesUI ui;
    QSignalSpy* spy = nullptr;

    explicit Fixture(const GuideList& guides)
    {
        // The view source reports a 1000 x 800 image, whose centre (500, 400) supplies the
        // coordinates that the tests leave untyped. The lambda captures nothing, so it may outlive
        // this constructor.
        model.SetViewSource([] {
            SnapView v;
            v.imageWidth = 1000;
            v.imageHeight = 800;
            return v;
        });
        model.SetGuides(guides);
        // The spy is attached before Popup, so it records each hide signal from the moment the
        // dialog opens.
        spy = new QSignalSpy(&ui, &GuidelinesUI::hide);
        ui.Popup(&window, QPoint(10, 10), &model);
    }
    // The destructor body runs before the members are destroyed, so the spy is deleted while the
    // dialog it watches still exists.
    ~Fixture() { delete spy; }
    // Emits the signal directly and does not set the box's value. The dialog's handler therefore
    // receives exactly the number given, including NaN or infinity.
    void Type(::ZorpaSpinBoxDbl* box, double v) { emit box->valueChanged(v); }
    // Returns the first argument of the latest hide signal, or -100 while the dialog has not been
    // hidden, which cannot be mistaken for the results 0 and 1.
    int Result() const { return spy->isEmpty() ? -100 : spy->last().at(0).toInt(); }
};

} // namespace

TEST(GuidelinesUI, OkWithoutChangesReportsNoStep)
{
    Fixture f({G(10, 0, 90)});
    f.ui.ButtonBox()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(f.Result(), 0);
    EXPECT_EQ(f.model.GetGuides().size(), 1);
}

TEST(GuidelinesUI, AddingTakesTheMissingCoordinateFromTheImageCentre)
{
    Fixture f({});
    EXPECT_TRUE(f.ui.AddButton()->isEnabled());
    f.Type(f.ui.BoxY(), 120); // a zero angle: horizontal
    f.ui.AddButton()->click();
    ASSERT_EQ(f.model.GetGuides().size(), 1);
    // Only y was typed, so x comes from the image centre: 1000 / 2 = 500.
    EXPECT_EQ(f.model.GetGuides()[0].x, 500);
    EXPECT_EQ(f.model.GetGuides()[0].y, 120);
    EXPECT_EQ(f.model.GetGuides()[0].angle, 0.0f);
    EXPECT_EQ(f.ui.StepName(), "New Guidelines");
    EXPECT_EQ(f.ui.List()->count(), 1);
    // The text of a horizontal guide shows just its y, with one decimal; the filled-in x does not
    // appear.
    EXPECT_EQ(f.ui.List()->item(0)->text(), "120.0");

    // A vertical guide typed as 270 degrees is stored as -90.
    f.ui.List()->clearSelection();
    f.Type(f.ui.BoxAngle(), 270);
    // The typed angle is wrapped at once, before Add is pressed: 270 - 360 = -90.
    EXPECT_EQ(f.ui.EditedGuide().angle, -90.0f);
    EXPECT_TRUE(f.ui.BoxX()->isEnabled());
    f.Type(f.ui.BoxX(), 33);
    f.ui.AddButton()->click();
    ASSERT_EQ(f.model.GetGuides().size(), 2);
    EXPECT_EQ(f.model.GetGuides()[1].x, 33);
    // Here y is the missing coordinate: 800 / 2 = 400.
    EXPECT_EQ(f.model.GetGuides()[1].y, 400);
    EXPECT_TRUE(f.model.GetGuides()[1].IsVertical());
    // Both steps were additions, but the first went into an empty list and was named "New
    // Guidelines"; this one had a guide to join.
    EXPECT_EQ(f.ui.StepName(), "Changing Guidelines");
    f.ui.ButtonBox()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(f.Result(), 1);
}

TEST(GuidelinesUI, TypingAnExistingGuideSelectsIt)
{
    Fixture f({G(10, 0, 90), G(0, 50, 0), G(5, 6, 30)});
    f.Type(f.ui.BoxAngle(), 30);
    f.Type(f.ui.BoxX(), 5);
    EXPECT_TRUE(f.ui.List()->selectedItems().isEmpty()); // y still differs
    f.Type(f.ui.BoxY(), 6);
    ASSERT_EQ(f.ui.List()->selectedItems().size(), 1);
    EXPECT_EQ(f.ui.List()->row(f.ui.List()->selectedItems()[0]), 2);
    // With an exact match selected there is nothing to change, and adding would make a duplicate,
    // so of the three buttons only Remove stays enabled.
    EXPECT_FALSE(f.ui.ChangeButton()->isEnabled());
    EXPECT_TRUE(f.ui.RemoveButton()->isEnabled());
    EXPECT_FALSE(f.ui.AddButton()->isEnabled());
    // A slanted guide needs all three values, so its text has both coordinates and the angle,
    // ending in a degree sign.
    EXPECT_EQ(f.ui.List()->item(2)->text(), QString("5.0x6.0 : 30.00\u00B0"));
}

TEST(GuidelinesUI, ChangeReplacesTheCurrentRow)
{
    Fixture f({G(10, 0, 90), G(0, 50, 0)});
    f.ui.List()->setCurrentRow(1); // picks the horizontal guide
    // A horizontal guide is fixed by y alone, so the x box is switched off.
    EXPECT_FALSE(f.ui.BoxX()->isEnabled());
    EXPECT_EQ(f.ui.BoxY()->value(), 50);
    f.Type(f.ui.BoxY(), 75); // no guide matches: selection cleared
    // Qt keeps the current row apart from the selection. Row 1 stays current after the selection
    // is cleared, and that is the row Change replaces.
    EXPECT_TRUE(f.ui.ChangeButton()->isEnabled());
    f.ui.ChangeButton()->click();
    EXPECT_EQ(f.model.GetGuides()[1].y, 75);
    EXPECT_EQ(f.ui.StepName(), "Changing Guidelines");
    EXPECT_EQ(f.ui.List()->item(1)->text(), "75.0");
}

TEST(GuidelinesUI, AddRemoveCancelRestoresTheList)
{
    const GuideList start = {G(10, 0, 90), G(0, 50, 0)};
    Fixture f(start);
    f.Type(f.ui.BoxY(), 300);
    f.ui.AddButton()->click();
    EXPECT_EQ(f.model.GetGuides().size(), 3);
    // Remove the first guide.
    f.ui.List()->setCurrentRow(0);
    // Selects the row explicitly as well, since being current and being selected are separate
    // states in the list widget.
    f.ui.List()->item(0)->setSelected(true);
    f.ui.RemoveButton()->click();
    EXPECT_EQ(f.model.GetGuides().size(), 2);
    EXPECT_EQ(f.ui.StepName(), "Changing Guidelines");
    f.ui.ButtonBox()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(f.Result(), 0);
    // One addition and one removal also leave two guides, so the size alone cannot prove a
    // restore. The two coordinates checked next do.
    ASSERT_EQ(f.model.GetGuides().size(), 2);
    EXPECT_EQ(f.model.GetGuides()[0].x, 10);
    EXPECT_EQ(f.model.GetGuides()[1].y, 50);
}

TEST(GuidelinesUI, NonFiniteTypedValuesAreRefused)
{
    Fixture f({});
    // A finite value goes in first, so that a refused NaN can be seen to leave 12 in place.
    f.Type(f.ui.BoxY(), 12);
    f.Type(f.ui.BoxY(), std::nan(""));
    f.Type(f.ui.BoxX(), INFINITY);
    f.Type(f.ui.BoxAngle(), -INFINITY);
    EXPECT_EQ(f.ui.EditedGuide().y, 12);
    EXPECT_EQ(f.ui.EditedGuide().x, 0);
    EXPECT_EQ(f.ui.EditedGuide().angle, 0.0f);
}

TEST(GuidelinesUI, LockedGuidesRefuseEditsAndOk)
{
    Fixture f({G(10, 0, 90)});
    // The fixture has already opened the dialog, so the lock takes effect while it is showing.
    f.model.SetLocked(true);
    int boxes = 0;
    // The lock message is modal: close it as soon as it shows.
    QTimer closer;
    // A modal message runs its own event loop inside click(), which would not return until the box
    // closes. The timer fires within that loop and closes it.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            ++boxes;
            w->close();
        }
    });
    closer.start(5);
    f.Type(f.ui.BoxX(), 99);
    f.ui.AddButton()->click();
    closer.stop();
    // Typing and pressing Add together bring up exactly one message.
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(f.model.GetGuides().size(), 1);
    f.ui.ButtonBox()->button(QDialogButtonBox::Ok)->click(); // rejected while locked
    // The dialog does close, but with the same result as for Cancel or for no changes.
    EXPECT_EQ(f.Result(), 0);
}
