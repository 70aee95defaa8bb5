// uiprobe panel [--gl] [--size WxH] KIND IN [SCRIPT] for the adjustment
// layers: a workspace window on the picture IN with one adjustment layer of
// KIND above it (the document imgprobe composite builds from "IN
// adjust:KIND"), the layer's panel docked beside the view with OK and
// Cancel, started on the workspace, and driven by the script's lines:
//   set NAME VALUE   a control of the panel by its object name: rows and
//                    spin boxes take numbers, lists an item's text or index
//                    (a list being edited, as the preset bar's while naming,
//                    the typed text followed by Return),
//                    check and radio boxes 0 or 1, colour buttons #RRGGBB,
//                    range rows LOW,HIGH, range sliders INDEX:POSITION, the
//                    grey mixer six weights and the tint HUE,SATURATION (comma
//                    separated), the curve box X:Y;X:Y... points of the
//                    current curve, the hue range strip four positions
//   press NAME       clicks a button of the panel (eyedroppers, Auto, the
//                    Defaults button "btnDefaults", ...)
//   pick X,Y         a left click at image pixel (X, Y) in the view (the
//                    active eyedropper samples there)
//   drag X,Y X,Y     a press at the first point, a move to the second with
//                    the button held, the release there
//   accept, cancel   OK or Cancel of the dock (accept(true) / accept(false))
//   close            closes the dock (the edit is reverted)
//   select ID        makes another layer the active one: the panel is
//                    closed and its edit reverted
//   undo, redo       the workspace's undo and redo (the panel must be closed)
//   shot FILE        a PNG of the window (view and dock), settled first
//   composite FILE   the validated composite as PAM, as imgprobe composite
//                    writes it
//   item FILE        the live adjustment as an imgprobe composite item,
//                    "adjust:KIND,key=value,...", its saved keys
//   press btnNewLUT / btnEditLUT  (LUT3D) runs the LUT editor; the lines up to
//                    "end" drive it (LutEditorCommands.h)
//   time NAME A B N  N changes of the row NAME alternating between A and B,
//                    each timed from the change to the shown frame; prints
//                    "time NAME median_ms p95_ms panel_median_ms"
// --gl draws the view through OpenGL (needs an X server), otherwise the
// raster back end. Without a script the window is built, shown and closed.
#include "AdjustPanelCommands.h"
#include "LutEditorCommands.h"

#include "UiProbe.h"

#include "CompositeDocument.h"
#include "PamBandWriter.h"

#include "adjustpanels/AdjustmentPanel.h"
#include "adjustpanels/AdjustmentPanels.h"
#include "core/SettingsMap.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/WorkSpaceWindow.h"
#include "dataview/gpu/GPUWidget.h"
#include "document/LayerGroup.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "document/adjustments/AdjustmentKinds.h"
#include "fileformat/FileFormatManager.h"
#include "gui/ColorMixers.h"
#include "gui/ColorSwatches.h"
#include "gui/CurvesWidget.h"
#include "gui/HueSaturationSlider.h"
#include "gui/Param.h"
#include "gui/ParamDbl.h"
#include "gui/RangeGradientSlider.h"
#include "gui/ZorpaDualParam.h"
#include "gui/ZorpaSpinBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTextStream>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace UiProbe {

namespace {

// The dock beside the view: the panel, then OK and Cancel. The panel's
// parent answers Activate() (the eyedroppers give it the focus back).
class PanelDock : public QWidget
{
    Q_OBJECT
public:
    explicit PanelDock(QWidget* parent) : QWidget(parent) {}
public slots:
    void Activate()
    {
        raise();
        activateWindow();
    }
};

std::vector<float> Numbers(const QString& text, QChar separator, bool& ok)
{
    std::vector<float> out;
    ok = true;
    for (const QString& part : text.split(separator, Qt::SkipEmptyParts)) {
        bool one = false;
        out.push_back(part.toFloat(&one));
        ok = ok && one;
    }
    return out;
}

bool SetControl(QWidget* panel, const QString& name, const QString& value, QString& error)
{
    QWidget* w = panel->findChild<QWidget*>(name);
    if (!w) {
        error = QStringLiteral("the panel has no control %1").arg(name);
        return false;
    }
    bool ok = false;
    if (auto* p = qobject_cast<GUI::Param*>(w)) {
        const int v = value.toInt(&ok);
        if (ok)
            p->setValue(v);
    } else if (auto* d = qobject_cast<GUI::ParamDbl*>(w)) {
        const double v = value.toDouble(&ok);
        if (ok)
            d->setValue(v);
    } else if (auto* s = qobject_cast<ZorpaSpinBox*>(w)) {
        const int v = value.toInt(&ok);
        if (ok)
            s->spinBox()->setValue(v);
    } else if (auto* sd = qobject_cast<ZorpaSpinBoxDbl*>(w)) {
        const double v = value.toDouble(&ok);
        if (ok)
            sd->spinBox()->setValue(v);
    } else if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable() && c->lineEdit()) {
        // A name typed into an editing list (the preset bar's naming), then Return.
        c->lineEdit()->setText(value);
        emit c->lineEdit()->returnPressed();
        ok = true;
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        int index = c->findText(value);
        if (index < 0) {
            index = value.toInt(&ok);
            ok = ok && index >= 0 && index < c->count();
        } else {
            ok = true;
        }
        if (ok) {
            c->setCurrentIndex(index);
            emit c->activated(index);
        }
    } else if (auto* colour = qobject_cast<GUI::colorButton*>(w)) {
        const QColor q(value);
        ok = q.isValid();
        if (ok)
            colour->setColor(q);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        const int v = value.toInt(&ok);
        ok = ok && b->isCheckable() && (v == 0 || v == 1);
        if (ok && b->isChecked() != (v == 1))
            b->click();
    } else if (auto* dual = qobject_cast<ZorpaDualParam*>(w)) {
        const std::vector<float> v = Numbers(value, QLatin1Char(','), ok);
        ok = ok && v.size() == 2;
        if (ok) {
            dual->form().MinValue->setValue(int(v[0]));
            dual->form().MaxValue->setValue(int(v[1]));
            QMetaObject::invokeMethod(dual, "emitFinalizedValue");
        }
    } else if (auto* r = qobject_cast<GUI::RangeGradientSlider*>(w)) {
        const std::vector<float> v = Numbers(value, QLatin1Char(':'), ok);
        ok = ok && v.size() == 2 && int(v[0]) >= 0 && int(v[0]) < r->stopCount();
        if (ok)
            r->moveStop(int(v[0]), v[1], false);
    } else if (auto* m = qobject_cast<GUI::GrayMixer*>(w)) {
        const std::vector<float> v = Numbers(value, QLatin1Char(','), ok);
        ok = ok && v.size() == 6;
        if (ok)
            m->setValues({{v[0], v[1], v[2], v[3], v[4], v[5]}});
    } else if (auto* hs = qobject_cast<GUI::HueSaturationWidget*>(w)) {
        const std::vector<float> v = Numbers(value, QLatin1Char(','), ok);
        ok = ok && v.size() == 2;
        if (ok)
            hs->setValues(v[0], v[1]);
    } else if (auto* strip = qobject_cast<GUI::HueSaturationSlider*>(w)) {
        const std::vector<float> v = Numbers(value, QLatin1Char(','), ok);
        ok = ok && v.size() == 4;
        if (ok) {
            strip->SetValues(v[0], v[1], v[2], v[3]);
            emit strip->valueChanged();
        }
    } else if (auto* curves = qobject_cast<GUI::CurvesWidget*>(w)) {
        std::vector<QPointF> points;
        ok = curves->CurrentCurve() >= 0;
        for (const QString& pair : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            bool one = false;
            const std::vector<float> xy = Numbers(pair, QLatin1Char(':'), one);
            ok = ok && one && xy.size() == 2;
            if (ok)
                points.emplace_back(xy[0], xy[1]);
        }
        if (ok)
            curves->SetPoints(curves->CurrentCurve(), points);
    } else {
        error = QStringLiteral("%1 is not a control the script sets").arg(name);
        return false;
    }
    if (!ok)
        error = QStringLiteral("bad value %1 for %2").arg(value, name);
    QApplication::processEvents();
    return ok;
}

bool ParsePoint(const QString& text, QPointF& out)
{
    bool ok = false;
    const std::vector<float> v = Numbers(text, QLatin1Char(','), ok);
    if (!ok || v.size() != 2)
        return false;
    out = QPointF(v[0], v[1]);
    return true;
}

class Host
{
public:
    Host(WorkSpace& ws, bool gl, QSize size) : m_ws(ws)
    {
        static const GPU::Backend raster = GPU::Backend::Raster, opengl = GPU::Backend::OpenGL;
        GPU::GPUWidget::SetBackendOverride(gl ? &opengl : &raster);
        m_top.setObjectName(QStringLiteral("PanelWindow"));
        auto* row = new QHBoxLayout(&m_top);
        row->setContentsMargins(0, 0, 0, 0);
        m_window = new DataView::ImageWindow(&m_top);
        row->addWidget(m_window, 1);
        m_dock = new PanelDock(&m_top);
        m_dock->setObjectName(QStringLiteral("PanelDock"));
        m_column = new QVBoxLayout(m_dock);
        m_column->setContentsMargins(4, 4, 4, 4);
        row->addWidget(m_dock, 0);
        m_top.resize(size);
        m_top.show();
        QCoreApplication::processEvents();
        m_binding = std::make_unique<DataView::WorkSpaceWindow>(m_window, &m_ws);
        Settle();
    }
    ~Host()
    {
        m_binding.reset();
        m_window->SetImage(nullptr);
        GPU::GPUWidget::SetBackendOverride(nullptr);
    }

    void Dock(AdjustmentPanel* panel)
    {
        m_panel = panel;
        m_column->addWidget(panel);
        auto* buttons = new QHBoxLayout;
        m_ok = new QPushButton(QStringLiteral("OK"), m_dock);
        m_ok->setObjectName(QStringLiteral("btnOK"));
        m_cancel = new QPushButton(QStringLiteral("Cancel"), m_dock);
        m_cancel->setObjectName(QStringLiteral("btnCancel"));
        buttons->addStretch(1);
        buttons->addWidget(m_ok);
        buttons->addWidget(m_cancel);
        m_column->addLayout(buttons);
        m_column->addStretch(1);
        QObject::connect(m_ok, &QPushButton::clicked, [this] { End(true); });
        QObject::connect(m_cancel, &QPushButton::clicked, [this] { End(false); });
        QMetaObject::invokeMethod(panel, "start", Q_ARG(Zorpa::Document::WorkSpace*, &m_ws));
        m_top.setWindowTitle(panel->windowTitle());
        m_window->Fit2Viewport();
        Settle();
    }

    bool Open() const { return m_panel && !m_ended; }
    AdjustmentPanel* Panel() const { return m_panel; }

    void End(bool ok)
    {
        if (!Open())
            return;
        QMetaObject::invokeMethod(m_panel, "accept", Q_ARG(bool, ok));
        m_ended = true;
        m_dock->hide();
    }

    // The scene graph done and every frame drawn; the last frame.
    QImage Settle()
    {
        GPU::GPUWidget* gpu = m_window->GetGPUWidget();
        for (int i = 0; i < 2000; ++i) {
            QCoreApplication::processEvents();
            m_ws.SceneGraph()->WaitForJob();
            gpu->UpdateGPU();
            GPU::FastViewport* v = m_window->GetPrimaryViewport();
            if (m_ws.SceneGraph()->State() == 4 && v && v->RepaintRequests() == 0 && !v->FullRepaintPending())
                break;
        }
        gpu->UpdateGPU();
        return gpu->GrabFrame();
    }

    // A mouse event at image point p on the view.
    void Mouse(QEvent::Type type, const QPointF& p, Qt::MouseButtons held)
    {
        GPU::FastViewport* v = m_window->GetPrimaryViewport();
        GPU::GPUWidget* gpu = m_window->GetGPUWidget();
        const DPoint view = v->ImageToView(DPoint(p.x() + 0.5, p.y() + 0.5));
        const IRect r = v->GetViewportRect();
        const QPoint at(int(view.x) + r.x1, int(view.y) + r.y1);
        QMouseEvent e(type, at, gpu->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
        QApplication::sendEvent(gpu, &e);
        QCoreApplication::processEvents();
    }

    QWidget& Top() { return m_top; }

private:
    WorkSpace& m_ws;
    QWidget m_top;
    DataView::ImageWindow* m_window = nullptr;
    PanelDock* m_dock = nullptr;
    QVBoxLayout* m_column = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    std::unique_ptr<DataView::WorkSpaceWindow> m_binding;
    AdjustmentPanel* m_panel = nullptr;
    bool m_ended = false;
};

// The saved keys of an adjustment as imgprobe composite's item: relative to
// its settings group (the solid gradient map's stops lie beside it).
QString AdjustmentItem(const Adjustment& a)
{
    SettingsMap store;
    {
        SettingsGroupRW root(&store, QString());
        a.SaveParams(root);
    }
    const QString group = QString::fromLatin1(DescriptorOf(a.AdjustmentType()).group) + QLatin1Char('/');
    QStringList item{QStringLiteral("adjust:%1").arg(QString::fromLatin1(DescriptorOf(a.AdjustmentType()).kind))};
    const SettingsGroupRO all(&store, QString());
    for (const QString& key : store.allKeys()) {
        const QString relative = key.startsWith(group) ? key.mid(group.size()) : key;
        item << relative + QLatin1Char('=') + all.value(key).toString();
    }
    return item.join(QLatin1Char(','));
}

double Percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t k = std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5));
    return v[k];
}

} // namespace

bool IsAdjustmentPanelKind(const QString& kind) { return AdjustmentTypeOfKind(kind).has_value(); }

int RunAdjustmentPanel(const QStringList& argsIn)
{
    QStringList args = argsIn;
    bool gl = false;
    QSize size(1100, 720);
    while (!args.isEmpty() && args.front().startsWith(QLatin1String("--"))) {
        if (args.front() == QLatin1String("--gl")) {
            gl = true;
            args.removeFirst();
        } else if (args.front() == QLatin1String("--size") && args.size() >= 2) {
            const QStringList wh = args[1].split(QLatin1Char('x'));
            size = wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
            if (size.width() < 200 || size.height() < 200 || size.width() > 8192 || size.height() > 8192)
                return Refuse(QStringLiteral("--size takes WxH, 200 to 8192 each"));
            args = args.mid(2);
        } else {
            return Refuse(QStringLiteral("unknown option %1").arg(args.front()));
        }
    }
    if (args.size() < 2 || args.size() > 3)
        return Refuse(QStringLiteral("usage: panel [--gl] [--size WxH] KIND IN [SCRIPT]"));
    const QString& kind = args[0];
    const std::optional<AdjustmentKind> type = AdjustmentTypeOfKind(kind);
    if (!type || DescriptorOf(*type).flag == 0)
        return Refuse(QStringLiteral("the %1 adjustment has no panel").arg(kind));
    InstallAdjustmentPanels();
    Document::FileFormat::FileFormatManager manager;
    manager.SetQuiet(true);
    QString error;
    DocumentData::ptr_t doc =
        ImgProbe::BuildCompositeDocument(manager, {args[1], QStringLiteral("adjust:%1").arg(kind)}, QSize(), error);
    if (!doc)
        return Refuse(error);
    const LayerGroup* root = doc->Root();
    const uint32_t layerId = root && !root->Children().empty() ? root->Children().back()->Id() : 0;
    ActiveLayers active;
    active.Select(layerId);
    doc->SetActiveLayers(active);
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc, QStringLiteral("panel")}}, -1, QStringLiteral("panel"), false);
    int rc = 0;
    {
        Host host(ws, gl, size);
        const Layer* layer = ws.Document()->FindLayer(layerId).get();
        std::unique_ptr<AdjustmentPanel> panel(layer ? qobject_cast<AdjustmentPanel*>(layer->CreateUI(UIContext{}))
                                                     : nullptr);
        if (!panel)
            return Refuse(QStringLiteral("the %1 layer has no panel").arg(kind));
        host.Dock(panel.get());
        if (args.size() == 3) {
            QFile file(args[2]);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                return Refuse(QStringLiteral("%1: %2").arg(args[2], file.errorString()));
            QTextStream in(&file);
            int lineNo = 0;
            while (!in.atEnd() && rc == 0) {
                const QString line = in.readLine().trimmed();
                ++lineNo;
                if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                    continue;
                const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                const QString& cmd = w[0];
                bool ok = true;
                error.clear();
                auto needOpen = [&] {
                    if (!host.Open())
                        error = QStringLiteral("the panel is closed");
                    return host.Open();
                };
                if (cmd == QLatin1String("set") && w.size() >= 3) {
                    ok = needOpen() && SetControl(panel.get(), w[1], w.mid(2).join(QLatin1Char(' ')), error);
                } else if (cmd == QLatin1String("press") && w.size() == 2) {
                    auto* b = needOpen() ? panel->findChild<QAbstractButton*>(w[1]) : nullptr;
                    ok = b != nullptr;
                    if (b) {
                        // The LUT editor's part of the script runs inside it.
                        ArmLutEditorScript(w[1], in, lineNo, error);
                        b->click();
                        ok = error.isEmpty();
                    } else if (error.isEmpty()) {
                        error = QStringLiteral("the panel has no button %1").arg(w[1]);
                    }
                    QApplication::processEvents();
                } else if (cmd == QLatin1String("pick") && w.size() == 2) {
                    QPointF p;
                    ok = needOpen() && ParsePoint(w[1], p);
                    if (ok) {
                        host.Mouse(QEvent::MouseButtonPress, p, Qt::LeftButton);
                        host.Mouse(QEvent::MouseButtonRelease, p, Qt::NoButton);
                    } else if (error.isEmpty()) {
                        error = QStringLiteral("pick takes X,Y");
                    }
                } else if (cmd == QLatin1String("drag") && w.size() == 3) {
                    QPointF a, b;
                    ok = needOpen() && ParsePoint(w[1], a) && ParsePoint(w[2], b);
                    if (ok) {
                        host.Mouse(QEvent::MouseButtonPress, a, Qt::LeftButton);
                        for (int k = 1; k <= 4; ++k)
                            host.Mouse(QEvent::MouseMove, a + (b - a) * (k / 4.0), Qt::LeftButton);
                        host.Mouse(QEvent::MouseButtonRelease, b, Qt::NoButton);
                    } else if (error.isEmpty()) {
                        error = QStringLiteral("drag takes X,Y X,Y");
                    }
                } else if (cmd == QLatin1String("accept") || cmd == QLatin1String("cancel")) {
                    ok = needOpen();
                    host.End(cmd == QLatin1String("accept"));
                } else if (cmd == QLatin1String("close")) {
                    host.End(false);
                } else if (cmd == QLatin1String("select") && w.size() == 2) {
                    bool num = false;
                    const uint32_t id = w[1].toUInt(&num);
                    ok = num && ws.Document()->FindLayer(id);
                    if (ok) {
                        // Another layer becomes the working one: the panel's
                        // edit goes.
                        host.End(false);
                        ActiveLayers a;
                        a.Select(id);
                        ws.SetActiveLayers(a);
                    } else {
                        error = QStringLiteral("no layer %1").arg(w[1]);
                    }
                } else if (cmd == QLatin1String("undo") || cmd == QLatin1String("redo")) {
                    ok = !host.Open() && (cmd == QLatin1String("undo") ? ws.Undo() : ws.Redo());
                    error = host.Open() ? QStringLiteral("accept or cancel the panel first")
                                        : QStringLiteral("nothing to %1").arg(cmd);
                } else if (cmd == QLatin1String("shot") && w.size() == 2) {
                    host.Settle();
                    ok = host.Top().grab().save(w[1]);
                    error = QStringLiteral("cannot write %1").arg(w[1]);
                } else if (cmd == QLatin1String("composite") && w.size() == 2) {
                    host.Settle();
                    const DataStorage::PixelPlane& out = ws.CompositeImage(Zorpa::Document::Detail::kValidateSync);
                    QFile f(w[1]);
                    ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         ImgProbe::WritePamBands(out, &f, true, &error) && f.flush();
                    if (!ok && error.isEmpty())
                        error = QStringLiteral("cannot write %1").arg(w[1]);
                } else if (cmd == QLatin1String("item") && w.size() == 2) {
                    const auto* adjustLayer = qobject_cast<const AdjustLayer*>(ws.Document()->FindLayer(layerId).get());
                    const Adjustment* a = adjustLayer ? adjustLayer->GetAdjustment().get() : nullptr;
                    QFile f(w[1]);
                    ok = a && f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
                    if (ok)
                        f.write(AdjustmentItem(*a).toUtf8() + '\n');
                    error = QStringLiteral("cannot write %1").arg(w[1]);
                } else if (cmd == QLatin1String("time") && w.size() == 5) {
                    bool okN = false;
                    const int n = w[4].toInt(&okN);
                    ok = needOpen() && okN && n > 0;
                    std::vector<double> shown, own;
                    for (int k = 0; ok && k < n; ++k) {
                        QElapsedTimer t;
                        t.start();
                        ok = SetControl(panel.get(), w[1], k % 2 ? w[3] : w[2], error);
                        own.push_back(double(t.nsecsElapsed()) / 1e6);
                        host.Settle();
                        shown.push_back(double(t.nsecsElapsed()) / 1e6);
                    }
                    if (ok)
                        std::printf("time %s %.1f %.1f %.2f\n", qPrintable(w[1]), Percentile(shown, 0.5),
                                    Percentile(shown, 0.95), Percentile(own, 0.5));
                } else {
                    ok = false;
                    error = QStringLiteral("unknown command");
                }
                if (!ok)
                    rc = Refuse(QStringLiteral("%1:%2: %3").arg(args[2]).arg(lineNo).arg(error));
            }
        }
        host.End(false);
        panel.reset();
    }
    std::fflush(stdout);
    return rc;
}

} // namespace UiProbe

#include "AdjustPanelCommands.moc"
