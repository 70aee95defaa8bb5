// The batch dialogs on their forms: naming templates both ways, save format
// codes with their fallbacks, folder choices, Start's checks, the progress
// dialog's labels, Escape and the cancel question; from the window: the
// title and what the preset row says the batch applies.
#include "EditorTestSupport.h"
#include "common/TestPaths.h"

#include "core/Settings.h"
#include "datastorage/ImageHelpers.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "editor/PluginUI.h"
#include "editor/batch/BatchDialogs.h"
#include "editor/batch/BatchThread.h"
#include "fileformat/ui/SaveOptionsBaseWidget.h"
#include "ui_BatchProgressUI.h"
#include "ui_BatchUI.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Exercises the batch dialogs through the widgets of their forms and compares what they show, keep
// in public fields and write to the settings. The tests seed the "Batching" settings before they
// build a BatchUI, because the dialog takes its first state from there. A click that opens a modal
// dialog does not return until that dialog is gone, so the code that inspects and closes it is put
// on a timer before the click. The progress tests reach the batch thread through its progress
// object, which carries the cancel flag. The last tests open the dialog from the editor window and
// also read the written pictures.
class FolderHookGuard
{
public:
    // The hook is static state of BatchUI, so it applies to any dialog opened while the guard
    // lives, not to one object.
    explicit FolderHookGuard(BatchUI::FolderHook hook) { BatchUI::SetFolderHook(std::move(hook)); }
    // Clearing is needed because the hook given here captures locals of the test by reference;
    // left in place, it would outlive them.
    ~FolderHookGuard() { BatchUI::SetFolderHook(nullptr); }
};

// Gives access to the settings group the dialog itself reads and writes. Values set through it
// have to be in place before the dialog is constructed.
Zorpa::SettingsGroupRW Batching() { return Zorpa::SettingsGroupRW(EditorSettingsRoot(), QStringLiteral("Batching")); }

} // namespace

// Each row goes one full round: stored template, naming mode and text, then the template Start
// builds. "photo_[#]" opens as mode 2 with "photo" and comes back unchanged, while "plain" holds
// no token, opens as mode 0 and comes back as "[N]", its text dropped.
TEST(BatchDialog, StoredTemplatesOpenAsTheirNamingModeAndComeBack)
{
    const struct
    {
        const char* stored;
        // Index in the naming combo: 0 is the bare "[N]", 1 puts the text after "[N]_", 2 puts it
        // before "_[#]".
        int mode;
        const char* text;
        const char* written; // what Start builds again
    } cases[] = {
        {"[N]_sepia", 1, "sepia", "[N]_sepia"},
        {"photo_[#]", 2, "photo", "photo_[#]"},
        {"[N]", 0, "", "[N]"},
        {"", 0, "", "[N]"},
        {"plain", 0, "", "[N]"},
        {"[#]", 2, "", "[#]"},
    };
    // One existing folder serves as source and target, so Start's folder checks pass and the
    // template alone decides the outcome.
    QTemporaryDir src;
    for (const auto& c : cases) {
        // The dialog of the row before has written its choices back when it was destroyed, so each
        // row has to start over.
        EditorSettingsRoot().remove(QString());
        Batching().setValue("batchTargetName", c.stored);
        Batching().setValue("batchSourceDir", src.path());
        Batching().setValue("batchTargetDir", src.path());
        BatchUI d;
        EXPECT_EQ(d.Form().cbTrgName->currentIndex(), c.mode) << c.stored;
        EXPECT_EQ(d.Form().editTrgName->text(), c.text) << c.stored;
        // The dialog is not shown here, so isVisible() would be false in every row. isHidden()
        // tells whether the field itself was hidden.
        EXPECT_EQ(d.Form().editTrgName->isHidden(), c.mode == 0) << c.stored;
        d.Form().btnOk->click();
        EXPECT_EQ(d.result(), QDialog::Accepted) << c.stored;
        // Start fills nameTemplate from the mode and the text, so this also shows that an empty
        // text leaves no stray underscore.
        EXPECT_EQ(d.nameTemplate, c.written) << c.stored;
    }
    // Mode and text both ways, an empty text included.
    EXPECT_EQ(BatchUI::TemplateOf(1, ""), "[N]");
    // With an empty text the separator goes too: the result is "[#]", not "_[#]".
    EXPECT_EQ(BatchUI::TemplateOf(2, ""), "[#]");
    // Mode 0 has no place for a text, so "x" is ignored.
    EXPECT_EQ(BatchUI::TemplateOf(0, "x"), "[N]");
}

// Stores two codes the combos do not offer, 99 and 98, and expects 0 and 4 in their place. The
// dialog lives in an inner block because its destruction is what writes the settings read at the
// end.
TEST(BatchDialog, SaveCodesNotOfferedFallBackAndRawRowFollowsOriginalFormat)
{
    EditorSettingsRoot().remove(QString());
    Batching().setValue("batchSaveMode", 99);
    Batching().setValue("batchSaveRaws", 98);
    {
        BatchUI d;
        EXPECT_EQ(d.saveMode, 0);
        EXPECT_EQ(d.Form().comboSaveAs->currentText(), "Original Format");
        // The raw row has a fallback of its own: code 4, which the combo shows as PNG.
        EXPECT_EQ(d.rawSaveMode, 4);
        EXPECT_EQ(d.Form().comboSaveRaw->currentText(), "PNG");
        EXPECT_FALSE(d.Form().comboSaveRaw->isHidden());
        // The offered formats, in code order.
        QStringList offered;
        for (int i = 0; i < d.Form().comboSaveAs->count(); ++i)
            offered << d.Form().comboSaveAs->itemText(i);
        for (const char* f : {"JPEG", "PNG", "BMP", "WEBP"})
            EXPECT_TRUE(offered.contains(f)) << f;
        // The change takes effect at once, without Start: saveMode moves away from 0 and the raw
        // row, which belongs to Original Format, disappears together with its label.
        d.Form().comboSaveAs->setCurrentIndex(d.Form().comboSaveAs->findText("JPEG"));
        EXPECT_TRUE(d.Form().comboSaveRaw->isHidden());
        EXPECT_TRUE(d.Form().labelForRaw->isHidden());
        EXPECT_NE(d.saveMode, 0);
    }
    // Kept when the dialog goes, accepted or not.
    EXPECT_NE(Batching().value("batchSaveMode").toInt(), 0);
    // What comes back is the fallback 4 and not the stored 98; hiding the raw row did not change
    // its value.
    EXPECT_EQ(Batching().value("batchSaveRaws").toInt(), 4);
}

// One dialog goes through the folder buttons, three refused starts and one accepted start, so each
// step begins with what the step before left in the fields.
TEST(BatchDialog, FoldersStartChecksAndTargetCreation)
{
    EditorSettingsRoot().remove(QString());
    QTemporaryDir root;
    RecordedMessages messages;
    BatchUI d;
    // Choosing a source while the target is empty fills both.
    QString caption;
    // The hook stands in for the folder picker: it keeps the caption for the check and returns the
    // same folder whatever start folder it is given.
    FolderHookGuard hook([&](const QString& c, const QString&) {
        caption = c;
        return root.path();
    });
    d.Form().btnSource->click();
    EXPECT_EQ(caption, "Source Folder");
    EXPECT_EQ(d.Form().editSource->text(), root.path());
    EXPECT_EQ(d.Form().editTarget->text(), root.path());
    // The public field follows the edit field right away, before Start is pressed.
    EXPECT_EQ(d.targetDir, root.path());

    const struct
    {
        QString source;
        QString target;
        const char* message; // empty: accepted
    } cases[] = {
        {"", root.path(), "Invalid source folder name"},
        {root.filePath("none"), root.path(), "Invalid source folder name"},
        {root.path(), "", "Invalid target folder name"},
        {root.path(), root.filePath("new/deeper"), ""},
    };
    for (const auto& c : cases) {
        // The list of messages is shared by the rows, so without clearing it a refused row would
        // also see the texts of earlier rows.
        messages.texts.clear();
        // Puts the result back to 0, the value of a rejected dialog, so that an accepted row
        // cannot lend its result to the next one.
        d.setResult(0);
        d.Form().editSource->setText(c.source);
        d.Form().editTarget->setText(c.target);
        d.Form().btnOk->click();
        // Looks at the first character: an empty message marks the row that has to be accepted.
        if (*c.message) {
            EXPECT_EQ(messages.texts, QStringList{c.message});
            EXPECT_EQ(d.result(), 0);
        } else {
            // A missing target is no error, unlike a missing source. For "new/deeper" Start
            // creates both levels, and it asks nothing on the way.
            EXPECT_TRUE(messages.texts.isEmpty());
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_TRUE(QFileInfo(c.target).isDir());
        }
    }
    d.Form().checkScan->click();
    EXPECT_TRUE(d.recursive);
}

// The thread is not started and the dialog is not shown, since its first show would start the
// batch. The labels and the cancel flag can be checked without a run.
TEST(BatchProgress, LabelsEscapeAndTheCancelQuestion)
{
    RecordedMessages messages;
    Zorpa::VelmoriaBatchThread thread;
    BatchProgressUI d(nullptr, &thread);
    auto& f = d.Form();
    EXPECT_EQ(f.labelText1->text(), "Preparing...");
    EXPECT_EQ(f.progressBar->maximum(), 10000);
    // 100 characters are cut in the middle to 80: the first 37, three dots and the last 40. The
    // row with exactly 80 characters stays whole, which fixes the limit.
    const QString longPath = QString(50, 'a') + QString(50, 'b');
    const struct
    {
        int num;
        QString text;
        QString shown;
    } cases[] = {
        {1, "Processing 1", "Processing 1"},
        {2, "two", "two"},
        {3, QString(80, 'x'), QString(80, 'x')},
        {3, longPath, QString(37, 'a') + "..." + QString(40, 'b')},
    };
    for (const auto& c : cases) {
        d.setLabelText(c.num, c.text);
        // Follows the numbering of setLabelText: 1, 2 and 3 name the three labels.
        QLabel* l = c.num == 1 ? f.labelText1 : c.num == 2 ? f.labelText2 : f.labelText3;
        EXPECT_EQ(l->text(), c.shown);
    }
    EXPECT_EQ(f.labelText3->text().size(), 80);
    // There is no fourth label; the call has to return without touching one.
    d.setLabelText(4, "ignored");
    // Escape is swallowed: the dialog neither closes nor asks.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the message list can be checked on the next
    // line.
    QCoreApplication::sendEvent(&d, &esc);
    EXPECT_TRUE(messages.texts.isEmpty());
    // Cancel asks; No goes on, Yes cancels and clears the labels.
    messages.answers.push_back(QDialogButtonBox::No);
    // The answer has to be queued before the click, because the question is asked and answered
    // while the click runs.
    f.btnCancel->click();
    // After No the flag stays unset and the button stays usable, so the user can ask again.
    EXPECT_FALSE(thread.progress.IsCanceled());
    EXPECT_TRUE(f.btnCancel->isEnabled());
    messages.answers.push_back(QDialogButtonBox::Yes);
    f.btnCancel->click();
    // The flag in the shared progress object is how the cancel reaches the thread. The button goes
    // off because a second question would have nothing left to decide.
    EXPECT_TRUE(thread.progress.IsCanceled());
    EXPECT_FALSE(f.btnCancel->isEnabled());
    EXPECT_EQ(f.labelText1->text(), "Process is canceled, wait for end...");
    EXPECT_TRUE(f.labelText2->text().isEmpty());
    EXPECT_TRUE(f.labelText3->text().isEmpty());
    EXPECT_EQ(messages.texts.count("Process will be canceled, you are assured ?"), 2);
    // Later labels of the thread no longer show.
    d.setLabelText(1, "Processing 2");
    EXPECT_EQ(f.labelText1->text(), "Process is canceled, wait for end...");
}

namespace {

// Finishes its step, but the cancel arrived meanwhile.
class CancelDuringAStep : public Zorpa::BatchThread
{
public:
    // Reports success although the flag is set, so a batch that looked at the return value alone
    // would go on and save the picture.
    bool ProcessImage(Zorpa::DataStorage::PixelPlane&, Zorpa::DataStorage::ProgressData* p, QString&) override
    {
        p->SetCanceled(true);
        return true;
    }
};

} // namespace

// The first step succeeds and the cancel is set during it. The batch has to look at the flag again
// after the step: it must not count as succeeded, and not even the first picture may be written.
TEST(BatchProgress, ACancelNoticedAfterASuccessfulStepIsNoSuccess)
{
    QTemporaryDir src, dst;
    ASSERT_TRUE(QFile::copy(ZorpaTest::CorpusDir() + "/pngsuite/png/basn2c08.png", src.filePath("a.png")));
    ASSERT_TRUE(QFile::copy(ZorpaTest::CorpusDir() + "/pngsuite/png/basn2c08.png", src.filePath("b.png")));
    CancelDuringAStep thread;
    thread.sourceDir = src.path();
    thread.targetDir = dst.path();
    // RunNow comes back when the batch is over, so the results can be read without waiting for a
    // thread.
    thread.RunNow();
    EXPECT_FALSE(thread.succeeded);
    EXPECT_TRUE(QDir(dst.path()).entryList(QDir::Files).isEmpty());
}

// One dialog is used for the four formats, so the test also covers the panel changing with the
// combo between two openings.
TEST(BatchDialog, SaveOptionsButtonShowsTheChosenFormatsPanel)
{
    const struct
    {
        const char* format; // the save-as combo's text
        const char* panel;  // the panel's class
    } cases[] = {
        {"JPEG", "Zorpa::Document::FileFormat::SaveOptionsJpeg"},
        {"PNG", "Zorpa::Document::FileFormat::SaveOptionsPNG"},
        {"BMP", "Zorpa::Document::FileFormat::SaveOptionsBMP"},
        {"WEBP", "Zorpa::Document::FileFormat::SaveOptionsWebp"},
    };
    EditorSettingsRoot().remove(QString());
    BatchUI d;
    for (const auto& c : cases) {
        const int index = d.Form().comboSaveAs->findText(c.format);
        // Stops here when a format is missing, since index -1 would clear the combo and the button
        // would be tested without a format.
        ASSERT_GE(index, 0) << c.format;
        d.Form().comboSaveAs->setCurrentIndex(index);
        QString shown;
        // Kept apart from the class name, so that a failure tells a dialog that did not open from
        // one that opened without a panel.
        bool dialogSeen = false;
        // The options dialog is modal: look at it from the event loop, then
        // close it.
        QTimer poll;
        // Runs inside the event loop of the options dialog, while the click below is still
        // waiting. Ticks that come before that dialog is up find no modal widget, or the batch
        // dialog, and do nothing.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == &d)
                return;
            dialogSeen = true;
            // The search goes by the common base class, while the virtual metaObject() gives the
            // class name of the actual panel, namespaces included.
            if (auto* panel = modal->findChild<Zorpa::Document::FileFormat::SaveOptionsBaseWidget*>())
                shown = QString::fromLatin1(panel->metaObject()->className());
            // Ends the dialog's event loop, which lets the click return.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        });
        poll.start(10);
        QTimer::singleShot(5000, [&] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &d)
                modal->close();
        });
        d.Form().btSaveOption->click();
        poll.stop();
        EXPECT_TRUE(dialogSeen) << c.format;
        EXPECT_EQ(shown, QString::fromLatin1(c.panel)) << c.format;
    }
}

// The batch dialog the window opens says that it is the batch, and for
// which effect; the window's own title (with the picture's name) is not it.
class BatchDialogFromWindow : public EditorWindowTest
{};

// For "Glitch" the title has to be "Velmoria - Batch processing [Glitch]". Two effects are tried
// so that a fixed name would not pass.
TEST_F(BatchDialogFromWindow, TitleNamesTheBatchAndTheEffect)
{
    for (const char* effect : {"Glitch", "Channel Mixer"}) {
        SCOPED_TRACE(effect);
        ASSERT_TRUE(w->SelectEffect(effect));
        Settle(*w);
        QString title;
        // Queued before showBatch(), which holds this function until the dialog closes; the timer
        // fires in the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // Another modal widget is closed as well, but the title then stays empty and the
                // check fails instead of the test hanging.
                if (qobject_cast<BatchUI*>(modal))
                    title = modal->windowTitle();
                modal->close();
            }
        });
        w->showBatch();
        EXPECT_EQ(title, QStringLiteral("Velmoria - Batch processing [%1]").arg(effect));
        EXPECT_NE(title, w->windowTitle() + QStringLiteral(" [%1]").arg(effect));
    }
}

// The batch applies a stored preset, not the window's unsaved values: the
// dialog the window's batch button opens says so while the window shows
// changed values, and the pictures come out with the preset's values. Once
// the changes are saved as a preset, the dialog offers it and the pictures
// come out as the window shows them.
TEST_F(BatchDialogFromWindow, SaysThatUnsavedChangesAreNotAppliedAndAppliesTheSavedPreset)
{
    // The picture has one colour, so the middle pixel stands for the whole and the window's result
    // can be compared with the file whatever their sizes.
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(200, 60, 30));
    const QString src = dir.filePath("src");
    ASSERT_TRUE(QDir().mkpath(src));
    ASSERT_TRUE(picture.save(src + "/photo.png"));
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    ASSERT_TRUE(Loaded(src + "/photo.png"));
    // Reads the middle pixel of the window's current result. It is called before and after the
    // parameter change to get the two colours a batch could produce.
    auto windowResult = [&] {
        QImage result;
        Zorpa::DataStorage::PlaneToQImage(result, Zorpa::CMM::cProfile::ptr_t(),
                                          Zorpa::DataStorage::PixelPlane(w->Data().resultPyramid), true);
        return result.pixel(result.width() / 2, result.height() / 2);
    };
    const QRgb presetColour = windowResult();
    QComboBox* combo = w->PresetCombo();
    ASSERT_TRUE(combo);
    const QString preset = combo->currentText();
    QString error;
    ASSERT_TRUE(w->SetParameter("matrix1", "0.3;0.3;0.3;0", &error)) << error.toStdString();
    Settle(*w);
    ASSERT_TRUE(combo->isEditable());
    // While values are unsaved the combo is editable and shows a name of its own. The same name is
    // expected in the note and, after saving, as the chosen preset.
    const QString edited = combo->currentText();
    const QRgb editedColour = windowResult();
    // Both later comparisons rest on this: with equal colours they could not tell which values the
    // batch used.
    ASSERT_NE(editedColour, presetColour);

    // One batch from the window's button; what the dialog showed and the
    // colour of the written picture.
    struct Seen
    {
        QString chosen, note;
        bool noteShown = false;
        // Stays 0 when no picture could be read from the target folder, so a missing output shows
        // up as a wrong colour.
        QRgb output = 0;
    };
    int round = 0;
    auto batch = [&] {
        Seen seen;
        // Each round gets a folder of its own, out1 and then out2, so the second check cannot read
        // the first round's picture.
        const QString dst = dir.filePath(QString("out%1").arg(++round));
        Batching().setValue("batchSourceDir", src);
        Batching().setValue("batchTargetDir", dst);
        // Code 4 is PNG, which fixes the output's name as photo.png and keeps its colours free of
        // compression loss.
        Batching().setValue("batchSaveMode", 4);
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<BatchUI*>(QApplication::activeModalWidget());
            if (!d)
                return;
            // The texts and the visibility are read before Start is clicked, while the dialog is
            // still on screen.
            seen.chosen = d->Form().comboPreset->currentText();
            seen.note = d->Form().labelPresetNote->text();
            seen.noteShown = d->Form().labelPresetNote->isVisible();
            d->Form().btnOk->click();
        });
        Find<QAbstractButton>("btnBatch")->click();
        const QImage out(dst + "/photo.png");
        if (!out.isNull())
            seen.output = out.pixel(out.width() / 2, out.height() / 2);
        return seen;
    };
    // Allows a difference of 2 in each colour channel, since the window's value and the file's
    // value are computed on different ways. Alpha is not compared.
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
               std::abs(qBlue(a) - qBlue(b)) <= 2;
    };

    const Seen unsaved = batch();
    EXPECT_EQ(unsaved.chosen, preset);
    EXPECT_TRUE(unsaved.noteShown);
    EXPECT_TRUE(unsaved.note.contains("\"" + edited + "\"")) << unsaved.note.toStdString();
    EXPECT_TRUE(unsaved.note.contains("not")) << unsaved.note.toStdString();
    EXPECT_TRUE(near(unsaved.output, presetColour)) << std::hex << unsaved.output << " " << presetColour;

    w->on_savePreset_clicked();
    // The combo going back to not editable is the sign that the values are now stored as a preset.
    ASSERT_FALSE(combo->isEditable());
    const Seen saved = batch();
    EXPECT_EQ(saved.chosen, edited);
    EXPECT_TRUE(saved.noteShown);
    EXPECT_EQ(saved.note, "The batch applies the saved preset chosen here.");
    EXPECT_TRUE(near(saved.output, editedColour)) << std::hex << saved.output << " " << editedColour;
}
