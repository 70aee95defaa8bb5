// The LUT editor inside uiprobe panel (LutEditorCommands.cpp).
#pragma once

class QString;
class QTextStream;

namespace UiProbe {

// Called before a panel button is clicked: for "btnNewLUT" and
// "btnEditLUT" (which run the LUT editor until it ends) the script's next
// lines, up to "end", are run inside the editor once it is ready:
//   set NAME VALUE   a control of the editor by object name: spin boxes and
//                    sliders numbers, lists an item's text, check and radio
//                    boxes 0 or 1, line edits the text
//   press NAME       clicks a button of the editor
//   zoff V           the lightness offset (-1..1) of the polar view's current
//                    node, as the editor's slider sets it
//   drag N DX,DY     drags node N of the polar view by DX, DY pixels
//   wait             until the table has been handed over and the preview
//                    is idle
//   shot FILE        a PNG of the editor
//   export FILE      "Export LUT" with FILE as the chosen target
//   hald FILE        "Write to file" (the Hald image) likewise
//   cancel, ok, close  ends the editor (Cancel, OK, the window's close)
//   end              the editor's part of the script ends (it must have
//                    ended)
// The editor's messages are printed as "message TEXT" and answered at once
// (Yes to a question, OK to the others).
// Any other button that opens a modal dialog (the correction options of
// Levels and Curves, "btnAutoOptions") runs the lines up to "end" inside it:
// shot FILE, press NAME, cancel.
// Afterwards `error` holds the first failure (empty when none); lineNo
// counts the lines read.
void ArmLutEditorScript(const QString& button, QTextStream& in, int& lineNo, QString& error);

} // namespace UiProbe
