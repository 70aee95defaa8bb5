// The editor window speaking French, as a French user starts it, and the
// controls driven as that user drives them: an item chosen from a combo's
// open list with the keyboard, a tab clicked on its tab bar.
#pragma once

#include "EditorTestSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>

// The program's translations are a resource of a static library: only a
// reference at global scope keeps the linker from dropping them.
inline void RegisterFrenchWindowTranslations() { Q_INIT_RESOURCE(zorpa_translate); }

// Opens combo's list, moves to the row whose item data is data and presses
// Return there, as a keyboard user does. False when no row holds data.
inline bool ChooseInCombo(QComboBox* combo, const QVariant& data)
{
    if (!combo)
        return false;
    const int row = combo->findData(data);
    if (row < 0)
        return false;
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    list->setCurrentIndex(combo->model()->index(row, combo->modelColumn(), combo->rootModelIndex()));
    QTest::keyClick(list, Qt::Key_Return);
    return !list->isVisible() && combo->currentIndex() == row;
}

// Clicks the tab of page on the tab bar of tabs.
inline bool ClickTab(QTabWidget* tabs, QWidget* page)
{
    const int at = tabs && page ? tabs->indexOf(page) : -1;
    if (at < 0)
        return false;
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(at).center());
    return tabs->currentIndex() == at;
}

// A window built on cleared settings with the French translation installed
// before it, told its language as the program tells it.
class FrenchWindowTest : public EditorWindowTest
{
protected:
    explicit FrenchWindowTest(QSize size = QSize(1280, 820)) : EditorWindowTest(size, false) {}
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        RegisterFrenchWindowTranslations();
        ASSERT_TRUE(french.load(QStringLiteral(":/translate/Translations/velmoria_fr.qm")));
        QCoreApplication::installTranslator(&french);
        OpenWindow();
        w->setLang(QStringLiteral("fr"));
        Settle(*w);
    }
    void TearDown() override
    {
        if (w)
            w->Data().resultSaved_ = 1;
        EditorWindowTest::TearDown();
        QCoreApplication::removeTranslator(&french);
        EditorSettingsRoot().remove(QString());
    }
    // Chooses the effect of type as a user does: its category, then the
    // effect, each from its list.
    bool ChooseEffect(int type, int category)
    {
        auto* categories = Find<QComboBox>("comboCategories");
        if (categories && categories->currentData().toInt() != category &&
            !ChooseInCombo(categories, QVariant(category)))
            return false;
        Settle(*w);
        const bool ok = ChooseInCombo(Find<QComboBox>("comboTools"), QVariant(type));
        Settle(*w);
        return ok;
    }

    QTranslator french;
};
