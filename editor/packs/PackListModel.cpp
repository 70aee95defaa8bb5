/*
 * Lists frame packs for a combo box or view, with names in the user's language, and paints their
 * pictures. An entry keeps a path and a name text with one tagged part per language; the part is
 * picked each time a name is shown or compared, so nothing translated is stored. The model adds a
 * custom row after the entries, which has no entry behind it and can't be written, removed or
 * sorted. A proxy narrows a list to PNG names, and the delegate draws the cells as pictures
 * without text.
 */
#include "editor/packs/PackListModel.h"

#include "core/ZorpaApplication.h"
#include "gui/styles/Palette.h"
#include "gui/styles/StyleSelection.h"
#include "gui/styles/UiScale.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QRegExp>

#include <algorithm>
#include <cmath>

namespace Zorpa::Editor {

QString DefaultPackNameText()
{
    return QString::fromUtf8("{{en|Default Pack}}{{ru|Базовый пакет}}{{it|Pacchetto predefinito}}{{de|Standardpaket}}"
                             "{{fr|Paquet par défaut}}{{es|Paquete por defecto}}{{pt|Pacote padrão}}"
                             "{{jp|デフォルトパック}}");
}

// Tries the code, then its twin for "sp" and "es", then English, and returns the whole text if no
// tag fits. From "{{en|Cats}}{{es|Gatos}}", "sp" gives "Gatos" and "fr" gives "Cats". A tag
// without its closing braces runs to the end of the text.
QString PackNameFor(const QString& text, const QString& code)
{
    auto marker = [](const QString& c) { return QStringLiteral("{{") + c + QLatin1Char('|'); };
    QString m = marker(code);
    int at = text.indexOf(m);
    if (at < 0 && code != QLatin1String("en")) {
        if (code == QLatin1String("sp") || code == QLatin1String("es")) {
            // m has to follow the marker that is searched for, as its length gives the start of
            // the name.
            m = marker(code == QLatin1String("sp") ? QStringLiteral("es") : QStringLiteral("sp"));
            at = text.indexOf(m);
        }
        if (at < 0) {
            m = marker(QStringLiteral("en"));
            at = text.indexOf(m);
        }
    }
    if (at < 0)
        return text;
    const int start = at + m.size();
    const int end = text.indexOf(QStringLiteral("}}"), start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

QString PackNameTextFromComment(const QString& comment)
{
    // The search starts at 1, so a leading "$" does not count as the separator: "$a$b" gives "b",
    // while "$a" comes back whole.
    const int dollar = comment.indexOf(QLatin1Char('$'), 1);
    return dollar > 0 ? comment.mid(dollar + 1) : comment;
}

} // namespace Zorpa::Editor

namespace {

// The 16 x 16 picture of a pack: a small stack of framed pictures.
QIcon PackIcon()
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QColor(90, 70, 40));
    g.setBrush(QColor(214, 178, 110));
    g.drawRect(3, 1, 11, 9);
    g.setBrush(QColor(180, 140, 70));
    g.drawRect(1, 5, 11, 9);
    g.fillRect(3, 7, 7, 5, QColor(120, 170, 220));
    return QIcon(p);
}

bool IsDefaultPack(const QString& path) { return path.endsWith(QLatin1String("FramePack0.zip")); }

} // namespace

PackListModel::PackListModel(QObject* parent) : QAbstractListModel(parent), icon_(PackIcon()) {}

// The extra row is the custom one, so its index is entries_.size() and moves as packs come and go.
int PackListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(entries_.size()) + 1; }

QString PackListModel::nameOf(const Entry& e) const
{
    return Zorpa::Editor::PackNameFor(e.names, language_.isEmpty() ? Zorpa::CurrentLanguageOrDefault() : language_);
}

QVariant PackListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() > int(entries_.size()))
        return QVariant();
    // The custom row has no path or name; asking for them gives an invalid variant, which reads as
    // an empty string.
    if (index.row() == int(entries_.size())) {
        if (role == Qt::DisplayRole)
            return QCoreApplication::translate("ZipLibrary", "<Custom>...");
        if (role == Qt::DecorationRole)
            return icon_;
        return QVariant();
    }
    const Entry& e = entries_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: return nameOf(e);
    case Qt::DecorationRole: return icon_;
    case PathRole: return e.path;
    case NameRole: return e.names;
    default: return QVariant();
    }
}

bool PackListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() < 0 || index.row() >= int(entries_.size()))
        return false;
    Entry& e = entries_[size_t(index.row())];
    if (role == PathRole)
        e.path = value.toString();
    else if (role == NameRole)
        e.names = value.toString();
    else
        return false;
    return true;
}

Qt::ItemFlags PackListModel::flags(const QModelIndex&) const { return Qt::ItemIsSelectable | Qt::ItemIsEnabled; }

// Inserting at entries_.size() is allowed and puts the rows just before the custom one. The new
// entries are blank until setData fills in path and names.
bool PackListModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || row > int(entries_.size()) || count < 1)
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    entries_.insert(entries_.begin() + row, size_t(count), Entry());
    endInsertRows();
    return true;
}

// The upper bound keeps the custom row from being removed.
bool PackListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > int(entries_.size()))
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    entries_.erase(entries_.begin() + row, entries_.begin() + row + count);
    endRemoveRows();
    return true;
}

// Sorts by the name in the current language, so a change of language calls for a new sort. Packs
// with equal names keep their order.
void PackListModel::sort(int, Qt::SortOrder order)
{
    emit layoutAboutToBeChanged();
    // The paths are noted before the entries move, as a row number no longer identifies a pack
    // afterwards. The list is taken after the signal because views may add persistent indexes in
    // response to it.
    const QModelIndexList persistent = persistentIndexList();
    QStringList notedPaths;
    for (const QModelIndex& i : persistent)
        notedPaths << data(i, PathRole).toString();
    auto first = entries_.begin();
    // The default pack stays on top only if it is already there; elsewhere it is sorted like the
    // others.
    if (!entries_.empty() && IsDefaultPack(entries_.front().path))
        ++first;
    std::stable_sort(first, entries_.end(), [&](const Entry& a, const Entry& b) {
        return order == Qt::AscendingOrder ? nameOf(a) < nameOf(b) : nameOf(b) < nameOf(a);
    });
    for (int k = 0; k < persistent.size(); ++k) {
        // The first row whose path starts with the noted one (the custom row,
        // with an empty path, matches row 0 as the model's match would).
        int row = -1;
        for (int r = 0; r < rowCount() && row < 0; ++r)
            if (data(index(r, 0), PathRole).toString().startsWith(notedPaths[k]))
                row = r;
        changePersistentIndex(persistent[k], row < 0 ? QModelIndex() : index(row, 0));
    }
    emit layoutChanged();
}

PackSortFilterProxyModel::PackSortFilterProxyModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    // By Qt's default the filter tests the source model's display text, so the shortening in
    // data() does not hide the extension from it.
    setFilterRegExp(QRegExp(QStringLiteral("^.+\\.png$"), Qt::CaseInsensitive, QRegExp::RegExp2));
}

QVariant PackSortFilterProxyModel::data(const QModelIndex& index, int role) const
{
    QVariant v = QSortFilterProxyModel::data(index, role);
    if (role == Qt::DisplayRole) {
        const QString text = v.toString();
        // Only the displayed text is cut; the other roles pass through unchanged.
        if (text.size() > 20)
            return text.left(20);
    }
    return v;
}

ZipListDelegate::ZipListDelegate(QComboBox* combo, bool greyFill, QObject* parent)
    : QItemDelegate(parent), combo_(combo), greyFill_(greyFill)
{}

void ZipListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid()) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    // With a combo box, its current index marks the chosen row and the view's selection serves as
    // the hover mark. Without one, the selection is the chosen row and the mouse state the hover.
    const bool current = combo_ ? combo_->currentIndex() == index.row() : selected;
    const bool hovered = combo_ ? selected : bool(option.state & QStyle::State_MouseOver);
    const double scale = Zorpa::Style::CurrentStyleScale();
    const bool modern = Zorpa::Style::IsModernStyle();
    QRect cell = option.rect;
    if (modern) {
        painter->fillRect(cell, Zorpa::Style::StyleColor(108, option.palette.window().color()));
        const QRect r = cell.adjusted(2, 2, -2, -2);
        const QColor pen = Zorpa::Style::StyleColor(current ? 110 : hovered ? 108 : 109, option.palette.mid().color());
        const QColor brush = Zorpa::Style::StyleColor(current   ? 107
                                                      : hovered ? 108
                                                                : 65,
                                                      option.palette.base().color());
        painter->setPen(pen);
        painter->setBrush(brush);
        painter->drawRect(r);
    } else if (current || hovered) {
        const int lw = int(std::lround(scale * kFrameWidth));
        // The pen is centred on the rectangle's edge, so the inset keeps the whole stroke inside
        // the cell: for lw = 3 it is 1 at left and top and 2 at right and bottom.
        const QRect r = cell.adjusted(lw / 2, lw / 2, -(lw - lw / 2), -(lw - lw / 2));
        if (hovered && !current) {
            painter->fillRect(r, option.palette.alternateBase());
            painter->setPen(QPen(option.palette.highlight().color(), 0));
            painter->drawRect(r);
        } else {
            painter->setPen(QPen(option.palette.highlight().color(), lw, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(r);
        }
    }
    const QVariant deco = index.data(Qt::DecorationRole);
    QPixmap pixmap = deco.value<QPixmap>();
    // Decorations may be pixmaps or icons; an icon, as PackListModel gives, is rendered at the
    // view's decoration size.
    if (pixmap.isNull() && deco.canConvert<QIcon>())
        pixmap = deco.value<QIcon>().pixmap(option.decorationSize);
    if (!pixmap.isNull()) {
        QSize box;
        if (modern) {
            const int s = int(std::lround(scale * 180));
            box = QSize(s, s);
        } else {
            const int m = int(std::lround(scale * kMargin));
            box = cell.size() - QSize(2 * m, 2 * m);
        }
        // The picture is scaled up or down to fit and then centred: 300 x 200 in a 180 box becomes
        // 180 x 120, placed 10 right and 40 down in a 200 x 200 cell.
        const QSize fitted = pixmap.size().scaled(box, Qt::KeepAspectRatio);
        const QRect target(cell.x() + (cell.width() - fitted.width()) / 2,
                           cell.y() + (cell.height() - fitted.height()) / 2, fitted.width(), fitted.height());
        // The grey shows through the transparent parts of the picture.
        if (greyFill_)
            painter->fillRect(target, QColor(216, 216, 216));
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawPixmap(target, pixmap);
    }
    painter->restore();
}

// The classic style adds the same margin that paint() takes off, so a cell of this size leaves
// exactly decorationSize for the picture. The modern style keeps the size the view passes in.
QSize ZipListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    if (Zorpa::Style::IsModernStyle())
        return option.rect.size();
    const int m = int(std::lround(Zorpa::Style::CurrentStyleScale() * kMargin));
    return option.decorationSize + QSize(2 * m, 2 * m);
}
