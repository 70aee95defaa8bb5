// The GPU widget's frame path, its device-loss state machine, the backend
// choice with its failure text, and the video-card check's texts.
#include "GLFixture.h"

#include "dataview/gpu/GPUWidget.h"

#include <QApplication>
#include <QTest>

#include <thread>

namespace Zorpa::GPU::Test {
namespace {

// A listener like a viewport: counts the frame signals and fills the
// widget with one colour when asked to paint.
struct Listener
{
    // The slots capture this and the widget by reference, so the listener has to stay in place and
    // must not be used after the widget. The tests declare it after the widget, so it goes first.
    Listener(GPUWidget& w, QColor c) : colour(c)
    {
        // The widget asks before it paints: raising both counters requests a paint and a present,
        // and the PaintGPU slot below then fills the frame.
        QObject::connect(&w, &GPUWidget::TestPaintGPU, &guard, [this](bool force, int* paints, int* present) {
            // Has to come before the increment, since a count of zero is what marks the first
            // request.
            if (tests == 0)
                firstForce = force;
            ++tests;
            lastForce = force;
            ++*paints;
            ++*present;
        });
        QObject::connect(&w, &GPUWidget::PaintGPU, &guard, [this, &w]() {
            ++paints;
            w.Device()->Clear(colour);
        });
        QObject::connect(&w, &GPUWidget::CleanupGPU, &guard, [this](bool onlyVRAM) { cleanups.push_back(onlyVRAM); });
    }
    // Connections end with the listener, also when the widget outlives it.
    QObject guard;
    QColor colour;
    int tests = 0;
    int paints = 0;
    bool lastForce = false;
    bool firstForce = false;
    // One entry per cleanup signal, in order: true when only objects in video memory are to go,
    // false when everything is.
    std::vector<bool> cleanups;
};

class WidgetBackend : public ::testing::TestWithParam<Backend>
{
protected:
    // Runs also after a failed ASSERT, so a forced backend does not carry over into later tests.
    void TearDown() override { GPUWidget::SetBackendOverride(nullptr); }
};

TEST_P(WidgetBackend, FramesReachListenersAndShow)
{
    const Backend b = GetParam();
    // The override takes an address; b is declared before the widget and so outlives it.
    GPUWidget::SetBackendOverride(&b);
    if (b == Backend::OpenGL) {
        ASSERT_TRUE(GPUWidget::OpenGLAvailable()) << "no OpenGL context here";
    }
    GPUWidget w;
    w.resize(120, 80);
    // Connected before show, because the first frame may be drawn as soon as the window appears
    // and firstForce would otherwise miss it.
    Listener l(w, QColor(10, 200, 30));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(w.Device());
    EXPECT_EQ(w.BackendKind(), b);
    w.UpdateGPU();
    // At least one rather than exactly one: showing the window may already have caused frames of
    // its own.
    EXPECT_GE(l.tests, 1);
    EXPECT_GE(l.paints, 1);
    EXPECT_TRUE(l.firstForce) << "the first frame of a device redraws everything";
    const QImage f = w.GrabFrame();
    ASSERT_FALSE(f.isNull());
    EXPECT_EQ(f.pixel(60, 40), qRgb(10, 200, 30));
    // Counted afresh so that the next check sees only later frames, which must not force a full
    // redraw.
    const int before = l.tests;
    w.UpdateGPU();
    QApplication::processEvents();
    EXPECT_GT(l.tests, before) << (b == Backend::Raster ? "raster" : "opengl");
    EXPECT_FALSE(l.lastForce);
    // Hiding drops the device after releasing everything.
    w.hide();
    EXPECT_FALSE(w.Device());
    ASSERT_FALSE(l.cleanups.empty());
    EXPECT_FALSE(l.cleanups.back());
}

INSTANTIATE_TEST_SUITE_P(Backends, WidgetBackend, ::testing::Values(Backend::Raster, Backend::OpenGL),
                         [](const auto& info) { return info.param == Backend::Raster ? "raster" : "opengl"; });

// Steps the widget through lost and not-reset states by hand. While lost, an update reaches no
// listener; once a reset is possible, a single update releases video memory and then asks for a
// forced redraw.
TEST(WidgetDeviceLoss, LostSkipsFramesNotResetReleasesAndRedraws)
{
    const Backend b = Backend::Raster;
    GPUWidget::SetBackendOverride(&b);
    GPUWidget w;
    w.resize(64, 64);
    Listener l(w, Qt::red);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.UpdateGPU();
    // Taken after the first frame is done. No events are handled from here on, so no other frame
    // can slip in and the exact counts below hold.
    const int tests = l.tests;
    w.ForceDeviceState(GPUDevice::DeviceLost);
    w.UpdateGPU();
    EXPECT_EQ(l.tests, tests) << "no frame while the device is lost";
    EXPECT_TRUE(l.cleanups.empty());
    w.ForceDeviceState(GPUDevice::DeviceNotReset);
    w.UpdateGPU();
    // Exactly one cleanup proves that the lost state released nothing and that the reset did not
    // release twice.
    ASSERT_EQ(l.cleanups.size(), 1u);
    EXPECT_TRUE(l.cleanups[0]) << "only objects in video memory go before a reset";
    EXPECT_EQ(l.tests, tests + 1);
    EXPECT_TRUE(l.lastForce) << "after a reset everything is redrawn";
    GPUWidget::SetBackendOverride(nullptr);
}

TEST(WidgetFailure, ForcedOpenGLWithoutContextShowsTheReason)
{
    GPUCaps::ResetAll();
    // A probe that finds nothing stands in for a machine without OpenGL, so the test gives the
    // same result where a real context exists.
    GPUCaps::SetProbe(Backend::OpenGL, [](GPUCaps&) { return false; });
    const Backend b = Backend::OpenGL;
    GPUWidget::SetBackendOverride(&b);
    {
        GPUWidget w;
        w.resize(400, 120);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_FALSE(w.Device());
        EXPECT_FALSE(w.IsDeviceUsable());
        EXPECT_TRUE(w.Caps()->LastError().startsWith("No graphic 3d accelerator has been found.\n"));
        EXPECT_TRUE(w.Caps()->LastError().contains("Please send us the log file"));
        // There is no device to read a frame from, so the picture comes from the ordinary widget
        // grab.
        const QImage shot = w.grab().toImage();
        // Two pixels in from the bottom right corner of the 400 x 120 widget, clear of the text at
        // the top left.
        EXPECT_EQ(shot.pixel(398, 118), qRgb(0, 0, 255)) << "white text on blue";
        bool white = false;
        // One fully white pixel in the top left 200 x 30 area is enough. Exact white is asked for
        // because smoothed glyph edges mix with the blue.
        for (int y = 0; y < 30 && !white; ++y)
            for (int x = 0; x < 200 && !white; ++x)
                white = shot.pixel(x, y) == qRgb(255, 255, 255);
        EXPECT_TRUE(white) << "the text is drawn";
        // A second view fails at once with the same text.
        GPUWidget w2;
        w2.show();
        // Compares pointers: both widgets share one record, so the second finds the failure
        // already noted.
        EXPECT_EQ(w2.Caps(), w.Caps());
        EXPECT_FALSE(w2.Device());
    }
    // The inner block has ended, so both widgets are gone before the override is cleared and the
    // records they shared are reset.
    GPUWidget::SetBackendOverride(nullptr);
    GPUCaps::ResetAll();
}

TEST(VideoCardCheck, TextsInOrderOfTheChecks)
{
    struct Case
    {
        const char* name;
        std::function<bool(GPUCaps&)> probe;
        bool ok;
        bool warning;
        // The expected first lines of the log text, in order and without blank lines; the real
        // text may go on after them.
        QStringList lines;
    };
    // Builds a probe reporting a card with the given abilities. The inner lambda copies the
    // arguments, since it runs long after this call has returned.
    auto adapter = [](int maxTex, int stages, bool bgra, bool lineTex) {
        return [=](GPUCaps& c) {
            c.adapterDescription = "Card";
            c.driverFileName = "drv";
            c.driverVersion = "1.2.03.0045";
            c.maxTextureSize = maxTex;
            c.blendStages = stages;
            for (bool& f : c.formats)
                f = true;
            // Must follow the loop that switches every format on, so that this format alone can be
            // missing.
            c.formats[A8R8G8B8] = bgra;
            c.lineTexture = lineTex;
            return true;
        };
    };
    // A missing line texture counts in two ways: on its own the check passes with a warning, but
    // beside a real failure it becomes one more line in the list and the warning stays off.
    const Case cases[] = {
        {"good", adapter(4096, 8, true, true), true, false, {}},
        {"small texture and one stage",
         adapter(64, 1, true, true),
         false,
         false,
         {"Videocard < Card ( drv : 1.2.03.0045 ) > not supported required caps:", " Too small texture size: 64x64",
          " Not enough blend stages: 1"}},
        {"no 32-bit format, no line texture",
         adapter(4096, 8, false, false),
         false,
         false,
         {"Videocard < Card ( drv : 1.2.03.0045 ) > not supported required caps:",
          " Not supported texture format: 32BGRA", " Line texture-mapping is not supported"}},
        {"only line texture missing", adapter(4096, 8, true, false), true, true, {}},
        {"identity read, caps not",
         [](GPUCaps& c) {
             c.driverVersion = "3.3";
             c.adapterDescription = "X";
             c.driverFileName = "vga.dll";
             return false;
         },
         false,
         false,
         {"Can't initialize hardware accelerator:", " X ( vga.dll : 3.3 ) "}},
        {"nothing read", [](GPUCaps&) { return false; }, false, false, {"No graphic 3d accelerator has been found."}},
    };
    for (const Case& c : cases) {
        // Set before the record is checked, as CheckVideoCard is what calls the probe. Each case
        // uses a new record, because a finished check leaves its result in status.
        GPUCaps::SetProbe(Backend::Raster, c.probe);
        GPUCaps caps(Backend::Raster, 0);
        const VideoCardCheck r = CheckVideoCard(caps);
        EXPECT_EQ(r.ok, c.ok) << c.name;
        EXPECT_EQ(r.lineTextureWarning, c.warning) << c.name;
        EXPECT_EQ(caps.status, c.ok ? 1 : -1) << c.name;
        if (!c.ok) {
            const QStringList got = r.logText.split('\n', Qt::SkipEmptyParts);
            // Fatal, since the loop below would otherwise index past the end of a shorter text.
            ASSERT_GE(got.size(), c.lines.size()) << c.name << ": " << r.logText.toStdString();
            for (int i = 0; i < c.lines.size(); ++i)
                EXPECT_EQ(got[i], c.lines[i]) << c.name;
            // The record keeps the text meant for the user, not the longer log text.
            EXPECT_EQ(caps.LastError(), r.userText) << c.name;
        }
        // A second check answers from the status without probing again.
        GPUCaps::SetProbe(Backend::Raster, [](GPUCaps&) -> bool {
            ADD_FAILURE() << "probed twice";
            return false;
        });
        EXPECT_EQ(CheckVideoCard(caps).ok, c.ok) << c.name;
    }
    // Removes the probe that reports a failure, so that later users of the raster backend do not
    // run into it.
    GPUCaps::SetProbe(Backend::Raster, nullptr);
    // The vga.dll hint replaces the log-file request.
    GPUCaps::SetProbe(Backend::Raster, [](GPUCaps& c) {
        // The hint has to appear for the upper-case spelling too.
        c.driverFileName = "VGA.DLL";
        return false;
    });
    GPUCaps caps(Backend::Raster, 0);
    EXPECT_TRUE(CheckVideoCard(caps).userText.contains("Safe Mode"));
    GPUCaps::SetProbe(Backend::Raster, nullptr);
}

TEST(VideoCardCheck, ReportErrorCarriesAdapterWhenReady)
{
    GPUCaps caps(Backend::Raster, 0);
    // A code of 0 leaves out the bracketed number, and a record that is not ready adds no adapter
    // lines.
    EXPECT_EQ(caps.ReportError(0, "Create: Paint device cannot be null"),
              "ERROR: Create: Paint device cannot be null\n");
    EXPECT_TRUE(caps.LastError().isEmpty()) << "only a ready record keeps the text";
    // Set by hand instead of probing, so that the text depends only on the fields filled in here.
    caps.status = 1;
    caps.adapterDescription = "A";
    caps.driverFileName = "B";
    caps.driverVersion = "C";
    caps.deviceName = "D";
    // A nonzero code is appended in hexadecimal, and with status 1 the adapter and device lines
    // follow; the same text is then kept as the last error.
    const QString t = caps.ReportError(0x8876086c, "Reset failed");
    EXPECT_EQ(t, "ERROR: Reset failed[ 0x8876086c ]\nVideocard: A ( B : C )\nDeviceName: 'D'\n");
    EXPECT_EQ(caps.LastError(), t);
}

} // namespace
} // namespace Zorpa::GPU::Test

namespace Zorpa::GPU::Test {
namespace {

TEST(WidgetChoice, EnvironmentOverridesTheSetting)
{
    // The variable belongs to the whole process, so it is saved here and put back at the end for
    // the tests that follow.
    const QByteArray saved = qgetenv("ZORPA_VIEW_BACKEND");
    const struct
    {
        const char* value;
        const char* setting;
    } rows[] = {{"raster", "raster"}, {"GL", "opengl"}, {"opengl", "opengl"}, {"auto", "auto"}, {"bogus", "auto"}};
    // The value changes from row to row within one process, so the setting has to be read anew on
    // each call. "GL" shows that a short form in capitals is accepted, and an unknown word falls
    // back to "auto".
    for (const auto& r : rows) {
        qputenv("ZORPA_VIEW_BACKEND", r.value);
        EXPECT_EQ(GPUWidget::BackendSetting(), QString(r.setting)) << r.value;
    }
    qputenv("ZORPA_VIEW_BACKEND", "raster");
    EXPECT_EQ(GPUWidget::ChosenBackend(), Backend::Raster);
    // qgetenv gives an empty array both for an unset and for an empty variable, so an empty one
    // comes back as unset.
    if (saved.isEmpty())
        qunsetenv("ZORPA_VIEW_BACKEND");
    else
        qputenv("ZORPA_VIEW_BACKEND", saved);
}

// The AMD row mentions LLVM although it is a real card, so a match on "llvm" alone would be too
// wide; "llvmpipe" is the telling word. An empty name counts as not software.
TEST(WidgetChoice, SoftwareRenderersAreKnownByName)
{
    const struct
    {
        const char* renderer;
        bool software;
    } rows[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI Intel(R) HD Graphics 630 (KBL GT2)", false},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Microsoft Basic Render Driver", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(IsSoftwareRenderer(QString::fromLatin1(r.renderer)), r.software) << r.renderer;
}

// auto takes OpenGL only on a renderer of the graphics card; a software
// OpenGL (this machine's llvmpipe under Xvfb) gives the raster backend, while
// "opengl" still forces OpenGL wherever a context can be made.
TEST(WidgetChoice, AutoTakesRasterOnASoftwareRenderer)
{
    const QByteArray saved = qgetenv("ZORPA_VIEW_BACKEND");
    qputenv("ZORPA_VIEW_BACKEND", "auto");
    GPUCaps probe(Backend::OpenGL, 0);
    // Asks the real probe about this machine and derives the expectations from the answer, so the
    // test holds with or without a graphics card. On llvmpipe, context is true and hardware false,
    // and the choice must be raster.
    const bool context = GPUCaps::DefaultProbe(Backend::OpenGL)(probe);
    EXPECT_EQ(GPUWidget::OpenGLAvailable(), context);
    // The context test is needed: without a context the name may be empty, and an empty name does
    // not count as software.
    const bool hardware = context && !IsSoftwareRenderer(probe.adapterDescription);
    EXPECT_EQ(GPUWidget::HardwareOpenGLAvailable(), hardware) << probe.adapterDescription.toStdString();
    EXPECT_EQ(GPUWidget::ChosenBackend(), hardware ? Backend::OpenGL : Backend::Raster);
    qputenv("ZORPA_VIEW_BACKEND", "opengl");
    // Unlike the line for "auto", this does not depend on the probe: the forced setting wins over
    // the kind of renderer.
    EXPECT_EQ(GPUWidget::ChosenBackend(), Backend::OpenGL);
    if (saved.isEmpty())
        qunsetenv("ZORPA_VIEW_BACKEND");
    else
        qputenv("ZORPA_VIEW_BACKEND", saved);
}

TEST(WidgetThreads, OtherThreadsAreRefused)
{
    const Backend b = Backend::Raster;
    GPUWidget::SetBackendOverride(&b);
    GPUWidget w;
    w.resize(32, 32);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Starts as true, so the false expected below can only come from the worker's call.
    bool fromWorker = true;
    std::thread t([&]() { fromWorker = w.CheckThread(); });
    // Joining before the read makes sure that the worker has written its answer and that both
    // threads never touch the variable at once.
    t.join();
    EXPECT_FALSE(fromWorker);
    EXPECT_TRUE(w.CheckThread());
    w.DoneCurrent();
    GPUWidget::SetBackendOverride(nullptr);
}

TEST(WidgetCursor, StackRestoresAndBlankIsTransparent)
{
    const Backend b = Backend::Raster;
    GPUWidget::SetBackendOverride(&b);
    QWidget top; // a child widget: a window keeps its cursor attribute
    // Declared after its parent, so it is destroyed first and takes itself off the parent's list
    // of children; the other order would delete it twice.
    GPUWidget w(&top);
    w.resize(32, 32);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    // Pushed while the widget has no cursor of its own. The stack has to remember that absence,
    // and the last pop must clear the attribute rather than set a default cursor.
    w.PushCursor();
    w.setCursor(Qt::CrossCursor);
    w.PushCursor();
    // Goes through the widget's own setter, which swaps the blank shape for a bitmap; the cross
    // above was set with the plain Qt call, and the pop has to bring it back all the same.
    w.SetGPUCursor(QCursor(Qt::BlankCursor));
    EXPECT_EQ(w.cursor().shape(), Qt::BitmapCursor) << "a transparent picture stands in for the blank cursor";
    w.PopCursor();
    EXPECT_EQ(w.cursor().shape(), Qt::CrossCursor);
    w.PopCursor();
    EXPECT_FALSE(w.testAttribute(Qt::WA_SetCursor)) << "no own cursor at first, none again";
    GPUWidget::SetBackendOverride(nullptr);
}

} // namespace
} // namespace Zorpa::GPU::Test
