// Every button of the editor window that the style draws with an icon gets a
// picture in every offered style: the names exist in the style resources
// (directly or through the style's fallback folders), not only in the table.
#include "EditorTestSupport.h"

#include "editor/PluginUI.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyle>

#include <gtest/gtest.h>

#include <memory>

namespace {

const char* const kIconButtons[] = {
    "btnLink",
    "btnFileLoad",
    "btnFileSave",
    "btnPrint",
    "btnLoadPresets",
    "btnSavePresets",
    "btnBatch",
    "btnRun",
    "btnOK",
    "btnInfo",
    "btnHelp",
    "btnOption",
    "btnTopPackMgr",
    "btnShowStroke",
    "btnUndo",
    "btnRedo",
    "btnRedPen",
    "btnErasePen",
    "framePanelVert",
    "passe_framePanelVert",
    "objectPanelVert",
    "frameAloneMirror",
    "passe_frameAloneMirror",
    "frameAverage",
    "passe_frameAverage",
    "objectPanelHoriz",
    "objectPanelTumbl",
    "objectCornerTumbl",
    "holesInnerClip",
    "btnLikedStatus",
};

// Pixels of the icon's normal picture that are not fully transparent.
int DrawnPixels(const QIcon& icon)
{
    const QImage img = icon.pixmap(QSize(20, 20)).toImage().convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qAlpha(img.pixel(x, y)) > 0;
    return n;
}

class EditorStyleIcons : public ::testing::TestWithParam<QString>
{
protected:
    void SetUp() override { old_ = QApplication::style()->objectName(); }
    void TearDown() override { QApplication::setStyle(Zorpa::Style::CreateStyle(old_)); }

private:
    QString old_;
};

} // namespace

TEST_P(EditorStyleIcons, EveryStyledButtonShowsAPicture)
{
    QApplication::setStyle(Zorpa::Style::CreateStyle(GetParam()));
    RecordedMessages messages;
    auto w = std::make_unique<PluginUI>();
    for (const char* name : kIconButtons) {
        SCOPED_TRACE(name);
        auto* b = w->findChild<QAbstractButton*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << "the form has no such button";
        EXPECT_FALSE(b->property("zorpaIcon").toString().isEmpty());
        ASSERT_FALSE(b->icon().isNull());
        EXPECT_GT(DrawnPixels(b->icon()), 8) << b->property("zorpaIcon").toString().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, EditorStyleIcons, ::testing::ValuesIn(Zorpa::Style::KnownStyleNames().toVector()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });
