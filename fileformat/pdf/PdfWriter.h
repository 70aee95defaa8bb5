// The PDF writer: numbered objects, streams, the cross-reference table and the
// trailer of a PDF 1.7 file, written straight to a QIODevice that it never
// seeks and never owns, plus the document operations of a one-image page
// (information dictionary, page, user unit, image).
//
// Every write is checked: a device that refuses bytes (a full disk) raises
// FileFormatError "Write error!", and so does a file that would grow past
// the 32-bit offsets of the cross-reference table. Finish writes the page
// tree, the information object, the table and the trailer and reports such
// failures; the destructor finishes a writer that was not finished (after an
// error) without throwing, so whatever was written still ends like a PDF.
#pragma once

#include "fileformat/pdf/PdfObjects.h"

#include "document/MetaData.h"

#include <QDateTime>
#include <QIODevice>

#include <cstdint>
#include <map>

namespace Zorpa::DataStorage {
class ProgressData;
}

namespace Zorpa::Document::FileFormat::PDF {

// Writes the plane's colour samples (alpha and extras never), row by row,
// 16-bit samples high byte first, through a Flate filter onto the device;
// the count of compressed bytes written.
int64_t WritePlaneData(QIODevice* device, const DataStorage::PixelPlane& plane, DataStorage::ProgressData* progress);

// A date as a PDF date string: "D:20210301140509+01'00'".
QByteArray PdfDateText(const QDateTime& when);

class Writer
{
public:
    // Writes the header and the catalog (object 1).
    explicit Writer(QIODevice* device);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Finishes an open page and writes the end of the file; once.
    void Finish();

    // Document operations.
    // The information dictionary: the texts of the metadata's "/STD"
    // (Title, Author, Creator, Keywords) and the document's CreationDate
    // (when valid; the save passes the time of the save).
    void AddInfo(const MetaData::ptr_t& metadata, const QDateTime& created);
    void AddPage(int width, int height);
    void SetUserUnit(double resolution);
    void AddImage(const DataStorage::PixelPlane& plane, QPoint position);
    void FinishPage();

    // File syntax.
    void WriteValue(const Value& value);
    void WriteDictionary(const ValueMap& map, bool newLineFirst);
    void WriteObject(int number, const Value& value);
    void WritePendingObjects();
    void WriteStream(const StreamData& stream);
    void WriteXref();
    void WriteXrefEntry(int offset, uint16_t generation, char type);
    void WriteTrailer();

    // For tests: the information dictionary's entries so far.
    const ValueMap& InfoEntries() const;

private:
    struct Page
    {
        int width = 0;
        int height = 0;
        int number = 0;
        int contentNumber = 0;
    };

    void put(const char* data, int64_t size);
    void put(const QByteArray& bytes) { put(bytes.constData(), bytes.size()); }
    void put(const char* text);
    int position() const;
    void indent();
    void outdent();
    const char* indentation() const { return m_indent; }
    ValueMap& dict(Value& v);

    QIODevice* m_device;
    Value m_catalog;
    Value m_pageTree;
    Value m_info;
    std::map<int, Value> m_pending;
    std::map<int, int> m_offsets;
    char m_indentBuffer[31];
    char* m_indent;
    char m_last = '\n';
    int m_imageCounter = 0;
    int m_objectCounter = 0;
    bool m_hasPage = false;
    Page m_page;
    bool m_finished = false;
};

} // namespace Zorpa::Document::FileFormat::PDF
