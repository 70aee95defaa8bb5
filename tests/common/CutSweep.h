// Cutting a file at chosen lengths and reading each cut through one format
// object, both ways the program reads a file: the flat picture (LoadPlane,
// with its load hints) and the document (LoadData: every layer's pixels,
// place and mask, as a transparency-mask page becomes the layer mask), and
// the image sizes the format lists (GetThumbnailSizes: the pages). Each cut
// is refused, read with the hint that its data ends early, or read the same
// as the whole file; anything else is a cut read as whole that is not.
// LoadFlat is the flat read with its hints on its own, for tests that look
// at the pixels themselves.
#pragma once

#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "document/DocumentData.h"
#include "document/Layer.h"
#include "document/LayerGroup.h"
#include "document/LayerVisitor.h"
#include "document/MetaData.h"
#include "fileformat/FileFormatBase.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace ZorpaTest {

// What one read of a file gave: whether it read, its hint, and everything
// read, as bytes to compare.
struct CutReading
{
    bool ok = false;
    bool hinted = false;
    QString error;
    QByteArray content;
};

// Appends the plane's size, channel layout and samples to out.
inline void AppendPlane(const Zorpa::DataStorage::PixelPlane& plane, QByteArray& out)
{
    const Zorpa::DataStorage::PixelFormat format = plane.GetPixelFormat();
    out += QByteArray::number(plane.Width()) + 'x' + QByteArray::number(plane.Height()) + ':';
    for (int i = 0; i < format.Count(); ++i)
        out += QByteArray::number(format.Id(i)) + '/' + QByteArray::number(format.Type(i)) + ',';
    if (format.IsEmpty() || plane.Width() <= 0 || plane.Height() <= 0)
        return;
    QByteArray samples(int(size_t(plane.Width()) * size_t(plane.Height()) * size_t(format.PixelSize())), '\0');
    Zorpa::DataStorage::getPlaneData(plane, plane.Bounds(), samples.data(), 0, format);
    out += samples;
}

inline bool HintsSayIncomplete(const Zorpa::Document::MetaData* meta)
{
    if (!meta)
        return false;
    const auto& hints = meta->GetSection("/TMP/FileHints");
    return hints && hints->GetValue(Zorpa::Document::FileFormat::kIncompleteDataKey).toBool();
}

// The bytes on a device for a reader: a buffer, or a temporary file for a
// reader that takes files only (a zip archive).
class CutDevice
{
public:
    CutDevice(const QByteArray& bytes, bool file) : m_copy(bytes), m_buffer(&m_copy)
    {
        if (file && m_file.open() && m_file.write(bytes) == bytes.size() && m_file.seek(0)) {
            m_device = &m_file;
            return;
        }
        m_buffer.open(QIODevice::ReadOnly);
        m_device = &m_buffer;
    }
    QIODevice* get() { return m_device; }

private:
    QByteArray m_copy;
    QBuffer m_buffer;
    QTemporaryFile m_file;
    QIODevice* m_device = nullptr;
};

// A picture read as the window reads it (LoadPlane), with its load hints:
// whether the data ends early, and whether only what follows the picture
// was lost (a later page, a mask).
struct FlatLoad
{
    bool ok = false;
    bool incomplete = false;
    bool laterParts = false;
    QString error;
    Zorpa::DataStorage::PixelPlane plane;
};

inline FlatLoad LoadFlat(Zorpa::Document::FileFormat::FileFormatBase& format, QIODevice& device)
{
    using namespace Zorpa::Document::FileFormat;
    FlatLoad r;
    ProfilePtr profile;
    MetaDataPtr meta(new Zorpa::Document::MetaData());
    r.ok = format.LoadPlane(&device, r.plane, profile, meta, nullptr, nullptr);
    r.error = format.GetLastError();
    r.incomplete = r.ok && HintsSayIncomplete(meta.get());
    const auto& hints = meta->GetSection("/TMP/FileHints");
    r.laterParts = r.ok && hints && hints->GetValue(kLaterPartsLostKey).toBool();
    return r;
}

inline FlatLoad LoadFlat(Zorpa::Document::FileFormat::FileFormatBase& format, const QByteArray& bytes,
                         bool throughFile = false)
{
    CutDevice device(bytes, throughFile);
    return LoadFlat(format, *device.get());
}

// The flat read: the plane, its hint, and the sizes of the file's images.
inline CutReading ReadFlat(Zorpa::Document::FileFormat::FileFormatBase& format, const QByteArray& bytes,
                           bool throughFile = false)
{
    CutReading r;
    CutDevice device(bytes, throughFile);
    QIODevice& buffer = *device.get();
    const FlatLoad load = LoadFlat(format, buffer);
    r.ok = load.ok;
    r.error = load.error;
    if (!r.ok)
        return r;
    r.hinted = load.incomplete;
    AppendPlane(load.plane, r.content);
    buffer.seek(0);
    for (const QSize& s : format.GetThumbnailSizes(&buffer))
        r.content += "|size " + QByteArray::number(s.width()) + 'x' + QByteArray::number(s.height());
    return r;
}

// The document read: every layer's place, pixels and mask, in tree order.
inline CutReading ReadDocument(Zorpa::Document::FileFormat::FileFormatBase& format, const QByteArray& bytes,
                               bool throughFile = false)
{
    using namespace Zorpa::Document;
    using Zorpa::Document::FileFormat::LoadedDocument;
    using Zorpa::Document::FileFormat::LoadedDocumentList;
    CutReading r;
    CutDevice device(bytes, throughFile);
    QIODevice& buffer = *device.get();
    LoadedDocumentList docs;
    r.ok = format.LoadData(&buffer, docs, nullptr);
    r.error = format.GetLastError();
    if (!r.ok)
        return r;
    struct Collect : LayerVisitor
    {
        Collect() : LayerVisitor(true, true) {}
        QByteArray* out = nullptr;
        void VisitLayer(Layer* layer) override
        {
            *out += "|layer ";
            AppendPlane(layer->PixelData(), *out);
            if (const auto& mask = layer->Mask(); mask && mask->width() > 0 && mask->height() > 0) {
                Zorpa::DataStorage::PixelPlane m(Zorpa::DataStorage::kColorsGray, mask->type(),
                                                 QSize(mask->width(), mask->height()));
                m.SetChannel(Zorpa::DataStorage::kChannelGray, *mask);
                *out += "|mask ";
                AppendPlane(m, *out);
            }
        }
    } collect;
    collect.out = &r.content;
    for (const LoadedDocument& d : docs) {
        if (!d.document)
            continue;
        r.hinted = r.hinted || HintsSayIncomplete(d.document->Meta().get());
        r.content += "|document " + QByteArray::number(d.document->Size().width()) + 'x' +
                     QByteArray::number(d.document->Size().height());
        if (LayerGroup* root = d.document->Root())
            root->Accept(collect);
    }
    return r;
}

// The lengths to cut a file of size bytes at: every length up to head and
// within tail of the end, every length within span of each boundary (the
// ends of headers, directories, chunks, the start of the last row), and
// samples more lengths drawn with seed. Sorted, each once, 0 < n < size.
inline std::vector<int64_t> CutLengths(int64_t size, int64_t head, int64_t tail, const std::vector<int64_t>& boundaries,
                                       int64_t span, int samples, uint32_t seed)
{
    std::set<int64_t> at;
    const auto add = [&](int64_t n) {
        if (n > 0 && n < size)
            at.insert(n);
    };
    for (int64_t n = 1; n <= head; ++n)
        add(n);
    for (int64_t n = 1; n <= tail; ++n)
        add(size - n);
    for (int64_t b : boundaries)
        for (int64_t d = -span; d <= span; ++d)
            add(b + d);
    std::mt19937 random(seed);
    if (size > 2) {
        std::uniform_int_distribution<int64_t> pick(1, size - 1);
        for (int i = 0; i < samples; ++i)
            add(pick(random));
    }
    return std::vector<int64_t>(at.begin(), at.end());
}

// The outcome of the cuts of one file.
struct CutCounts
{
    int cuts = 0;
    int refused = 0;   // every read failed
    int hinted = 0;    // a read gave the hint (and none read silently wrong)
    int identical = 0; // every read that read gave the whole file's content
    // Cuts read without the hint to a content other than the whole file's:
    // "<length>: flat|document".
    std::vector<std::string> silent;
    // Refusals with an empty error text.
    std::vector<int64_t> wordless;
};

// Which reads a sweep makes; kReadThroughFile hands the reader a file.
enum CutReads : int { kReadFlat = 1, kReadDocument = 2, kReadBoth = 3, kReadThroughFile = 4 };

// Cuts bytes at each length and reads each cut with a fresh format object
// from make. The whole file must read without the hint (checked by the
// caller through whole).
inline CutCounts SweepCuts(const std::function<std::unique_ptr<Zorpa::Document::FileFormat::FileFormatBase>()>& make,
                           const QByteArray& bytes, const std::vector<int64_t>& lengths, int reads,
                           CutReading* wholeFlat = nullptr, CutReading* wholeDocument = nullptr)
{
    CutCounts counts;
    const bool flat = reads & kReadFlat, document = reads & kReadDocument, file = reads & kReadThroughFile;
    CutReading refFlat, refDocument;
    if (flat) {
        auto f = make();
        refFlat = ReadFlat(*f, bytes, file);
    }
    if (document) {
        auto f = make();
        refDocument = ReadDocument(*f, bytes, file);
    }
    if (wholeFlat)
        *wholeFlat = refFlat;
    if (wholeDocument)
        *wholeDocument = refDocument;
    for (int64_t n : lengths) {
        const QByteArray part = bytes.left(int(n));
        ++counts.cuts;
        bool anyOk = false, anyHint = false, anySilent = false, anyRefused = false;
        std::string which;
        const auto judge = [&](const CutReading& r, const CutReading& ref, const char* name) {
            if (!r.ok) {
                anyRefused = true;
                if (r.error.isEmpty())
                    counts.wordless.push_back(n);
                return;
            }
            anyOk = true;
            if (r.hinted) {
                anyHint = true;
                return;
            }
            if (!ref.ok || r.content != ref.content) {
                anySilent = true;
                which += which.empty() ? name : std::string("+") + name;
            }
        };
        if (flat) {
            auto f = make();
            judge(ReadFlat(*f, part, file), refFlat, "flat");
        }
        if (document) {
            auto f = make();
            judge(ReadDocument(*f, part, file), refDocument, "document");
        }
        if (anySilent)
            counts.silent.push_back(std::to_string(n) + ": " + which);
        else if (!anyOk)
            ++counts.refused;
        else if (anyHint)
            ++counts.hinted;
        else if (anyRefused)
            ++counts.refused; // one read refused, the other read it whole
        else
            ++counts.identical;
    }
    return counts;
}

} // namespace ZorpaTest
