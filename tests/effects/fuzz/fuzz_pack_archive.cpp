// Fuzz entry of frame-pack input: the bytes as a pack archive (listed, every
// entry read, the icon looked for) and as a pack list text. Damaged input
// may be refused; it must never crash, hang or allocate past the limits.
#include "effects/packs/PackArchive.h"
#include "effects/packs/PackList.h"
#include "effects/packs/PackManager.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const QString path = dir.path() + "/FuzzPack.zip";
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    Zorpa::Packs::PackArchiveReader archive;
    if (archive.Open(path, "ru")) {
        for (size_t i = 0; i < archive.Entries().size() && i < 64; ++i)
            (void)archive.Read(int(i));
        archive.Close();
    }
    (void)PackManager::LoadPackIconImage(path);
    (void)ParsePackListText(QString::fromUtf8(bytes));
    return 0;
}
