// The editor window's print mode and signature hooks, Reset to Default
// Settings, the Stripes dice, the defaults box following the settings tab,
// the news pop-up, Preferences (language, theme, scale, hints, autorun), the
// recent-files menu and the window title, driven on the real window.
#include "EditorTestSupport.h"
#include "common/TestPaths.h"

#include "core/KeyedValueList.h"
#include "core/Settings.h"
#include "datastorage/ImageHelpers.h"
#include "dataview/FastViewport.h"
#include "dataview/Guidelines.h"
#include "dataview/gpu/GPUDevice.h"
#include "dataview/ImageWindow.h"
#include "editor/OptionsUI.h"
#include "editor/PluginUI.h"
#include "effects/framework/filterBase.h"
#include "effects/support/ParamsEqual.h"
#include "gui/PopupDialog.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"
#include "gui/ZorpaParam.h"
#include "common/FeedServer.h"
#include "common/WaitFor.h"
#include "print/PostSignUI.h"
#include "print/news/NewsFeed.h"
#include "print/news/NewsWidgets.h"
#include "print/PostSignUIForm.h"
#include "print/PrintFilterCore.h"
#include "print/PrintFilterCoreForm.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The picture most tests here load. Two of them lean on its particulars: the sheet test on its 128
// pixel side and its strong colours, the resolution test on the JFIF header at its start. Another
// picture in its place needs those numbers changed too.
QString Photo() { return ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"; }

// Debug lines of the process while it lives.
class LogCapture
{
public:
    // Qt takes a plain function as message handler, so the lambda can capture nothing and finds
    // its object through Current(). That makes one living LogCapture at a time a precondition.
    // Messages are collected here and not passed on to the earlier handler.
    LogCapture()
    {
        // Set before the handler goes in, so that the first message already finds its object.
        Current() = this;
        old_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            if (Current())
                Current()->lines << text;
        });
    }
    ~LogCapture()
    {
        // The earlier handler comes back first. Only then is the pointer cleared, so messages have
        // a receiver for as long as this handler is the installed one.
        qInstallMessageHandler(old_);
        Current() = nullptr;
    }
    QStringList lines;

private:
    static LogCapture*& Current()
    {
        // A static inside a function needs no definition outside the class, and it starts as null,
        // which the handler checks before it appends.
        static LogCapture* c = nullptr;
        return c;
    }
    QtMessageHandler old_ = nullptr;
};

// Runs fn on the next modal widget, once it shows.
void OnModal(std::function<void(QWidget*)> fn)
{
    // The timer lives on the heap because this function returns before the dialog is up. Call
    // OnModal ahead of the code that opens the dialog, since a dialog running its own event loop
    // holds that code up until fn closes it. If no modal widget comes, the timer keeps polling and
    // fn would run on a later one.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            // Stopped before fn runs, because fn may let events through while the dialog is still
            // active, and another tick would run fn a second time. deleteLater rather than delete,
            // since the lambda being executed belongs to the timer's connection and must outlive
            // this call.
            timer->stop();
            timer->deleteLater();
            fn(m);
        }
    });
    timer->start();
}

class ExtrasTest : public EditorWindowTest
{};

} // namespace

TEST_F(ExtrasTest, PrintWithoutAPictureDoesNothing)
{
    // The slot is called directly, with no picture loaded. PrintCore() staying null shows that a
    // refused attempt does not even create the print panel.
    w->my_btnPrint_clicked();
    Settle(*w);
    EXPECT_FALSE(w->InPrintMode());
    EXPECT_EQ(w->PrintCore(), nullptr);
}

TEST_F(ExtrasTest, PrintComputesTheResultShowsItAndClosingRestoresTheWindow)
{
    ASSERT_TRUE(Loaded(Photo()));
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    Settle(*w);
    // No current result and the Before view: Print runs first and shows After.
    w->SetAutorun(false);
    QString error;
    // With autorun off the changed matrix leaves the old result outdated, and nothing computes a
    // new one. ResultReady() is therefore false on entering print mode and can only turn true
    // through the run that printing starts.
    ASSERT_TRUE(w->SetParameter("matrix1", "0.3;0.3;0.3;0", &error));
    w->setBefore(true);
    ASSERT_FALSE(w->ResultReady());
    QAction* run = nullptr;
    // The run action is found by its Ctrl+R shortcut. This has to happen before print mode, which
    // empties the shortcuts of the actions and would leave nothing to find it by.
    for (QAction* a : w->findChildren<QAction*>())
        if (a->shortcut() == QKeySequence(Qt::CTRL + Qt::Key_R))
            run = a;
    ASSERT_NE(run, nullptr);

    w->my_btnPrint_clicked();
    Settle(*w);
    ASSERT_TRUE(w->ResultReady());
    ASSERT_TRUE(w->InPrintMode());
    EXPECT_TRUE(Find<QAbstractButton>("btnAfter")->isChecked());
    EXPECT_TRUE(Find("paramsWidget")->isHidden());
    EXPECT_FALSE(Find("PrintFilterCore")->isHidden());
    EXPECT_FALSE(Find("serviceTopPanel")->isEnabled());
    for (const char* n : {"frameBeforeAfter", "frameCombo", "framePreset"})
        EXPECT_TRUE(Find(n)->isHidden()) << n;
    EXPECT_FALSE(w->acceptDrops());
    // Every shortcut but help, about and zoom is off.
    EXPECT_TRUE(run->shortcuts().isEmpty());
    const QStringList kept{"Help", "About", "Zoom In", "Zoom Out"};
    int zoomKeys = 0;
    for (const PluginUI::ShortcutEntry& e : w->Shortcuts()) {
        // An entry may have no action, and then there is nothing to compare. For the others the
        // entry's own shortcut list is the reference: print mode changes the action and leaves the
        // entry as it was, so the entry still tells what to restore on closing.
        if (!e.action)
            continue;
        if (kept.contains(e.text)) {
            EXPECT_EQ(e.action->shortcuts(), e.shortcuts) << e.text;
            // Counts zoom entries that really have keys. The comparison above would also hold for
            // an entry whose list and action are both empty, so without the count of two, one for
            // Zoom In and one for Zoom Out, it could pass without proving anything.
            zoomKeys += QString(e.text).startsWith("Zoom") && !e.shortcuts.isEmpty() ? 1 : 0;
        } else {
            EXPECT_TRUE(e.action->shortcuts().isEmpty()) << e.text;
        }
    }
    EXPECT_EQ(zoomKeys, 2);
    Zorpa::PrintFilterCommon* core = w->PrintCore();
    ASSERT_NE(core, nullptr);
    // The state is a set of bits, one for the main view and one for the navigator. Both are set
    // while print mode lasts, and the whole value is 0 again after closing.
    EXPECT_EQ(core->State(), Zorpa::PrintFilterCore::AttachedMain | Zorpa::PrintFilterCore::AttachedNavigator);
    // A comparison of addresses: the print core works on the window's own result pyramid and not
    // on a copy, so that pyramid has to stay in place while the core is attached.
    EXPECT_EQ(core->Image(), &w->Data().resultPyramid);
    auto* guides = Zorpa::DataView::Guidelines::Of(w->View());
    ASSERT_NE(guides, nullptr);
    EXPECT_TRUE(guides->IsRulersShown());
    // The main view's changes reach the core's page decorations.
    const int before = core->MainRedraws();
    // The view's signals are sent by hand and counted at once, without letting events run, so the
    // core has to react within the emit. Two signals make two redraws of the main view, and the
    // navigator has a counter of its own.
    emit w->View()->ImageZoomed(2.0);
    emit w->View()->ViewportMoved(Zorpa::DPoint(3, 4));
    EXPECT_EQ(core->MainRedraws(), before + 2);
    const int nav = core->NavigatorRedraws();
    emit w->View()->NavigatorSized(Zorpa::ISize(10, 10));
    EXPECT_EQ(core->NavigatorRedraws(), nav + 1);

    // Close returns to the parameters, the shortcuts and the chosen view.
    w->PrintCore()->Form()->btnCancel->click();
    Settle(*w);
    EXPECT_FALSE(w->InPrintMode());
    // The core pointer taken before closing is still used here. Closing detaches the panel and
    // hides it but does not delete it.
    EXPECT_EQ(core->State(), 0);
    EXPECT_FALSE(Find("paramsWidget")->isHidden());
    EXPECT_TRUE(Find("PrintFilterCore")->isHidden());
    EXPECT_TRUE(Find("serviceTopPanel")->isEnabled());
    for (const char* n : {"frameBeforeAfter", "frameCombo", "framePreset"})
        EXPECT_FALSE(Find(n)->isHidden()) << n;
    EXPECT_TRUE(w->acceptDrops());
    EXPECT_EQ(run->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_R));
    for (const PluginUI::ShortcutEntry& e : w->Shortcuts())
        if (e.action) {
            EXPECT_EQ(e.action->shortcuts(), e.shortcuts) << e.text;
        }
    EXPECT_FALSE(guides->IsRulersShown());
    // The same signal that raised the counter in print mode must now leave it alone, which shows
    // that closing has cut the view's connection to the core.
    const int zooms = core->MainRedraws();
    emit w->View()->ImageZoomed(1.0);
    EXPECT_EQ(core->MainRedraws(), zooms);
    // A second print mode reuses the panel.
    w->my_btnPrint_clicked();
    Settle(*w);
    EXPECT_TRUE(w->InPrintMode());
    // The same address and a single widget of that name: entering print mode again attaches the
    // existing panel instead of building a second one beside it.
    EXPECT_EQ(w->PrintCore(), core);
    EXPECT_EQ(w->findChildren<QWidget*>("PrintFilterCore").size(), 1);
    w->my_PrintDlg_closed();
}

// In print mode the window draws the sheet and, on it, the picture where the
// layout puts it: a frame of the main viewport rendered off screen shows the
// picture's colours in a box of the printed size at the view's scale.
TEST_F(ExtrasTest, PrintModeDrawsThePictureOnTheSheet)
{
    ASSERT_TRUE(Loaded(Photo()));
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    Settle(*w);
    w->my_btnPrint_clicked();
    Settle(*w);
    ASSERT_TRUE(w->InPrintMode());
    Zorpa::PrintFilterCommon* core = w->PrintCore();
    ASSERT_NE(core, nullptr);
    // The Print button's enabled state tells whether there is a printer. Without one there is no
    // placement to measure, so the test is skipped and does not fail.
    if (!core->Form()->btnPrint->isEnabled())
        GTEST_SKIP() << "no printer: the sheet has no placement tool";
    Zorpa::GPU::FastViewport* vp = w->View()->GetPrimaryViewport();
    ASSERT_NE(vp, nullptr);
    const QSize size(vp->GetViewportWidth(), vp->GetViewportHeight());
    ASSERT_FALSE(size.isEmpty());
    QString error;
    // The raster backend draws into memory, so the frame can be read back as an image. The size is
    // the viewport's own, which keeps the view's scale valid for the measurement below.
    std::unique_ptr<Zorpa::GPU::GPUDevice> device =
        Zorpa::GPU::GPUDevice::CreateOffscreen(Zorpa::GPU::Backend::Raster, size, &error);
    ASSERT_TRUE(device) << error.toStdString();
    auto render = [&] {
        vp->SetOffscreenDevice(device.get());
        // One frame may not be enough, as painting can ask for further repaints. The loop draws
        // until the viewport has no request left and gives up after 200 rounds, so a view that
        // keeps asking cannot hang the test. Only the first round passes true to OnTestPaintGPU.
        for (int i = 0; i < 200; ++i) {
            int paints = 0, shown = 0;
            device->MakeCurrent();
            // A frame that cannot begin is skipped whole, as EndFrame belongs only to a frame that
            // was begun. PaintFrame runs only when the viewport reported something to paint.
            if (device->BeginFrame(size)) {
                vp->OnTestPaintGPU(i == 0, &paints, &shown);
                if (paints)
                    vp->PaintFrame(device.get());
                device->EndFrame(shown != 0);
            }
            device->DoneCurrent();
            if (vp->RepaintRequests() == 0)
                break;
        }
        // The last round has released the device, so it is made current again for reading the
        // pixels.
        device->MakeCurrent();
        const QImage frame = device->ReadFrame().convertToFormat(QImage::Format_RGB32);
        device->DoneCurrent();
        // The viewport gets its own device back after each rendering. The off-screen one belongs
        // to this test and is destroyed at its end, while the viewport lives on with the window.
        vp->SetOffscreenDevice(nullptr);
        return frame;
    };
    // The picture is hopper in blue, red and flesh tones; the sheet is white
    // and the desk grey: coloured pixels can only be the picture's.
    auto picture = [](const QImage& frame, int* count) {
        QRect box;
        *count = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const QColor c(frame.pixel(x, y));
                // The spread between the strongest and the weakest channel measures colour. White
                // (255, 255, 255) and any pure grey give 0, while a flesh tone such as (200, 150,
                // 120) gives 80 and counts. The limit of 40 leaves room for slightly tinted edges.
                if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 40) {
                    // The box starts as a null rectangle, and uniting that with a pixel gives the
                    // pixel itself. It therefore grows from the first coloured pixel and does not
                    // stretch from the corner of the frame.
                    box |= QRect(x, y, 1, 1);
                    ++*count;
                }
            }
        return box;
    };
    int coloured = 0;
    const QRect box = picture(render(), &coloured);
    ASSERT_GT(coloured, 0) << "the picture is not drawn";
    // 128 pixels at the picture's resolution, shown at the screen's one and
    // the view's zoom.
    const double side = 128.0 / core->ImageResolution().x * core->ScreenResolution().x * vp->GetImageScale().x;
    // With the picture and the screen both at 96 dots per inch and a zoom of 0.5, the side is 128
    // / 96 * 96 * 0.5 = 64 pixels. The margin of 2.5 covers edges that fall between pixels.
    EXPECT_NEAR(box.width(), side, 2.5);
    EXPECT_NEAR(box.height(), side, 2.5);
    // A few stray pixels could stretch the box to the right size. At least half of the square must
    // be coloured as well: for a side of 64 that is more than 2048 of 4096 pixels.
    EXPECT_GT(coloured, side * side / 2);

    // A poster: each sheet draws its own part of the enlarged picture.
    ASSERT_TRUE(core->SetSetting(QStringLiteral("PrintMode"), QStringLiteral("1")));
    ASSERT_TRUE(core->SetSetting(QStringLiteral("MoveMode"), QStringLiteral("2")));
    ASSERT_TRUE(core->SetSetting(QStringLiteral("Scale"), QStringLiteral("12")));
    Settle(*w);
    int posterColoured = 0;
    picture(render(), &posterColoured);
    // Compared with the count of the single sheet above, so the limit follows the viewport's size
    // and zoom and needs no fixed number of pixels.
    EXPECT_GT(posterColoured, 4 * coloured) << "the poster's sheets are not drawn";
    w->my_PrintDlg_closed();
}

TEST_F(ExtrasTest, PrintRulersTakeTheResolutionOfThePicture)
{
    // hopper.jpg says 96 dots per inch in its header; the same bytes with
    // 300, and with no unit (an aspect ratio only, so no resolution).
    QFile f(Photo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    // In a JFIF file the identifier stands at bytes 6 to 10, the density unit at byte 13, and the
    // horizontal and vertical densities at 14 and 16. The length is given explicitly because the
    // identifier ends in a zero byte. If the header were laid out differently, the changes below
    // would hit other data.
    ASSERT_EQ(original.mid(6, 5), QByteArray("JFIF\0", 5));
    ASSERT_EQ(uint8_t(original[13]), 1);
    struct Case
    {
        int units;
        int density;
        // The resolution expected in print mode. Unit 1 means dots per inch, so the density is
        // taken as it is. With unit 0 the 300 is only one side of a ratio, and the expected value
        // is 72.
        int dpi;
    } cases[] = {{1, 96, 96}, {1, 300, 300}, {0, 300, 72}};
    for (const Case& c : cases) {
        QByteArray bytes = original;
        bytes[13] = char(c.units);
        for (int at : {14, 16}) {
            // Densities are two bytes, high byte first: 300 is 0x012C and is written as 01 2C, 96
            // as 00 60. Both directions get the same value, so the pixels stay square.
            bytes[at] = char(c.density >> 8);
            bytes[at + 1] = char(c.density & 0xFF);
        }
        const QString path = dir.filePath(QStringLiteral("dpi%1_%2.jpg").arg(c.units).arg(c.density));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        // Closed before loading, so that buffered bytes are on disk when the window opens the
        // file.
        out.close();
        ASSERT_TRUE(Loaded(path));
        // Made after loading, so it holds only what entering print mode writes. It ends with each
        // round, and the next case starts with an empty list.
        LogCapture log;
        w->my_btnPrint_clicked();
        Settle(*w);
        ASSERT_TRUE(w->InPrintMode()) << c.density;
        EXPECT_TRUE(log.lines.contains(QStringLiteral("pt_dpi = %1").arg(c.dpi))) << log.lines.join('|').toStdString();
        // The picture's resolution sizes the print; the rulers measure the
        // sheet shown meanwhile, drawn at the screen's resolution.
        EXPECT_NEAR(w->PrintCore()->ImageResolution().x, c.dpi, 0.5) << c.density;
        // Unlike the picture's resolution, the value of the rulers must be the same in all three
        // cases, as it depends on the screen alone.
        const auto r = Zorpa::DataView::Guidelines::Of(w->View())->GetResolution();
        EXPECT_NEAR(r.x, w->PrintCore()->ScreenResolution().x, 0.5) << c.density;
        w->my_PrintDlg_closed();
        w->Data().resultSaved_ = 1;
    }
}

TEST_F(ExtrasTest, SignatureChangesRequestARunAndComeBackInTheNextWindow)
{
    ASSERT_TRUE(Loaded(Photo()));
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    Settle(*w);
    ASSERT_TRUE(w->ResultReady());
    auto* panel = Find<PostSignUI>("postSign");
    ASSERT_NE(panel, nullptr);
    PostSignUIClass& form = panel->Form();
    w->SetAutorun(false);
    form.signFontSize->spinBox()->setValue(50);
    // Setting the box from code is not yet a finished edit. This call ends it, as leaving the box
    // would, and the new size then reaches the window's signature.
    form.signFontSize->ParamBoxEndEditing(); // the user leaves the box
    form.signIsApply->click();
    // With autorun off the request for a run stays visible as an outdated result. With it on, a
    // new result could already be there and hide whether the change was noticed at all.
    EXPECT_FALSE(w->ResultReady());
    EXPECT_EQ(w->Signature().fontSize, 50);
    EXPECT_TRUE(w->Signature().enabled);
    Zorpa::KeyedValueList list;
    panel->StoreParams(list);
    EXPECT_EQ(list.GetInt(SignKey("kSpS")), 50);
    EXPECT_TRUE(list.GetBool(SignKey("kSap")));
    EXPECT_EQ(list.GetString(SignKey("kSTC")), "RGB(0/0/0)");
    w->Data().resultSaved_ = 1;
    // Destroying the window comes before reading the store, so the settings hold whatever the
    // window writes on its way out. The text is checked before the next window exists, which keeps
    // saving and restoring apart.
    w.reset();
    SignParams stored;
    ASSERT_TRUE(SignParamsFromText(EditorSettingsRoot().value("signOpt").toString(), stored));
    EXPECT_EQ(stored.fontSize, 50);
    EXPECT_TRUE(stored.enabled);
    w = std::make_unique<PluginUI>();
    SignParams shown;
    w->findChild<PostSignUI*>("postSign")->GetParams(shown);
    EXPECT_EQ(shown, stored);
}

// The sign alone changing skips the effect but draws the kept result again:
// the view shows the signed copy, the result itself stays unsigned, and
// turning the sign off shows the plain result once more.
TEST_F(ExtrasTest, SignatureOnTheShownResultFollowsThePanelWithoutARun)
{
    ASSERT_TRUE(Loaded(ZorpaTest::CorpusDir() + "/pillow/images/flower.jpg"));
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    Settle(*w);
    ASSERT_TRUE(w->ResultReady());
    // Two pictures are compared in this test: the pyramid, which the view shows and which may
    // carry the sign, and the plane, which holds the result itself. They must be equal while the
    // sign is off and differ only through the sign when it is on.
    auto shown = [this] {
        QImage img;
        Zorpa::DataStorage::PlaneToQImage(img, Zorpa::CMM::cProfile::ptr_t(),
                                          Zorpa::DataStorage::PixelPlane(w->Data().resultPyramid), true);
        return img;
    };
    auto plain = [this] {
        QImage img;
        Zorpa::DataStorage::PlaneToQImage(img, Zorpa::CMM::cProfile::ptr_t(), w->Data().resultPlane, true);
        return img;
    };
    const QImage before = plain();
    ASSERT_EQ(shown(), before);
    PostSignUIClass& form = Find<PostSignUI>("postSign")->Form();
    form.signTextEdit->setText(QStringLiteral("Velmoria"));
    // The signal is sent by hand, because a text set from code does not count as an edit the user
    // has finished.
    emit form.signTextEdit->editingFinished();
    form.signIsApply->click();
    Settle(*w);
    ASSERT_TRUE(w->Signature().enabled);
    const QImage signedView = shown();
    EXPECT_EQ(plain(), before); // the result keeps no sign
    // The sizes must match before the loop below, which reads the same coordinates in both images.
    ASSERT_EQ(signedView.size(), before.size());
    // The rectangle around all changed pixels stands for the sign. In a picture of 400 by 300 its
    // centre would have to lie beyond 200 and 150, which puts the sign in the lower right quarter
    // whatever its exact size.
    QRect changed;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (signedView.pixel(x, y) != before.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    ASSERT_FALSE(changed.isEmpty());
    // The default placement is the lower right corner.
    EXPECT_GT(changed.center().x(), before.width() / 2);
    EXPECT_GT(changed.center().y(), before.height() / 2);
    form.signIsApply->click();
    Settle(*w);
    EXPECT_FALSE(w->Signature().enabled);
    EXPECT_EQ(shown(), before);
}

TEST_F(ExtrasTest, ResetToDefaultsReappliesTheFirstPresetOnlyAfterAChange)
{
    ASSERT_TRUE(Loaded(Photo()));
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    ASSERT_TRUE(w->ApplyPreset("#0"));
    Settle(*w);
    QStringList n0;
    QVariantList v0;
    w->CurrentEffect()->GetParams(n0, v0);
    auto* combo = w->PresetCombo();
    // Unchanged first preset: nothing happens (no run, same row).
    ASSERT_TRUE(w->ResultReady());
    // The result is checked right after this click, before events can run. A run started by
    // mistake would still be pending and would show as an outdated result, while after settling it
    // would be finished and go unnoticed.
    Find<QAbstractButton>("btnDefaults")->click();
    EXPECT_TRUE(w->ResultReady());
    EXPECT_FALSE(combo->isEditable());
    QString error;
    ASSERT_TRUE(w->SetParameter("matrix1", "0.3;0.3;0.3;0", &error));
    Settle(*w);
    // An editable preset box is the mark of changed parameters. It must appear here, or its
    // absence after the reset would prove nothing.
    ASSERT_TRUE(combo->isEditable());
    Find<QAbstractButton>("btnDefaults")->click();
    Settle(*w);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->currentIndex(), 0);
    QStringList n1;
    QVariantList v1;
    w->CurrentEffect()->GetParams(n1, v1);
    EXPECT_TRUE(ParamsEqual(n0, v0, n1, v1));
}

TEST_F(ExtrasTest, StripesDiceDrawNewValuesOnlyForStripes)
{
    ASSERT_TRUE(Loaded(Photo()));
    struct Case
    {
        const char* button;
    } cases[] = {{"stripeBtnRndColor"}, {"stripeBtnRndShape"}};
    for (const Case& c : cases) {
        // Another effect: the dice change nothing.
        ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
        Settle(*w);
        QStringList n0, n1;
        QVariantList v0, v1;
        w->CurrentEffect()->GetParams(n0, v0);
        // The slot is called by name, for example on_stripeBtnRndColor_clicked, because the button
        // belongs to the Stripes page and another effect is chosen. The slot itself has to notice
        // this and leave the parameters alone.
        QMetaObject::invokeMethod(w.get(), QByteArray("on_") + c.button + "_clicked");
        Settle(*w);
        w->CurrentEffect()->GetParams(n1, v1);
        EXPECT_TRUE(ParamsEqual(n0, v0, n1, v1)) << c.button;
        EXPECT_FALSE(w->PresetCombo()->isEditable());

        ASSERT_TRUE(w->SelectEffect("Stripes"));
        Settle(*w);
        w->CurrentEffect()->GetParams(n0, v0);
        Find<QAbstractButton>(c.button)->click();
        w->CurrentEffect()->GetParams(n1, v1);
        EXPECT_FALSE(ParamsEqual(n0, v0, n1, v1)) << c.button;
        // The page shows the drawn values and the preset combo is edited.
        QStringList n2;
        QVariantList v2;
        // The parameters are read again after a sync with the shown page and must still equal the
        // drawn ones. The drawn values and the page therefore have to be brought together as part
        // of the click.
        w->CurrentEffect()->SyncUi(Find<QStackedWidget>("stackedWidget")->currentWidget(), 2);
        w->CurrentEffect()->GetParams(n2, v2);
        EXPECT_TRUE(ParamsEqual(n1, v1, n2, v2)) << c.button;
        EXPECT_TRUE(w->PresetCombo()->isEditable());
        Settle(*w);
        EXPECT_TRUE(w->ResultReady());
    }
}

TEST_F(ExtrasTest, DefaultsBoxFollowsTheSettingsTab)
{
    ASSERT_TRUE(w->SelectEffect("Classic"));
    auto* tabs = Find<QTabWidget>("tabWidget");
    QWidget* box = Find("boxDefaults");
    QWidget* sign = Find("tabSign");
    ASSERT_TRUE(tabs && box && sign);
    tabs->setCurrentIndex(1);
    EXPECT_EQ(box->parentWidget(), sign);
    auto* layout = qobject_cast<QBoxLayout*>(sign->layout());
    ASSERT_NE(layout, nullptr);
    // Just before the trailing spacer.
    EXPECT_EQ(layout->indexOf(box), layout->count() - 2);
    // The trailing spacer takes the free height and keeps the controls at the top. With five items
    // in the layout the box has to be at index 3 and the spacer at 4; a box appended at the end
    // would slide to the bottom of the tab.
    EXPECT_NE(layout->itemAt(layout->count() - 1)->spacerItem(), nullptr);
    tabs->setCurrentIndex(0);
    QWidget* page = Find<QStackedWidget>("stackedWidget")->currentWidget();
    ASSERT_NE(page, nullptr);
    // On the effect side the box may sit deeper inside the page, so any ancestor will do, while on
    // the Signature tab it must be a direct child.
    EXPECT_TRUE(page->isAncestorOf(box));
    EXPECT_FALSE(sign->isAncestorOf(box));
    // Back and forth keeps exactly one box.
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(0);
    EXPECT_EQ(w->findChildren<QWidget*>("boxDefaults").size(), 1);
    EXPECT_TRUE(page->isAncestorOf(box));
}

// The news pop-up opens just below the top bar, flush with the window's right
// edge, never over the bar and never beyond the screen; a window
// narrower than the pop-up's width gives it the window's width; pressing
// again while it is open does not move it.
TEST_F(ExtrasTest, NewsPopupOpensBelowTheBarAtTheWindowsRightInsideTheScreen)
{
    QWidget* bar = Find("serviceTopPanel");
    QWidget* button = w->NewsButtonWidget();
    ASSERT_TRUE(bar && button);
    const QRect screen = w->screen()->availableGeometry();
    // The full width is 300 pixels times the interface scale, with fractions cut off: 450 at a
    // scale of 1.5. The same scale must be in force when the pop-up is made.
    const int full = int(300 * Zorpa::Style::CurrentStyleScale());
    const struct
    {
        const char* what;
        QRect window; // in the screen's available area's coordinates
        bool fits;    // the pop-up fits at the window's right edge as it is
    } cases[] = {
        {"inside the screen", QRect(0, 0, std::min(700, screen.width()), 400), true},
        {"right part off the screen", QRect(screen.width() - 420, 20, 700, 400), false},
        {"narrower than the pop-up", QRect(10, 10, 200, 400), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases are written relative to the available area, which need not start at 0, 0 when
        // a panel takes part of the screen. In the second case the window starts 420 pixels before
        // the right edge and is 700 wide, so 280 of them lie outside.
        w->setGeometry(c.window.translated(screen.topLeft()));
        Settle(*w);
        ASSERT_TRUE(button->isVisible());
        w->onNotificationsPressed();
        Zorpa::GUI::PopupDialog* popup = w->NewsPopup();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->isVisible());
        const QRect g = popup->geometry();
        const int barBottom = bar->mapToGlobal(QPoint(0, bar->height())).y();
        EXPECT_EQ(g.top(), barBottom) << "just below the bar";
        EXPECT_TRUE(screen.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
        EXPECT_EQ(g.width(), std::min(w->width(), full));
        // The pop-up may start left of the window only when the screen forces it to.
        // QRect::right() is the last pixel inside, hence the + 1: on a screen of 1920 pixels
        // starting at 0, a pop-up of 300 can start at 1620 at the latest.
        EXPECT_GE(g.left(), std::min(w->mapToGlobal(QPoint(0, 0)).x(), screen.right() + 1 - g.width()))
            << "not left of the window";
        if (c.fits) {
            EXPECT_EQ(g.right() + 1, w->mapToGlobal(QPoint(w->width(), 0)).x());
            // Down to the window's bottom or the screen's, whichever is higher.
            EXPECT_EQ(g.bottom(), std::min(w->mapToGlobal(QPoint(0, w->height() - 1)).y(), screen.bottom()));
        }
        // Pressing again while it is open does not move it.
        w->resize(w->width() + 50, w->height() + 50);
        // The window has just grown by 50 pixels each way, so a pop-up placed anew would land
        // elsewhere. An unchanged rectangle therefore shows that the second press did not place it
        // again.
        w->onNotificationsPressed();
        EXPECT_EQ(popup->geometry(), g);
        // Hidden so that the next case opens and places it afresh, since an open pop-up keeps its
        // place.
        popup->hide();
    }
}

TEST_F(ExtrasTest, PreferencesThemeScaleHintsAndAutorunApplyOnOk)
{
    ASSERT_TRUE(Loaded(Photo()));
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    Settle(*w);
    Zorpa::SettingsGroupRW root = EditorSettingsRoot();
    root.setValue("autorun", false);
    // Writing the store alone does not change the running window. ApplyPreferences() reads the
    // values back and applies them.
    w->ApplyPreferences();
    QString error;
    ASSERT_TRUE(w->SetParameter("matrix1", "0.3;0.3;0.3;0", &error));
    Settle(*w);
    ASSERT_FALSE(w->ResultReady());

    // Default then Cancel stores nothing.
    OnModal([](QWidget* m) {
        auto* d = qobject_cast<OptionsUI*>(m);
        ASSERT_NE(d, nullptr);
        d->ResetToDefaults();
        d->reject();
    });
    w->showOption();
    Settle(*w);
    EXPECT_FALSE(root.value("autorun").toBool());
    // The reset changed the boxes of the dialog, but Cancel must leave no trace: no theme key
    // appears, autorun stays off and the outdated result is not computed.
    EXPECT_FALSE(root.contains("Style"));
    EXPECT_FALSE(w->ResultReady());

    // OK with autorun on and hints hidden: one run, both hint places hidden.
    QString theme;
    QVariant scale;
    // The choices are copied out while the dialog is open, to be compared with the store
    // afterwards. Capturing by reference is allowed because both variables outlive the dialog,
    // which is finished within this test.
    OnModal([&theme, &scale](QWidget* m) {
        auto* d = qobject_cast<OptionsUI*>(m);
        ASSERT_NE(d, nullptr);
        EXPECT_GT(d->styleCombo->count(), 0);
        EXPECT_GT(d->scaleCombo->count(), 0);
        EXPECT_GT(d->langCombo->count(), 0);
        EXPECT_FALSE(d->StyleChanged());
        d->autorun->setChecked(true);
        // The entry is chosen by its stored key and not by its wording, so neither translation nor
        // the order of the list matters.
        d->hints->setCurrentIndex(d->hints->findData("hide"));
        theme = d->styleCombo->currentData().toString();
        scale = d->scaleCombo->currentData();
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->text() == "OK")
                b->click();
    });
    w->showOption();
    Settle(*w);
    EXPECT_TRUE(w->Autorun());
    // The result was outdated before the dialog opened. Turning autorun on has to catch up with
    // that change and not only act on later ones.
    EXPECT_TRUE(w->ResultReady());
    EXPECT_EQ(w->HintsMode(), 2);
    for (const char* n : {"PLHint", "PLHint_2"})
        EXPECT_TRUE(Find(n)->isHidden()) << n;
    EXPECT_EQ(root.value("Style").toString(), theme);
    EXPECT_EQ(root.value("UIScale"), scale);

    // "Under Image Window" shows only the line under the image.
    root.setValue("showHints", "left");
    w->ApplyPreferences();
    EXPECT_TRUE(Find("PLHint")->isHidden());
    EXPECT_FALSE(Find("PLHint_2")->isHidden());
}

TEST(ExtrasOptions, DefaultSelectsTheDefaultThemeAndAutomaticScale)
{
    EditorSettingsRoot().remove(QString());
    OptionsUI d;
    // Moves the scale away from its first entry, so that the reset has something to undo. The
    // first entry carries 0.0, which stands for the automatic scale.
    d.scaleCombo->setCurrentIndex(d.scaleCombo->count() - 1);
    d.ResetToDefaults();
    EXPECT_EQ(d.scaleCombo->currentIndex(), 0);
    EXPECT_EQ(d.scaleCombo->currentData().toDouble(), 0.0);
    // The theme is checked only when the list offers the default one, as otherwise there is no
    // entry to select.
    if (d.styleCombo->findData(Zorpa::Style::DefaultStyleName()) >= 0) {
        EXPECT_EQ(d.styleCombo->currentData().toString(), Zorpa::Style::DefaultStyleName());
    }
    EXPECT_EQ(d.hints->currentData().toString(), "right");
    EXPECT_EQ(d.recentCount->value(), 10);
}

namespace {

// Marks every text of the form's context, so a retranslated text shows.
class MarkingTranslator : public QTranslator
{
public:
    // A QTranslator without a loaded file reports itself as empty. This one makes its texts in
    // code, so it has to say that it has some.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        // Inside the window's context "Before" becomes "[Before]". For other contexts the null
        // string means that there is no translation here, and Qt goes on to the next translator or
        // the source text.
        return QLatin1String(context) == QLatin1String("PluginUIClass")
                   ? QStringLiteral("[%1]").arg(QString::fromUtf8(source))
                   : QString();
    }
};

} // namespace

TEST_F(ExtrasTest, LanguageSwitchRetranslatesTheWindow)
{
    struct Case
    {
        const char* widget;
        const char* source;
    } cases[] = {{"btnBefore", "Before"}, {"btnAfter", "After"}};
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    const int tools = Find<QComboBox>("comboTools")->currentIndex();
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Nothing changes until the window is told.
    for (const Case& c : cases)
        EXPECT_EQ(Find<QAbstractButton>(c.widget)->text(), c.source);
    w->setLang("de");
    for (const Case& c : cases)
        EXPECT_EQ(Find<QAbstractButton>(c.widget)->text(), QStringLiteral("[%1]").arg(c.source));
    // Hint keys without a wording never show as raw keys.
    EXPECT_FALSE(Find<QTextEdit>("PLHint")->toPlainText().contains("start_Plugin_Hint"));
    EXPECT_FALSE(w->View()->statusTip().contains("start_Plugin_Hint"));
    // The effect lists keep their selection.
    EXPECT_EQ(Find<QComboBox>("comboTools")->currentIndex(), tools);
    EXPECT_EQ(w->CurrentEffect()->displayName, "Channel Mixer");
    QCoreApplication::removeTranslator(&translator);
    w->setLang("en");
    for (const Case& c : cases)
        EXPECT_EQ(Find<QAbstractButton>(c.widget)->text(), c.source);
    // An empty code does nothing.
    QCoreApplication::installTranslator(&translator);
    // The marking translator is installed again, so a retranslation would show as "[Before]". The
    // plain text proves that the empty code was ignored.
    w->setLang(QString());
    EXPECT_EQ(Find<QAbstractButton>("btnBefore")->text(), "Before");
    QCoreApplication::removeTranslator(&translator);
}

TEST_F(ExtrasTest, RecentFilesMenuListsNewestFirstDropsMissingFilesAndOpens)
{
    QStringList files;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
        const QString p = dir.filePath(name);
        // Copies in the test's own directory, because one of them is deleted later and the shared
        // pictures must stay.
        ASSERT_TRUE(QFile::copy(Photo(), p));
        files << p;
    }
    for (const QString& p : files) {
        ASSERT_TRUE(Loaded(p));
        w->Data().resultSaved_ = 1;
    }
    // Each call asks the window for the menu anew, and so picks up a changed limit or list. The
    // full path is read from the action's data, which does not depend on how the entry is worded.
    auto texts = [this] {
        QStringList t;
        for (QAction* a : w->RecentFilesMenu()->actions())
            t << a->data().toString();
        return t;
    };
    EXPECT_EQ(texts(), (QStringList{files[2], files[1], files[0]}));
    // The limit of the Preferences.
    EditorSettingsRoot().setValue("recentCount", 2);
    EXPECT_EQ(texts(), (QStringList{files[2], files[1]}));
    EditorSettingsRoot().setValue("recentCount", 10);
    // A file that went is dropped at the next load.
    ASSERT_TRUE(QFile::remove(files[1]));
    ASSERT_TRUE(Loaded(files[0]));
    w->Data().resultSaved_ = 1;
    EXPECT_EQ(texts(), (QStringList{files[0], files[2]}));
    // The store keeps the oldest file first, the reverse of the menu. It held a, b, c; b is gone,
    // and loading a again moves it to the end instead of adding it twice, which leaves c, a.
    EXPECT_EQ(EditorSettingsRoot().value("recentFiles").toStringList(), (QStringList{files[2], files[0]}));
    // Choosing an entry opens it.
    w->RecentFilesMenu()->actions().at(1)->trigger();
    Settle(*w);
    EXPECT_EQ(w->Data().fileName_, files[2]);
    EXPECT_TRUE(w->windowTitle().contains("c.jpg"));
}

TEST_F(ExtrasTest, TitleNamesColourModelDepthAndSize)
{
    // Expected model and depth from ImageMagick's identify when it is there.
    struct Case
    {
        const char* file;
        const char* model;
        const char* depth;
    } cases[] = {
        {"/pillow/images/hopper.jpg", "RGB", "8"},
        {"/pillow/images/hopper_gray.jpg", "Gray", "8"},
        {"/pngsuite/png/basn2c16.png", "RGB", "16"},
        {"/pngsuite/png/basn0g16.png", "Gray", "16"},
    };
    // The tool is optional. Without it the titles are still checked against the table, only the
    // table itself is not confirmed by a second program.
    const QString identify = ZorpaTest::FindTool("identify-im6.q16");
    for (const Case& c : cases) {
        const QString path = ZorpaTest::CorpusDir() + c.file;
        ASSERT_TRUE(Loaded(path)) << c.file;
        w->Data().resultSaved_ = 1;
        const QSize s = w->Data().sourcePyramid.Size();
        if (!identify.isEmpty()) {
            QProcess p;
            p.start(identify, {"-format", "%[colorspace] %z %w %h", path});
            ASSERT_TRUE(p.waitForFinished(30000));
            const QStringList f = QString::fromUtf8(p.readAllStandardOutput()).split(' ');
            ASSERT_EQ(f.size(), 4) << c.file;
            // The tool's names are reduced to the two words of the title: whatever contains "Gray"
            // is Gray, and the rest, such as sRGB, counts as RGB.
            EXPECT_EQ(QString(f[0].contains("Gray") ? "Gray" : "RGB"), QString(c.model)) << c.file;
            EXPECT_EQ(f[1], c.depth) << c.file;
            EXPECT_EQ(f[2].toInt(), s.width());
            EXPECT_EQ(f[3].toInt(), s.height());
        }
        const QString name = QFileInfo(path).fileName();
        // Only the end of the title is compared, as the program's own part comes before it. For
        // the first case it has to read " - hopper.jpg (RGB/8, 128x128)".
        EXPECT_TRUE(w->windowTitle().endsWith(
            QStringLiteral(" - %1 (%2/%3, %4x%5)").arg(name, c.model, c.depth).arg(s.width()).arg(s.height())))
            << w->windowTitle().toStdString();
    }
}

TEST(ExtrasOptions, RecentSliderAndSpinBoxFollowEachOtherAndOkStores)
{
    EditorSettingsRoot().remove(QString());
    OptionsUI d;
    auto* slider = d.findChild<QAbstractSlider*>("sliderRecent");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->minimum(), 5);
    EXPECT_EQ(slider->maximum(), 30);
    EXPECT_EQ(slider->value(), 10);
    slider->setValue(20);
    EXPECT_EQ(d.recentCount->value(), 20);
    // The second direction uses a new number. Setting 20 again would change nothing and could not
    // show that the slider follows the box.
    d.recentCount->setValue(25);
    EXPECT_EQ(slider->value(), 25);
    EXPECT_EQ(d.windowTitle(), "Preferences");
    EXPECT_GE(d.minimumWidth(), 420);
    d.findChild<QPushButton*>("btnOk")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(EditorSettingsRoot().value("recentCount").toInt(), 25);
    // Cancel stores nothing.
    OptionsUI c;
    c.recentCount->setValue(5);
    c.findChild<QPushButton*>("btnCancel")->click();
    EXPECT_EQ(c.result(), QDialog::Rejected);
    EXPECT_EQ(EditorSettingsRoot().value("recentCount").toInt(), 25);
}

TEST_F(ExtrasTest, ResetWithoutPresetsKeepsWhatTheSignatureDrawsAndRestoresTheRest)
{
    if (!w->SelectEffect("Vova Dodivud Udazez"))
        GTEST_SKIP() << "the framing effect is not built";
    // The effect has no presets, so there is no first preset to apply and the reset has to take
    // another way. This check keeps the test from silently covering the ordinary one.
    ASSERT_FALSE(w->Presets().contains("Vova Dodivud Udazez"));
    auto* panel = Find<PostSignUI>("postSign");
    ASSERT_NE(panel, nullptr);
    SignParams changed;
    changed.text = "Mine";
    changed.imageFile = "/tmp/sign.png";
    changed.useImage = true;
    changed.fontSize = 50;
    changed.opacity = 40;
    changed.bold = true;
    changed.enabled = true;
    panel->SetParams(changed);
    // SetParams fills the panel from code. A finished edit of one box follows, after which the
    // window's signature must hold the value 51; without that the reset would have no changed
    // signature to work on.
    panel->Form().signFontSize->spinBox()->setValue(51); // a user change
    panel->Form().signFontSize->ParamBoxEndEditing();
    ASSERT_EQ(w->Signature().fontSize, 51);
    Find<QAbstractButton>("btnDefaults")->click();
    Settle(*w);
    // Starts from the defaults and keeps just three fields: the text, the picture and the choice
    // between them. Size, opacity, bold and the switch itself must fall back, the size from 51 to
    // 32 and the opacity from 40 to 100.
    SignParams expected;
    expected.text = "Mine";
    expected.imageFile = "osfile:///tmp/sign.png"; // the image widget's location of the picture
    expected.useImage = true;
    EXPECT_EQ(w->Signature(), expected);
    // Written out as numbers, because the comparison with a default SignParams would go along with
    // any change of the defaults.
    EXPECT_EQ(w->Signature().fontSize, 32);
    EXPECT_EQ(w->Signature().opacity, 100);
    SignParams shown;
    panel->GetParams(shown);
    EXPECT_EQ(shown, expected);
}

TEST_F(ExtrasTest, ClosingTheWindowInPrintModeDetachesThePanel)
{
    ASSERT_TRUE(Loaded(Photo()));
    w->my_btnPrint_clicked();
    Settle(*w);
    ASSERT_TRUE(w->InPrintMode());
    // A QPointer turns null when its object is destroyed. The panel must go with the window even
    // when the window closes without leaving print mode first.
    QPointer<Zorpa::PrintFilterCommon> core = w->PrintCore();
    ASSERT_TRUE(core);
    w->Data().resultSaved_ = 1;
    ASSERT_TRUE(w->close());
    w.reset();
    EXPECT_TRUE(core.isNull());
}

// The window's news button: a feed from the endpoint setting makes it blink;
// opening the pop-up lists the item and stops the blinking.
TEST(EditorNews, ButtonBlinksForNewsAndThePopupListsIt)
{
    ZorpaTest::FeedServer server;
    server.routes["/news.xml"] = {"200 OK",
                                  {},
                                  "<rss><channel><item><title>Spring update</title>"
                                  "<link>https://news.example/spring</link><description>New frames</description>"
                                  "<pubDate>Fri, 5 Jun 2026 09:00:00 +0000</pubDate></item></channel></rss>",
                                  0};
    // Set before the window exists, since the window fetches the feed without being asked and
    // would otherwise use another address.
    Zorpa::GUI::Notifications::SettingsRoot().setValue("NewsFeedEndpoint", server.Url("/news.xml"));
    {
        // The inner block ends the window's life while the server still runs and the endpoint is
        // still set. The setting is removed only afterwards, so later tests do not ask a server
        // that is gone.
        PluginUI w;
        w.show();
        ASSERT_TRUE(w.NewsButtonWidget());
        EXPECT_TRUE(w.NewsButtonWidget()->isVisibleTo(&w));
        ZorpaTest::WaitFor([&w] { return w.NewsButtonWidget()->Blinking(); });
        EXPECT_TRUE(w.NewsButtonWidget()->Blinking());
        // One connection means that the feed was fetched once for showing the window and not once
        // for each widget that uses it.
        EXPECT_EQ(server.connections, 1);
        w.onNotificationsPressed();
        ASSERT_TRUE(w.NewsPopup()->isVisible());
        auto* list = w.NewsPopup()->findChild<Zorpa::GUI::NewsWidgetsContainer*>();
        ASSERT_TRUE(list);
        ASSERT_EQ(list->EntryCount(), 1);
        EXPECT_TRUE(list->Entry(0)->TitleLabel()->text().contains("Spring update"));
        EXPECT_FALSE(w.NewsButtonWidget()->Blinking());
        w.NewsPopup()->hide();
        w.Data().resultSaved_ = 1;
    }
    Zorpa::GUI::Notifications::SettingsRoot().remove("NewsFeedEndpoint");
}
