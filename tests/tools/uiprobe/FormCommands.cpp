// uiprobe form ...: the main window form built on a plain window.
//   form tree [--scale S] [--size WxH] [--page NAME]
//       one tab-separated line per object that the form creates (widgets and
//       layouts, in the order of the form file), after a header line
//   form shot PAGE|all OUT [--scale S] [--size WxH]
//       PNG of the window with that page current; "all" writes one file per
//       page (and per tab of a page's tab widgets) into the folder OUT
//   form texts
//       context, source text and disambiguation of every text that
//       retranslateUi translates, tab-separated, in call order
#include "UiProbe.h"

#include "editor/form/FormInspect.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTextStream>
#include <QTranslator>

#include <cstdio>

using namespace UiProbe;

namespace {

struct Options
{
    double scale = 0;
    QSize size{740, 729};
    QString page;
    QStringList rest;
    QString error;
};

Options ParseOptions(const QStringList& args)
{
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--scale" && hasValue) {
            bool ok = false;
            o.scale = args[++i].toDouble(&ok);
            if (!ok || o.scale < 1 || o.scale > 3)
                o.error = "--scale takes a number from 1 to 3";
        } else if (a == "--size" && hasValue) {
            const QStringList wh = args[++i].split('x');
            bool ok1 = false, ok2 = false;
            if (wh.size() == 2)
                o.size = QSize(wh[0].toInt(&ok1), wh[1].toInt(&ok2));
            if (!ok1 || !ok2 || o.size.width() < 1 || o.size.height() < 1 || o.size.width() > 16384 ||
                o.size.height() > 16384)
                o.error = "--size takes WIDTHxHEIGHT";
        } else if (a == "--page" && hasValue) {
            o.page = args[++i];
        } else if (a.startsWith("--")) {
            o.error = "unknown option " + a;
        } else {
            o.rest << a;
        }
    }
    return o;
}

void ApplyScale(double scale) { FormInspect::UseStyleScale(scale); }

void ShowAt(FormInspect::FormWindow& f, const QSize& size)
{
    FormInspect::ScaleToStyle(&f.window);
    f.window.resize(size);
    f.window.show();
    QApplication::processEvents();
    f.window.resize(size); // the minimum size may have grown the window
    QApplication::processEvents();
}

int Tree(const QStringList& args)
{
    const Options o = ParseOptions(args);
    if (!o.error.isEmpty())
        return Refuse(o.error);
    ApplyScale(o.scale);
    FormInspect::FormWindow f;
    if (!o.page.isEmpty() && !FormInspect::ShowPage(f.ui, o.page))
        return Refuse("no page " + o.page);
    ShowAt(f, o.size);
    QTextStream out(stdout);
    out << FormInspect::DumpHeader() << '\n';
    for (const auto& d : FormInspect::DeclaredObjects()) {
        QObject* obj = FormInspect::FindFormObject(&f.window, d.name);
        if (!obj)
            return Refuse("the form has no object " + d.name);
        out << FormInspect::DumpLine(obj, &f.window) << '\n';
    }
    return 0;
}

bool Save(QWidget* window, const QString& file)
{
    QApplication::processEvents();
    return window->grab().save(file, "PNG");
}

int Shot(const QStringList& args)
{
    const Options o = ParseOptions(args);
    if (!o.error.isEmpty())
        return Refuse(o.error);
    if (o.rest.size() != 2)
        return Refuse("usage: form shot PAGE|all OUT [--scale S] [--size WxH]");
    ApplyScale(o.scale);
    FormInspect::FormWindow f;
    ShowAt(f, o.size);
    const QString page = o.rest[0], out = o.rest[1];
    if (page != "all") {
        if (!FormInspect::ShowPage(f.ui, page))
            return Refuse("no page " + page);
        return Save(&f.window, out) ? 0 : Refuse("cannot write " + out);
    }
    if (!QDir().mkpath(out))
        return Refuse("cannot create " + out);
    const QStringList pages = FormInspect::PageNames(f.ui);
    for (int i = 0; i < pages.size(); ++i) {
        FormInspect::ShowPage(f.ui, pages[i]);
        const QString base = QString("%1/%2_%3").arg(out).arg(i, 2, 10, QChar('0')).arg(pages[i]);
        const auto tabs = f.ui.stackedWidget->widget(i)->findChildren<QTabWidget*>();
        if (tabs.isEmpty()) {
            if (!Save(&f.window, base + ".png"))
                return Refuse("cannot write " + base + ".png");
            continue;
        }
        for (QTabWidget* t : tabs) {
            const int keep = t->currentIndex();
            for (int k = 0; k < t->count(); ++k) {
                t->setCurrentIndex(k);
                const QString file = QString("%1_%2.png").arg(base, t->widget(k)->objectName());
                if (!Save(&f.window, file))
                    return Refuse("cannot write " + file);
            }
            t->setCurrentIndex(keep);
        }
    }
    return 0;
}

// Records every lookup and answers none, so the texts stay as they are.
class RecordingTranslator : public QTranslator
{
public:
    QStringList lines;
    QString translate(const char* context, const char* source, const char* disambiguation, int) const override
    {
        const_cast<RecordingTranslator*>(this)->lines
            << QString("%1\t%2\t%3")
                   .arg(QString::fromUtf8(context), QString::fromUtf8(source).replace('\n', "\\n"),
                        QString::fromUtf8(disambiguation ? disambiguation : ""));
        return QString();
    }
    bool isEmpty() const override { return false; }
};

int Texts(const QStringList& args)
{
    if (!args.isEmpty())
        return Refuse("usage: form texts");
    FormInspect::FormWindow f;
    RecordingTranslator recorder;
    QApplication::installTranslator(&recorder);
    recorder.lines.clear(); // the application's own look-ups on a new translator
    f.ui.retranslateUi(&f.window);
    QApplication::removeTranslator(&recorder);
    QTextStream out(stdout);
    for (const QString& l : recorder.lines)
        out << l << '\n';
    return 0;
}

int Form(const QStringList& args)
{
    if (args.isEmpty())
        return Refuse("usage: form tree|shot|texts ...");
    const QString sub = args.first();
    const QStringList rest = args.mid(1);
    if (sub == "tree")
        return Tree(rest);
    if (sub == "shot")
        return Shot(rest);
    if (sub == "texts")
        return Texts(rest);
    return Refuse("unknown form command " + sub);
}

const UiProbeCommand formCommand("form", "tree|shot|texts ... (the main window form)", Form);

} // namespace
