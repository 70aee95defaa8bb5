// PDF file syntax and document operations: see PdfWriter.h.
#include "fileformat/pdf/PdfWriter.h"

#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/io/FlateEncode.h"

#include <QCoreApplication>
#include <QDateTime>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace Zorpa::Document::FileFormat::PDF {

using DataStorage::PixelFormat;
using DataStorage::PixelPlane;

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }

[[noreturn]] void ThrowWriteError() { throw FileFormatError(Tr("Write error!"), ErrorKind::Failed); }

// Text and byte strings: "(", ")" and "\" get a backslash; so do carriage
// returns and line feeds, which a reader would otherwise fold into one line
// feed (and so shift the bytes of a UTF-16 text).
void AppendEscaped(QByteArray& out, char c)
{
    switch (c) {
    case '(':
    case ')':
    case '\\':
        out.append('\\');
        out.append(c);
        break;
    case '\r': out.append("\\r"); break;
    case '\n': out.append("\\n"); break;
    default: out.append(c);
    }
}

const char* ColorSpaceOf(uint32_t mask)
{
    switch (mask) {
    case kSetGray: return "DeviceGray";
    case kSetRGB: return "DeviceRGB";
    case kSetCMYK: return "DeviceCMYK";
    default: return nullptr;
    }
}

} // namespace

int64_t WritePlaneData(QIODevice* device, const PixelPlane& plane, DataStorage::ProgressData* progress)
{
    const uint32_t mask = plane.GetChannelMask(DataStorage::kColorChannelsMask);
    if (mask != DataStorage::kColorsGray && mask != DataStorage::kColorsRGB && mask != DataStorage::kColorsCMYK &&
        mask != DataStorage::kColorsLab && mask != DataStorage::kMaskIndexed)
        throw FileFormatError(Tr("Unsupported color space!"));
    const int type = plane.GetChannelType(0) ? plane.GetChannelType(0) : plane.GetCommonType();
    if (type != DataStorage::kChannelU8 && type != DataStorage::kChannelU16)
        throw FileFormatError(Tr("Unsupported bit depth!"));
    const PixelFormat format(mask, type);
    const int W = plane.Width(), H = plane.Height();
    const size_t rowBytes = size_t(W) * size_t(format.PixelSize());
    std::vector<uint8_t> row(rowBytes, 0);

    DataStorage::ProgressRangeGuard range(progress && !progress->IsCanceled() ? progress : nullptr);
    if (progress && !progress->IsCanceled())
        progress->SetTotal(H);
    const qint64 start = device->pos();
    Filters::FlateEncode filter(device);
    for (int y = 0; y < H; ++y) {
        DataStorage::getPlaneData(plane, Zorpa::Detail::RectT<int>(0, y, W, y + 1), row.data(), 0, format);
        if (type == DataStorage::kChannelU16)
            for (size_t i = 0; i + 1 < rowBytes; i += 2)
                std::swap(row[i], row[i + 1]);
        if (filter.write(reinterpret_cast<const char*>(row.data()), qint64(rowBytes)) != qint64(rowBytes))
            ThrowWriteError();
        CheckCancelAndUpdate(progress);
    }
    if (!filter.Finish())
        ThrowWriteError();
    return device->pos() - start;
}

Writer::Writer(QIODevice* device) : m_device(device)
{
    std::memset(m_indentBuffer, ' ', 30);
    m_indentBuffer[30] = 0;
    m_indent = m_indentBuffer + 30;

    ValueMap catalog;
    catalog["Type"] = MakeName("Catalog");
    catalog["Pages"] = MakeReference(2, &m_pageTree);
    m_catalog = MakeDictionary(std::move(catalog));
    ValueMap tree;
    tree["Type"] = MakeName("Pages");
    tree["Count"] = Value::Integer(0);
    tree["Kids"] = MakeArray({});
    m_pageTree = MakeDictionary(std::move(tree));
    m_info = MakeDictionary({});
    m_objectCounter = 2;
    m_offsets[0] = 0;

    put("%PDF-1.7\n");
    const char binary[] = {'%', char(0xE2), char(0xE3), char(0xCF), char(0xD3), char(0xE5), '\n'};
    put(binary, sizeof(binary));
    m_offsets[1] = position();
    WriteObject(1, m_catalog);
}

Writer::~Writer()
{
    if (m_finished)
        return;
    try {
        Finish();
    } catch (...) {
        // The save already failed; the caller reports the first error.
    }
}

void Writer::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_hasPage)
        FinishPage();
    WriteTrailer();
}

void Writer::put(const char* data, int64_t size)
{
    if (size <= 0)
        return;
    if (!m_device || m_device->write(data, size) != size)
        ThrowWriteError();
    if (m_device->pos() > INT_MAX)
        throw FileFormatError(Tr("The PDF file would be larger than 2 GiB"));
}

void Writer::put(const char* text) { put(text, int64_t(std::strlen(text))); }

int Writer::position() const
{
    const qint64 p = m_device->pos();
    if (p < 0 || p > INT_MAX)
        throw FileFormatError(Tr("The PDF file would be larger than 2 GiB"));
    return int(p);
}

void Writer::indent()
{
    if (m_indent - m_indentBuffer >= 3)
        m_indent -= 3;
    else
        throw FileFormatError(Tr("PDF dictionaries nested too deeply"));
}

void Writer::outdent()
{
    if (m_indent + 3 <= m_indentBuffer + 30)
        m_indent += 3;
}

ValueMap& Writer::dict(Value& v)
{
    if (auto* d = v.As<DictionaryData>())
        return d->entries;
    if (auto* s = v.As<StreamData>())
        return s->dictionary;
    throw std::out_of_range("invalid map<K, T> key");
}

const ValueMap& Writer::InfoEntries() const { return m_info.As<DictionaryData>()->entries; }

void Writer::WriteValue(const Value& value)
{
    switch (value.Kind()) {
    case ValueKind::Null: break;
    case ValueKind::Boolean: put(value.AsBool() ? "true" : "false"); break;
    case ValueKind::Integer: put(QByteArray::number(value.AsInt())); break;
    case ValueKind::Real:
        // Qt's conversion ignores the locale: always a decimal point.
        put(QByteArray::number(value.AsReal(), 'g', 6));
        break;
    case ValueKind::String: {
        QByteArray out("(");
        for (char c : value.As<StringData>()->bytes)
            AppendEscaped(out, c);
        out.append(')');
        put(out);
        m_last = ')';
        break;
    }
    case ValueKind::WString: {
        QByteArray out("(");
        out.append(char(0xFE));
        out.append(char(0xFF));
        for (QChar ch : value.As<WStringData>()->text) {
            const ushort u = ch.unicode();
            AppendEscaped(out, char(u >> 8));
            AppendEscaped(out, char(u & 0xFF));
        }
        out.append(')');
        put(out);
        m_last = ')';
        break;
    }
    case ValueKind::Name:
        put("/");
        put(value.As<NameData>()->name);
        break;
    case ValueKind::Array:
        put("[ ");
        for (const Value& item : value.As<ArrayData>()->items) {
            WriteValue(item);
            put(" ");
        }
        put("]");
        m_last = ']';
        break;
    case ValueKind::Dictionary: WriteDictionary(value.As<DictionaryData>()->entries, true); break;
    case ValueKind::Stream: WriteStream(*value.As<StreamData>()); break;
    case ValueKind::Reference:
        put(QByteArray::number(value.As<ReferenceData>()->number) + " 0 R");
        m_last = 'R';
        break;
    }
}

void Writer::WriteDictionary(const ValueMap& map, bool newLineFirst)
{
    if (newLineFirst && m_last != '\n')
        put("\n");
    put(m_indent);
    put("<<");
    indent();
    for (const auto& [key, value] : map) {
        put("\n");
        put(m_indent);
        put("/");
        put(key);
        put(" ");
        WriteValue(value);
    }
    outdent();
    put("\n");
    put(m_indent);
    put(">>");
    m_last = '>';
}

void Writer::WriteObject(int number, const Value& value)
{
    put(QByteArray::number(number) + " 0 obj\n");
    WriteValue(value);
    put("\nendobj\n");
    m_last = '\n';
}

void Writer::WriteStream(const StreamData& stream)
{
    WriteDictionary(stream.dictionary, false);
    put("\nstream\n");
    int64_t count = 0;
    if (stream.plane) {
        count = WritePlaneData(m_device, *stream.plane, nullptr);
    } else if (stream.payload.type() == QVariant::ByteArray) {
        const QByteArray bytes = stream.payload.toByteArray();
        put(bytes);
        count = bytes.size();
    }
    position(); // the 32-bit limit also for a compressed image
    const auto length = stream.dictionary.find("Length");
    if (length != stream.dictionary.end() && length->second.Kind() == ValueKind::Reference) {
        const int target = length->second.As<ReferenceData>()->number;
        const auto pending = m_pending.find(target);
        if (pending != m_pending.end())
            pending->second = Value::Integer(int32_t(count));
    }
    put("\nendstream");
    m_last = 'm';
}

void Writer::WritePendingObjects()
{
    m_last = '\n';
    for (auto& [number, value] : m_pending) {
        m_offsets[number] = position();
        WriteObject(number, value);
    }
    m_pending.clear();
}

void Writer::WriteXrefEntry(int offset, uint16_t generation, char type)
{
    char entry[21];
    std::snprintf(entry, sizeof(entry), "%010d %05u %c \n", offset, unsigned(generation), type);
    put(entry, 20);
}

void Writer::WriteXref()
{
    put("xref\n");
    auto it = m_offsets.begin();
    while (it != m_offsets.end()) {
        auto end = it;
        int next = it->first;
        while (end != m_offsets.end() && end->first == next) {
            ++end;
            ++next;
        }
        put(QByteArray::number(it->first) + " " + QByteArray::number(next - it->first) + "\n");
        for (; it != end; ++it) {
            if (it->first == 0)
                WriteXrefEntry(it->second, 65535, 'f');
            else
                WriteXrefEntry(it->second, 0, 'n');
        }
    }
}

void Writer::WriteTrailer()
{
    if (m_offsets.empty())
        return;
    ValueMap trailer;
    if (!dict(m_info).empty()) {
        const int number = ++m_objectCounter;
        m_offsets[number] = position();
        WriteObject(number, m_info);
        trailer["Info"] = MakeReference(number, &m_info);
    }
    m_offsets[2] = position();
    WriteObject(2, m_pageTree);
    trailer["Root"] = MakeReference(1, &m_catalog);
    const int xref = position();
    WriteXref();
    trailer["Size"] = Value::Integer(int32_t(m_offsets.size()));
    put("trailer\n");
    m_last = '\n';
    WriteDictionary(trailer, false);
    put("\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    m_offsets.clear();
}

QByteArray PdfDateText(const QDateTime& when)
{
    // D:YYYYMMDDHHmmSS followed by the offset from UTC as +HH'mm' ("Z" for
    // UTC itself).
    QByteArray text = "D:" + when.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    const int offset = when.offsetFromUtc() / 60;
    if (offset == 0)
        return text + "Z";
    const int a = std::abs(offset);
    return text + (offset < 0 ? "-" : "+") + QByteArray::number(a / 60).rightJustified(2, '0') + "'" +
           QByteArray::number(a % 60).rightJustified(2, '0') + "'";
}

void Writer::AddInfo(const MetaData::ptr_t& metadata, const QDateTime& created)
{
    ValueMap& info = dict(m_info);
    // The document is made now: the photograph's own dates ("/STD") are not
    // the PDF's.
    if (created.isValid())
        info["CreationDate"] = MakeString(PdfDateText(created));
    const MetaData::SectionPtr& std = metadata ? metadata->GetSection("/STD") : MetaData::SectionPtr();
    if (!std)
        return;
    for (const char* key : {"Title", "Author", "Creator", "Keywords"})
        if (std->HasValue(key))
            info[key] = MakeWString(std->GetValue(key).toString());
}

void Writer::AddPage(int width, int height)
{
    m_hasPage = true;
    m_page.width = width;
    m_page.height = height;
    m_page.number = ++m_objectCounter;
    m_page.contentNumber = ++m_objectCounter;

    ValueMap content;
    content["Length"] = Value::Integer(0);
    m_pending[m_page.contentNumber] =
        Value(ValueKind::Stream, std::make_shared<StreamData>(std::move(content), QVariant(QByteArray())));

    ValueMap page;
    page["Type"] = MakeName("Page");
    page["Parent"] = MakeReference(2, &m_pageTree);
    page["Contents"] = MakeReference(m_page.contentNumber, &m_pending[m_page.contentNumber]);
    ValueMap resources;
    resources["XObject"] = MakeDictionary({});
    page["Resources"] = MakeDictionary(std::move(resources));
    page["MediaBox"] = MakeArray({Value::Integer(0), Value::Integer(0), Value::Integer(width), Value::Integer(height)});
    m_pending[m_page.number] = MakeDictionary(std::move(page));

    ValueMap& tree = dict(m_pageTree);
    auto* kids = tree.at("Kids").As<ArrayData>();
    kids->items.push_back(MakeReference(m_page.number, &m_pending[m_page.number]));
    tree["Count"] = Value::Integer(int32_t(kids->items.size()));
}

void Writer::SetUserUnit(double resolution)
{
    if (!m_hasPage || !(resolution > 0.01))
        return;
    dict(m_pending.at(m_page.number))["UserUnit"] = Value::Real(72.0 / resolution);
}

void Writer::AddImage(const PixelPlane& plane, QPoint position)
{
    if (!m_hasPage)
        return;
    const char* space = ColorSpaceOf(plane.GetChannelMask(DataStorage::kColorChannelsMask));
    if (!space)
        throw FileFormatError(Tr("Unsupported color space!"));
    const int type = plane.GetCommonType();
    if (type != DataStorage::kChannelU8 && type != DataStorage::kChannelU16)
        throw FileFormatError(Tr("Unsupported bit depth!"));
    const int bits = type == DataStorage::kChannelU16 ? 16 : 8;
    const QByteArray resource = "Img" + QByteArray::number(++m_imageCounter);

    const QByteArray text = "q\n   " + QByteArray::number(plane.Width()) + " 0 0 " +
                            QByteArray::number(plane.Height()) + " " + QByteArray::number(position.x()) + " " +
                            QByteArray::number(m_page.height - plane.Height() - position.y()) + " cm\n   /" + resource +
                            " Do\nQ";
    auto* content = m_pending.at(m_page.contentNumber).As<StreamData>();
    QByteArray payload = content->payload.toByteArray();
    if (!payload.isEmpty())
        payload.append('\n');
    payload.append(text);
    content->payload = payload;
    content->dictionary["Length"] = Value::Integer(int32_t(payload.size()));

    const int imageNumber = ++m_objectCounter;
    const int lengthNumber = ++m_objectCounter;
    m_pending[lengthNumber] = Value::Integer(0);
    ValueMap image;
    image["Type"] = MakeName("XObject");
    image["Subtype"] = MakeName("Image");
    image["Width"] = Value::Integer(plane.Width());
    image["Height"] = Value::Integer(plane.Height());
    image["ColorSpace"] = MakeName(space);
    image["BitsPerComponent"] = Value::Integer(bits);
    image["Filter"] = MakeName("FlateDecode");
    image["Length"] = MakeReference(lengthNumber, &m_pending[lengthNumber]);
    m_pending[imageNumber] = Value(ValueKind::Stream, std::make_shared<StreamData>(std::move(image), plane));

    Value& resources = dict(m_pending.at(m_page.number)).at("Resources");
    dict(dict(resources).at("XObject"))[resource] = MakeReference(imageNumber, &m_pending[imageNumber]);
}

void Writer::FinishPage()
{
    if (!m_hasPage)
        return;
    WritePendingObjects();
    m_hasPage = false;
}

} // namespace Zorpa::Document::FileFormat::PDF
