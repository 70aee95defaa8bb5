// The editor window's run progress bar with its stop action, and the window
// colours, tab shapes and top-panel height that follow the current style.
#include "editor/PluginUI.h"

#include "dataview/Guidelines.h"
#include "dataview/ImageWindow.h"
#include "document/EvalProgressBar.h"
#include "effects/packs/LikedTab.h"
#include "effects/support/CalcThread.h"
#include "gui/Rollup.h"
#include "gui/styles/Palette.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QProgressBar>
#include <QStyle>
#include <QTabWidget>

namespace {

// Enables the stop action while the progress bar shows, so that Escape
// reaches the window's other receivers the rest of the time.
class StopActionFollower : public QObject
{
public:
    StopActionFollower(QAction* action, QObject* parent) : QObject(parent), action_(action) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Hiding a parent widget sends Hide to its visible children too, so the action also goes
        // off when the whole view is hidden.
        if (e->type() == QEvent::Show)
            action_->setEnabled(true);
        else if (e->type() == QEvent::Hide)
            action_->setEnabled(false);
        return QObject::eventFilter(watched, e);
    }

private:
    QAction* action_;
};

} // namespace

void PluginUI::SetUpRunProgress()
{
    QWidget* parent = mainView_ ? static_cast<QWidget*>(mainView_) : static_cast<QWidget*>(this);
    // The bar is given the address of the thread's progress object, so calcThread has to exist by
    // now.
    auto* bar = new Zorpa::Document::EvalProgressBar(&calcThread->Progress(), parent);
    bar->setObjectName(QStringLiteral("progressBar"));
    // A child without a cursor of its own shows its parent's, so a tool's cursor set on the view
    // would carry on over the bar.
    bar->setCursor(Qt::ArrowCursor);
    connect(bar, &Zorpa::Document::EvalProgressBar::Canceled, this, &PluginUI::exitCancel);
    progressStrip_ = bar;
    progressBar_ = bar->Bar();

    stopAction_ = new QAction(QCoreApplication::translate("PluginUI", "Stop"), this);
    stopAction_->setObjectName(QStringLiteral("actionStop"));
    stopAction_->setShortcut(QKeySequence(Qt::Key_Escape));
    // Off until the first Show event: the follower reacts to changes, so an action left on here
    // would hold Escape before any run.
    stopAction_->setEnabled(false);
    // Being the window's child is not enough for a shortcut: Qt serves the keys of actions that
    // were added to a widget.
    addAction(stopAction_);
    connect(stopAction_, &QAction::triggered, this, &PluginUI::OnStopActionTriggered);
    bar->installEventFilter(new StopActionFollower(stopAction_, bar));
}

void PluginUI::OnStopActionTriggered(bool)
{
    if (!mainView_)
        return;
    // A stop by key goes through the bar's own button handler. The widget is asked from the view;
    // null or another type fails the cast and nothing happens.
    if (auto* bar = qobject_cast<Zorpa::Document::EvalProgressBar*>(mainView_->GetProgressWidget()))
        bar->buttonClick();
}

void PluginUI::ApplyStyleColors()
{
    using Zorpa::Style::StyleColor;
    QPalette pal = palette();
    // The three groups are set one by one, or an inactive or disabled window would keep its old
    // Window colour. Base is only read, so a second pass over the same palette gives the same
    // brushes.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setBrush(group, QPalette::Window, pal.brush(group, QPalette::Base));
    setPalette(pal);
    setAutoFillBackground(true);

    const QColor top = StyleColor(Zorpa::Style::TopBarBackground);
    // The panel's palette is read after the window's has been set, so it starts from what it
    // inherits of the new one.
    if (QWidget* panel = findChild<QWidget*>(QStringLiteral("serviceTopPanel"))) {
        // Without a colour of the style the panel shows the window's own.
        QPalette p = panel->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setBrush(group, QPalette::Window, top.isValid() ? QBrush(top) : pal.brush(group, QPalette::Window));
        panel->setPalette(p);
        panel->setAutoFillBackground(true);
        // A style that does not know the metric gives 0: the form's height stays.
        const int height = QApplication::style()
                               ? QApplication::style()->pixelMetric(Zorpa::Style::PM_EditorBarHeight, nullptr, panel)
                               : 0;
        if (height > 0)
            panel->setFixedHeight(height);
    }
    if (auto* bar = findChild<Zorpa::GUI::RollupBar*>(QStringLiteral("topRollup"))) {
        const QColor c = StyleColor(Zorpa::Style::TopBarBackground, QApplication::palette().color(QPalette::Window));
        bar->setBackgroundBrushes(c, c);
    }
    if (mainView_)
        if (auto* guides = dynamic_cast<Zorpa::DataView::Guidelines*>(mainView_->GetGuideSet())) {
            // The style is read, changed in three colours and written back, so its other settings
            // stay as they were.
            Zorpa::DataView::RulerStyle s = guides->GetRulerStyle();
            s.background = StyleColor(Zorpa::Style::RulersBackground, QColor(Qt::white));
            s.ticks = StyleColor(Zorpa::Style::RulersMarks, QColor(Qt::black));
            s.marker = StyleColor(Zorpa::Style::RulersMouseMark, QColor(136, 136, 136));
            guides->SetRulerStyle(s);
        }
    if (likedTab_)
        likedTab_->UpdateIconSize();
    if (QWidget* params = findChild<QWidget*>(QStringLiteral("paramsWidget"))) {
        const QTabWidget::TabShape shape = Zorpa::Style::IsModernStyle() ? QTabWidget::Rounded : QTabWidget::Triangular;
        for (QTabWidget* tabs : params->findChildren<QTabWidget*>())
            tabs->setTabShape(shape);
    }
}

void PluginUI::RetranslateRunProgress()
{
    if (auto* bar = qobject_cast<Zorpa::Document::EvalProgressBar*>(progressStrip_))
        bar->retranslateUi();
    // Same context and source text as in SetUpRunProgress, so one translation entry serves both.
    if (stopAction_)
        stopAction_->setText(QCoreApplication::translate("PluginUI", "Stop"));
}
