// Every place that names an effect reads its registry row. A row added
// without its class, its page on the form, its preset mode or its built-in
// file, or with a number or key that another row has, fails here; so does a
// built-in preset file that no row names, or an effect a language does not
// name.
#include "EditorTestSupport.h"

#include "editor/form/PluginUIForm.h"
#include "editor/presets/PresetFile.h"
#include "editor/presets/PresetStorage.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"

#include <QDir>
#include <QMainWindow>
#include <QStackedWidget>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>
#include <set>

TEST(EffectRows, EachRowHasItsClassPagePresetModeAndFile)
{
    RecordedMessages messages;
    QMainWindow window;
    Ui::PluginUIClass form;
    form.setupUi(&window);
    const QStringList modes = PresetModeNames();
    std::set<int> legacyIds, presetOrders;
    std::set<QString> settingsKeys, files;
    for (const FilterDescriptor& row : FilterRows()) {
        SCOPED_TRACE(row.displayName);
        const int type = int(row.typeId);

        ASSERT_NE(row.create, nullptr);
        std::unique_ptr<filterBase> effect(CreateNamedFilter(type));
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->Type(), FilterType(type));
        EXPECT_EQ(form.stackedWidget->findChildren<QWidget*>(QLatin1String(row.pageName)).size(), 1);
        EXPECT_TRUE(settingsKeys.insert(FilterSettingsKey(type)).second);

        EXPECT_TRUE(legacyIds.insert(row.legacyId).second) << row.legacyId;
        EXPECT_EQ(LegacyEffectId(type), row.legacyId);
        EXPECT_EQ(TypeIdFromLegacy(row.legacyId), type);

        const QString mode = QString::fromLatin1(row.displayName);
        if (row.presetOrder < 0) {
            EXPECT_FALSE(modes.contains(mode));
            EXPECT_EQ(row.presetFile, nullptr);
            continue;
        }
        EXPECT_TRUE(presetOrders.insert(row.presetOrder).second) << int(row.presetOrder);
        EXPECT_EQ(modes.count(mode), 1);
        if (!row.presetFile)
            continue; // a mode with its "Default" entry only
        files.insert(QString::fromLatin1(row.presetFile));
        EffectPresetList presets;
        int number = 0;
        QString typeName;
        ASSERT_TRUE(ReadPresetFile(BuiltinPresetFolder() + QLatin1String(row.presetFile), presets, number, typeName));
        EXPECT_EQ(typeName, mode);
        EXPECT_EQ(number, row.legacyId);
        EXPECT_FALSE(presets.empty());
    }
    // The preset orders number the modes without a gap.
    ASSERT_FALSE(presetOrders.empty());
    EXPECT_EQ(*presetOrders.begin(), 0);
    EXPECT_EQ(*presetOrders.rbegin(), int(presetOrders.size()) - 1);
    EXPECT_EQ(modes.size(), int(presetOrders.size()));
    // No built-in file is left without a row.
    std::set<QString> shipped;
    for (const QString& f : QDir(BuiltinPresetFolder()).entryList({QStringLiteral("*.arts")}, QDir::Files))
        shipped.insert(f);
    EXPECT_EQ(shipped, files);
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("|").toStdString();
}

static void RegisterTranslations() { Q_INIT_RESOURCE(zorpa_translate); }

// The editor's effect lists show each row's display name through the context
// "Modules": every language but English (whose keys are the names) names
// every effect of the editor, so a row added without its translations fails
// here. The frame pack effect keeps its own name in every language.
TEST(EffectRows, EachRowIsNamedInEveryLanguage)
{
    RegisterTranslations();
    const QDir folder(QStringLiteral(":/translate/Translations"));
    const QStringList files = folder.entryList({QStringLiteral("velmoria_*.qm")}, QDir::Files);
    int languages = 0;
    for (const QString& file : files) {
        if (file == QLatin1String("velmoria_en.qm"))
            continue;
        SCOPED_TRACE(file.toStdString());
        QTranslator t;
        ASSERT_TRUE(t.load(folder.filePath(file)));
        ++languages;
        int checked = 0;
        QStringList missing;
        for (const FilterDescriptor& row : FilterRows()) {
            if (!(row.hosts & kFilterInEditor) || row.typeId == TypeId(FilterType::PackFrames))
                continue;
            ++checked;
            if (t.translate("Modules", row.displayName).isEmpty())
                missing << QLatin1String(row.displayName);
        }
        EXPECT_EQ(checked, FilterDescriptorCount() - 1);
        EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
    }
    EXPECT_GT(languages, 0) << "no translations in the resources";
}
