// Builders shared by the adjustment panels' forms: the head every form
// starts with (the presets row, a line, the box of value rows) and small
// widget helpers. Layouts, object names and margins follow the forms the
// panels document; -1 margins are the style's defaults.
#pragma once

#include <QMargins>
#include <QSize>
#include <QString>

class QComboBox;
class QFrame;
class QVBoxLayout;
class QWidget;

namespace Zorpa::Document {

class PresetsUI;

struct PanelHead
{
    QVBoxLayout* layout = nullptr;     // the form's own layout (object "verticalLayout")
    QVBoxLayout* presetsBox = nullptr; // holds the presets row
    PresetsUI* presets = nullptr;      // object "Presets"
    QFrame* line = nullptr;            // object "line"
    QVBoxLayout* body = nullptr;       // the value rows
};

// The form's object name (when the panel has none) and size; the form's
// vertical layout (spacing 0, margins 0, 2, 0, 0) holding the presets box,
// the line and the body box (none for a null name), with the given names,
// spacings and margins.
PanelHead BuildPanelHead(QWidget* panel, const char* formName, QSize size, const char* layoutName,
                         const char* presetsBoxName, int presetsSpacing, QMargins presetsMargins, const char* bodyName,
                         int bodySpacing, QMargins bodyMargins);

// A horizontal line with a plain shadow.
QFrame* HorizontalLine(QWidget* parent, const char* name = "line");

// Selects the entry whose item data equals value (the first when none does),
// with the combo's signals blocked, only when it is not selected yet.
void SelectComboData(QComboBox* combo, int value);

// A message box of the panels: titled with the translated product name,
// the text translated in the context "DocumentFilters", through the
// application's message-box hook; returns the button pressed.
int PanelMessage(QWidget* parent, int icon, const char* text, int buttons);
int PanelMessage(QWidget* parent, int icon, const QString& translatedText, int buttons);

// Translation in a form's context.
QString FormText(const char* context, const char* text);

} // namespace Zorpa::Document
