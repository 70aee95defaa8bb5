// The 3D LUT panel over a LUT library in the test's own user folder:
// import, choice, interpolation, export, and deleting only after a yes and
// only inside the library; the exposure slider's two controls agreeing; the
// polar grid's line crossing in single precision.
#include "PanelFixture.h"

#include "adjustpanels/LUT3DUI.h"
#include "adjustpanels/PolarGeometry.h"
#include "common/TestPaths.h"
#include "core/ApplicationHooks.h"
#include "gui/CustomSlider.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <sys/stat.h>

using namespace PanelTest;

namespace {

// Answers the panel's questions with `answer` and counts them.
struct Answers
{
    explicit Answers(int answer)
    {
        saved = GetApplicationHooks();
        ApplicationHooks hooks = saved;
        hooks.messageBox = [this, answer](int icon, const QString&, const QString&, int, QWidget*) {
            ++(icon == QMessageBox::Question ? questions : errors);
            return answer;
        };
        SetApplicationHooks(hooks);
    }
    ~Answers() { SetApplicationHooks(saved); }
    ApplicationHooks saved;
    int questions = 0;
    int errors = 0;
};

QString Corpus(const char* rel) { return ZorpaTest::CorpusDir() + QStringLiteral("/") + QString::fromLatin1(rel); }

} // namespace

TEST(LUT3DPanel, ImportChooseExportAndDeleteAfterAYes)
{
    const QString source = Corpus("generated/luts/grade-17.cube");
    ASSERT_TRUE(QFile::exists(source)) << "missing corpus file " << source.toStdString();
    QTemporaryDir outside;
    const QString userFolder = Adj_LUT3D_UI::UserLibraryFolder();
    QFile::remove(userFolder + "grade-17.cube");
    Adj_LUT3D_UI::SetFileDialogs(
        [&](QWidget*, const QString&, const QString&, const QString&) { return QStringList{source}; },
        [&](QWidget*, const QString&, const QString&, const QString&) {
            return outside.path() + "/exported"; // no suffix typed
        });
    Session s = MakeSession(AdjustmentKind::LUT3D);
    const auto before = s.Composite();
    const int steps = s.ws->UndoTree().Count();
    s.Start();
    auto* panel = static_cast<Adj_LUT3D_UI*>(s.panel.get());
    auto* luts = s.Find<QComboBox>("cbLUTs");
    EXPECT_FALSE(s.Find<QToolButton>("bnExport")->isEnabled());
    EXPECT_FALSE(s.Find<QToolButton>("bnDelete")->isEnabled());
    EXPECT_EQ(s.Find<QLabel>("sStatus")->text(), QStringLiteral("Empty LUT"));
    s.Find<QToolButton>("bnImport")->click();
    EXPECT_TRUE(QFile::exists(userFolder + "grade-17.cube"));
    EXPECT_EQ(panel->Setting().name, QStringLiteral("grade-17.cube"));
    ASSERT_TRUE(panel->Setting().table);
    EXPECT_GE(luts->findData(QStringLiteral("grade-17.cube")), 0);
    EXPECT_TRUE(s.Find<QToolButton>("bnDelete")->isEnabled());
    s.Find<QRadioButton>("radioTrilinear")->click();
    const auto* live = dynamic_cast<const Adjustment_LUT3D*>(s.LiveAdjustment());
    ASSERT_TRUE(live);
    EXPECT_TRUE(live->params.trilinear);
    EXPECT_EQ(live->params.name, QStringLiteral("grade-17.cube"));
    // Export appends the source's suffix and copies the file.
    s.Find<QToolButton>("bnExport")->click();
    EXPECT_TRUE(QFile::exists(outside.path() + "/exported.cube"));
    // Delete asks; "No" keeps everything.
    {
        Answers no(QMessageBox::No);
        s.Find<QToolButton>("bnDelete")->click();
        EXPECT_EQ(no.questions, 1);
        EXPECT_TRUE(QFile::exists(userFolder + "grade-17.cube"));
        EXPECT_EQ(panel->Setting().name, QStringLiteral("grade-17.cube"));
    }
    s.CheckPreviewAcceptUndo(before, steps);
    // A new panel: "Yes" deletes the file of the library and nothing else.
    Session t = MakeSession(AdjustmentKind::LUT3D, QSize(32, 24), Zorpa::DataStorage::kMaskRGB, -1, [](Adjustment& a) {
        static_cast<Adjustment_LUT3D&>(a).params.name = QStringLiteral("grade-17.cube");
    });
    t.Start();
    auto* second = static_cast<Adj_LUT3D_UI*>(t.panel.get());
    EXPECT_EQ(second->Setting().name, QStringLiteral("grade-17.cube"));
    {
        Answers yes(QMessageBox::Yes);
        t.Find<QToolButton>("bnDelete")->click();
        EXPECT_EQ(yes.questions, 1);
    }
    EXPECT_FALSE(QFile::exists(userFolder + "grade-17.cube"));
    EXPECT_TRUE(QFile::exists(source));
    EXPECT_TRUE(QFile::exists(outside.path() + "/exported.cube"));
    EXPECT_TRUE(second->Setting().name.isEmpty());
    EXPECT_LT(t.Find<QComboBox>("cbLUTs")->findData(QStringLiteral("grade-17.cube")), 0);
    EXPECT_FALSE(t.Find<QToolButton>("bnDelete")->isEnabled());
    t.Accept(false);
    Adj_LUT3D_UI::SetFileDialogs(nullptr, nullptr);
}

TEST(LUT3DPanel, AnImportedNameThatLeavesTheLibraryIsRefused)
{
    QTemporaryDir dir;
    // A file whose name is no plain file name for the library.
    const QString odd = dir.path() + "/..";
    Adj_LUT3D_UI::SetFileDialogs(
        [&](QWidget*, const QString&, const QString&, const QString&) { return QStringList{odd}; }, nullptr);
    Session s = MakeSession(AdjustmentKind::LUT3D, QSize(16, 16));
    s.Start();
    s.Find<QToolButton>("bnImport")->click();
    EXPECT_TRUE(static_cast<Adj_LUT3D_UI*>(s.panel.get())->Setting().name.isEmpty());
    EXPECT_FALSE(s.panel->HasPreviewed());
    s.Accept(false);
}

// A pipe nobody writes to and a device chosen for import are refused with
// a message each, at once; nothing lands in the library.
TEST(LUT3DPanel, PipesAndDevicesAreNotImported)
{
    QTemporaryDir dir;
    const QString pipe = dir.path() + "/pipe.cube";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString userFolder = Adj_LUT3D_UI::UserLibraryFolder();
    Adj_LUT3D_UI::SetFileDialogs(
        [&](QWidget*, const QString&, const QString&, const QString&) {
            return QStringList{pipe, QStringLiteral("/dev/zero")};
        },
        nullptr);
    Session s = MakeSession(AdjustmentKind::LUT3D, QSize(16, 16));
    s.Start();
    {
        Answers ok(QMessageBox::Ok);
        s.Find<QToolButton>("bnImport")->click();
        EXPECT_EQ(ok.errors, 2);
    }
    EXPECT_FALSE(QFile::exists(userFolder + "pipe.cube"));
    EXPECT_FALSE(QFile::exists(userFolder + "zero"));
    EXPECT_TRUE(static_cast<Adj_LUT3D_UI*>(s.panel.get())->Setting().name.isEmpty());
    s.Accept(false);
    Adj_LUT3D_UI::SetFileDialogs(nullptr, nullptr);
}

// Typing a value puts the slider where reading it back gives the typed
// value (to the two decimals shown), over the whole range.
TEST(ExposureSlider, TypedValuesReadBackFromTheSlider)
{
    for (int hundredths = -2000; hundredths <= 2000; ++hundredths) {
        const double v = hundredths / 100.0;
        const double back = GUI::CustomSlider::PositionToValue(GUI::CustomSlider::ValueToPosition(v));
        ASSERT_NEAR(std::round(back * 100.0) / 100.0, v, 1e-9) << v;
    }
    GUI::CustomSlider s;
    EXPECT_EQ(s.Slider()->value(), 5000);
    EXPECT_EQ(s.SpinBox()->value(), 0.0);
    QSignalSpy changed(&s, &GUI::CustomSlider::valueChanged);
    s.SpinBox()->setValue(-3.0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toDouble(), -3.0);
    EXPECT_EQ(s.Slider()->value(), 3750);
    s.Slider()->setValue(6251); // a drag: shown, announced on release in full precision
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NEAR(s.SpinBox()->value(), 3.0, 1e-9);
    emit s.Slider()->sliderReleased();
    ASSERT_EQ(changed.count(), 2);
    EXPECT_NEAR(changed[1][0].toDouble(), GUI::CustomSlider::PositionToValue(6251), 1e-12);
    s.SetValue(25);
    EXPECT_EQ(s.Slider()->value(), 10000);
    EXPECT_EQ(s.SpinBox()->value(), 20.0);
    EXPECT_EQ(s.Value(), 20.0);
    s.SetValue(std::nan(""));
    EXPECT_EQ(s.Slider()->value(), 0);
    EXPECT_EQ(s.Value(), -20.0);
    EXPECT_EQ(changed.count(), 2);
    // A typed value is the one a click on the slider without a move
    // announces again, not the value before it.
    s.SpinBox()->setValue(1.25);
    EXPECT_EQ(s.Value(), 1.25);
    emit s.Slider()->sliderReleased();
    ASSERT_EQ(changed.count(), 4);
    EXPECT_EQ(changed[3][0].toDouble(), 1.25);
}

TEST(PolarGeometry, LineCrossingsInSinglePrecision)
{
    using P = Zorpa::Detail::PointT<float>;
    struct Case
    {
        P a, b, c, d;
        float x, y;
    };
    for (const Case& k : {Case{P(0, 0), P(1, 0), P(2, -1), P(2, 3), 2.0f, 0.0f},
                          Case{P(0, 0), P(0.5f, -0.5f), P(1, 0), P(0, -1), 0.5f, -0.5f},
                          Case{P(0, 0), P(0.85f, 1.13f), P(0.7f, 0.7f), P(0.1f, 0.8f), 0.54587162f, 0.72568810f}}) {
        const P r = intersectLines(k.a, k.b, k.c, k.d);
        EXPECT_EQ(r.x, k.x);
        EXPECT_EQ(r.y, k.y);
    }
    // The first example's y is a negative zero; exchanging a and b makes it
    // positive.
    EXPECT_TRUE(std::signbit(intersectLines(P(0, 0), P(1, 0), P(2, -1), P(2, 3)).y));
    EXPECT_FALSE(std::signbit(intersectLines(P(1, 0), P(0, 0), P(2, -1), P(2, 3)).y));
    const P parallel = intersectLines(P(0, 0), P(1, 1), P(0, 1), P(1, 2));
    EXPECT_TRUE(std::isinf(parallel.x) && parallel.x < 0);
    EXPECT_TRUE(std::isinf(parallel.y) && parallel.y < 0);
    const P flat = intersectLines(P(0, 0), P(1, 0), P(0, 1), P(1, 1));
    EXPECT_TRUE(std::isinf(flat.x));
    EXPECT_TRUE(std::isnan(flat.y));
    const P same = intersectLines(P(0, 0), P(1, 1), P(2, 2), P(3, 3));
    EXPECT_TRUE(std::isnan(same.x) && std::isnan(same.y));
}
