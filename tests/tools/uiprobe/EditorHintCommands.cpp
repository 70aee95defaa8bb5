// Pointer and text commands of "uiprobe editor":
//   hover NAME   rests the pointer on the shown control of that object name
//                as a user would: its tab is made current, its scroll area
//                scrolled to it, and the pointer moved onto it through the
//                platform, so that the window shows its hint
//   text NAME    prints "text: " and the plain text the control of that
//                object name shows (a text box's document, a label's text
//                without its markup, a button's or line edit's text, a
//                combo box's current item, a group box's title), its line
//                breaks as spaces
// A name that several widgets carry means the first of them that is shown,
// or the first of all when none is.
#include "EditorHintCommands.h"

#include "editor/PointerRest.h"

#include "editor/PluginUI.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

#include <cstdio>

namespace UiProbe {

namespace {

QWidget* Named(PluginUI& w, const QString& name)
{
    const QList<QWidget*> all = w.findChildren<QWidget*>(name);
    for (QWidget* c : all)
        if (c->isVisible())
            return c;
    return all.isEmpty() ? nullptr : all.first();
}

// The text c shows; false for a widget that shows none of its own.
bool ShownText(const QWidget* c, QString* text)
{
    if (auto* e = qobject_cast<const QTextEdit*>(c))
        *text = e->toPlainText();
    else if (auto* p = qobject_cast<const QPlainTextEdit*>(c))
        *text = p->toPlainText();
    else if (auto* l = qobject_cast<const QLabel*>(c)) {
        const bool rich =
            l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        if (rich) {
            QTextDocument d;
            d.setHtml(l->text());
            *text = d.toPlainText();
        } else {
            *text = l->text();
        }
    } else if (auto* b = qobject_cast<const QAbstractButton*>(c))
        *text = b->text();
    else if (auto* le = qobject_cast<const QLineEdit*>(c))
        *text = le->text();
    else if (auto* cb = qobject_cast<const QComboBox*>(c))
        *text = cb->currentText();
    else if (auto* g = qobject_cast<const QGroupBox*>(c))
        *text = g->title();
    else
        return false;
    text->replace(QLatin1Char('\n'), QLatin1Char(' '));
    return true;
}

} // namespace

bool RunEditorHintCommand(PluginUI& w, const QString& cmd, const QString& rest, bool& ok, QString& error)
{
    if (cmd == QLatin1String("hover")) {
        QWidget* c = rest.isEmpty() ? nullptr : Named(w, rest);
        error = !c ? QStringLiteral("no control %1").arg(rest) : ZorpaTest::RestPointerOn(c);
        ok = error.isEmpty();
        return true;
    }
    if (cmd == QLatin1String("text")) {
        QWidget* c = rest.isEmpty() ? nullptr : Named(w, rest);
        QString text;
        ok = c && ShownText(c, &text);
        if (ok)
            std::printf("text: %s\n", qUtf8Printable(text));
        else
            error = !c ? QStringLiteral("no control %1").arg(rest) : QStringLiteral("%1 shows no text").arg(rest);
        return true;
    }
    return false;
}

} // namespace UiProbe
