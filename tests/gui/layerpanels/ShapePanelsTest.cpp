// The shapes and text-on-path layer panels on a workspace: live edits of a
// private copy of the layer inside the step "Shapes Layer Property", the
// layer moved by a changed stroke outset, accept keeping or reverting, undo
// bringing the pixels back; the fill and stroke tabs' rules (mode switching,
// equal values, the hexadecimal field, ranges, defaults); the smart-object
// panel's groups, buttons and commands.
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "document/DocumentPaths.h"
#include "document/LayerGroup.h"
#include "document/LayerPanelFactory.h"
#include "document/MetaData.h"
#include "document/SmartObjectLayer.h"
#include "document/SvgPathData.h"
#include "document/WorkSpace.h"
#include "document/textshapes/ShapesLayer.h"
#include "document/textshapes/TextOnPathLayer.h"
#include "gui/ColorSwatches.h"
#include "gui/Param.h"
#include "gui/layerpanels/ShapesFillUI.h"
#include "gui/layerpanels/ShapesLayerUI.h"
#include "gui/layerpanels/ShapesStrokeUI.h"
#include "gui/layerpanels/SmartObjectLayerUI.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using DataStorage::ColorExchange;

namespace {

ColorExchange Rgb(int r, int g, int b) { return ColorExchange::FromQColor(QColor(r, g, b)); }

// Declared in this order so that the workspace is destroyed before the document handle. Find goes
// through the workspace's current document rather than doc, so it returns the layer as it stands
// after an edit, an accept or an undo; call it again after each of these instead of keeping the
// pointer. ws must be set before Find is used.
struct Session
{
    DocumentData::ptr_t doc;
    std::unique_ptr<WorkSpace> ws;
    Layer* Find(uint32_t id) const { return ws->Document()->FindLayer(id).get(); }
};

// Uses EXPECT and not ASSERT because a function that returns a value cannot contain a fatal
// assertion. Bad path data therefore marks the test as failed, but a path is still returned.
DataStorage::VPath::ptr_t Path(const char* d)
{
    DataStorage::VPath::ptr_t p(new DataStorage::VPath);
    QString error;
    EXPECT_TRUE(ParseSvgPathData(QString::fromLatin1(d), *p, &error));
    p->SetOptionBit(true);
    return p;
}

// Builds a 200 by 150 document holding one shapes layer with id 1: a rectangle from (40, 30) to
// (160, 120). Point (100, 70) lies well inside it and shows the fill, while points near x 40 show
// the stroke. With the default arguments the stroke is on and 1 wide, so it already counts towards
// the layer's position.
Session MakeShapes(int joinStyle = 0x00, int strokeMode = 1)
{
    Session s;
    s.doc = DocumentData::ptr_t(new DocumentData);
    s.doc->SetSize(QSize(200, 150));
    s.doc->SetColorFormat(DataStorage::kMaskRGB);
    s.doc->SetChannelType(-1);
    s.doc->SetMetaData(MetaData::ptr_t(new MetaData));
    ShapesLayer::ptr_t layer(new ShapesLayer);
    layer->SetId(1);
    ShapesLayer::DataPtr data(new ShapesLayer::sDataHolder);
    data->paths->Paths().push_back(Path("M 40 30 H 160 V 120 H 40 Z"));
    data->fill.color = Rgb(200, 30, 30);
    data->stroke.mode = strokeMode;
    data->stroke.width = 1;
    data->stroke.joinStyle = joinStyle;
    layer->SetData(data);
    // Layout and rendering are done here, before the workspace exists, so the layer has a position
    // and pixels for the tests to compare with before a panel makes its first edit. Layout and
    // Render are handed the same pool.
    layer->Validate(*s.doc, 0);
    BlendPool pool;
    XFormUtils::Transform none;
    layer->DataForWrite()->Layout(*layer, XFormUtils::TransformReset(none), pool);
    layer->DataForWrite()->Render(s.doc->Size(), pool, nullptr);
    // The child list gets its own ptr_t made from the raw pointer while the local one still holds
    // the layer. That relies on the reference count living in the object itself; a pointer type
    // with a separate count would delete the layer twice.
    static_cast<LayerGroup&>(*s.doc->RootForWrite()).ChildrenForWrite().push_back(Layer::ptr_t(layer.get()));
    s.ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    s.ws->SetDocuments({{s.doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    return s;
}

// The cast result is dereferenced unchecked, so the session must hold a ShapesLayer under id 1, as
// MakeShapes arranges. Fetch the reference afresh after an edit.
const ShapesLayer& ShapesOf(const Session& s) { return *qobject_cast<const ShapesLayer*>(s.Find(1)); }

// Takes document coordinates and subtracts the floored layer position to reach the plane. With the
// layer at (38, 28), document pixel (100, 70) is plane pixel (62, 42). Outside the plane nothing
// is read and the result stays fully transparent black, so a test can probe points that the layer
// does not cover.
QRgb PixelAt(const Session& s, int x, int y)
{
    const ShapesLayer& l = ShapesOf(s);
    const DataStorage::PixelPlane& plane = l.PixelData();
    const int px = x - int(std::floor(l.Position().x())), py = y - int(std::floor(l.Position().y()));
    uint8_t bgra[4] = {0, 0, 0, 0};
    if (px >= 0 && py >= 0 && px < plane.Width() && py < plane.Height())
        DataStorage::getPlaneData(plane, DataStorage::PixelPlane::Rect(px, py, px + 1, py + 1), bgra, 4,
                                  DataStorage::PixelFormat::Bgra8());
    // The bytes arrive as blue, green, red, alpha, while qRgba takes red first, hence the reversed
    // indices.
    return qRgba(bgra[2], bgra[1], bgra[0], bgra[3]);
}

class ShapePanels : public ::testing::Test
{
protected:
    // Runs once, ahead of the first test in the suite, so the factories are installed by the time
    // CreateUI is called.
    static void SetUpTestSuite() { InstallLayerPanelFactories(); }
};

} // namespace

// Default-constructed text and smart-object layers are enough here, since no panel is started.
// Each layer is declared before its panel, so the panel is destroyed first.
TEST_F(ShapePanels, CreateUiMakesThePanelOfEachKind)
{
    Session s = MakeShapes();
    std::unique_ptr<BaseAutomationUI> panel(s.Find(1)->CreateUI(UIContext{}));
    ASSERT_TRUE(panel);
    EXPECT_TRUE(qobject_cast<ShapesLayerUI*>(panel.get()));
    TextOnPathLayer top;
    std::unique_ptr<BaseAutomationUI> tp(top.CreateUI(UIContext{}));
    EXPECT_TRUE(qobject_cast<TextOnPathLayerUI*>(tp.get()));
    SmartObjectLayer so;
    std::unique_ptr<BaseAutomationUI> sp(so.CreateUI(UIContext{}));
    EXPECT_TRUE(qobject_cast<SmartObjectLayerUI*>(sp.get()));
}

TEST_F(ShapePanels, EditsAreLiveAndAcceptKeepsThemAsOneStep)
{
    Session s = MakeShapes();
    // Kept by value, so that it still holds the unedited pixels when the undo is checked at the
    // end.
    const DataStorage::PixelPlane before = ShapesOf(s).PixelData();
    EXPECT_EQ(qRed(PixelAt(s, 100, 70)), 200);
    ShapesLayerUI panel(*s.Find(1));
    panel.start(s.ws.get());
    EXPECT_TRUE(s.ws->InTransaction());
    ASSERT_EQ(panel.form()->tblMode->count(), 2);
    EXPECT_EQ(panel.form()->tblMode->tabText(0), QStringLiteral("Fill"));
    EXPECT_EQ(panel.form()->tblMode->tabText(1), QStringLiteral("Stroke"));
    panel.show();
    QApplication::processEvents();
    // A colour chosen in the fill tab reaches the layer at once.
    ShapesFillUI& fill = *panel.fillTab();
    // Calling the slot by name also works for a slot that is not public. Caller and tab share a
    // thread, so the call is direct and the layer can be checked on the next line. The type name
    // in Q_ARG has to match the slot's signature; with a mismatch the slot is not run.
    QMetaObject::invokeMethod(&fill, "OnColorFinished", Q_ARG(Zorpa::DataStorage::ColorExchange, Rgb(10, 200, 40)));
    // Green tells the two fills apart: it was 30 in the original colour and is 200 in the new one.
    EXPECT_EQ(qGreen(PixelAt(s, 100, 70)), 200);
    EXPECT_EQ(ShapesOf(s).Data()->fill.color.ToQColor(), QColor(10, 200, 40));
    panel.accept(true);
    EXPECT_FALSE(s.ws->InTransaction());
    EXPECT_EQ(qGreen(PixelAt(s, 100, 70)), 200);
    EXPECT_EQ(s.ws->UndoTree().StepAtPosition().name, QStringLiteral("Shapes Layer Property"));
    // One undo step brings the old pixels back, tile for tile.
    s.ws->Undo();
    // Red is 200 again, where the edited fill had 10, after a single Undo call.
    EXPECT_EQ(qRed(PixelAt(s, 100, 70)), 200);
    EXPECT_EQ(ShapesOf(s).PixelData().GetChannel(2), before.GetChannel(2));
}

// Two ways to end with nothing changed. The first pass sets the width from 1 to 5 and back to 1,
// then accepts; the second leaves it at 5 and cancels. Both must close the transaction and leave
// width 1.
TEST_F(ShapePanels, ChangedBackOrCancelledEditsRevert)
{
    for (bool cancel : {false, true}) {
        Session s = MakeShapes();
        const Layer* original = s.Find(1);
        ShapesLayerUI panel(*original);
        panel.start(s.ws.get());
        ShapesStrokeUI& stroke = *panel.strokeTab();
        stroke.form()->vStrokeWidth->setValue(5);
        QMetaObject::invokeMethod(&stroke, "OnStrokeWidthChanged", Q_ARG(int, 5));
        EXPECT_EQ(ShapesOf(s).Data()->stroke.width, 5);
        if (!cancel)
            QMetaObject::invokeMethod(&stroke, "OnStrokeWidthChanged", Q_ARG(int, 1));
        panel.accept(!cancel);
        EXPECT_FALSE(s.ws->InTransaction());
        EXPECT_EQ(ShapesOf(s).Data()->stroke.width, 1) << cancel;
        // The shape's left edge is at x 40. A 5-wide stroke centred on it would reach out to 37.5
        // and colour this pixel, while a 1-wide one stops at 39.5.
        EXPECT_EQ(qAlpha(PixelAt(s, 38, 70)), 0) << cancel; // no 5-pixel stroke left
    }
}

TEST_F(ShapePanels, AWiderMiterStrokeMovesTheLayerByTheOutset)
{
    Session s = MakeShapes(0x00);
    const QPointF before = ShapesOf(s).Position();
    // The path starts at (40, 30), and the outset of 2 is taken off both coordinates.
    EXPECT_EQ(before, QPointF(38, 28)); // outset 2: width 1 times the miter limit
    ShapesLayerUI panel(*s.Find(1));
    panel.start(s.ws.get());
    QMetaObject::invokeMethod(panel.strokeTab(), "OnStrokeWidthChanged", Q_ARG(int, 8));
    // Width 8 times the same limit of 2 gives 16, so the position becomes (40 - 16, 30 - 16). The
    // layer has to move with its larger plane, or the shape would appear shifted in the document.
    EXPECT_EQ(ShapesOf(s).Position(), QPointF(24, 14)); // outset 16
    // A colour change alone leaves the layer where it is.
    const QPointF at = ShapesOf(s).Position();
    QMetaObject::invokeMethod(panel.strokeTab(), "OnColorFinished",
                              Q_ARG(Zorpa::DataStorage::ColorExchange, Rgb(0, 0, 255)));
    EXPECT_EQ(ShapesOf(s).Position(), at);
    // x 40 is on the shape's edge, so the stroke covers the fill there. PixelAt uses the moved
    // position and reads plane column 40 - 24 = 16.
    EXPECT_EQ(qBlue(PixelAt(s, 40, 70)), 255);
    // Cancelling must bring back the position along with the stroke record.
    panel.accept(false);
    EXPECT_EQ(ShapesOf(s).Position(), before);
}

// Building and showing the tabs changes neither record: the rows' ranges
// move their values, which must not reach the records.
TEST_F(ShapePanels, BuildingTheTabsLeavesTheRecordsAlone)
{
    // The tabs are given pointers to these records and edit them in place, so the records are
    // declared first and outlive the tabs.
    ShapeFill fill;
    fill.gradientParams.scale = 0.75;
    ShapeStroke stroke; // off
    ShapesFillUI fillTab(&fill);
    ShapesStrokeUI strokeTab(&stroke);
    // The spies are attached before Build, so a signal sent while the controls are being filled or
    // first shown would be counted.
    QSignalSpy a(&fillTab, &ShapesFillUI::DefferedUpdate), b(&strokeTab, &ShapesStrokeUI::DefferedUpdate);
    fillTab.Build();
    strokeTab.Build();
    fillTab.show();
    strokeTab.show();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(fill.gradientParams.scale, 0.75);
    // The record holds a factor and the control a percentage: 0.75 is shown as 75.
    EXPECT_EQ(fillTab.form()->vGrScale->value(), 75);
    EXPECT_EQ(stroke.mode, 0);
    EXPECT_TRUE(strokeTab.form()->rbStrokeNone->isChecked());
    EXPECT_EQ(a.count(), 0);
    EXPECT_EQ(b.count(), 0);
    // initialFill is the tab's own copy of the record as it was at the start, so equality shows
    // that neither Build nor show wrote to the fill.
    EXPECT_TRUE(fill == fillTab.initialFill);
    EXPECT_FALSE(stroke.Differs(strokeTab.initialStroke));
}

TEST_F(ShapePanels, FillTabRules)
{
    ShapeFill fill;
    fill.mode = ShapeFill::kNone;
    ShapesFillUI tab(&fill);
    tab.Build();
    tab.show();
    QApplication::processEvents();
    // Attached after the tab is built and shown, so the counts below come from the actions of this
    // test alone.
    QSignalSpy updates(&tab, &ShapesFillUI::DefferedUpdate);
    ShapesFillUIClass& f = *tab.form();
    // Choosing the colour the record holds in mode none: solid, no update.
    QMetaObject::invokeMethod(&tab, "OnColorFinished", Q_ARG(Zorpa::DataStorage::ColorExchange, fill.color));
    EXPECT_EQ(fill.mode, ShapeFill::kSolid);
    EXPECT_TRUE(f.rbFillSolidColor->isChecked());
    EXPECT_EQ(updates.count(), 0);
    // The hex field: "FF" is pure blue, an empty field black.
    f.solidEditHex->setText(QStringLiteral("FF"));
    // The text is read as one hexadecimal number, so short input is padded on the left: FF means
    // 0000FF. As setText does not raise textEdited, the field has to react to a signal that
    // programmatic changes raise too.
    EXPECT_EQ(fill.color.ToQColor(), QColor(0, 0, 255));
    f.solidEditHex->setText(QString());
    EXPECT_EQ(fill.color.ToQColor(), QColor(0, 0, 0));
    // Opacity on the gradient page never changes the mode; both controls
    // show the same value.
    fill.mode = ShapeFill::kNone;
    // The record was changed behind the tab's back. Hiding and showing the tab makes it load its
    // controls from the record again.
    tab.hide();
    tab.show();
    f.vGrOpacity->setValue(40);
    // Raising the signal by name runs the connected handler whatever setValue itself emitted.
    QMetaObject::invokeMethod(f.vGrOpacity, "valueChanged", Q_ARG(int, 40));
    EXPECT_EQ(fill.mode, ShapeFill::kNone);
    EXPECT_EQ(fill.gradientParams.opacity, 40);
    EXPECT_EQ(f.vSolidlOpacity->value(), 40);
    // ... the solid page's does.
    QMetaObject::invokeMethod(f.vSolidlOpacity, "valueChanged", Q_ARG(int, 60));
    // The mode was still none after the gradient opacity change, so this switch comes from the
    // solid page's control. Only the signal is raised, without setting the control, so the 60 seen
    // on the gradient page comes from the signal's argument.
    EXPECT_EQ(fill.mode, ShapeFill::kSolid);
    EXPECT_EQ(f.vGrOpacity->value(), 60);
    // Shown values: scale 1.234 as 123, angle -30.7 as -30; the scale
    // handler clamps to 10..150.
    fill.gradientParams.scale = 1.234;
    fill.gradientParams.angle = -30.7;
    tab.hide();
    tab.show();
    // 1.234 times 100 is 123.4, and the control holds whole numbers.
    EXPECT_EQ(f.vGrScale->value(), 123);
    QMetaObject::invokeMethod(&tab, "OnGrScale", Q_ARG(int, 500));
    // 500 is cut to the upper limit of 150 and stored as the factor 1.5.
    EXPECT_DOUBLE_EQ(fill.gradientParams.scale, 1.5);
    // Clicking the checked mode button still updates.
    const int n = updates.count();
    // A button that is already checked emits clicked but not toggled, so this rule holds only
    // while the tab listens for clicks.
    f.rbFillSolidColor->click();
    EXPECT_EQ(updates.count(), n + 1);
    // Defaults: solid black at 100, one update, initialFill untouched.
    const ShapeFill initial = tab.initialFill;
    f.bnDefaultsFill->click();
    EXPECT_TRUE(fill == ShapeFill());
    // One update for the click above and one for the defaults, however many fields the reset
    // changes.
    EXPECT_EQ(updates.count(), n + 2);
    EXPECT_TRUE(tab.initialFill == initial);
    // The type menu offers the five kinds; choosing one changes the type.
    ASSERT_EQ(tab.typeMenu()->actions().size(), 5);
    // The button's signal is raised with the action directly, so no menu has to open. The size
    // assertion before it keeps index 2 in range.
    f.bnGrType->triggered(tab.typeMenu()->actions()[2]);
    EXPECT_EQ(fill.gradientParams.type, 2);
    // The icon is checked through the name stored in this property, as QIcon offers no equality
    // comparison.
    EXPECT_EQ(f.bnGrType->property("zorpaIcon").toString(), QStringLiteral("DocumentFilters/Gradient/gradient_angle"));
}

// The stroke tab follows the fill tab's rule: choosing a value turns the stroke on even if the
// value is the stored one, but an update is sent only when the value differs.
TEST_F(ShapePanels, StrokeTabRules)
{
    ShapeStroke stroke;
    stroke.penStyle = 6;
    ShapesStrokeUI tab(&stroke);
    tab.Build();
    tab.show();
    QApplication::processEvents();
    QSignalSpy updates(&tab, &ShapesStrokeUI::DefferedUpdate);
    ShapesStrokeUIClass& f = *tab.form();
    EXPECT_EQ(f.vStrokeWidth->minimum(), 1);
    EXPECT_EQ(f.vStrokeWidth->maximum(), 1000);
    EXPECT_FALSE(f.vStrokeWidth->suffix().isEmpty());
    // Style 6 shows no checked style.
    for (QToolButton* b : tab.styleButtons())
        EXPECT_FALSE(b->isChecked());
    // Choosing the stored width turns the stroke on without an update.
    QMetaObject::invokeMethod(&tab, "OnStrokeWidthChanged", Q_ARG(int, 1));
    EXPECT_EQ(stroke.mode, 1);
    EXPECT_TRUE(f.rbStrokeSolidColor->isChecked());
    EXPECT_EQ(updates.count(), 0);
    // Every other property turns it on too, and changes emit.
    stroke.mode = 0;
    // This changes both the mode, from 0 to 1, and the join style, yet a single update is
    // expected.
    f.bnStrokeJoinStyle->triggered(tab.joinMenu()->actions()[1]);
    EXPECT_EQ(stroke.mode, 1);
    EXPECT_EQ(stroke.joinStyle, 0x40);
    EXPECT_EQ(updates.count(), 1);
    tab.styleButtons()[2]->click();
    // The button at index 2 stands for pen style 3, so the index is not the stored value.
    EXPECT_EQ(stroke.penStyle, 3);
    EXPECT_TRUE(tab.styleButtons()[2]->isChecked());
    EXPECT_EQ(updates.count(), 2);
    // Defaults: off, width 1, flat, miter, solid, black, 100.
    stroke.width = 9;
    // Width, join style and pen style all differ from their defaults by now, and resetting them
    // together still sends one update.
    f.bnDefaultsStroke->click();
    EXPECT_FALSE(stroke.Differs(ShapeStroke()));
    EXPECT_EQ(updates.count(), 3);
}

TEST_F(ShapePanels, TextOnPathPanelRecordsTheSameStep)
{
    Session s;
    s.doc = DocumentData::ptr_t(new DocumentData);
    s.doc->SetSize(QSize(300, 100));
    s.doc->SetColorFormat(DataStorage::kMaskRGB);
    s.doc->SetChannelType(-1);
    s.doc->SetMetaData(MetaData::ptr_t(new MetaData));
    TextOnPathLayer::ptr_t layer(new TextOnPathLayer);
    layer->SetId(1);
    TextOnPathLayer::DataPtr data(new TextOnPathLayer::sDataHolder);
    data->text = QStringLiteral("Panel");
    data->fontSize = 30;
    DocPath::ptr_t path(new DocPath);
    // The path's data is detached before it is written to, so that the new outline does not reach
    // data shared with another holder.
    path->DataForWrite().Detach();
    path->DataForWrite()->paths = DataStorage::VPaths::ptr_t(new DataStorage::VPaths(QStringLiteral("p")));
    path->DataForWrite()->paths->Paths().push_back(Path("M 10 80 L 290 80"));
    BlendPool pool;
    // The path goes into the data before the layer receives it, because Layout then places the
    // text along that path: a level line at y 80 from x 10 to x 290.
    data->SetPath(path, pool);
    layer->SetData(data);
    layer->Validate(*s.doc, 0);
    layer->DataForWrite()->Layout(*layer, s.doc->Size(), pool, nullptr);
    static_cast<LayerGroup&>(*s.doc->RootForWrite()).ChildrenForWrite().push_back(Layer::ptr_t(layer.get()));
    s.ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    s.ws->SetDocuments({{s.doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);

    TextOnPathLayerUI panel(*s.Find(1));
    panel.start(s.ws.get());
    EXPECT_EQ(panel.form()->tblMode->tabText(1), QStringLiteral("Stroke"));
    QMetaObject::invokeMethod(panel.fillTab(), "OnColorFinished",
                              Q_ARG(Zorpa::DataStorage::ColorExchange, Rgb(0, 120, 255)));
    // The layer is looked up again after the edit, since the layer passed to the panel's
    // constructor may no longer be the one in the document.
    const auto* edited = qobject_cast<const TextOnPathLayer*>(s.Find(1));
    EXPECT_EQ(edited->Data()->fill.color.ToQColor(), QColor(0, 120, 255));
    panel.accept(true);
    EXPECT_EQ(s.ws->UndoTree().StepAtPosition().name, QStringLiteral("Shapes Layer Property"));
}

TEST_F(ShapePanels, SmartObjectPanelShowsItsKindAndSendsCommands)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("linked.psd");
    {
        // The inner scope closes the file, which flushes it, before QFileInfo reads its size. The
        // size is 7 bytes.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("content");
    }
    const QFileInfo info(file);
    // One row per state of the link. A missing file asks for the warning; a file whose size
    // differs from the recorded one, here 7 against 8, asks for the refresh button. The warning
    // column is checked for linked objects only.
    struct Case
    {
        const char* name;
        bool embedded;
        QString path;
        qint64 size;
        bool warning, refresh;
    };
    const Case cases[] = {
        {"unchanged", false, file, info.size(), false, false},
        {"changed", false, file, info.size() + 1, false, true},
        {"missing", false, dir.filePath("gone.psd"), 7, true, false},
        {"embedded", true, QString(), -1, false, false},
        {"embedded changed", true, file, info.size() + 1, false, true},
    };
    for (const Case& c : cases) {
        SmartObjectLayer so;
        so.SetId(1);
        if (c.embedded)
            so.embeddedFile = QByteArray("bytes");
        so.linkPath = c.path;
        so.linkSize = c.size;
        // The recorded time equals the file's own in each case, so a difference in size alone has
        // to reveal the change.
        so.linkTime = info.lastModified();
        // The panel lives on the stack although it becomes a child of this window. Declared later,
        // it is destroyed first and leaves the window's child list, so the window does not delete
        // it a second time.
        QWidget window;
        SmartObjectLayerUI panel(so);
        panel.setParent(&window);
        panel.start(nullptr);
        SmartObjectLayerUIClass& f = *panel.form();
        // The window has not been shown yet, so isVisible would be false for all its children.
        // isHidden reports whether the widget itself was hidden.
        EXPECT_EQ(f.gbLinked->isHidden(), c.embedded) << c.name;
        EXPECT_EQ(f.gbEmbed->isHidden(), !c.embedded) << c.name;
        if (!c.embedded) {
            EXPECT_EQ(f.sLinkedRef->text(), c.path) << c.name;
            EXPECT_EQ(!f.sWarning->isHidden(), c.warning) << c.name;
            EXPECT_EQ(!f.bnRefresh->isHidden(), c.refresh) << c.name;
            // Without a workspace no command state: every operation but the
            // update is disabled.
            EXPECT_FALSE(f.bnRelink->isEnabled());
            EXPECT_FALSE(f.bnLinkedToEmbed->isEnabled());
            EXPECT_TRUE(f.bnRefresh->isEnabled());
        } else {
            EXPECT_EQ(!f.bnRefresh2->isHidden(), c.refresh) << c.name;
            EXPECT_FALSE(f.bnEmbedToLinked->isEnabled());
        }
        // Relink leaves the window open; edit contents hides it after the
        // signal.
        std::vector<std::string> commands;
        QObject::connect(&panel, &SmartObjectLayerUI::PlaySimpleCommand,
                         [&commands](const char* c) { commands.emplace_back(c); });
        window.show();
        if (!c.embedded) {
            // With no workspace the button is disabled, and click does nothing on a disabled
            // button, so it is enabled by hand.
            f.bnRelink->setEnabled(true);
            f.bnRelink->click();
            QApplication::processEvents();
            EXPECT_TRUE(window.isVisible());
            f.bnEditContents1->setEnabled(true);
            f.bnEditContents1->click();
            EXPECT_TRUE(window.isVisible()); // hidden on the next pass only
            // Hiding is left to the event loop, so the command is sent while the window is still
            // open, and this call then carries out the hiding.
            QApplication::processEvents();
            EXPECT_FALSE(window.isVisible());
            // Fatal, so that a missing command ends the test before the vector is indexed out of
            // range.
            ASSERT_EQ(commands.size(), 2u);
            EXPECT_EQ(commands[0], "SO_RelinkToFile");
            EXPECT_EQ(commands[1], "SO_EditContents");
        }
    }
}

TEST_F(ShapePanels, SmartObjectCommandStateByKindAndLocks)
{
    Session s;
    s.doc = DocumentData::ptr_t(new DocumentData);
    s.doc->SetSize(QSize(64, 64));
    s.doc->SetColorFormat(DataStorage::kMaskRGB);
    s.doc->SetChannelType(-1);
    s.doc->SetMetaData(MetaData::ptr_t(new MetaData));
    auto& root = static_cast<LayerGroup&>(*s.doc->RootForWrite());
    SmartObjectLayer::ptr_t embedded(new SmartObjectLayer);
    embedded->SetId(1);
    embedded->embeddedFile = QByteArray("x");
    SmartObjectLayer::ptr_t linked(new SmartObjectLayer);
    linked->SetId(2);
    // The path must not exist on the machine running the test: the absent "embed" bit below
    // depends on that.
    linked->linkPath = QStringLiteral("/nonexistent/file.psd");
    root.ChildrenForWrite().push_back(Layer::ptr_t(embedded.get()));
    root.ChildrenForWrite().push_back(Layer::ptr_t(linked.get()));
    s.ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    s.ws->SetDocuments({{s.doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    // The state is a set of bits worked out for the given layer ids; an empty selection yields no
    // bits at all.
    EXPECT_EQ(SmartObjectCommandState(s.ws.get(), {}), 0u);
    const uint32_t one = SmartObjectCommandState(s.ws.get(), {1});
    // Comparing with the whole mask requires both bits, 0x08 and 0x10; a plain non-zero test would
    // pass with just one of them.
    EXPECT_EQ(one & 0x18u, 0x18u);
    EXPECT_EQ(one & 0x240u, 0x240u);
    EXPECT_EQ(one & 0x20u, 0x20u);
    // The only linked object's file is missing: no "embed".
    const uint32_t two = SmartObjectCommandState(s.ws.get(), {2});
    EXPECT_EQ(two & 0x80u, 0u);
    EXPECT_EQ(two & 0x100u, 0x100u);
    // With two objects selected both bits must be clear, although object 1 alone had them set.
    EXPECT_EQ(SmartObjectCommandState(s.ws.get(), {1, 2}) & 0x18u, 0u);
}
