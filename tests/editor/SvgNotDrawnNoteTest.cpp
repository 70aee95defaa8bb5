// An SVG file with parts the reader does not draw (here a clip path and a
// focal point off the centre of a radial gradient) opens in the window
// with one note naming them all; one without them opens without a word.
#include "EditorTestSupport.h"

#include "editor/PluginUI.h"

#include <QFile>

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
    EXPECT_TRUE(note.contains(QStringLiteral("does not draw: clip paths, focal points of radial gradients.")))
        << note.toStdString();

    messages.texts.clear();
    const QString plain = Write(QStringLiteral("plain.svg"), "<rect width=\"40\" height=\"30\" fill=\"red\"/>");
    ASSERT_TRUE(Loaded(plain));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("\n").toStdString();
}
