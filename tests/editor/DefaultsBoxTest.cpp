// Reset to Default Settings stays on the page the settings column shows, as
// a French user reaches it: through the Signature tab and back, and through
// a change of effect made on either tab.
#include "FrenchWindow.h"
#include "TsFile.h"
#include "common/TestPaths.h"

#include "effects/framework/FilterRegistry.h"
#include "effects/framework/FilterType.h"

#include <QAbstractButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

class DefaultsBox : public FrenchWindowTest
{
protected:
    bool Choose(FilterType type)
    {
        const FilterDescriptor* row = FindFilterDescriptor(type);
        return row && ChooseEffect(TypeId(type), row->group);
    }
    // The button is shown, in French, on the page the tab widget shows.
    void ExpectButtonOnShownPage(const char* step)
    {
        SCOPED_TRACE(step);
        auto* button = Find<QAbstractButton>("btnDefaults");
        auto* tabs = Find<QTabWidget>("tabWidget");
        auto* stack = Find<QStackedWidget>("stackedWidget");
        ASSERT_TRUE(button && tabs && stack);
        EXPECT_TRUE(button->isVisible()) << "btnDefaults is not shown";
        QWidget* page = tabs->currentIndex() == 0 ? stack->currentWidget() : tabs->currentWidget();
        EXPECT_TRUE(page && page->isAncestorOf(button));
        EXPECT_EQ(button->text(), ZorpaTest::TsTranslation("fr", "PluginUIClass", "Reset to Default Settings"));
    }
};

TEST_F(DefaultsBox, FollowsTheTabsAndEveryChangeOfEffect)
{
    ASSERT_TRUE(Loaded(ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"));
    auto* tabs = Find<QTabWidget>("tabWidget");
    ASSERT_TRUE(tabs);
    ASSERT_TRUE(Choose(FilterType::Glitch));
    ExpectButtonOnShownPage("Glitch");
    ASSERT_TRUE(ClickTab(tabs, Find("tabSign")));
    Settle(*w);
    ExpectButtonOnShownPage("Signature tab");
    ASSERT_TRUE(ClickTab(tabs, Find("tabFilter")));
    Settle(*w);
    ExpectButtonOnShownPage("back on the effect tab");
    ASSERT_TRUE(Choose(FilterType::Pattern));
    ExpectButtonOnShownPage("Pattern after the tabs");
    ASSERT_TRUE(Choose(FilterType::Stripes));
    ExpectButtonOnShownPage("Stripes");

    // An effect chosen while the Signature tab is shown opens on its own
    // tab, with the button there.
    ASSERT_TRUE(ClickTab(tabs, Find("tabSign")));
    Settle(*w);
    ASSERT_TRUE(Choose(FilterType::Frost));
    EXPECT_EQ(tabs->currentWidget(), Find("tabFilter"));
    ExpectButtonOnShownPage("Frost chosen on the Signature tab");
}

} // namespace
