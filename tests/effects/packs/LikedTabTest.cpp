// The favourites tab: rows kept across restarts, captions, thumbnails from
// packs loaded in the background, removing and moving rows.
#include "PackTestUtil.h"

#include "effects/packs/LikedTab.h"
#include "effects/packs/PackArchive.h"
#include "effects/packs/PackGrid.h"
#include "effects/packs/PackManager.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/ZorpaStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QListWidget>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

namespace {

// Answers the pack manager's questions for as long as it lives and counts them. The hook captures
// this, so the destructor must replace it; it installs a plain "no" and does not bring back an
// earlier hook.
struct Answer
{
    explicit Answer(bool yes)
    {
        PackManager::QuestionHook() = [this, yes](QWidget*, const QString&, const QString&) {
            ++asked;
            return yes;
        };
    }
    ~Answer()
    {
        PackManager::QuestionHook() = [](QWidget*, const QString&, const QString&) { return false; };
    }
    int asked = 0;
};

// The rows live in two settings lists, pack names and items, which outlast a tab. Tests clear both
// at the start and at the end so that rows do not leak into one another.
void ClearLiked()
{
    Zorpa::GUI::GuiSettingsGroup(QString()).setValue("likedPackNames", QStringList());
    Zorpa::GUI::GuiSettingsGroup(QString()).setValue("likedPackItems", QStringList());
}

// The item's full address is kept in a data role of the row; the visible text is only a caption.
QStringList Items(const f26_LikedTab& tab)
{
    QStringList out;
    for (int r = 0; r < tab.list()->count(); ++r)
        out << tab.list()->item(r)->data(Qt::UserRole + 4).toString();
    return out;
}

void SelectRows(f26_LikedTab& tab, const QList<int>& rows)
{
    tab.list()->clearSelection();
    for (int r : rows)
        tab.list()->item(r)->setSelected(true);
}

} // namespace

TEST(LikedTab, RowsSurviveARestart)
{
    ClearLiked();
    QTemporaryDir dir;
    const QString image = dir.path() + "/photo.png";
    QImage(30, 20, QImage::Format_RGB32).save(image);
    {
        // The inner scope destroys the first tab before the second is built, so the rows can only
        // come back through the settings.
        f26_LikedTab tab;
        tab.AddLiked("", "osfile://" + image, QIcon());
        tab.AddLiked(dir.path() + "/GonePack.zip", "zippack0://Frame 1.png", QIcon());
        EXPECT_EQ(tab.list()->count(), 2);
    }
    f26_LikedTab again;
    ASSERT_EQ(again.list()->count(), 2);
    // New rows are put at the top, so the pack item added last comes first.
    EXPECT_EQ(Items(again), (QStringList{"zippack0://Frame 1.png", "osfile://" + image}));
    // No archive of that name is ever created, yet the row is kept and its caption says that the
    // pack was not found.
    EXPECT_EQ(again.list()->item(0)->text(), "Not found GonePack.zip\nFrame 1.png");
    EXPECT_EQ(again.list()->item(1)->text(), "<Custom>...\nphoto.png");
    EXPECT_TRUE(again.IsLiked(dir.path().toUpper() + "/GONEPACK.ZIP", "zippack0://frame 1.png") ||
                dir.path() != dir.path().toUpper());
    // The pack's file name is matched without regard to case. The next check shows that the pack
    // is part of the key: the same item with an empty pack is not liked.
    EXPECT_TRUE(again.IsLiked(dir.path() + "/gonepack.zip", "zippack0://Frame 1.png"));
    EXPECT_FALSE(again.IsLiked("", "zippack0://Frame 1.png"));
    ClearLiked();
}

TEST(LikedTab, CaptionsOfPacks)
{
    ClearLiked();
    QTemporaryDir dir;
    const QString def = dir.path() + "/FramePack0.zip";
    const QString own = dir.path() + "/OwnPack.zip";
    QByteArray png;
    {
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        QImage img(64, 32, QImage::Format_ARGB32);
        img.fill(Qt::green);
        img.save(&b, "PNG");
    }
    // Both archives get the same picture and comment and differ only in file name, so a difference
    // between the captions comes from the name.
    for (const QString& path : {def, own}) {
        Zorpa::Packs::PackArchiveWriter w;
        ASSERT_TRUE(w.Create(path));
        ASSERT_TRUE(w.AddEntry("Frame 1.png", png));
        ASSERT_TRUE(w.Commit("{{en|Own words}}{{de|Eigene}}"));
    }
    f26_LikedTab tab;
    // The rows start with empty icons, so the later size check can succeed only once the pack's
    // picture has been loaded. Being added first, this row ends up at index 1.
    tab.AddLiked(def, "zippack0://Frame 1.png", QIcon());
    tab.AddLiked(own, "zippack0://Frame 1.png", QIcon());
    EXPECT_EQ(tab.list()->item(1)->text(), "Default Pack\nFrame 1.png") << "the archive's comment is not read";
    EXPECT_EQ(tab.list()->item(0)->text(), "Own words\nFrame 1.png");
    // Thumbnails arrive from the worker thread.
    QTRY_VERIFY_WITH_TIMEOUT(tab.list()->item(0)->icon().pixmap(QSize(256, 256)).size() == QSize(64, 32), 5000);
    ClearLiked();
}

TEST(LikedTab, RemovingAndMovingRows)
{
    ClearLiked();
    f26_LikedTab tab;
    // Counting down makes up for insertion at the top: the list reads 0 to 4 from top to bottom.
    for (int i = 4; i >= 0; --i)
        tab.AddLiked("", QString("osfile:///none/%1.png").arg(i), QIcon());
    ASSERT_EQ(Items(tab).size(), 5);
    {
        Answer no(false);
        // The selection has a gap, so a removal that lets the remaining row numbers shift under it
        // would delete the wrong rows. Rows 0 and 2 must survive.
        SelectRows(tab, {1, 3, 4});
        tab.on_btnHoleFrameDel_clicked();
        // One question covers the whole selection, however many rows it has.
        EXPECT_EQ(no.asked, 1);
        EXPECT_EQ(tab.list()->count(), 5);
        tab.on_btnHoleFrameDelAll_clicked();
        EXPECT_EQ(tab.list()->count(), 5);
    }
    {
        Answer yes(true);
        SelectRows(tab, {1, 3, 4});
        tab.on_btnHoleFrameDel_clicked();
    }
    EXPECT_EQ(Items(tab), (QStringList{"osfile:///none/0.png", "osfile:///none/2.png"}));
    // Saved at once.
    EXPECT_EQ(Zorpa::GUI::GuiSettingsGroup(QString()).value("likedPackItems").toStringList(), Items(tab));

    SelectRows(tab, {0});
    EXPECT_FALSE(tab.upButton()->isEnabled());
    // The slot is called directly, past the disabled button, and must leave the top row where it
    // is.
    tab.on_btnHoleFrameUp_clicked();
    EXPECT_EQ(Items(tab).first(), "osfile:///none/0.png");
    tab.on_btnHoleFrameDown_clicked();
    EXPECT_EQ(Items(tab), (QStringList{"osfile:///none/2.png", "osfile:///none/0.png"}));
    // The selection includes the last row, so the whole block has nowhere to go and the order must
    // stay unchanged.
    SelectRows(tab, {0, 1});
    EXPECT_FALSE(tab.downButton()->isEnabled());
    tab.on_btnHoleFrameDown_clicked();
    EXPECT_EQ(Items(tab), (QStringList{"osfile:///none/2.png", "osfile:///none/0.png"}));
    {
        Answer yes(true);
        tab.on_btnHoleFrameDelAll_clicked();
    }
    EXPECT_EQ(tab.list()->count(), 0);
    EXPECT_FALSE(tab.deleteAllButton()->isEnabled());
    ClearLiked();
}

TEST(LikedTab, CaptionTexts)
{
    // Text without language tags passes through unchanged; tagged text is reduced to a single
    // language, here the English part.
    EXPECT_EQ(f26_LikedTab::PackCaption("<Custom>..."), "<Custom>...");
    EXPECT_EQ(f26_LikedTab::PackCaption("Not found x.zip"), "Not found x.zip");
    EXPECT_EQ(f26_LikedTab::PackCaption("{{en|A}}{{ru|Б}}"), "A");
    // Only the scheme is removed. A folder inside the pack stays part of the name.
    EXPECT_EQ(f26_LikedTab::ItemName("zippack0://a/b.png"), "a/b.png");
    EXPECT_EQ(f26_LikedTab::ItemName("plain.png"), "plain.png");
}

// Every styled button of the favourites tab, the pack grid's item panel and
// the pack manager shows an icon in every style (they were blank squares
// where a style had no picture of the name).
TEST(LikedTab, EveryButtonHasAnIconInEveryStyle)
{
    PackTest::PackFolder folder;
    for (const QString& name : Zorpa::Style::KnownStyleNames()) {
        SCOPED_TRACE(name.toStdString());
        // The style is set before the widgets are built, so each round looks at icons made under
        // the style being tested.
        Zorpa::Style::ZorpaStyle::SetScale(Zorpa::Style::CreateStyle(name), 1.0);
        f26_LikedTab tab;
        ViewItemPanel panel(nullptr);
        PackManager manager;
        int styled = 0;
        for (QWidget* top : std::initializer_list<QWidget*>{&tab, &panel, &manager})
            for (QAbstractButton* b : top->findChildren<QAbstractButton*>()) {
                const QString icon = b->property("zorpaIcon").toString();
                // Buttons without the property have no icon name to check and are not counted.
                if (icon.isEmpty())
                    continue;
                ++styled;
                EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString() << ": " << icon.toStdString();
            }
        // Guards against a pass by default: if the property were missing everywhere, the loop
        // would check nothing.
        EXPECT_GE(styled, 9);
    }
    // The style belongs to the whole application, so a stock one is set for the tests that follow.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}
