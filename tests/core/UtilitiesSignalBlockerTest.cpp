// Guards that block the signals of objects while they are filled.
#include "core/SignalBlocker.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zorpa;

namespace {
// Counts objectNameChanged emissions.
struct Probe
{
    QObject object;
    int emitted = 0;
    Probe()
    {
        QObject::connect(&object, &QObject::objectNameChanged, [this] { ++emitted; });
    }
    // Qt emits objectNameChanged only when the name really changes, so each call makes the name
    // one character longer.
    void Poke() { object.setObjectName(object.objectName() + QLatin1Char('x')); }
};
} // namespace

TEST(SignalBlocker, BlocksForTheLifeOfTheList)
{
    Probe a, b;
    {
        // The null pointer and the second mention of a are dropped, so four arguments give two
        // entries.
        SignalBlockerList list = BlockSignalsList({&a.object, &b.object, nullptr, &a.object});
        EXPECT_EQ(list.size(), 2);
        a.Poke();
        b.Poke();
        EXPECT_EQ(a.emitted + b.emitted, 0);
    }
    a.Poke();
    b.Poke();
    // A count of 1 shows that the emission made while blocked was discarded, not delivered later.
    EXPECT_EQ(a.emitted, 1);
    EXPECT_EQ(b.emitted, 1);
}

TEST(SignalBlocker, AlreadyBlockedObjectsStayBlocked)
{
    Probe a;
    a.object.blockSignals(true);
    {
        SignalBlockerList list = BlockSignals(&a.object);
        // The list holds nothing it did not block itself, so its end leaves the earlier block in
        // place.
        EXPECT_TRUE(list.isEmpty());
    }
    EXPECT_TRUE(a.object.signalsBlocked());
}

TEST(SignalBlocker, DestroyedObjectsAreSkipped)
{
    Probe kept;
    auto gone = std::make_unique<QObject>();
    SignalBlockerList list = BlockSignalsList(QList<QObject*>{gone.get(), &kept.object});
    EXPECT_EQ(list.size(), 2);
    gone.reset();
    list.Release(); // must not touch the destroyed object
    EXPECT_FALSE(kept.object.signalsBlocked());
    EXPECT_TRUE(list.isEmpty());
}

TEST(SignalBlocker, MovingTheListDoesNotUnblockEarly)
{
    Probe a;
    SignalBlockerList outer;
    {
        SignalBlockerList inner = BlockSignals(&a.object);
        // inner is destroyed at the closing brace. Had it kept its entry after the move, the
        // object would be unblocked there.
        outer = std::move(inner);
    }
    EXPECT_TRUE(a.object.signalsBlocked());
    SignalBlockerList moved(std::move(outer));
    EXPECT_TRUE(a.object.signalsBlocked());
    moved.Release();
    EXPECT_FALSE(a.object.signalsBlocked());
    EXPECT_TRUE(BlockSignals(nullptr).isEmpty());
}
