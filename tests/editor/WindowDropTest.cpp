// Files dragged onto the window and dropped, through the drag enter, move
// and drop events the application delivers: one picture opens as the
// source; several are taken only by the frame-pack effect, which places each
// photograph in a free opening of its frame; other files, other URLs and
// several files for another effect are refused.
#include "EditorTestSupport.h"
#include "common/TestPaths.h"

#include "dataview/ImageWindow.h"
#include "dataview/gpu/GPUWidget.h"
#include "editor/PluginUI.h"
#include "editor/PluginUIView.h"
#include "effects/packs/f26_Holes.h"
#include "effects/packs/f26_Holes_ui.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <set>

namespace {

QString Photo() { return ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"; }

// Which of the three events the window took.
struct DropResult
{
    bool entered = false;
    bool moved = false;
    bool dropped = false;
};

// Drags urls over target and drops them there as the application delivers
// a drag: the enter goes to target and up to the first widget that takes
// it; the moves and the drop go to the widget that took the enter, and a
// refused move ends the drag with a leave.
DropResult DragAndDrop(QWidget* target, const QList<QUrl>& urls)
{
    QMimeData mime;
    mime.setUrls(urls);
    const QPoint at = target->rect().center();
    DropResult r;
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    r.entered = enter.isAccepted();
    if (!r.entered)
        return r;
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    r.moved = move.isAccepted();
    if (!r.moved) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
        return r;
    }
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    r.dropped = drop.isAccepted();
    return r;
}

class WindowDropTest : public EditorWindowTest
{
protected:
    // Copies of one photograph under names of their own: the frame lists a
    // file once.
    QList<QUrl> Photos(int n)
    {
        QList<QUrl> urls;
        for (int i = 0; i < n; ++i) {
            const QString copy = dir.filePath(QStringLiteral("photo%1.jpg").arg(copies_++));
            EXPECT_TRUE(QFile::copy(Photo(), copy));
            urls << QUrl::fromLocalFile(copy);
        }
        return urls;
    }
    QWidget* ViewSurface() const
    {
        QWidget* g = w->View()->GetGPUWidget();
        return g ? g : w->View();
    }
    bool HasSource() const { return !w->Data().sourcePyramid.Size().isEmpty(); }

private:
    int copies_ = 0;
};

} // namespace

TEST_F(WindowDropTest, OnePictureOpensAndSeveralAreRefusedOutsideTheFramePackEffect)
{
    ASSERT_TRUE(w->SelectEffect("Channel Mixer"));
    Settle(*w);
    QFile text(dir.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture\n");
    text.close();
    const struct
    {
        const char* what;
        QList<QUrl> urls;
    } refused[] = {
        {"two pictures", Photos(2)},
        {"three pictures", Photos(3)},
        {"a text file", {QUrl::fromLocalFile(text.fileName())}},
        {"a web address", {QUrl("https://example.org/picture.jpg")}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const DropResult r = DragAndDrop(ViewSurface(), c.urls);
        Settle(*w);
        EXPECT_TRUE(r.entered) << "the window looks at every drag of URLs";
        EXPECT_FALSE(r.moved);
        EXPECT_FALSE(HasSource());
    }

    const QList<QUrl> one = Photos(1);
    for (QWidget* target : {ViewSurface(), Find("comboTools")}) {
        SCOPED_TRACE(target->objectName().toStdString());
        const DropResult r = DragAndDrop(target, one);
        Settle(*w);
        EXPECT_TRUE(r.entered && r.moved && r.dropped);
        ASSERT_TRUE(HasSource());
        EXPECT_EQ(w->Data().fileName_.toStdString(), one[0].toLocalFile().toStdString());
    }
}

TEST_F(WindowDropTest, TheFramePackEffectPlacesEveryDroppedPhotograph)
{
    ASSERT_TRUE(w->SelectEffect("Vova Dodivud Udazez"));
    Settle(*w);
    f26_Holes_ui* page = f26_Holes::Page();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->holes.empty()) << "the default frame has openings";
    // The photographs the frame lists and the openings that hold one.
    auto listed = [&] { return page->overlays.size(); };
    auto used = [&] {
        std::set<int> ids;
        for (const OverlayImage& o : page->overlays) {
            if (o.holeId > 0) {
                EXPECT_TRUE(ids.insert(o.holeId).second) << "two photographs in opening " << o.holeId;
            }
        }
        return ids.size();
    };
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        const size_t before = listed();
        const size_t free = page->holes.size() - used();
        const QList<QUrl> urls = Photos(n);
        const DropResult r = DragAndDrop(ViewSurface(), urls);
        Settle(*w);
        EXPECT_TRUE(r.entered && r.moved && r.dropped);
        ASSERT_EQ(listed(), before + size_t(n)) << "every dropped photograph is listed";
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(page->overlays[before + size_t(i)].url.toStdString(),
                      ("osfile://" + urls[i].toLocalFile()).toStdString())
                << "in the order of the drop";
        EXPECT_EQ(used(), page->holes.size() - free + std::min(free, size_t(n)))
            << "each photograph takes a free opening while there is one";
    }
    // A photograph with a file that does not open is refused as a whole.
    QFile text(dir.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    const size_t before = listed();
    QList<QUrl> mixed = Photos(1);
    mixed << QUrl::fromLocalFile(text.fileName());
    const DropResult r = DragAndDrop(ViewSurface(), mixed);
    Settle(*w);
    EXPECT_FALSE(r.moved);
    EXPECT_EQ(listed(), before);
}
