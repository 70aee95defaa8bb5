// The LUT editor over a record and a picture as the 3D LUT panel hands them:
// the defaults of a new table, the cube size controls, the update cycle
// (a new table per update, the old one never written again), Cancel and
// close, the preview thread ended before the editor goes, the exports read
// back through the LUT codec, and the panel opening the editor with a grid
// change reaching the live preview.
#include "PanelFixture.h"
#include "common/WaitFor.h"

#include "adjustpanels/LUT3DUI.h"
#include "adjustpanels/lutedit/GridState.h"
#include "adjustpanels/lutedit/LutEditor.h"
#include "adjustpanels/lutedit/LutExport.h"
#include "adjustpanels/lutedit/PolarLut.h"
#include "gui/CurvesWidget.h"
#include "core/ApplicationHooks.h"
#include "datastorage/PlaneTransfer.h"
#include "dataview/ImageWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QSet>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace PanelTest;

namespace {

using ZorpaTest::WaitFor;

// Counts the editor's messages and answers them with `answer`.
struct Messages
{
    // The hook installed here captures this object's address, so a Messages must stay where it was
    // built until its destructor puts the saved hooks back. Two of them have to end in reverse
    // order of their creation, as locals do.
    explicit Messages(int answer = QMessageBox::Ok)
    {
        saved = GetApplicationHooks();
        ApplicationHooks hooks = saved;
        // The text is recorded and `answer` returned at once, so no message box waits for a user
        // and a test can compare the exact list of texts.
        hooks.messageBox = [this, answer](int, const QString&, const QString& text, int, QWidget*) {
            texts << text;
            return answer;
        };
        SetApplicationHooks(hooks);
    }
    ~Messages() { SetApplicationHooks(saved); }
    ApplicationHooks saved;
    QStringList texts;
};

// An editor on a record and a picture, shown, its deferred start done.
struct EditorFixture
{
    // A null `table` is a valid start, both for a new LUT and for an edit. A failed start can't be
    // asserted in a constructor, so the outcome goes into `ready` and the tests check it before
    // they touch the editor.
    explicit EditorFixture(bool creating, QSize size = QSize(96, 64), std::shared_ptr<cLUT_1D3_3D> table = nullptr)
    {
        picture = MakePicture(size, Zorpa::DataStorage::kMaskRGB, -1);
        record.name = creating ? QString() : QStringLiteral("edited.cube");
        record.table = table;
        editor = std::make_unique<Adj_LUTedit_UI>(creating);
        // The editor gets the addresses of two members and writes its results into `record`, so
        // both are filled in before this call and the fixture must not be moved afterwards.
        editor->Init(&record, &picture);
        editor->resize(900, 660);
        editor->show();
        ready = WaitFor([this] { return editor->IsReady(); });
    }
    // The pointer may be null here: one test destroys the editor itself.
    ~EditorFixture()
    {
        if (editor)
            editor->StopPreview();
    }
    template <class W>
    W* Find(const char* name) const
    {
        return editor->findChild<W*>(QString::fromLatin1(name));
    }
    // Lightens the centre node of the polar grid and waits for the update.
    void LightenCentre(float z)
    {
        // The revision is read before the change, because the wait below looks for a higher one.
        // An update made between the change and a later read would be missed and the wait would
        // time out.
        const int before = record.revision;
        editor->framePolarView->setCurrZOff(z, true);
        // A fatal assertion in a helper returns from the helper only. The calling test goes on, so
        // its own checks still have to catch a change that never arrived.
        ASSERT_TRUE(WaitFor([&] { return record.revision > before && !editor->PreviewRunning(); }));
    }

    DataStorage::PixelPlane picture;
    Adjustment_LUT3D::sParams record;
    // Declared after the picture and the record, so that it's destroyed before them: members go in
    // reverse order, and the editor holds pointers to both.
    std::unique_ptr<Adj_LUTedit_UI> editor;
    bool ready = false;
};

// Copies the plane into a tightly packed buffer of four bytes per pixel in the order blue, green,
// red, alpha. Pixel (x, y) starts at (y * width + x) * 4, with green at +1 and red at +2.
std::vector<uint8_t> Pixels(const DataStorage::PixelPlane& plane)
{
    std::vector<uint8_t> out(size_t(plane.Width()) * size_t(plane.Height()) * 4);
    DataStorage::getPlaneData(plane, plane.Bounds(), out.data(), unsigned(plane.Width() * 4),
                              DataStorage::PixelFormat::Bgra8());
    return out;
}

} // namespace

TEST(LutEditor, CreatingStartsWithTheDefaults)
{
    EditorFixture f(true);
    ASSERT_TRUE(f.ready);
    Adj_LUTedit_UI& e = *f.editor;
    EXPECT_EQ(e.windowTitle(), QStringLiteral("LUT Editor - Creating"));
    EXPECT_EQ(e.lineFName->text(), QStringLiteral("Untitled.3dl"));
    EXPECT_FALSE(e.lineFName->isReadOnly());
    // While creating, the Restore buttons don't exist at all, so code that uses them must check
    // for null. An editor opened on a table with a 3D part does have btnRestore3D.
    EXPECT_EQ(e.btnRestore1D, nullptr);
    EXPECT_EQ(e.btnRestore3D, nullptr);
    EXPECT_EQ(e.sboxCurveSize->value(), 25);
    EXPECT_EQ(e.sboxCubeSize->value(), 25);
    EXPECT_EQ(e.cboxCubeList->currentText(), QStringLiteral("Normal"));
    // A Hald level L stands for a cube of L * L nodes a side and an image of L * L * L pixels a
    // side. The default 25 is 5 * 5, hence level 5 and 125 x 125.
    EXPECT_EQ(e.cboxHaldLevel->currentData().toInt(), 5);
    EXPECT_EQ(e.labelHaldSize->text(), QStringLiteral("125 x 125"));
    EXPECT_EQ(e.cboxFormat->currentText(), QStringLiteral(".3dl"));
    EXPECT_TRUE(e.chkAllChs->isChecked());
    EXPECT_FALSE(e.chkAllChs->isEnabled());
    EXPECT_FALSE(e.radio1D->isChecked());
    EXPECT_TRUE(e.radio3D->isChecked());
    EXPECT_TRUE(e.radioTetrahedral->isChecked());
    EXPECT_EQ(e.tabWidget->currentWidget(), e.tabCube);
    EXPECT_EQ(e.stackedWidget->currentWidget(), e.pageCube);
    EXPECT_TRUE(e.btnSave->isDefault());
    // The first update hands over a table with neither part in use.
    ASSERT_TRUE(f.record.table);
    // The count starts at 0 and the deferred start of a new table brings it to 1. An editor on an
    // existing table leaves it at 0 until the first change.
    EXPECT_EQ(f.record.revision, 1);
    EXPECT_FALSE(f.record.table->has1D);
    EXPECT_FALSE(f.record.table->has3D);
    // Both pointers name the same object: the record and the preview share one table, which is why
    // it must not be written after the handover.
    EXPECT_EQ(f.record.table, e.PreviewLUT());
}

TEST(LutEditor, CubeSizeControlsFollowEachOther)
{
    EditorFixture f(true);
    ASSERT_TRUE(f.ready);
    Adj_LUTedit_UI& e = *f.editor;
    // Sizes that match no preset must still show a name. 20 reads "Low" rather than "Normal" (25),
    // and 200 reads "Very High" rather than "Maximum" (256), so the higher name appears only once
    // its own size is reached.
    const struct
    {
        int size;
        const char* preset;
    } sizes[] = {{2, "Minimum"}, {3, "Very Low"}, {15, "Very Low"}, {17, "Low"},        {20, "Low"},
                 {25, "Normal"}, {33, "Middle"},  {65, "High"},     {200, "Very High"}, {256, "Maximum"}};
    for (const auto& c : sizes) {
        e.sboxCubeSize->setValue(c.size);
        EXPECT_EQ(e.cboxCubeList->currentText(), QString::fromLatin1(c.preset)) << c.size;
    }
    // The slider positions checked here fit 100 times the base-2 logarithm of the size: log2(25)
    // is 4.644, giving 464, while 800 gives 2^8 = 256 and 100 gives 2^1 = 2.
    e.sboxCubeSize->setValue(25);
    EXPECT_EQ(e.sldrCubeSize->value(), 464);
    e.sldrCubeSize->setValue(800);
    EXPECT_EQ(e.sboxCubeSize->value(), 256);
    e.sldrCubeSize->setValue(100);
    EXPECT_EQ(e.sboxCubeSize->value(), 2);
    // 64 is 8 * 8, so level 8 fits and the image is 8 * 8 * 8 = 512 pixels wide. 33 is no square,
    // so the level drops to 0, the size label reads 0 x 0 and the Hald export is switched off.
    e.sboxCubeSize->setValue(64);
    EXPECT_EQ(e.cboxHaldLevel->currentData().toInt(), 8);
    EXPECT_EQ(e.labelHaldSize->text(), QStringLiteral("512 x 512"));
    EXPECT_TRUE(e.btnSaveHald->isEnabled());
    e.sboxCubeSize->setValue(33);
    EXPECT_EQ(e.cboxHaldLevel->currentData().toInt(), 0);
    EXPECT_EQ(e.labelHaldSize->text(), QStringLiteral("0 x 0"));
    EXPECT_FALSE(e.btnSaveHald->isEnabled());
    // Choosing a preset or a Hald level sets the size.
    const struct
    {
        const char* preset;
        int size;
    } presets[] = {{"Normal", 25}, {"Very High", 128}, {"Minimum", 2}, {"High", 65}};
    for (const auto& p : presets) {
        const int i = e.cboxCubeList->findText(QString::fromLatin1(p.preset));
        // setCurrentIndex() doesn't send activated(), which Qt keeps for a choice made by the
        // user, so the signal is sent by hand to reach the editor's reaction to a choice.
        emit e.cboxCubeList->activated(i);
        EXPECT_EQ(e.sboxCubeSize->value(), p.size) << p.preset;
    }
    emit e.cboxHaldLevel->activated(e.cboxHaldLevel->findData(4));
    EXPECT_EQ(e.sboxCubeSize->value(), 16);
    // Curve table sizes and their slider.
    const std::pair<int, int> curve[] = {{1024, 1000}, {2048, 1500}, {4096, 2000}, {9, 0}};
    for (const auto& c : curve) {
        e.sboxCurveSize->setValue(c.first);
        EXPECT_EQ(e.sldrCurveSize->value(), c.second) << c.first;
    }
    e.sldrCurveSize->setValue(1750);
    EXPECT_EQ(e.sboxCurveSize->value(), 3072);
}

TEST(LutEditor, TheSingleDatasetFormatKeepsOneBoxChecked)
{
    EditorFixture f(true);
    ASSERT_TRUE(f.ready);
    Adj_LUTedit_UI& e = *f.editor;
    // The format is chosen first, while only the 3D box is checked. From then on a click on one
    // box has to move the other, and the controls of the part that is off are disabled with it.
    e.cboxFormat->setCurrentIndex(e.cboxFormat->findData(2));
    // click() goes the way of a user's click, including the clicked() signal, which setChecked()
    // doesn't send.
    e.radio1D->click();
    EXPECT_TRUE(e.radio1D->isChecked());
    EXPECT_FALSE(e.radio3D->isChecked());
    EXPECT_FALSE(e.sboxCubeSize->isEnabled());
    EXPECT_FALSE(e.tabWidget->isTabEnabled(e.tabWidget->indexOf(e.tabCube)));
    e.radio1D->click(); // unchecking the only box checks the other one
    EXPECT_FALSE(e.radio1D->isChecked());
    EXPECT_TRUE(e.radio3D->isChecked());
}

// The mend: every update gives the record a new table; a table handed over
// before keeps its nodes, since the compositor may still read it.
TEST(LutEditor, EveryUpdateHandsOverANewTableAndLeavesTheOldOneAlone)
{
    EditorFixture f(true);
    ASSERT_TRUE(f.ready);
    // The spy starts after the deferred start is done, so the first update isn't in its count and
    // the two changes below must account for at least two signals.
    QSignalSpy updates(f.editor.get(), &Adj_LUTedit_UI::DefferedUpdate);
    f.LightenCentre(0.5f);
    ASSERT_TRUE(f.record.table);
    EXPECT_TRUE(f.record.table->has3D);
    // The shared pointer keeps the first table alive after the record drops it. The separate copy
    // of its nodes is what shows a later write, since comparing the table with itself couldn't.
    const std::shared_ptr<cLUT_1D3_3D> first = f.record.table;
    const std::vector<float> firstNodes = first->grid.nodes;
    // A mid grey comes out lighter.
    const int N = first->Grid3DSize();
    // Nodes lie with blue running fastest, three floats each, so node (r, g, b) starts at ((r * N
    // + g) * N + b) * 3. With N = 25 the middle index is 12, whose identity value is 12 / 24 =
    // 0.5, and mid is 23436. For an even N no node lies exactly at 0.5.
    const size_t mid = ((size_t(N / 2) * N + N / 2) * N + N / 2) * 3;
    EXPECT_GT(firstNodes[mid], 0.5f + 0.02f);
    f.LightenCentre(-0.5f);
    EXPECT_NE(f.record.table, first);
    EXPECT_EQ(first->grid.nodes, firstNodes);
    // `mid` still fits the new table because the cube size hasn't changed between the two updates.
    EXPECT_LT(f.record.table->grid.nodes[mid], 0.5f - 0.02f);
    EXPECT_GE(updates.count(), 2);
    // The preview shows the processed picture: a mid grey region darker
    // than the source.
    ASSERT_TRUE(WaitFor([&] { return !f.editor->PreviewRunning(); }));
    const auto source = Pixels(f.picture);
    // Level 0 of the pyramid has the picture's full size, so the two buffers can be compared byte
    // for byte at the same index.
    const auto shown = Pixels(DataStorage::PixelPlane(f.editor->PreviewPyramid().GetLevel(0)));
    ASSERT_EQ(source.size(), shown.size());
    int darker = 0;
    // Only the green byte is compared, and it must be more than 2 steps darker, so that rounding
    // doesn't count as a change.
    for (size_t i = 0; i < source.size(); i += 4)
        darker += shown[i + 1] + 2 < source[i + 1];
    // The buffer has four bytes per pixel, so size / 8 is half the pixels: for 96 x 64 more than
    // 3072 of the 6144 must be darker.
    EXPECT_GT(darker, int(source.size() / 8));
}

TEST(LutEditor, CancelRevertsOnceAndACloseAfterCancelDoesNothing)
{
    auto initial = std::make_shared<cLUT_1D3_3D>();
    initial->Set3DSize(5);
    initial->has3D = true;
    initial->grid.nodes[0] = 0.25f; // not the identity, so the fit has work
    EditorFixture f(false, QSize(96, 64), initial);
    ASSERT_TRUE(f.ready);
    f.record.trilinear = true;
    f.LightenCentre(0.4f);
    // Without this check the test would also pass if the edit had never reached the record and
    // there were nothing to revert.
    EXPECT_NE(f.record.table, initial);
    QSignalSpy updates(f.editor.get(), &Adj_LUTedit_UI::DefferedUpdate);
    f.editor->btnCancel->click();
    // Cancel sends exactly one update, gives back the very same table object and sets the revision
    // back to 0. The revision can therefore fall, so a listener can't rely on it only growing.
    EXPECT_EQ(updates.count(), 1);
    EXPECT_EQ(f.record.table, initial);
    EXPECT_EQ(f.record.revision, 0);
    EXPECT_TRUE(f.editor->IsFinished());
    // The editor is already finished, so this close must not revert a second time. A second signal
    // would make the count 2.
    f.editor->close();
    EXPECT_EQ(updates.count(), 1);
}

TEST(LutEditor, ClosingMidPreviewRevertsAndLeavesNoRunningThread)
{
    // A picture large enough that the preview is still at work when the
    // window goes.
    for (int round = 0; round < 3; ++round) {
        // Each round builds its own editor and thread, and the moment at which the close meets the
        // running preview may differ from round to round.
        EditorFixture f(true, QSize(1600, 1200));
        ASSERT_TRUE(f.ready);
        f.editor->sboxCubeSize->setValue(65);
        // The value is set without a notification and the signal is sent by hand. LightenCentre
        // isn't used because it waits until the preview has ended, which would defeat the test.
        f.editor->framePolarView->setCurrZOff(0.3f, false);
        emit f.editor->framePolarView->valueChanged();
        // Revision 1 comes from the start of a new table, so 2 or more proves that a change has
        // been handed over. The state of the preview is left out of the condition on purpose: it
        // may still be running.
        ASSERT_TRUE(WaitFor([&] { return f.record.revision >= 2; }));
        f.editor->close();
        // Closing the window without Cancel reverts the record too, and does so before close()
        // returns.
        EXPECT_EQ(f.record.revision, 0);
        Adj_LUTedit_UI* raw = f.editor.get();
        const QThread* worker = &raw->Preview();
        (void)worker;
        f.editor.reset(); // cancels and waits; TSan sees any race
        SUCCEED();
    }
}

TEST(LutEditor, ExportsReadBackThroughTheCodec)
{
    QTemporaryDir dir;
    Messages messages;
    EditorFixture f(true);
    ASSERT_TRUE(f.ready);
    Adj_LUTedit_UI& e = *f.editor;
    // 16 is chosen because it is 4 * 4, so the same table can also be saved as a Hald image
    // further down.
    e.sboxCubeSize->setValue(16);
    f.LightenCentre(0.6f);
    const cLUT_1D3_3D& work = *e.WorkLUT();
    ASSERT_TRUE(work.has3D);
    QString chosen;
    Adj_LUTedit_UI::SetSaveDialog([&](QWidget*, const QString&, const QString&, const QString&) {
        return chosen.isEmpty() ? QString() : dir.path() + QLatin1Char('/') + chosen;
    });
    // The .3dl case may be off by 1/1023, about 0.001, one step of a scale from 0 to 1023; the
    // .cube cases must agree to 0.00001. Kind 2 comes last because it holds one dataset and
    // changes the boxes. The files named "a" and "c" lack an extension, which the export has to
    // add.
    const struct
    {
        int kind;
        const char* typed;
        const char* file;
        float tolerance;
    } cases[] = {{1, "My:LUT?.cube", "a", 1.0f / 1023}, {3, "grade", "b.cube", 1e-5f}, {2, "grade", "c", 1e-5f}};
    for (const auto& c : cases) {
        e.cboxFormat->setCurrentIndex(e.cboxFormat->findData(c.kind));
        if (c.kind == 2) {
            // The 3D box is set before the 1D box is cleared, so that there's no moment with both
            // off, which this format answers by checking one itself.
            e.radio3D->setChecked(true);
            e.radio1D->setChecked(false);
        }
        e.lineFName->setText(QString::fromLatin1(c.typed));
        chosen = QString::fromLatin1(c.file);
        e.btnSaveAs->click();
        const QString ext = c.kind == 1 ? QStringLiteral(".3dl") : QStringLiteral(".cube");
        // completeBaseName() cuts off the last extension, so "b.cube" and a plain "b" lead to the
        // same expected path. The path follows the name from the dialog, not the one typed in the
        // editor.
        const QString path = dir.path() + QLatin1Char('/') + QFileInfo(chosen).completeBaseName() + ext;
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        Adjustment_LUT3D::sParams back;
        QString error;
        ASSERT_TRUE(cLUT_1D3_3D::ReadFile(path, back, &error)) << error.toStdString();
        ASSERT_TRUE(back.table);
        // The sizes are checked with fatal assertions because the loop below reads both node lists
        // with one index.
        ASSERT_EQ(back.table->Grid3DSize(), work.Grid3DSize());
        ASSERT_EQ(back.table->grid.nodes.size(), work.grid.nodes.size());
        // The largest difference over all nodes is kept and checked once, so a bad export gives
        // one failure instead of thousands.
        float worst = 0;
        for (size_t i = 0; i < work.grid.nodes.size(); ++i)
            worst = std::max(worst, std::fabs(back.table->grid.nodes[i] - work.grid.nodes[i]));
        EXPECT_LE(worst, c.tolerance) << c.typed;
        // The grid state rides along and restores the grid.
        int cs = 0;
        PolarView::Grid grid;
        // LoadGridState returns 0 for a state it could read and fills in the colour space and the
        // grid. Its column count is the number of sectors.
        EXPECT_EQ(LoadGridState(back.presetData, cs, grid), 0) << c.typed;
        EXPECT_EQ(grid.columns(), e.framePolarView->sectors());
    }
    // The field holds the last typed name with the format's extension added. The file chosen in
    // the dialog, "c", doesn't replace it.
    EXPECT_EQ(e.lineFName->text(), QStringLiteral("grade.cube"));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('|').toStdString();
    // Hald: level 4 for the 16-node cube; the image is the table's.
    emit e.cboxHaldLevel->activated(e.cboxHaldLevel->findData(4));
    ASSERT_TRUE(WaitFor([&] { return !e.PreviewRunning(); }));
    chosen = QStringLiteral("hald");
    e.btnSaveHald->click();
    const QImage hald(dir.path() + QStringLiteral("/hald.png"));
    ASSERT_FALSE(hald.isNull());
    EXPECT_EQ(hald.size(), QSize(64, 64));
    // A PNG may load in another pixel format, so the image is converted before the comparison,
    // where QImage also takes the format into account.
    EXPECT_EQ(hald.convertToFormat(QImage::Format_RGB32), HaldImage(*e.WorkLUT(), 4));
    const cLUT_1D3_3D& t = *e.WorkLUT();
    const int N = t.Grid3DSize();
    // The image runs red fastest while the table runs blue fastest, so k has to be split up. With
    // N = 16, k = 100 gives r = 4, g = 6, b = 0: the pixel is at (36, 1) and the node starts at
    // float ((4 * 16 + 6) * 16 + 0) * 3 = 3360. The last k is the white corner.
    for (int k : {0, 7, 100, 1234, N * N * N - 1}) {
        const int r = k % N, g = (k / N) % N, b = k / (N * N);
        const float* node = &t.grid.nodes[((size_t(r) * N + g) * N + b) * 3];
        const QRgb px = hald.pixel(k % 64, k / 64);
        // Nodes may lie outside 0 to 1, so they are clamped as a byte is. 0.51 allows half a step
        // of rounding and a little float error.
        EXPECT_NEAR(qRed(px), std::clamp(node[0], 0.0f, 1.0f) * 255, 0.51) << k;
        EXPECT_NEAR(qGreen(px), std::clamp(node[1], 0.0f, 1.0f) * 255, 0.51) << k;
        EXPECT_NEAR(qBlue(px), std::clamp(node[2], 0.0f, 1.0f) * 255, 0.51) << k;
    }
    // A cube size that is no Hald level's square is refused.
    e.sboxCubeSize->setValue(33);
    // The work table follows the spin box with a delay, so its own size is waited for. The control
    // alone would already show the new number.
    ASSERT_TRUE(WaitFor([&] { return e.WorkLUT()->Grid3DSize() == 33 && !e.PreviewRunning(); }));
    emit e.cboxHaldLevel->activated(e.cboxHaldLevel->findData(8));
    ASSERT_TRUE(WaitFor([&] { return e.WorkLUT()->Grid3DSize() == 64; }));
    e.sboxCubeSize->setValue(33);
    ASSERT_TRUE(WaitFor([&] { return e.WorkLUT()->Grid3DSize() == 33; }));
    {
        // With its signals blocked the list shows level 8 while the cube stays at 33 nodes.
        // Unblocked, the choice could bring the size along, and there would be no mismatch to
        // refuse.
        const QSignalBlocker b(e.cboxHaldLevel);
        e.cboxHaldLevel->setCurrentIndex(e.cboxHaldLevel->findData(8));
    }
    chosen = QStringLiteral("refused");
    // click() does nothing on a disabled button, so the slot is called by its name to test the
    // check inside it.
    QMetaObject::invokeMethod(&e, "on_btnSaveHald_clicked"); // the button is disabled here
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/refused.png")));
    EXPECT_EQ(messages.texts.size(), 1);
    // Names the cleaning refuses.
    for (const char* typed : {"Untitled.3dl", ".cube"}) {
        messages.texts.clear();
        e.lineFName->setText(QString::fromLatin1(typed));
        e.btnSaveAs->click();
        EXPECT_EQ(messages.texts, QStringList{QStringLiteral("File name not specified")}) << typed;
    }
    // The setter is static and the function refers to locals of this test, so it's taken out
    // before they go out of scope.
    Adj_LUTedit_UI::SetSaveDialog(nullptr);
}

TEST(LutEditor, SavingIntoTheLibraryRefusesAnExistingFileWhileCreating)
{
    Messages messages;
    EditorFixture f(true);
    ASSERT_TRUE(f.ready);
    f.LightenCentre(0.3f);
    const QString folder = Adj_LUT3D_UI::UserLibraryFolder();
    QDir().mkpath(folder);
    // The folder string already ends with a separator, so names are appended directly.
    const QString taken = folder + QStringLiteral("taken.3dl");
    {
        // The inner block closes the file, which writes its content to disk before the editor
        // looks for it.
        QFile file(taken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("# not ours\n");
    }
    // Typed without an extension: the default format adds .3dl, and only that full name collides
    // with the file made above.
    f.editor->lineFName->setText(QStringLiteral("taken"));
    f.editor->btnSave->click();
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("Preset already exist\n")));
    EXPECT_TRUE(messages.texts[0].endsWith(QStringLiteral("taken.3dl")));
    // A refusal leaves the editor open, so the user can type another name; the same editor saves
    // under a free one below.
    EXPECT_FALSE(f.editor->IsFinished());
    QFile file(taken);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A message alone wouldn't prove that nothing was written, so the content is read back too.
    EXPECT_EQ(file.readAll(), QByteArray("# not ours\n"));
    file.close();
    // A free name is saved and ends the editor with the record written.
    messages.texts.clear();
    f.editor->lineFName->setText(QStringLiteral("fresh"));
    f.editor->btnSave->click();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('|').toStdString();
    EXPECT_EQ(f.editor->result(), int(QDialog::Accepted));
    EXPECT_EQ(f.record.name, QStringLiteral("fresh.3dl"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("fresh.3dl")));
    // Both files are removed because the folder outlives the test. A leftover fresh.3dl would make
    // the next run's save fail as a name already taken.
    QFile::remove(taken);
    if (LUTCache* cache = LUTCache::Instance())
        cache->Remove(QStringLiteral("fresh.3dl"));
}

// The panel's "Create" runs the editor; a grid change in it reaches the
// live adjustment and the composite, and Cancel gives the old state back.
TEST(LUT3DPanel, CreateOpensTheEditorAndAGridChangeReachesTheLivePreview)
{
    Session s = MakeSession(AdjustmentKind::LUT3D);
    const auto before = s.Composite();
    s.Start();
    auto* create = s.Find<QPushButton>("btnNewLUT");
    ASSERT_TRUE(create);
    ASSERT_TRUE(create->isEnabled());
    bool ran = false, changed = false, reverted = false;
    // The click on Create returns only after the editor has closed, so the code that works the
    // editor is queued beforehand and runs from the editor's event loop. Results go out through
    // the captured flags and are checked after the click.
    QTimer::singleShot(0, [&] {
        Adj_LUTedit_UI* editor = nullptr;
        WaitFor([&] {
            // The editor is looked up as a child of the top-level widgets, since findChild()
            // doesn't consider the widget it's called on. The search is repeated until an editor
            // exists and its deferred start is done.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* e = w->findChild<Adj_LUTedit_UI*>())
                    editor = e;
            return editor && editor->IsReady();
        });
        if (!editor)
            return;
        ran = true;
        editor->framePolarView->setCurrZOff(0.6f, true);
        WaitFor([&] {
            // The cast gives null when there's no live adjustment or it's of another kind; the
            // checks behind it turn that into another round of waiting.
            const auto* live = dynamic_cast<const Adjustment_LUT3D*>(s.LiveAdjustment());
            return live && live->params.table && live->params.table->has3D;
        });
        // Compared while the editor is still open, because Cancel on the next line takes the
        // change back.
        changed = s.Composite() != before;
        editor->btnCancel->click();
    });
    create->click();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(changed);
    reverted = s.Composite() == before;
    EXPECT_TRUE(reverted);
    s.Accept(false);
    // Objects given to deleteLater() are deleted only by an event loop, which the test body
    // doesn't run. Null as the receiver means the pending deletions of every object are carried
    // out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// OK saves the new table into the library; the panel then shows it and
// renders the layer with it.
TEST(LUT3DPanel, ANewTableSavedWithOkBecomesThePanelsLUT)
{
    Messages messages;
    Session s = MakeSession(AdjustmentKind::LUT3D);
    const auto before = s.Composite();
    s.Start();
    // The process id keeps the name free when several test runs share the library folder; a name
    // already taken would be refused and the editor would stay open.
    const QString name = QStringLiteral("panel-ok-%1").arg(QCoreApplication::applicationPid());
    QTimer::singleShot(0, [&] {
        Adj_LUTedit_UI* editor = nullptr;
        WaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* e = w->findChild<Adj_LUTedit_UI*>())
                    editor = e;
            return editor && editor->IsReady();
        });
        if (!editor)
            return;
        editor->framePolarView->setCurrZOff(0.6f, true);
        // Waiting for the 3D part makes sure that OK saves the changed table and not the empty one
        // from the start.
        WaitFor([&] { return editor->WorkLUT()->has3D && !editor->PreviewRunning(); });
        editor->lineFName->setText(name);
        editor->btnSave->click();
    });
    s.Find<QPushButton>("btnNewLUT")->click();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('|').toStdString();
    auto* panel = static_cast<Adj_LUT3D_UI*>(s.panel.get());
    // The record carries the name with the extension of the default format, and the list entry
    // below holds the same full name as its data.
    EXPECT_EQ(panel->Setting().name, name + ".3dl");
    ASSERT_TRUE(panel->Setting().table);
    EXPECT_TRUE(panel->Setting().table->has3D);
    EXPECT_EQ(s.Find<QComboBox>("cbLUTs")->currentData().toString(), name + ".3dl");
    // The panel renders the new table with a delay, so the composite is read only after it has
    // settled.
    s.Settle();
    EXPECT_NE(s.Composite(), before);
    s.Accept(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (LUTCache* cache = LUTCache::Instance())
        cache->Remove(name + ".3dl");
}

// Level n is the picture at 1 / 2^n of its size. The deepest level whose scale is at least the
// zoom is taken, so nothing is enlarged below 100%: 0.3 takes level 1 (0.5), since level 2 (0.25)
// is too small. 0.01 would ask for level 6 but stops at the last of the 5 levels, and zooms above
// 1 use level 0.
TEST(LutEditor, TheZoomPicksTheLargestHalvingNotBelowIt)
{
    const struct
    {
        double zoom;
        int levels, level;
    } cases[] = {{1.0, 5, 0},  {2.0, 5, 0}, {0.7, 5, 0},  {0.5, 5, 1}, {0.3, 5, 1},
                 {0.25, 5, 2}, {0.2, 5, 2}, {0.01, 5, 4}, {0.01, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Adj_LUTedit_UI::LevelForZoom(c.zoom, c.levels), c.level) << c.zoom << " " << c.levels;
}

// The preview thread alone: a second run over the same view, edit and
// interpolation computes nothing; another interpolation computes again.
TEST(LutEditorPreview, ComputedBlocksAreSkippedUntilTheEditOrInterpolationChanges)
{
    auto table = std::make_shared<cLUT_1D3_3D>();
    table->Set3DSize(9);
    // Halving the identity nodes makes a table whose effect is easy to predict: each channel comes
    // out at half its value, as checked further down.
    for (float& v : table->grid.nodes)
        v = v * 0.5f;
    table->has3D = true;
    Adj_LUTedit_UI::PreviewThread thread;
    thread.source = MakePicture(QSize(200, 150), Zorpa::DataStorage::kMaskRGB, -1);
    // One complete run: the job is filled in and the thread armed before start(), and wait()
    // returns before the results are read, so the two threads don't touch the fields at the same
    // time. Returned is the number of pixels computed in this run.
    auto run = [&](int edit, bool trilinear, DataStorage::RectList::Rect r) {
        thread.pendingJob.rects = DataStorage::RectList(r);
        thread.pendingJob.level = 0;
        thread.pendingJob.updateCount = edit;
        thread.pendingJob.lut = table;
        thread.pendingJob.trilinear = trilinear;
        thread.succeeded = false;
        thread.progress.Reset();
        thread.resultArea.Clear(); // the finish slot's copy
        thread.Arm();
        thread.start();
        thread.wait();
        EXPECT_TRUE(thread.Ended());
        return thread.resultArea.Area();
    };
    // The rectangle is given by its edges: left 10, top 10, right 100, bottom 70. Blocks are 64
    // pixels a side, so it touches two columns and two rows, 128 x 128.
    EXPECT_EQ(run(1, false, {10, 10, 100, 70}), int64_t(128) * 128); // widened to whole blocks
    EXPECT_TRUE(thread.succeeded);
    EXPECT_EQ(run(1, false, {20, 20, 90, 60}), 0);
    EXPECT_TRUE(thread.succeeded);
    // This view covers the columns from 64 to 192 in the first row of blocks. The one from 64 to
    // 128 is already done, which leaves a single block.
    EXPECT_EQ(run(1, false, {100, 10, 180, 60}), int64_t(64) * 64); // one new block column
    EXPECT_EQ(run(1, true, {20, 20, 90, 60}), int64_t(128) * 64);
    // The table is the same object as before; a new update number alone makes the computed blocks
    // stale.
    EXPECT_EQ(run(2, true, {20, 20, 90, 60}), int64_t(128) * 64);
    // The processed pixels are the table's: half of the source.
    const auto src = Pixels(thread.source), out = Pixels(thread.target);
    // Pixel (30, 30) of the 200 pixel wide picture, inside the area computed last. Its red byte
    // may be off by one step of rounding.
    const size_t i = (size_t(30) * 200 + 30) * 4;
    EXPECT_NEAR(out[i + 2], src[i + 2] * 0.5, 1.01);
    // A run cancelled before it starts reports success and changes nothing.
    thread.pendingJob.updateCount = 3;
    thread.progress.Reset();
    thread.progress.SetCanceled(true);
    thread.resultArea.Clear();
    thread.Arm();
    thread.start();
    thread.wait();
    ASSERT_TRUE(thread.Ended());
    EXPECT_TRUE(thread.succeeded);
    EXPECT_TRUE(thread.resultArea.IsEmpty());
}

TEST(LutEditor, EditingABuiltInTableCannotSaveIt)
{
    auto table = std::make_shared<cLUT_1D3_3D>();
    table->Set3DSize(5);
    table->has3D = true;
    EditorFixture f(false, QSize(64, 48), table);
    ASSERT_TRUE(f.ready);
    // (The fixture names the record "edited.cube".)
    EXPECT_TRUE(f.editor->btnSave->isEnabled());
    Adjustment_LUT3D::sParams builtIn;
    // A leading dot in the name marks a built-in table. It's dropped for display, and the name
    // field becomes read-only so that it can't be saved under a new name with OK.
    builtIn.name = QStringLiteral(".Film.cube");
    builtIn.table = table;
    const DataStorage::PixelPlane picture = MakePicture(QSize(32, 24), Zorpa::DataStorage::kMaskRGB, -1);
    Adj_LUTedit_UI e(false);
    e.Init(&builtIn, &picture);
    EXPECT_EQ(e.lineFName->text(), QStringLiteral("Film.cube"));
    EXPECT_TRUE(e.lineFName->isReadOnly());
    EXPECT_FALSE(e.btnSave->isEnabled());
    EXPECT_EQ(e.windowTitle(), QStringLiteral("LUT Editor - Film.cube"));
    ASSERT_TRUE(WaitFor([&] { return e.IsReady(); }));
    Messages messages;
    // The button is disabled, so the click must have no effect: neither a message nor an end of
    // the editor.
    e.btnSave->click();
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_FALSE(e.IsFinished());
    e.StopPreview();
}

// An edited table: the stored grid state gives the polar grid back; without
// one the grid is fitted to the table; Restore puts the initial 3D part back.
TEST(LutEditor, EditingRestoresTheStoredGridOrFitsOne)
{
    // A table made from a known grid, with the grid's state beside it.
    ColorSpaceConverter cv;
    PolarView::Grid grid(12, 12); // up to 12 sectors the state keeps as many circles
    // Every sector of one circle gets the same offset, so a single node such as (4, 3) is enough
    // to recognise the grid again.
    for (int s = 0; s < 12; ++s)
        grid(4, s) = PolarView::GridPoint{0.05f, -0.03f, 0.2f};
    auto table = std::make_shared<cLUT_1D3_3D>();
    table->Set3DSize(17);
    table->has3D = makeLUTbyOffs(cv, PolarView::YUV, grid, table->grid.nodes, 17);
    ASSERT_TRUE(table->has3D);
    {
        // Copied before the editor opens, so the comparison after Restore doesn't depend on the
        // shared table staying untouched.
        const std::vector<float> nodes = table->grid.nodes;
        Adjustment_LUT3D::sParams record;
        record.name = QStringLiteral("graded.cube");
        record.table = table;
        record.presetData = MakeGridState(PolarView::YUV, grid);
        const DataStorage::PixelPlane picture = MakePicture(QSize(48, 32), Zorpa::DataStorage::kMaskRGB, -1);
        Adj_LUTedit_UI e(false);
        e.Init(&record, &picture);
        ASSERT_TRUE(WaitFor([&] { return e.IsReady(); }));
        EXPECT_EQ(e.framePolarView->colorSpace(), int(PolarView::YUV));
        EXPECT_EQ(e.framePolarView->sectors(), 12);
        EXPECT_EQ(e.framePolarView->circles(), 12);
        EXPECT_EQ(e.cboxCSpace->currentText(), QStringLiteral("YUV"));
        EXPECT_EQ(e.cboxGridSize->currentData().toInt(), 12);
        // Compared for exact equality: the values pass through the stored state without any
        // rounding, which a fitted grid couldn't promise.
        EXPECT_EQ(e.framePolarView->offsets()(4, 3), (PolarView::GridPoint{0.05f, -0.03f, 0.2f}));
        EXPECT_EQ(e.sboxCubeSize->value(), 17);
        // Nothing is handed over before the first change.
        EXPECT_EQ(record.revision, 0);
        EXPECT_EQ(record.table, table);
        // Clear, then Restore: the initial nodes come back.
        e.btnReset3D->click();
        ASSERT_TRUE(WaitFor([&] { return !e.PreviewRunning(); }));
        EXPECT_FALSE(e.WorkLUT()->has3D);
        ASSERT_TRUE(e.btnRestore3D);
        e.btnRestore3D->click();
        EXPECT_TRUE(e.WorkLUT()->has3D);
        // Restore brings back the initial nodes themselves, bit for bit. There's no wait after the
        // click, so both the work table and the record have to be updated before it returns.
        EXPECT_EQ(e.WorkLUT()->grid.nodes, nodes);
        EXPECT_EQ(record.table->grid.nodes, nodes);
        e.StopPreview();
    }
    {
        // A damaged state: the grid is fitted to the table instead.
        Adjustment_LUT3D::sParams record;
        record.name = QStringLiteral("graded.cube");
        record.table = table;
        // The text breaks off after the first key, so it can't be parsed. That must not stop the
        // editor from opening.
        record.presetData = QByteArray("{\"1_ColorSpace\":");
        const DataStorage::PixelPlane picture = MakePicture(QSize(48, 32), Zorpa::DataStorage::kMaskRGB, -1);
        Adj_LUTedit_UI e(false);
        e.Init(&record, &picture);
        ASSERT_TRUE(WaitFor([&] { return e.IsReady(); }));
        // A fit gives only an approximation, so no exact offsets are expected, just at least one
        // that isn't zero. A grid left at its defaults would fail here.
        bool moved = false;
        for (size_t i = 0; i < e.framePolarView->offsets().count(); ++i)
            moved = moved || !(e.framePolarView->offsets().data()[i] == PolarView::GridPoint{});
        EXPECT_TRUE(moved);
        e.StopPreview();
    }
}

// The 1D part: equal channels open as one curve on all channels, a curve
// change with "All channels" gives every channel the curve and builds the
// table's 1D part.
TEST(LutEditor, OneDimensionalCurvesFollowTheTableAndTheAllChannelsBox)
{
    auto table = std::make_shared<cLUT_1D3_3D>();
    table->Set1DSize(17);
    // Three equal channels with a slight lift: node 8 holds 0.5^0.8, about 0.574. That stays below
    // the 0.6 checked later, so the old curve can't pass for the new one.
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 17; ++i)
            table->curves[c][size_t(i)] = std::pow(float(i) / 16, 0.8f);
    table->has1D = true;
    table->kind = 3;
    EditorFixture f(false, QSize(64, 48), table);
    ASSERT_TRUE(f.ready);
    Adj_LUTedit_UI& e = *f.editor;
    EXPECT_TRUE(e.chkAllChs->isChecked());
    EXPECT_EQ(e.tabWidget->currentWidget(), e.tabCurves);
    ASSERT_EQ(e.ChannelCurves().size(), 3u);
    // The channel curves are kept under the ids 2, 3 and 4, in the order of the table's channels
    // 0, 1 and 2.
    EXPECT_TRUE(e.ChannelCurves().at(2).Equals(e.ChannelCurves().at(4)));
    EXPECT_FALSE(e.ChannelCurves().at(2).IsIdentity());
    EXPECT_EQ(e.sboxCurveSize->value(), 17);
    // A red-only curve with "All channels" on: all three get it.
    e.curveBox->SetPoints(e.curveBox->CurrentCurve(), {QPointF(0, 0), QPointF(0.5, 0.7), QPointF(1, 1)});
    emit e.curveBox->ChangedByMouse(e.curveBox->CurrentCurve());
    ASSERT_TRUE(WaitFor([&] { return f.record.revision > 0 && !e.PreviewRunning(); }));
    ASSERT_EQ(e.ChannelCurves().size(), 3u);
    for (int id : {3, 4})
        EXPECT_TRUE(e.ChannelCurves().at(id).Equals(e.ChannelCurves().at(2))) << id;
    const cLUT_1D3_3D& work = *e.WorkLUT();
    EXPECT_TRUE(work.has1D);
    ASSERT_EQ(work.curves[0].size(), 17u);
    // Node 8 of 17 is the input 8 / 16 = 0.5, where the new curve passes through 0.7.
    EXPECT_GT(work.curves[0][8], 0.6f);
    EXPECT_EQ(work.curves[0], work.curves[2]);
    // Different channels open with the box off.
    auto mixed = std::make_shared<cLUT_1D3_3D>(*table);
    mixed->curves[1][8] = 0.3f;
    EditorFixture g(false, QSize(64, 48), mixed);
    ASSERT_TRUE(g.ready);
    EXPECT_FALSE(g.editor->chkAllChs->isChecked());
    EXPECT_FALSE(g.editor->ChannelCurves().at(3).Equals(g.editor->ChannelCurves().at(2)));
}

namespace {

// A language in which every text of the editor's contexts reads "<text>".
class MarkedLanguage : public QTranslator
{
public:
    // A null string means that this translator has no text, so Qt goes on to the next one or to
    // the source text. Other contexts therefore stay unmarked.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        static const QSet<QByteArray> contexts = {"Adj_LUTedit_UIClass", "ChannelType", "SampleTab"};
        return contexts.contains(QByteArray(context)) ? QLatin1Char('<') + QString::fromUtf8(source) + QLatin1Char('>')
                                                      : QString();
    }
    // Without a loaded file the base class reports itself as empty, and installTranslator() sends
    // no language change for an empty translator.
    bool isEmpty() const override { return false; }
};

} // namespace

TEST(LutEditor, AnOpenEditorFollowsALanguageSwitch)
{
    EditorFixture f(false);
    ASSERT_TRUE(f.ready);
    Adj_LUTedit_UI& e = *f.editor;
    // Reads the texts from the widgets anew on each call, so one list covers the title, a tab,
    // buttons, a tooltip and the entries of several lists before, during and after the switch.
    auto shown = [&] {
        return QStringList{e.windowTitle(),          e.tabWidget->tabText(0),     e.btnSave->text(),
                           e.btnSaveAs->toolTip(),   e.cboxCubeList->itemText(0), e.cboxHaldLevel->itemText(0),
                           e.cbChannel->itemText(0), e.cbSampleZoom->itemText(0), e.cbSampleZoom->itemText(1)};
    };
    const QStringList english = shown();
    ASSERT_EQ(english, (QStringList{"LUT Editor - edited.cube", "1D LUT", "OK", "Export LUT to specified file",
                                    "Minimum", "None", "Red", "Fit To View", "Fill View"}));
    {
        MarkedLanguage marked;
        QCoreApplication::installTranslator(&marked);
        // The change reaches the widgets through events, so these have to be processed before the
        // texts are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(shown(),
                  (QStringList{"<LUT Editor> - edited.cube", "<1D LUT>", "<OK>", "<Export LUT to specified file>",
                               "<Minimum>", "<None>", "<Red>", "<Fit To View>", "<Fill View>"}));
        // The lists keep their choice and their values.
        EXPECT_EQ(e.cboxCubeList->itemData(0).toInt(), 2);
        EXPECT_EQ(e.cbChannel->itemData(0).toInt(), 2);
        // Removed while the object still exists, since the application keeps a plain pointer to
        // it. The removal is a language change too and brings the English texts back.
        QCoreApplication::removeTranslator(&marked);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), english);
}
