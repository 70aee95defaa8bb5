// Scriptable base and its holders: tags, copy rules, the meta-object cast and
// copy-on-write through the virtual Clone.
#include "document/Scriptable.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QPointer>

#include <memory>

using namespace Zorpa::Document;

namespace {

// A concrete Scriptable with one member to tell copies apart, and a counter
// of clones so that tests can see that Detach copied nothing.
class Probe : public Scriptable
{
public:
    using ptr_t = ScriptablePtr<Probe>;
    Probe() = default;
    Probe(const Probe& other) : Scriptable(other), value(other.value) { ++clones; }
    Probe* Clone() const override { return new Probe(*this); }

    int value = 0;
    static inline int clones = 0;
};

// Derived kind held through a base-typed holder: Detach must keep the kind.
class DerivedProbe : public Probe
{
public:
    DerivedProbe() = default;
    DerivedProbe(const DerivedProbe& other) : Probe(other), extra(other.extra) {}
    DerivedProbe* Clone() const override { return new DerivedProbe(*this); }
    int extra = 7;
};

} // namespace

TEST(ScriptableTest, TagsAreFreshAndIncreasing)
{
    Probe a;
    Probe b;
    Probe c(b);
    EXPECT_GT(a.Tag(), 0);
    EXPECT_EQ(b.Tag(), a.Tag() + 1);
    EXPECT_EQ(c.Tag(), b.Tag() + 1); // a copy draws a tag of its own
}

TEST(ScriptableTest, CopyTakesNameAndParentButNotCountOrTag)
{
    QObject parent;
    Probe::ptr_t src(new Probe());
    src->setParent(&parent);
    src->setObjectName(QStringLiteral("source"));
    src->value = 5;
    Probe::ptr_t keep = src; // count 2

    std::unique_ptr<Probe> clone(src->Clone());
    EXPECT_EQ(clone->parent(), &parent);
    EXPECT_EQ(clone->objectName(), QStringLiteral("source"));
    EXPECT_EQ(clone->RefCount(), 0);
    EXPECT_NE(clone->Tag(), src->Tag());
    EXPECT_EQ(clone->value, 5);
    EXPECT_EQ(src.RefCount(), 2);
    // Lifetime is the holders' business: let go of the Qt parent before
    // the holders delete the objects.
    clone->setParent(nullptr);
    src->setParent(nullptr);
}

TEST(ScriptableTest, FreshObjectHasNoParentAndCountZero)
{
    Probe p;
    EXPECT_EQ(p.parent(), nullptr);
    EXPECT_EQ(p.RefCount(), 0);
}

TEST(ScriptableTest, MetaCastFindsTheBaseParts)
{
    Probe p;
    QObject* o = &p;
    EXPECT_EQ(o->qt_metacast("Tagged"), static_cast<void*>(static_cast<Zorpa::Tagged*>(&p)));
    EXPECT_EQ(o->qt_metacast("RefCounted<LockingStrategy>"),
              static_cast<void*>(static_cast<Zorpa::RefCounted<Zorpa::MultiThreadedLocks>*>(&p)));
    EXPECT_EQ(o->qt_metacast("Zorpa::Document::Scriptable"), static_cast<void*>(&p));
    EXPECT_EQ(o->qt_metacast("QObject"), static_cast<void*>(o));
    EXPECT_EQ(o->qt_metacast("Something"), nullptr);
    EXPECT_STREQ(p.metaObject()->className(), "Zorpa::Document::Scriptable");
}

TEST(ScriptableTest, BaseHasNoPanelAndNoParameters)
{
    Probe p;
    EXPECT_EQ(p.CreateUI(UIContext{}), nullptr);
    EXPECT_FALSE(p.eventFilter(nullptr, nullptr));
}

TEST(ScriptableTest, DetachCopiesOnlyWhenShared)
{
    Probe::ptr_t null;
    null.Detach();
    EXPECT_FALSE(null);

    const int before = Probe::clones;
    Probe::ptr_t only(new Probe());
    Probe* original = only.get();
    only.Detach();
    EXPECT_EQ(only.get(), original);
    EXPECT_EQ(Probe::clones, before);

    Probe::ptr_t other = only;
    only->value = 3;
    only.Detach();
    EXPECT_EQ(Probe::clones, before + 1);
    EXPECT_NE(only.get(), original);
    EXPECT_EQ(only.RefCount(), 1);
    EXPECT_EQ(other.get(), original);
    EXPECT_EQ(other.RefCount(), 1);
    only->value = 9;
    EXPECT_EQ(other->value, 3);
}

TEST(ScriptableTest, DetachThroughABaseHolderKeepsTheKind)
{
    ScriptablePtr<Scriptable> a(new DerivedProbe());
    ScriptablePtr<Scriptable> b = a;
    a.Detach();
    ASSERT_NE(a.get(), b.get());
    auto* d = dynamic_cast<DerivedProbe*>(a.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->extra, 7);
}

TEST(ScriptableTest, LastHolderDeletesTheObject)
{
    QPointer<Probe> watch;
    {
        Probe::ptr_t a(new Probe());
        watch = a.get();
        Probe::ptr_t b = a;
        a = b; // self-assignment through another holder keeps it alive
        a = a;
        EXPECT_FALSE(watch.isNull());
    }
    EXPECT_TRUE(watch.isNull());
}
