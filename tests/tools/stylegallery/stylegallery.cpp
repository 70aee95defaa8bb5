// stylegallery: the styles on the command line, for tests and screenshots.
//   shot --style S --scale X [--rtl] [--disabled] --out F.png
//   metrics --style S --scale X [--shape N]     "NAME VALUE" per pixel metric
//   palette (--style S | --file F) [--extended] "GROUP ROLE r g b a"
//   default                                      start-up style and scale on empty settings
//   show --style S [--seconds N]                 a main window and a dialog
// --scale sets the style's scale directly, without the screen's limit.
// Exit code 1 with the error text on stderr when a request is refused.
#include "Gallery.h"

#include "core/ZorpaApplication.h"
#include "gui/GuiApplicationHooks.h"
#include "gui/styles/Palette.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"
#include "gui/styles/WindowFrame.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMetaEnum>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include <cstdio>
#include <stdexcept>

using namespace Zorpa::Style;

namespace {

// The command line in parsed form. main fills it before any application object exists and passes
// it to the command functions, which only read it. The initial values are what a command gets when
// an option is left out.
struct Args
{
    QString command;
    QString style = QStringLiteral("ZorpaStyle");
    double scale = 1.0;
    bool rtl = false;
    bool disabled = false;
    bool extended = false;
    QString out, file, shape;
    // Zero leaves the windows of show open until the user closes them.
    int seconds = 0;
};

int Fail(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    return 1;
}

void Print(const QString& line) { std::printf("%s\n", line.toUtf8().constData()); }

// Makes the named style the application's own. The scale is set before the style is installed and
// applies to a ZorpaStyle; any other style ignores --scale here. QApplication takes ownership in
// setStyle, so callers may use the returned pointer but must not delete it.
QStyle* InstallStyle(const Args& a)
{
    QStyle* style = CreateStyle(a.style);
    if (auto* zs = qobject_cast<ZorpaStyle*>(style))
        zs->SetScaleValue(a.scale);
    QApplication::setPalette(style->standardPalette());
    QApplication::setStyle(style);
    return style;
}

QString ColourText(const QColor& c)
{
    return QStringLiteral("%1 %2 %3 %4").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// The order must match the groups array in PrintStandard, which uses one index for both.
const char* const kGroups[] = {"Active", "Inactive", "Disabled"};
const char* const kRoles[] = {"WindowText",  "Button",        "Light",       "Midlight",        "Dark",
                              "Mid",         "Text",          "BrightText",  "ButtonText",      "Base",
                              "Window",      "Shadow",        "Highlight",   "HighlightedText", "Link",
                              "LinkVisited", "AlternateBase", "ToolTipBase", "ToolTipText"};

// Prints 57 lines, 19 roles for each of three groups. The role name is both the printed text and
// the key for PaletteRoleFromName, so a name in kRoles has to be one that function knows.
void PrintStandard(const QPalette& palette)
{
    const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
    for (int g = 0; g < 3; ++g)
        for (const char* role : kRoles)
            Print(QStringLiteral("%1 %2 %3")
                      .arg(QLatin1String(kGroups[g]), QLatin1String(role),
                           ColourText(palette.color(groups[g], PaletteRoleFromName(QLatin1String(role))))));
}

void PrintExtended(const ExtendedPalette& palette)
{
    const QStringList& names = ExtendedRoleNames();
    // Prints the entries the palette holds, not every known role. Keys count from 1 and the names
    // from 0, so key 1 takes the first name; a key beyond the list prints an empty name, because
    // value() checks the range. fromRgba keeps the alpha that the QColor(QRgb) constructor would
    // drop.
    for (auto it = palette.Entries().cbegin(); it != palette.Entries().cend(); ++it)
        Print(
            QStringLiteral("Extended %1 %2").arg(names.value(it.key() - 1), ColourText(QColor::fromRgba(it.value()))));
}

// With --file the palette is read from that file and --style plays no part. Otherwise it comes
// from a style that is created just for this and not installed, which is why it is deleted here,
// unlike one from InstallStyle.
int Palette(const Args& a)
{
    if (!a.file.isEmpty()) {
        QFile file(a.file);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return Fail(QStringLiteral("Can not open ") + a.file);
        QXmlStreamReader reader(&file);
        // The loaders finish before the print functions start, so a file that makes them throw
        // leaves standard output empty and ends in the error text and exit code 1.
        try {
            if (a.extended)
                PrintExtended(LoadExtendedPalette(reader, ExtendedPalette()));
            else
                PrintStandard(LoadPalette(reader, QPalette()));
        } catch (const std::exception& e) {
            return Fail(QString::fromUtf8(e.what()));
        }
        return 0;
    }
    QStyle* style = CreateStyle(a.style);
    if (a.extended) {
        auto* zs = qobject_cast<ZorpaStyle*>(style);
        if (!zs)
            return Fail(QStringLiteral("The style has no extended palette"));
        PrintExtended(*zs->GetExtendedPalette());
    } else {
        PrintStandard(style->standardPalette());
    }
    delete style;
    return 0;
}

// Valid for n from 1 to 28. The position in the table is the metric's number, so the empty first
// entry keeps the count starting at 1. The index is used unchecked: raising kCustomMetricCount
// requires a name here, and inserting one in the middle renames those after it.
QString CustomMetricName(int n)
{
    static const char* const kNames[] = {
        "",
        "PM_Custom01",
        "PM_Custom02",
        "PM_LineDockSpacing",
        "PM_LineDockMarginLeft",
        "PM_LineDockMarginTop",
        "PM_LineDockMarginRight",
        "PM_LineDockMarginBottom",
        "PM_FloatingDockMarginLeft",
        "PM_FloatingDockMarginTop",
        "PM_FloatingDockMarginRight",
        "PM_FloatingDockMarginBottom",
        "PM_Custom12",
        "PM_Custom13",
        "PM_Custom14",
        "PM_Custom15",
        "PM_NavigatorZoomSliderMaxWidth",
        "PM_Custom17",
        "PM_Custom18",
        "PM_EditorBarHeight",
        "PM_Custom20",
        "PM_Custom21",
        "PM_Custom22",
        "PM_Custom23",
        "PM_ParamEditMinWidth",
        "PM_ParamEditMinHeight",
        "PM_Custom26",
        "PM_Custom27",
        "PM_SliderGrooveThickness",
    };
    return QString::fromLatin1(kNames[n]);
}

int Metrics(const Args& a)
{
    QStyle* style = InstallStyle(a);
    QWidget widget;
    // Set before the first query, because the style is handed this widget with each metric.
    // Without --shape the property stays unset.
    if (!a.shape.isEmpty())
        widget.setProperty("zorpaShape", a.shape);
    const QMetaEnum metrics = QMetaEnum::fromType<QStyle::PixelMetric>();
    for (int i = 0; i < metrics.keyCount(); ++i) {
        const int value = metrics.value(i);
        // Leaves out the PM_CustomBase marker, which is no real metric. Its value 0xf0000000 is
        // -268435456 as an int, so a signed comparison would find every ordinary metric greater
        // and skip them all.
        if (unsigned(value) >= unsigned(QStyle::PM_CustomBase))
            continue;
        Print(QStringLiteral("%1 %2")
                  .arg(QLatin1String(metrics.key(i)))
                  .arg(style->pixelMetric(QStyle::PixelMetric(value), nullptr, &widget)));
    }
    for (int n = 1; n <= kCustomMetricCount; ++n)
        Print(QStringLiteral("%1 %2")
                  .arg(CustomMetricName(n))
                  .arg(style->pixelMetric(CustomMetric(n), nullptr, &widget)));
    return 0;
}

int Shot(const Args& a)
{
    if (a.out.isEmpty())
        return Fail(QStringLiteral("shot needs --out"));
    // Comes before BuildGallery, which fetches an icon from the current style while it builds the
    // page.
    InstallStyle(a);
    QWidget* page = ZorpaTest::BuildGallery(a.rtl, a.disabled);
    ScaleWidget(page, a.scale, true);
    page->setWindowTitle(a.style);
    page->show();
    page->resize(page->sizeHint());
    // Lets the events queued by show and resize run, so that the picture is taken of the page in
    // its final layout.
    QApplication::processEvents();
    const QImage image = page->grab().toImage();
    delete page;
    // The format is named, so the file is a PNG whatever its extension. The image holds its own
    // pixels and outlives the page deleted above.
    if (!image.save(a.out, "PNG"))
        return Fail(QStringLiteral("Can not write ") + a.out);
    return 0;
}

int Show(const Args& a)
{
    InstallStyle(a);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Style gallery - ") + a.style);
    // The window takes ownership of the page, so nothing here deletes it.
    window.setCentralWidget(ZorpaTest::BuildGallery(a.rtl, a.disabled));
    window.show();
    // Declared after the window, its parent, so it is destroyed first and leaves the parent's list
    // of children. In the reverse order the window would try to delete an object on the stack.
    QDialog dialog(&window);
    dialog.setWindowTitle(QStringLiteral("Dialog"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("A dialog of the gallery"), &dialog));
    dialog.show();
    EnableStyleFrame(&window);
    EnableStyleFrame(&dialog);
    if (a.seconds > 0)
        QTimer::singleShot(a.seconds * 1000, qApp, &QApplication::quit);
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    Args a;
    if (argc >= 2)
        a.command = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option. At the end of the line it gives an empty string: a trailing --seconds becomes 0,
        // and a trailing --scale becomes 0 and is refused below.
        auto value = [&]() { return i + 1 < argc ? QString::fromLocal8Bit(argv[++i]) : QString(); };
        if (arg == QLatin1String("--style"))
            a.style = value();
        else if (arg == QLatin1String("--scale"))
            a.scale = value().toDouble();
        else if (arg == QLatin1String("--rtl"))
            a.rtl = true;
        else if (arg == QLatin1String("--disabled"))
            a.disabled = true;
        else if (arg == QLatin1String("--extended"))
            a.extended = true;
        else if (arg == QLatin1String("--out"))
            a.out = value();
        else if (arg == QLatin1String("--file"))
            a.file = value();
        else if (arg == QLatin1String("--shape"))
            a.shape = value();
        else if (arg == QLatin1String("--seconds"))
            a.seconds = value().toInt();
        else
            return Fail(QStringLiteral("Unknown argument ") + arg);
    }
    // Accepts scales above 0 and up to 8. Text that is no number converts to 0 and fails; writing
    // the test as !(scale > 0) also catches NaN, for which every comparison is false.
    if (!(a.scale > 0) || a.scale > 8)
        return Fail(QStringLiteral("Bad scale"));

    // Handled before the plain QApplication below, because this command makes a ZorpaApplication
    // and a process can have just one application object. --style and --scale have no effect on
    // it.
    if (a.command == QLatin1String("default")) {
        // The program's own start-up on empty settings, in a private home.
        QTemporaryDir root;
        QDir(root.path()).mkpath(QStringLiteral("home/.config/ZORPA"));
        QFile conf(root.path() + QStringLiteral("/home/.config/ZORPA/Velmoria.conf"));
        if (conf.open(QIODevice::WriteOnly))
            conf.write("[General]\nNoInternet=true\n");
        conf.close();
        // Both variables must be set before the application is constructed, so that it finds the
        // temporary settings. XDG_CONFIG_HOME takes precedence over HOME for the settings folder,
        // so a value inherited from the user's session would otherwise win.
        qputenv("HOME", (root.path() + "/home").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (root.path() + "/home/.config").toLocal8Bit());
        Zorpa::GUI::InstallApplicationHooks();
        int appArgc = 1;
        // Declared after the temporary folder and therefore destroyed before it, so the home still
        // exists while the application shuts down.
        Zorpa::ZorpaApplication app(appArgc, argv);
        Print(QStringLiteral("style %1").arg(QApplication::style()->objectName()));
        Print(QStringLiteral("scale %1").arg(CurrentStyleScale()));
        return 0;
    }

    // The options are ours: Qt would read "--style" as its own.
    int qtArgc = 1;
    // With a count of 1 Qt sees just the program name. QApplication keeps a reference to the
    // count, so the variable has to live as long as the application.
    QApplication app(qtArgc, argv);
    if (a.command == QLatin1String("palette"))
        return Palette(a);
    if (a.command == QLatin1String("metrics"))
        return Metrics(a);
    if (a.command == QLatin1String("shot"))
        return Shot(a);
    if (a.command == QLatin1String("show"))
        return Show(a);
    // Reached by an unknown command and by a call without arguments, where the command is empty;
    // both exit with 1.
    return Fail(QStringLiteral("usage: stylegallery shot|metrics|palette|default|show ..."));
}
