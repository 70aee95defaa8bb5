#include "editor/PluginUIView.h"

#include "editor/PluginUI.h"

#include "core/Settings.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/MultiViewport.h"
#include "dataview/Navigator.h"
#include "dataview/gpu/GPUWidget.h"
#include "datastorage/DataPyramid.h"
#include "effects/support/DataUtils.h"

#include <QBoxLayout>
#include <QAbstractButton>
#include <QActionGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {
const char* const kModeKey = "viewSplitMode";

// A text button with a menu that it opens at once: the styles draw the menu
// arrow in the bottom right corner, over the text's last letter unless the
// button asks for the arrow's room beside the text.
class MenuTextButton : public QToolButton
{
public:
    using QToolButton::QToolButton;
    QSize sizeHint() const override { return withArrow(QToolButton::sizeHint()); }
    QSize minimumSizeHint() const override { return withArrow(QToolButton::minimumSizeHint()); }

private:
    QSize withArrow(QSize s) const
    {
        if (!menu() || popupMode() == QToolButton::MenuButtonPopup)
            return s;
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // The text stays centred: the arrow's room, half of it on each side
        // of the text, keeps the text clear of the arrow.
        s.rwidth() += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this);
        return s;
    }
};
} // namespace

PluginUIView::PluginUIView(QObject* owner, Zorpa::DataView::ImageWindow* view, DataUtils& data, QAbstractButton* before,
                           QAbstractButton* after, QWidget* bar)
    : QObject(owner), view_(view), data_(data), before_(before), after_(after), bar_(bar)
{
    if (!view_)
        return;
    if (before_ && after_)
        view_->SetOwnTabsShown(false);
    connect(view_, &Zorpa::DataView::ImageWindow::DividerRatioChanged, this, &PluginUIView::followDivider);
    connect(view_, &Zorpa::DataView::ImageWindow::ViewportSized, this, &PluginUIView::followDivider);
    if (bar && bar->layout()) {
        button_ = new MenuTextButton(bar);
        button_->setObjectName(QStringLiteral("btnViewMode"));
        button_->setPopupMode(QToolButton::InstantPopup);
        button_->setFocusPolicy(Qt::NoFocus);
        auto* menu = new QMenu(button_);
        actions_ = new QActionGroup(menu);
        for (int i = 0; i < 4; ++i) {
            QAction* a = menu->addAction(QString());
            a->setCheckable(true);
            a->setData(i);
            actions_->addAction(a);
        }
        retitle();
        button_->installEventFilter(this);
        actions_->actions().front()->setChecked(true);
        connect(actions_, &QActionGroup::triggered, this, [this](QAction* a) { SetMode(a->data().toInt()); });
        button_->setMenu(menu);
        bar->layout()->addWidget(button_);
    }
    // The header and the view are laid out after the window is built (a
    // stored divided mode is set below, before the window is shown): the
    // header follows every later move and size of either.
    if (bar_)
        bar_->installEventFilter(this);
    if (QWidget* gpu = view_->GetGPUWidget())
        gpu->installEventFilter(this);
    connect(view_, &Zorpa::DataView::ImageWindow::SplitTabbedIndexChanged, this, &PluginUIView::onTab);
    // A first result (or a new size) fits the view when a fit is pending.
    connect(view_, &Zorpa::DataView::ImageWindow::SetBaseImage, this, &PluginUIView::fitWhenReady);
    const int stored = EditorSettingsRoot().value(QString::fromLatin1(kModeKey), 0).toInt();
    if (stored > 0 && stored <= AboveBelow)
        SetMode(stored);
}

PluginUIView::~PluginUIView() = default;

void PluginUIView::retitle()
{
    if (!button_)
        return;
    button_->setText(QCoreApplication::translate("PluginUI", "View"));
    button_->setToolTip(QCoreApplication::translate("PluginUI", "How the source and the result are shown"));
    const char* titles[] = {"One view", "Tabs", "Side by side", "Above and below"};
    for (QAction* a : actions_->actions())
        a->setText(QCoreApplication::translate("PluginUI", titles[a->data().toInt() & 3]));
}

bool PluginUIView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == button_ && event->type() == QEvent::LanguageChange)
        retitle();
    if (mode_ == SideBySide && watched != button_) {
        const QEvent::Type t = event->type();
        if (t == QEvent::Resize || t == QEvent::Move || t == QEvent::Show) {
            // Once the layout pass that sent this is over.
            if (!dividerQueued_) {
                dividerQueued_ = true;
                QTimer::singleShot(0, this, [this] {
                    dividerQueued_ = false;
                    followDivider();
                });
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void PluginUIView::SetMode(int mode)
{
    if (!view_ || mode < OneView || mode > AboveBelow || mode == mode_)
        return;
    mode_ = mode;
    EditorSettingsRoot().setValue(QString::fromLatin1(kModeKey), mode);
    if (actions_)
        for (QAction* a : actions_->actions())
            a->setChecked(a->data().toInt() == mode);
    const bool divided = mode == SideBySide || mode == AboveBelow;
    if (mode == OneView) {
        view_->SetSplitMode(0);
        view_->SetSecondImage(nullptr);
    } else {
        placePictures();
        if (divided) {
            view_->SetSplitDirection(mode == AboveBelow ? 1 : 0);
            // The halves read as the header does, "Before" then "After":
            // the source left (top) of the result, which is viewport 0.
            view_->SetMasterFirst(false);
        }
        view_->SetSplitMode(divided ? 2 : 1);
    }
    for (QAbstractButton* b : {before_.data(), after_.data()})
        if (b)
            b->setEnabled(!divided);
    // The divided view shows the result beside the source: the editor is on
    // "After". Tabs and the single view keep the choice of the buttons.
    const bool before = !divided && before_ && before_->isChecked();
    if (mode == Tabs)
        view_->onTabClicked(before ? 1 : 0, false);
    followNavigator();
    followDivider();
    emit BeforeChosen(before);
}

void PluginUIView::followDivider()
{
    if (!bar_ || !view_ || !before_ || !after_)
        return;
    Zorpa::DataView::MultiViewport* multi = view_->GetMultiViewport();
    auto* gpu = view_->GetGPUWidget();
    if (mode_ != SideBySide || !multi || !gpu) {
        before_->setMinimumWidth(0);
        before_->setMaximumWidth(QWIDGETSIZE_MAX);
        return;
    }
    // "Before" ends where the view's first window (the source) ends; "After"
    // takes the rest of the header.
    const Zorpa::IRect area = multi->GetArea();
    const int avail = area.Width() - Zorpa::DataView::MultiViewport::kDividerThickness;
    const int split = area.x1 + int(std::lround(std::clamp(view_->GetDividerRatio(), 0.0, 1.0) * avail));
    if (gpu->window() != before_->window())
        return;
    const int width = gpu->mapToGlobal(QPoint(split, 0)).x() - before_->mapToGlobal(QPoint(0, 0)).x();
    before_->setFixedWidth(std::max(before_->minimumSizeHint().width(), width));
}

void PluginUIView::placePictures()
{
    view_->SetImage(&data_.resultPyramid, false);
    view_->SetSecondImage(&data_.sourcePyramid);
    view_->Refresh();
}

void PluginUIView::fitWhenReady()
{
    if (needFit_ && view_ && view_->HasImage()) {
        needFit_ = false;
        // As the window's own fit: a picture that fits at 100 % stays so.
        if (view_->IsImageLargerThanView())
            view_->Fit2Viewport(false);
        else
            view_->Reset();
    }
}

bool PluginUIView::Show(Zorpa::DataStorage::DataPyramid* pyramid, bool fit)
{
    if (!view_ || mode_ == OneView)
        return false;
    placePictures();
    if (mode_ == Tabs)
        view_->onTabClicked(pyramid == &data_.sourcePyramid ? 1 : 0, false);
    followNavigator();
    if (fit)
        needFit_ = true;
    fitWhenReady();
    return true;
}

void PluginUIView::onTab(int index)
{
    followNavigator();
    if (mode_ == Tabs)
        emit BeforeChosen(index == 1);
}

void PluginUIView::followNavigator()
{
    Zorpa::DataView::Navigator* nav = view_ ? view_->GetNavigator() : nullptr;
    Zorpa::DataView::MultiViewport* multi = view_ ? view_->GetMultiViewport() : nullptr;
    if (!nav || !multi)
        return;
    const bool source = mode_ == Tabs && multi->GetShownIndex() == 1;
    nav->SetImage(source ? &data_.sourcePyramid : view_->GetImage());
}
