// The pack list: reading list texts, merging the pack folder, liked marks,
// the order, the item model's roles and the filter proxy.
#include "PackTestUtil.h"

#include "effects/packs/PackArchive.h"
#include "effects/packs/PackList.h"
#include "effects/packs/PackManager.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>

#include <sys/stat.h>

namespace {

// Encodes the picture in memory and returns it as base64 text, the form the image attribute of a
// list entry holds.
QString PngBase64(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// The ASSERT ends only this helper, not the calling test, and gtest allows it only because the
// return type is void. The destructor closes the file on return, so the bytes are on disk before
// the caller changes the mode or loads the list.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Builds a real archive with one PNG entry. The comment goes in with Commit(), and it is what
// decides how the folder scan names the pack, so callers vary only that text.
void MakePack(const QString& path, const QString& comment)
{
    Zorpa::Packs::PackArchiveWriter w;
    ASSERT_TRUE(w.Create(path));
    QImage img(20, 10, QImage::Format_ARGB32);
    img.fill(Qt::blue);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    ASSERT_TRUE(w.AddEntry("f.png", bytes));
    ASSERT_TRUE(w.Commit(comment));
}

} // namespace

TEST(PackListText, EntriesReadTheirOwnAttributesInAnyOrder)
{
    const QString img = PngBase64(4, 3);
    // Nine elements go in: four are accepted and five refused, three for a path or drive in the
    // name, one for the wrong extension and one for a missing desc. The bad size and sha256 of
    // DPack.zip do not count as a refusal; the entry stays and only those two values are dropped.
    const QString text = "<?xml version=\"1.0\"?><packs>\n"
                         "<pack fname=\"APack.zip\" desc=\"{{en|A}}\" image=\"" +
                         img + "\" size=\"120\" sha256=\"" + QString(64, 'a') +
                         "\"/>\n"
                         "<pack desc=\"{{en|B}}\" fname=\"BPack.zip\"/>\n" // desc first, no image
                         "<pack image=\"" +
                         img +
                         "\" fname=\"CPack.zip\" desc=\"C &amp; D\"/>\n" // image first
                         "<pack fname=\"../escape.zip\" desc=\"bad\"/>\n"
                         "<pack fname=\"sub/dir.zip\" desc=\"bad\"/>\n"
                         "<pack fname=\"C:evil.zip\" desc=\"bad\"/>\n"
                         "<pack fname=\"notazip.txt\" desc=\"bad\"/>\n"
                         "<pack fname=\"NoDescPack.zip\"/>\n"
                         "<pack fname=\"DPack.zip\" desc=\"has > and < inside\" size=\"-5\" sha256=\"xyz\"/>\n"
                         "</packs>";
    QStringList refusals;
    const QVector<PackListEntry> e = ParsePackListText(text, &refusals);
    ASSERT_EQ(e.size(), 4);
    EXPECT_EQ(e[0].fileName, "APack.zip");
    EXPECT_EQ(e[0].size, 120);
    EXPECT_EQ(e[0].sha256, QString(64, 'a'));
    EXPECT_EQ(e[1].fileName, "BPack.zip");
    EXPECT_EQ(e[1].description, "{{en|B}}");
    // BPack.zip stands between two entries that have images, so a reader that searches past the
    // end of its own element would pick up the image of CPack.zip here.
    EXPECT_TRUE(e[1].imageBase64.isEmpty()) << "no entry takes another's image";
    EXPECT_EQ(e[2].fileName, "CPack.zip");
    EXPECT_EQ(e[2].description, "C &amp; D") << "values verbatim";
    EXPECT_FALSE(e[2].imageBase64.isEmpty());
    // A ">" inside a quoted value must not end the element, or the size and sha256 after it would
    // be lost along with the rest of the text.
    EXPECT_EQ(e[3].description, "has > and < inside");
    // Both "-5" and an absent size have to be told apart from a real size, so an unusable number
    // reads as -1 and an unusable hash as an empty string.
    EXPECT_EQ(e[3].size, -1);
    EXPECT_TRUE(e[3].sha256.isEmpty());
    EXPECT_EQ(refusals.size(), 5) << qPrintable(refusals.join('\n'));
}

TEST(PackListText, TruncatedTextKeepsWhatWasRead)
{
    // The text stops inside the desc value of the second entry, with neither quote nor element
    // closed. That entry is dropped whole instead of being kept with half a description, and the
    // finished one before it survives.
    const QString text = "<pack fname=\"APack.zip\" desc=\"A\"/><pack fname=\"BPack.zip\" desc=\"B";
    const QVector<PackListEntry> e = ParsePackListText(text);
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0].fileName, "APack.zip");
}

TEST(PackListText, BuiltInListHasEntriesWithThumbnails)
{
    const QVector<PackListEntry> e = ParsePackListText(PackManager::BuiltInPackListText());
    ASSERT_GE(e.size(), 1);
    for (const PackListEntry& p : e) {
        EXPECT_FALSE(PackManager::DecodeLimitedImage(QByteArray::fromBase64(p.imageBase64)).isNull())
            << qPrintable(p.fileName);
        // The name must differ from the raw description, so a built-in entry whose description
        // comes back unchanged, without language markup to resolve, fails here.
        EXPECT_NE(PackManager::EnglishPackName(p.description), p.description);
    }
}

TEST(PackListLoad, FolderPacksMergeAndSort)
{
    PackTest::PackFolder folder;
    const QString img = PngBase64(4, 3);
    const QString list = "<pack fname=\"AutumnPack.zip\" desc=\"{{en|autumn}}\" image=\"" + img +
                         "\"/><pack fname=\"SeaPack.zip\" desc=\"{{en|Sea}}{{de|Meer}}\" image=\"" + img + "\"/>";
    // The file begins with a UTF-8 byte order mark, which must not keep the first entry from being
    // read.
    WriteFile(folder.file("zorpa_pack_list.txt"), QByteArray("\xEF\xBB\xBF") + list.toUtf8());
    ::chmod(QFile::encodeName(folder.file("zorpa_pack_list.txt")).constData(), 0600);
    MakePack(folder.file("autumnpack.zip"), ""); // the list's pack in other letters: no second entry
    MakePack(folder.file("AutumnPack.zip"), "{{en|autumn}}");
    MakePack(folder.file("MinePack.zip"), "");                     // custom, named by its file
    MakePack(folder.file("ZedPack.zip"), "{{en|Zed}}{{de|Zett}}"); // markup: downloaded, not custom
    MakePack(folder.file("notazip.zip"), "x");                     // not "*Pack.zip"
    PackList packs;
    // Each result is written as "file:flags". MinePack.zip gives 5, which is 1 for downloaded plus
    // 4 for custom; SeaPack.zip is listed but not in the folder and gives 0; notazip.zip must not
    // appear at all.
    ASSERT_TRUE(PackManager::LoadPackList(packs, nullptr));
    QStringList names;
    for (int i = 0; i < packs.size(); ++i)
        names << packs.fileNames[i] + ":" + QString::number(packs.flags[i]);
    // Display order: "MinePack.zip", "Sea", "Zed" before "autumn" (capitals first).
    EXPECT_EQ(names, (QStringList{"MinePack.zip:5", "SeaPack.zip:0", "ZedPack.zip:1", "AutumnPack.zip:1"}))
        << qPrintable(names.join(' '));
    // Loading must not leave temporary files behind in the pack folder.
    EXPECT_TRUE(PackTest::TmpFiles(folder.path()).isEmpty());
}

TEST(PackListLoad, LikedMarksFollowTheEnglishName)
{
    PackTest::PackFolder folder;
    WriteFile(folder.file("zorpa_pack_list.txt"), "<pack fname=\"APack.zip\" desc=\"{{en|Same}}{{de|Eins}}\"/>"
                                                  "<pack fname=\"BPack.zip\" desc=\"{{en|Same}}{{de|Zwei}}\"/>"
                                                  "<pack fname=\"CPack.zip\" desc=\"{{en|Other}}\"/>");
    ::chmod(QFile::encodeName(folder.file("zorpa_pack_list.txt")).constData(), 0600);
    // The setting holds English names, not file names. "Same" therefore marks both APack.zip and
    // BPack.zip, although their German names differ. It has to be stored before the load, which is
    // when the marks are applied.
    Zorpa::GUI::GuiSettingsGroup(QString()).setValue("packManagerLiked", QStringList{"Same"});
    PackList packs;
    PackManager::LoadPackList(packs, nullptr);
    // Cleared before the first ASSERT, so that a failure cannot leave the liked name in the
    // settings for later tests.
    Zorpa::GUI::GuiSettingsGroup(QString()).setValue("packManagerLiked", QStringList());
    ASSERT_EQ(packs.size(), 3);
    int liked = 0;
    for (int i = 0; i < packs.size(); ++i)
        if (packs.flags[i] & PackLiked) {
            ++liked;
            EXPECT_NE(packs.fileNames[i], "CPack.zip");
        }
    EXPECT_EQ(liked, 2);
}

// The local list is created owner read/write only; a list others may write
// is mended when it is ours.
TEST(PackListLoad, LocalListPermissions)
{
    PackTest::PackFolder folder;
    const QString list = folder.file("zorpa_pack_list.txt");
    PackList packs;
    // The folder is still empty, so this first load has to create the list file itself.
    PackManager::LoadPackList(packs, nullptr);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(list).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_GE(packs.size(), 1) << "built-in list copied";
    ::chmod(QFile::encodeName(list).constData(), 0666);
    PackManager::LoadPackList(packs, nullptr);
    ASSERT_EQ(::stat(QFile::encodeName(list).constData(), &st), 0);
    // Only the write bits of group and others are checked. Starting from 0666, a result of 0644
    // would pass as well as 0600.
    EXPECT_EQ(st.st_mode & 0022, 0u);
    EXPECT_TRUE(PackTest::TmpFiles(folder.path()).isEmpty());
}

TEST(PackListLoad, OversizedListFallsBackToBuiltIn)
{
    PackTest::PackFolder folder;
    QByteArray big = "<pack fname=\"HugePack.zip\" desc=\"huge\"/>";
    // The padding alone is as long as the limit, so the entry in front of it pushes the file over.
    // That entry is valid and comes first: a loader that merely cut the text at the limit would
    // still list HugePack.zip, which the check below rules out.
    big += QByteArray(int(kMaxPackListBytes), ' ');
    WriteFile(folder.file("zorpa_pack_list.txt"), big);
    ::chmod(QFile::encodeName(folder.file("zorpa_pack_list.txt")).constData(), 0600);
    PackList packs;
    PackManager::LoadPackList(packs, nullptr);
    EXPECT_FALSE(packs.fileNames.contains("HugePack.zip"));
    EXPECT_GE(packs.size(), 1);
}

TEST(PackModel, RolesAnnouncedAndFilters)
{
    ZorpaPackModel model;
    PackList list;
    list.append("APack.zip", "{{en|A}}", PackDownloaded, QPixmap());
    list.append("BPack.zip", "{{en|B}}", 0, QPixmap());
    list.append("CPack.zip", "C", PackDownloaded | PackCustom, QPixmap());
    model.ReplaceContent(list);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.index(0, 1).data().toString(), "A");
    EXPECT_EQ(model.index(0, 0).data(Qt::UserRole).toString(), "APack.zip");
    EXPECT_EQ(model.index(2, 2).data().toString(), "Custom");
    EXPECT_EQ(model.index(0, 2).data().toString(), "Downloaded");
    EXPECT_EQ(model.index(1, 2).data().toString(), "");
    EXPECT_FALSE(model.index(1, 2).data(Qt::DecorationRole).isValid());

    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    // The value replaces the whole flag set of the row, so a caller that wants to keep a flag must
    // pass it again, as the second call does with PackLiked.
    ASSERT_TRUE(model.setData(model.index(1, 2), PackLiked, Qt::UserRole));
    ASSERT_EQ(spy.size(), 1);
    // Only the roles that really changed are announced. The liked mark alters the decoration but
    // not the status text, while adding PackDownloaded below alters the text but not the
    // decoration.
    EXPECT_EQ(spy[0][2].value<QVector<int>>(), (QVector<int>{Qt::UserRole, Qt::DecorationRole}));
    // The edit was made in column 2, yet the announced range starts at column 0, so views that
    // show only the first column are updated too.
    EXPECT_EQ(spy[0][0].value<QModelIndex>().column(), 0);
    spy.clear();
    ASSERT_TRUE(model.setData(model.index(1, 2), PackLiked | PackDownloaded, Qt::UserRole));
    EXPECT_EQ(spy[0][2].value<QVector<int>>(), (QVector<int>{Qt::UserRole, Qt::DisplayRole}));
    EXPECT_FALSE(model.setData(model.index(1, 1), "x", Qt::UserRole));
    EXPECT_FALSE(model.setData(QModelIndex(), 1, Qt::UserRole));
    EXPECT_FALSE(model.insertRows(-1, 1));
    // With three rows, 0 to 3 are valid insert positions, so 4 is refused. Removing two rows from
    // row 2 would need a row 3 and is refused as well, while removing none counts as success.
    EXPECT_FALSE(model.insertRows(4, 1));
    EXPECT_FALSE(model.removeRows(2, 2));
    EXPECT_TRUE(model.removeRows(0, 0));

    PackProxyModel proxy;
    proxy.setSourceModel(&model);
    struct Case
    {
        // By now all three rows are downloaded and BPack.zip is liked too. Mode 1 therefore keeps
        // 3 rows and mode 2 keeps 1. Mode 4 keeps none even though CPack.zip is custom, so it does
        // not pick custom packs.
        int mode;
        int rows;
    } cases[] = {{0, 3}, {1, 3}, {2, 1}, {4, 0}};
    for (const Case& c : cases) {
        // Setting the mode is a plain write to a field; refilter() has to follow for the rows to
        // be judged again.
        proxy.filterMode = c.mode;
        proxy.refilter();
        EXPECT_EQ(proxy.rowCount(), c.rows) << "mode " << c.mode;
    }
    // Unliking in "Liked only" leaves the view at once.
    proxy.filterMode = 2;
    proxy.refilter();
    // No refilter() call follows: the change signal of the source model alone has to take the row
    // out.
    model.setData(model.index(1, 2), PackDownloaded, Qt::UserRole);
    EXPECT_EQ(proxy.rowCount(), 0);
}
