// The guides model of one image window: the guide lines and their snapping
// (GuideSet), the ruler origin and resolution, the ruler style and units,
// the lock, the guide colour, the guide tool the rulers start, and the
// lazily made mouse information panel.
//
// The model reads the view it snaps and draws in through a view source (the
// window's first viewport); the window installs it. Changes that the rulers
// or the drawn guides must follow are announced through the repaint hooks,
// which the rulers and the window's decorations connect to.
#pragma once

#include "dataview/Guides.h"

#include <QColor>
#include <QPoint>
#include <QPointer>

#include <functional>

class QWidget;

namespace Zorpa::DataView {

class MouseInfoPanel;
class GuideTool;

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
    // window: the image window (parent of the panel and the rulers).
    explicit Guidelines(QWidget* window);
    ~Guidelines() override;

    QWidget* Window() const { return window_; }

    // --- the view the model works in
    using ViewSource = std::function<SnapView()>;
    // Image size, zoom and selection of the window's first viewport.
    void SetViewSource(ViewSource source) { viewSource_ = std::move(source); }
    SnapView CurrentView() const { return viewSource_ ? viewSource_() : SnapView(); }

    // --- hooks (any may be empty)
    // Rulers and corner widget must repaint; the bool asks the rulers to
    // redraw their scale.
    std::function<void(bool)> onRulersChanged;
    // The drawn guide lines must be rebuilt for the current view.
    std::function<void()> onGuidesChanged;
    // The guides layer was shown or hidden.
    std::function<void(bool)> onGuidesShown;
    // The rulers were shown or hidden (the window lays out again).
    std::function<void(bool)> onRulersShown;

    // --- guides
    void SetGuides(const GuideList& guides) override;
    void SetGuideLinesEnabled(bool enabled) override;
    // Drops the cached visible rectangle when asked, then rebuilds the drawn
    // guide lines.
    void Reset(bool dropRectangle);
    bool IsGuidesShown() const { return guidesShown_; }
    void SetGuidesShown(bool shown);
    bool IsLocked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }
    // Unlocked: true. Locked: a critical message "Guidelines is locked" on
    // parent (the window when null) and false.
    bool CheckLocked(QWidget* parent) const;
    QColor GuideColor() const { return guideColor_; }
    int GuideStipple() const { return guideStipple_; }
    void SetGuideStyle(const QColor& color, int stipple)
    {
        guideColor_ = color;
        guideStipple_ = stipple;
    }
    // One guide of the document's text form; see ParseGuide.
    static bool ParseGuideText(const QString& text, Guideline& g) { return ParseGuide(text, g); }

    // --- the guide tool the rulers start
    void SetGuideTool(GuideTool* tool) { guideTool_ = tool; }
    // The guide tool while the guides are shown and the tool is editable.
    GuideTool* GetGuideTool() const;
    GuideTool* GuideToolLink() const { return guideTool_; }
    // 1 while a drag from the vertical ruler creates a vertical guide.
    int NewGuideVertical() const { return newGuideVertical_; }
    void SetNewGuideVertical(int vertical) { newGuideVertical_ = vertical; }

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
    QPoint CursorPos() const { return cursorPos_; }
    void SetCursorPos(const QPoint& global);
    void Refresh(bool rulers, bool guides);

    // --- the information panel
    MouseInfoPanel* GetMouseInfoPanel(bool create);

private:
    QWidget* window_;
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
};

} // namespace Zorpa::DataView
