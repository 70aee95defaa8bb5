/*
 * Draws pack cards and keeps one set of real buttons over the hovered card. The view gets a card
 * size from sizeHint that fills the row. paint then draws the frame, name and thumbnail, and
 * chooses whether the live panel or a picture of the stamp panel supplies the buttons. paint also
 * gives the live panel its index, flags and place, so its buttons do nothing until a hovered card
 * has been painted. A click runs from the tool button through btnClicked to areaClicked with that
 * index. A separate delegate fixes the icon width in table rows.
 */
#include "effects/packs/PackGrid.h"

#include "effects/packs/PackList.h"

#include "gui/styles/StyleInterface.h"
#include "gui/styles/UiScale.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QListView>
#include <QPainter>
#include <QTableView>
#include <QToolButton>

#include <cmath>

namespace {

// Rounds to the nearest pixel, halves away from zero: 29 at scale 1.5 is 43.5 and becomes 44. The
// scale is read on each call, so nothing measured here is kept across a scale change.
int Scaled(double v) { return int(std::lround(v * Zorpa::Style::CurrentStyleScale())); }

} // namespace

// ---------------------------------------------------------------- panel

ViewItemPanel::ViewItemPanel(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // The constructor's flags name no window type, so with a parent the panel remains a child
    // widget. That is why paint can place it in viewport coordinates.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
    download_ = new QToolButton(this);
    delete_ = new QToolButton(this);
    like_ = new QToolButton(this);
    like_->setCheckable(true);
    for (QToolButton* b : {download_, delete_, like_})
        b->setAutoRaise(true);
    Zorpa::Style::SetStyledIcon(download_, QStringLiteral("gallery/download"));
    Zorpa::Style::SetStyledIcon(delete_, QStringLiteral("favorite/delete"));
    Zorpa::Style::SetStyledIcon(like_, QStringLiteral("components/gallery/liked"), QStringLiteral("None"),
                                QSize(64, 64));
    download_->setToolTip(QCoreApplication::translate("PackManager", "Download"));
    delete_->setToolTip(QCoreApplication::translate("PackManager", "Delete"));
    connect(download_, &QToolButton::clicked, this, &ViewItemPanel::OnBtnLoadClicked);
    connect(delete_, &QToolButton::clicked, this, &ViewItemPanel::OnBtnDel_Clicked);
    connect(like_, &QToolButton::clicked, this, &ViewItemPanel::OnBtnLikeClicked);
    // An explicit hide keeps the panel hidden when the view is shown. The live panel appears only
    // when paint shows it; the stamp panel is only rendered.
    hide();
}

// Download and delete exclude each other and share one spot, chosen by PackDownloaded. The buttons
// are placed by resizeEvent, so a call with an unchanged size alters only their state. The stamp
// panel passes false for toolTips because its picture cannot be hovered.
void ViewItemPanel::SetItemState(bool toolTips, int flags, const QRect& rect)
{
    if (size() != rect.size())
        resize(rect.size());
    download_->setVisible((flags & PackDownloaded) == 0);
    delete_->setVisible((flags & PackDownloaded) != 0);
    like_->setChecked((flags & PackLiked) != 0);
    if (toolTips)
        like_->setToolTip((flags & PackLiked) ? QCoreApplication::translate("PresetsViewUI", "Remove from Favorites")
                                              : QCoreApplication::translate("PresetsViewUI", "Add to Favorites"));
}

void ViewItemPanel::OnBtnLoadClicked()
{
    // The index is persistent, so it turns invalid when its row is removed and a late click is
    // dropped. The ids 1, 4 and 5 sent by these slots reach areaClicked unchanged.
    if (index.isValid())
        emit btnClicked(1, index);
}

void ViewItemPanel::OnBtnDel_Clicked()
{
    if (index.isValid())
        emit btnClicked(4, index);
}

void ViewItemPanel::OnBtnLikeClicked()
{
    if (index.isValid())
        emit btnClicked(5, index);
}

void ViewItemPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // All buttons are centred on one column near the right edge. At scale 1 a panel 139 wide gives
    // x = 123, so the download button covers columns 109 to 137.
    const int x = width() - Scaled(16);
    auto place = [](QToolButton* b, int bw, int bh, int cx, int cy) {
        b->setFixedSize(bw, bh);
        b->move(cx - (bw - 1) / 2, cy - (bh - 1) / 2);
    };
    place(download_, Scaled(29), Scaled(24), x, Scaled(26) / 2);
    place(delete_, Scaled(21), Scaled(21), x, Scaled(26) / 2);
    // The centre lies below the top strip: at scale 1 it is y = 42, so the 30 pixel button starts
    // at y = 28, clear of the 26 pixel strip.
    place(like_, Scaled(30), Scaled(30), x, Scaled(16) + Scaled(26));
}

// ---------------------------------------------------------------- grid

PackGridDelegate::PackGridDelegate(QAbstractItemView* view, QObject* parent) : QItemDelegate(parent)
{
    live_ = new ViewItemPanel(view->viewport());
    stamp_ = new ViewItemPanel(view->viewport());
    connect(live_, &ViewItemPanel::btnClicked, this, &PackGridDelegate::areaClicked);
}

QSize PackGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A size hint from the model wins over everything computed below.
    const QVariant hint = index.data(Qt::SizeHintRole);
    if (hint.isValid())
        return hint.toSize();
    QSize size = option.decorationSize;
    if (const auto* list = qobject_cast<const QListView*>(option.widget)) {
        const int w = size.width();
        const int h = std::max(1, size.height());
        const int sp = list->spacing();
        const int vw = list->viewport()->width();
        // Picks the column count nearest to the natural icon width, then stretches or shrinks the
        // cells to fill the row. With 128x72 icons, spacing 8 and a viewport 600 wide, 592 / 138
        // gives n = 4, cw = 147 - 10 = 137 and ih = 77. The cell is 139x79 before the strips, and
        // four cells with their spacing take 596 pixels. Rounding down in cw keeps the row from
        // overflowing and wrapping early.
        const int n = std::max(1, int(std::lround(double(vw - sp) / double(w + sp + 2))));
        const int cw = (vw - sp - 1) / n - (sp + 2);
        const int ih = int(std::lround(double(cw) / (double(w) / double(h))));
        size = QSize(cw + 2, ih + 2);
    }
    // The strip heights must match T and B in paint, or the thumbnail area loses its proportions.
    return QSize(size.width(), size.height() + Scaled(26) + Scaled(34));
}

QRect PackGridDelegate::CoverRect(const QSize& pix, const QRect& area)
{
    if (pix.isEmpty() || area.isEmpty())
        return QRect();
    const double ra = double(area.width()) / double(area.height());
    const double rp = double(pix.width()) / double(pix.height());
    // Takes the larger of the two ratios, so the pixmap covers both sides. A 400x300 pixmap in a
    // 100x100 area scales by 1/3 to 133x100 and starts at x = -16, leaving the sides to be
    // clipped.
    const double scale = ra > rp ? double(area.width()) / pix.width() : double(area.height()) / pix.height();
    const int w = int(std::lround(pix.width() * scale));
    const int h = int(std::lround(pix.height() * scale));
    const int cx = area.left() + area.width() / 2;
    const int cy = area.top() + area.height() / 2;
    return QRect(cx - w / 2, cy - h / 2, w, h);
}

void PackGridDelegate::DrawCellImage(QPainter* painter, const QRect& area, const QModelIndex& index) const
{
    const QVariant deco = index.data(Qt::DecorationRole);
    QPixmap pix;
    // An icon is asked for a pixmap explicitly, as it holds no single size; other values that
    // convert to a pixmap are used as they are.
    if (deco.canConvert<QIcon>() && deco.userType() == QMetaType::QIcon)
        pix = deco.value<QIcon>().pixmap(QSize(512, 512), QIcon::Normal, QIcon::Off);
    else if (deco.canConvert<QPixmap>())
        pix = deco.value<QPixmap>();
    if (pix.isNull())
        return;
    const QRect target = CoverRect(pix.size(), area);
    painter->save();
    // Intersecting cuts off the overflow from CoverRect without widening a clip already set by
    // paint.
    painter->setClipRect(area, Qt::IntersectClip);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(target, pix);
    painter->restore();
}

void PackGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    const QRect R = option.rect;
    const int T = Scaled(26);
    const int B = Scaled(34);
    painter->save();
    if (hasClipping())
        painter->setClipRect(R);
    // Rectangles built from two corners include both, hence the -1 and +1. For a 139x139 cell at
    // scale 1 the top strip has rows 0 to 25, the image rows 26 to 104 and the bottom strip rows
    // 105 to 138.
    const QRect top(QPoint(R.left(), R.top()), QPoint(R.right(), R.top() + T - 1));
    const QRect bottom(QPoint(R.left(), R.bottom() - B + 1), QPoint(R.right(), R.bottom()));
    const QRect image(QPoint(R.left() + 1, R.top() + T), QPoint(R.right() - 1, R.bottom() - B));
    const bool hovered = option.state & QStyle::State_MouseOver;
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                               : QPalette::Inactive;
    painter->setPen(QPen(QColor(160, 160, 160, 128), 1));
    painter->setBrush(option.palette.brush(group, hovered ? QPalette::Midlight : QPalette::Window));
    // A one pixel outline reaches one pixel past the rectangle's right and bottom, so the corner
    // is pulled in to keep the frame inside the cell.
    painter->drawRect(QRect(QPoint(R.left(), R.top()), QPoint(R.right() - 1, R.bottom() - 1)));
    painter->setPen(Qt::NoPen);
    const QBrush highlight = option.palette.brush(group, QPalette::Highlight);
    if (selected) {
        painter->fillRect(top, highlight);
        painter->fillRect(bottom, highlight);
    }
    // The name comes from column 1 and the flags from column 2 of the same row, whichever column
    // is painted.
    const QString name = index.sibling(index.row(), 1).data(Qt::DisplayRole).toString();
    QStyleOptionViewItem textOption = option;
    textOption.displayAlignment = Qt::AlignCenter;
    textOption.textElideMode = Qt::ElideNone;
    textOption.features |= QStyleOptionViewItem::WrapText;
    drawDisplay(painter, textOption, bottom, name);
    DrawCellImage(painter, image, index);
    // Drawn after the thumbnail, which would otherwise cover the side bars and the two nested
    // outlines.
    if (selected) {
        const int v = B / 4;
        painter->fillRect(QRect(QPoint(R.left(), R.top() + T), QPoint(R.left() + v - 1, R.bottom() - B)), highlight);
        painter->fillRect(QRect(QPoint(R.right() - v + 1, R.top() + T), QPoint(R.right(), R.bottom() - B)), highlight);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(Qt::white);
        painter->drawRect(QRect(QPoint(R.left() + v, R.top() + T - 1), QPoint(R.right() - v - 1, R.bottom() - B)));
        painter->setPen(option.palette.color(QPalette::Active, QPalette::Midlight));
        painter->drawRect(QRect(QPoint(R.left() + v + 1, R.top() + T), QPoint(R.right() - v - 2, R.bottom() - B - 1)));
        painter->setPen(Qt::NoPen);
    }
    const int flags = index.sibling(index.row(), 2).data(Qt::UserRole).toInt();
    // While a mouse button is held the live panel neither moves nor hides, so a press on it is not
    // disturbed by repaints.
    if (QApplication::mouseButtons() == Qt::NoButton) {
        if (hovered && live_->index != QPersistentModelIndex(index)) {
            live_->index = index;
            live_->SetItemState(true, flags, R);
            live_->move(R.topLeft());
            live_->show();
        } else if (!hovered && live_->isVisible() && live_->index == QPersistentModelIndex(index)) {
            live_->hide();
            live_->index = QPersistentModelIndex();
        }
    }
    // Must follow the hover step, which may just have given this cell the live panel or taken it
    // away. Only the children are rendered, so the card shows between the buttons.
    if (live_->index != QPersistentModelIndex(index)) {
        stamp_->SetItemState(false, flags, R);
        painter->save();
        painter->translate(R.topLeft());
        stamp_->render(painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter->restore();
    }
    painter->restore();
}

// ---------------------------------------------------------------- line list

void cIconAlignDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base call must come first because it sets decorationSize itself. Only the width is then
    // replaced, so texts line up beside icons of different widths.
    QStyledItemDelegate::initStyleOption(option, index);
    if (const auto* table = qobject_cast<const QTableView*>(option->widget))
        if (table->iconSize().isValid())
            option->decorationSize.setWidth(table->iconSize().width());
}
