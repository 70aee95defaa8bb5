// A recording stand-in for the image window a workspace binds.
#pragma once

#include "document/WorkSpace.h"

#include <map>
#include <vector>

namespace WorkSpaceTest {

// Holds everything the workspace sends in public members, so that a test can read it afterwards,
// and answers the workspace's questions from the same members, so that a test can set the answers
// beforehand. Several setters also raise a call counter, which shows repeated calls that leave the
// value unchanged. Sources other than the base image live in a map from the moment they are
// connected, whereas the base has its own visibility and channel fields.
class FakeView : public Zorpa::Document::WorkSpaceView
{
public:
    void SetGuidesResolution(double x, double y) override
    {
        resolution = QPointF(x, y);
        ++resolutionCalls;
    }
    QPointF GuidesResolution() const override { return resolution; }
    // Leaves guideCalls alone, so that counter stands for SetGuides only.
    void ClearGuideDecorations() override { guides.clear(); }
    void SetGuides(const std::vector<Zorpa::Document::GuideLine>& g) override
    {
        guides = g;
        ++guideCalls;
    }
    std::vector<Zorpa::Document::GuideLine> Guides() const override { return guides; }
    bool GuidesLocked() const override { return locked; }
    void SetGuidesLocked(bool on) override { locked = on; }
    void SetSnapRectangles(const std::vector<QRectF>& r) override
    {
        snap = r;
        ++snapCalls;
    }
    // After an empty list this is false, although snapCalls has gone up.
    bool HasSnapRectangles() const override { return !snap.empty(); }
    QSize BaseImageSize() const override { return baseSize; }
    Zorpa::ProjectiveMatrix ImageToView() const override { return toView; }
    void SetActiveTool(Zorpa::Document::WorkSpaceViewPart* p) override { activeTool = p; }
    void SetDefaultTool(Zorpa::Document::WorkSpaceViewPart* p) override { defaultTool = p; }
    void RemoveTools() override
    {
        activeTool = nullptr;
        defaultTool = nullptr;
        ++removeCalls;
    }

    // Viewport items: the base image counts as connected.
    struct Item
    {
        int layer = 0;
        float opacity = 1;
        bool visible = true;
        int channels = -1;
    };
    bool IsSourceConnected(const Zorpa::DataStorage::DataPyramid* p) const override
    {
        // The null test comes first because base is null by default, and a null source would
        // otherwise match it.
        return p && (p == base || items.count(p));
    }
    void ConnectSource(Zorpa::DataStorage::DataPyramid* p, int layer, float opacity) override
    {
        // Connecting a source again replaces its item, which also puts visibility and channels
        // back to their defaults.
        items[p] = Item{layer, opacity, true, -1};
        ++connectCalls;
    }
    void SetSourceLayer(Zorpa::DataStorage::DataPyramid* p, int layer) override
    {
        // Indexing the map would create an entry for an unknown source and make it look connected,
        // hence the count before it. A layer change for the base is dropped unless it was
        // connected too.
        if (items.count(p))
            items[p].layer = layer;
    }
    void SetSourceVisible(Zorpa::DataStorage::DataPyramid* p, bool visible) override
    {
        if (p == base)
            baseVisible = visible;
        else if (items.count(p))
            items[p].visible = visible;
    }
    void SetSourceChannels(Zorpa::DataStorage::DataPyramid* p, int mask) override
    {
        if (p == base)
            baseChannels = mask;
        else if (items.count(p))
            items[p].channels = mask;
    }
    QColor BackgroundColor() const override { return background; }
    void SetBackgroundColor(const QColor& c) override
    {
        background = c;
        // Counts calls made while signals aren't blocked, even if the colour is the same as
        // before.
        unblockedColourChanges += blocked ? 0 : 1;
    }
    Zorpa::Document::ViewCheckerboard Checkerboard() const override { return checker; }
    void SetCheckerboard(const Zorpa::Document::ViewCheckerboard& c) override
    {
        checker = c;
        unblockedColourChanges += blocked ? 0 : 1;
    }
    bool BlockViewportSignals(bool b) override
    {
        // Returns the earlier state, as QObject::blockSignals does, so nested callers can restore
        // what they found.
        const bool was = blocked;
        blocked = b;
        return was;
    }
    void PathOverlayChanged() override { ++overlayChanges; }

    // Set by the test and not owned; it is only compared, never followed.
    const Zorpa::DataStorage::DataPyramid* base = nullptr;
    bool baseVisible = false;
    int baseChannels = -1;
    std::map<const Zorpa::DataStorage::DataPyramid*, Item> items;
    int connectCalls = 0;
    QColor background{Qt::gray};
    Zorpa::Document::ViewCheckerboard checker{QColor(Qt::white), QColor(Qt::lightGray), 8};
    bool blocked = false;
    int unblockedColourChanges = 0;
    int overlayChanges = 0;
    QPointF resolution;
    int resolutionCalls = 0;
    std::vector<Zorpa::Document::GuideLine> guides;
    int guideCalls = 0;
    bool locked = false;
    std::vector<QRectF> snap;
    int snapCalls = 0;
    // A test assigns an empty QSize to act as a window without a base image.
    QSize baseSize{800, 600};
    Zorpa::ProjectiveMatrix toView;
    Zorpa::Document::WorkSpaceViewPart* activeTool = nullptr;
    Zorpa::Document::WorkSpaceViewPart* defaultTool = nullptr;
    int removeCalls = 0;
};

} // namespace WorkSpaceTest
