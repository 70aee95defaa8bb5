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

#include <string>
#include <vector>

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
    const std::string run = TextLine("PluginUIClass", "btnRun HINT");
    const std::string width = TextLine("PluginUIClass", "iceWidth_HINT");
    const std::string sign = TextLine("PostSignUIClass", "signTextBody_HINT");
    // Each command with the lines it prints.
    struct Step
    {
        QString command;
        std::vector<std::string> out;
    };
    const Step steps[] = {
        {"lang fr", {"ok"}},
        {"open " + ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg", {"ok"}},
        {"hover btnRun", {"ok"}},
        {"text PLHint", {run, "ok"}},
        {"text PLHint_2", {run, "ok"}},
        {"effect Frost", {"ok"}},
        {"hover iceWidth", {"ok"}},
        {"text PLHint", {width, "ok"}},
        // On the Signature tab, which the hover makes current.
        {"hover signTextEdit", {"ok"}},
        {"text PLHint", {sign, "ok"}},
        {"text PLHint_2", {sign, "ok"}},
        // A button shows its text.
        {"text btnBefore", {"text: " + ZorpaTest::TsTranslation("fr", "PluginUIClass", "Before").toStdString(), "ok"}},
        {"hover nosuchcontrol", {"error: no control nosuchcontrol"}},
        {"text centralWidget", {"error: centralWidget shows no text"}},
        {"answer dontsave", {"ok"}},
        {"close", {"ok"}},
    };
    QString script;
    std::vector<std::string> expected;
    for (const Step& s : steps) {
        script += s.command + '\n';
        expected.insert(expected.end(), s.out.begin(), s.out.end());
    }
    const ZorpaTest::ProbeRun r = ZorpaTest::RunUiProbe(script, dir.path());
    REQUIRE_FINISHED_PROBE(r);
    std::vector<std::string> got;
    for (const QString& l : r.lines)
        if (l == "ok" || l.startsWith("error: ") || l.startsWith("text: "))
            got.push_back(l.toStdString());
    EXPECT_EQ(got, expected) << r.lines.join("\n").toStdString();
    EXPECT_EQ(r.code, 1);
}
