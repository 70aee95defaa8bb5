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
// settings panel and "PLHint_2" under the image), whether shown or not.
void ShowHint(const QWidget* window, const QString& html);

} // namespace Zorpa::Editor
