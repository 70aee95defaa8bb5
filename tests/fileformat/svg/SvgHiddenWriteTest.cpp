// Hidden layers are written so that Inkscape hides them too: an element
// that is not displayed ("display" "none"; Inkscape 1.2 draws elements that
// are only "visibility" "hidden"). Each hidden layer of every kind is such
// an element, rsvg-convert draws the file without them, and our reader
// opens them as hidden layers again.
#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

ZorpaTest::ToolRun RunProbe(const QString& folder, const QStringList& args)
{
    ZorpaTest::ToolOptions o;
    o.workingDirectory = folder;
    o.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return ZorpaTest::RunProgram(ZorpaTest::BinaryDir() + QStringLiteral("/tests/tools/imgprobe/imgprobe"),
                                 QStringList{"--all-formats"} + args, o);
}

} // namespace

TEST(SvgHiddenWrite, HiddenLayersAreNotDisplayed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        QImage blue(64, 48, QImage::Format_ARGB32);
        blue.fill(qRgb(20, 40, 200));
        ASSERT_TRUE(blue.save(dir.filePath("blue.png")));
        QImage red(20, 16, QImage::Format_ARGB32);
        red.fill(qRgb(255, 0, 0));
        ASSERT_TRUE(red.save(dir.filePath("red.png")));
    }
    // Over a blue picture, hidden red layers of each kind: a picture, a
    // group (its shape shown inside it), a shape and a text.
    const QString source = dir.filePath("hidden.zorpa"), svg = dir.filePath("hidden.svg");
    ZorpaTest::ToolRun r = RunProbe(dir.path(), {"composite", source, "blue.png", "red.png,x=4,y=4,hidden=1", "(",
                                                 "shape:M 30 4 L 60 4 L 60 20 Z,fill=#ff0000", "),hidden=1",
                                                 "shape:M 4 30 L 30 30 L 30 44 L 4 44 Z,fill=#ff0000,hidden=1",
                                                 "text:Hidden,size=12,x=34,y=30,color=#ff0000,hidden=1"});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    r = RunProbe(dir.path(), {"convert", "--layers", source, svg});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();

    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList notDisplayed;
    int visibility = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (a.value(QLatin1String("display")) == QLatin1String("none"))
            notDisplayed << xml.name().toString();
        if (a.hasAttribute(QLatin1String("visibility")))
            ++visibility;
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    notDisplayed.sort();
    EXPECT_EQ(notDisplayed, (QStringList{"g", "image", "rect", "text"}));
    EXPECT_EQ(visibility, 0);

    // rsvg-convert draws the blue picture alone.
    const QString rsvg = ZorpaTest::FindTool("rsvg-convert");
    ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert (librsvg2-bin) is missing";
    const QString png = dir.filePath("hidden.png");
    r = ZorpaTest::RunProgram(rsvg, {"-o", png, svg});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    const QImage drawn = QImage(png).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(drawn.size(), QSize(64, 48));
    int red = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (qRed(drawn.pixel(x, y)) > 60)
                ++red;
    EXPECT_EQ(red, 0);

    // Our reader opens the four layers hidden again.
    r = RunProbe(dir.path(), {"layers", svg});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(r.out).count(QLatin1String("hidden")), 4) << r.out.toStdString();
}
