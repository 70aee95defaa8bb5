// A recording stand-in for the image window a workspace binds.
#pragma once

#include "document/WorkSpace.h"

#include <vector>

namespace WorkSpaceTest {

class FakeView : public Zorpa::Document::WorkSpaceView
{
public:
    void SetGuidesResolution(double x, double y) override
    {
        resolution = QPointF(x, y);
        ++resolutionCalls;
    }
    QPointF GuidesResolution() const override { return resolution; }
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

    QPointF resolution;
    int resolutionCalls = 0;
    std::vector<Zorpa::Document::GuideLine> guides;
    int guideCalls = 0;
    bool locked = false;
    std::vector<QRectF> snap;
    int snapCalls = 0;
    QSize baseSize{800, 600};
    Zorpa::ProjectiveMatrix toView;
    Zorpa::Document::WorkSpaceViewPart* activeTool = nullptr;
    Zorpa::Document::WorkSpaceViewPart* defaultTool = nullptr;
    int removeCalls = 0;
};

} // namespace WorkSpaceTest
