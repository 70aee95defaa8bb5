// The interface scale: limits, the automatic scale, installing a style with
// a scale, and rescaling widget trees from their design values.
//
// Widgets are designed at scale 1. The first scaling with a factor other
// than 1 stores an object's design sizes, margins and spacings in dynamic
// properties ("MinSizeScaled", "MarginsScaled", ...); every later scaling
// starts again from them, so scaling never compounds. "IgnoreScale" on an
// object leaves its own values alone (its children are still scaled).
#pragma once

#include <QStyle>

#include <QRect>
#include <QSize>
#include <QRegion>

class QComboBox;
class QFrame;
class QLayout;
class QObject;
class QWidget;

namespace Zorpa::Style {

// Rounds c to quarters (c <= 2) or halves (c > 2), half away from zero.
double RoundUiScale(double c);
// min(H / 500, W / 900) of the primary screen's virtual desktop, in 1..3, rounded.
double MaxUiScale();
// The same for a desktop of the given size.
double MaxUiScaleForDesktop(const QSize& desktop);
// int(dpi) / 96, at least 1, at most maxScale, rounded.
double AutomaticUiScale(double dpi, double maxScale);
// Logical DPI / 96, at least 1, at most MaxUiScale, rounded. The DPI is read
// once per process; later calls only clamp again.
double DefaultUiScale();
// A stored "UIScale" as a scale: a finite number above 0 is kept, anything
// else (0, negative, NaN, infinite, not a number) gives 0 = automatic.
double SanitizeUiScale(double stored);
// The scale of the application style when it is a ZorpaStyle, else 1.
double CurrentStyleScale();

// Changes the scale of the installed style in place (0 = automatic, at most
// MaxUiScale): widgets are unpolished, the scale set, widgets polished again
// and every top-level tree rescaled; the application is told the scale.
void ApplyUiScale(double scale);
// The Preferences' scale choice: "Auto", a separator, 100% ... up to MaxUiScale.
void FillScaleChoices(QComboBox* combo);

// Minimum and maximum sizes of the widget (and its layouts; child widgets
// with recurse) scaled from their design values.
void ScaleWidget(QWidget* widget, double scale, bool recurse);
// ScaleWidget with CurrentStyleScale; nothing when the style is not ours.
void ScaleWidgetToStyle(QWidget* widget, bool recurse);
// Margins, spacings and grid row/column minimums from their design values.
void ScaleLayout(QLayout* layout, double scale);
// Sets target's minimum width to a pixel metric of asker's style, which is
// already at the style's scale, and records the metric's design value (its
// answer at scale 1) as target's design width, so a later ScaleWidget pass
// gives the metric at that pass's scale instead of scaling it a second time.
void SetMinimumWidthFromMetric(QWidget* target, const QWidget* asker, QStyle::PixelMetric metric);
// The application font's pixel size from the owner's "FontSizeScaled" (12).
void ApplyScaledFontSize(QObject* owner);

// "IgnoreScale" set (on) or removed (off) on the object and, with recurse,
// every child widget and layout, depth first.
void SetIgnoreScale(QObject* object, bool on, bool recurse);

// mode 1: "FakeDisabled" and a palette whose disabled group shows the active
// colours (a disabled panel keeps the enabled look); mode -1: both removed;
// other modes: nothing.
void SetFakeDisabled(QWidget* widget, int mode, bool recurse);
// Whether the styles draw this disabled widget as enabled.
bool IsFakeDisabled(const QWidget* widget);

// Makes Qt recompute sizes after scaled values changed.
void RefreshWidgetGeometry(QWidget* widget);
void InvalidateLayoutTree(QLayout* layout);

// The mask of a window with corners rounded by 8 x scale; empty for an
// invalid rectangle.
QRegion RoundedWindowMask(const QRect& rect);
// A separator frame as a plain one-pixel line.
void ApplyFrameShape(QFrame* frame, bool ignoreScale);

} // namespace Zorpa::Style
