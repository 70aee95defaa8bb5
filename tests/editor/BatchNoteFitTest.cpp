// The note under the batch dialog's preset list shows whole at the size the
// dialog opens with, from the window's Batch button: the short note and the
// long one naming unsaved changes, in the window's font and a larger one.
#include "EditorTestSupport.h"
#include "common/TestPaths.h"

#include "editor/PluginUI.h"
#include "editor/batch/BatchDialogs.h"
#include "ui_BatchUI.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class BatchNoteFit : public EditorWindowTest
{
protected:
    void TearDown() override
    {
        if (w)
            w->Data().resultSaved_ = 1;
        EditorWindowTest::TearDown();
        QApplication::setFont(font_);
    }
    struct Seen
    {
        bool shown = false;
        QString note;
        int needed = 0; // the note's height at its width
        QRect geometry; // the note's, in the dialog
        QRect dialog;   // the dialog's contents
        int nextRowTop = 0;
    };
    // Opens the batch dialog from the window's button and looks at the note
    // as it opened.
    Seen OpenBatch()
    {
        Seen seen;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<BatchUI*>(QApplication::activeModalWidget());
            if (!d)
                return;
            QLabel* note = d->Form().labelPresetNote;
            seen.shown = note->isVisible();
            seen.note = note->text();
            seen.needed = note->heightForWidth(note->width());
            seen.geometry = QRect(note->mapTo(d, QPoint(0, 0)), note->size());
            seen.dialog = d->contentsRect();
            seen.nextRowTop = d->Form().editSource->mapTo(d, QPoint(0, 0)).y();
            d->reject();
        });
        Find<QAbstractButton>("btnBatch")->click();
        Settle(*w);
        return seen;
    }

private:
    QFont font_ = QApplication::font();
};

} // namespace

TEST_F(BatchNoteFit, TheNoteUnderThePresetsShowsWholeAtTheOpeningSize)
{
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    ASSERT_TRUE(Loaded(ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"));
    QComboBox* combo = w->PresetCombo();
    ASSERT_NE(combo, nullptr);
    const QFont base = QApplication::font();
    for (const bool unsaved : {false, true}) {
        if (unsaved) {
            // A changed value: the note names the unsaved changes (the long
            // note).
            QString error;
            ASSERT_TRUE(w->SetParameter("matrix1", "0.3;0.3;0.3;0", &error)) << error.toStdString();
            Settle(*w);
            ASSERT_TRUE(combo->isEditable());
        }
        for (const int grow : {0, 3}) {
            SCOPED_TRACE(QString("%1 note, font +%2").arg(unsaved ? "long" : "short").arg(grow).toStdString());
            QFont f = base;
            f.setPointSizeF(base.pointSizeF() + grow);
            QApplication::setFont(f);
            const Seen seen = OpenBatch();
            ASSERT_TRUE(seen.shown);
            ASSERT_FALSE(seen.note.isEmpty());
            EXPECT_LE(seen.needed, seen.geometry.height()) << seen.note.toStdString();
            EXPECT_TRUE(seen.dialog.contains(seen.geometry));
            EXPECT_LE(seen.geometry.bottom(), seen.nextRowTop);
        }
        QApplication::setFont(base);
    }
}
