/*
 * Draws the blinking news button and builds the list of news entries, both driven by a
 * NewsContainer. The button turns an unread state into a looping animation, and the animation's
 * value decides at paint time whether the icon is lit. The list rebuilds all its entries from the
 * shared container when the news or the style changes or when it is shown, and while visible it
 * marks the items seen before reading them. Entries fix their fonts, colours and date text during
 * construction, so a change of look reaches them only by building them anew.
 */
#include "print/news/NewsWidgets.h"

#include "core/InterfaceLocale.h"
#include "core/ZorpaApplication.h"
#include "gui/FontComboBox.h"
#include "gui/PopupDialog.h"
#include "gui/styles/Palette.h"
#include "gui/styles/StyleInterface.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/ZorpaStyle.h"
#include "gui/styles/UiScale.h"

#include <QEasingCurve>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStyleOption>
#include <QStylePainter>
#include <QVBoxLayout>

#include <cmath>

namespace Zorpa::GUI {

namespace {

QString Language()
{
    auto* app = ZorpaApplication::instance();
    // Without an application object dates are still formatted, as English ones.
    return app ? app->CurrentLanguage() : QStringLiteral("en");
}

// What an entry is painted on: the style's news colour in the modern looks,
// the list's own background in the classic one (which paints nothing).
QColor EntryBackground(const QWidget* entry)
{
    const QColor own = entry->palette().color(QPalette::Window);
    return Style::IsModernStyle() ? Style::StyleColor(Style::NotificationsNewsItemBackgroundColor, own) : own;
}

} // namespace

QColor ReadableTextColor(const QColor& background, const QColor& preferred)
{
    const QColor white(Qt::white), black(Qt::black);
    // Takes whichever extreme contrasts more, white on a tie: on a white background white scores 1
    // and black 21, so black becomes the fallback.
    const QColor fallback =
        Style::ContrastRatio(white, background) >= Style::ContrastRatio(black, background) ? white : black;
    // An invalid preferred colour goes straight to the fallback, without a contrast test.
    return preferred.isValid() ? Style::ReadableOn(background, preferred, fallback) : fallback;
}

QString FormatNewsDate(const QDateTime& date, const QString& language)
{
    // Only the calendar day is formatted; the time of the item is dropped.
    return InterfaceLocale(language).toString(date.date(), QLocale::ShortFormat);
}

// ---------------------------------------------------------------------------

NewsButton::NewsButton(QWidget* parent, const QSize& iconSize) : QToolButton(parent)
{
    setObjectName(QStringLiteral("newsButton"));
    // Both sides must be positive for the size to count: 24 by 0 is handed on as the invalid
    // QSize(-1, -1), like no size at all.
    const QSize size = iconSize.width() > 0 && iconSize.height() > 0 ? iconSize : QSize(-1, -1);
    Style::SetStyledIcon(this, QStringLiteral("topbar/notifications"), QStringLiteral("None"), size);
    animation_ = new IntAnimation(this);
    animation_->setEasingCurve(QEasingCurve::Linear);
    animation_->setDuration(2000);
    // Over 2000 ms the key values give a ramp to 100 at 500 ms, a hold until 1500 ms and a ramp
    // back to 0, so the end of one loop meets the start of the next without a jump.
    animation_->setKeyValueAt(0.0, 0);
    animation_->setKeyValueAt(0.25, 100);
    animation_->setKeyValueAt(0.75, 100);
    animation_->setKeyValueAt(1.0, 0);
    // A count of -1 loops until setState() calls stop().
    animation_->setLoopCount(-1);
    connect(animation_, &IntAnimation::valueChanged, this, &NewsButton::onAnimation);
    retranslateUi();
}

NewsButton::~NewsButton() = default;

bool NewsButton::AnimationRunning() const { return animation_->state() == QAbstractAnimation::Running; }

void NewsButton::retranslateUi()
{
    setText(QCoreApplication::translate("NewsButton", "Notifications"));
    setToolTip(QCoreApplication::translate("NewsButton", "Notifications_HINT"));
}

void NewsButton::setState(NewsContainer::eState state)
{
    const bool unread = state == NewsContainer::HasUnread;
    // Repeating a state returns here, so more unread news does not throw a running cycle back to
    // its dark start.
    if (unread == blinking_)
        return;
    if (unread) {
        blinking_ = true;
        // A value left from an earlier cycle could light the icon at once; 0 keeps it dark until
        // the ramp passes the threshold in paintEvent().
        value_ = 0;
        animation_->start();
    } else {
        blinking_ = false;
        // stop() leaves value_ where the cycle broke off; paintEvent() ignores it because
        // blinking_ is false.
        animation_->stop();
    }
    update();
}

void NewsButton::onAnimation(int value)
{
    if (!isEnabled()) {
        blinking_ = false;
    } else {
        value_ = value;
        blinking_ = true;
    }
    update();
}

void NewsButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Style::NewsButtonOption option;
    option.initFrom(this);
    option.icon = icon();
    // The value becomes a plain on or off: the linear ramps cross 50 about 250 ms and 1750 ms into
    // a cycle, so the icon is lit for roughly 1.5 of every 2 seconds.
    option.blink = blinking_ && value_ > 50;
    option.down = isDown();
    // Through the program's styles even under a style that knows nothing of
    // the control.
    Style::DrawOwnComplexControl(style(), Style::CC_IconButton, &option, &painter, this);
}

// ---------------------------------------------------------------------------

NewsItem::NewsItem(const std::shared_ptr<NewsData>& item, QWidget* parent) : QFrame(parent), item_(item)
{
    setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(2);
    date_ = new QLabel(this);
    title_ = new QLabel(this);
    description_ = new QLabel(this);
    date_->setObjectName(QStringLiteral("newsDate"));
    title_->setObjectName(QStringLiteral("newsTitle"));
    description_->setObjectName(QStringLiteral("newsDescription"));
    for (QLabel* l : {date_, title_, description_})
        l->setWordWrap(true);
    // The feed's texts are shown as they are, never as markup; only the
    // title of an item with a web address is a link, built here with the
    // address and the title escaped.
    date_->setTextFormat(Qt::PlainText);
    description_->setTextFormat(Qt::PlainText);
    description_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const double scale = Style::CurrentStyleScale();
    QFont heading(QStringLiteral("Arial"));
    heading.setWeight(75);
    // int() cuts the fraction: at a scale of 1.5 the heading is 22 pixels high, not 23.
    heading.setPixelSize(int(15 * scale));
    QFont body(QStringLiteral("Arial"));
    body.setPixelSize(int(13 * scale));
    // Date and title in the link colour, the description in the text
    // colour, each only where it reads on the entry's background.
    const QColor background = EntryBackground(this);
    for (QLabel* l : {date_, title_, description_}) {
        QPalette p = l->palette();
        const QColor text =
            ReadableTextColor(background, p.color(l == description_ ? QPalette::WindowText : QPalette::Link));
        // Every role a label may draw its text with gets the same checked colour, so plain text
        // and links are equally readable.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::Link, QPalette::LinkVisited})
            p.setColor(role, text);
        l->setPalette(p);
    }
    for (QLabel* l : {date_, title_}) {
        l->setFont(heading);
        l->setAlignment(Qt::AlignCenter);
    }
    description_->setFont(body);
    // A hidden label takes no room in the layout, so an item without a date starts with its title.
    if (item->date.isNull())
        date_->hide();
    else
        date_->setText(FormatNewsDate(item->date, Language()));
    if (item->link.isEmpty()) {
        title_->setTextFormat(Qt::PlainText);
        title_->setText(item->title);
    } else {
        title_->setTextFormat(Qt::RichText);
        title_->setOpenExternalLinks(true);
        title_->setTextInteractionFlags(Qt::TextBrowserInteraction);
        // The three-argument arg() fills all places in one pass, so a title that contains "%3"
        // keeps it as text; chained calls would replace it. Escaping also covers the double quote,
        // so an address cannot end the href attribute early.
        title_->setText(
            // The document takes a link's colour from the application's
            // palette, not the label's: the anchor names its own.
            QStringLiteral("<a href=\"%1\" style=\"color:%3\">%2</a>")
                .arg(item->link.toHtmlEscaped(), item->title.toHtmlEscaped(),
                     title_->palette().color(QPalette::Link).name()));
    }
    description_->setText(item->description);
    layout->addWidget(date_);
    layout->addWidget(title_);
    layout->addWidget(description_);
    // As tall as its text: the list's stretch below the entries takes the
    // rest of the pop-up.
    layout->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Minimum));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void NewsItem::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(Style::PE_NewsItemBackground, &option, &painter, this);
    // Only one painter may be active on a widget at a time, so this one ends before the base class
    // paints.
    painter.end();
    QFrame::paintEvent(event);
}

// ---------------------------------------------------------------------------

NewsWidgetsContainer::NewsWidgetsContainer(std::shared_ptr<NewsContainer> container, QWidget* parent)
    : QWidget(parent), container_(std::move(container))
{
    setObjectName(QStringLiteral("newsList"));
    setContentsMargins(0, 0, 2, 2);
    outer_ = new QVBoxLayout(this);
    outer_->setContentsMargins(0, 0, 0, 1);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    outer_->addWidget(scroll_);
    // Made without a parent: setWidget() below hands it to the scroll area, which then owns it and
    // the entries in it.
    inner_ = new QWidget;
    innerLayout_ = new QVBoxLayout(inner_);
    innerLayout_->setContentsMargins(6, 6, 6, 6);
    innerLayout_->setSpacing(12);
    // This stretch must stay the layout's last item: EntryCount() subtracts it, and updateView()
    // inserts above it and stops clearing when only it is left.
    innerLayout_->addStretch(1);
    scroll_->setWidget(inner_);
    empty_ = new QLabel(this);
    empty_->setObjectName(QStringLiteral("newsEmpty"));
    empty_->setWordWrap(true);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setMargin(12);
    outer_->insertWidget(0, empty_);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 4, 6, 4);
    buttons->addStretch(1);
    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("newsClose"));
    buttons->addWidget(close_);
    outer_->addLayout(buttons);
    connect(close_, &QPushButton::clicked, this, [this] {
        if (auto* popup = qobject_cast<PopupDialog*>(window()))
            popup->accept();
        else
            window()->close();
    });
    retranslateUi();
    if (auto* app = ZorpaApplication::instance())
        connect(app, &ZorpaApplication::languageChanged, this, &NewsWidgetsContainer::retranslateUi);
    ShowEmpty(true);
    if (auto* app = ZorpaApplication::instance())
        connect(app, &ZorpaApplication::styleChanged, this, &NewsWidgetsContainer::updateView);
    connect(container_.get(), &NewsContainer::newsChanged, this, &NewsWidgetsContainer::updateView);
}

bool NewsWidgetsContainer::event(QEvent* e)
{
    // StyleChange needs a rebuild because a NewsItem chooses its colours and fonts only in its
    // constructor. Show needs one because an update made while hidden leaves the items unmarked.
    if (e->type() == QEvent::Show || e->type() == QEvent::StyleChange)
        updateView();
    return QWidget::event(e);
}

void NewsWidgetsContainer::retranslateUi()
{
    close_->setText(QCoreApplication::translate("NewsWidgetsContainer", "Close"));
    // The text depends on the feed setting as well as on the language, so updateView() calls this
    // again before it shows the label.
    empty_->setText(
        Notifications::CurrentFeedUrl().isValid()
            ? QCoreApplication::translate("NewsWidgetsContainer", "There is no news yet.")
            : QCoreApplication::translate("NewsWidgetsContainer", "There is no news: no news feed is set up."));
}

void NewsWidgetsContainer::ShowEmpty(bool empty)
{
    empty_->setVisible(empty);
    scroll_->setVisible(!empty);
}

// The entries stand before the closing stretch.
int NewsWidgetsContainer::EntryCount() const { return innerLayout_->count() - 1; }

NewsItem* NewsWidgetsContainer::Entry(int i) const
{
    QLayoutItem* item = innerLayout_->itemAt(i);
    // NewsItem has no Q_OBJECT, so qobject_cast cannot pick it out. An index outside the layout
    // gives no item and the stretch has no widget; both end as null.
    return item ? dynamic_cast<NewsItem*>(item->widget()) : nullptr;
}

void NewsWidgetsContainer::updateView()
{
    if (isVisible())
        container_->MarkAll(true);
    const auto items = container_->ItemsInOrder();
    if (items.empty()) {
        // What it shows stays (a language switch keeps the old news until
        // the new arrive); with nothing shown it says why.
        if (EntryCount() == 0) {
            retranslateUi();
            ShowEmpty(true);
        }
        return;
    }
    ShowEmpty(false);
    while (innerLayout_->count() > 1) {
        QLayoutItem* old = innerLayout_->takeAt(0);
        // takeAt() hands over the layout item but leaves the widget alive, so each is freed
        // separately. deleteLater() waits for the event loop, in case the rebuild was started from
        // within an event of that entry.
        if (QWidget* w = old->widget())
            w->deleteLater();
        delete old;
    }
    // Oldest at the top, above the stretch.
    int at = 0;
    for (const auto& item : items)
        innerLayout_->insertWidget(at++, new NewsItem(item, inner_));
    if (Style::IsModernStyle())
        inner_->setPalette(inner_->palette());
    innerLayout_->update();
}

} // namespace Zorpa::GUI
