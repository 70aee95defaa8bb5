// The pack list record and its item model: every pack the pack list names
// and every "*Pack.zip" archive in the pack folder, one entry per pack, with
// its description (names markup), state bits and thumbnail.
//
// List file format (local "zorpa_pack_list.txt", the built-in list and the
// remote list): UTF-8 text in which each pack entry carries the attributes
// fname="...", desc="...", image="..." (Base64 PNG), and, for packs that may
// be downloaded, size="..." (bytes) and sha256="..." (hex). The reader does
// not parse XML: it cuts the text into elements at "<" and reads each
// element's attributes together, in any order, so no entry can take or hide
// another's. Names that are not plain "...zip" file names are dropped and
// logged.
#pragma once

#include <QAbstractListModel>
#include <QPixmap>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

enum PackFlags {
    PackDownloaded = 1,
    PackCustom = 4,
    PackLiked = 8,
};

struct PackList
{
    QStringList fileNames;
    QStringList descriptions;
    QVector<int> flags;
    QVector<QPixmap> icons;
    // Integrity of a downloadable pack: expected size in bytes (-1 unknown)
    // and SHA-256 in lower-case hex (empty unknown). Packs without both are
    // not offered for download.
    QVector<qint64> sizes;
    QStringList sha256;

    int size() const { return fileNames.size(); }
    void clear();
    void append(const QString& fileName, const QString& description, int flag, const QPixmap& icon,
                qint64 byteSize = -1, const QString& digest = QString());
    void swapEntries(int a, int b);
    void removeAt(int i);
    void insertEmpty(int i);
};

// One entry of a list text, before the folder is merged in.
struct PackListEntry
{
    QString fileName;
    QString description;
    QByteArray imageBase64;
    qint64 size = -1;
    QString sha256;
};

// Hard cap on a pack list's size in bytes; longer files are refused whole.
constexpr qint64 kMaxPackListBytes = qint64(16) << 20;

// Reads the entries of a list text. Refused entries (bad or missing file
// name, missing description) are logged and skipped; `refusals` receives one
// line per refused entry when given.
QVector<PackListEntry> ParsePackListText(const QString& text, QStringList* refusals = nullptr);

class ZorpaPackModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit ZorpaPackModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    // QAbstractListModel hides the column argument; the model has three.
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;

    // Replaces the whole content: all rows removed, as many inserted, then
    // the record exchanged without further signals.
    void ReplaceContent(PackList& list);
    // Fills row r from the archive at path (a pack made by the user).
    void SetPackRow(const QString& archivePath, int row);

    QPixmap likedIcon;
    PackList packs;
};

class PackProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit PackProxyModel(QObject* parent = nullptr);
    // 0 all, 1 downloaded or custom, 2 liked, 4 not downloaded.
    int filterMode = 0;
    // Re-runs the filter after filterMode changed.
    void refilter() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
