// An SVG file with parts the reader does not draw (here a clip path and a
// focal point off the centre of a radial gradient) opens in the window
// with one note naming them all; one without them opens without a word.
// Linked pictures not read are named when the file opens; what the layers
// hold otherwise is named again by a layered save; a file over the layer
// limit is named as too large, not as damaged.
#include "EditorTestSupport.h"

#include "editor/PluginUI.h"
#include "fileformat/svg/SvgNotDrawn.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

class SvgNotDrawnNote : public EditorWindowTest
{
protected:
    QString Write(const QString& name, const QByteArray& body)
    {
        QFile f(dir.filePath(name));
        const QByteArray text =
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">" + body + "</svg>";
        return f.open(QIODevice::WriteOnly) && f.write(text) == text.size() ? f.fileName() : QString();
    }
};

} // namespace

TEST_F(SvgNotDrawnNote, TheOpenNamesWhatThePictureLacksOnce)
{
    const QString clipped =
        Write(QStringLiteral("clipped.svg"),
              "<clipPath id=\"c\"><circle cx=\"20\" cy=\"15\" r=\"9\"/></clipPath>"
              "<radialGradient id=\"g\" fx=\"0.2\"><stop offset=\"0\" stop-color=\"white\"/><stop offset=\"1\"/>"
              "</radialGradient><rect width=\"40\" height=\"30\" fill=\"url(#g)\" clip-path=\"url(#c)\"/>"
              "<rect width=\"10\" height=\"10\" fill=\"red\" clip-path=\"url(#c)\"/>");
    ASSERT_FALSE(clipped.isEmpty());
    ASSERT_TRUE(Loaded(clipped));
    EXPECT_EQ(w->Data().sourcePyramid.Size(), QSize(40, 30));
    ASSERT_EQ(messages.texts.size(), 1) << messages.texts.join("\n").toStdString();
    const QString& note = messages.texts[0];
    EXPECT_TRUE(note.contains(QString::fromUtf8("\u201cclipped.svg\u201d"))) << note.toStdString();
    // The bounding box of 40 x 30 stretches the radial gradient into an
    // oval, which the layer holds as a circle.
    EXPECT_TRUE(note.contains(QStringLiteral("does not draw: clip paths, focal points of radial gradients, oval "
                                             "radial gradients (drawn as circles).")))
        << note.toStdString();

    messages.texts.clear();
    const QString plain = Write(QStringLiteral("plain.svg"), "<rect width=\"40\" height=\"30\" fill=\"red\"/>");
    ASSERT_TRUE(Loaded(plain));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("\n").toStdString();
}

TEST_F(SvgNotDrawnNote, TheOpenNamesTheLinkedPicturesItDidNotRead)
{
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    ASSERT_TRUE(red.save(dir.filePath("beside.png")));
    const QString linked = Write(QStringLiteral("linked.svg"),
                                 "<image width=\"4\" height=\"4\" href=\"/etc/passwd\"/>"
                                 "<image width=\"4\" height=\"4\" href=\"beside.png\"/>"
                                 "<image x=\"10\" width=\"4\" height=\"4\" href=\"../elsewhere/photo.jpg\"/>");
    ASSERT_FALSE(linked.isEmpty());
    ASSERT_TRUE(Loaded(linked));
    ASSERT_EQ(messages.texts.size(), 1) << messages.texts.join("\n").toStdString();
    const QString& note = messages.texts[0];
    EXPECT_TRUE(note.contains(QString::fromUtf8("\u201clinked.svg\u201d"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("not read: '/etc/passwd', '../elsewhere/photo.jpg'.")))
        << note.toStdString();
    EXPECT_FALSE(note.contains(QStringLiteral("beside.png"))) << note.toStdString();
}

// A layered save of a result of an SVG file with an oval gradient and a
// gradient stroke names them before it writes the layers that hold them
// otherwise, and a No keeps the file from being written.
TEST_F(SvgNotDrawnNote, ALayeredSaveNamesWhatTheLayersHoldOtherwise)
{
    const QString source =
        Write(QStringLiteral("oval.svg"), "<radialGradient id=\"g\"><stop offset=\"0\" stop-color=\"white\"/>"
                                          "<stop offset=\"1\" stop-color=\"blue\"/></radialGradient>"
                                          "<rect width=\"40\" height=\"20\" fill=\"url(#g)\"/>"
                                          "<rect x=\"4\" y=\"23\" width=\"30\" height=\"4\" stroke=\"url(#g)\"/>");
    ASSERT_FALSE(source.isEmpty());
    ASSERT_TRUE(Loaded(source));
    ASSERT_EQ(messages.texts.size(), 1) << messages.texts.join("\n").toStdString();
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("oval radial gradients (drawn as circles), gradient "
                                                          "strokes (drawn in one colour)")))
        << messages.texts[0].toStdString();
    ASSERT_TRUE(w->SelectEffect("Black and White"));
    Settle(*w);
    for (const char* name : {"result.svg", "result.psd"}) {
        SCOPED_TRACE(name);
        messages.texts.clear();
        messages.answers = {int(QDialogButtonBox::No)};
        const QString target = dir.filePath(name);
        EXPECT_FALSE(w->SaveResult(true, target));
        EXPECT_FALSE(QFile::exists(target));
        ASSERT_EQ(messages.texts.size(), 1) << messages.texts.join("\n").toStdString();
        EXPECT_TRUE(messages.texts[0].contains(QStringLiteral(
            "Drawn otherwise than the source SVG file says, and written as drawn: oval radial gradients (drawn as "
            "circles), gradient strokes (drawn in one colour)")))
            << messages.texts[0].toStdString();
    }
}

// A valid file whose "use" elements make more layers than the reader
// makes of one file is refused as too large, with the limit, and is not
// called damaged.
TEST_F(SvgNotDrawnNote, AFileOverTheLayerLimitIsCalledTooLargeNotDamaged)
{
    QByteArray body = "<defs><g id=\"a0\">" + QByteArray("<rect width=\"1\" height=\"1\"/>").repeated(10) + "</g>";
    for (int level = 1; level < 6; ++level)
        body += "<g id=\"a" + QByteArray::number(level) + "\">" +
                ("<use href=\"#a" + QByteArray::number(level - 1) + "\"/>").repeated(10) + "</g>";
    body += "</defs><use href=\"#a5\"/>";
    const QString fan = Write(QStringLiteral("fan.svg"), body);
    ASSERT_FALSE(fan.isEmpty());
    EXPECT_FALSE(w->LoadImageFile(fan));
    ASSERT_EQ(messages.texts.size(), 1) << messages.texts.join("\n").toStdString();
    const QString& text = messages.texts[0];
    EXPECT_TRUE(text.contains(QString::fromUtf8("\u201cfan.svg\u201d"))) << text.toStdString();
    EXPECT_TRUE(text.contains(Zorpa::Document::FileFormat::SvgBeyondLimitsText())) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("limit"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("damaged"))) << text.toStdString();
}
