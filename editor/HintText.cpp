// The hint boxes' text and the boxes that show it (see HintText.h).
#include "editor/HintText.h"

#include <QTextEdit>
#include <QWidget>

namespace Zorpa::Editor {

QString HintForStyle(QString tip, const QString& styleName)
{
    const QString colour = styleName == QLatin1String("ModernLightShadow") ? QStringLiteral("<FONT COLOR=\"black\">")
                                                                           : QStringLiteral("<FONT COLOR=\"white\">");
    tip.replace(QStringLiteral("<FONT COLOR=\"#18115A\">"), colour, Qt::CaseInsensitive);
    return tip;
}

void ShowHint(const QWidget* window, const QString& html)
{
    if (!window)
        return;
    for (const char* name : {"PLHint", "PLHint_2"})
        if (auto* box = window->findChild<QTextEdit*>(QLatin1String(name)))
            box->setHtml(html);
}

} // namespace Zorpa::Editor
