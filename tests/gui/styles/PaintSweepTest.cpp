// Every style draws every primitive, control element and complex control
// (Qt's and ours) with every kind of option in every state, with and without
// a widget, into a small image: nothing crashes, the caller's option comes
// back unchanged, and the painter's pen, brush and clip are as they were.
// A hook fails the sweep on any picture, icon or cursor name that no folder
// of the fallback chain holds.
#include "gui/styles/ModernStyles.h"
#include "gui/styles/StyleIcons.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QImage>
#include <QMetaEnum>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Zorpa::Style;

namespace {

using S = QStyle;

// Reads the enum through Qt's meta-object, so E must be registered with Q_ENUM. The walk goes over
// the names, which means a value with two names comes back twice and is drawn twice. Values from
// 0xf0000000 up and the single value 0x0f000000 are left out; the program's own elements have
// separate loops at the end of Sweep.
template <typename E>
std::vector<int> QtValues()
{
    const QMetaEnum e = QMetaEnum::fromType<E>();
    std::vector<int> values;
    // QMetaEnum hands values out as int, where 0xf0000000 is negative. The unsigned cast puts it
    // above the ordinary values again, so that the comparison drops it.
    for (int i = 0; i < e.keyCount(); ++i)
        if (unsigned(e.value(i)) < 0xf0000000u && e.value(i) != 0x0f000000)
            values.push_back(e.value(i));
    return values;
}

// The option kinds each family is drawn with, filled for a 60 x 30 area.
// Shared pointers keep the record's own deleter: QStyleOption has no
// virtual destructor.
using Maker = std::function<std::shared_ptr<QStyleOption>()>;

// Turns a fill function into a factory that builds a new T on each call. T has to be named by the
// caller, because it can't be deduced from a lambda. Without a fill function the option keeps the
// values of its default constructor.
template <typename T>
Maker Make(std::function<void(T&)> fill = {})
{
    // Captured by copy: the factory is stored in a vector and runs long after this call has
    // returned.
    return [fill] {
        auto o = std::make_shared<T>();
        if (fill)
            fill(*o);
        // The upcast to QStyleOption keeps the deleter made for T, so members such as strings and
        // icons are destroyed properly.
        return std::shared_ptr<QStyleOption>(std::move(o));
    };
}

// Some kinds appear twice with different fields, to reach separate branches of the drawing code.
// Sweep offers the whole list to every primitive and control element, so an element also meets
// options of a type it doesn't expect. Complex controls get just the complex kinds. A kind added
// here joins the sweep without further changes.
std::vector<Maker> OptionKinds()
{
    // The pixmap is never filled, so its pixels are undefined. That does no harm, as the sweep
    // compares option and painter state and not the picture drawn.
    QIcon icon = QIcon(QPixmap(16, 16));
    return {
        Make<QStyleOption>(),
        Make<QStyleOptionFrame>([](QStyleOptionFrame& o) {
            o.lineWidth = 1;
            o.frameShape = QFrame::StyledPanel;
        }),
        Make<QStyleOptionButton>([icon](QStyleOptionButton& o) {
            o.text = "Button";
            o.icon = icon;
            o.features = QStyleOptionButton::HasMenu;
        }),
        Make<QStyleOptionToolButton>([icon](QStyleOptionToolButton& o) {
            o.text = "Tool";
            o.icon = icon;
            o.subControls = S::SC_ToolButton | S::SC_ToolButtonMenu;
            o.features = QStyleOptionToolButton::HasMenu | QStyleOptionToolButton::MenuButtonPopup;
        }),
        Make<QStyleOptionMenuItem>([icon](QStyleOptionMenuItem& o) {
            o.text = "Item\tCtrl+X";
            o.icon = icon;
            o.checkType = QStyleOptionMenuItem::NonExclusive;
            o.checked = true;
            o.menuItemType = QStyleOptionMenuItem::SubMenu;
            o.maxIconWidth = 20;
        }),
        Make<QStyleOptionViewItem>([icon](QStyleOptionViewItem& o) {
            o.text = "View item";
            o.icon = icon;
            o.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration |
                         QStyleOptionViewItem::Alternate;
        }),
        Make<QStyleOptionTab>([icon](QStyleOptionTab& o) {
            o.text = "Tab";
            o.icon = icon;
            o.shape = QTabBar::TriangularNorth;
        }),
        Make<QStyleOptionTab>([](QStyleOptionTab& o) {
            o.text = "West";
            o.shape = QTabBar::RoundedWest;
        }),
        Make<QStyleOptionTabWidgetFrame>([](QStyleOptionTabWidgetFrame& o) {
            o.shape = QTabBar::TriangularSouth;
            o.lineWidth = 1;
        }),
        Make<QStyleOptionHeader>([](QStyleOptionHeader& o) {
            o.text = "Header";
            o.sortIndicator = QStyleOptionHeader::SortUp;
        }),
        Make<QStyleOptionProgressBar>([](QStyleOptionProgressBar& o) {
            o.maximum = 100;
            o.progress = 40;
            o.text = "40%";
            o.textVisible = true;
        }),
        Make<QStyleOptionProgressBar>([](QStyleOptionProgressBar& o) {
            // Minimum and maximum are both 0, which is Qt's busy indicator. A style that divides
            // by the range would divide by zero here.
            o.maximum = 0;
            o.orientation = Qt::Vertical;
        }),
        Make<QStyleOptionToolBar>([](QStyleOptionToolBar& o) {
            o.toolBarArea = Qt::BottomToolBarArea;
            o.positionOfLine = QStyleOptionToolBar::End;
        }),
        Make<QStyleOptionToolBox>([](QStyleOptionToolBox& o) { o.text = "Tool box"; }),
        Make<QStyleOptionDockWidget>([](QStyleOptionDockWidget& o) { o.title = "Dock"; }),
        Make<QStyleOptionSlider>([](QStyleOptionSlider& o) {
            // An ordinary slider: position 30 in a range of 0 to 100, with ticks at every 10 on
            // both sides. The vertical one that follows has an empty range, 0 to 0.
            o.maximum = 100;
            o.sliderPosition = 30;
            o.pageStep = 10;
            o.subControls = S::SC_All;
            o.tickPosition = QSlider::TicksBothSides;
            o.tickInterval = 10;
            o.orientation = Qt::Horizontal;
        }),
        Make<QStyleOptionSlider>([](QStyleOptionSlider& o) {
            o.orientation = Qt::Vertical;
            o.maximum = 0;
            o.subControls = S::SC_All;
        }),
        Make<StyleOptionGeneralSlider>([](StyleOptionGeneralSlider& o) {
            o.maximum = 10;
            o.subControls = S::SC_All;
            o.grooveBrush = QBrush(Qt::red);
        }),
        Make<QStyleOptionSpinBox>([](QStyleOptionSpinBox& o) {
            o.subControls = S::SC_All;
            o.stepEnabled = QAbstractSpinBox::StepUpEnabled;
            o.frame = true;
        }),
        Make<QStyleOptionComboBox>([icon](QStyleOptionComboBox& o) {
            o.currentText = "Combo";
            o.currentIcon = icon;
            o.editable = true;
            o.subControls = S::SC_All;
        }),
        Make<QStyleOptionGroupBox>([](QStyleOptionGroupBox& o) {
            o.text = "Group";
            o.subControls = S::SC_All;
            o.features = QStyleOptionFrame::Flat;
        }),
        Make<QStyleOptionTitleBar>([](QStyleOptionTitleBar& o) {
            o.text = "Title";
            o.subControls = S::SC_All;
            o.titleBarFlags = Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        }),
        Make<QStyleOptionComplex>(),
        Make<StyleOptionDialogFrame>(),
        Make<StyleOptionColorSlider>([](StyleOptionColorSlider& o) {
            o.halfHandle = 4;
            o.handleOffset = 20;
            o.grooveBrush = QBrush(Qt::blue);
        }),
        Make<StyleOptionDualSlider>([](StyleOptionDualSlider& o) {
            // Both positions lie inside the 60 pixel width of the test area, with the left one
            // below the right one.
            o.leftPos = 10;
            o.rightPos = 40;
            o.handleBefore = 3;
            o.handleAfter = 3;
            o.leftPressed = o.anyPressed = true;
        }),
        Make<StyleOptionPushTab>([](StyleOptionPushTab& o) {
            o.text = "Push tab";
            o.checked = true;
        }),
        Make<StyleOptionLineDock>([](StyleOptionLineDock& o) {
            o.side = Qt::LeftDockWidgetArea;
            o.margins = QMargins(1, 0, 1, 0);
        }),
        Make<NewsButtonOption>([icon](NewsButtonOption& o) {
            o.icon = icon;
            o.blink = true;
        }),
        Make<ColorPairOption>([](ColorPairOption& o) {
            o.front = Qt::red;
            o.back = Qt::blue;
        }),
        Make<HeaderBarOption>([](HeaderBarOption& o) {
            o.headerHeight = 20;
            o.titleMode = 1;
            o.title = "Header";
        }),
        Make<DockItemLinesOption>(),
        Make<ColorButtonFaceOption>([](ColorButtonFaceOption& o) {
            o.contentRect = QRect(0, 0, 60, 30);
            o.highlight = true;
            // Alpha 0, a fully transparent colour. The second swatch option below uses the same
            // value, together with the disabled look.
            o.color = QColor(0, 0, 0, 0);
        }),
        Make<ColorSwatchOption>([](ColorSwatchOption& o) {
            o.color = Qt::green;
            o.frameWidth = 2;
            o.radius = 4;
            o.bevel = true;
            o.selectionRing = true;
        }),
        Make<ColorSwatchOption>([](ColorSwatchOption& o) {
            o.color = QColor(0, 0, 0, 0);
            o.frameWidth = 2;
            o.enabled = false;
            o.bevel = true;
        }),
        Make<SwatchMarkerOption>([](SwatchMarkerOption& o) {
            o.inset = 2;
            o.radius = 3;
        }),
        Make<PolygonArrowOption>([](PolygonArrowOption& o) {
            // A closed triangle pointing down, inside the 60 x 30 area.
            o.arrow = QPolygon({QPoint(5, 5), QPoint(15, 5), QPoint(10, 12)});
        }),
        Make<HandlePanelOption>([](HandlePanelOption& o) { o.handle = true; }),
    };
}

// One row of the state table. The name is there for the failure message; rtl sets the option's
// direction, and fakeDisabled selects the widget passed to the style.
struct State
{
    const char* name;
    QStyle::State flags;
    bool rtl;
    bool fakeDisabled;
};

// "disabled" and "FakeDisabled" carry the same empty flags and differ in the widget: the second is
// drawn with the child of the container given to SetFakeDisabled. Both lack State_Enabled, so both
// get the Disabled colour group in Sweep.
const State kStates[] = {
    {"enabled", S::State_Enabled | S::State_Active, false, false},
    {"disabled", S::State_None, false, false},
    {"FakeDisabled", S::State_None, false, true},
    {"hover", S::State_Enabled | S::State_MouseOver | S::State_Horizontal, false, false},
    {"sunken", S::State_Enabled | S::State_Sunken | S::State_MouseOver, false, false},
    {"on", S::State_Enabled | S::State_On | S::State_Selected | S::State_Open | S::State_Children, false, false},
    {"focus", S::State_Enabled | S::State_HasFocus | S::State_Item | S::State_Sibling, false, false},
    {"rtl", S::State_Enabled | S::State_NoChange, true, false},
};

// Holds the fields of the QStyleOption base, so that one record fits every kind of option. Members
// added by derived options, such as text or icon, are not part of the comparison.
struct Snapshot
{
    QStyle::State state;
    QRect rect;
    Qt::LayoutDirection direction;
    QPalette::ColorGroup group;
    // Stands for the palette's contents: a style that changes a brush in the caller's palette
    // gives it another key. The current colour group is compared separately.
    qint64 paletteKey;
    int type, version;
};

// Copies by value, so a later write to the option can't reach the record taken before the draw.
Snapshot Take(const QStyleOption& o)
{
    return {o.state, o.rect, o.direction, o.palette.currentColorGroup(), o.palette.cacheKey(), o.type, o.version};
}

bool Same(const Snapshot& a, const Snapshot& b)
{
    return a.state == b.state && a.rect == b.rect && a.direction == b.direction && a.group == b.group &&
           a.paletteKey == b.paletteKey && a.type == b.type && a.version == b.version;
}

// Selects the draw function in Sweep. Failure messages print it as a number: 0 for primitives, 1
// for controls, 2 for complex controls.
enum Family { Primitive, Control, Complex };

// Installs the named style for the whole application and draws every element with it. The scale
// reaches a ZorpaStyle and has no effect on other styles. The number of draws is added to the
// caller's counter, which therefore runs on over all calls.
void Sweep(const QString& styleName, double scale, int& draws)
{
    QStyle* style = CreateStyle(styleName);
    if (auto* zs = qobject_cast<ZorpaStyle*>(style))
        zs->SetScaleValue(scale);
    QApplication::setPalette(style->standardPalette());
    // QApplication takes ownership and deletes the style set before, so nothing here deletes it.
    // The widgets are created afterwards and so start out with this style; they are gone again
    // before the next call replaces it.
    QApplication::setStyle(style);
    QWidget window;
    // Container and button belong to window through their parents and are destroyed with it. The
    // window is never shown.
    auto* container = new QWidget(&window);
    auto* button = new QPushButton(QStringLiteral("Button"), container);
    button->setProperty("zorpaShape", "ToolButton");
    QWidget fakeContainer;
    auto* fakeChild = new QPushButton(QStringLiteral("Fake"), &fakeContainer);
    SetFakeDisabled(&fakeContainer, 1, true);
    // Disabling the container also disables its child in Qt's own sense, so the widget agrees with
    // the state flags of the FakeDisabled row.
    fakeContainer.setEnabled(false);

    const bool ours = qobject_cast<ZorpaStyle*>(style) != nullptr;
    QImage image(60, 30, QImage::Format_ARGB32_Premultiplied);
    const std::vector<Maker> kinds = OptionKinds();
    // Pen, brush and clip get unusual values, so that a style which leaves its own behind is
    // noticed. The clip covers x 2 to 51 and y 2 to 21, less than the image, so a reset to the
    // full area shows as well.
    const QPen pen(QColor(1, 2, 3), 2);
    const QBrush brush(QColor(4, 5, 6));
    const QRegion clip(QRect(2, 2, 50, 20));

    // Draws one element with each option kind in all eight states, twice per state. For a
    // primitive or control that is 38 kinds x 8 states x 2 = 608 draws.
    auto run = [&](Family family, int element) {
        for (const Maker& make : kinds) {
            for (const State& st : kStates) {
                // The second pass adds the button as the widget. In the FakeDisabled row both
                // passes use fakeChild, since a fake-disabled look needs a widget to ask.
                for (int withWidget = 0; withWidget < 2; ++withWidget) {
                    // A new option for every draw keeps a change made by one call from spilling
                    // into the next.
                    std::shared_ptr<QStyleOption> option = make();
                    QWidget* widget = nullptr;
                    if (st.fakeDisabled)
                        widget = fakeChild;
                    else if (withWidget)
                        widget = button;
                    // Must come before the assignments below, because initFrom overwrites rect,
                    // state, direction and palette with those of the widget. Its font metrics and
                    // style object are kept.
                    if (widget)
                        option->initFrom(widget);
                    option->rect = QRect(0, 0, 60, 30);
                    option->state = st.flags;
                    option->direction = st.rtl ? Qt::RightToLeft : Qt::LeftToRight;
                    option->palette = QApplication::palette();
                    if (!(st.flags & S::State_Enabled))
                        option->palette.setCurrentColorGroup(QPalette::Disabled);
                    // Option types below SO_Complex are not QStyleOptionComplex, and this check is
                    // what makes the static_cast below valid. Skipped combinations are not counted
                    // as draws.
                    if (family == Complex && option->type < QStyleOption::SO_Complex)
                        continue;
                    // Taken after the last edit made here, so any difference found later comes
                    // from the style.
                    const Snapshot before = Take(*option);
                    image.fill(Qt::transparent);
                    QPainter p(&image);
                    p.setPen(pen);
                    p.setBrush(brush);
                    p.setClipRegion(clip);
                    switch (family) {
                    case Primitive: style->drawPrimitive(S::PrimitiveElement(element), option.get(), &p, widget); break;
                    case Control: style->drawControl(S::ControlElement(element), option.get(), &p, widget); break;
                    case Complex:
                        style->drawComplexControl(S::ComplexControl(element),
                                                  static_cast<QStyleOptionComplex*>(option.get()), &p, widget);
                        break;
                    }
                    ++draws;
                    // Read while the painter is still active, since end() discards this state. The
                    // clip region is reported in logical coordinates, so a translation the style
                    // forgot to undo fails the comparison too.
                    const bool stateKept =
                        p.pen() == pen && p.brush() == brush && p.hasClipping() && p.clipRegion() == clip;
                    p.end();
                    EXPECT_TRUE(Same(before, Take(*option)))
                        << styleName.toStdString() << " family " << family << " element 0x" << std::hex << element
                        << std::dec << " option type " << option->type << " state " << st.name;
                    // The old style hands everything but sliders to the
                    // platform style, whose drawing is Qt's business.
                    EXPECT_TRUE(stateKept || !ours)
                        << styleName.toStdString() << " family " << family << " element 0x" << std::hex << element
                        << std::dec << " option type " << option->type << " state " << st.name;
                }
            }
        }
    };
    for (int pe : QtValues<S::PrimitiveElement>())
        run(Primitive, pe);
    // Custom primitives and controls are numbered from 1 up to and including their count, while
    // the custom complex controls run from a first to a last value.
    for (int n = 1; n <= kCustomPrimitiveCount; ++n)
        run(Primitive, CustomPrimitive(n));
    for (int ce : QtValues<S::ControlElement>())
        run(Control, ce);
    for (int n = 1; n <= kCustomControlCount; ++n)
        run(Control, CustomControl(n));
    for (int cc : QtValues<S::ComplexControl>())
        run(Complex, cc);
    for (int n = kCustomComplexFirst; n <= kCustomComplexLast; ++n)
        run(Complex, CustomComplex(n));
}

} // namespace

TEST(PaintSweep, EveryStyleElementAndStateLeavesOptionAndPainterAsTheyWere)
{
    std::vector<QString> missing;
    // The hook holds a reference to the local vector and has to be removed before the test
    // returns. Misses are gathered during the sweep and reported together at the end; a name
    // missed several times is listed several times.
    SetMissingResourceHook(
        [&missing](const QString& kind, const QString& name) { missing.push_back(kind + ": " + name); });
    QStringList styles = KnownStyleNames();
    styles << QStringLiteral("ZorpaOldStyle");
    int draws = 0;
    for (const QString& name : styles) {
        for (double scale : {1.0, 2.0})
            Sweep(name, scale, draws);
    }
    SetMissingResourceHook({});
    // Guards against a sweep that passes because it drew almost nothing, for instance when an enum
    // yields no values. At 608 draws per primitive or control, the limit equals about 165 such
    // elements summed over all styles and both scales.
    EXPECT_GT(draws, 100000);
    for (const QString& m : missing)
        ADD_FAILURE() << "no folder holds " << m.toStdString();
    // Replaces and thereby deletes the last style swept, so later tests in the same process start
    // from Fusion.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

// Covers names that are looked up directly, which the sweep might not reach through drawing. The
// old style is not in this list of styles.
TEST(PaintSweep, EveryNameTheProgramAsksForResolvesInEveryStyle)
{
    // Icon names the widgets and the styles ask for, the standard icons, the
    // skin pictures the metrics measure and the cursors.
    const char* const icons[] = {"skin/top-icon-closew",
                                 "skin/top-icon-maxw",
                                 "skin/top-icon-restoresize",
                                 "skin/top-icon-menuw",
                                 "skin/top-icon-minw",
                                 "skin/menuFO",
                                 "components/add",
                                 "components/delete",
                                 "components/load",
                                 "components/save",
                                 "components/Print/print_portrait",
                                 "topbar/open",
                                 "topbar/notifications",
                                 "texttab/bold",
                                 "texttab/italic",
                                 "texttab/underline",
                                 "Docking/expander",
                                 "Docking/menu_c",
                                 "tools/eyedropper",
                                 "other/guide_x",
                                 "png/expand_to_left",
                                 "png/expand_to_right",
                                 "png/expand_to_top",
                                 "png/expand_to_bottom",
                                 "png/arrow_1",
                                 "png/arrow_5",
                                 "png/arrow_9"};
    const S::StandardPixmap standard[] = {S::SP_MessageBoxInformation,
                                          S::SP_MessageBoxWarning,
                                          S::SP_MessageBoxCritical,
                                          S::SP_MessageBoxQuestion,
                                          S::SP_FileDialogToParent,
                                          S::SP_FileDialogNewFolder,
                                          S::SP_FileDialogDetailedView,
                                          S::SP_FileDialogContentsView,
                                          S::SP_FileDialogListView,
                                          S::SP_ArrowBack,
                                          S::SP_ArrowForward};
    std::vector<QString> missing;
    SetMissingResourceHook(
        [&missing](const QString& kind, const QString& name) { missing.push_back(kind + ": " + name); });
    for (const QString& name : KnownStyleNames()) {
        auto* style = qobject_cast<ZorpaStyle*>(CreateStyle(name));
        // iconByPrefix takes a name and no style, so the style under test is installed for the
        // application first. The application owns it from here on, and the pointer stays valid
        // until the next round replaces it.
        QApplication::setStyle(style);
        for (const char* icon : icons)
            EXPECT_FALSE(iconByPrefix(QString::fromLatin1(icon)).isNull()) << name.toStdString() << " " << icon;
        for (S::StandardPixmap sp : standard) {
            QCommonStyle bare;
            // A null QIcon has the cache key 0.
            EXPECT_NE(style->standardIcon(sp).cacheKey(), 0);
            // An icon engine may list no sizes and still render, as with vector pictures, so the
            // check fails only when there is neither a size nor a 16 pixel pixmap.
            EXPECT_FALSE(style->standardIcon(sp).availableSizes().isEmpty() &&
                         style->standardIcon(sp).pixmap(16).isNull());
        }
        for (const char* skin : {"skin/checkbox-normal.svg", "skin/radiobutton-normal.svg",
                                 "skin/win/statusbar-resizeico.png", "skin/win/statusbar-resizeico-hover.png"}) {
            QPixmap pixmap;
            EXPECT_TRUE(style->LoadSkinPixmap(skin, pixmap)) << name.toStdString() << " " << skin;
        }
        // These arrows are looked up by full resource path with the style's name as the folder:
        // for a style named X the first is ":/Styles/X/components/arrow_down-normal.svg".
        if (qobject_cast<ModernStyle*>(style)) {
            for (const char* arrow : {"/components/arrow_down-normal.svg", "/components/arrow_down-disabled.svg",
                                      "/components/arrow_down-checked.svg", "/topbar/arrow_down-normal.svg"})
                EXPECT_TRUE(CacheStylePixmap(":/Styles/" + name + arrow)) << name.toStdString() << arrow;
        }
        EXPECT_GT(style->pixelMetric(S::PM_IndicatorWidth), 0) << name.toStdString();
        EXPECT_GT(style->pixelMetric(S::PM_SizeGripSize), 0) << name.toStdString();
    }
    // Runs once, after the loop, with the last style still installed. An arrow shape means the
    // picture wasn't found, as the lookup of no_such_cursor.svg below shows.
    for (const char* cursor : {"slider_cursor.svg", "split_hor_cursor.svg", "split_ver_cursor.svg"})
        EXPECT_NE(LoadStyleCursor(QString::fromLatin1(cursor)).shape(), Qt::ArrowCursor) << cursor;
    SetMissingResourceHook({});
    for (const QString& m : missing)
        ADD_FAILURE() << "no folder holds " << m.toStdString();
    // The hook does catch a miss.
    std::vector<QString> caught;
    SetMissingResourceHook(
        [&caught](const QString& kind, const QString& name) { caught.push_back(kind + ": " + name); });
    EXPECT_TRUE(iconByPrefix(QStringLiteral("no/such-icon")).isNull());
    EXPECT_EQ(LoadStyleCursor(QStringLiteral("no_such_cursor.svg")).shape(), Qt::ArrowCursor);
    SetMissingResourceHook({});
    // Two failed lookups must give exactly two reports: one per name, not one for each folder
    // tried on the way.
    EXPECT_EQ(caught.size(), 2u);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}
