// imgprobe native-dump: prints the block tree of a native document.
#include "NativeDump.h"

#include "core/RegularFile.h"
#include "fileformat/FileFormatError.h"
#include "fileformat/native/ZorpaFileStruct.h"

#include <QFile>

#include <cstdio>
#include <cstring>

using namespace Zorpa::Document::FileFormat;

namespace ImgProbe {

namespace {

// A block is shown as a container when its end holds a directory whose
// checksum matches and whose entries fit the block.
bool LooksLikeContainer(BlockFileStruct& view, BlockDirectory& dir)
{
    const int64_t size = view.Size();
    if (size < 8)
        return false;
    try {
        view.MoveTo(size - 4);
        const uint32_t n = view.ReadUInt32();
        if (n < 4 || int64_t(n) + 4 > size)
            return false;
        dir = view.ReadBlockDirectory();
        uint64_t sum = 0;
        for (const BlockEntry& e : dir)
            sum += e.size;
        return sum + n + 4 <= uint64_t(size);
    } catch (const FileFormatError&) {
        return false;
    }
}

void Dump(BlockFileStruct& view, const BlockDirectory& dir, int depth, int64_t absolute)
{
    const int64_t size = view.Size();
    view.MoveTo(size - 4);
    const uint32_t n = view.ReadUInt32();
    uint64_t sum = 0;
    for (const BlockEntry& e : dir)
        sum += e.size;
    // The header ends where the blocks start: the directory and the blocks
    // before it are counted back from the end.
    const int64_t base = size - 4 - int64_t(n) - int64_t(sum);
    for (const BlockEntry& e : dir) {
        std::printf("%*s%06x size %llu at %lld\n", 2 * depth, "", unsigned(e.id), (unsigned long long)e.size,
                    (long long)(absolute + base + int64_t(e.offset)));
        if (e.size == 0)
            continue;
        BlockFileStruct child(view, uint64_t(base + int64_t(e.offset)), e.size);
        BlockDirectory inner;
        if (depth < 64 && LooksLikeContainer(child, inner))
            Dump(child, inner, depth + 1, absolute + base + int64_t(e.offset));
    }
}

} // namespace

int NativeDump(const QString& path)
{
    QFile file;
    QString why;
    if (!Zorpa::OpenRegularFile(file, path, QIODevice::ReadOnly, &why)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(why));
        return 1;
    }
    char magic[8];
    if (file.read(magic, 8) != 8 || std::memcmp(magic, ZorpaFileStruct::kMagic, 8) != 0) {
        std::fprintf(stderr, "Bad File Format\n");
        return 1;
    }
    try {
        BlockFileStruct top(&file, 8);
        const BlockDirectory dir = top.ReadBlockDirectory();
        top.MoveTo(0);
        std::printf("current document %u\n", unsigned(top.ReadUInt16()));
        Dump(top, dir, 0, 8);
    } catch (const FileFormatError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}

} // namespace ImgProbe
