// Layer tree: visitor walk orders and the tree-query visitors, look-ups by
// id, and the copy-on-write edit discipline checked by object identity.
#include "document/LayerGroup.h"
#include "document/LayerVisitor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Zorpa::Document;

namespace {

// The raw pointer serves for set-up; the returned ptr_t takes ownership of the layer.
Layer::ptr_t Raster(uint32_t id, const char* name, uint32_t locks = 0)
{
    auto* l = new RasterLayer;
    l->SetId(id);
    l->SetName(name);
    l->SetLocks(locks);
    return Layer::ptr_t(l);
}

// The children come by value and are moved into the group, so trees can be written as nested
// calls. Holders a test keeps elsewhere still point to the same child objects.
Layer::ptr_t Group(uint32_t id, const char* name, std::vector<Layer::ptr_t> children, uint32_t locks = 0)
{
    auto* g = new LayerGroup;
    g->SetId(id);
    g->SetName(name);
    g->SetLocks(locks);
    g->ChildrenForWrite() = std::move(children);
    return Layer::ptr_t(g);
}

// root -> [A(1), G(2) -> [B(3), C(4)], D(5)]
Layer::ptr_t SampleTree()
{
    // The root has id 0, which look-ups do not match and the id list leaves out. Its lock value
    // 0x40 is there so that a lock wrongly inherited from the root would show up in
    // CalcTotalLocks.
    return Group(0, "root",
                 {Raster(1, "A", kLockPosition),
                  Group(2, "G", {Raster(3, "B"), Raster(4, "C", kLockTransparency)}, kLockPixels), Raster(5, "D")},
                 0x40);
}

// Keeps two logs: order takes a name for each VisitLayer call, calls takes the enter and leave
// events. The overrides pass on to the base class so that its own group handling still runs, as
// the expected orders contain groups as well as plain layers.
class Recorder : public LayerVisitor
{
public:
    Recorder(bool onEntry, bool fwd, const char* stopAt = nullptr) : LayerVisitor(onEntry, fwd), stopAt(stopAt) {}
    void EnterGroup(LayerGroup* g) override
    {
        calls.push_back("enter " + g->Name().toStdString());
        LayerVisitor::EnterGroup(g);
    }
    void LeaveGroup(LayerGroup* g) override
    {
        calls.push_back("leave " + g->Name().toStdString());
        LayerVisitor::LeaveGroup(g);
    }
    void VisitLayer(Layer* l) override
    {
        order.push_back(l->Name().toStdString());
        // The name is logged before the flag is set, so the layer that stops the walk is itself in
        // the order. A null stopAt means the walk runs to its end.
        if (stopAt && l->Name() == stopAt)
            stop = true;
    }
    const char* stopAt;
    std::vector<std::string> order, calls;
};

using Names = std::vector<std::string>;

} // namespace

// The first flag puts a group before or after its children, the second turns the order of siblings
// round. With both false the walk takes D first, then C and B inside G, then G itself, A, and last
// the root.
TEST(LayerVisitor, WalkOrders)
{
    struct Case
    {
        bool onEntry, forward;
        Names expected;
    } cases[] = {
        {true, true, {"root", "A", "G", "B", "C", "D"}},
        {false, true, {"A", "B", "C", "G", "D", "root"}},
        {true, false, {"root", "D", "G", "C", "B", "A"}},
        {false, false, {"D", "C", "B", "G", "A", "root"}},
    };
    Layer::ptr_t root = SampleTree();
    for (const Case& c : cases) {
        Recorder r(c.onEntry, c.forward);
        root->Accept(r);
        EXPECT_EQ(r.order, c.expected) << c.onEntry << c.forward;
    }
}

TEST(LayerVisitor, StopFlag)
{
    Layer::ptr_t root = SampleTree();
    Recorder pre(true, true);
    // A flag set before the walk suppresses everything, even entering the root, so both logs stay
    // empty.
    pre.stop = true;
    root->Accept(pre);
    EXPECT_TRUE(pre.order.empty());
    EXPECT_TRUE(pre.calls.empty());

    // Stopping at B: C and D are never visited, yet G and root are still left
    // (innermost first).
    Recorder r(false, true, "B");
    root->Accept(r);
    EXPECT_EQ(r.calls, (Names{"enter root", "enter G", "leave G", "leave root"}));
    // Groups are visited on leaving in this mode, so G and root are still logged after B although
    // the walk has stopped there.
    EXPECT_EQ(r.order, (Names{"A", "B", "G", "root"}));
}

TEST(LayerVisitor, EveryKindReachesVisitLayerOnce)
{
    Layer::ptr_t root = SampleTree();
    FnMakeLayerId ids;
    root->Accept(ids);
    EXPECT_EQ(ids.ids, (std::vector<uint32_t>{1, 2, 3, 4, 5})); // root (0) left out
}

// A parent id of 0 is ambiguous: it is the answer for A and G, whose parent is the root, and also
// for the unknown id 99. The stop flag tells the two apart. Parents are listed innermost first, so
// C gives G, then root.
TEST(LayerVisitor, FindParentAndParents)
{
    Layer::ptr_t root = SampleTree();
    struct Case
    {
        uint32_t target;
        bool found;
        uint32_t parent;
        Names parents;
    } cases[] = {
        {4, true, 2, {"G", "root"}}, // C
        {1, true, 0, {"root"}},      // A
        {2, true, 0, {"root"}},      // G itself: found on leave, after its children
        {99, false, 0, {}},
    };
    for (const Case& c : cases) {
        // Each target needs a fresh visitor, since a stop flag left from an earlier walk would end
        // the next one before it starts.
        Helpers::FindParentVisitor fp(c.target);
        root->Accept(fp);
        EXPECT_EQ(fp.stop, c.found) << c.target;
        EXPECT_EQ(fp.parentId, c.parent) << c.target;

        Helpers::GetParentsToLayerVisitor gp(c.target);
        root->Accept(gp);
        Names got;
        for (LayerGroup* g : gp.groups)
            got.push_back(g->Name().toStdString());
        EXPECT_EQ(got, c.parents) << c.target;
    }
}

// Own and inherited locks are kept apart. B has no locks but inherits those of G, while A inherits
// nothing although the root carries a lock. As zero locks are a valid result, the stop flag is
// what shows whether the target was found.
TEST(LayerVisitor, CalcTotalLocks)
{
    Layer::ptr_t root = SampleTree();
    struct Case
    {
        uint32_t target;
        bool found;
        int32_t own, inherited;
    } cases[] = {
        {4, true, kLockTransparency, kLockPixels}, // C: own 4, G's 2; the root's 0x40 is not inherited
        {3, true, 0, kLockPixels},                 // B
        {2, true, kLockPixels, 0},                 // G: its own locks, not those of its children
        {1, true, kLockPosition, 0},
        {99, false, 0, 0},
    };
    for (const Case& c : cases) {
        Helpers::CalcTotalLocks v(c.target);
        root->Accept(v);
        EXPECT_EQ(v.stop, c.found) << c.target;
        EXPECT_EQ(v.ownLocks, c.own) << c.target;
        EXPECT_EQ(v.inheritedLocks, c.inherited) << c.target;
    }
}

TEST(LayerGroup, FindLayer)
{
    Layer::ptr_t root = SampleTree();
    EXPECT_FALSE(root->FindLayer(0)); // the root's own id never matches
    EXPECT_FALSE(root->FindLayer(42));
    EXPECT_EQ(root->FindLayer(4)->Name(), "C");
    EXPECT_EQ(root->FindLayer(2)->Name(), "G");
    EXPECT_FALSE(root->FindLayer(4)->FindLayer(4)); // raster layers hold nothing below
}

TEST(LayerGroup, FindLayerForWriteClonesExactlyThePath)
{
    // root -> [S(10) -> [x(11)], G1(1) -> [G2(2) -> [L(3)], y(4)]]
    Layer::ptr_t committed =
        Group(0, "root",
              {Group(10, "S", {Raster(11, "x")}), Group(1, "G1", {Group(2, "G2", {Raster(3, "L")}), Raster(4, "y")})});
    // These addresses are compared after the edit. They stay meaningful because committed keeps
    // the original objects alive, so no clone can be given the same address.
    auto* root0 = static_cast<LayerGroup*>(committed.get());
    Layer* s0 = root0->Children()[0].get();
    Layer* g10 = root0->Children()[1].get();
    Layer* g20 = committed->FindLayer(2).get();
    Layer* l0 = committed->FindLayer(3).get();
    Layer* y0 = committed->FindLayer(4).get();

    Layer::ptr_t working = committed;
    // Both holders share one root here. Detaching gives working a root of its own first, because
    // the look-up for writing is called on that object and replaces children inside it.
    working.Detach();
    ASSERT_NE(working.get(), committed.get());

    // The result is a reference to the holder inside the parent group, not a copy of it. Detaching
    // through it therefore puts the private layer into the working tree.
    Layer::ptr_t& holder = working->FindLayerForWrite(3);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder.get(), l0); // the layer itself is the caller's to detach
    auto* root1 = static_cast<LayerGroup*>(working.get());
    EXPECT_EQ(root1->Children()[0].get(), s0); // not on the path: still shared
    // G1 and G2 lie on the way to L, so both are replaced by clones, while S and y beside them
    // stay shared.
    EXPECT_NE(root1->Children()[1].get(), g10);
    EXPECT_NE(working->FindLayer(2).get(), g20);
    EXPECT_EQ(working->FindLayer(4).get(), y0);

    // Without this step the new name would be written to l0, which the committed tree also holds.
    holder.Detach();
    holder->SetName("edited");
    EXPECT_EQ(working->FindLayer(3)->Name(), "edited");

    // The committed tree is unchanged, object by object.
    EXPECT_EQ(root0->Children()[1].get(), g10);
    EXPECT_EQ(committed->FindLayer(2).get(), g20);
    EXPECT_EQ(committed->FindLayer(3).get(), l0);
    EXPECT_EQ(l0->Name(), "L");

    // A second look-up for writing on the now private path clones nothing.
    Layer* g1Private = root1->Children()[1].get();
    Layer* g2Private = working->FindLayer(2).get();
    working->FindLayerForWrite(3);
    EXPECT_EQ(root1->Children()[1].get(), g1Private);
    EXPECT_EQ(working->FindLayer(2).get(), g2Private);

    EXPECT_FALSE(working->FindLayerForWrite(0));
    EXPECT_FALSE(working->FindLayerForWrite(77));
}

// The second argument is a sibling id, the third the side: 1 before it, 2 after it. The list grows
// as a; b a; b a c; b d a c; e b d a c.
TEST(LayerGroup, InsertChild)
{
    auto* g = new LayerGroup;
    Layer::ptr_t holder(g);
    g->InsertChild(Raster(1, "a"), 0, 0);
    g->InsertChild(Raster(2, "b"), 0, 0);  // sibling 0: front
    g->InsertChild(Raster(3, "c"), 1, 2);  // after a
    g->InsertChild(Raster(4, "d"), 1, 1);  // before a
    g->InsertChild(Raster(5, "e"), 99, 2); // unknown sibling: front
    Names got;
    for (const auto& c : g->Children())
        got.push_back(c->Name().toStdString());
    EXPECT_EQ(got, (Names{"e", "b", "d", "a", "c"}));
}

TEST(LayerGroup, KindsAndVisibility)
{
    Layer::ptr_t root = SampleTree();
    auto* g = static_cast<LayerGroup*>(root->FindLayer(2).get());
    EXPECT_EQ(g->LayerType(), 0);
    EXPECT_EQ(g->objectName(), "LayerGroup");
    // Starts at a value other than the expected one, so a call that left it alone would fail the
    // check.
    uint32_t flags = 99;
    root->FindLayer(3)->ContentFlags(flags);
    EXPECT_EQ(flags, 0xBu);
    EXPECT_EQ(root->FindLayer(3)->objectName(), "RasterLayer");

    // A new layer blends nothing until validated.
    EXPECT_FALSE(g->IsEffectivelyVisible());
    // The group and its children all get blend channels, so that the later change of visibility is
    // the one thing that can hide the group.
    g->SetBlendChannels(Zorpa::DataStorage::kMaskRGB);
    for (const auto& c : g->Children())
        c->SetBlendChannels(Zorpa::DataStorage::kMaskRGB);
    EXPECT_TRUE(g->IsEffectivelyVisible());
    for (const auto& c : g->Children())
        c->SetVisible(false);
    EXPECT_FALSE(g->IsEffectivelyVisible()); // all children hidden
    // Hiding the children changes the effective visibility of the group, not its own flag.
    EXPECT_TRUE(g->IsVisible());
}

TEST(LayerGroup, CloneIsShallow)
{
    Layer::ptr_t root = SampleTree();
    Layer::ptr_t copy(static_cast<Layer*>(root->Clone()));
    auto* a = static_cast<LayerGroup*>(root.get());
    auto* b = static_cast<LayerGroup*>(copy.get());
    ASSERT_EQ(a->Children().size(), b->Children().size());
    for (size_t i = 0; i < a->Children().size(); ++i)
        EXPECT_EQ(a->Children()[i].get(), b->Children()[i].get());
    // The clone gets a tag of its own, while plain properties such as the locks are copied.
    EXPECT_NE(copy->Tag(), root->Tag());
    EXPECT_EQ(copy->Locks(), root->Locks());
}
