// uiprobe panel KIND IN [SCRIPT]: a layer panel shown on a document, driven
// by a script. IN is a picture, the document's background layer; KIND
// chooses the layer the panel edits, put above it:
//   shapes       a shapes layer (a rounded rectangle)
//   textonpath   a text-on-path layer along an arc
//   smartobject  the picture as an embedded smart object
// The panel is made by the layer's CreateUI, started on a workspace, shown
// in a window and driven by the script's lines:
//   set KEY VALUE   fill.mode none|solid|gradient, fill.color #RRGGBB,
//                   fill.opacity N, fill.type 0..4, stroke.mode none|solid,
//                   stroke.color #RRGGBB, stroke.width N, stroke.opacity N,
//                   stroke.style 1..5, stroke.cap 0|16|32, stroke.join 0|64|128,
//                   page fill|stroke
//   undo, redo      the workspace's undo and redo (after the panel accepted)
//   shot FILE       a PNG of the panel's window
//   composite FILE  a PNG of the document's composite
//   close           accepts the panel's edit and closes it
// Without a script the panel is built and shown once.
#include "UiProbe.h"

#include "AdjustPanelCommands.h"

#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "document/DocumentPaths.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/SceneGraph.h"
#include "document/SmartObjectLayer.h"
#include "document/SvgPathData.h"
#include "document/WorkSpace.h"
#include "document/textshapes/ShapesLayer.h"
#include "document/textshapes/TextOnPathLayer.h"
#include "gui/Param.h"
#include "gui/layerpanels/ShapesFillUI.h"
#include "gui/layerpanels/ShapesLayerUI.h"
#include "gui/layerpanels/ShapesStrokeUI.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTextStream>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace UiProbe {

namespace {

// Turns SVG path text into a new path object for the layers built below. The text is plain ASCII,
// so Latin-1 conversion is enough.
DataStorage::VPath::ptr_t PathOf(const char* d)
{
    DataStorage::VPath::ptr_t p(new DataStorage::VPath);
    ParseSvgPathData(QString::fromLatin1(d), *p, nullptr);
    p->SetOptionBit(true);
    return p;
}

// The document: the picture, and above it the layer the panel edits (id 2).
DocumentData::ptr_t MakeDocument(const QString& kind, const QImage& picture, QString& error)
{
    // Builds the document by hand in a fixed order: size and colour format first, then the
    // background with id 1, then the edited layer with id 2, which is validated against the
    // document before it is added. An unknown kind sets the error and returns null.
    DocumentData::ptr_t doc(new DocumentData);
    const QSize size = picture.size();
    doc->SetSize(size);
    doc->SetColorFormat(DataStorage::kMaskRGB);
    doc->SetChannelType(-1);
    doc->SetMetaData(MetaData::ptr_t(new MetaData));
    DataStorage::PixelPlane plane(DataStorage::kMaskRGB, -1, size);
    // On a little-endian machine Format_ARGB32 lies in memory as B, G, R, A, which is the order
    // that Bgra8 names below. Converting first makes this hold for a picture of any format.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    DataStorage::setPlaneData(plane, plane.Bounds(), argb.constBits(), unsigned(argb.bytesPerLine()),
                              DataStorage::PixelFormat::Bgra8());
    auto& root = static_cast<LayerGroup&>(*doc->RootForWrite());
    RasterLayer::ptr_t background(new RasterLayer);
    background->SetId(1);
    // The layer gets a plane object of its own, because `plane` is used once more for the smart
    // object.
    background->SetData(RasterLayer::PlaneHolder(new DataStorage::PixelPlane(plane)));
    // The second smart pointer is made from the raw one, which relies on the reference count being
    // kept in the layer itself. The same is done for the edited layer.
    root.ChildrenForWrite().push_back(Layer::ptr_t(background.get()));
    BlendPool pool;
    const double w = size.width(), h = size.height();
    Layer::ptr_t edited;
    if (kind == QLatin1String("shapes")) {
        ShapesLayer::ptr_t layer(new ShapesLayer);
        ShapesLayer::DataPtr data(new ShapesLayer::sDataHolder);
        // A rectangle from 20% to 80% of the picture with corners of radius 20. For 200 x 100 it
        // reads M 60 20 H 140, arc to 160 40, V 60, arc to 140 80, H 60, arc to 40 60, V 40, arc
        // to 60 20. Each arg() fills every place with the lowest number left, so the order of the
        // calls must follow the numbers.
        const QByteArray d =
            QStringLiteral("M %1 %2 H %3 A 20 20 0 0 1 %4 %5 V %6 A 20 20 0 0 1 %3 %7 H %1 A 20 20 0 0 "
                           "1 %8 %6 V %5 A 20 20 0 0 1 %1 %2 Z")
                .arg(w * 0.2 + 20)
                .arg(h * 0.2)
                .arg(w * 0.8 - 20)
                .arg(w * 0.8)
                .arg(h * 0.2 + 20)
                .arg(h * 0.8 - 20)
                .arg(h * 0.8)
                .arg(w * 0.2)
                .toLatin1();
        data->paths->Paths().push_back(PathOf(d.constData()));
        data->fill.color = DataStorage::ColorExchange::FromQColor(QColor(40, 110, 200));
        data->stroke.mode = 1;
        data->stroke.width = 4;
        // 0x80 is 128, one of the numbers that `stroke.join` takes in a script.
        data->stroke.joinStyle = 0x80;
        data->stroke.color = DataStorage::ColorExchange::FromQColor(QColor(250, 250, 250));
        layer->SetData(data);
        edited = Layer::ptr_t(layer.get());
    } else if (kind == QLatin1String("textonpath")) {
        TextOnPathLayer::ptr_t layer(new TextOnPathLayer);
        TextOnPathLayer::DataPtr data(new TextOnPathLayer::sDataHolder);
        data->text = QStringLiteral("Text along a path");
        data->fontFamily = QStringLiteral("Liberation Sans");
        // An eighth of the height but at least 12: a height of 300 gives 37 (37.5 cut off), a
        // height of 64 gives 12 instead of 8.
        data->fontSize = int(std::max(12.0, h / 8));
        data->fill.color = DataStorage::ColorExchange::FromQColor(QColor(255, 230, 40));
        DocPath::ptr_t path(new DocPath);
        path->DataForWrite().Detach();
        path->DataForWrite()->paths = DataStorage::VPaths::ptr_t(new DataStorage::VPaths(QStringLiteral("guide")));
        // An arc that bulges upwards from left to right. For 200 x 100 it runs from 20,70 to
        // 180,70 with radii 90 and 50. The ends are 0.8 of the width apart, less than twice the
        // radius of 0.45, so the radii fit without being scaled up.
        const QByteArray d = QStringLiteral("M %1 %2 A %3 %4 0 0 1 %5 %2")
                                 .arg(w * 0.1)
                                 .arg(h * 0.7)
                                 .arg(w * 0.45)
                                 .arg(h * 0.5)
                                 .arg(w * 0.9)
                                 .toLatin1();
        path->DataForWrite()->paths->Paths().push_back(PathOf(d.constData()));
        data->SetPath(path, pool);
        layer->SetData(data);
        edited = Layer::ptr_t(layer.get());
    } else if (kind == QLatin1String("smartobject")) {
        SmartObjectLayer::ptr_t layer(new SmartObjectLayer);
        layer->embeddedFile = QByteArray("embedded");
        layer->SetData(RasterLayer::PlaneHolder(new DataStorage::PixelPlane(plane)));
        edited = Layer::ptr_t(layer.get());
    } else {
        error = QStringLiteral("unknown panel kind %1 (shapes, textonpath, smartobject)").arg(kind);
        return DocumentData::ptr_t();
    }
    // RunPanel looks the layer up by this id, and the selection below uses it as well; the three
    // places must agree.
    edited->SetId(2);
    edited->SetBlendChannels(DataStorage::kMaskRGB);
    edited->Validate(*doc, 0);
    // The shapes and text layers were given only their description, so they are laid out here, and
    // the shapes are rendered after their layout. The smart object already has its pixels.
    if (auto* s = qobject_cast<ShapesLayer*>(edited.get())) {
        XFormUtils::Transform none;
        s->DataForWrite()->Layout(*s, XFormUtils::TransformReset(none), pool);
        s->DataForWrite()->Render(size, pool, nullptr);
    } else if (auto* t = qobject_cast<TextOnPathLayer*>(edited.get())) {
        t->DataForWrite()->Layout(*t, size, pool, nullptr);
    }
    // Added after the background, which puts it above.
    root.ChildrenForWrite().push_back(edited);
    ActiveLayers active;
    active.Select(2);
    doc->SetActiveLayers(active);
    return doc;
}

// The way back from MakeDocument's import: the composite is copied into an ARGB32 image as Bgra8
// and saved in the format that the file's suffix names. False if the file cannot be written.
bool SaveComposite(WorkSpace& ws, const QString& file)
{
    const DataStorage::PixelPlane& out = ws.CompositeImage(Zorpa::Document::Detail::kValidateSync);
    QImage image(out.Width(), out.Height(), QImage::Format_ARGB32);
    DataStorage::getPlaneData(out, out.Bounds(), image.bits(), unsigned(image.bytesPerLine()),
                              DataStorage::PixelFormat::Bgra8());
    return image.save(file);
}

// Changes settings through the panel's own widgets and signals, so that the panel's handlers do
// the work as they would for a user. The panel is not owned and must outlive the driver; it is
// null when the panel is not a ShapesPanelBase, and then each setting is refused.
class Driver
{
public:
    Driver(ShapesPanelBase* panel) : m_panel(panel) {}

    bool Set(const QString& key, const QString& value, QString& error)
    {
        if (!m_panel) {
            error = QStringLiteral("this panel has no %1").arg(key);
            return false;
        }
        ShapesFillUI& fill = *m_panel->fillTab();
        ShapesStrokeUI& stroke = *m_panel->strokeTab();
        ShapesFillUIClass& f = *fill.form();
        ShapesStrokeUIClass& s = *stroke.form();
        bool ok = true;
        // Parsed once for all keys. Keys that take text ignore the result, while number keys test
        // `ok` in their condition, so `stroke.width abc` matches no branch and ends as "bad
        // setting stroke.width abc".
        const int n = value.toInt(&ok);
        if (key == QLatin1String("page")) {
            // Any value other than "stroke" shows the first page.
            m_panel->form()->tblMode->setCurrentIndex(value == QLatin1String("stroke") ? 1 : 0);
        } else if (key == QLatin1String("fill.mode")) {
            (value == QLatin1String("none")       ? f.rbFillNone
             : value == QLatin1String("gradient") ? f.rbFillGradient
                                                  : f.rbFillSolidColor)
                ->click();
        } else if (key == QLatin1String("fill.color")) {
            // The field takes the digits alone: "#286EC8" is entered as "286EC8", and a value
            // without the sign goes in as it is.
            f.solidEditHex->setText(value.mid(value.startsWith(QLatin1Char('#')) ? 1 : 0));
        } else if (key == QLatin1String("fill.opacity") && ok) {
            f.vSolidlOpacity->setValue(n);
            // Raises the signal by name with the requested number, so the connected slots run
            // whether or not setValue emits it by itself. The stroke's width and opacity are
            // handled alike.
            QMetaObject::invokeMethod(f.vSolidlOpacity, "valueChanged", Q_ARG(int, n));
        } else if (key == QLatin1String("fill.type") && ok && n >= 0 && n < fill.typeMenu()->actions().size()) {
            // Emits what the button would send for a pick from its menu, without opening the menu,
            // which would wait for a user. The number is the action's place in the menu, counted
            // from 0.
            emit f.bnGrType->triggered(fill.typeMenu()->actions()[n]);
        } else if (key == QLatin1String("stroke.mode")) {
            (value == QLatin1String("none") ? s.rbStrokeNone : s.rbStrokeSolidColor)->click();
        } else if (key == QLatin1String("stroke.color")) {
            s.solidEditHex->setText(value.mid(value.startsWith(QLatin1Char('#')) ? 1 : 0));
        } else if (key == QLatin1String("stroke.width") && ok) {
            s.vStrokeWidth->setValue(n);
            QMetaObject::invokeMethod(s.vStrokeWidth, "valueChanged", Q_ARG(int, n));
        } else if (key == QLatin1String("stroke.opacity") && ok) {
            s.vSolidOpacity->setValue(n);
            QMetaObject::invokeMethod(s.vSolidOpacity, "valueChanged", Q_ARG(int, n));
        } else if (key == QLatin1String("stroke.style") && ok && n >= 1 && n <= 5) {
            // Styles count from 1 and the buttons from 0: style 3 clicks the button at index 2.
            stroke.styleButtons()[size_t(n - 1)]->click();
        } else if ((key == QLatin1String("stroke.cap") || key == QLatin1String("stroke.join")) && ok) {
            const bool cap = key == QLatin1String("stroke.cap");
            QMenu* menu = cap ? stroke.capMenu() : stroke.joinMenu();
            for (QAction* a : menu->actions())
                if (a->property("type").toInt() == n)
                    emit(cap ? s.bnStrokeCapStyle : s.bnStrokeJoinStyle)->triggered(a);
        } else {
            error = QStringLiteral("bad setting %1 %2").arg(key, value);
            return false;
        }
        // Lets work that the change has queued run before the next script line looks at the panel.
        QApplication::processEvents();
        return true;
    }

private:
    ShapesPanelBase* m_panel;
};

// Builds the document, puts it into a workspace, starts the layer's panel on it in a window, runs
// the script and accepts the edit at the end. Returns 0, or the result of Refuse at the first
// failure.
int RunPanel(const QStringList& args)
{
    // The adjustment layers' panels (their options come first).
    for (const QString& a : args)
        if (!a.startsWith(QLatin1String("--"))) {
            if (IsAdjustmentPanelKind(a))
                return RunAdjustmentPanel(args);
            break;
        }
    if (args.size() < 2 || args.size() > 3)
        return Refuse(QStringLiteral("usage: panel KIND IN [SCRIPT]"));
    const QImage picture(args[1]);
    // A file that cannot be read as a picture gives a null image, so one test covers both that and
    // the size limit.
    if (picture.isNull() || picture.width() > 8192 || picture.height() > 8192)
        return Refuse(QStringLiteral("%1: not a picture of at most 8192 x 8192").arg(args[1]));
    InstallLayerPanelFactories();
    QString error;
    DocumentData::ptr_t doc = MakeDocument(args[0], picture, error);
    if (!doc)
        return Refuse(error);
    // Declared before the window and the panel and so destroyed after both; the panel is handed
    // its address by "start".
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc, QStringLiteral("panel")}}, -1, QStringLiteral("panel"), false);
    // Looked up through the workspace's document and used only for CreateUI just below.
    const Layer* layer = ws.Document()->FindLayer(2).get();
    // The window goes after the panel it holds: the panel is the caller's.
    QWidget window;
    std::unique_ptr<BaseAutomationUI> panel(layer->CreateUI(UIContext{}));
    if (!panel)
        return Refuse(QStringLiteral("the %1 layer has no panel").arg(args[0]));
    window.setObjectName(QStringLiteral("PanelWindow"));
    auto* box = new QVBoxLayout(&window);
    box->setContentsMargins(0, 0, 0, 0);
    // This makes the window the panel's parent, and a parent deletes its children. On an early
    // return the unique_ptr goes first and the panel takes itself out of the window, so it is
    // deleted once.
    box->addWidget(panel.get());
    // Called by name through the meta-object, so a changed name or argument type would show only
    // at run time. The type is written in full because Q_ARG passes it on as text to be matched.
    QMetaObject::invokeMethod(panel.get(), "start", Q_ARG(Zorpa::Document::WorkSpace*, &ws));
    window.setWindowTitle(panel->windowTitle());
    window.show();
    QApplication::processEvents();
    bool open = true;
    // Accepts the edit once and hides the window. `open` makes later calls do nothing, so undo,
    // redo, an explicit close and the end of the run can all call it.
    auto close = [&] {
        if (!open)
            return;
        QMetaObject::invokeMethod(panel.get(), "accept", Q_ARG(bool, true));
        window.hide();
        open = false;
    };
    if (args.size() == 3) {
        QFile file(args[2]);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return Refuse(QStringLiteral("%1: %2").arg(args[2], file.errorString()));
        // The cast gives null for a panel of another class; such a script can still use the other
        // commands, but `set` fails.
        Driver driver(qobject_cast<ShapesPanelBase*>(panel.get()));
        QTextStream in(&file);
        int lineNo = 0;
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            // Blank lines and # lines are counted too, so that the number in a message matches the
            // script file.
            ++lineNo;
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QString& cmd = w[0];
            bool ok = true;
            // Exactly three words: a value with a space in it falls through to "unknown command".
            if (cmd == QLatin1String("set") && w.size() == 3) {
                // Set is not called on a closed panel; the line below then supplies the message.
                ok = open && driver.Set(w[1], w[2], error);
                if (!open)
                    error = QStringLiteral("the panel is closed");
            } else if (cmd == QLatin1String("shot") && w.size() == 2) {
                QApplication::processEvents();
                ok = window.grab().save(w[1]);
                // Written in advance here and in the next branches, but read only when `ok` is
                // false.
                error = QStringLiteral("cannot write %1").arg(w[1]);
            } else if (cmd == QLatin1String("composite") && w.size() == 2) {
                ok = SaveComposite(ws, w[1]);
                error = QStringLiteral("cannot write %1").arg(w[1]);
            } else if (cmd == QLatin1String("undo") || cmd == QLatin1String("redo")) {
                // The edit has to be accepted first to become a step that the workspace can take
                // back. For `undo` and then `redo` only the first one closes the panel, and a
                // `set` after them is refused.
                close();
                ok = cmd == QLatin1String("undo") ? ws.Undo() : ws.Redo();
                error = QStringLiteral("nothing to %1").arg(cmd);
            } else if (cmd == QLatin1String("close")) {
                close();
            } else {
                ok = false;
                error = QStringLiteral("unknown command");
            }
            // Stops at the first failing line, with a message such as "s.txt:7: unknown command".
            // The panel is then destroyed without its edit being accepted.
            if (!ok)
                return Refuse(QStringLiteral("%1:%2: %3").arg(args[2]).arg(lineNo).arg(error));
        }
    }
    close();
    // Takes the panel out of the window so that from here on only the unique_ptr owns it.
    panel->setParent(nullptr);
    return 0;
}

// Its constructor runs before main(), which is how the command becomes known without being listed
// elsewhere. The bracketed options are meant for the adjustment panels.
const UiProbeCommand g_panel("panel",
                             "[--gl] [--size WxH] KIND IN [SCRIPT] (a layer or adjustment panel on a document)",
                             &RunPanel);

} // namespace

} // namespace UiProbe
