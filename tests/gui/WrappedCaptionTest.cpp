// Captions of the framed parameter rows that wrap: beside a fixed picture,
// inside a group of fixed height, every line of the caption lies inside
// its label, also after the caption changes while the row is shown.
#include "gui/ZorpaParam.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Zorpa::GUI;

namespace {

// The 3D group of the frame pages: a 96 px light ball at the top left and
// the parameter rows beside it, in a group that keeps its size hint's height.
class WrappedCaption : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page = std::make_unique<QWidget>();
        auto* pageLayout = new QVBoxLayout(page.get());
        auto* group = new QGroupBox(QStringLiteral("3D"), page.get());
        group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto* row = new QHBoxLayout(group);
        row->setSpacing(0);
        auto* ball = new QWidget(group);
        ball->setFixedSize(96, 96);
        row->addWidget(ball, 0, Qt::AlignTop);
        auto* rows = new QVBoxLayout();
        rows->setSpacing(2);
        for (const char* caption : {"Contrast", "Surface Convexity", "Bevel Width"}) {
            auto* p = new ZorpaParam(group);
            p->setText(QString::fromLatin1(caption));
            params.push_back(p);
            rows->addWidget(p);
        }
        rows->addStretch();
        row->addLayout(rows);
        pageLayout->addWidget(group);
        pageLayout->addStretch();
        page->resize(250, 500);
        page->show();
        Settle();
    }

    static void Settle()
    {
        // each layer of layouts takes its new height on one more pass
        for (int i = 0; i < 20; ++i) {
            QApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }

    static QLabel* Caption(ZorpaParam* p) { return p->findChild<QLabel*>(QStringLiteral("label")); }

    // Height the caption's lines take at the label's width.
    static int LinesHeight(QLabel* l)
    {
        const QRect room = l->contentsRect();
        return l->fontMetrics()
            .boundingRect(QRect(0, 0, room.width(), 1 << 20), int(Qt::TextWordWrap | l->alignment()), l->text())
            .height();
    }

    void ExpectWhole()
    {
        for (ZorpaParam* p : params) {
            QLabel* l = Caption(p);
            ASSERT_NE(l, nullptr);
            EXPECT_LE(LinesHeight(l), l->contentsRect().height())
                << "\"" << l->text().toStdString() << "\" at " << l->width() << " px";
        }
    }

    std::unique_ptr<QWidget> page;
    std::vector<ZorpaParam*> params;
};

TEST_F(WrappedCaption, EveryLineBesideTheLightBallLiesInsideItsLabel)
{
    QLabel* convexity = Caption(params[1]);
    ASSERT_NE(convexity, nullptr);
    ASSERT_GT(LinesHeight(convexity), convexity->fontMetrics().height())
        << "the caption is meant to take two lines at this width";
    ExpectWhole();
    // the rows do not overlap: each caption ends above the next row
    for (size_t i = 0; i + 1 < params.size(); ++i)
        EXPECT_LE(params[i]->geometry().bottom(), params[i + 1]->geometry().top());
}

TEST_F(WrappedCaption, FollowsACaptionChangedWhileShown)
{
    // a longer caption (another language) takes a third line, a short one
    // gives the height back
    params[2]->setText(QStringLiteral("Largeur du biseau de la surface"));
    Settle();
    ExpectWhole();
    const int tall = Caption(params[2])->height();
    params[2]->setText(QStringLiteral("Bevel"));
    Settle();
    ExpectWhole();
    EXPECT_LT(Caption(params[2])->height(), tall);
    EXPECT_LE(Caption(params[2])->height(),
              std::max(params[2]->spinBox()->height(), Caption(params[2])->fontMetrics().height()));
}

} // namespace
