// The style icon names of the editor window's buttons.
#pragma once

class QWidget;

namespace Zorpa::Editor {

// Gives the top panel, the tool panel and the frame pages' buttons of the
// editor window their style icon names and shapes (the style draws and
// reloads the pictures on a style or scale change). Buttons the form lacks
// are passed over.
void ApplyEditorStyleIcons(QWidget* window);

} // namespace Zorpa::Editor
