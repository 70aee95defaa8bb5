// A small mutation sweep over the readers: a few good files per format are
// cut short and have bytes overwritten at positions a fixed generator picks,
// and every load that fails must say which part of the file is wrong. A
// message that is only one of the stream's or the format's standard
// headlines ("Read error!", "Damaged file!", ...) leaves the user with
// nothing to look at, so it fails the sweep, which lists each such message
// with the mutant that gave it.
#include "common/TestPaths.h"
#include "document/MetaData.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/bmp/FileFormatBMP.h"
#include "fileformat/hdr/FileFormatHDR.h"
#include "fileformat/jpeg/FileFormatJpeg.h"
#include "fileformat/native/FileFormatZorpa.h"
#include "fileformat/png/FileFormatPNG.h"
#include "fileformat/psd/FileFormatPSD.h"
#include "fileformat/raw/FileFormatLibRaw.h"
#include "fileformat/svg/FileFormatSVG.h"
#include "fileformat/tga/FileFormatTGA.h"
#include "fileformat/tiff/FileFormatTiff.h"
#include "fileformat/webp/FileFormatWebp.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Zorpa::Document::FileFormat;

namespace {

// The texts that name no part of the file when they stand alone.
bool IsBareHeadline(const QString& m)
{
    static const std::set<QString> bare = {
        QStringLiteral("Read error!"),         QStringLiteral("Seek error!"),
        QStringLiteral("Damaged file!"),       QStringLiteral("Read beyond of file!"),
        QStringLiteral("Invalid block size!"), QStringLiteral("CRC error!"),
        QStringLiteral("Unknown exception"),   QString(),
    };
    if (bare.count(m.trimmed()) != 0)
        return true;
    // zlib's own words alone, and a text that names a call of the raw
    // library instead of a part of the file, say no more.
    static const char* const zlibWords[] = {"incorrect data check", "incorrect header check", "invalid block type",
                                            "invalid distance too far back", "invalid stored block lengths"};
    for (const char* words : zlibWords)
        if (m.trimmed() == QLatin1String(words))
            return true;
    return m.contains(QLatin1String("rawProcessor->unpack"));
}

// A fixed generator, so that every run makes the same mutants.
struct Lcg
{
    uint64_t state;
    uint32_t Next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(state >> 33);
    }
};

struct Mutant
{
    std::string what;
    QByteArray bytes;
};

// Cuts at fixed fractions of the file, then overwritten runs of 1 to 4
// bytes at positions drawn mostly from the first 256 bytes (where the
// headers, palettes and chunk heads are) and otherwise from anywhere.
std::vector<Mutant> MutantsOf(const QByteArray& seed, uint64_t salt, int count)
{
    std::vector<Mutant> out;
    const int n = seed.size();
    for (int tenth = 1; tenth < 10; ++tenth) {
        const int cut = int(int64_t(n) * tenth / 10);
        out.push_back({"cut at " + std::to_string(cut), seed.left(cut)});
    }
    for (const int cut : {n - 1, n - 4, n - 12, 20, 40, 60})
        if (cut > 0 && cut < n)
            out.push_back({"cut at " + std::to_string(cut), seed.left(cut)});
    Lcg rng{salt};
    static const uint8_t values[] = {0x00, 0xFF, 0x7F, 0x80, 0x01, 0x10};
    for (int i = 0; i < count && n > 0; ++i) {
        const int head = std::min(n, 256);
        const int at = int((rng.Next() % 4 != 0 ? rng.Next() % uint32_t(head) : rng.Next() % uint32_t(n)));
        const int len = 1 + int(rng.Next() % 4);
        const uint32_t pick = rng.Next() % 8;
        QByteArray b = seed;
        std::string what = "at " + std::to_string(at) + ":";
        for (int k = 0; k < len && at + k < n; ++k) {
            const uint8_t v = pick < 6 ? values[pick] : uint8_t(rng.Next());
            b[at + k] = char(v);
            what += " " + std::to_string(v);
        }
        out.push_back({what, b});
    }
    return out;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Reader
{
    const char* name;
    std::function<std::unique_ptr<FileFormatBase>()> make;
    std::vector<const char*> seeds; // under tests/fileformat/fuzz/seeds/
};

std::vector<Reader> Readers()
{
    return {
        {"BMP",
         [] { return std::make_unique<FileFormatBMP>(); },
         {"bmp/pal4-v3.bmp", "bmp/pal4rle.bmp", "bmp/rle8.bmp", "bmp/v5-32-bitfields.bmp", "bmp/core-24.bmp"}},
        {"HDR",
         [] { return std::make_unique<FileFormatHDR>(); },
         {"hdr/rle-16x6.hdr", "hdr/flat-16x6.hdr", "hdr/xfirst-6x16.hdr"}},
        {"TGA",
         [] { return std::make_unique<FileFormatTGA>(); },
         {"tga/mapped-rle.tga", "tga/rgba32-rle.tga", "tga/top-left.tga", "tga/grey.tga"}},
        {"TIFF",
         [] { return std::make_unique<FileFormatTiff>(); },
         {"tiff/image-tiff-images-issue_69_lzw.tiff", "tiff/image-tiff-images-seq-seq-1c-16b-tiled-68f373a0.tiff",
          "tiff/image-tiff-images-seq-seq-1c-4b-palette-85108c5a.tiff", "tiff/image-tiff-images-extra_bits_rgb_8b.tiff",
          "tiff/image-tiff-images-seq-seq-1c-16b-deflate-68f373a0.tiff"}},
        {"PNG",
         [] { return std::make_unique<FileFormatPNG>(); },
         {"png/basn6a16.png", "png/tp1n3p08.png", "png/basi0g01.png", "png/ccwn2c08.png"}},
        {"WebP",
         [] { return std::make_unique<FileFormatWebp>(); },
         {"webp_meta/lossless.webp", "webp_meta/lossy.webp"}},
        {"native",
         [] { return std::make_unique<FileFormatZorpa>(); },
         {"native/flat-rgba8.zorpa", "native/flat-gray8.zorpa", "native/layered-group-mask.zorpa",
          "native/jpeg-preview.zorpa"}},
        {"SVG", [] { return std::make_unique<FileFormatSVG>(); }, {"svg/shapes.svg"}},
        {"JPEG",
         [] { return std::make_unique<FileFormatJpeg>(); },
         {"jpeg_meta/valid-all-markers.jpg", "jpeg_meta/valid-gray.jpg", "jpeg_meta/valid-progressive.jpg"}},
        {"PSD",
         [] { return std::make_unique<FileFormatPSD>(); },
         {"psd/psd-tools-1layer.psd", "psd/psd-tools-2layers.psd", "psd/psd-tools-16bit5x5.psd"}},
        {"RAW",
         [] { return std::make_unique<FileFormatLibRaw>(); },
         {"raw/mosaic-rggb.dng", "raw/xtrans.dng", "raw/embedded-profile.dng"}},
    };
}

} // namespace

// Every failing load of a mutant names the part of the file that is wrong.
TEST(ReaderMessageSweep, EveryFailureOfAMutantNamesAPart)
{
    const QString seeds = ZorpaTest::SourceDir() + "/tests/fileformat/fuzz/seeds/";
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.name);
        int failures = 0;
        std::map<QString, std::vector<std::string>> bare; // message -> mutants
        uint64_t salt = 1;
        for (const char* seedName : reader.seeds) {
            const QByteArray seed = ReadAll(seeds + seedName);
            ASSERT_FALSE(seed.isEmpty()) << seedName;
            {
                // The seed itself loads.
                QByteArray bytes = seed;
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::ReadOnly);
                auto format = reader.make();
                Zorpa::DataStorage::PixelPlane plane;
                ProfilePtr profile;
                MetaDataPtr meta(new Zorpa::Document::MetaData());
                if (!format->LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr)) {
                    ADD_FAILURE() << seedName << " does not load: " << format->GetLastError().toStdString();
                    continue;
                }
            }
            for (Mutant& m : MutantsOf(seed, salt++ * 0x9E3779B97F4A7C15ull, 160)) {
                QBuffer buffer(&m.bytes);
                buffer.open(QIODevice::ReadOnly);
                auto format = reader.make();
                Zorpa::DataStorage::PixelPlane plane;
                ProfilePtr profile;
                MetaDataPtr meta(new Zorpa::Document::MetaData());
                // The header query, which the window and the probe ask
                // first, names the part as the load does.
                {
                    auto probe = reader.make();
                    FileFormatBase::ImageInfo info;
                    if (!probe->GetImageInfo(&buffer, info) && !probe->GetLastError().isEmpty() &&
                        IsBareHeadline(probe->GetLastError()))
                        bare[probe->GetLastError()].push_back(std::string(seedName) + " " + m.what + " (header query)");
                }
                if (format->LoadPlane(&buffer, plane, profile, meta, nullptr, nullptr))
                    continue;
                ++failures;
                if (IsBareHeadline(format->GetLastError()))
                    bare[format->GetLastError()].push_back(std::string(seedName) + " " + m.what);
            }
        }
        // The sweep must have reached the readers' damage paths at all.
        EXPECT_GT(failures, 20);
        int bareCount = 0;
        for (const auto& entry : bare)
            bareCount += int(entry.second.size());
        std::printf("%s: %d of %d failures name no part\n", reader.name, bareCount, failures);
        for (const auto& [message, mutants] : bare) {
            std::string list;
            for (size_t i = 0; i < mutants.size() && i < 8; ++i)
                list += "\n    " + mutants[i];
            ADD_FAILURE() << reader.name << ": \"" << message.toStdString() << "\" alone, " << mutants.size() << " of "
                          << failures << " failures, e.g." << list;
        }
    }
}
