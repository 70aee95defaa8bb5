// Fuzz entry of the zip reader: the input is written to a temporary file
// (archives are opened by path), opened, listed as a tree and every entry is
// read by each role that touches the archive. Thumbnails are left out: they
// need a GUI application, which the replay main does not create.
#include "fileformat/zip/ZipData.h"
#include "fileformat/zip/ZipModelTree.h"

#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>

namespace {

void walk(const Zorpa::ZipModelTree& model, const QModelIndex& parent, int depth)
{
    // The tree has no cycle; the depth guard only keeps a fault from
    // recursing without end.
    if (depth > 256)
        __builtin_trap();
    const int rows = model.rowCount(parent);
    for (int r = 0; r < rows; ++r) {
        const QModelIndex i = model.index(r, 0, parent);
        if (!i.isValid() || model.parent(i) != parent)
            __builtin_trap();
        (void)model.data(i, Qt::DisplayRole);
        walk(model, i, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTemporaryFile file;
    if (!file.open())
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.flush();

    Zorpa::ZipModelTree model;
    if (!model.SetZipFile(file.fileName()))
        return 0;
    walk(model, QModelIndex(), 0);
    Zorpa::ZipData& zip = model.Zip();
    const int count = std::min(zip.EntryCount(), 64);
    for (int i = 0; i < count; ++i) {
        for (int role : {int(Zorpa::RawDataRole), int(Zorpa::ImageRole), int(Zorpa::DateTimeRole), int(Zorpa::TypeRole),
                         int(Zorpa::NameRole)})
            (void)zip.DataByIndex(i, role);
        (void)Zorpa::ZipData::SafeEntryPath(zip.EntryNameAt(i));
    }
    (void)Zorpa::ZipData::ReadGlobalComment(file.fileName());
    return 0;
}
