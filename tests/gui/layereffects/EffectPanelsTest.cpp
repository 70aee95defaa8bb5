// The layer-effect panels on a workspace: every control changes its
// parameter in a copy of the layer and previews it, one accepted change is
// one undo step that restores the document's settings bit for bit, the
// command carries the effect's settings group, "Default" restores the
// class's record and does nothing when it stands, a change undone by hand
// and a cancel revert, values outside a control's range stay until that
// control moves, and the opacity row rounds in single precision.
#include "core/Settings.h"
#include "core/SettingsMap.h"
#include "datastorage/PixelPlane.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/WorkSpace.h"
#include "document/layereffects/ColorOverlay.h"
#include "document/layereffects/ColorStroke.h"
#include "document/layereffects/EffectKinds.h"
#include "document/layereffects/GlowEffects.h"
#include "document/layereffects/ReliefEffects.h"
#include "document/layereffects/Satin.h"
#include "document/layereffects/ShadowEffects.h"
#include "gui/ColorSwatches.h"
#include "gui/Param.h"
#include "gui/ZorpaShiftAngle.h"
#include "gui/layereffects/EffectPanels.h"
#include "gui/layereffects/ReliefPanel.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/ZorpaStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QRadioButton>
#include <QSpinBox>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace {

// Drives the real effect panels the way a user would and compares the effect's saved settings
// before, during and after. Make builds a workspace around one effect, PanelFor lets that effect
// create its panel, and a Move finds a control by object name and changes it. A step runs from the
// panel's "start" to its "accept": true keeps the change, false drops it. The workspace is the
// shared state, and LayerOf and EffectOf read it afresh because a step works on copies. Saved
// turns the effect into text, NewLines finds what changed and KeyOf names the key that was allowed
// to change.
struct Doc
{
    std::unique_ptr<WorkSpace> ws;
};

// A 64 x 64 RGBA document whose layer 1 carries one effect of the kind.
Doc Make(const LayerEffect::ptr_t& effect)
{
    DocumentData::ptr_t doc(new DocumentData);
    doc->SetSize(QSize(64, 64));
    doc->SetColorFormat(DataStorage::kMaskRGB);
    doc->SetChannelType(-1);
    doc->SetMetaData(MetaData::ptr_t(new MetaData));
    auto& root = static_cast<LayerGroup&>(*doc->RootForWrite());
    RasterLayer::ptr_t l(new RasterLayer);
    // LayerOf looks the layer up by this id.
    l->SetId(1);
    auto* plane = new DataStorage::PixelPlane(DataStorage::kMaskRGB, -1, QSize(64, 64));
    const uint8_t full = 255;
    // The fill is done while the plane is still held by a plain pointer, before the layer takes it
    // over.
    DataStorage::fillRect(*plane->GetChannelForWrite(13), Zorpa::Detail::RectT<int>(16, 16, 48, 48), &full);
    l->SetData(RasterLayer::PlaneHolder(plane));
    l->InsertEffect(effect, -1);
    // l still owns the layer while a second handle is made from its raw pointer, so the count must
    // live in the object itself.
    root.ChildrenForWrite().push_back(Layer::ptr_t(l.get()));
    Doc d;
    d.ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    d.ws->SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    return d;
}

// Asks the workspace for its present document each time. Starting, accepting or undoing a step can
// put another document there, so a pointer from before such a call must not be reused after it.
Layer* LayerOf(WorkSpace& ws) { return ws.Document()->FindLayer(1).get(); }
// Needs at least one effect on the layer, which Make ensures. Like LayerOf, it gives the effect as
// it stands now: the working copy during a step, the stored one outside.
const LayerEffect& EffectOf(WorkSpace& ws) { return *LayerOf(ws)->Effects().front(); }

// The effect's settings group as text, for comparisons bit for bit.
std::string Saved(const LayerEffect& e)
{
    // Gives one "key=value" line for each entry, each closed by a newline, which NewLines relies
    // on. The size of a drop shadow stands on a line that starts with fx/DropShadow/Size=.
    SettingsMap store;
    {
        // The braces end the group before the entries are read, so nothing it still has to do is
        // left open.
        SettingsGroupRW root(&store, QStringLiteral("fx"));
        e.SaveParams(root);
    }
    std::string out;
    for (auto it = store.entries().begin(); it != store.entries().end(); ++it)
        out += it.key().toStdString() + "=" + it.value().toString().toStdString() + "\n";
    return out;
}

// Installs the factory on each call, so a test also works when it runs alone. The caller owns the
// panel, which is not started yet, and must destroy it before the workspace; declaring it after
// the Doc does that.
std::unique_ptr<BaseAutomationUI> PanelFor(WorkSpace& ws)
{
    InstallEffectPanelFactory();
    return std::unique_ptr<BaseAutomationUI>(EffectOf(ws).CreateUI(UIContext{LayerOf(ws), 0}));
}

// One control moved by hand, as the user moves it.
using Move = std::function<void(QWidget& panel)>;

// Matches both the widget type and the object name. A miss is recorded as a failure but does not
// stop the test, and the result is then null; that is why the movers check it before use.
template <class W>
W* Find(QWidget& panel, const char* name)
{
    W* w = panel.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Works for both kinds of row: a plain parameter row is looked for first, then an angle row. The
// lambda copies the name's pointer and not its characters, so callers pass string literals, which
// last for the whole run.
Move Row(const char* name, int value)
{
    return [=](QWidget& p) {
        if (auto* r = p.findChild<GUI::Param*>(QString::fromLatin1(name)))
            r->setValue(value);
        else if (auto* a = p.findChild<GUI::ZorpaAngleParam*>(QString::fromLatin1(name))) {
            // Typed into the box: the row announces it when editing ends.
            a->form().spinBox->setValue(value);
            // QSpinBox does not emit this signal on setValue, so it is sent by hand; without it an
            // angle move would leave the effect as it was.
            emit a->form().spinBox->editingFinished();
        } else
            ADD_FAILURE() << "no row " << name;
    };
}

// Chooses an entry by its item data, not by its place in the list, so reordering the entries does
// not break the cases.
Move Combo(const char* name, int data)
{
    return [=](QWidget& p) {
        auto* c = Find<QComboBox>(p, name);
        // A missing combo box and a missing entry both give -1, so one check covers the two. The
        // assertion leaves only the lambda; the calling test goes on.
        const int i = c ? c->findData(data) : -1;
        ASSERT_GE(i, 0) << name << " " << data;
        c->setCurrentIndex(i);
    };
}

Move Swatch(const char* name, const QColor& colour)
{
    return [=](QWidget& p) {
        if (auto* s = Find<GUI::ColorWidget>(p, name))
            s->setColor(DataStorage::ColorExchange::FromQColor(colour));
    };
}

// Searching for the base class lets one mover serve check boxes, radio buttons and push buttons.
// click() toggles a check box, so the result depends on the state it had.
Move Click(const char* name)
{
    return [=](QWidget& p) {
        if (auto* b = Find<QAbstractButton>(p, name))
            b->click();
    };
}

// One control to try on one kind of effect. The name serves the failure message and KeyOf, while
// the move has its own copy of it, so the two must agree.
struct ControlCase
{
    int kind;
    // KeyOf must know this name, or the lookup there throws.
    const char* control;
    Move move;
};

// Each move must lead away from the value a new effect of that kind starts with, since the test
// demands a change. Kinds 0, 8 and 9 are the relief effects: 8 goes through the long list of
// controls, 0 and 9 try one each.
const ControlCase kControls[] = {
    {2, "cbBlendMode", Combo("cbBlendMode", 21)},
    {2, "slOpacity", Row("slOpacity", 40)},
    {2, "shadowColor", Swatch("shadowColor", QColor(10, 200, 30))},
    {2, "slDistance", Row("slDistance", 42)},
    {2, "slAngle", Row("slAngle", -30)},
    {2, "slSpread", Row("slSpread", 60)},
    {2, "slSize", Row("slSize", 33)},
    {2, "chkKnocks", Click("chkKnocks")},
    {3, "cbBlendMode", Combo("cbBlendMode", 2)},
    {3, "slOpacity", Row("slOpacity", 90)},
    {3, "shadowColor", Swatch("shadowColor", QColor(Qt::blue))},
    {3, "slDistance", Row("slDistance", 3)},
    {3, "slAngle", Row("slAngle", 10)},
    {3, "slChoke", Row("slChoke", 30)},
    {3, "slSize", Row("slSize", 4)},
    {4, "cbBlendMode", Combo("cbBlendMode", 11)},
    {4, "slOpacity", Row("slOpacity", 10)},
    {4, "satinColor", Swatch("satinColor", QColor(Qt::red))},
    {4, "slDistance", Row("slDistance", 7)},
    {4, "slAngle", Row("slAngle", 170)},
    {4, "slSize", Row("slSize", 9)},
    {4, "checkBoxInvert", Click("checkBoxInvert")},
    {5, "cbBlendMode", Combo("cbBlendMode", 21)},
    {5, "slOpacity", Row("slOpacity", 75)},
    {5, "glowColor", Swatch("glowColor", QColor(Qt::yellow))},
    {5, "slSpread", Row("slSpread", 20)},
    {5, "slSize", Row("slSize", 12)},
    {5, "slRange", Row("slRange", 80)},
    {6, "cbBlendMode", Combo("cbBlendMode", 22)},
    {6, "slOpacity", Row("slOpacity", 55)},
    {6, "glowColor", Swatch("glowColor", QColor(Qt::cyan))},
    {6, "slChoke", Row("slChoke", 15)},
    {6, "slSize", Row("slSize", 20)},
    {6, "slRange", Row("slRange", 30)},
    {1, "cbBlendMode", Combo("cbBlendMode", 12)},
    {1, "slOpacity", Row("slOpacity", 44)},
    {1, "overlayColor", Swatch("overlayColor", QColor(Qt::green))},
    {7, "cbBlendMode", Combo("cbBlendMode", 31)},
    {7, "slOpacity", Row("slOpacity", 0)},
    {7, "satinColor", Swatch("satinColor", QColor(Qt::magenta))},
    {7, "slSize", Row("slSize", 6)},
    {7, "slSmooth", Row("slSmooth", 2)},
    {7, "cbPosition", Combo("cbPosition", 2)},
    {8, "cbBlendMode", Combo("cbBlendMode", 21)},
    {8, "cbShadowMode", Combo("cbShadowMode", 13)},
    {8, "slHighlightOpacity", Row("slHighlightOpacity", 40)},
    {8, "slShadowOpacity", Row("slShadowOpacity", 65)},
    {8, "highlightColor", Swatch("highlightColor", QColor(255, 240, 200))},
    {8, "shadowColor", Swatch("shadowColor", QColor(40, 0, 60))},
    {8, "btnDown", Click("btnDown")},
    {8, "slSmooth", Row("slSmooth", 7)},
    {8, "slSize", Row("slSize", 21)},
    {8, "slAngle", Row("slAngle", 45)},
    {8, "slAltitude", Row("slAltitude", 70)},
    {8, "slDepth", Row("slDepth", 120)},
    {8, "slBorder", Row("slBorder", 20)},
    {0, "slSize", Row("slSize", 3)},
    {9, "btnDown", Click("btnDown")},
};

// The saved key a control edits, below the effect's group.
std::string KeyOf(int kind, const std::string& control)
{
    // The relief effects save their shadow colour under a key of its own, while the shadow effects
    // save theirs as the overlay colour. The control is called shadowColor in both, so the name
    // alone does not decide.
    const bool relief = kind == kEffectEmboss || kind == kEffectBevel || kind == kEffectScarf;
    // A key that ends in a slash stands for a group: a colour change may touch several entries
    // below it. slOpacity and slHighlightOpacity share one key, as a relief effect keeps its
    // highlight in the main combiner and its shadow below Shadow/.
    static const std::map<std::string, std::string> keys = {{"cbBlendMode", "Combiner/Mode"},
                                                            {"slOpacity", "Combiner/OpacityCoeff"},
                                                            {"slDistance", "Distance"},
                                                            {"slAngle", "Angle"},
                                                            {"slSpread", "Spread"},
                                                            {"slSize", "Size"},
                                                            {"chkKnocks", "LayerKnocks"},
                                                            {"slChoke", "Choke"},
                                                            {"checkBoxInvert", "Invert"},
                                                            {"slRange", "Range"},
                                                            {"slSmooth", "Smooth"},
                                                            {"cbPosition", "Position"},
                                                            {"cbShadowMode", "Shadow/Combiner/Mode"},
                                                            {"slHighlightOpacity", "Combiner/OpacityCoeff"},
                                                            {"slShadowOpacity", "Shadow/Combiner/OpacityCoeff"},
                                                            {"highlightColor", "HighlightColor/"},
                                                            {"btnDown", "isUp"},
                                                            {"slAltitude", "Altitude"},
                                                            {"slDepth", "Depth"},
                                                            {"slBorder", "Border"},
                                                            {"satinColor", "OverlayColor/"},
                                                            {"overlayColor", "OverlayColor/"},
                                                            {"glowColor", "GlowColor/"}};
    if (control == "shadowColor")
        return relief ? "ShadowColor/" : "OverlayColor/";
    // at() throws for a control the map lacks, so a new case without a key cannot pass unnoticed.
    return keys.at(control);
}

// The lines of now that before lacks.
std::vector<std::string> NewLines(const std::string& before, const std::string& now)
{
    // Reports added and altered lines only; a line that vanished from the settings does not show
    // up here.
    std::vector<std::string> out;
    size_t at = 0;
    while (at < now.size()) {
        // Both texts come from Saved, so a newline is always found. Without a final one, end would
        // be npos and the step past it would wrap round to 0.
        const size_t end = now.find('\n', at);
        const std::string line = now.substr(at, end - at);
        // The newline is part of the search so that a value is not found inside a longer one: a
        // line ending in Size=3 would otherwise count as present when the old text has Size=30.
        if (before.find(line + "\n") == std::string::npos)
            out.push_back(line);
        at = end + 1;
    }
    return out;
}

} // namespace

// Each control changes its parameter (and nothing else) in the copy the
// panel works on; accepting keeps one undo step and sends the effect's
// group; undoing it brings the stored effect back bit for bit.
TEST(EffectPanels, EveryControlChangesItsParameterAndOneUndoRestores)
{
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(std::string(FindLayerEffectKind(c.kind)->name) + " " + c.control);
        Doc d = Make(CreateLayerEffect(c.kind));
        const std::string before = Saved(EffectOf(*d.ws));
        // Kept only to compare identity further down; it is never dereferenced.
        const DocumentData* document = d.ws->Document().get();
        auto panel = PanelFor(*d.ws);
        ASSERT_TRUE(panel);
        // The command is checked below, so its output is switched on before the step begins.
        panel->SetCommandOutputEnabled(true);
        QString tag;
        std::string sent;
        QObject::connect(panel.get(), &BaseAutomationUI::WriteCommand,
                         [&](const char* t, WorkSpace*, SettingsGroupRO* params) {
                             // The tag and the keys are copied within the handler, so nothing
                             // depends on the parameter group after the call.
                             tag = QString::fromLatin1(t);
                             for (const QString& k : params->allKeys())
                                 sent += k.toStdString() + "\n";
                         });
        // The slot is called by name, so a wrong name or argument type shows only at run time, as
        // a call that does nothing. The transaction check that follows catches that.
        QMetaObject::invokeMethod(panel.get(), "start", Q_ARG(Zorpa::Document::WorkSpace*, d.ws.get()));
        ASSERT_TRUE(d.ws->InTransaction());
        c.move(*panel);
        // Taken while the step is open, so it is what the preview works with; the accepted effect
        // must later equal it.
        const std::string during = Saved(EffectOf(*d.ws));
        const std::vector<std::string> changed = NewLines(before, during);
        // An empty list means the control did not reach the effect or already stood at the chosen
        // value.
        EXPECT_FALSE(changed.empty());
        // For kind 2 and slSize this gives fx/DropShadow/Size, the start that each changed line
        // must have.
        const std::string key = std::string("fx/") + FindLayerEffectKind(c.kind)->name + "/" + KeyOf(c.kind, c.control);
        // rfind with position 0 can match only at the start of the line, so 0 means that the line
        // begins with the key. A second parameter changed by the same control fails here.
        for (const std::string& line : changed)
            EXPECT_EQ(line.rfind(key, 0), 0u) << line << " is not " << key;
        // The stored document keeps its effect while the panel works.
        EXPECT_NE(d.ws->Document().get(), document);
        QMetaObject::invokeMethod(panel.get(), "accept", Q_ARG(bool, true));
        EXPECT_FALSE(d.ws->InTransaction());
        EXPECT_EQ(tag, QStringLiteral("SetLayerEffectParams"));
        EXPECT_NE(sent.find(FindLayerEffectKind(c.kind)->name), std::string::npos);
        EXPECT_EQ(Saved(EffectOf(*d.ws)), during);
        // The first undo must bring back the starting text, and the second must find nothing,
        // which proves that the move made exactly one step.
        ASSERT_TRUE(d.ws->Undo());
        EXPECT_EQ(Saved(EffectOf(*d.ws)), before);
        EXPECT_FALSE(d.ws->Undo());
    }
}

TEST(EffectPanels, ControlsShowTheEffectAndKeepOutOfRangeValues)
{
    LayerEffect::ptr_t e = CreateLayerEffect(kEffectDropShadow);
    auto& p = static_cast<DropShadow&>(*e).ParamsForWrite();
    // Detached before the write, so that a combiner shared with another record is not changed
    // along with it.
    p.combiner.Detach();
    p.combiner->SetOpacity(0.335f);
    p.size = 400; // from a file
    p.distance = 1500;
    Doc d = Make(e);
    const std::string before = Saved(EffectOf(*d.ws));
    auto panel = PanelFor(*d.ws);
    QMetaObject::invokeMethod(panel.get(), "start", Q_ARG(Zorpa::Document::WorkSpace*, d.ws.get()));
    // 0.335 is 33.5 percent and shows as 34. The size of 400 is above its row's range and shows as
    // 250, while the distance of 1500 lies within its row's 3000 and shows unchanged.
    EXPECT_EQ(Find<GUI::Param>(*panel, "slOpacity")->value(), 34);
    EXPECT_EQ(Find<GUI::Param>(*panel, "slSize")->value(), 250);
    EXPECT_EQ(Find<GUI::Param>(*panel, "slDistance")->value(), 1500);
    EXPECT_EQ(Find<QComboBox>(*panel, "cbBlendMode")->currentData().toInt(), 11);
    EXPECT_TRUE(Find<QCheckBox>(*panel, "chkKnocks")->isChecked());
    EXPECT_EQ(Find<QGroupBox>(*panel, "groupBox_DropShadow")->title(), QStringLiteral("Drop Shadow"));
    // Showing wrote nothing back; another control leaves the size alone.
    Row("slAngle", 20)(*panel);
    // The size row still stands at 250. Had the panel written all its rows on the angle's change,
    // the effect would now have lost its 400.
    EXPECT_EQ(static_cast<const DropShadow&>(EffectOf(*d.ws)).Params().size, 400);
    // The row shows 34 for 0.335: moving it to 34 changes nothing, to 35
    // writes 35 over 100 in single precision.
    Row("slOpacity", 34)(*panel);
    EXPECT_EQ(static_cast<const DropShadow&>(EffectOf(*d.ws)).Params().combiner->Opacity(), 0.335f);
    Row("slOpacity", 35)(*panel);
    EXPECT_EQ(static_cast<const DropShadow&>(EffectOf(*d.ws)).Params().combiner->Opacity(), 35.0f / 100.0f);
    QMetaObject::invokeMethod(panel.get(), "accept", Q_ARG(bool, false));
    // The cancel must also bring back the angle and the opacity that were really changed above.
    EXPECT_EQ(Saved(EffectOf(*d.ws)), before);
}

// "Default" restores the class's record (the bevel's, not the emboss's),
// sends no notification and keeps nothing when the record stands; a change
// made and taken back reverts instead of adding a step.
TEST(EffectPanels, DefaultsAndChangesTakenBack)
{
    for (int kind = 0; kind < kLayerEffectKindCount; ++kind) {
        SCOPED_TRACE(FindLayerEffectKind(kind)->name);
        // Defaults pressed on the defaults: nothing to keep.
        {
            // This case has a workspace of its own, so the empty undo history checked at its end
            // cannot come from the changed values below.
            Doc d = Make(CreateLayerEffect(kind));
            auto panel = PanelFor(*d.ws);
            QMetaObject::invokeMethod(panel.get(), "start", Q_ARG(Zorpa::Document::WorkSpace*, d.ws.get()));
            Click("btnDefault")(*panel);
            EXPECT_EQ(EffectOf(*d.ws).IsEqual(*CreateLayerEffect(kind)), true);
            QMetaObject::invokeMethod(panel.get(), "accept", Q_ARG(bool, true));
            // Even an accept with true must leave no step when the effect equals what it was at
            // the start.
            EXPECT_FALSE(d.ws->Undo());
        }
        // Defaults pressed on changed values.
        LayerEffect::ptr_t e = CreateLayerEffect(kind);
        SettingsMap store;
        // The store is empty, so the load finds no saved values.
        e->LoadParams(SettingsGroupRO(&store, QStringLiteral("x"))); // plain combiners
        // Every kind has a combiner, so this makes each effect differ from its default record,
        // including those without relief parameters.
        e->GetCombiner()->SetFillOpacity(0.5f);
        // The cast gives null for a kind that is not a relief effect, which then differs by its
        // fill opacity alone.
        if (auto* r = qobject_cast<BaseEmboss*>(e.get())) {
            r->ParamsForWrite().size = 40;
            r->ParamsForWrite().gradient = 3;
        }
        Doc d = Make(e);
        auto panel = PanelFor(*d.ws);
        QMetaObject::invokeMethod(panel.get(), "start", Q_ARG(Zorpa::Document::WorkSpace*, d.ws.get()));
        Click("btnDefault")(*panel);
        EXPECT_TRUE(EffectOf(*d.ws).IsEqual(*CreateLayerEffect(kind)));
        // The bevel gets checks by value as well: the gradient set to 3 above must come back as
        // 15, and the row must show the restored opacity and not the one from before the press.
        if (kind == kEffectBevel) {
            EXPECT_EQ(static_cast<const BaseEmboss&>(EffectOf(*d.ws)).Params().position, 0);
            EXPECT_EQ(static_cast<const BaseEmboss&>(EffectOf(*d.ws)).Params().gradient, 15);
            EXPECT_EQ(Find<GUI::Param>(*panel, "slHighlightOpacity")->value(), 80);
        }
        QMetaObject::invokeMethod(panel.get(), "accept", Q_ARG(bool, true));
        // Here the press did change the effect, so accepting it must leave a step to undo.
        EXPECT_TRUE(d.ws->Undo());
    }
    // Changed and changed back: no step.
    Doc d = Make(CreateLayerEffect(kEffectColorStroke));
    auto panel = PanelFor(*d.ws);
    QMetaObject::invokeMethod(panel.get(), "start", Q_ARG(Zorpa::Document::WorkSpace*, d.ws.get()));
    Row("slSize", 9)(*panel);
    // 3 is the size a new colour stroke starts with, so the second move takes the first one back.
    Row("slSize", 3)(*panel);
    QMetaObject::invokeMethod(panel.get(), "accept", Q_ARG(bool, true));
    EXPECT_FALSE(d.ws->Undo());
}

// Runs the three relief kinds through the same panel, then checks the row ranges on a drop shadow.
TEST(EffectPanels, ReliefTitlesRangesAndTheHiddenPositionRow)
{
    struct Case
    {
        int kind;
        const char* title;
        // Values the rows must show for a new effect. The opacity is in percent and is checked for
        // the shadow: first in its row, then divided by 100 in the effect.
        int size, angle, altitude, depth, opacity;
    };
    for (const Case& c : {Case{8, "Bevel", 10, 135, 20, 30, 80}, Case{0, "BaseEmboss", 8, 35, 6, 29, 100},
                          Case{9, "Scarf", 10, 135, 30, 50, 80}}) {
        Doc d = Make(CreateLayerEffect(c.kind));
        auto panel = PanelFor(*d.ws);
        // Before the start the group box has a general title; the start replaces it with one for
        // the effect's class.
        EXPECT_EQ(Find<QGroupBox>(*panel, "groupBox")->title(), QStringLiteral("Emboss"));
        QMetaObject::invokeMethod(panel.get(), "start", Q_ARG(Zorpa::Document::WorkSpace*, d.ws.get()));
        EXPECT_EQ(Find<QGroupBox>(*panel, "groupBox")->title(), QString::fromLatin1(c.title));
        EXPECT_EQ(Find<GUI::Param>(*panel, "slSize")->value(), c.size);
        EXPECT_EQ(Find<GUI::ZorpaAngleParam>(*panel, "slAngle")->form().spinBox->value(), c.angle);
        EXPECT_EQ(Find<GUI::Param>(*panel, "slAltitude")->value(), c.altitude);
        EXPECT_EQ(Find<GUI::Param>(*panel, "slDepth")->value(), c.depth);
        EXPECT_EQ(Find<GUI::Param>(*panel, "slShadowOpacity")->value(), c.opacity);
        EXPECT_TRUE(Find<QRadioButton>(*panel, "btnUp")->isChecked());
        // isHidden is true only for a widget hidden on its own account. The panel is never shown
        // here, so isVisible would be false for all its rows and prove nothing.
        EXPECT_TRUE(Find<QWidget>(*panel, "framePosition")->isHidden());
        // The highlight opacity alone changes; clicking the checked button
        // changes nothing.
        Row("slHighlightOpacity", 40)(*panel);
        // Read after the move, because an edit may replace the effect that an earlier reference
        // pointed to.
        const auto& r = static_cast<const BaseEmboss&>(EffectOf(*d.ws)).Params();
        EXPECT_FLOAT_EQ(r.highlight->Opacity(), 0.4f);
        // The two opacities have separate combiners: for the bevel the highlight goes to 0.4 while
        // the shadow stays at 0.8.
        EXPECT_FLOAT_EQ(r.shadow->Opacity(), c.opacity / 100.0f);
        const std::string now = Saved(EffectOf(*d.ws));
        Click("btnUp")(*panel);
        EXPECT_EQ(Saved(EffectOf(*d.ws)), now);
        QMetaObject::invokeMethod(panel.get(), "accept", Q_ARG(bool, false));
    }
    // The angle rows run from -180 to 180, the distance rows to 3000 with
    // 50 px at the slider's middle.
    Doc d = Make(CreateLayerEffect(kEffectDropShadow));
    auto panel = PanelFor(*d.ws);
    auto* angle = Find<GUI::ZorpaAngleParam>(*panel, "slAngle");
    EXPECT_EQ(angle->form().spinBox->minimum(), -180);
    EXPECT_EQ(angle->form().spinBox->maximum(), 180);
    auto* distance = Find<GUI::Param>(*panel, "slDistance");
    EXPECT_EQ(distance->maximum(), 3000);
    // The slider is not linear: its middle position stands for 50, where an even scale up to 3000
    // would give about 1500. Small distances get the finer control.
    EXPECT_EQ(distance->drawingScale().toValue(distance->drawingScale().positionCount / 2), 50);
}

// The angle rows announce every typed digit or dial step and the settled
// angle apart: the panels change the effect with the settled one only.
TEST(EffectPanels, AngleRowsChangeTheEffectWhenTheirEditSettles)
{
    // Collects the kinds that have an angle row. Kinds without one are skipped in the loop, so
    // without this list a panel that lost its row would go unnoticed.
    std::string rows;
    for (int kind = 0; kind < kLayerEffectKindCount; ++kind) {
        Doc d = Make(CreateLayerEffect(kind));
        auto panel = PanelFor(*d.ws);
        // Searched directly and not through Find, since a missing angle row is no failure here.
        auto* angle = panel->findChild<GUI::ZorpaAngleParam*>(QStringLiteral("slAngle"));
        if (!angle)
            continue;
        SCOPED_TRACE(FindLayerEffectKind(kind)->name);
        rows += std::string(FindLayerEffectKind(kind)->name) + " ";
        QMetaObject::invokeMethod(panel.get(), "start", Q_ARG(Zorpa::Document::WorkSpace*, d.ws.get()));
        const std::string before = Saved(EffectOf(*d.ws));
        QSpinBox* box = angle->form().spinBox;
        // Moves 30 degrees down from a positive angle and up from any other, so the value always
        // changes and stays within -180 to 180: 135 becomes 105.
        box->setValue(box->value() > 0 ? box->value() - 30 : box->value() + 30);
        EXPECT_EQ(Saved(EffectOf(*d.ws)), before) << "a step alone is not a change";
        emit box->editingFinished();
        EXPECT_NE(Saved(EffectOf(*d.ws)), before) << "the settled angle is the change";
        QMetaObject::invokeMethod(panel.get(), "accept", Q_ARG(bool, false));
    }
    // The names follow the order of the kind numbers, each with a space after it, the last one
    // included.
    EXPECT_EQ(rows, "Emboss DropShadow InnerShadow Satin Bevel Scarf ");
}

// Before start and after accept the controls change nothing.
TEST(EffectPanels, NothingChangesOutsideTheStep)
{
    Doc d = Make(CreateLayerEffect(kEffectOuterGlow));
    const std::string before = Saved(EffectOf(*d.ws));
    // The panel is built but not started, so it has no step to write into and both moves must
    // leave the document alone.
    auto panel = PanelFor(*d.ws);
    Row("slSize", 30)(*panel);
    Click("btnDefault")(*panel);
    EXPECT_EQ(Saved(EffectOf(*d.ws)), before);
    EXPECT_FALSE(d.ws->InTransaction());
}

// Every panel lays out and paints in the product's style: a picture of the
// size it asks for, not blank. With ZORPA_PANEL_SHOTS set to a folder the
// pictures are saved there (run under xvfb-run for the window system's
// fonts and rendering).
TEST(EffectPanels, EveryPanelPaints)
{
    QStyle* style = Style::CreateStyle(Style::DefaultStyleName());
    Style::ZorpaStyle::SetScale(style, 1.0);
    // Empty when the variable is not set, and then no picture is written.
    const QString folder = qEnvironmentVariable("ZORPA_PANEL_SHOTS");
    for (int kind = 0; kind < kLayerEffectKindCount; ++kind) {
        SCOPED_TRACE(FindLayerEffectKind(kind)->name);
        Doc d = Make(CreateLayerEffect(kind));
        auto panel = PanelFor(*d.ws);
        QMetaObject::invokeMethod(panel.get(), "start", Q_ARG(Zorpa::Document::WorkSpace*, d.ws.get()));
        panel->adjustSize();
        panel->show();
        // Lets the pending layout and show events run, so that the picture has the controls in
        // their final places.
        QCoreApplication::processEvents();
        const QImage shot = panel->grab().toImage();
        EXPECT_GE(shot.width(), 220);
        EXPECT_GE(shot.height(), 100);
        // More than a background: the controls' texts and frames.
        std::set<QRgb> colours;
        // Looking at every second pixel both ways reads a quarter of the picture, which is enough
        // to tell drawn controls from a plain background.
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2)
                colours.insert(shot.pixel(x, y));
        EXPECT_GT(colours.size(), 8u);
        if (!folder.isEmpty())
            shot.save(folder + QStringLiteral("/") + QString::fromLatin1(FindLayerEffectKind(kind)->name) +
                      QStringLiteral(".png"));
        // Ends the open step before the panel and its workspace are destroyed at the end of the
        // round.
        QMetaObject::invokeMethod(panel.get(), "accept", Q_ARG(bool, false));
    }
    // The application's style is shared by the whole process, so tests that run later get Fusion
    // whatever was used here.
    QApplication::setStyle(QStringLiteral("Fusion"));
}
