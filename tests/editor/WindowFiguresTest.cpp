// The French window writes its figures with the French decimal comma
// everywhere: the view's zoom box, the navigator's zoom list and the print
// panel's number boxes; back in English they take the point again.
#include "FrenchWindow.h"
#include "common/TestPaths.h"

#include "dataview/ImageWindow.h"
#include "dataview/Navigator.h"
#include "gui/ZorpaSpinBox.h"
#include "print/PrintFilterCore.h"
#include "print/PrintFilterCoreDetail.h"
#include "print/PrintFilterCoreForm.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class WindowFigures : public FrenchWindowTest
{
protected:
    // The view's zoom box and the navigator's zoom edit at a zoom of 21.7 %.
    QStringList ZoomTexts()
    {
        w->View()->SetImageZoom(0.217);
        Settle(*w);
        auto* navigator = Find<Zorpa::DataView::Navigator>("mainNavigator");
        return {w->View()->GetZoomBox()->text(), navigator ? navigator->ZoomBox()->currentText() : QString()};
    }
};

TEST_F(WindowFigures, ZoomAndPrintFiguresTakeTheLanguagesDecimalSeparator)
{
    ASSERT_TRUE(Loaded(ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg"));
    ASSERT_TRUE(Find<Zorpa::DataView::Navigator>("mainNavigator"));
    // The view's box shows the zoom of its last frame, with one decimal.
    const QStringList inFrench = ZoomTexts();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,\\d%$")).match(inFrench[0]).hasMatch())
        << inFrench[0].toStdString();
    EXPECT_EQ(inFrench[1], QStringLiteral("21,7%"));

    Find<QToolButton>("btnPrint")->click();
    Settle(*w);
    ASSERT_TRUE(w->InPrintMode());
    QDoubleSpinBox* scale = w->PrintCore()->Form()->spinBoxScale->spinBox();
    ASSERT_GT(scale->decimals(), 0);
    EXPECT_TRUE(scale->text().contains(QLatin1Char(','))) << scale->text().toStdString();
    EXPECT_FALSE(scale->text().contains(QLatin1Char('.'))) << scale->text().toStdString();
    w->PrintCore()->Form()->btnCancel->click();
    Settle(*w);

    // The same figures in English.
    QCoreApplication::removeTranslator(&french);
    w->setLang(QStringLiteral("en"));
    Settle(*w);
    const QStringList english = ZoomTexts();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d%$")).match(english[0]).hasMatch())
        << english[0].toStdString();
    EXPECT_EQ(english[1], QStringLiteral("21.7%"));
}

} // namespace
