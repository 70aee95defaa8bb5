// A PSD file with saved selections opens in the window with a note naming
// them (the window's picture does not hold them); one without opens
// without a word.
#include "EditorTestSupport.h"

#include "common/TestPaths.h"
#include "editor/PluginUI.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class SavedSelectionsNote : public EditorWindowTest
{
protected:
    QString Copy(const char* corpusFile, const QString& name)
    {
        const QString path = dir.filePath(name);
        return QFile::copy(ZorpaTest::CorpusDir() + "/" + corpusFile, path) ? path : QString();
    }
};

} // namespace

TEST_F(SavedSelectionsNote, TheOpenNamesTheSelectionsThePictureLacks)
{
    const QString path = Copy("psd-tools/colormodes/4x4_8bit_rgba.psd", QStringLiteral("selections.psd"));
    ASSERT_FALSE(path.isEmpty());
    ASSERT_TRUE(Loaded(path));
    ASSERT_EQ(messages.texts.size(), 1) << messages.texts.join("\n").toStdString();
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("selections.psd"))) << messages.texts[0].toStdString();
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("'Alpha 1'"))) << messages.texts[0].toStdString();
    EXPECT_EQ(w->Data().sourcePyramid.Size(), QSize(4, 4));

    messages.texts.clear();
    const QString plain = Copy("psd-tools/colormodes/4x4_8bit_rgb.psd", QStringLiteral("plain.psd"));
    ASSERT_TRUE(Loaded(plain));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("\n").toStdString();
}
