// The news button on the editor's top bar and the list its pop-up shows.
//
// The button blinks (the style draws its icon "on") while there is unseen
// news: a two-second cycle that rises to full in the first half second,
// holds, and falls back by the end. The list shows one entry per item,
// oldest first: date, title (a link when the item has a web address) and
// description, all as plain text; showing the list marks every item seen.
#pragma once

#include "print/news/NewsFeed.h"

#include <QFrame>
#include <QToolButton>
#include <QWidget>

#include <memory>

class QLabel;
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

    int EntryCount() const;
    NewsItem* Entry(int i) const;

public slots:
    void updateView();

protected:
    bool event(QEvent* e) override;

private:
    std::shared_ptr<NewsContainer> container_;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* outer_ = nullptr;
    QWidget* inner_ = nullptr;
    QVBoxLayout* innerLayout_ = nullptr;
};

// The date in the short form of the interface language's locale.
QString FormatNewsDate(const QDateTime& date, const QString& language);

} // namespace Zorpa::GUI
