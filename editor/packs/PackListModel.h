// The models and delegates of the frame-pack controls on the editor's page
// of the framing effect: the list of packs (one row per pack archive, the
// default pack first, and a last row standing for a custom frame file), the
// filter that lists only the PNG thumbnails of the open pack in the frame
// combo, and the delegates that draw the pack rows and the thumbnails.
#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <QItemDelegate>
#include <QSortFilterProxyModel>
#include <QString>

#include <vector>

class QComboBox;

namespace Zorpa::Editor {

// The multilingual name of the default pack.
QString DefaultPackNameText();

// The name in a name text of "{{code|name}}" groups for a language code:
// the group of the code, else ("sp" and "es" standing for each other) the
// other spelling, else the "en" group, else the whole text.
QString PackNameFor(const QString& text, const QString& code);

// The name text of a pack archive taken from its comment: the text up to and
// including the first "$" (after at least one character) is dropped.
QString PackNameTextFromComment(const QString& comment);

} // namespace Zorpa::Editor

class PackListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int PathRole = Qt::UserRole;     // 256
    static constexpr int NameRole = Qt::UserRole + 1; // 257

    explicit PackListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    // By name in the interface language; a default pack in row 0 stays first.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int EntryCount() const { return int(entries_.size()); }
    // The language the names are shown in (empty: the interface language).
    void SetLanguage(const QString& code) { language_ = code; }

private:
    struct Entry
    {
        QString path;
        QString names;
    };
    QString nameOf(const Entry& e) const;

    std::vector<Entry> entries_;
    QIcon icon_;
    QString language_;
};

// Lists only the PNG thumbnails of the pack model; names longer than 20
// characters show their first 20.
class PackSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit PackSortFilterProxyModel(QObject* parent = nullptr);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

class PackListDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    using QItemDelegate::QItemDelegate;
};

// Draws thumbnails: the current row of the served combo framed, the hovered
// one filled, the picture fitted into the cell.
class ZipListDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    ZipListDelegate(QComboBox* combo, bool greyFill, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int kFrameWidth = 4;
    static constexpr int kMargin = 6;

private:
    QComboBox* combo_;
    bool greyFill_;
};
