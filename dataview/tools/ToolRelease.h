// Lets a view tool that is destroyed while still attached leave its window
// cleanly: the window drops it as its current or temporary tool (which
// detaches it), so no dangling link to the tool remains.
#pragma once

#include "dataview/AbstractTool.h"
#include "dataview/ImageWindow.h"

namespace Zorpa::DataView {

inline void ReleaseFromWindow(AbstractTool* tool)
{
    ImageWindow* w = tool->GetWindow();
    if (!w)
        return;
    if (w->GetTool() == tool)
        w->SetTool(nullptr);
    else if (w->GetTemporaryTool() == tool)
        w->BeginTemporaryTool(nullptr);
    if (tool->GetWindow())
        tool->Detach();
}

} // namespace Zorpa::DataView
