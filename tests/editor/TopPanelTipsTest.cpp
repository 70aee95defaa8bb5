// The buttons of the window's top panel name what they do in their tool tips
// from the start, the first one (the product's home page) included; when
// nothing on the computer opens the home page or the help, a click on their
// button says so and where the page is, and says nothing when it opened.
#include "EditorTestSupport.h"

#include "core/ActionSet.h"
#include "core/ApplicationHooks.h"
#include "core/ProductInfo.h"

#include <QDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

class TopPanelTips : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        old_ = Zorpa::GetApplicationHooks();
        Zorpa::ApplicationHooks hooks = old_;
        hooks.messageBox = [this](int, const QString&, const QString& text, int, QWidget*) {
            boxes << text;
            return 0;
        };
        Zorpa::SetApplicationHooks(hooks);
        EditorWindowTest::SetUp();
    }
    void TearDown() override
    {
        EditorWindowTest::TearDown();
        Zorpa::SetHelpOpener(nullptr);
        Zorpa::SetApplicationHooks(old_);
    }

    QStringList boxes;

private:
    Zorpa::ApplicationHooks old_;
};

} // namespace

TEST_F(TopPanelTips, EveryTopButtonSaysWhatItDoes)
{
    const QString product = Zorpa::GetLocalizedProductName();
    const struct
    {
        const char* button;
        QString tip; // how the tool tip begins (a key may follow)
    } rows[] = {
        {"btnLink", product + " home page..."},
        {"btnFileLoad", "Load image from file"},
        {"btnFileSave", "Save result image into file"},
        {"btnPrint", "Print result image on printer"},
        {"btnBatch", "Batch processing"},
        {"btnUndo", "Undo"},
        {"btnRedo", "Redo"},
        {"btnInfo", "About the program"},
        {"btnHelp", "Help"},
        {"btnOption", "Preferences"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        auto* b = Find<QToolButton>(r.button);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->toolTip().startsWith(r.tip)) << b->toolTip().toStdString();
        // The hint line never shows a raw translation key.
        EXPECT_FALSE(b->statusTip().endsWith("_HINT")) << b->statusTip().toStdString();
        if (b->defaultAction()) {
            EXPECT_EQ(b->defaultAction()->toolTip(), b->toolTip());
        }
    }
    // A shortcut's key follows its command's name.
    EXPECT_EQ(Find<QToolButton>("btnUndo")->toolTip(), "Undo (Ctrl+Z)");
}

TEST_F(TopPanelTips, AnAddressNothingOpensIsNamedInAMessage)
{
    struct Case
    {
        const char* button;
        QString address;
    };
    const Case cases[] = {{"btnLink", QUrl(Zorpa::GetProductPageUrl()).toString()}, {"btnHelp", QString()}};
    for (const Case& c : cases) {
        for (bool opens : {true, false}) {
            SCOPED_TRACE(std::string(c.button) + (opens ? " opens" : " nothing opens it"));
            QList<QUrl> asked;
            Zorpa::SetHelpOpener([&](const QUrl& url, const std::function<void(bool)>& done) {
                asked << url;
                done(opens);
            });
            boxes.clear();
            QTest::mouseClick(Find<QToolButton>(c.button), Qt::LeftButton);
            Settle(*w);
            ASSERT_EQ(asked.size(), 1);
            if (!c.address.isEmpty()) {
                EXPECT_EQ(asked[0].toString(), c.address);
            }
            if (opens) {
                EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
                continue;
            }
            ASSERT_EQ(boxes.size(), 1);
            const QString where =
                asked[0].isLocalFile() ? QDir::toNativeSeparators(asked[0].toLocalFile()) : asked[0].toString();
            EXPECT_TRUE(boxes[0].contains("cannot be opened")) << boxes[0].toStdString();
            EXPECT_TRUE(boxes[0].contains(where)) << boxes[0].toStdString();
        }
    }
}
