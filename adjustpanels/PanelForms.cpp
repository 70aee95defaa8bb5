/*
 * Builds the part that panel forms have in common and offers small helpers for their widgets.
 * BuildPanelHead nests a presets box, a line and an optional body box in one vertical layout and
 * returns pointers to them, so that a panel can add its rows to the body. The panel owns all of
 * these through Qt's parent chain; PanelHead only refers to them.
 */
#include "adjustpanels/PanelForms.h"

#include "adjustpanels/presets/PresetsUI.h"
#include "core/ApplicationHooks.h"
#include "core/ProductInfo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWidget>

namespace Zorpa::Document {

PanelHead BuildPanelHead(QWidget* panel, const char* formName, QSize size, const char* layoutName,
                         const char* presetsBoxName, int presetsSpacing, QMargins presetsMargins, const char* bodyName,
                         int bodySpacing, QMargins bodyMargins)
{
    PanelHead h;
    // A name set earlier wins; formName is only the fallback.
    if (panel->objectName().isEmpty())
        panel->setObjectName(QString::fromLatin1(formName));
    panel->resize(size);
    h.layout = new QVBoxLayout(panel);
    h.layout->setObjectName(QString::fromLatin1(layoutName));
    h.layout->setSpacing(0);
    h.layout->setContentsMargins(0, 2, 0, 0);
    // Created without a parent: addLayout below hands it to the form's layout.
    h.presetsBox = new QVBoxLayout;
    h.presetsBox->setObjectName(QString::fromLatin1(presetsBoxName));
    h.presetsBox->setSpacing(presetsSpacing);
    h.presetsBox->setContentsMargins(presetsMargins);
    h.presets = new PresetsUI(panel);
    h.presets->setObjectName(QStringLiteral("Presets"));
    h.presetsBox->addWidget(h.presets);
    h.layout->addLayout(h.presetsBox);
    h.line = HorizontalLine(panel);
    h.layout->addWidget(h.line);
    // body stays null here, so a caller that passes no bodyName must not add rows to it.
    if (!bodyName)
        return h;
    h.body = new QVBoxLayout;
    h.body->setObjectName(QString::fromLatin1(bodyName));
    h.body->setSpacing(bodySpacing);
    h.body->setContentsMargins(bodyMargins);
    h.layout->addLayout(h.body);
    return h;
}

QFrame* HorizontalLine(QWidget* parent, const char* name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

void SelectComboData(QComboBox* combo, int value)
{
    int index = combo->findData(value);
    // findData returns -1 for a value that is not in the list.
    if (index < 0)
        index = 0;
    if (index != combo->currentIndex()) {
        // Handlers of the combo do not run for this change, so the caller must update whatever
        // depends on the selection.
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(index);
    }
}

int PanelMessage(QWidget* parent, int icon, const QString& translatedText, int buttons)
{
    const auto& box = GetApplicationHooks().messageBox;
    // Without a hook no box appears and the result is 0.
    return box ? box(icon, GetLocalizedProductName(), translatedText, buttons, parent) : 0;
}

int PanelMessage(QWidget* parent, int icon, const char* text, int buttons)
{
    return PanelMessage(parent, icon, QCoreApplication::translate("DocumentFilters", text), buttons);
}

QString FormText(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

} // namespace Zorpa::Document
