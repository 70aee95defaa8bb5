// The stylegallery tool from outside: the start-up style on empty settings
// (offscreen and under an X server at 144 DPI), palette errors, metrics and
// a screenshot.
#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The tool is run as a separate process from the build tree, so these tests see only its exit
// code, its two output streams and the files it writes.
QString Gallery() { return ZorpaTest::BinaryDir() + "/tests/tools/stylegallery/stylegallery"; }

// Only the path of the folder is stored in the options. The QTemporaryDir deletes its folder when
// it is destroyed, so the caller must keep it alive until the run has ended. A fresh folder per
// test gives the tool a home without saved settings.
ZorpaTest::ToolOptions Offscreen(const QTemporaryDir& home)
{
    ZorpaTest::ToolOptions options;
    options.environment.insert("QT_QPA_PLATFORM", "offscreen");
    options.environment.insert("HOME", home.path());
    options.environment.insert("XDG_RUNTIME_DIR", home.path());
    return options;
}

} // namespace

TEST(StyleGalleryTool, DefaultStyleOnEmptySettings)
{
    QTemporaryDir home;
    const auto run = ZorpaTest::RunProgram(Gallery(), {"default"}, Offscreen(home));
    ASSERT_TRUE(run.ok()) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("style ModernDarkShadow\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("scale 1\n")) << "offscreen is 800 x 600 at 100 DPI";
}

TEST(StyleGalleryTool, AutomaticScaleAt144Dpi)
{
    const QString xvfb = ZorpaTest::XvfbSession();
    ASSERT_FALSE(xvfb.isEmpty()) << "Xvfb is needed";
    QTemporaryDir home;
    ZorpaTest::ToolOptions options;
    // The tool has to reach the X server here; with the offscreen platform it would not see the
    // 144 DPI of that server.
    options.environment.remove("QT_QPA_PLATFORM");
    // Sanitizer builds: the X11 platform's system libraries (ICU, D-Bus)
    // keep one-time allocations until exit; they are not ours.
    options.environment.insert("LSAN_OPTIONS", "detect_leaks=0");
    options.environment.insert("HOME", home.path());
    options.environment.insert("XDG_RUNTIME_DIR", home.path());
    // The wrapper picks a free display number (-a), starts a server with the quoted screen
    // arguments (-s) and runs the tool inside it. 144 / 96 gives the 1.5 expected below.
    const auto run =
        ZorpaTest::RunProgram(xvfb, {"-a", "-s", "-screen 0 1920x1080x24 -dpi 144", Gallery(), "default"}, options);
    ASSERT_TRUE(run.ok()) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("scale 1.5\n")) << run.out.toStdString();
}

TEST(StyleGalleryTool, PaletteErrorsAndMetrics)
{
    QTemporaryDir home;
    const QString colors = home.path() + "/colors.palette";
    QFile f(colors);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // This document is well-formed, so the failure must come from its document type, which is
    // "colors" although the root element is "palette".
    f.write(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE colors>\n<palette><color name=\"Window\" active=\"1;2;3\"/></palette>\n");
    // Closing flushes the text to disk before the other process reads it.
    f.close();
    auto run = ZorpaTest::RunProgram(Gallery(), {"palette", "--file", colors}, Offscreen(home));
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("Type of document is not a palette")) << run.err.toStdString();
    // Malformed XML gives the base palette: no colour of the file.
    const QString broken = home.path() + "/broken.palette";
    QFile b(broken);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    // The colour is complete and stands before the unclosed element. A reader that kept what it
    // had parsed up to the error would therefore print it, and the check for its absence would
    // fail.
    b.write("<palette><color name=\"Window\" active=\"1;2;3\" inactive=\"1;2;3\" disabled=\"1;2;3\"/><oops>");
    b.close();
    run = ZorpaTest::RunProgram(Gallery(), {"palette", "--file", broken}, Offscreen(home));
    ASSERT_TRUE(run.ok());
    EXPECT_FALSE(run.out.contains("Active Window 1 2 3 255"));
    run = ZorpaTest::RunProgram(Gallery(), {"palette", "--style", "ModernDarkShadow", "--extended"}, Offscreen(home));
    ASSERT_TRUE(run.ok());
    EXPECT_TRUE(run.out.contains("Extended TopBarBackground 47 47 47 255\n"));
    // PM_Custom22 is scaled twice: 71 x 2 = 142, then 142 x 2 = 284.
    run = ZorpaTest::RunProgram(Gallery(), {"metrics", "--style", "ZorpaStyle", "--scale", "2"}, Offscreen(home));
    ASSERT_TRUE(run.ok());
    EXPECT_TRUE(run.out.contains("PM_ScrollBarExtent 29\n")) << "int(14 x 2) made odd";
    EXPECT_TRUE(run.out.contains("PM_Custom22 284\n"));
    // The mini bar starts from 6, which is made odd after scaling: 7.
    run = ZorpaTest::RunProgram(
        Gallery(), {"metrics", "--style", "ZorpaStyle", "--scale", "1", "--shape", "ScrollMini"}, Offscreen(home));
    EXPECT_TRUE(run.out.contains("PM_ScrollBarExtent 7\n"));
}

TEST(StyleGalleryTool, ShotWritesThePage)
{
    QTemporaryDir home;
    const QString out = home.path() + "/shot.png";
    const auto run = ZorpaTest::RunProgram(
        Gallery(), {"shot", "--style", "ModernGray", "--scale", "1.5", "--rtl", "--out", out}, Offscreen(home));
    ASSERT_TRUE(run.ok()) << run.err.toStdString();
    // A missing file and an unreadable one both give a null image, so the next check covers both
    // cases.
    const QImage image(out);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 600);
    EXPECT_GT(image.height(), 400);
}
