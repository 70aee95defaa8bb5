// Group and array views over the three settings stores: the behaviour every
// caller relies on, run as one typed battery over the INI, in-memory and XML
// stores, each time also after reopening the store from its medium.
#include "SettingsStoreFixtures.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

using namespace Zorpa;
using namespace ZorpaTest;

namespace {

// Runs the same tests once per store type, with a fresh fixture and so a new store for each test.
// Most tests write through a SettingsGroupRW or SettingsArrayRW, call fx.Reopen(), then build
// read-only views and compare what they give. Reopen() destroys the INI and XML store objects, so
// s() has to be called again afterwards and earlier views no longer used; the in-memory store
// stays the same and would hide such a mistake. Writable array views can store their size on
// destruction, so they stand in an inner scope that ends before Reopen().
template <class Store>
class SettingsViews : public ::testing::Test
{
protected:
    Store fx;
    ISettings* s() { return fx.get(); }
};

using StoreTypes = ::testing::Types<IniStore, MapStore, XmlStore>;
// Supplies the suffix gtest puts after the suite name, so a failure reads SettingsViews/Xml
// instead of SettingsViews/2. The index argument is ignored because kName already differs per
// store.
struct StoreName
{
    template <class T>
    static std::string GetName(int)
    {
        return T::kName;
    }
};
TYPED_TEST_SUITE(SettingsViews, StoreTypes, StoreName);

// Takes the list by value, so the caller's list keeps its order. The allKeys() checks here go
// through it, which leaves key order out of what they demand; childGroups() and childKeys() are
// compared as they come.
QStringList Sorted(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

// Writes with slashes at both ends and reads with three spellings, so outer slashes must be
// dropped on the way in as well as on the way out. A group name gets the same treatment:
// "/Filters/" becomes the prefix "Filters/", and "Levels" then resolves to "Filters/Levels".
TYPED_TEST(SettingsViews, KeySpellingsWithSlashesAddressTheSameValue)
{
    SettingsGroupRW root(this->s(), QString());
    root.setValue(QStringLiteral("/Filters/Levels/"), 7);
    this->fx.Reopen();
    SettingsGroupRO view(this->s(), QString());
    for (const char* k : {"/Filters/Levels/", "Filters/Levels", "Filters/Levels/"})
        EXPECT_EQ(view.value(QString::fromLatin1(k)).toInt(), 7) << k;
    SettingsGroupRO filters(this->s(), QStringLiteral("/Filters/"));
    EXPECT_EQ(filters.name(), QStringLiteral("Filters"));
    EXPECT_EQ(filters.prefix(), QStringLiteral("Filters/"));
    EXPECT_EQ(filters.value(QStringLiteral("Levels")).toInt(), 7);
}

// An empty group name gives an empty prefix, so full keys equal the keys passed in. For the group
// "g" the listing leaves out "a" and cuts the prefix, so "g/h/c" appears as "h/c".
TYPED_TEST(SettingsViews, RootViewSeesEveryKey)
{
    SettingsGroupRW root(this->s(), QString());
    EXPECT_TRUE(root.prefix().isEmpty());
    EXPECT_EQ(root.FullKey(QStringLiteral("a")), QStringLiteral("a"));
    root.setValue(QStringLiteral("a"), 1);
    root.setValue(QStringLiteral("g/b"), 2);
    root.setValue(QStringLiteral("g/h/c"), 3);
    this->fx.Reopen();
    SettingsGroupRO view(this->s(), QString());
    EXPECT_EQ(Sorted(view.allKeys()), (QStringList{"a", "g/b", "g/h/c"}));
    SettingsGroupRO g(this->s(), QStringLiteral("g"));
    EXPECT_EQ(Sorted(g.allKeys()), (QStringList{"b", "h/c"}));
}

// Only the first segment below the view counts. "P/a/x" and "P/a/y" both yield the group "a",
// which must be listed once, while "c" has no further slash and is therefore a key and not a
// group.
TYPED_TEST(SettingsViews, ChildGroupsAndChildKeys)
{
    SettingsGroupRW grp(this->s(), QStringLiteral("P"));
    grp.setValue(QStringLiteral("a/x"), 1);
    grp.setValue(QStringLiteral("a/y"), 2);
    grp.setValue(QStringLiteral("b/z"), 3);
    grp.setValue(QStringLiteral("c"), 4);
    this->fx.Reopen();
    SettingsGroupRO view(this->s(), QStringLiteral("P"));
    EXPECT_EQ(view.childGroups(), (QStringList{"a", "b"}));
    EXPECT_EQ(view.childKeys(), QStringList{"c"});
}

TYPED_TEST(SettingsViews, ChildOfArrayElementLiesInsideTheElement)
{
    SettingsGroupRW root(this->s(), QString());
    {
        SettingsArrayRW curves(root, QStringLiteral("Curves"), 3);
        // With no index selected yet, a child lies directly below the array name, without an
        // element number in its path.
        SettingsGroupRW before(curves, QStringLiteral("Knots"));
        EXPECT_EQ(before.name(), QStringLiteral("Curves/Knots"));
        // Index 2 selects the third element, stored under "3", so the child made next is named
        // "Curves/3/Knots".
        curves.setArrayIndex(2);
        SettingsGroupRW knots(curves, QStringLiteral("Knots"));
        EXPECT_EQ(knots.name(), QStringLiteral("Curves/3/Knots"));
        knots.setValue(QStringLiteral("n"), 5);
        // An empty name gives the current element itself.
        SettingsGroupRW element(curves, QString());
        EXPECT_EQ(element.name(), QStringLiteral("Curves/3"));
    }
    this->fx.Reopen();
    SettingsGroupRO view(this->s(), QString());
    EXPECT_EQ(view.value(QStringLiteral("Curves/3/Knots/n")).toInt(), 5);
}

// A size given at opening is stored at once. With -1 the stale count is removed at opening, and
// closing stores the highest selected index plus one: the picks 0, 4, 1 give 5, neither the number
// of picks (3) nor the last pick plus one (2). A view that never selected an element stores 0.
TYPED_TEST(SettingsViews, ArraySizes)
{
    struct Case
    {
        const char* name;
        int size;               // passed to the writable view
        std::vector<int> picks; // element selections in order
        int sizeAfterOpen;      // "size" while the view is open (-1: absent)
        int sizeAfterClose;
    };
    const Case cases[] = {
        {"Fixed", 5, {0, 1}, 5, 5},
        {"Counted", -1, {0, 4, 1}, -1, 5},
        {"NeverIndexed", -1, {}, -1, 0},
    };
    SettingsGroupRW root(this->s(), QString());
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        root.setValue(name + QStringLiteral("/size"), 99); // stale count
        {
            // The view's destructor stores the counted size, so the inner scope must end before
            // sizeAfterClose is compared.
            SettingsArrayRW arr(root, name, c.size);
            for (int i : c.picks) {
                arr.setArrayIndex(i);
                arr.setValue(QStringLiteral("v"), i * 10);
            }
            // The default of -1 tells an absent size from a stored 0.
            EXPECT_EQ(root.value(name + QStringLiteral("/size"), -1).toInt(), c.sizeAfterOpen) << c.name;
        }
        EXPECT_EQ(root.value(name + QStringLiteral("/size")).toInt(), c.sizeAfterClose) << c.name;
    }
    this->fx.Reopen();
    SettingsGroupRO root2(this->s(), QString());
    SettingsArrayRO counted(root2, QStringLiteral("Counted"));
    EXPECT_EQ(counted.size(), 5);
    EXPECT_FALSE(counted.isWritable());
    std::vector<int> found;
    for (int i = 0; i < counted.size(); ++i) {
        counted.setArrayIndex(i);
        found.push_back(counted.value(QStringLiteral("v"), -1).toInt());
    }
    // Indexes 2 and 3 lie within the size but were never written, so they give the default -1
    // passed to value().
    EXPECT_EQ(found, (std::vector<int>{0, 10, -1, -1, 40}));
    // Elements are stored under 1, 2, ...: index 0 never stands in a key.
    EXPECT_FALSE(root2.contains(QStringLiteral("Counted/0/v")));
    EXPECT_TRUE(root2.contains(QStringLiteral("Counted/5/v")));
    SettingsArrayRO missing(root2, QStringLiteral("Nothing"));
    EXPECT_EQ(missing.size(), 0);
}

// An empty key stands for the group itself, subgroups included. "BatchingX/c" begins with the same
// letters but lies outside "Batching/", so a removal that compared names without the slash would
// lose it.
TYPED_TEST(SettingsViews, RemoveWithEmptyKeyRemovesTheGroup)
{
    SettingsGroupRW root(this->s(), QString());
    root.setValue(QStringLiteral("Batching/a"), 1);
    root.setValue(QStringLiteral("Batching/sub/b"), 2);
    root.setValue(QStringLiteral("BatchingX/c"), 3);
    root.setValue(QStringLiteral("Other"), 4);
    SettingsGroupRW batching(this->s(), QStringLiteral("Batching"));
    EXPECT_TRUE(batching.isWritable());
    batching.remove(QString());
    this->fx.Reopen();
    SettingsGroupRO view(this->s(), QString());
    EXPECT_EQ(Sorted(view.allKeys()), (QStringList{"BatchingX/c", "Other"}));
}

// On an array view the empty key means the selected element, here index 1 and so "A/2". Element 1
// and the "size" key stay.
TYPED_TEST(SettingsViews, RemoveOfArrayElementKeepsTheOthers)
{
    SettingsGroupRW root(this->s(), QString());
    {
        SettingsArrayRW arr(root, QStringLiteral("A"), 2);
        arr.setArrayIndex(0);
        arr.setValue(QStringLiteral("v"), 1);
        arr.setArrayIndex(1);
        arr.setValue(QStringLiteral("v"), 2);
        arr.remove(QString()); // the current element only
    }
    this->fx.Reopen();
    SettingsGroupRO view(this->s(), QStringLiteral("A"));
    EXPECT_EQ(Sorted(view.allKeys()), (QStringList{"1/v", "size"}));
}

TYPED_TEST(SettingsViews, ValuesKeepTypeAndContent)
{
    // Values every store brings back unchanged.
    const QVariant values[] = {
        QVariant(42),
        QVariant(-7),
        QVariant(true),
        QVariant(false),
        QVariant(0.5),
        QVariant(QStringLiteral("hello world")),
        QVariant(QStringLiteral("@home")),
        QVariant(QRect(1, -2, 30, 40)),
        QVariant(QSize(640, 480)),
        QVariant(QPoint(-3, 9)),
        QVariant(QColor(10, 20, 30, 40)),
        QVariant(QStringLiteral("RGB(1.00000/0.50000/0.00000)")),
    };
    SettingsGroupRW grp(this->s(), QStringLiteral("V"));
    for (int i = 0; i < int(std::size(values)); ++i)
        grp.setValue(QStringLiteral("k%1").arg(i), values[i]);
    this->fx.Reopen();
    SettingsGroupRO view(this->s(), QStringLiteral("V"));
    for (int i = 0; i < int(std::size(values)); ++i) {
        const QVariant got = view.value(QStringLiteral("k%1").arg(i));
        // The type is compared separately because QVariant can call values of different types
        // equal, such as 42 and 42.0.
        EXPECT_EQ(got.userType(), values[i].userType()) << i << " " << qPrintable(got.toString());
        EXPECT_EQ(got, values[i]) << i;
    }
    // A default is handed back untouched: its leading "@@" is not reduced to one "@", as happens
    // to stored XML text.
    EXPECT_EQ(view.value(QStringLiteral("missing"), QStringLiteral("@@dflt")), QVariant(QStringLiteral("@@dflt")));
}

// 128 / 255 is written as 0.50196, and 0.50196 * 255 is 127.9998, so reading has to round to get
// 128 back; cutting off the fraction would give 127.
TYPED_TEST(SettingsViews, ColourTextsRoundTrip)
{
    SettingsGroupRW grp(this->s(), QStringLiteral("Colours"));
    grp.setValue(QStringLiteral("c"), SettingsGroupRO::WriteColor(QColor(128, 0, 255)));
    this->fx.Reopen();
    SettingsGroupRO view(this->s(), QStringLiteral("Colours"));
    const QString text = view.value(QStringLiteral("c")).toString();
    EXPECT_EQ(text, QStringLiteral("RGB(0.50196/0.00000/1.00000)"));
    EXPECT_EQ(SettingsGroupRO::ReadColor(text), QColor(128, 0, 255));
}

// A read-only view denies writing even over a writable store, while a writable view gives the
// store's own answer.
TYPED_TEST(SettingsViews, ReadOnlyViewsSayNotWritable)
{
    SettingsGroupRO ro(this->s(), QStringLiteral("g"));
    SettingsGroupRW rw(this->s(), QStringLiteral("g"));
    EXPECT_FALSE(ro.isWritable());
    EXPECT_EQ(rw.isWritable(), this->s()->isWritable());
    EXPECT_TRUE(rw.isWritable());
}

// The copy keeps the element that was selected when it was made, so moving the array view on to
// index 1 leaves the copy at "Arr/1/".
TYPED_TEST(SettingsViews, CopiesOfAViewAreIndependent)
{
    SettingsGroupRW root(this->s(), QString());
    SettingsArrayRW arr(root, QStringLiteral("Arr"), 2);
    arr.setArrayIndex(0);
    SettingsGroupRO copy = arr;
    arr.setArrayIndex(1);
    EXPECT_EQ(copy.CurrentPrefix(), QStringLiteral("Arr/1/"));
    EXPECT_EQ(arr.CurrentPrefix(), QStringLiteral("Arr/2/"));
}

// ---- colour texts ---------------------------------------------------------

TEST(SettingsColor, ReadColorTable)
{
    // Two text forms are read: three parts between parentheses, scaled from 0..1 to 0..255, and
    // "#" followed by hexadecimal pairs. A bad part inside a recognised form becomes 0, whereas a
    // text of neither form, or with a part count other than three, gives white. "RGB(//)" is
    // therefore black and "RGB(1/0)" white.
    struct Case
    {
        const char* text;
        QColor expected;
    };
    const QColor white(255, 255, 255);
    const Case cases[] = {
        {"RGB(1/0/0)", QColor(255, 0, 0)},
        {"rgb(1/0/0)", QColor(255, 0, 0)},
        {"RGB(2/0/0)", QColor(255, 0, 0)},  // clamped
        {"RGB(-1/0/1)", QColor(0, 0, 255)}, // clamped at 0
        {"(0/0/1)", QColor(0, 0, 255)},
        {"RGB(0.50196/0.00000/1.00000)", QColor(128, 0, 255)},
        {"RGB(x/1/0)", QColor(0, 255, 0)}, // not a number reads as 0
        {"RGB(nan/1/0)", QColor(0, 255, 0)},
        {"RGB(//)", QColor(0, 0, 0)}, // three empty parts
        {"#00ff00", QColor(0, 255, 0)},
        {"#FF8000trailing", QColor(255, 128, 0)}, // after six digits: ignored
        {"#12", QColor(0x12, 0, 0)},              // missing pairs read as 0
        {"#zz0000", QColor(0, 0, 0)},             // invalid pair reads as 0
        {"#+f0000", QColor(0, 0, 0)},
        {"RGB(1/0)", white},
        {"RGB(1/0/0/0)", white},
        {"", white},
        {"red", white},
        {"RGB1/0/0", white},
    };
    for (const Case& c : cases) {
        const QColor got = SettingsGroupRO::ReadColor(QString::fromLatin1(c.text));
        // rgba() compares the 8-bit channels and alpha; comparing QColor objects would also take
        // in their colour model and finer internal precision.
        EXPECT_EQ(got.rgba(), c.expected.rgba()) << c.text << " -> " << qPrintable(got.name(QColor::HexArgb));
    }
}

// Alpha has no place in the text, so the 7 is lost. Five decimals suffice for the channels: the
// rounding error of at most 0.000005 grows to about 0.0013 when multiplied by 255, far below the
// half step that would change the result.
TEST(SettingsColor, WriteColorUsesFiveDecimalsAndDropsAlpha)
{
    EXPECT_EQ(SettingsGroupRO::WriteColor(QColor(128, 0, 255)), QStringLiteral("RGB(0.50196/0.00000/1.00000)"));
    EXPECT_EQ(SettingsGroupRO::WriteColor(QColor(255, 128, 0, 7)), QStringLiteral("RGB(1.00000/0.50196/0.00000)"));
    // Every 8-bit grey survives the text form.
    for (int v = 0; v < 256; ++v) {
        // Each channel runs through all 256 values in its own order, since multiplying by the odd
        // number 7 only reorders them modulo 256. For v = 40 the colour is (40, 215, 24), so
        // swapped channels would show up.
        const QColor c(v, 255 - v, (v * 7) & 255);
        EXPECT_EQ(SettingsGroupRO::ReadColor(SettingsGroupRO::WriteColor(c)), c) << v;
    }
}

// Slashes are stripped only at the ends, and the double slash inside "a//b" stays. A prefix is the
// normalised key plus one slash, except that an empty key gives an empty prefix; otherwise keys at
// the root would start with a slash.
TEST(SettingsKeys, NormalizeAndPrefix)
{
    struct Case
    {
        const char* in;
        const char* normal;
        const char* prefix;
    };
    const Case cases[] = {
        {"", "", ""},
        {"/", "", ""},
        {"///a//b///", "a//b", "a//b/"},
        {"Filters/Levels", "Filters/Levels", "Filters/Levels/"},
        {"/Filters/Levels/", "Filters/Levels", "Filters/Levels/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SettingsGroupRO::NormalizeKey(QString::fromLatin1(c.in)), QString::fromLatin1(c.normal)) << c.in;
        EXPECT_EQ(SettingsGroupRO::PrefixOf(QString::fromLatin1(c.in)), QString::fromLatin1(c.prefix)) << c.in;
    }
}
