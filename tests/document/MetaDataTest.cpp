// Metadata tree: path normalisation, creation and removal, entries, search,
// copy-on-write between clones, and the resolution rule of the document.
#include "document/MetaData.h"

#include "DocCoreTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa::Document;
using DocCoreTest::DocLogCapture;

// The paths are null, empty, slashes only, and slashes mixed with blanks, tabs and newlines. Each
// must reduce to nothing and give the root itself, hence the pointer comparison rather than a
// comparison of contents.
TEST(MetaDataTest, RootAddressedByEveryEmptyPath)
{
    MetaData md;
    for (const char* p : {static_cast<const char*>(nullptr), "", "/", " / // ", "\t/\n"}) {
        SCOPED_TRACE(p ? p : "(null)");
        EXPECT_EQ(md.GetSection(p).get(), md.Root().get());
        EXPECT_TRUE(md.HasSection(p));
        EXPECT_TRUE(md.Root()->Path().isEmpty());
        EXPECT_TRUE(md.Root()->Name().isEmpty());
    }
}

TEST(MetaDataTest, SlashesAroundAPathAddressTheSameSection)
{
    MetaData md;
    // Leading and trailing slashes are dropped, so the second call finds the section made by the
    // first instead of adding a sibling. The single root subsection checked at the end confirms
    // it.
    MetaDataSection* a = md.MakeSection("/STD/").get();
    ASSERT_NE(a, nullptr);
    MetaDataSection* b = md.MakeSection("STD").get();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->Path(), QByteArray("/STD"));
    EXPECT_EQ(a->Name(), QByteArray("STD"));
    EXPECT_EQ(md.Root()->Subsections().size(), 1u);
}

TEST(MetaDataTest, MakeCreatesEveryLevelWithFullPaths)
{
    MetaData md;
    // One call creates the missing parent as well. Each section stores its full path from the
    // root, while its name is the last component only.
    MetaDataSection* ab = md.MakeSection("/A/B").get();
    ASSERT_NE(ab, nullptr);
    EXPECT_EQ(ab->Path(), QByteArray("/A/B"));
    EXPECT_EQ(ab->Name(), QByteArray("B"));
    EXPECT_TRUE(md.HasSection("/A"));
    EXPECT_EQ(md.GetSection("A")->Path(), QByteArray("/A"));
    EXPECT_EQ(md.GetSection("/A/B").get(), ab);
    EXPECT_FALSE(md.HasSection("/B"));
    EXPECT_FALSE(md.HasSection("/A/B/C"));
    EXPECT_EQ(md.GetSection("/A/C").get(), nullptr);
}

TEST(MetaDataTest, EmptyComponentFailsAndKeepsWhatWasCreated)
{
    MetaData md;
    DocLogCapture log;
    // "/A" is made first, which leaves "/B" with an empty component in front of its slash. The
    // nested step reports that remainder, then the outer one reports the whole path, so the
    // innermost message comes first. Nothing is rolled back: "/A" stays, without children.
    EXPECT_EQ(md.MakeSection("/A//B").get(), nullptr);
    ASSERT_EQ(log.critical.size(), 2);
    EXPECT_EQ(log.critical[0], QStringLiteral("Invalid section path /B"));
    EXPECT_EQ(log.critical[1], QStringLiteral("Invalid subsection path: /A//B"));
    EXPECT_TRUE(md.HasSection("/A"));
    EXPECT_EQ(md.Root()->Subsections().size(), 1u);
    EXPECT_TRUE(md.Root()->Subsections()[0]->Subsections().empty());
}

TEST(MetaDataTest, FailedMakeHandsOutAClearedNullHolder)
{
    MetaDataSection root;
    DocLogCapture log;
    // A caller that wrongly writes through the failure holder must not make
    // the next failure look like a success.
    root.MakeSubsection("") = MetaDataSection::ptr_t(new MetaDataSection("/X"));
    // MakeSubsection returns a reference to a holder, on failure too, so the assignment above
    // compiles and leaves a section in that holder. This second failure must still yield null,
    // which needs the holder cleared on each failing call. Both failures log one message.
    EXPECT_EQ(root.MakeSubsection("//").get(), nullptr);
    EXPECT_EQ(log.critical.size(), 2);
}

TEST(MetaDataTest, RemoveSection)
{
    MetaData md;
    md.MakeSection("/A/B/C");
    md.MakeSection("/D");
    DocLogCapture log;
    // The root cannot be removed. Through MetaData an empty or null path is refused silently,
    // unlike the same request on a section further down.
    EXPECT_FALSE(md.RemoveSection(""));
    EXPECT_FALSE(md.RemoveSection(nullptr));
    EXPECT_TRUE(log.critical.isEmpty());
    EXPECT_TRUE(md.Root());
    EXPECT_FALSE(md.RemoveSection("/X"));
    EXPECT_TRUE(md.RemoveSection("/A"));
    EXPECT_FALSE(md.HasSection("/A"));
    EXPECT_FALSE(md.HasSection("/A/B"));
    EXPECT_TRUE(md.HasSection("/D"));
    ASSERT_EQ(md.Root()->Subsections().size(), 1u);

    // On a section the empty path is an error of its own.
    MetaDataSection root;
    EXPECT_FALSE(root.RemoveSubsection(" / "));
    // The capture has run since before the first removal, so a count of one also shows that
    // removing the missing "/X" logged nothing.
    ASSERT_EQ(log.critical.size(), 1);
    EXPECT_EQ(log.critical[0], QStringLiteral("Invalid subsection path:  / "));
}

TEST(MetaDataTest, RemovalKeepsSiblingOrder)
{
    MetaData md;
    for (const char* p : {"/A", "/B", "/C", "/D"})
        md.MakeSection(p);
    // Removal has to close the gap by shifting the later siblings. Filling the hole with the last
    // one would give "ADC" instead of "ACD".
    EXPECT_TRUE(md.RemoveSection("B"));
    QByteArray names;
    for (const auto& s : md.Root()->Subsections())
        names += s->Name();
    EXPECT_EQ(names, QByteArray("ACD"));
}

TEST(MetaDataTest, EntriesKeepInsertionOrderAndResetAux)
{
    MetaDataSection s("/STD");
    // SetValue returns whether the key was already there: false for each new key, true when "a" is
    // overwritten below. Overwriting changes the entry in place, so "a" keeps index 0 and the
    // count stays at three.
    EXPECT_FALSE(s.SetValue("a", 1));
    EXPECT_FALSE(s.SetValue("b", 2));
    EXPECT_FALSE(s.SetValue("c", 3));
    EXPECT_TRUE(s.SetValue("a", 10));
    ASSERT_EQ(s.Entries().size(), 3u);
    EXPECT_EQ(s.Entries()[0].key, QByteArray("a"));
    EXPECT_EQ(s.GetValue("a").toInt(), 10);
    EXPECT_FALSE(s.Entries()[0].aux.isValid());
    EXPECT_TRUE(s.RemoveValue("b"));
    EXPECT_FALSE(s.RemoveValue("b"));
    ASSERT_EQ(s.Entries().size(), 2u);
    // With "b" gone, "c" moves from index 2 to index 1.
    EXPECT_EQ(s.Entries()[1].key, QByteArray("c"));
    EXPECT_FALSE(s.GetValue("b").isValid());
    EXPECT_FALSE(s.HasValue("b"));
    EXPECT_TRUE(s.HasValue("c"));
}

TEST(MetaDataTest, FindSectionsDepthFirst)
{
    MetaData md;
    // An empty path gives the root, so this puts "k" on the root itself.
    md.MakeSection("")->SetValue("k", 1);
    md.MakeSection("/A")->SetValue("k", 2);
    md.MakeSection("/A/B")->SetValue("k", 3);
    md.MakeSection("/C")->SetValue("k", 4);
    md.MakeSection("/C")->SetValue("other", 4);

    // The stale element shows that a search replaces the contents of the output list instead of
    // appending to it.
    QStringList out{QStringLiteral("stale")};
    md.Root()->FindSections("k", out, false);
    EXPECT_EQ(out, QStringList{QString()});
    md.Root()->FindSections("k", out, true);
    EXPECT_EQ(out, (QStringList{QString(), "/A", "/A/B", "/C"}));
    // The flag does not limit the depth. With false the search still descends, but stops at the
    // first hit: "k" gives just the root, reported as an empty path, while "other" is found one
    // level down in "/C". With true all hits are collected, a parent before its children and
    // "/A/B" before "/C".
    md.Root()->FindSections("other", out, false);
    EXPECT_EQ(out, QStringList{"/C"});
    md.Root()->FindSections("", out, true);
    EXPECT_TRUE(out.isEmpty());
    md.Root()->FindSections("missing", out, true);
    EXPECT_TRUE(out.isEmpty());
}

// A clone shares the tree; writing to it clones exactly the sections on the
// path and leaves the source's tree and values alone.
TEST(MetaDataTest, EditOfACloneCopiesOnlyThePath)
{
    MetaData::ptr_t source(new MetaData());
    source->MakeSection("/STD")->SetValue("XResolution", 300);
    source->MakeSection("/TMP/FILTER_Raw")->SetValue("k", 1);
    // Raw pointers add no reference, so remembering the sections here does not make them count as
    // shared. They serve for identity checks after the copy has been edited.
    const MetaDataSection* srcRoot = source->Root().get();
    const MetaDataSection* srcStd = source->GetSection("/STD").get();
    const MetaDataSection* srcTmp = source->GetSection("/TMP").get();
    const MetaDataSection* srcRaw = source->GetSection("/TMP/FILTER_Raw").get();

    MetaData::ptr_t copy = source;
    // The assignment shares one MetaData object, and Detach gives the copy its own, with its own
    // tag. The section tree below it is still common to both, as the equal root pointers show.
    copy.Detach();
    ASSERT_NE(copy.get(), source.get());
    EXPECT_NE(copy->Tag(), source->Tag());
    EXPECT_EQ(copy->Root().get(), srcRoot);

    // MakeSection must clone the root and "/STD" before it returns, because SetValue writes
    // straight into the section it hands out. Without that the source would read 72 as well.
    copy->MakeSection("/STD")->SetValue("XResolution", 72);

    EXPECT_EQ(source->Root().get(), srcRoot);
    EXPECT_EQ(source->GetSection("/STD").get(), srcStd);
    EXPECT_EQ(source->GetSection("/STD")->GetValue("XResolution").toInt(), 300);
    EXPECT_EQ(copy->GetSection("/STD")->GetValue("XResolution").toInt(), 72);
    EXPECT_NE(copy->Root().get(), srcRoot);
    EXPECT_NE(copy->GetSection("/STD").get(), srcStd);
    // Untouched branches stay shared.
    EXPECT_EQ(copy->GetSection("/TMP").get(), srcTmp);
    EXPECT_EQ(copy->GetSection("/TMP/FILTER_Raw").get(), srcRaw);

    // Removing from the copy leaves the source's section in place.
    EXPECT_TRUE(copy->RemoveSection("/TMP/FILTER_Raw"));
    EXPECT_TRUE(source->HasSection("/TMP/FILTER_Raw"));
    // Removing the child changes the list held by "/TMP", so the copy needs its own "/TMP" first.
    // The source keeps the one it had.
    EXPECT_EQ(source->GetSection("/TMP").get(), srcTmp);
}

TEST(MetaDataTest, ReadOnlyLookupsAndMissingRemovalsCloneNothing)
{
    MetaData::ptr_t source(new MetaData());
    source->MakeSection("/A/B");
    MetaData::ptr_t copy = source;
    copy.Detach();
    const MetaDataSection* root = source->Root().get();
    EXPECT_TRUE(copy->HasSection("/A/B"));
    // "/A" exists but "X" does not. The removal has to find out that the target is missing before
    // it clones anything on the way, otherwise the root or "/A" would differ afterwards.
    EXPECT_FALSE(copy->RemoveSection("/A/X"));
    EXPECT_EQ(copy->Root().get(), root);
    EXPECT_EQ(copy->GetSection("/A").get(), source->GetSection("/A").get());
}

TEST(MetaDataTest, OverlongPathsAreRefused)
{
    MetaData md;
    // The leading slash does not count towards the limit. This path has one character too many
    // after it, while the one accepted below is kMaxPathLength + 1 characters long with its slash.
    // The refusal comes before any section is created.
    const QByteArray longPath = "/" + QByteArray(MetaDataSection::kMaxPathLength + 1, 'x');
    DocLogCapture log;
    EXPECT_EQ(md.MakeSection(longPath.constData()).get(), nullptr);
    EXPECT_FALSE(md.HasSection(longPath.constData()));
    EXPECT_TRUE(md.Root()->Subsections().empty());
    const QByteArray fits = "/" + QByteArray(MetaDataSection::kMaxPathLength, 'x');
    EXPECT_NE(md.MakeSection(fits.constData()).get(), nullptr);
}

struct ResolutionCase
{
    // An invalid x, y or unit means that the key is left out of "/STD". The pair ex, ey is the
    // resolution expected in dots per inch.
    const char* name;
    QVariant x, y, unit;
    double ex, ey;
};

TEST(MetaDataTest, ResolutionRule)
{
    const QVariant none;
    // Unit 2 takes the values as they are and unit 3 multiplies them by 2.54, so 100 becomes 254
    // and 28.35 becomes 72.009. A unit stored as text is converted first. One unusable value
    // discards both axes: a missing x with y = 300 gives 72 by 72, not 72 by 300.
    const ResolutionCase cases[] = {
        {"per inch", 300.0, 150.0, 2, 300.0, 150.0},
        {"per centimetre", 28.35, 28.35, 3, 72.009, 72.009},
        {"unit as text", 100.0, 100.0, QStringLiteral("3"), 254.0, 254.0},
        {"missing unit", 300.0, 300.0, none, 72.0, 72.0},
        {"missing x", none, 300.0, 2, 72.0, 72.0},
        {"zero", 0.0, 300.0, 2, 72.0, 72.0},
        {"negative", 300.0, -1.0, 2, 72.0, 72.0},
        {"not a number", QStringLiteral("abc"), 300.0, 2, 72.0, 72.0},
        {"NaN", std::nan(""), 300.0, 2, 72.0, 72.0},
        {"infinite", HUGE_VAL, 300.0, 2, 72.0, 72.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MetaData md;
        auto& s = md.MakeSection("/STD");
        if (c.x.isValid())
            s->SetValue("XResolution", c.x);
        if (c.y.isValid())
            s->SetValue("YResolution", c.y);
        if (c.unit.isValid())
            s->SetValue("ResolutionUnit", c.unit);
        const QPointF r = MetaData::ResolutionOf(&md);
        EXPECT_NEAR(r.x(), c.ex, 1e-9);
        EXPECT_NEAR(r.y(), c.ey, 1e-9);
    }
    // Null metadata and a tree without "/STD" take the same fallback as unusable values.
    EXPECT_EQ(MetaData::ResolutionOf(nullptr), QPointF(72, 72));
    MetaData empty;
    EXPECT_EQ(MetaData::ResolutionOf(&empty), QPointF(72, 72));
}
