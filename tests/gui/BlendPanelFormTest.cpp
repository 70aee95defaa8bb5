// The blend panel's form: every control under its object name and kind, in
// the box it belongs to; and its texts, like the evaluation strip's buttons,
// follow a switch of the interface language.
#include "datastorage/PixelPlane.h"
#include "document/EvalProgressBar.h"
#include "document/LayerGroup.h"
#include "gui/BlendPanel.h"
#include "gui/Param.h"
#include "gui/RangeGradientSlider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;

// The translations are a resource of a static library: referenced here so
// that the linker keeps them.
static void RegisterTranslations() { Q_INIT_RESOURCE(zorpa_translate); }

namespace {

// Checks the panel as a plain widget tree, without a workspace or a call to start: first names,
// kinds and parents, then the texts in English, in German and in English again. OneLayer supplies
// the smallest layer a panel can be made for here. The language test needs its steps in order:
// register the resource, load the translator, install it, let events run, then read the texts. It
// takes the translator out again at the end, because installed translators belong to the
// application and would reach later tests in the same process.
RasterLayer::ptr_t OneLayer()
{
    RasterLayer::ptr_t l(new RasterLayer);
    l->SetId(1);
    l->SetData(RasterLayer::PlaneHolder(new DataStorage::PixelPlane(DataStorage::kMaskRGB, -1, QSize(8, 8))));
    return l;
}

TEST(BlendPanelForm, ControlsCarryTheirNamesAndKinds)
{
    RasterLayer::ptr_t layer = OneLayer();
    CombinerUI panel(layer.get(), nullptr);
    EXPECT_EQ(panel.objectName(), QStringLiteral("CombinerUIClass"));
    EXPECT_EQ(panel.minimumWidth(), 270);
    auto* general = panel.findChild<QGroupBox*>(QStringLiteral("groupBox_General"));
    auto* blendIf = panel.findChild<QGroupBox*>(QStringLiteral("groupBoxBlendIf"));
    // The table below uses both boxes as expected parents, and a null there means the panel
    // itself, so a box that was not found has to stop the test here.
    ASSERT_TRUE(general && blendIf);
    EXPECT_TRUE(general->isFlat());
    EXPECT_TRUE(blendIf->isFlat());
    struct Row
    {
        const char* name;
        const QMetaObject* kind;
        QGroupBox* box; // null: directly on the panel
    } rows[] = {
        {"label", &QLabel::staticMetaObject, general},
        {"cbBlendMode", &QComboBox::staticMetaObject, general},
        {"slOpacity", &GUI::Param::staticMetaObject, general},
        {"line", &QFrame::staticMetaObject, nullptr},
        {"slFill", &GUI::Param::staticMetaObject, nullptr},
        {"label_3", &QLabel::staticMetaObject, nullptr},
        {"checkBoxCh1", &QCheckBox::staticMetaObject, nullptr},
        {"checkBoxCh2", &QCheckBox::staticMetaObject, nullptr},
        {"checkBoxCh3", &QCheckBox::staticMetaObject, nullptr},
        {"checkBoxCh4", &QCheckBox::staticMetaObject, nullptr},
        {"label_4", &QLabel::staticMetaObject, blendIf},
        {"vThisLayerMin", &QLabel::staticMetaObject, blendIf},
        {"vThisLayerMax", &QLabel::staticMetaObject, blendIf},
        {"slThisLayer", &GUI::RangeGradientSlider::staticMetaObject, blendIf},
        {"label_5", &QLabel::staticMetaObject, blendIf},
        {"vUnderLayerMin", &QLabel::staticMetaObject, blendIf},
        {"vUnderLayerMax", &QLabel::staticMetaObject, blendIf},
        {"slUnderLayer", &GUI::RangeGradientSlider::staticMetaObject, blendIf},
    };
    for (const Row& r : rows) {
        // The search goes down through all descendants, so finding a control says nothing about
        // which box holds it; the parent is compared separately below.
        QWidget* w = panel.findChild<QWidget*>(QString::fromLatin1(r.name));
        ASSERT_TRUE(w) << r.name;
        // cast gives null unless the widget is of this class or derived from it, so a subclass
        // passes too.
        EXPECT_TRUE(r.kind->cast(w)) << r.name << " is a " << w->metaObject()->className();
        EXPECT_EQ(w->parentWidget(), r.box ? static_cast<QWidget*>(r.box) : static_cast<QWidget*>(&panel)) << r.name;
    }
    // The controls the accessors hand out are the named ones.
    EXPECT_EQ(panel.ModeCombo(), panel.findChild<QComboBox*>(QStringLiteral("cbBlendMode")));
    EXPECT_EQ(panel.ThisLayerSlider(), panel.findChild<GUI::RangeGradientSlider*>(QStringLiteral("slThisLayer")));
    // The first argument picks the underlying layer's range, the second its upper end.
    EXPECT_EQ(panel.RangeLabel(true, true), panel.findChild<QLabel*>(QStringLiteral("vUnderLayerMax")));
    EXPECT_GE(panel.ThisLayerSlider()->minimumHeight(), 13);
}

TEST(BlendPanelForm, TextsFollowTheInterfaceLanguage)
{
    // Has to come before load, since the \":/\" path exists only once the resource is registered.
    // The helper stands outside the namespaces because Q_INIT_RESOURCE cannot be used inside one.
    RegisterTranslations();
    RasterLayer::ptr_t layer = OneLayer();
    CombinerUI panel(layer.get(), nullptr);
    EvalProgressBar strip(nullptr);
    // Both lambdas look the widget up and read its text at each call, so the same expression gives
    // the current text after a language switch.
    auto label = [&](const char* name) { return panel.findChild<QLabel*>(QString::fromLatin1(name))->text(); };
    auto box = [&](const char* name) { return panel.findChild<QGroupBox*>(QString::fromLatin1(name))->title(); };
    // The source texts are English, so these lines also establish that no other translation is
    // active at the start.
    EXPECT_EQ(box("groupBox_General"), QStringLiteral("General"));
    EXPECT_EQ(label("label_5"), QStringLiteral("Underlying Layer"));
    EXPECT_EQ(strip.CancelButton()->text(), QStringLiteral("Cancel"));
    QTranslator german;
    // A failed load ends the test here; otherwise the German comparisons would fail one by one and
    // hide the cause.
    ASSERT_TRUE(german.load(QStringLiteral(":/translate/Translations/velmoria_de.qm")));
    QCoreApplication::installTranslator(&german);
    // Qt posts the language change to top-level widgets, so the panel gets it only when events are
    // processed.
    QCoreApplication::processEvents();
    // The strip is refreshed by a direct call, so its checks cover the texts it sets and not a
    // reaction to the event.
    strip.retranslateUi();
    EXPECT_EQ(box("groupBox_General"), QStringLiteral("Allgemein"));
    EXPECT_EQ(box("groupBoxBlendIf"), QStringLiteral("Mischen, wenn"));
    EXPECT_EQ(label("label"), QStringLiteral("Mischmodus"));
    EXPECT_EQ(label("label_3"), QStringLiteral("Kanäle"));
    EXPECT_EQ(label("label_4"), QStringLiteral("Diese Ebene"));
    EXPECT_EQ(label("label_5"), QStringLiteral("Darunter liegende Ebene"));
    EXPECT_EQ(strip.CancelButton()->text(), QStringLiteral("Abbrechen"));
    QCoreApplication::removeTranslator(&german);
    // Removing the translator announces a language change as well, and the panel again needs the
    // event loop to see it.
    QCoreApplication::processEvents();
    strip.retranslateUi();
    EXPECT_EQ(box("groupBox_General"), QStringLiteral("General"));
    EXPECT_EQ(label("label_4"), QStringLiteral("This Layer"));
    EXPECT_EQ(strip.CancelButton()->text(), QStringLiteral("Cancel"));
}

} // namespace
