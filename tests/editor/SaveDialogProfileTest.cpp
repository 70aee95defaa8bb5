// The window's Save As offers to keep a colour profile only where the file
// will carry one: a picture whose file had none is saved without one, and
// its options show no profile to keep; a picture with a profile shows it
// ticked under its name and keeps it. ImageMagick reads the saved files.
#include "EditorTestSupport.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include "editor/PluginUI.h"
#include "fileformat/ui/FileDialogs.h"
#include "fileformat/ui/SaveAsDialog.h"

#include <QAbstractButton>
#include <QColorSpace>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document::FileFormat;

namespace {

// The description of the ICC profile that ImageMagick finds in path; empty
// when the file has none.
QString IccDescription(const QString& path)
{
    const ZorpaTest::ToolRun r =
        ZorpaTest::RunProgram(QStringLiteral("/usr/bin/identify"), {"-format", "%[profile:icc]", path + "[0]"});
    EXPECT_GE(r.code, 0) << "ImageMagick's identify did not run (scripts/install-deps.sh)";
    return QString::fromUtf8(r.out).trimmed();
}

class SaveDialogProfile : public EditorWindowSaveTest
{};

TEST_F(SaveDialogProfile, TheProfileBoxOffersOnlyAProfileTheFileWillCarry)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(180, 90, 40));
    const QString untagged = dir.filePath("untagged.png"), tagged = dir.filePath("tagged.png");
    ASSERT_TRUE(picture.save(untagged));
    QFile icc(ZorpaTest::CorpusDir() + "/icc/debian-colord/AdobeRGB1998.icc");
    ASSERT_TRUE(icc.open(QIODevice::ReadOnly));
    picture.setColorSpace(QColorSpace::fromIccProfile(icc.readAll()));
    ASSERT_TRUE(picture.colorSpace().isValid());
    ASSERT_TRUE(picture.save(tagged));
    ASSERT_TRUE(IccDescription(untagged).isEmpty());
    const QString description = IccDescription(tagged);
    ASSERT_FALSE(description.isEmpty());

    struct Target
    {
        const char* suffix;
        const char* box;
        bool named; // the box shows the profile's name
    };
    const Target targets[] = {
        {"png", "chProfile", true},
        {"jpg", "chProfile", true},
        {"tif", "chProfile", true},
        {"webp", "cbIcc", false},
    };
    InstallSystemFileDialogs();
    for (const QString& source : {untagged, tagged}) {
        const bool hasProfile = source == tagged;
        for (const Target& t : targets) {
            const QString target = dir.filePath(QFileInfo(source).completeBaseName() + "-out." + t.suffix);
            SCOPED_TRACE(target.toStdString());
            ASSERT_TRUE(Loaded(source));
            ASSERT_TRUE(w->SelectEffect(QStringLiteral("Black and White")));
            Settle(*w);
            bool found = false, enabled = false, checked = false;
            QString text;
            FileDialogHooks hooks = FileDialogHooks::Current();
            hooks.getSaveFileName = [&](QWidget*, const QString&, const QString&, const QString&, QString*,
                                        QFileDialog::Options) { return target; };
            hooks.warning = [](QWidget*, const QString&, const QString&, int) { return int(QDialogButtonBox::No); };
            hooks.runDialog = [&](QDialog& dialog) {
                if (auto* box = dialog.findChild<QAbstractButton*>(QLatin1String(t.box))) {
                    found = true;
                    enabled = box->isEnabled();
                    checked = box->isChecked();
                    text = box->text();
                }
                return int(QDialog::Accepted);
            };
            const FileDialogHooks old = FileDialogHooks::Install(hooks);
            const bool saved = ClickSave(*w, messages);
            FileDialogHooks::Install(old);
            ASSERT_TRUE(saved);
            ASSERT_TRUE(found);
            EXPECT_EQ(enabled, hasProfile);
            EXPECT_EQ(checked, hasProfile);
            if (!hasProfile) {
                EXPECT_FALSE(text.contains(QLatin1Char('\''))) << text.toStdString();
            } else if (t.named) {
                EXPECT_TRUE(text.contains(description)) << text.toStdString();
            }
            // What the box said is what the file holds.
            EXPECT_EQ(IccDescription(target), hasProfile ? description : QString());
        }
    }
}

} // namespace
