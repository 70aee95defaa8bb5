// Property-panel base: the command gate, the command's settings group and
// the accept path's decision.
#include "document/PropertyPanel.h"

#include "core/Settings.h"
#include "document/Scriptable.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QMetaMethod>

using namespace Zorpa::Document;

namespace {

class ParamsOwner : public Scriptable
{
public:
    ParamsOwner* Clone() const override { return new ParamsOwner(*this); }
    void SaveParams(Zorpa::SettingsGroupRW& group) const override
    {
        ++saves;
        for (auto it = params.begin(); it != params.end(); ++it)
            group.setValue(it.key(), it.value());
    }
    QMap<QString, QVariant> params;
    // Mutable because SaveParams is const and still has to count.
    mutable int saves = 0;
};

// What one WriteCommand emission carried, copied during the emission.
struct Received
{
    int count = 0;
    QByteArray tag;
    // Kept apart because a QByteArray built from a null pointer compares equal to an empty one, so
    // the tag alone could not tell null from "".
    bool tagNull = false;
    WorkSpace* ws = nullptr;
    QString groupName;
    QMap<QString, QVariant> values;
};

// Records the emissions of the three-argument signal in got, which is captured by reference and
// must outlive the last emission. The direct connection runs the lambda inside the emission, so
// the results are complete when SendCommand returns and the parameter group is read while the
// sender still provides it.
void listen(BaseAutomationUI& panel, Received& got)
{
    QObject::connect(
        &panel, qOverload<const char*, WorkSpace*, Zorpa::SettingsGroupRO*>(&BaseAutomationUI::WriteCommand), &panel,
        [&got](const char* tag, WorkSpace* ws, Zorpa::SettingsGroupRO* params) {
            ++got.count;
            got.tagNull = tag == nullptr;
            got.tag = tag;
            got.ws = ws;
            if (params) {
                got.groupName = params->name();
                for (const QString& k : params->allKeys())
                    got.values.insert(k, params->value(k));
            }
        },
        Qt::DirectConnection);
}

WorkSpace* fakeWorkSpace()
{
    // Only passed through, never dereferenced.
    return reinterpret_cast<WorkSpace*>(0x1000);
}

} // namespace

TEST(PropertyPanelTest, DisabledOutputSendsNothing)
{
    BaseAutomationUI panel(nullptr);
    // Output is off on a new panel, so the other tests switch it on first.
    EXPECT_FALSE(panel.CommandOutputEnabled());
    ParamsOwner owner;
    owner.params.insert("opacity", 50);
    Received got;
    listen(panel, got);
    panel.SendCommand(&owner, "SetLayerEffectParams", fakeWorkSpace());
    EXPECT_EQ(got.count, 0);
    // The gate comes before the owner is asked for its parameters: a disabled panel does not even
    // call SaveParams.
    EXPECT_EQ(owner.saves, 0);
}

TEST(PropertyPanelTest, CommandCarriesExactlyTheOwnersParameters)
{
    BaseAutomationUI panel(nullptr);
    panel.SetCommandOutputEnabled(true);
    ParamsOwner owner;
    owner.params.insert("opacity", 50);
    owner.params.insert("mode", QStringLiteral("multiply"));
    Received got;
    listen(panel, got);
    panel.SendCommand(&owner, "SetAdjustLayerParams", fakeWorkSpace());
    ASSERT_EQ(got.count, 1);
    EXPECT_EQ(owner.saves, 1);
    EXPECT_EQ(got.tag, QByteArray("SetAdjustLayerParams"));
    EXPECT_EQ(got.ws, fakeWorkSpace());
    // The group is named after the command tag. Comparing the whole map below catches extra keys
    // as well as lost ones.
    EXPECT_EQ(got.groupName, QStringLiteral("SetAdjustLayerParams"));
    EXPECT_EQ(got.values, owner.params);
}

TEST(PropertyPanelTest, EmptyOwnerAndNullTag)
{
    BaseAutomationUI panel(nullptr);
    panel.SetCommandOutputEnabled(true);
    ParamsOwner owner;
    Received got;
    listen(panel, got);
    // An owner without parameters still sends its command, with an empty group.
    panel.SendCommand(&owner, "SetLayerEffectParams", nullptr);
    ASSERT_EQ(got.count, 1);
    EXPECT_TRUE(got.values.isEmpty());

    Received nullTag;
    // A new panel for each case keeps its emission away from the earlier receivers.
    BaseAutomationUI panel2(nullptr);
    panel2.SetCommandOutputEnabled(true);
    listen(panel2, nullTag);
    owner.params.insert("k", 1);
    // A null tag is passed on as null and leaves the group name empty, yet the parameters are
    // still saved into the group.
    panel2.SendCommand(&owner, nullptr, nullptr);
    ASSERT_EQ(nullTag.count, 1);
    EXPECT_TRUE(nullTag.tagNull);
    EXPECT_TRUE(nullTag.groupName.isEmpty());
    EXPECT_EQ(nullTag.values.value("k").toInt(), 1);

    // No owner at all: an empty command rather than a crash.
    Received noOwner;
    BaseAutomationUI panel3(nullptr);
    panel3.SetCommandOutputEnabled(true);
    listen(panel3, noOwner);
    panel3.SendCommand(nullptr, "SetLayerEffectParams", nullptr);
    ASSERT_EQ(noOwner.count, 1);
    EXPECT_TRUE(noOwner.values.isEmpty());
}

TEST(PropertyPanelTest, AcceptPathDecision)
{
    struct Case
    {
        const char* name;
        bool accepted, hasEdited, differs;
        BaseAutomationUI::AcceptOutcome expected;
        int commands;
    };
    using O = BaseAutomationUI::AcceptOutcome;
    // ApplyPending needs all three conditions: accepted, an edited object present, and a
    // difference from the stored state. Each later row breaks exactly one of them and must revert
    // without sending a command.
    const Case cases[] = {
        {"accepted change", true, true, true, O::ApplyPending, 1},
        {"accepted, equal to stored", true, true, false, O::RevertToUndoPosition, 0},
        {"cancelled change", false, true, true, O::RevertToUndoPosition, 0},
        {"no edited object", true, false, true, O::RevertToUndoPosition, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseAutomationUI panel(nullptr);
        // With output enabled, a count of zero can only come from the decision and not from the
        // gate.
        panel.SetCommandOutputEnabled(true);
        Received got;
        listen(panel, got);
        ParamsOwner edited;
        // DecideAccept sends the command itself when it applies. The edited object has no
        // parameters, which is enough because an empty command is emitted too.
        const O outcome = panel.DecideAccept(c.accepted, c.hasEdited ? &edited : nullptr, c.differs,
                                             "SetLayerEffectParams", fakeWorkSpace());
        EXPECT_EQ(outcome, c.expected);
        EXPECT_EQ(got.count, c.commands);
    }
}

TEST(PropertyPanelTest, MetaObjectHasTheSignalPairAndTheSlot)
{
    const QMetaObject* mo = &BaseAutomationUI::staticMetaObject;
    EXPECT_STREQ(mo->className(), "Zorpa::Document::BaseAutomationUI");
    // Methods inherited from the base classes come first in the meta-object, so indices from this
    // offset on belong to the panel class. The moc layout puts signals before slots, which places
    // SendCommand third.
    const int off = mo->methodOffset();
    ASSERT_EQ(mo->methodCount() - off, 3);
    EXPECT_EQ(mo->method(off).methodType(), QMetaMethod::Signal);
    EXPECT_EQ(mo->method(off).parameterCount(), 3);
    EXPECT_EQ(mo->method(off + 1).methodType(), QMetaMethod::Signal);
    EXPECT_EQ(mo->method(off + 1).parameterCount(), 2);
    EXPECT_EQ(mo->method(off + 2).methodType(), QMetaMethod::Slot);
    EXPECT_EQ(mo->method(off + 2).name(), QByteArray("SendCommand"));
}
