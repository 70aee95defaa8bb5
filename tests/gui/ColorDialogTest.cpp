// The colour dialog and its picker widgets: the hex field, HSL of greys, the
// custom cells, what accepting and cancelling store, the Lab and CMYK rows
// against transicc, and the pickers' edges.
#include "cmm/Converter.h"
#include "common/TestPaths.h"
#include "core/Settings.h"
#include "gui/ColorDialog.h"
#include "gui/ColorPickers.h"
#include "gui/GuiSettings.h"
#include "gui/SliderAndSpinBox.h"

#include "ModalHelper.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa;
using namespace Zorpa::GUI;
using Zorpa::DataStorage::ColorExchange;

namespace {

// Drives the colour dialog through its own widgets and slots, and the pickers through synthetic
// mouse clicks, then checks the resulting colours, signals and stored settings. The fixture
// installs the processing factory and empties the settings store before each of its tests, because
// dialogs read and write that shared store. Conversions are compared with the external transicc
// tool, and placement with corners worked out by hand. The last test loads the French translation
// and compares the slider letters with the menu texts.
class ColorDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CMM::InstallProcessingFactory();
        // Without this, a LastColor accepted in one test would still be there in the test that
        // expects it to be absent after a cancel.
        GuiSettingsStore()->clear();
    }
};

TEST_F(ColorDialogTest, HexTextIsReadAsANumber)
{
    ColorDialog d;
    // Short text is a number with leading zeros: "FF" is 0x0000FF, so only blue is set.
    d.lineEditHex->setText("FF");
    EXPECT_EQ(d.currentColor().ToQColor(), QColor(0, 0, 255));
    d.lineEditHex->setText("FFFFFF");
    EXPECT_EQ(d.currentColor().ToQColor(), QColor(255, 255, 255));
    d.setCurrentColor(ColorExchange::FromQColor(QColor(0x12, 0xAB, 0x0F)));
    EXPECT_EQ(d.lineEditHex->text(), "12AB0F");
    EXPECT_EQ(d.sliders[0]->value(), 0x12);
}

TEST_F(ColorDialogTest, EyedropperFollowsWhetherTheScreenCanBeRead)
{
    ColorDialog d;
    QScreen* screen = QGuiApplication::primaryScreen();
    // The expectation is measured, not fixed: a one-pixel grab that comes back null means the
    // platform does not let the screen be read. The test therefore holds both on a desktop and on
    // a headless platform.
    const bool readable = screen && !screen->grabWindow(0, 0, 0, 1, 1).isNull();
    EXPECT_EQ(d.btnSampleEyedrop->isEnabled(), readable);
}

TEST_F(ColorDialogTest, GreyStaysGreyInHsl)
{
    ColorDialog d;
    d.setCurrentColor(ColorExchange::FromQColor(QColor(90, 90, 90)));
    d.doHSL();
    // A grey has no hue, and QColor reports that as -1; the row has to show 0 instead.
    EXPECT_EQ(d.sliders[0]->value(), 0);
    EXPECT_EQ(d.sliders[1]->value(), 0);
    d.sliders[0]->setValue(200);
    // Setting the row's value from code is silent, so the signal is emitted by hand to play the
    // part of a user's change. With saturation 0 the new hue of 200 must not tint the colour.
    emit d.sliders[0]->valueChanged(200);
    const QColor c = d.currentColor().ToQColor();
    EXPECT_EQ(c.red(), c.green());
    EXPECT_EQ(c.green(), c.blue());
}

TEST_F(ColorDialogTest, SeventeenAddsWrapToTheFirstCell)
{
    ColorDialog d;
    // There are 16 cells. Adds 0 to 15 fill cells 0 to 15, and the one with i = 16 lands in cell 0
    // again, while cell 1 still holds the colour of i = 1.
    for (int i = 0; i < 17; ++i) {
        d.setCurrentColor(ColorExchange::FromQColor(QColor(i, 0, 0)));
        d.btAddToCustomColors->click();
    }
    EXPECT_EQ(d.cells[0]->color.ToQColor(), QColor(16, 0, 0));
    EXPECT_EQ(d.cells[1]->color.ToQColor(), QColor(1, 0, 0));
    EXPECT_EQ(d.cells[15]->color.ToQColor(), QColor(15, 0, 0));
}

TEST_F(ColorDialogTest, CancelStoresCustomColoursAcceptAlsoTheHistory)
{
    {
        ColorDialog d;
        QSignalSpy selected(&d, &ColorDialog::colorSelected);
        d.setCurrentColor(ColorExchange::FromQColor(QColor(10, 20, 30)));
        d.btAddToCustomColors->click();
        // 0 is QDialog::Rejected; the 1 passed further down is QDialog::Accepted. Only the
        // accepting call may emit colorSelected.
        d.done(0);
        EXPECT_EQ(selected.count(), 0);
    }
    const SettingsGroupRO g = GuiSettingsGroup("ColorDialog");
    EXPECT_FALSE(g.contains("LastColor"));
    // rgb() includes an opaque alpha, so the stored number here is 0xFF0A141E.
    EXPECT_EQ(g.value("CustomColors/0").toUInt(), QColor(10, 20, 30).rgb());
    {
        ColorDialog d;
        QSignalSpy selected(&d, &ColorDialog::colorSelected);
        d.setCurrentColor(ColorExchange::FromQColor(QColor(1, 2, 3)));
        d.done(1);
        ASSERT_EQ(selected.count(), 1);
        EXPECT_EQ(selected[0][0].value<ColorExchange>().ToQColor(), QColor(1, 2, 3));
    }
    EXPECT_EQ(GuiSettingsGroup("ColorDialog").value("LastColor").toUInt(), QColor(1, 2, 3).rgb());
    // No last colour had been stored before this accept, so the one before it is opaque white.
    EXPECT_EQ(GuiSettingsGroup("ColorDialog").value("PrelastColor").toUInt(), 0xFFFFFFFFu);
    // A new dialog has only the settings to learn the last colour from, so this checks the reading
    // side as well.
    ColorDialog again;
    EXPECT_EQ(again.colorLabelLast->color.ToQColor(), QColor(1, 2, 3));
}

// transicc's rows for a grid of 8-bit sRGB colours.
std::vector<std::vector<double>> Transicc(const QStringList& args, const QByteArray& input)
{
    QProcess p;
    p.start(ZorpaTest::FindTool("transicc"), args);
    p.write(input);
    // End of input is what lets the tool finish; with the channel left open the wait below would
    // run into its timeout.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    std::vector<std::vector<double>> rows;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        std::vector<double> row;
        // A line counts as a row only if every token is a number, which drops any text the tool
        // prints. Callers compare the number of rows with the number of colours before they index.
        bool all = true;
        for (const QByteArray& t : line.simplified().split(' ')) {
            bool ok = false;
            const double v = t.toDouble(&ok);
            all = all && ok;
            row.push_back(v);
        }
        if (all && !line.trimmed().isEmpty())
            rows.push_back(row);
    }
    return rows;
}

TEST_F(ColorDialogTest, LabAndCmykRowsMatchTransiccWithinAStep)
{
    ASSERT_FALSE(ZorpaTest::FindTool("transicc").isEmpty()) << "transicc (liblcms2-utils) is missing";
    // 5 x 3 x 3 = 45 colours. The grid and the input text grow in the same loop, so row i of the
    // tool's output belongs to grid[i].
    std::vector<QColor> grid;
    QByteArray input;
    for (int r : {0, 60, 128, 200, 255})
        for (int g : {0, 90, 255})
            for (int b : {0, 150, 255}) {
                grid.emplace_back(r, g, b);
                input += QByteArray::number(r) + " " + QByteArray::number(g) + " " + QByteArray::number(b) + "\n";
            }
    const auto lab = Transicc({"-t0", "-i", "*sRGB", "-o", "*Lab", "-n"}, input);
    ASSERT_EQ(lab.size(), grid.size());
    const QString cmykProfile = ZorpaTest::SourceDir() + "/cmm/resources/cmyk.icc";
    // The engine's conversions use black-point compensation by default.
    const auto cmyk = Transicc({"-t0", "-b", "-i", "*sRGB", "-o", cmykProfile, "-n"}, input);
    ASSERT_EQ(cmyk.size(), grid.size());
    int labWorst = 0;
    double cmykWorst = 0;
    for (size_t i = 0; i < grid.size(); ++i) {
        const ColorExchange c = ColorExchange::FromQColor(grid[i]);
        // Sized for CMYK, the widest model used here. RowValues returns how many entries it
        // filled: 3 for mode 1 (Lab), 4 for mode 4 (CMYK).
        int v[4];
        ASSERT_EQ(ColorDialog::RowValues(c, 1, v, false), 3);
        // The difference is rounded up to whole steps: 0.4 counts as 1 and 1.2 as 2. Taking off
        // 1e-9 first keeps a difference of exactly 1 from becoming 2 through floating-point noise.
        for (int k = 0; k < 3; ++k)
            labWorst = std::max(labWorst, int(std::ceil(std::fabs(v[k] - lab[i][size_t(k)]) - 1e-9)));
        ASSERT_EQ(ColorDialog::RowValues(c, 4, v, false), 4);
        for (int k = 0; k < 4; ++k)
            cmykWorst = std::max(cmykWorst, std::fabs(v[k] - cmyk[i][size_t(k)]));
    }
    EXPECT_LE(labWorst, 1);
    // Truncation alone can cost almost 1 percent, which leaves about half a percent for
    // differences between the two conversions.
    EXPECT_LE(cmykWorst, 1.5) << "CMYK rows are truncated to whole percent";
}

TEST(ColorPickersTest, EdgesClampAndStripEnds)
{
    ColorPicker picker;
    picker.setFrameShape(QFrame::Panel);
    picker.resize(picker.sizeHint());
    QSignalSpy col(&picker, &ColorPicker::newCol);
    QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(-19, 0)); // left of and above the field
    ASSERT_EQ(col.count(), 1);
    EXPECT_EQ(col[0][0].toInt(), 0);   // left of the field: hue 0
    EXPECT_EQ(col[0][1].toInt(), 255); // above: saturation 255 (clamped)
    ColorLuminancePicker strip;
    // The value runs from 255 at the top to 0 at the bottom, and a click one pixel inside the top
    // edge already gives the full 255.
    strip.resize(20, 228);
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(5, 1));
    EXPECT_EQ(strip.value(), 255);
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(5, 227));
    EXPECT_EQ(strip.value(), 0);
    ColorCell cell;
    cell.color = ColorExchange::FromQColor(QColor(1, 2, 3));
    QTest::mouseClick(&cell, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(cell.color.ToQColor(), QColor(Qt::white));
    // The spies are created after the right click, which resets the cell to white, so they count
    // the left click alone.
    QSignalSpy selected(&cell, &ColorCell::colorSelected);
    QSignalSpy active(&cell, &ColorCell::activeCell);
    QTest::mouseClick(&cell, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(active.count(), 1);
    EXPECT_EQ(selected.count(), 1);
}

// Placement under the middle of the reference's bottom edge, kept 2 pixels
// inside the available area. Expected corners are worked out by hand.
struct PlaceCase
{
    const char* name;
    QRect reference;
    QRect available;
    QPoint expected;
};

TEST(ColorDialogPlacementTest, UnderTheReferenceAndBackInsideTheScreen)
{
    // The wanted corner is x = left + width / 2, y = top + height: "fits" gives 100 + 20 = 120 and
    // 100 + 20 = 120. For "right_edge" the wanted x is 720, but the limit is 799 - 448 - 2 = 349.
    // "exactly_two_free" asks for y = 336, which is the limit 599 - 261 - 2 itself, and so stays
    // unmoved.
    const QSize frame(448, 261);
    const QRect screen(0, 0, 800, 600);
    const PlaceCase cases[] = {
        {"fits", QRect(100, 100, 40, 20), screen, QPoint(120, 120)},
        {"odd_width_halves_down", QRect(101, 50, 41, 7), screen, QPoint(121, 57)},
        {"right_edge", QRect(700, 100, 40, 20), screen, QPoint(799 - 448 - 2, 120)},
        {"bottom_edge", QRect(100, 560, 40, 30), screen, QPoint(120, 599 - 261 - 2)},
        {"bottom_right_corner", QRect(760, 580, 40, 20), screen, QPoint(349, 336)},
        {"left_of_screen", QRect(-100, 100, 40, 20), screen, QPoint(2, 120)},
        {"above_screen", QRect(100, -200, 40, 20), screen, QPoint(120, 2)},
        {"second_screen", QRect(1780, 640, 20, 10), QRect(1000, 50, 800, 600), QPoint(1799 - 448 - 2, 649 - 261 - 2)},
        {"exactly_two_free", QRect(329, 0, 0, 336), screen, QPoint(329, 336)},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint at = ColorDialog::PlaceUnder(c.reference, frame, c.available);
        EXPECT_EQ(at, c.expected);
        // The bounds can only be met if the frame has 2 pixels to spare on both sides, here 448 +
        // 4 = 452.
        if (frame.width() + 4 <= c.available.width()) {
            EXPECT_GE(at.x(), c.available.left());
            EXPECT_LE(at.x() + frame.width() - 1, c.available.right() - 2);
            EXPECT_LE(at.y() + frame.height() - 1, c.available.bottom() - 2);
        }
    }
}

TEST_F(ColorDialogTest, ShownUnderTheButtonThatOpenedIt)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    struct Where
    {
        const char* name;
        // The second window sits so close to the screen's corner that the dialog has to be pushed
        // back inside.
        QPoint windowPos;
    } const places[] = {{"middle", QPoint(60, 40)}, {"bottom_right", available.bottomRight() - QPoint(30, 20)}};
    for (const Where& w : places) {
        SCOPED_TRACE(w.name);
        QWidget window;
        window.setGeometry(QRect(w.windowPos, QSize(20, 14)));
        auto* button = new QPushButton(&window);
        button->setGeometry(2, 3, 16, 10);
        window.show();
        // The button's global position is read only once the window is really on screen, as the
        // platform may still move it before that.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QRect buttonGlobal(button->mapToGlobal(QPoint(0, 0)), button->size());
        QPoint shownAt(-10000, -10000);
        // A default QSize is invalid, so the assertion after the call also catches a dialog that
        // never appeared.
        QSize shownSize;
        // Registered before the dialog is opened, because the call below returns only once the
        // dialog has been closed, and it is this callback that rejects it.
        ZorpaTest::AnswerNextModal([&](QWidget* modal) {
            shownAt = modal->frameGeometry().topLeft();
            shownSize = modal->frameGeometry().size();
            static_cast<QDialog*>(modal)->reject();
        });
        ShowColorDialog(ColorExchange::FromQColor(QColor(1, 2, 3)), button, QString());
        ASSERT_TRUE(shownSize.isValid());
        EXPECT_EQ(shownAt, ColorDialog::PlaceUnder(buttonGlobal, shownSize, available));
        // Independent of the formula: inside the screen, and under the button
        // when there is room.
        EXPECT_TRUE(available.contains(QRect(shownAt, shownSize)));
        if (std::string(w.name) == "middle") {
            // The button is 16 wide and 10 high, so its bottom middle is 8 right of and 10 below
            // its corner.
            EXPECT_EQ(shownAt, buttonGlobal.topLeft() + QPoint(8, 10));
        }
    }
}

TEST_F(ColorDialogTest, WithoutAReferenceTheShadowParentIsTaken)
{
    QWidget owner;
    ColorDialog withParent(&owner);
    // The constructor's parent is the fallback; a reference set explicitly takes its place, and
    // with neither the result is null.
    EXPECT_EQ(withParent.placementReference(), &owner);
    QPushButton other;
    withParent.setPlacementReference(&other);
    EXPECT_EQ(withParent.placementReference(), &other);
    ColorDialog alone;
    EXPECT_EQ(alone.placementReference(), nullptr);
}

} // namespace

// Q_INIT_RESOURCE cannot be used inside a namespace, hence a function at global scope.
static void RegisterTranslations() { Q_INIT_RESOURCE(zorpa_translate); }

// The sliders' letters spell each model as its menu entry does: French
// "RVB" shows R, V, B, "TSL" T, S, L and "CMJN" C, M, J, N; Lab keeps L, a, b.
TEST_F(ColorDialogTest, SliderLettersFollowTheMenuInFrench)
{
    RegisterTranslations();
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(":/translate/Translations/velmoria_fr.qm")));
    // Installed before the dialog is built, so that texts set in its constructor are already
    // French. The inner scope destroys the dialog before the translator is removed.
    QCoreApplication::installTranslator(&french);
    {
        ColorDialog d;
        const struct
        {
            void (ColorDialog::*mode)();
            // Index into modeActions, the menu entry that belongs to the mode slot.
            int action;
            const char* menu;
            QStringList letters;
        } kModes[] = {
            {&ColorDialog::doRGB, 0, "RVB", {"R", "V", "B"}},
            {&ColorDialog::doLab, 1, "Lab", {"L", "a", "b"}},
            {&ColorDialog::doHSL, 2, "TSL", {"T", "S", "L"}},
            {&ColorDialog::doGray, 3, "Niveaux de gris", {"L"}},
            {&ColorDialog::doCMYK, 4, "CMJN", {"C", "M", "J", "N"}},
        };
        for (const auto& m : kModes) {
            SCOPED_TRACE(m.menu);
            (d.*m.mode)();
            EXPECT_EQ(d.modeActions[m.action]->text(), QString::fromUtf8(m.menu));
            QStringList shown;
            // Rows that a model does not need are hidden, so grey leaves a single "L". isHidden()
            // is asked because the dialog itself is never shown, and isVisible() would be false
            // for every row.
            for (SliderAndSpinBox* s : d.sliders)
                if (!s->isHidden())
                    shown << s->label()->text();
            EXPECT_EQ(shown, m.letters);
        }
    }
    QCoreApplication::removeTranslator(&french);
}
