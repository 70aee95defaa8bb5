// The guides model of one image window: the guide lines and their snapping
// (GuideSet), the ruler origin and resolution, the ruler style and units,
// the lock, the guide colour, the guide tool the rulers start, and the
// lazily made mouse information panel.
//
// One model belongs to each image window, which creates it and destroys it
// first. It draws the guides and the snap indicator as decorations of the
// window's first viewport and owns the two rulers and their corner widget,
// which it keeps along the top and left edges of the window's GPU widget. It
// reads the view it snaps and draws in from the window's first viewport; a
// model made for a plain widget (tests) reads a view source instead.
#pragma once

#include "dataview/Guides.h"

#include <QPointer>
#include <QVector>

#include <QColor>
#include <QPoint>

#include <functional>

#include <memory>

class QWidget;

namespace Zorpa::GPU {
class Decoration;
class FastViewport;
} // namespace Zorpa::GPU

namespace Zorpa::DataView {

class CornerWidget;
class GuideTool;
class ImageWindow;
class MouseInfoPanel;
class Ruler;

struct RulerStyle
{
    QColor background;
    QColor ticks;
    QColor marker;
    int units = 0; // 0 pixels, 1 inches, 2 mm, 3 cm, 4 points, 5 picas, 6 percent

    // The skin's colours 49, 50 and 51 (white, black and (136, 136, 136)
    // without a skin), units pixels.
    static RulerStyle Default();
    bool operator==(const RulerStyle& o) const
    {
        return background == o.background && ticks == o.ticks && marker == o.marker && units == o.units;
    }
    bool operator!=(const RulerStyle& o) const { return !(*this == o); }
};

class Guidelines : public GuideSet
{
public:
    // window: the image window (or a plain widget in tests): parent of the
    // panel and the rulers.
    explicit Guidelines(QWidget* window);
    ~Guidelines() override;

    QWidget* Window() const { return window_; }
    ImageWindow* GetImageWindow() const { return imageWindow_; }
    // The guides model of an image window.
    static Guidelines* Of(const ImageWindow* window);

    // --- the view the model works in
    using ViewSource = std::function<SnapView()>;
    // Replaces the view of the window's first viewport (tests).
    void SetViewSource(ViewSource source) { viewSource_ = std::move(source); }
    SnapView CurrentView() const;

    // --- guides
    void SetGuides(const GuideList& guides) override;
    void SetGuideLinesEnabled(bool enabled) override;
    // Drops the cached visible rectangle when asked, then rebuilds the drawn
    // guide lines.
    void Reset(bool dropRectangle);
    // Clips the guides to the first viewport's visible image and hands their
    // segments to the guides decoration.
    void BuildGuideLines();
    bool IsGuidesShown() const { return guidesShown_; }
    void SetGuidesShown(bool shown);
    bool IsLocked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }
    // Unlocked: true. Locked: a critical message "Guidelines is locked" on
    // parent (the window when null) and false.
    bool CheckLocked(QWidget* parent) const;
    QColor GuideColor() const { return guideColor_; }
    int GuideStipple() const { return guideStipple_; }
    void SetGuideStyle(const QColor& color, int stipple);
    // One guide of the document's text form; see ParseGuide.
    static bool ParseGuideText(const QString& text, Guideline& g) { return ParseGuide(text, g); }

    // --- the guide tool the rulers start
    void SetGuideTool(GuideTool* tool) { guideTool_ = tool; }
    // The guide tool while the guides are shown and the tool is editable:
    // the one set, else the model's own ruler-form tool (window models).
    GuideTool* GetGuideTool() const;
    GuideTool* GuideToolLink() const { return guideTool_; }
    // 1 while a drag from the vertical ruler creates a vertical guide.
    int NewGuideVertical() const { return newGuideVertical_; }
    void SetNewGuideVertical(int vertical) { newGuideVertical_ = vertical; }

    // --- snapping marks
    void ShowSnapIndicator(const SnapOutcome& outcome) override;
    void HideSnapIndicator() override;
    const GPU::Decoration* GuidesDecoration() const { return guidesDeco_.get(); }
    const GPU::Decoration* SnapIndicator() const { return snapDeco_.get(); }

    // --- rulers
    QPoint GetOrigin() const { return origin_; }
    void SetOrigin(int x, int y);
    void SetOrigin(const QPoint& p) { SetOrigin(p.x(), p.y()); }
    GuidePoint GetResolution() const { return resolution_; }
    void SetResolution(const GuidePoint& r);
    const RulerStyle& GetRulerStyle() const { return style_; }
    void SetRulerStyle(const RulerStyle& style);
    bool IsRulersShown() const { return rulersShown_; }
    void ShowRulers(bool shown);
    // The ruler thickness: trunc(13 x style scale).
    static int RulerThickness();
    // Places the rulers and the corner along the top and left of the GPU
    // widget (when shown) and redraws them.
    void LayoutRulers();
    QPoint CursorPos() const { return cursorPos_; }
    void SetCursorPos(const QPoint& global);
    void Refresh(bool rulers, bool guides);
    void RetranslateRulers();
    Ruler* HorizontalRuler() const;
    Ruler* VerticalRuler() const;
    CornerWidget* Corner() const;

    // --- the information panel
    MouseInfoPanel* GetMouseInfoPanel(bool create);

private:
    class Watcher;
    void repaintRulers(bool redraw);
    GPU::FastViewport* primary() const;

    QWidget* window_;
    ImageWindow* imageWindow_ = nullptr;
    ViewSource viewSource_;
    QPoint origin_{0, 0};
    GuidePoint resolution_{72, 72};
    GuideTool* guideTool_ = nullptr;
    int newGuideVertical_ = 0;
    bool guidesShown_ = false;
    bool rulersShown_ = false;
    bool locked_ = false;
    QColor guideColor_{0, 255, 255};
    int guideStipple_ = 0x1FFFF;
    RulerStyle style_;
    QPoint cursorPos_;
    QPointer<MouseInfoPanel> panel_;
    QPointer<Ruler> vRuler_;
    QPointer<Ruler> hRuler_;
    QPointer<CornerWidget> corner_;
    std::unique_ptr<GPU::Decoration> guidesDeco_;
    std::unique_ptr<GPU::Decoration> snapDeco_;
    std::unique_ptr<Watcher> watcher_;
    std::unique_ptr<GuideTool> ownRulerTool_;
    QVector<GuidePoint> points_;
};

} // namespace Zorpa::DataView
