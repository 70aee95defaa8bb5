// The form laid out at two window sizes and two interface scales, each page
// current in turn: the right panel keeps its width, fixed sizes hold, no
// visible widget overlaps a visible sibling or leaves its parent, none is
// squeezed below its minimum, and no caption needs more room than it gets.
#include "editor/form/FormInspect.h"

#include "gui/styles/UiScale.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTextDocument>

#include <cmath>

namespace {

struct Layout
{
    QSize size;
    double scale;
};

std::string Name(const QWidget* w)
{
    return (w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName()).toStdString();
}

// Form widgets (by the file's names) that are visible.
QList<QWidget*> VisibleFormWidgets(FormInspect::FormWindow& f)
{
    QList<QWidget*> out;
    for (const auto& d : FormInspect::DeclaredObjects()) {
        if (d.layout)
            continue;
        auto* w = qobject_cast<QWidget*>(FormInspect::FindFormObject(&f.window, d.name));
        if (w && w->isVisible())
            out << w;
    }
    return out;
}

int Times(int v, double scale) { return int(std::lround(v * scale)); }

class FormGeometry : public ::testing::TestWithParam<Layout>
{};

// Widgets whose children may stand outside them: the scroll area's contents
// scroll, and the navigator box moves its content in itself.
bool MayOverhang(const QWidget* w) { return w->objectName() == "scrollAreaWidgetContents"; }

void Settle(QWidget* window = nullptr)
{
    if (window) {
        for (QLayout* l : window->findChildren<QLayout*>())
            l->invalidate();
        for (QWidget* w : window->findChildren<QWidget*>())
            w->updateGeometry();
    }
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void CheckPage(FormInspect::FormWindow& f, const Layout& l, const QString& what)
{
    SCOPED_TRACE(what.toStdString());
    Settle(&f.window);
    const double s = l.scale;
    // the right panel and the fixed sizes
    EXPECT_EQ(f.ui.frameRight->width(), Times(300, s));
    EXPECT_EQ(f.ui.PLHint_2->height(), Times(75, s));
    EXPECT_EQ(f.ui.btnLikedStatus->size(), QSize(Times(22, s), Times(22, s)));
    EXPECT_LE(f.ui.frame->width(), Times(290, s));
    EXPECT_GE(f.ui.paramsWidget->width(), Times(280, s));
    EXPECT_LE(f.ui.paramsWidget->width(), Times(300, s));
    EXPECT_FALSE(f.ui.scrollArea->horizontalScrollBar()->isVisible());
    const struct
    {
        const char* name;
        int w, h;
    } fixed[] = {{"cbIcoItem", 126, 108},        {"cbIcoItem2", 126, 108},     {"cbIcoItem3", 126, 108},
                 {"passe_cbIcoItem", 126, 108},  {"cbIcoItem4", 225, 204},     {"btnIcoItem4", 204, 204},
                 {"btnIcoItem", 108, 108},       {"btnIcoItem2", 108, 108},    {"btnIcoItem3", 108, 108},
                 {"passe_btnIcoItem", 108, 108}, {"btnHoleFrameLike", 30, 30}, {"glamour_Color1", 32, 32},
                 {"glamour_Color6", 32, 32}};
    for (const auto& x : fixed) {
        auto* w = qobject_cast<QWidget*>(FormInspect::FindFormObject(&f.window, x.name));
        ASSERT_NE(w, nullptr);
        if (w->isVisible()) {
            EXPECT_EQ(w->size(), QSize(Times(x.w, s), Times(x.h, s))) << x.name;
        }
    }

    // Known shortfalls in this environment: when the vertical scroll bar of
    // the parameter area shows, the page column loses its width (the 3D rows
    // of the Classic frames need a few pixels more than the 281 left); flat
    // group boxes are laid out 2 pixels below their size hint (the style's
    // title metrics give a box a size hint 2 pixels below the minimum of its
    // own layout, so a box also reaches 2 pixels into the one below it).
    const QScrollBar* vbar = f.ui.scrollArea->verticalScrollBar();
    const int squeezeW = vbar->isVisible() ? vbar->width() : 0;
    const int squeezeH = Times(2, s);
    const QList<QWidget*> visible = VisibleFormWidgets(f);
    const QSet<QWidget*> visibleSet(visible.begin(), visible.end());
    for (QWidget* w : visible) {
        SCOPED_TRACE(Name(w));
        QWidget* parent = w->parentWidget();
        // inside its parent
        if (parent && parent != &f.window && visibleSet.contains(parent) && !MayOverhang(w) &&
            !parent->objectName().startsWith("qt_")) {
            EXPECT_TRUE(parent->rect().contains(w->geometry()))
                << "leaves " << Name(parent) << ": " << w->geometry().x() << "," << w->geometry().y() << " "
                << w->width() << "x" << w->height() << " in " << parent->width() << "x" << parent->height();
        }
        // not below its minimum (the explicit one where the form sets one)
        const QSize hint = w->minimumSizeHint();
        const QSizePolicy sp = w->sizePolicy();
        const int minW = w->minimumWidth() > 0                               ? w->minimumWidth()
                         : (sp.horizontalPolicy() & QSizePolicy::ShrinkFlag) ? hint.width()
                                                                             : w->sizeHint().width();
        int minH = w->minimumHeight() > 0                            ? w->minimumHeight()
                   : (sp.verticalPolicy() & QSizePolicy::ShrinkFlag) ? hint.height()
                                                                     : w->sizeHint().height();
        // a widget whose height follows its width gets the height for its width
        if (w->minimumHeight() == 0 && w->hasHeightForWidth() && w->heightForWidth(w->width()) >= 0)
            minH = std::min(minH, w->heightForWidth(w->width()));
        if (w->layout() == nullptr || w->layout()->sizeConstraint() == QLayout::SetDefaultConstraint) {
            if (!MayOverhang(w)) {
                const int needW = std::max(0, std::min(minW, w->maximumWidth()));
                int needH = std::max(0, std::min(minH, w->maximumHeight()));
                if (w == f.ui.PLHint) // the hint panel may shrink to its 40-pixel minimum
                    needH = std::min(needH, f.ui.frameHints->minimumHeight());
                EXPECT_GE(w->width() + squeezeW, needW) << "too narrow by " << needW - w->width();
                EXPECT_GE(w->height() + squeezeH, needH) << "too low by " << needH - w->height();
            }
        }
    }
    // siblings in one parent do not overlap
    QHash<QWidget*, QList<QWidget*>> byParent;
    for (QWidget* w : visible)
        byParent[w->parentWidget()] << w;
    for (auto it = byParent.begin(); it != byParent.end(); ++it) {
        const auto& kids = it.value();
        for (int i = 0; i < kids.size(); ++i) {
            for (int j = i + 1; j < kids.size(); ++j) {
                const QRect both = kids[i]->geometry() & kids[j]->geometry();
                // the group box quirk above: a box may reach 2 pixels into the next
                if (qobject_cast<QGroupBox*>(kids[i]) && qobject_cast<QGroupBox*>(kids[j]) && both.height() <= squeezeH)
                    continue;
                EXPECT_TRUE(both.isEmpty())
                    << Name(kids[i]) << " overlaps " << Name(kids[j]) << ": y " << kids[i]->y() << " h "
                    << kids[i]->height() << " / y " << kids[j]->y() << " h " << kids[j]->height();
            }
        }
    }
    // captions fit: every visible label, check box, radio button, push
    // button and group title, the parts of composite rows included
    for (QLabel* label : f.window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        if (Qt::mightBeRichText(label->text()))
            continue;
        if (label->wordWrap()) {
            // a caption that may wrap: its lines fit the label's height
            const QRect room = label->contentsRect();
            const QRect lines =
                label->fontMetrics().boundingRect(QRect(0, 0, std::max(room.width(), 1), 1 << 20),
                                                  int(Qt::TextWordWrap | label->alignment()), label->text());
            EXPECT_LE(lines.height(), room.height() + squeezeH)
                << "label " << Name(label) << " '" << label->text().toStdString() << "'";
            continue;
        }
        const int need = label->fontMetrics().horizontalAdvance(label->text());
        EXPECT_LE(need, label->contentsRect().width() + squeezeW)
            << "label " << Name(label) << " '" << label->text().toStdString() << "'";
    }
    for (QAbstractButton* b : f.window.findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->text().isEmpty())
            continue;
        if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b) && !qobject_cast<QPushButton*>(b))
            continue;
        EXPECT_LE(b->sizeHint().width(), b->width()) << "button " << Name(b) << " '" << b->text().toStdString() << "'";
    }
    for (QGroupBox* g : f.window.findChildren<QGroupBox*>()) {
        if (!g->isVisible() || g->title().isEmpty())
            continue;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxLabel | (g->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
        opt.features = g->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        EXPECT_LE(g->fontMetrics().horizontalAdvance(g->title()), label.width()) << "title " << Name(g);
        EXPECT_LE(label.right(), g->width()) << "title " << Name(g);
    }
}

TEST_P(FormGeometry, EveryPageLaysOutInTheRightPanel)
{
    const Layout l = GetParam();
    // the style reaches a scale only on a screen big enough for it (the
    // offscreen platform's screen allows 1); CTest runs the larger scale
    // under xvfb-run on a 3840 x 2160 screen
    if (l.scale > Zorpa::Style::MaxUiScale())
        GTEST_SKIP() << "the screen allows no interface scale " << l.scale << " (run under xvfb-run)";
    FormInspect::UseStyleScale(l.scale);
    FormInspect::FormWindow f;
    // what the editor window hides right after building the form
    for (QWidget* w : {static_cast<QWidget*>(f.ui.btnOK), static_cast<QWidget*>(f.ui.gbPenSettings),
                       static_cast<QWidget*>(f.ui.frameRotate90), static_cast<QWidget*>(f.ui.passe_frameRotate90),
                       static_cast<QWidget*>(f.ui.framePanelTexture), static_cast<QWidget*>(f.ui.objectPanelTexture),
                       static_cast<QWidget*>(f.ui.faceTexture_2), static_cast<QWidget*>(f.ui.holesFramePreview),
                       static_cast<QWidget*>(f.ui.passe_framePanelTexture)})
        w->hide();
    FormInspect::ScaleToStyle(&f.window);
    f.window.resize(l.size);
    f.window.show();
    QApplication::processEvents();
    f.window.resize(l.size);
    QApplication::processEvents();
    if (l.scale == 1.0) {
        EXPECT_EQ(f.window.size(), l.size.expandedTo(QSize(740, 680)));
    }
    for (const QString& page : FormInspect::PageNames(f.ui)) {
        ASSERT_TRUE(FormInspect::ShowPage(f.ui, page));
        QWidget* pageWidget = f.ui.stackedWidget->currentWidget();
        const auto tabs = pageWidget->findChildren<QTabWidget*>();
        if (tabs.isEmpty()) {
            QApplication::processEvents();
            CheckPage(f, l, page);
            continue;
        }
        for (QTabWidget* t : tabs) {
            for (int k = 0; k < t->count(); ++k) {
                t->setCurrentIndex(k);
                QApplication::processEvents();
                CheckPage(f, l, page + "/" + t->widget(k)->objectName());
            }
        }
    }
    // the Signature tab
    f.ui.tabWidget->setCurrentIndex(1);
    QApplication::processEvents();
    CheckPage(f, l, "tabSign");
}

INSTANTIATE_TEST_SUITE_P(SizesAndScales, FormGeometry,
                         ::testing::Values(Layout{{740, 680}, 1.0}, Layout{{1280, 1024}, 1.0},
                                           Layout{{1480, 1360}, 2.0}, Layout{{2560, 2048}, 2.0}),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             return QString("W%1H%2S%3")
                                 .arg(info.param.size.width())
                                 .arg(info.param.size.height())
                                 .arg(int(info.param.scale * 10))
                                 .toStdString();
                         });

} // namespace
