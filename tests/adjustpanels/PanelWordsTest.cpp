// Every adjustment panel in the user's language: built with the French
// translation installed, each panel shows French words of its own, and every
// text it asks the translators for (recorded with the context the code
// passes) is found in the French file and in every other language's file.
#include "common/RecordingTranslator.h"
#include "PanelFixture.h"
#include "gui/ZorpaSpinBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTranslator>

#include <gtest/gtest.h>

#include <set>
#include <tuple>

static void RegisterTexts() { Q_INIT_RESOURCE(zorpa_translate); }

using namespace PanelTest;

namespace {

using Lookup = ZorpaTest::TextLookup;
using ZorpaTest::RecordingTranslator;

// Everything a panel shows as words: captions, button texts, group titles,
// tab names, tooltips.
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
        if (const auto* t = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                out << t->tabText(i);
        out << w->toolTip();
    }
    out.removeAll(QString());
    return out;
}

class PanelWords : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTexts();
        ASSERT_TRUE(french.load(QStringLiteral(":/translate/Translations/velmoria_fr.qm")));
        QCoreApplication::installTranslator(&french);
        QCoreApplication::installTranslator(&recorder);
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&recorder);
        QCoreApplication::removeTranslator(&french);
    }
    QTranslator french;
    RecordingTranslator recorder;
};

TEST_F(PanelWords, EveryPanelSpeaksFrenchAndEveryLookupIsTranslatedEverywhere)
{
    // A French word each panel must show (the panel's own context, not a
    // word shared with the window).
    const struct
    {
        AdjustmentKind kind;
        const char* french;
    } kPanels[] = {
        {AdjustmentKind::Levels, "Niveaux d'entrée"},
        {AdjustmentKind::Curves, "Mode crayon"},
        {AdjustmentKind::BrightnessContrast, "Contraste"},
        {AdjustmentKind::VibranceSaturation, "Vibrance"},
        {AdjustmentKind::HueSaturation, "Coloriser"},
        {AdjustmentKind::ColorBalance, "Tons moyens"},
        {AdjustmentKind::Threshold, "Seuil"},
        {AdjustmentKind::Posterize, "Niveaux"},
        {AdjustmentKind::BlackAndWhite, "Coloration"},
        {AdjustmentKind::PhotoFilter, "Densité"},
        {AdjustmentKind::GradientMapSolid, "Utiliser le dégradé alpha"},
        {AdjustmentKind::GradientMapNoise, "Rugosité"},
        {AdjustmentKind::SelectiveColor, "Couleurs"},
        {AdjustmentKind::LUT3D, "Tétraédrique"},
        {AdjustmentKind::Exposure, "Décalage"},
    };
    for (const auto& p : kPanels) {
        SCOPED_TRACE(int(p.kind));
        Session s = MakeSession(p.kind);
        s.Start();
        ASSERT_TRUE(s.panel);
        const QStringList shown = ShownTexts(*s.panel);
        EXPECT_TRUE(shown.contains(QString::fromUtf8(p.french))) << shown.join(" | ").toStdString();
    }
    ASSERT_GT(recorder.seen.size(), 100u);

    // Qt's own classes take their words from Qt's catalog.
    const QRegularExpression qtClass(QStringLiteral("^Q[A-Z][A-Za-z]+$"));
    QStringList missing;
    for (const auto& [context, source, disambiguation] : recorder.seen) {
        const char* dis = disambiguation.isEmpty() ? nullptr : disambiguation.constData();
        if (qtClass.match(QString::fromLatin1(context)).hasMatch())
            continue;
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
        for (const auto& [context, source, disambiguation] : recorder.seen) {
            const char* dis = disambiguation.isEmpty() ? nullptr : disambiguation.constData();
            if (!french.translate(context, source, dis).isEmpty() && other.translate(context, source, dis).isEmpty())
                absent << QStringLiteral("context \"%1\": \"%2\"")
                              .arg(QString::fromUtf8(context), QString::fromUtf8(source));
        }
        EXPECT_TRUE(absent.isEmpty()) << absent.join('\n').toStdString();
    }
}

// Levels and Curves in French as the program runs them (the French
// translation and the French default locale it sets with the language): the
// channel list says "RVB" and the French channel names, and the midtone box
// writes its figure with a decimal comma.
TEST_F(PanelWords, LevelsAndCurvesWriteChannelsAndFiguresInFrench)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    for (AdjustmentKind kind : {AdjustmentKind::Levels, AdjustmentKind::Curves}) {
        SCOPED_TRACE(int(kind));
        Session s = MakeSession(kind);
        s.Start();
        auto* channels = s.Find<QComboBox>("cbChannel");
        ASSERT_TRUE(channels);
        QStringList items;
        for (int i = 0; i < channels->count(); ++i)
            items << channels->itemText(i);
        EXPECT_EQ(items, (QStringList{"RVB", "Rouge", "Vert", "Bleu"}));
        if (kind == AdjustmentKind::Levels) {
            auto* gamma = s.Find<ZorpaSpinBoxDbl>("srcGamma");
            ASSERT_TRUE(gamma);
            EXPECT_EQ(gamma->spinBox()->text().toStdString(), "1,00");
        }
        s.Accept(false);
    }
    QLocale::setDefault(before);
}

} // namespace
