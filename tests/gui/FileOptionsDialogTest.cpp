// The frameless dialog base: title-bar buttons per option set, the separator
// line, the resize hit zones, resizing against the size limits with the
// pointer correction, moving, maximize and restore, centring on show, and
// the shadow window (placement, cache, image, teardown).
#include "gui/FileOptionsDialog.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/ZorpaStyle.h"
#include "ModalHelper.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using Zorpa::GUI::FileOptionsDialog;
using Zorpa::GUI::ShadowDialogWidget;

namespace {

void SendMouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(local), QPointF(w->mapToGlobal(local)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Sends a move whose screen position is given: the dialog itself moves
// while the pointer moves, so local and screen positions part.
void SendMoveAt(QWidget* w, QPoint global)
{
    const QPoint local = global - w->mapToGlobal(QPoint(0, 0));
    QMouseEvent e(QEvent::MouseMove, QPointF(local), QPointF(global), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

int ButtonLeft(QToolButton* b) { return b ? b->geometry().left() : -1; }

// The classic style with an extended palette the tests can read back.
struct StyleScope
{
    StyleScope()
    {
        style = new Zorpa::Style::ZorpaStyle();
        Zorpa::Style::ZorpaStyle::SetScale(style, 1.0);
    }
    ~StyleScope() { QApplication::setStyle(QStringLiteral("Fusion")); }
    Zorpa::Style::ZorpaStyle* style = nullptr;
};

} // namespace

TEST(FileOptionsDialog, TitleBarButtonsFollowTheOptions)
{
    StyleScope scope;
    // Left edges at width 300, scale 1; -1 for a missing button.
    const struct
    {
        int options, close, maximize, menu;
    } cases[] = {
        {0x1D, 276, -1, -1},  {0x1F, 276, -1, -1},   {0x80, -1, -1, 276},  {0x9D, 276, -1, 252},
        {0x5D, 276, 252, -1}, {0xDD, 276, 252, 228}, {0xC0, -1, 276, 276}, {0x40, -1, 276, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        FileOptionsDialog d(nullptr, c.options);
        d.resize(300, 200);
        d.show(); // a hidden window gets its resize event when shown
        EXPECT_EQ(ButtonLeft(d.closeButton()), c.close);
        EXPECT_EQ(ButtonLeft(d.maximizeButton()), c.maximize);
        EXPECT_EQ(ButtonLeft(d.menuButton()), c.menu);
        for (QToolButton* b : {d.closeButton(), d.maximizeButton(), d.menuButton()})
            if (b) {
                EXPECT_EQ(b->geometry().top(), 6);
                EXPECT_EQ(b->size(), QSize(16, 16));
                EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
            }
        d.hide();
    }
}

TEST(FileOptionsDialog, SeparatorLineOnlyWithTitleContents)
{
    StyleScope scope;
    scope.style->SetExtendedColor(Zorpa::Style::TabBorder, QColor(255, 0, 0));
    scope.style->SetExtendedColor(Zorpa::Style::WindowBase, QColor(0, 0, 255));
    const struct
    {
        int options;
        bool line;
    } cases[] = {{0x1D, true}, {0x04, true},  {0x08, true},  {0x10, true},
                 {0x40, true}, {0x80, false}, {0x01, false}, {0x20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        FileOptionsDialog d(nullptr, c.options);
        d.resize(200, 100);
        const QImage img = d.grab().toImage();
        // Row 26 (title bar height 27 - 1) in the middle, away from buttons.
        EXPECT_EQ(img.pixelColor(100, 26) == QColor(255, 0, 0), c.line);
        // The body below and the title band above are the base colour.
        EXPECT_EQ(img.pixelColor(100, 60), QColor(0, 0, 255));
        EXPECT_EQ(img.pixelColor(100, 20), QColor(0, 0, 255));
    }
}

TEST(FileOptionsDialog, ResizeHitZones)
{
    StyleScope scope;
    FileOptionsDialog d(nullptr, 0x1F);
    d.resize(200, 150);
    // W = 199, H = 149, B = 8: edges 10 deep, corners 8 square.
    const struct
    {
        QPoint p;
        int edge;
        Qt::CursorShape cursor;
    } cases[] = {
        {{9, 2}, 2, Qt::SizeVerCursor},       {{2, 2}, 5, Qt::SizeFDiagCursor},   {{7, 7}, 5, Qt::SizeFDiagCursor},
        {{0, 75}, 1, Qt::SizeHorCursor},      {{9, 75}, 1, Qt::SizeHorCursor},    {{10, 75}, 0, Qt::ArrowCursor},
        {{199, 75}, 3, Qt::SizeHorCursor},    {{190, 75}, 3, Qt::SizeHorCursor},  {{100, 149}, 4, Qt::SizeVerCursor},
        {{100, 140}, 4, Qt::SizeVerCursor},   {{195, 2}, 6, Qt::SizeBDiagCursor}, {{2, 145}, 7, Qt::SizeBDiagCursor},
        {{195, 145}, 8, Qt::SizeFDiagCursor}, {{100, 75}, 0, Qt::ArrowCursor},    {{200, 75}, 0, Qt::ArrowCursor},
        {{-1, 75}, 0, Qt::ArrowCursor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x() << "," << c.p.y());
        EXPECT_EQ(d.hitTestResize(c.p), c.edge != 0);
        EXPECT_EQ(d.resizeEdgeUnderPointer(), c.edge);
        EXPECT_EQ(d.cursor().shape(), c.cursor);
    }
    // Without Resizable every point is plain.
    FileOptionsDialog fixed(nullptr, 0x1D);
    fixed.resize(200, 150);
    EXPECT_FALSE(fixed.hitTestResize(QPoint(2, 2)));
    EXPECT_EQ(fixed.resizeEdgeUnderPointer(), 0);
    EXPECT_EQ(fixed.cursor().shape(), Qt::ArrowCursor);
}

TEST(FileOptionsDialog, ResizingStopsAtTheLimitsAndKeepsThePointerOnTheEdge)
{
    StyleScope scope;
    FileOptionsDialog d(nullptr, 0x1F);
    d.setMinimumSize(120, 80);
    d.setMaximumSize(300, 250);
    d.setGeometry(100, 100, 200, 150);

    // Right edge: 150 to the right, 50 past the maximum width.
    const QPoint start = d.mapToGlobal(QPoint(195, 75));
    SendMouse(&d, QEvent::MouseButtonPress, QPoint(195, 75), Qt::LeftButton, Qt::LeftButton);
    SendMoveAt(&d, start + QPoint(150, 0));
    EXPECT_EQ(d.width(), 300);
    EXPECT_EQ(d.x(), 100);
    // The swallowed 50 pixels are not counted: 70 back from the pointer's
    // place is 20 in from the corrected edge.
    SendMoveAt(&d, start + QPoint(80, 0));
    EXPECT_EQ(d.width(), 280);
    SendMouse(&d, QEvent::MouseButtonRelease, QPoint(150, 75), Qt::LeftButton, Qt::NoButton);

    // Left edge: the right edge stays, the width stops at the minimum.
    d.setGeometry(100, 100, 200, 150);
    const int right = d.geometry().right();
    const QPoint leftStart = d.mapToGlobal(QPoint(3, 75));
    SendMouse(&d, QEvent::MouseButtonPress, QPoint(3, 75), Qt::LeftButton, Qt::LeftButton);
    SendMoveAt(&d, leftStart + QPoint(30, 0));
    EXPECT_EQ(d.width(), 170);
    EXPECT_EQ(d.geometry().right(), right);
    SendMoveAt(&d, leftStart + QPoint(200, 0));
    EXPECT_EQ(d.width(), 120);
    EXPECT_EQ(d.geometry().right(), right);
    SendMouse(&d, QEvent::MouseButtonRelease, QPoint(3, 75), Qt::LeftButton, Qt::NoButton);

    // Bottom-right corner: both axes, each to its own limit.
    d.setGeometry(100, 100, 200, 150);
    const QPoint cornerStart = d.mapToGlobal(QPoint(197, 147));
    SendMouse(&d, QEvent::MouseButtonPress, QPoint(197, 147), Qt::LeftButton, Qt::LeftButton);
    SendMoveAt(&d, cornerStart + QPoint(40, 500));
    EXPECT_EQ(d.size(), QSize(240, 250));
    SendMouse(&d, QEvent::MouseButtonRelease, QPoint(197, 147), Qt::LeftButton, Qt::NoButton);
}

TEST(FileOptionsDialog, DraggingMovesUnlessAnEdgeResizes)
{
    StyleScope scope;
    // 0x1D: the edge is no resize zone, so a drag there moves the dialog.
    FileOptionsDialog d(nullptr, 0x1D);
    d.setGeometry(100, 100, 200, 150);
    EXPECT_FALSE(d.hitTestResize(QPoint(198, 75)));
    SendMouse(&d, QEvent::MouseButtonPress, QPoint(198, 75), Qt::LeftButton, Qt::LeftButton);
    SendMoveAt(&d, d.mapToGlobal(QPoint(198, 75)) + QPoint(30, -20));
    EXPECT_EQ(d.pos(), QPoint(130, 80));
    EXPECT_EQ(d.size(), QSize(200, 150));
    SendMouse(&d, QEvent::MouseButtonRelease, QPoint(198, 75), Qt::LeftButton, Qt::NoButton);

    // A right-button drag moves nothing.
    SendMouse(&d, QEvent::MouseButtonPress, QPoint(50, 50), Qt::RightButton, Qt::RightButton);
    QMouseEvent move(QEvent::MouseMove, QPointF(90, 90), QPointF(d.mapToGlobal(QPoint(90, 90))), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&d, &move);
    EXPECT_EQ(d.pos(), QPoint(130, 80));

    // Without Movable nothing moves.
    FileOptionsDialog still(nullptr, 0x1C);
    still.setGeometry(100, 100, 200, 150);
    SendMouse(&still, QEvent::MouseButtonPress, QPoint(50, 50), Qt::LeftButton, Qt::LeftButton);
    SendMoveAt(&still, still.mapToGlobal(QPoint(80, 80)));
    EXPECT_EQ(still.pos(), QPoint(100, 100));
}

TEST(FileOptionsDialog, MaximizeCoversTheScreenAndRestoreReturns)
{
    StyleScope scope;
    FileOptionsDialog d(nullptr, 0x5D);
    d.show();
    d.setGeometry(120, 90, 260, 180);
    const QRect before = d.geometry();
    ASSERT_NE(d.maximizeButton(), nullptr);
    d.maximizeButton()->click();
    EXPECT_TRUE(d.isMaximizedByButton());
    const QRect a = d.screen()->availableGeometry();
    EXPECT_EQ(d.geometry(), QRect(QPoint(a.left() + 3, a.top() + 3), QPoint(a.right() + 20, a.bottom() + 20)));
    EXPECT_EQ(d.maximizeButton()->property("zorpaIcon").toString(), "skin/top-icon-restoresize");
    // The buttons follow the new width.
    EXPECT_EQ(d.closeButton()->geometry().left(), d.width() - 24);
    d.maximizeButton()->click();
    EXPECT_FALSE(d.isMaximizedByButton());
    EXPECT_EQ(d.geometry(), before);
    EXPECT_EQ(d.maximizeButton()->property("zorpaIcon").toString(), "skin/top-icon-maxw");
    d.hide();
}

TEST(FileOptionsDialog, ShownAloneItCentresOnTheScreenElseOnTheLargestWindow)
{
    StyleScope scope;
    for (QWidget* w : QApplication::topLevelWidgets())
        ASSERT_FALSE(w->isVisible()) << "a window of an earlier test is still shown";
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    {
        FileOptionsDialog d(nullptr, 0x1D);
        d.resize(301, 201);
        d.show();
        EXPECT_EQ(d.pos(), QPoint(a.left() + (a.width() - 301) / 2, a.top() + (a.height() - 201) / 2));
        d.hide();
    }
    QWidget big;
    big.setGeometry(40, 30, 500, 400);
    QWidget small;
    small.setGeometry(0, 0, 100, 90);
    big.show();
    small.show();
    FileOptionsDialog d(&big, 0x1D);
    d.resize(201, 101);
    d.show();
    const QPoint origin = big.mapToGlobal(QPoint(0, 0));
    // round((500 - 201) * 0.5) = 150 (halves up), round((400 - 101) * 0.5) = 150.
    EXPECT_EQ(d.pos(), origin + QPoint(150, 150));
    d.hide();
}

TEST(FileOptionsDialog, ShadowWindowFollowsAndCachesItsImage)
{
    StyleScope scope;
    QWidget outer;
    QPointer<ShadowDialogWidget> shadow;
    {
        auto* d = new FileOptionsDialog(&outer, 0x1D);
        shadow = d->shadowWidget();
        ASSERT_TRUE(shadow);
        EXPECT_EQ(shadow->objectName(), "JustShadow");
        EXPECT_EQ(shadow->parentWidget(), &outer);
        EXPECT_EQ(shadow->owner, d);
        EXPECT_EQ(shadow->contentsMargins(), QMargins(4, 4, 10, 10));
        EXPECT_TRUE(shadow->testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_TRUE(shadow->windowFlags() & Qt::WindowTransparentForInput);

        d->show();
        d->setGeometry(200, 150, 120, 80);
        EXPECT_EQ(shadow->geometry(), QRect(QPoint(196, 146), QPoint(200 + 119 + 10, 150 + 79 + 10)));

        // The image: the dialog's shape shifted by (7, 7), alpha 96 inside
        // before blurring; after it the middle keeps 96, the far corners and
        // the edge nearest the top-left stay clear.
        const QImage img = shadow->buildShadowImage();
        ASSERT_EQ(img.format(), QImage::Format_Alpha8);
        EXPECT_EQ(img.width() % 4, 0);
        EXPECT_GE(img.width(), shadow->width());
        EXPECT_EQ(img.height(), shadow->height());
        EXPECT_NEAR(int(img.constScanLine(7 + 40)[7 + 60]), 96, 2);
        EXPECT_EQ(int(img.constScanLine(0)[0]), 0);
        EXPECT_GT(int(img.constScanLine(7 + 80 + 1)[7 + 60]), 0) << "shadow spills past the bottom edge";

        EXPECT_TRUE(shadow->cachedShadow().isNull());
        shadow->grab();
        EXPECT_FALSE(shadow->cachedShadow().isNull());
        d->resize(140, 90); // the shadow window resizes with it: a new image
        EXPECT_EQ(shadow->size(), QSize(140 + 14, 90 + 14));
        shadow->grab();
        EXPECT_EQ(shadow->cachedShadow().height(), shadow->height());
        EXPECT_EQ(shadow->cachedShadow().width(), (shadow->width() + 3) / 4 * 4);
        QEvent styleChange(QEvent::StyleChange);
        QApplication::sendEvent(shadow, &styleChange);
        EXPECT_TRUE(shadow->cachedShadow().isNull());

        d->hide();
        delete d;
        // The shadow lets go of its dead owner, leaves the outer widget and
        // is deleted later.
        ASSERT_TRUE(shadow);
        EXPECT_EQ(shadow->owner, nullptr);
        EXPECT_EQ(shadow->parentWidget(), nullptr);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shadow.isNull());
    EXPECT_TRUE(outer.findChildren<ShadowDialogWidget*>().isEmpty());
}

TEST(FileOptionsDialog, CloseButtonRejectsAndMenuButtonPopsItsMenu)
{
    StyleScope scope;
    FileOptionsDialog d(nullptr, 0x9D);
    ZorpaTest::AnswerNextModal([](QWidget* w) {
        auto* dialog = qobject_cast<FileOptionsDialog*>(w);
        ASSERT_TRUE(dialog);
        dialog->closeButton()->click();
    });
    d.resize(200, 100);
    EXPECT_EQ(d.exec(), 0);

    // No menu: the click does nothing.
    d.menuButton()->click();
    QMenu menu;
    menu.addAction(QStringLiteral("One"));
    d.setTitleMenu(&menu);
    d.show();
    d.menuButton()->click();
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos(), d.menuButton()->mapToGlobal(QPoint(0, d.menuButton()->height())));
    menu.hide();
    d.hide();
}

TEST(RoundedShadowdedDialog, ContentSitsBelowTheTitleBar)
{
    StyleScope scope;
    Zorpa::GUI::RoundedShadowdedDialog d;
    EXPECT_EQ(d.Options(), 0x1D);
    ASSERT_TRUE(d.layout());
    EXPECT_EQ(d.layout()->contentsMargins(), QMargins(0, 27, 0, 0));
    auto* inner = new QVBoxLayout();
    d.setContentLayout(inner);
    EXPECT_EQ(d.contentWidget()->layout(), inner);
    EXPECT_EQ(d.contentWidget()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}
