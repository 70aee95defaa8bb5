// Drawing of the pack manager's views: the icon-grid cells (a card with a
// top strip, the thumbnail cropped to fill the middle and the name in a
// bottom strip) with their action buttons, and the line list's icon column.
//
// The grid has one live button panel, over the hovered cell; every other
// cell gets a picture of the same panel rendered from a hidden stamp panel,
// so the number of widgets does not grow with the number of packs.
#pragma once

#include <QItemDelegate>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QWidget>

class QAbstractItemView;
class QToolButton;

class ViewItemPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ViewItemPanel(QWidget* parent);

    // Shows the buttons for the flags and resizes to the rectangle.
    void SetItemState(bool toolTips, int flags, const QRect& rect);

    QToolButton* downloadButton() const { return download_; }
    QToolButton* deleteButton() const { return delete_; }
    QToolButton* likeButton() const { return like_; }

    QPersistentModelIndex index;

signals:
    void btnClicked(int btnId, const QModelIndex& index);

public slots:
    void OnBtnLoadClicked();
    void OnBtnDel_Clicked();
    void OnBtnLikeClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* download_ = nullptr;
    QToolButton* delete_ = nullptr;
    QToolButton* like_ = nullptr;
};

class PackGridDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    PackGridDelegate(QAbstractItemView* view, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The cover rectangle of a pixmap of size `pix` in `area`: scaled so that
    // it fills the area, centred, overflow to be clipped.
    static QRect CoverRect(const QSize& pix, const QRect& area);
    void DrawCellImage(QPainter* painter, const QRect& area, const QModelIndex& index) const;

    ViewItemPanel* livePanel() const { return live_; }
    ViewItemPanel* stampPanel() const { return stamp_; }

signals:
    void areaClicked(int areaId, const QModelIndex& index);

private:
    ViewItemPanel* live_ = nullptr;
    ViewItemPanel* stamp_ = nullptr;
};

class cIconAlignDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
