// The folder tree of a zip archive as an item model (see ZipModelTree.h).
#include "fileformat/zip/ZipModelTree.h"

#include "fileformat/zip/ZipFormatManager.h"

#include <QFileInfo>

namespace Zorpa {

namespace {

// Entry keys with "\" read as a separator, as archives made on Windows use it.
QString slashed(const QString& key)
{
    QString s = key;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s;
}

} // namespace

void ZipModelTree::AcquireFormatManager() { ZipDecode::AcquireSharedManager(); }

void ZipModelTree::ReleaseFormatManager() { ZipDecode::ReleaseSharedManager(); }

ZipModelTree::ZipModelTree(QObject* parent) : QAbstractItemModel(parent) { AcquireFormatManager(); }

ZipModelTree::~ZipModelTree()
{
    zip_.Close();
    ReleaseFormatManager();
}

bool ZipModelTree::SetZipFile(const QString& path)
{
    beginResetModel();
    zip_.Close();
    nodes_.clear();
    children_.clear();
    topLevel_.clear();
    firstTopLevel_ = -1;
    const bool ok = zip_.Open(path);
    if (ok)
        BuildTree();
    endResetModel();
    return ok;
}

void ZipModelTree::BuildTree()
{
    if (!zip_.IsOpen())
        return;
    const int count = zip_.EntryCount();
    nodes_.assign(size_t(count), ZipTreeNode());
    children_.assign(size_t(count), {});
    topLevel_.clear();
    firstTopLevel_ = -1;
    std::vector<int32_t> lastChild(size_t(count), -1);
    int32_t lastTop = -1;

    for (int i = 0; i < count; ++i) {
        const QString key = slashed(ZipData::EntryKey(zip_.DecodedNameAt(i)));
        const QString parentPath = QFileInfo(key).path();
        int parent = parentPath == QLatin1String(".") ? -1 : zip_.FindEntry(parentPath);
        // A parent's key is a proper prefix of its child's, so the tree can
        // have no cycle. Degenerate names ("./", "//", ".") could point an
        // entry at itself or at a longer name; those stay at the top level.
        if (parent == i || (parent >= 0 && slashed(ZipData::EntryKey(zip_.DecodedNameAt(parent))).size() >= key.size()))
            parent = -1;

        ZipTreeNode& node = nodes_[size_t(i)];
        node.parent = parent;
        if (parent >= 0) {
            std::vector<int32_t>& siblings = children_[size_t(parent)];
            node.row = int32_t(siblings.size());
            if (siblings.empty())
                nodes_[size_t(parent)].firstChild = i;
            else
                nodes_[size_t(lastChild[size_t(parent)])].nextSibling = i;
            lastChild[size_t(parent)] = i;
            siblings.push_back(i);
        } else {
            node.row = int32_t(topLevel_.size());
            if (topLevel_.empty())
                firstTopLevel_ = i;
            else
                nodes_[size_t(lastTop)].nextSibling = i;
            lastTop = i;
            topLevel_.push_back(i);
        }
    }
}

int ZipModelTree::positionOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    const quintptr id = index.internalId();
    return id < quintptr(nodes_.size()) ? int(id) : -1;
}

const std::vector<int32_t>& ZipModelTree::childrenOf(int position) const
{
    return position < 0 ? topLevel_ : children_[size_t(position)];
}

QModelIndex ZipModelTree::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return QModelIndex();
    const int p = positionOf(parent);
    if (parent.isValid() && p < 0)
        return QModelIndex();
    const std::vector<int32_t>& chain = childrenOf(p);
    if (size_t(row) >= chain.size())
        return QModelIndex();
    return createIndex(row, 0, quintptr(chain[size_t(row)]));
}

QModelIndex ZipModelTree::parent(const QModelIndex& index) const
{
    const int p = positionOf(index);
    if (p < 0)
        return QModelIndex();
    const int up = nodes_[size_t(p)].parent;
    if (up < 0)
        return QModelIndex();
    return createIndex(nodes_[size_t(up)].row, 0, quintptr(up));
}

int ZipModelTree::rowCount(const QModelIndex& parent) const
{
    if (!zip_.IsOpen())
        return 0;
    const int p = positionOf(parent);
    if (parent.isValid() && p < 0)
        return 0;
    return int(childrenOf(p).size());
}

int ZipModelTree::columnCount(const QModelIndex&) const { return 1; }

bool ZipModelTree::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant ZipModelTree::data(const QModelIndex& index, int role) const
{
    const int p = positionOf(index);
    if (p < 0)
        return QVariant();
    if (role == Qt::DisplayRole)
        return QFileInfo(slashed(ZipData::EntryKey(zip_.DecodedNameAt(p)))).fileName();
    return zip_.DataByIndex(p, role);
}

QVariant ZipModelTree::headerData(int section, Qt::Orientation orientation, int) const
{
    qDebug("TreeZipModel: headerData( %d,%d )\n", section, int(orientation));
    return (orientation == Qt::Horizontal ? QStringLiteral("Horz ") : QStringLiteral("Vert ")) +
           QString::number(section);
}

// The root (an invalid index) has no flags: Qt's views and model contract
// take flags on the root to mean that the root itself is an item.
Qt::ItemFlags ZipModelTree::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QModelIndex ZipModelTree::FindIndex(const QString& name) const
{
    const int p = zip_.FindEntry(name);
    if (p < 0 || size_t(p) >= nodes_.size())
        return QModelIndex();
    return createIndex(nodes_[size_t(p)].row, 0, quintptr(p));
}

QString ZipModelTree::EntryName(const QModelIndex& index) const
{
    const int p = positionOf(index);
    return p < 0 ? QString() : zip_.DecodedNameAt(p);
}

} // namespace Zorpa
