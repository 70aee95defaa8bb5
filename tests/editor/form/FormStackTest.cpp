// The form's page stack, object names and closing state, checked against the
// effect type order and against the names that the form file declares.
#include "editor/form/FormInspect.h"

#include <gtest/gtest.h>

#include <QLayout>
#include <QMetaObject>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// Pages in ascending effect type id; type id 20 has no effect.
const struct
{
    // The stack index is typeId - 1 up to id 19 and typeId - 2 after the gap: page_Halftone (19)
    // is at 18, page_Partout (21) at 19 and page_Glitch (24) at 22.
    int typeId;
    const char* page;
} kPages[] = {
    {1, "page_Classic"},  {2, "page_Object"},         {3, "page_Stroke"},      {4, "page_RStroke"},
    {5, "page_Corner"},   {6, "page_Square"},         {7, "page_Torn"},        {8, "page_Rod"},
    {9, "page_Soft"},     {10, "page_Ice"},           {11, "page_Blur"},       {12, "page_Face2"},
    {13, "page_Glamour"}, {14, "page_BlackAndWhite"}, {15, "page_ShiftColor"}, {16, "page_Matrix"},
    {17, "page_TwoKeys"}, {18, "page_Holes"},         {19, "page_Halftone"},   {21, "page_Partout"},
    {22, "page_Vintage"}, {23, "page_Stripes"},       {24, "page_Glitch"},
};

TEST(FormStack, PagesStandInTypeOrderWithoutTypeTwenty)
{
    FormInspect::FormWindow f;
    // Stops the test on a wrong count, because the loop uses the result of widget(i) without a
    // null check.
    ASSERT_EQ(f.ui.stackedWidget->count(), 23);
    int previous = 0;
    for (int i = 0; i < 23; ++i) {
        SCOPED_TRACE(kPages[i].page);
        // Checks the table itself: ids must rise strictly, so a swapped or repeated row fails here
        // before it misleads the page checks.
        EXPECT_GT(kPages[i].typeId, previous);
        EXPECT_NE(kPages[i].typeId, 20);
        previous = kPages[i].typeId;
        EXPECT_EQ(f.ui.stackedWidget->widget(i)->objectName(), kPages[i].page);
        // the page is found by name below the stack exactly once
        const auto found = f.ui.stackedWidget->findChildren<QWidget*>(kPages[i].page);
        // The search goes through all levels below the stack, so a nested widget with a page's
        // name would make this 2. It also guards first() against an empty list.
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(f.ui.stackedWidget->indexOf(found.first()), i);
    }
}

TEST(FormStack, ClosingIndexes)
{
    FormInspect::FormWindow f;
    EXPECT_EQ(f.ui.tabWidget->currentIndex(), 0);
    // The last of the 23 pages, counted from zero. Code that needs another page at the start has
    // to select it after setupUi.
    EXPECT_EQ(f.ui.stackedWidget->currentIndex(), 22);
    EXPECT_EQ(f.ui.stackedWidget->currentWidget(), f.ui.page_Glitch);
    EXPECT_EQ(f.ui.swFrame->currentIndex(), 0);
    EXPECT_EQ(f.ui.swFrame2->currentIndex(), 0);
    EXPECT_EQ(f.ui.swFrame3->currentIndex(), 0);
    EXPECT_EQ(f.ui.passeSubTab->currentIndex(), 1);
    EXPECT_EQ(f.ui.passe_swFrame->currentIndex(), 0);
    EXPECT_EQ(f.ui.stripeTabWidget->currentIndex(), 0);
    EXPECT_EQ(f.ui.tabGlitch->currentIndex(), 1);
    EXPECT_EQ(f.ui.swFrame4->currentWidget(), f.ui.page_Combo4);
    EXPECT_EQ(f.ui.swFrame4->count(), 2);
}

TEST(FormStack, EveryDeclaredNameIsOneObject)
{
    const auto declared = FormInspect::DeclaredObjects();
    // Keeps the loop from passing without checking anything if the list of declared objects came
    // back empty or short.
    ASSERT_GT(declared.size(), 500u);
    FormInspect::FormWindow f;
    QSet<QString> seen;
    for (const auto& d : declared) {
        SCOPED_TRACE(d.name.toStdString());
        EXPECT_FALSE(seen.contains(d.name)) << "declared twice";
        seen.insert(d.name);
        const auto found = FormInspect::FindFormObjects(&f.window, d.name);
        // Must stop the test before first() is called on an empty list; two hits would mean that a
        // lookup by name is ambiguous.
        ASSERT_EQ(found.size(), 1);
        // the class the file names (custom classes with their namespace)
        EXPECT_EQ(QString(found.first()->metaObject()->className()), d.className);
    }
}

TEST(FormStack, WindowNameKeptOrGiven)
{
    QMainWindow unnamed;
    Ui::PluginUIClass a;
    // setupUi names the window only if it has no name yet, so this one takes the form's name and
    // the second window below keeps its own.
    a.setupUi(&unnamed);
    EXPECT_EQ(unnamed.objectName(), "PluginUIClass");
    EXPECT_EQ(unnamed.windowTitle(), "Velmoria");
    // The opening height of 729 lies above the minimum of 680, while the width of 740 is already
    // the minimum: the window can be made lower but not narrower.
    EXPECT_EQ(unnamed.size(), QSize(740, 729));
    EXPECT_EQ(unnamed.minimumSize(), QSize(740, 680));
    // The central widget has a title of its own, apart from the window's. This one is looked up
    // for translation, while "Velmoria" is a fixed string.
    EXPECT_EQ(a.centralWidget->windowTitle(), "PluginUI");
    EXPECT_EQ(unnamed.centralWidget(), a.centralWidget);

    QMainWindow named;
    // The name has to be set before setupUi runs; set afterwards, it would replace the form's name
    // and the check would prove nothing.
    named.setObjectName("EditorWindow");
    Ui::PluginUIClass b;
    b.setupUi(&named);
    EXPECT_EQ(named.objectName(), "EditorWindow");
}

} // namespace
