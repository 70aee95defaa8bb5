// The favourites page of the frame-pack effect: frames the user liked, each
// row with its thumbnail, the name of its pack and the frame's file name.
// Rows are kept in the settings (likedPackNames, likedPackItems), written on
// every change and when the tab is destroyed. Thumbnails are loaded by a
// worker thread that never touches the list: it receives copies of each
// row's pack and address with a row key and hands decoded images back to the
// GUI thread, which makes the icons.
#pragma once

#include <QIcon>
#include <QImage>
#include <QMutex>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QToolButton;
class f26_LikedTab;

class TLoadIconThread : public QThread
{
    Q_OBJECT
public:
    struct Request
    {
        quint64 key = 0;
        QString pack;
        QString address;
    };
    explicit TLoadIconThread(f26_LikedTab* owner);
    ~TLoadIconThread() override;

    void Enqueue(const std::vector<Request>& rows);
    void Stop();
    std::atomic<bool> stop{false};

protected:
    void run() override;

private:
    f26_LikedTab* owner_;
    QMutex mutex_;
    std::vector<Request> queue_;
    // Set under mutex_ when run() found the queue empty and is on its way
    // out: it looks at the queue no more, though isRunning() is still true.
    bool leaving_ = false;
};

class LikedListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

class f26_LikedTab : public QWidget
{
    Q_OBJECT
public:
    explicit f26_LikedTab(QWidget* parent = nullptr);
    ~f26_LikedTab() override;

    void Retranslate();
    void UpdateIconSize();
    void AddLiked(const QString& packFile, const QString& itemAddress, const QIcon& icon);
    bool IsLiked(const QString& packFile, const QString& itemAddress) const;

    // The caption of a stored description (see the data of each row).
    static QString PackCaption(const QString& description);
    // The stored description of a favourite.
    static QString StoredDescription(const QString& packFile, const QString& itemAddress);
    // The frame's name inside the pack (the part after "://").
    static QString ItemName(const QString& itemAddress);

    QListWidget* list() const { return holesLikedList; }
    QToolButton* upButton() const { return btnHoleFrameUp; }
    QToolButton* downButton() const { return btnHoleFrameDown; }
    QToolButton* deleteButton() const { return btnHoleFrameDel; }
    QToolButton* deleteAllButton() const { return btnHoleFrameDelAll; }
    TLoadIconThread* loader() const { return loader_; }
    // Writes the rows to the settings.
    void SaveLiked() const;

    // Called on the GUI thread with a decoded thumbnail.
    void ThumbnailReady(quint64 key, const QImage& image);

signals:
    void itemClicked(const QModelIndex& index);

public slots:
    void on_holesLikedList_clicked(const QModelIndex& index);
    void likedSelected();
    void on_btnHoleFrameDel_clicked();
    void on_btnHoleFrameDelAll_clicked();
    void on_btnHoleFrameUp_clicked();
    void on_btnHoleFrameDown_clicked();

private:
    QListWidgetItem* MakeItem(const QString& packFile, const QString& itemAddress, const QIcon& icon);
    void Queue(const QList<QListWidgetItem*>& items);
    void Moved(int from, int to);

    QToolButton* btnHoleFrameApply = nullptr;
    QToolButton* btnHoleFrameUp = nullptr;
    QToolButton* btnHoleFrameDown = nullptr;
    QToolButton* btnHoleFrameDel = nullptr;
    QToolButton* btnHoleFrameDelAll = nullptr;
    QListWidget* holesLikedList = nullptr;
    QPixmap placeholder_;
    TLoadIconThread* loader_ = nullptr;
    quint64 nextKey_ = 1;
};
