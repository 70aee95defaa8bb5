// Loading test files through the PSD format object, and reading back what
// the loads made.
#pragma once

#include "PsdTestFile.h"

#include "datastorage/PixelPlane.h"
#include "document/DocumentData.h"
#include "document/Layer.h"
#include "fileformat/psd/FileFormatPSD.h"

#include <QBuffer>

#include <vector>

namespace PsdTest {

struct Loaded
{
    bool ok = false;
    QString error;
    Zorpa::DataStorage::PixelPlane plane;
    Zorpa::Document::FileFormat::ProfilePtr profile;
    Zorpa::Document::FileFormat::MetaDataPtr meta;
};

// LoadPlane of bytes.
Loaded LoadComposite(const QByteArray& bytes, int optionWord = 0);

struct LoadedDoc
{
    bool ok = false;
    QString error;
    Zorpa::Document::DocumentData::ptr_t doc;
};
LoadedDoc LoadDocument(const QByteArray& bytes, int optionWord = 0,
                       Zorpa::DataStorage::ProgressData* progress = nullptr);

// Saves a document through the PSD (or PSB) format object with every
// feature kept and the option word given (FileFormatPSD::kOptionEditableLayers
// keeps text and shapes editable) and the metadata given (its "/STD"
// resolution); the file's bytes.
QByteArray SaveDocument(const Zorpa::Document::DocumentData::ptr_t& doc,
                        const Zorpa::DataStorage::PixelPlane& composite, int optionWord = 0, bool psb = false,
                        const Zorpa::Document::FileFormat::MetaDataPtr& meta = {});

// The values of one channel, row by row, as 32-bit numbers (floats x 1000
// rounded); empty when the plane lacks it.
std::vector<int> ChannelValues(const Zorpa::DataStorage::PixelPlane& plane, int id);
std::vector<int> ChannelValues(const Zorpa::DataStorage::DataChannel& channel);

// The layers of a document, top first (groups keep them bottom first),
// depth first (groups before their children), each with its depth.
struct Entry
{
    const Zorpa::Document::Layer* layer;
    int depth;
};
std::vector<Entry> Flatten(const Zorpa::Document::DocumentData& doc);

} // namespace PsdTest
