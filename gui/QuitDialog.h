// The quit question: "Do you want to save the changes?" with Don't save,
// Cancel and Save (Don't apply / Apply in the plug-in engine).
#pragma once

#include <QString>

class QWidget;

namespace Zorpa::GUI {

class QuitDialog
{
public:
    // QDialogButtonBox::Discard (0x800000) for don't save / don't apply,
    // Save (0x800) for save / apply, Cancel (0x400000) for Cancel and for a
    // question closed without a button.
    static int Ask(QWidget* parent, const QString& documentName);
};

} // namespace Zorpa::GUI
