// The news button on the editor's top bar and the list its pop-up shows.
//
// The button blinks (the style draws its icon "on") while there is unseen
// news: a two-second cycle that rises to full in the first half second,
// holds, and falls back by the end. The list shows one entry per item,
// newest first, each as tall as its text: date, title (a link when the item
// has a web address) and description, all as plain text, in a colour that
// reads on the entry's background; showing the list marks every item seen.
// Without items it says why there is nothing; its Close button closes the
// pop-up that holds it.
#pragma once

#include "print/news/NewsFeed.h"

#include <QFrame>
#include <QToolButton>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace Zorpa::GUI {

class IntAnimation;

class NewsButton : public QToolButton
{
    Q_OBJECT
public:
    NewsButton(QWidget* parent, const QSize& iconSize);
    ~NewsButton() override;

    bool Blinking() const { return blinking_; }
    int AnimationValue() const { return value_; }
    bool AnimationRunning() const;

public slots:
    void setState(Zorpa::GUI::NewsContainer::eState state);
    void retranslateUi();

private slots:
    void onAnimation(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool blinking_ = false;
    int value_ = 0;
    IntAnimation* animation_ = nullptr;
};

class NewsItem : public QFrame
{
public:
    NewsItem(const std::shared_ptr<NewsData>& item, QWidget* parent);

    QLabel* DateLabel() const { return date_; }
    QLabel* TitleLabel() const { return title_; }
    QLabel* DescriptionLabel() const { return description_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<NewsData> item_;
    QLabel* date_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* description_ = nullptr;
};

class NewsWidgetsContainer : public QWidget
{
    Q_OBJECT
public:
    NewsWidgetsContainer(std::shared_ptr<NewsContainer> container, QWidget* parent);

    // The entries, newest first.
    int EntryCount() const;
    NewsItem* Entry(int i) const;
    // The text shown without items (hidden with items).
    QLabel* EmptyLabel() const { return empty_; }
    QPushButton* CloseButton() const { return close_; }

public slots:
    void updateView();
    void retranslateUi();

protected:
    bool event(QEvent* e) override;

private:
    void ShowEmpty(bool empty);

    std::shared_ptr<NewsContainer> container_;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* outer_ = nullptr;
    QWidget* inner_ = nullptr;
    QVBoxLayout* innerLayout_ = nullptr;
    QLabel* empty_ = nullptr;
    QPushButton* close_ = nullptr;
};

// The colour of text on background: the preferred one when it reads there
// (contrast ratio of at least 4.5), else white or black, whichever
// reads better.
QColor ReadableTextColor(const QColor& background, const QColor& preferred);

// The date in the short form of the interface language's locale.
QString FormatNewsDate(const QDateTime& date, const QString& language);

} // namespace Zorpa::GUI
