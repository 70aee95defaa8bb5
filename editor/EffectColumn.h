// The parameter column of the editor window: a scroll area holding a tab
// widget (the effect's tab and the signature's) whose first tab holds the
// stack of effect pages. A stack or a tab widget is as tall as its tallest
// page, so the column of a short page scrolled on past its last control into
// empty space; and the column kept the scroll position of the page shown
// before.
//
// FollowEffectPages holds the stack and the tab widget to the height their
// current page needs, as that page changes or is laid out again, and opens
// each effect page at the column's top.
#pragma once

class QScrollArea;
class QStackedWidget;
class QTabWidget;

namespace Zorpa::Editor {

// From now on, and for the current pages at once. tabs (the tab widget
// around the stack) and area may be null; without a stack nothing happens.
void FollowEffectPages(QStackedWidget* stack, QTabWidget* tabs, QScrollArea* area);

} // namespace Zorpa::Editor
