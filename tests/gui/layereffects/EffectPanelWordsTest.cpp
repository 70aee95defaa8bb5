// Every layer-effect panel in the user's language: built with the French
// translation installed, each panel's title and rows are French, and every
// text it asks the translators for (recorded with the context the panel's
// record gives) is found in the French file and in every other language's.
#include "common/RecordingTranslator.h"
#include "datastorage/PixelPlane.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/WorkSpace.h"
#include "document/layereffects/EffectKinds.h"
#include "gui/layereffects/EffectPanels.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QThread>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>

// Builds eight effect panels with a French translator and a recorder installed, then looks the
// recorded texts up again in seven catalogs. Make gives a workspace whose layer 1 holds the
// effect, the effect creates its panel, and ShownTexts gathers the words that the panel shows. The
// order matters: resources are registered before a catalog loads, and both translators are
// installed before a panel is built. The registration stands outside the namespace because
// Q_INIT_RESOURCE cannot be used inside one.
static void RegisterTexts() { Q_INIT_RESOURCE(zorpa_translate); }

using namespace Zorpa;
using namespace Zorpa::Document;

namespace {

using Lookup = ZorpaTest::TextLookup;
using ZorpaTest::RecordingTranslator;

// A 16 x 16 RGB document whose layer 1 carries one effect of the kind.
std::unique_ptr<WorkSpace> Make(int kind)
{
    DocumentData::ptr_t doc(new DocumentData);
    doc->SetSize(QSize(16, 16));
    doc->SetColorFormat(DataStorage::kMaskRGB);
    doc->SetChannelType(-1);
    doc->SetMetaData(MetaData::ptr_t(new MetaData));
    auto& root = static_cast<LayerGroup&>(*doc->RootForWrite());
    RasterLayer::ptr_t l(new RasterLayer);
    // FindLayer(1) in the test finds the layer by this id.
    l->SetId(1);
    l->SetData(RasterLayer::PlaneHolder(new DataStorage::PixelPlane(DataStorage::kMaskRGB, -1, QSize(16, 16))));
    l->InsertEffect(CreateLayerEffect(kind), -1);
    // The second handle is made from the raw pointer while l still holds the layer, so both must
    // share a count kept in the object.
    root.ChildrenForWrite().push_back(Layer::ptr_t(l.get()));
    auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    ws->SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    return ws;
}

// Reads labels, buttons and group box titles at any depth below the panel. Combo box entries are
// not gathered, so a text that appears only there cannot be expected in the table.
QStringList ShownTexts(const QWidget& panel)
{
    QStringList out;
    for (const QWidget* w : panel.findChildren<QWidget*>()) {
        if (const auto* l = qobject_cast<const QLabel*>(w))
            out << l->text();
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            out << b->text();
        if (const auto* g = qobject_cast<const QGroupBox*>(w))
            out << g->title();
    }
    // A null QString equals an empty one, so this drops the texts of icon buttons and blank labels
    // too.
    out.removeAll(QString());
    return out;
}

TEST(EffectPanelWords, EveryPanelSpeaksFrenchAndEveryLookupIsTranslatedEverywhere)
{
    RegisterTexts();
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(":/translate/Translations/velmoria_fr.qm")));
    RecordingTranslator recorder;
    QCoreApplication::installTranslator(&french);
    // Qt asks the translator installed last first, so the recorder sees a lookup before the French
    // catalog answers it.
    QCoreApplication::installTranslator(&recorder);
    InstallEffectPanelFactory();
    // The panel's title and one row of its own, in French.
    const struct
    {
        int kind;
        const char* title;
        // Compared as a whole string, so it must match the widget's text exactly.
        const char* row;
    } kPanels[] = {
        {kEffectDropShadow, "Ombre portée", "Le calque masque l'ombre portée"},
        {kEffectInnerShadow, "Ombre interne", "Maculage"},
        {kEffectSatin, "Satin", "Inverser"},
        {kEffectOuterGlow, "Lueur externe", "Grossi"},
        {kEffectInnerGlow, "Lueur interne", "Étendue"},
        {kEffectColorOverlay, "Incrustation couleur", "Mode de fusion"},
        {kEffectColorStroke, "Contour de couleur", "Adoucir"},
        {kEffectEmboss, "Estampage", "Profondeur"},
    };
    for (const auto& p : kPanels) {
        SCOPED_TRACE(p.title);
        auto ws = Make(p.kind);
        Layer* layer = ws->Document()->FindLayer(1).get();
        // The panel gets a raw layer pointer; being declared after ws, it is destroyed before the
        // workspace that owns the layer.
        std::unique_ptr<BaseAutomationUI> panel(layer->Effects().front()->CreateUI(UIContext{layer, 0}));
        ASSERT_TRUE(panel);
        const QStringList shown = ShownTexts(*panel);
        EXPECT_TRUE(shown.contains(QString::fromUtf8(p.title))) << shown.join(" | ").toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(p.row))) << shown.join(" | ").toStdString();
        // Qt shows the source text when a lookup finds nothing, so an English word here means an
        // untranslated row.
        EXPECT_FALSE(shown.contains(QStringLiteral("Opacity"))) << shown.join(" | ").toStdString();
    }
    QCoreApplication::removeTranslator(&recorder);
    QCoreApplication::removeTranslator(&french);

    // With few or no recorded lookups the checks below would pass without having tested much.
    ASSERT_GT(recorder.seen.size(), 40u);
    // Qt's own classes take their words from Qt's catalog.
    const QRegularExpression qtClass(QStringLiteral("^Q[A-Z][A-Za-z]+$"));
    std::set<Lookup> ours;
    // A context such as QDialogButtonBox matches the pattern and is left out; one that starts with
    // another letter stays. The set also merges repeated lookups.
    for (const Lookup& l : recorder.seen)
        if (!qtClass.match(QString::fromLatin1(std::get<0>(l))).hasMatch())
            ours.insert(l);
    QStringList missing;
    for (const auto& [context, source, disambiguation] : ours) {
        const char* dis = disambiguation.isEmpty() ? nullptr : disambiguation.constData();
        // A translator answers a null string for a text it lacks. Misses are collected, so one run
        // names them all.
        if (french.translate(context, source, dis).isEmpty())
            missing
                << QStringLiteral("context \"%1\": \"%2\"").arg(QString::fromUtf8(context), QString::fromUtf8(source));
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " lookups found in no French translation:\n"
                                   << missing.join('\n').toStdString();
    for (const char* lang : {"de", "es", "it", "jp", "pt", "ru"}) {
        SCOPED_TRACE(lang);
        QTranslator other;
        ASSERT_TRUE(other.load(QStringLiteral(":/translate/Translations/velmoria_%1.qm").arg(QLatin1String(lang))));
        QStringList absent;
        for (const auto& [context, source, disambiguation] : ours) {
            const char* dis = disambiguation.isEmpty() ? nullptr : disambiguation.constData();
            if (other.translate(context, source, dis).isEmpty())
                absent << QStringLiteral("context \"%1\": \"%2\"")
                              .arg(QString::fromUtf8(context), QString::fromUtf8(source));
        }
        EXPECT_TRUE(absent.isEmpty()) << absent.join('\n').toStdString();
    }
}

} // namespace
