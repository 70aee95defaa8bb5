// Loading helpers of the PSD tests (see PsdTestSupport.h).
#include "PsdTestSupport.h"

#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "fileformat/FileSaveOptions.h"

#include <cmath>

namespace PsdTest {

using namespace Zorpa::Document::FileFormat;

// The format object lives only for this call, so its error text is copied into the result whether
// the load worked or not. A failed load still returns the metadata object with it.
Loaded LoadComposite(const QByteArray& bytes, int optionWord)
{
    Loaded out;
    // QBuffer reads through a pointer to a non-const array, so it gets a local copy of the const
    // input. The copy is declared before the buffer, so it is destroyed after it.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    FileFormatPSD format;
    format.OptionWord = optionWord;
    // LoadPlane gets an existing metadata object, and the caller reads the load's hints from it
    // afterwards.
    out.meta = MetaDataPtr(new Zorpa::Document::MetaData());
    out.ok = format.LoadPlane(&buffer, out.plane, out.profile, out.meta, nullptr, nullptr);
    out.error = format.GetLastError();
    return out;
}

LoadedDoc LoadDocument(const QByteArray& bytes, int optionWord, Zorpa::DataStorage::ProgressData* progress)
{
    LoadedDoc out;
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    FileFormatPSD format;
    format.OptionWord = optionWord;
    LoadedDocumentList docs;
    out.ok = format.LoadData(&buffer, docs, progress);
    out.error = format.GetLastError();
    // A load can succeed with an empty list. Then ok is true and doc stays null, so callers that
    // need the document check both.
    if (out.ok && !docs.empty())
        out.doc = docs.front().document;
    return out;
}

QByteArray SaveDocument(const Zorpa::Document::DocumentData::ptr_t& doc,
                        const Zorpa::DataStorage::PixelPlane& composite, int optionWord, bool psb,
                        const MetaDataPtr& meta)
{
    std::unique_ptr<FileFormatPSD> format(psb ? new FileFormatPSB() : new FileFormatPSD());
    format->OptionWord = optionWord;
    DocumentStateList states;
    states.entries.push_back(DocumentStateEntry{doc});
    int used = 0, lost = 0;
    // The used and lost features found here go into CreateSaveOptions below, so this call has to
    // come first.
    format->CheckLayerFeatures(states, composite, used, lost);
    SaveOptionsPtr options = format->CreateSaveOptions(ColorModelOfPlane(composite), composite.GetCommonType(),
                                                       composite.Size(), used, lost, QStringLiteral("PsdTestSupport"));
    options->Kept = kFeatureAll;
    format->AttachLayers(options, states, composite);
    if (meta)
        options->Meta = meta;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    // The options now point at a buffer on this stack, so the pointer is taken back below before
    // the buffer goes.
    options->OutputDevice = &buffer;
    // A failed save drops what was already written: an empty array is the only sign of failure the
    // caller gets.
    if (!format->Save(options, nullptr))
        bytes.clear();
    options->OutputDevice = nullptr;
    return bytes;
}

std::vector<int> ChannelValues(const Zorpa::DataStorage::DataChannel& c)
{
    std::vector<int> out;
    const int w = c.width(), h = c.height();
    const Zorpa::Detail::RectT<int> r(0, 0, w, h);
    // The last argument of getData is the row length in bytes, not in values: a 16-bit row 24 wide
    // takes 48. Types other than -2 and -3 are read as bytes.
    switch (c.type()) {
    case -2: {
        std::vector<uint16_t> v(size_t(w) * size_t(h));
        Zorpa::DataStorage::getData(c, r, v.data(), unsigned(w * 2));
        out.assign(v.begin(), v.end());
        break;
    }
    case -3: {
        std::vector<float> v(size_t(w) * size_t(h));
        Zorpa::DataStorage::getData(c, r, v.data(), unsigned(w * 4));
        // Scaling lets floats be compared as whole numbers: 0.5 becomes 500, and differences well
        // below 0.001 mostly vanish.
        for (float f : v)
            out.push_back(int(std::lround(double(f) * 1000.0)));
        break;
    }
    default: {
        std::vector<uint8_t> v(size_t(w) * size_t(h));
        Zorpa::DataStorage::getData(c, r, v.data(), unsigned(w));
        out.assign(v.begin(), v.end());
        break;
    }
    }
    return out;
}

std::vector<int> ChannelValues(const Zorpa::DataStorage::PixelPlane& plane, int id)
{
    const Zorpa::DataStorage::DataChannel* c = plane.GetChannel(id);
    return c ? ChannelValues(*c) : std::vector<int>();
}

namespace {
void Walk(const Zorpa::Document::LayerGroup& g, int depth, std::vector<Entry>& out)
{
    // Groups keep their children bottom first.
    for (auto it = g.Children().rbegin(); it != g.Children().rend(); ++it) {
        const auto& child = *it;
        if (!child)
            continue;
        out.push_back({child.get(), depth});
        // Type 0 marks a group, and the static cast relies on that. A root holding A and then a
        // group of B and C, bottom first, gives group 0, C 1, B 1, A 0.
        if (child->LayerType() == 0)
            Walk(static_cast<const Zorpa::Document::LayerGroup&>(*child), depth + 1, out);
    }
}
} // namespace

// The root itself is not listed, so its children have depth 0. Entries hold plain pointers and are
// valid only while the document keeps its layers.
std::vector<Entry> Flatten(const Zorpa::Document::DocumentData& doc)
{
    std::vector<Entry> out;
    if (doc.Root())
        Walk(*doc.Root(), 0, out);
    return out;
}

} // namespace PsdTest
