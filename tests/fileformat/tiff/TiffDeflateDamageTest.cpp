// Deflate strips and tiles whose zlib data does not inflate: the refusal
// names the directory and the block with zlib's words ("Damaged file!
// [IFD 0] strip 1: its Deflate data does not inflate (incorrect data
// check)"), not zlib's words alone.
#include "TiffTestSupport.h"
#include "TinyTiff.h"

#include "datastorage/PixelPlane.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>

using namespace TiffTest;

namespace {

QByteArray Zlib(const QByteArray& data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(int(size), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
              uLong(data.size()), 6);
    out.resize(int(size));
    return out;
}

// 8 x 4 grey, Deflate, in two strips of two rows (or two tiles of 16 x 16).
QByteArray DeflateFile(bool tiled, const std::function<void(QByteArray&)>& damageSecond)
{
    TinyIfd ifd;
    ifd.Long(256, {tiled ? 32u : 8u}).Long(257, {4}).Short(258, {8}).Short(259, {8}).Short(262, {1});
    ifd.Short(277, {1});
    if (tiled)
        ifd.Long(322, {16}).Long(323, {16});
    else
        ifd.Long(278, {2});
    for (int b = 0; b < 2; ++b) {
        QByteArray rows;
        for (int i = 0; i < (tiled ? 16 * 16 : 8 * 2); ++i)
            rows.append(char((i * 13 + b * 7) & 0xFF));
        QByteArray coded = Zlib(rows);
        if (b == 1)
            damageSecond(coded);
        ifd.blocks.push_back(coded);
    }
    return BuildTiff({ifd});
}

} // namespace

TEST(TiffDeflateDamage, ZlibFailuresNameTheBlock)
{
    struct Case
    {
        const char* what;
        std::function<void(QByteArray&)> damage;
        const char* zlibSays;
    };
    const Case cases[] = {
        {"checksum", [](QByteArray& z) { z[z.size() - 1] = char(z[z.size() - 1] ^ 0x5A); }, "incorrect data check"},
        {"header", [](QByteArray& z) { z[0] = char(0x79); }, "incorrect header check"},
        {"block type", [](QByteArray& z) { z[2] = char(0xFF); }, "invalid block type"},
    };
    {
        // Whole, both forms read.
        Zorpa::DataStorage::PixelPlane plane;
        QString err;
        for (bool tiled : {false, true})
            ASSERT_TRUE(LoadBytes(DeflateFile(tiled, [](QByteArray&) {}), plane, &err)) << err.toStdString();
    }
    for (const Case& c : cases)
        for (bool tiled : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (tiled ? ", tiled" : ", strips"));
            Zorpa::DataStorage::PixelPlane plane;
            QString err;
            ASSERT_FALSE(LoadBytes(DeflateFile(tiled, c.damage), plane, &err));
            EXPECT_EQ(err, QStringLiteral("Damaged file! [IFD 0] %1 1: its Deflate data does not inflate (%2)")
                               .arg(tiled ? "tile" : "strip", c.zlibSays));
        }
}
