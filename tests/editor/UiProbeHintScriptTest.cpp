// The test tool's editor command rests the pointer on a control (hover NAME)
// and prints what a control shows (text NAME): after a hover the hint boxes
// print the hovered control's hint, in the window's language; a name that no
// control carries, or a control without a text, is an error.
#include "TsFile.h"
#include "UiProbeRun.h"
#include "common/TestPaths.h"

#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The "text: " line a box prints for a hint of the translation source.
std::string TextLine(const char* context, const char* key)
{
    const QString hint = ZorpaTest::TsTranslation("fr", context, key);
    EXPECT_FALSE(hint.isEmpty()) << key;
    QTextDocument d;
    d.setHtml(hint);
    return ("text: " + d.toPlainText().replace(QLatin1Char('\n'), QLatin1Char(' '))).toStdString();
}

} // namespace

TEST(UiProbeEditor, HoverShowsTheControlsHintAndTextPrintsIt)
{
    QTemporaryDir dir;
    const QString photo = ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg";
    const QString script = QString("lang fr\n"
                                   "open %1\n"
                                   "hover btnRun\n"
                                   "text PLHint\n"
                                   "text PLHint_2\n"
                                   "effect Frost\n"
                                   "hover iceWidth\n"
                                   "text PLHint\n"
                                   "hover signTextEdit\n"
                                   "text PLHint\n"
                                   "text PLHint_2\n"
                                   "hover nosuchcontrol\n"
                                   "text centralWidget\n"
                                   "answer dontsave\n"
                                   "close\n")
                               .arg(photo);
    const ZorpaTest::ProbeRun r = ZorpaTest::RunUiProbe(script, dir.path());
    if (r.code == -1)
        GTEST_SKIP() << "uiprobe not built";
    QStringList out;
    for (const QString& l : r.lines)
        if (l == "ok" || l.startsWith("error: ") || l.startsWith("text: "))
            out << l;
    const std::string run = TextLine("PluginUIClass", "btnRun HINT");
    const std::string width = TextLine("PluginUIClass", "iceWidth_HINT");
    const std::string sign = TextLine("PostSignUIClass", "signTextBody_HINT");
    const std::vector<std::string> expected = {"ok", // lang
                                               "ok", // open
                                               "ok", // hover btnRun
                                               run,
                                               "ok",
                                               run,
                                               "ok",
                                               "ok", // effect, hover iceWidth
                                               "ok",
                                               width,
                                               "ok",
                                               "ok", // hover signTextEdit
                                               sign,
                                               "ok",
                                               sign,
                                               "ok",
                                               "error: no control nosuchcontrol",
                                               "error: centralWidget shows no text",
                                               "ok",
                                               "ok"};
    std::vector<std::string> got;
    for (const QString& l : out)
        got.push_back(l.toStdString());
    EXPECT_EQ(got, expected) << r.lines.join("\n").toStdString();
    EXPECT_EQ(r.code, 1);
}
