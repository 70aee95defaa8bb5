// The detail view of the widget-based file dialog sizes its Size, Type and
// Date columns once, from sample texts in the dialog's font, so sizes such
// as "553.54 KiB", long type names and dates in the user's format were cut
// ("55...KiB"). The fitter widens those columns to what they show whenever
// a folder has loaded or its entries change; the user can still resize them.
// Native dialogs have no such view and are left alone.
#pragma once

class QFileDialog;

namespace Zorpa::GUI {

// Widens every visible column after the name to the width of its widest
// shown entry and of its header; never narrows a column.
void FitFileDialogColumns(QFileDialog* dialog);

// Fits the columns of every file dialog the application shows, also those
// of QFileDialog's static functions. Needs the application object; calling
// it again does nothing.
void InstallFileDialogColumnFit();

} // namespace Zorpa::GUI
