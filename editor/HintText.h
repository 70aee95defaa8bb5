// The hint boxes of the editor window: the text a status tip shows there and
// the two boxes that show it.
//
// Hint texts are rich text whose title carries the colour marker
// <FONT COLOR="#18115A">. The boxes sit on the style's base colour, so the
// marker becomes black on the light shadow style and white on every other
// one. Markup is case-insensitive, and the translations spell the marker in
// either case, so both spellings are replaced.
#pragma once

#include <QString>

class QWidget;

namespace Zorpa::Editor {

// tip with every title colour marker replaced for the style named styleName
// (a style's object name, compared exactly).
QString HintForStyle(QString tip, const QString& styleName);

// Sets html, as rich text, into both hint boxes of window ("PLHint" under the
// settings panel and "PLHint_2" under the image), whether shown or not. A box
// too low for the hint grows to fit it, up to its limit (see below).
void ShowHint(const QWidget* window, const QString& html);

// A hint is read while the pointer rests on its control, so a box must show
// it whole without scrolling, and where the user can see it.
//
// KeepHintsReadable (once, after the form is built) takes the panel of
// "PLHint" ("frameHints" and its separator "line_11") out of the scrolled
// settings column and puts it under the column, where it stays in view
// however far the column is scrolled. From then on each box is as tall as
// the tallest hint the window holds (its controls' status tips and its combo
// items') needs at the box's width, at least three lines and at most
// kHintBoxShare of the window's height; beyond that the box scrolls. The
// heights follow the width, the font and the window's height; after the
// texts change (a new language) RefitHintBoxes measures them again.
inline constexpr double kHintBoxShare = 0.3;
// A holder's property of that name (an int) raises its floor of three lines
// (print mode keeps more room under its panel).
inline constexpr const char* kHintLinesProperty = "hintLines";
void KeepHintsReadable(QWidget* window);
void RefitHintBoxes(const QWidget* window);

} // namespace Zorpa::Editor
