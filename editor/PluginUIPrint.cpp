// The editor window's Print button, signature hooks, Reset to Default
// Settings, the Stripes dice, the defaults box following the settings tab and
// the news pop-up.
#include "editor/PluginUI.h"
#include "editor/EditorLog.h"

#include "core/ZorpaApplication.h"
#include "dataview/Guidelines.h"
#include "editor/EditorMessages.h"
#include "editor/HintText.h"
#include "dataview/ImageWindow.h"
#include "dataview/Navigator.h"
#include "effects/framework/filterBase.h"
#include "effects/group2/f31_Stripes.h"
#include "gui/PopupDialog.h"
#include "gui/styles/UiScale.h"
#include "print/PostSignUI.h"
#include "print/news/NewsFeed.h"
#include "print/news/NewsWidgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Sets up the editor's side controls and answers them. SetupExtraControls makes the connections
// and creates the pop-up, which SetupNews then fills. Reset and the Stripes dice write new values
// into the effect and the controls with updating raised, let pending events run, put the flag back
// and then report one change through filterFldUpdated. Child finds widgets by object name and
// gives null for a missing one, which its callers check.
template <class T = QWidget>
T* Child(const QObject* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

} // namespace

void PluginUI::SetupExtraControls()
{
    if (auto* sign = Child<PostSignUI>(this, "postSign")) {
        // Filled before the connection is made, so that this first fill does not count as an edit
        // of the signature.
        sign->SetParams(dataUtils.signParams);
        connect(sign, &PostSignUI::valueChanged, this, &PluginUI::my_signValueChanged);
    }
    auto* open = host_ ? nullptr : Child<QAbstractButton>(this, "btnFileLoad");
    if (open) {
        // A right click on Open lists the recent files.
        open->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(open, &QWidget::customContextMenuRequested, this, [this, open](const QPoint& at) {
            if (open->isEnabled())
                RecentFilesMenu()->popup(open->mapToGlobal(at));
        });
    }
    if (auto* app = Zorpa::ZorpaApplication::instance())
        connect(app, &Zorpa::ZorpaApplication::languageChanged, this, &PluginUI::setLang);
    Zorpa::Editor::KeepHintsReadable(this);
    newsPopup_ = new Zorpa::GUI::PopupDialog(this, 0);
    newsPopup_->setObjectName(QStringLiteral("newsPopup"));
    newsPopup_->hide();
    SetupNews();
}

void PluginUI::my_btnPrint_clicked()
{
    // The plug-in engine does not print.
    if (host_ || dataUtils.sourcePyramid.NumLevels() == 0)
        return;
    if (!dataUtils.resultReady_) {
        runFilter();
        if (!dataUtils.resultReady_)
            return;
    }
    auto* after = Child<QAbstractButton>(this, "btnAfter");
    if (!after || !after->isChecked())
        setBefore(false);
    // The zero timer lets this click handler return before the window is rearranged for print
    // mode.
    QTimer::singleShot(0, this, &PluginUI::my_PrintDlg_called);
}

void PluginUI::my_signValueChanged()
{
    if (auto* sign = Child<PostSignUI>(this, "postSign"))
        sign->GetParams(dataUtils.signParams);
    filterFldUpdated(true, true);
}

void PluginUI::on_btnDefaults_clicked()
{
    auto* tools = Child<QComboBox>(this, "comboTools");
    if (!currentEffect_ || !tools || tools->currentIndex() < 0)
        return;
    if (presetStorage.contains(currentEffect_->displayName)) {
        auto* combo = PresetCombo();
        // For an effect with presets the defaults are the combo's first item. It is activated when
        // another item is current or the combo is editable; otherwise there is nothing to do.
        if (combo && (combo->isEditable() || combo->currentIndex() != 0))
            on_comboPresets_activated(0);
        return;
    }
    const bool old = updating;
    updating = true;
    currentEffect_->ResetToDefaults();
    // The signature returns to its defaults but keeps what it draws: its
    // text, its image file and the choice between them.
    auto* sign = Child<PostSignUI>(this, "postSign");
    // Starts from the stored values, so that text, image and choice survive even when the window
    // has no signature panel.
    SignParams shown = dataUtils.signParams;
    if (sign)
        sign->GetParams(shown);
    SignParams reset;
    reset.useImage = shown.useImage;
    reset.text = shown.text;
    reset.imageFile = shown.imageFile;
    dataUtils.signParams = reset;
    if (CurrentPage())
        currentEffect_->SyncUi(CurrentPage(), 1);
    // Without this the panel would keep the old values, and the next edit in it would read them
    // back into signParams.
    if (sign)
        sign->SetParams(dataUtils.signParams);
    // Events queued by the changes above are handled while updating is still set; user input waits
    // until the flag is back.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    updating = old;
    filterFldUpdated(false, false);
}

void PluginUI::RandomizeStripes(int mode)
{
    if (!CurrentEffectIs(FilterType::Stripes))
        return;
    auto* stripes = dynamic_cast<f31_Stripes*>(currentEffect_);
    if (!stripes)
        return;
    const bool old = updating;
    updating = true;
    stripes->RandomizeParams(mode);
    if (CurrentPage())
        stripes->SyncUi(CurrentPage(), 1);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    updating = old;
    filterFldUpdated(false, false);
}

void PluginUI::on_stripeBtnRndColor_clicked() { RandomizeStripes(2); }

void PluginUI::on_stripeBtnRndShape_clicked() { RandomizeStripes(1); }

void PluginUI::on_tabWidget_currentChanged(int index) { PlaceDefaultsBox(index); }

void PluginUI::ShowEffectTabWithDefaults()
{
    // A box left on the page of the effect before would be hidden with it.
    auto* tabs = Child<QTabWidget>(this, "tabWidget");
    // The tab widget signals a change only when the index differs, so on tab 0 the box is placed
    // directly; otherwise on_tabWidget_currentChanged does it.
    if (tabs && tabs->currentIndex() != 0)
        tabs->setCurrentIndex(0);
    else
        PlaceDefaultsBox(0);
}

void PluginUI::PlaceDefaultsBox(int index)
{
    if (!currentEffect_ || currentEffect_->Type() == FilterType::PackFrames)
        return;
    QWidget* box = Child(this, "boxDefaults");
    // Index 0 is the effect's own page; any other index is taken as the signature tab.
    QWidget* page = index == 0 ? CurrentPage() : Child(this, "tabSign");
    auto* layout = page ? qobject_cast<QVBoxLayout*>(page->layout()) : nullptr;
    if (!box || !layout)
        return;
    const int n = layout->count();
    if (n > 0 && layout->itemAt(n - 1)->spacerItem()) {
        // Taking the box out of this very layout first keeps the index right.
        const int own = layout->indexOf(box);
        // The box goes just above the closing spacer. With 5 items the spacer is item 4: a box
        // from elsewhere is inserted at 4 and pushes it down. A box already at 2 is first taken
        // out by insertWidget, which moves the spacer to 3, so the index is n - 2 = 3.
        layout->insertWidget(own >= 0 && own < n - 1 ? n - 2 : n - 1, box);
    } else {
        layout->addWidget(box);
    }
    box->show();
}

// The news: the service, its button before Help on the top bar, and the
// list in the pop-up.
void PluginUI::SetupNews()
{
    news_ = new Zorpa::GUI::Notifications();
    news_->setParent(this);
    newsButton_ = new Zorpa::GUI::NewsButton(this, QSize(0, 0));
    auto* help = Child<QWidget>(this, "btnHelp");
    QWidget* bar = Child(this, "serviceTopPanel");
    bool placed = false;
    if (help && bar)
        for (QBoxLayout* box : bar->findChildren<QBoxLayout*>()) {
            // The result is -1 unless Help sits directly in this layout, so the nested layouts are
            // tried in turn. Inserting at its index moves Help one place on.
            const int at = box->indexOf(help);
            if (at >= 0) {
                box->insertWidget(at, newsButton_);
                placed = true;
                break;
            }
        }
    if (!placed)
        newsButton_->hide();
    auto* layout = new QVBoxLayout(newsPopup_);
    layout->setContentsMargins(1, 1, 5, 5);
    layout->addWidget(news_->Widget(nullptr));
    connect(newsButton_, &QToolButton::pressed, this, &PluginUI::onNotificationsPressed);
    connect(news_, &Zorpa::GUI::Notifications::stateChanged, newsButton_, &Zorpa::GUI::NewsButton::setState);
    if (auto* app = Zorpa::ZorpaApplication::instance())
        connect(app, &Zorpa::ZorpaApplication::languageChanged, newsButton_, &Zorpa::GUI::NewsButton::retranslateUi);
}

void PluginUI::onNotificationsPressed()
{
    if (!newsPopup_ || newsPopup_->isVisible())
        return;
    // Just below the top bar, flush with the window's right edge, and inside
    // the screen. A window narrower than the pop-up gives it its own width.
    QWidget* bar = Child(this, "serviceTopPanel");
    const int top = bar ? bar->mapTo(this, QPoint(0, bar->height())).y() : 0;
    // The width grows with the interface scale: at 1.5 it is 450, but a window 400 wide gives 400
    // and a left edge of 0.
    const int popupWidth = std::min(width(), int(300 * Zorpa::Style::CurrentStyleScale()));
    QPoint at = mapToGlobal(QPoint(width() - popupWidth, top));
    QSize size(popupWidth, std::max(1, height() - top));
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = this->screen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // right() is the last column inside, hence the + 1: on columns 0 to 1919 a pop-up 450 wide
        // starts at 1470 at most. The max keeps the upper bound from falling below the lower one,
        // which std::clamp does not allow, when the pop-up is wider than the screen.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
        at.setY(std::clamp(at.y(), area.top(), area.bottom()));
        // Cut to what is left beside and below the point: with a bottom row of 1079 and y at 500,
        // at most 580 rows.
        size = size.boundedTo(QSize(area.right() + 1 - at.x(), area.bottom() + 1 - at.y()));
    }
    newsPopup_->resize(size);
    newsPopup_->ShowAt(at);
}
