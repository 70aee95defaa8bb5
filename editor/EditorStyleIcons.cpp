// The editor window's buttons and their style icons, in the order they are
// set.
#include "editor/EditorStyleIcons.h"

#include "gui/styles/StyleInterface.h"

#include <QWidget>

namespace Zorpa::Editor {

namespace {

struct StyledButton
{
    const char* widget;
    const char* icon;
    const char* shape;
};

const StyledButton kStyledButtons[] = {
    // Top panel.
    {"btnLink", "topbar/click_me", "None"},
    {"btnFileLoad", "topbar/open", "None"},
    {"btnFileSave", "topbar/save", "None"},
    {"btnPrint", "topbar/print", "None"},
    {"btnLoadPresets", "topbar/load_preset", "None"},
    {"btnSavePresets", "topbar/save_preset", "None"},
    {"btnBatch", "topbar/batch", "None"},
    {"btnRun", "topbar/run", "None"},
    {"btnOK", "topbar/ok", "None"},
    {"btnInfo", "topbar/info", "None"},
    {"btnHelp", "topbar/help", "None"},
    {"btnOption", "topbar/settings", "None"},
    {"btnTopPackMgr", "gallery/workspace", "None"},
    // Mask tools.
    {"btnShowStroke", "topbar/strokes", "None"},
    {"btnUndo", "topbar/undo", "None"},
    {"btnRedo", "topbar/redo", "None"},
    {"btnRedPen", "tools/mask_brush", "ToolType"},
    {"btnErasePen", "tools/erase", "ToolType"},
    // Frame pages.
    {"framePanelVert", "flip_vert", "None"},
    {"passe_framePanelVert", "flip_vert", "None"},
    {"objectPanelVert", "flip_vert", "None"},
    {"frameAloneMirror", "mirror_vert", "None"},
    {"passe_frameAloneMirror", "mirror_vert", "None"},
    {"frameAverage", "average", "None"},
    {"passe_frameAverage", "average", "None"},
    {"objectPanelHoriz", "flip_gorizont", "None"},
    {"objectPanelTumbl", "tumble", "None"},
    {"objectCornerTumbl", "corners", "None"},
    {"holesInnerClip", "holes/Show_Trasp", "None"},
    {"btnLikedStatus", "components/gallery/liked", "None"},
};

} // namespace

void ApplyEditorStyleIcons(QWidget* window)
{
    if (!window)
        return;
    for (const StyledButton& b : kStyledButtons)
        if (QWidget* w = window->findChild<QWidget*>(QLatin1String(b.widget)))
            Zorpa::Style::SetStyledIcon(w, QLatin1String(b.icon), QLatin1String(b.shape));
}

} // namespace Zorpa::Editor
