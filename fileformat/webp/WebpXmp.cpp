// The XMP packet reader of the WebP format: see WebpXmp.h.
#include "fileformat/webp/WebpXmp.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <cmath>
#include <map>

namespace Zorpa::Document::FileFormat {

namespace {

const XmpPropertyRow kRows[] = {
    {"Title", {"exif:ImageDescription", "dc:title", nullptr}},
    {"Make", {"exif:Make", "tiff:Make", nullptr}},
    {"Model", {"exif:Model", "tiff:Model", nullptr}},
    {"XResolution", {"exif:XResolution", "tiff:XResolution", nullptr}},
    {"YResolution", {"exif:YResolution", "tiff:YResolution", nullptr}},
    {"ResolutionUnit", {"exif:ResolutionUnit", "tiff:ResolutionUnit", nullptr}},
    {"Software", {"exif:Software", "xmp:CreatorTool", nullptr}},
    {"Author", {"exif:Artist", "dc:creator", nullptr}},
    {"Copyright", {"exif:Copyright", "dc:rights", nullptr}},
    {"CreationDate", {"exif:DateTimeOriginal", "xmp:CreateDate", "photoshop:DateCreated", nullptr}},
    {"Comment", {"exif:UserComment", "dc:description", nullptr}},
};
constexpr int kRowCount = int(sizeof(kRows) / sizeof(kRows[0]));

// "a/b" of a resolution property as the whole part of the quotient. A
// fraction that does not divide (second part 0, a part that is no number)
// keeps its text.
QString ResolutionText(const QString& value)
{
    const QStringList parts = value.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return value;
    bool okA = false, okB = false;
    const double a = parts[0].toDouble(&okA);
    const double b = parts[1].toDouble(&okB);
    if (!okA || !okB || b == 0.0)
        return value;
    const double q = std::trunc(a / b);
    if (!std::isfinite(q))
        return value;
    return QString::number(q, 'f', 0);
}

} // namespace

const XmpPropertyRow* XmpPropertyTable(int& count)
{
    count = kRowCount;
    return kRows;
}

void ReadXmpPacket(const QByteArray& chunk, const ContainerNode::ptr_t& root)
{
    if (!root)
        return;
    QString text = QString::fromUtf8(chunk);
    const int begin = text.indexOf(QLatin1String("<x:xmpmeta"));
    if (begin > 0)
        text.remove(0, begin);
    const QLatin1String endTag("</x:xmpmeta>");
    const int end = text.indexOf(endTag);
    if (end >= 0)
        text.truncate(end + endTag.size());

    auto xmp = ContainerNode::Create("XMP");
    xmp->AddData(DataNode::Create("XMLPacket", text));
    root->AddContainer(xmp);
    if (text.isEmpty())
        return;

    ContainerNode::ptr_t std = root->GetContainer("STD");
    if (std->IsEmpty()) {
        std->name = "STD";
        root->AddContainer(std);
    }
    std::map<QString, int> lookup;
    for (int r = 0; r < kRowCount; ++r) {
        if (!std->GetData(kRows[r].key)->IsEmpty())
            continue;
        for (const char* const* p = kRows[r].properties; *p; ++p)
            lookup.emplace(QString::fromLatin1(*p), r);
    }

    QXmlStreamReader reader(text);
    while (!lookup.empty() && !reader.atEnd()) {
        if (!reader.readNextStartElement()) {
            if (reader.hasError())
                break;
            continue;
        }
        const QString prefix = reader.prefix().toString();
        const QString qualified =
            prefix.isEmpty() ? reader.name().toString() : prefix + QLatin1Char(':') + reader.name().toString();
        const auto it = lookup.find(qualified);
        if (it == lookup.end())
            continue;
        const int row = it->second;
        if (prefix == QLatin1String("dc")) {
            // The first item of the property's list.
            if (!reader.readNextStartElement())
                continue;
            const QStringRef list = reader.name();
            if (list != QLatin1String("Bag") && list != QLatin1String("Seq") && list != QLatin1String("Alt"))
                continue;
            if (!reader.readNextStartElement() || reader.name() != QLatin1String("li"))
                continue;
        }
        if (reader.readNext() != QXmlStreamReader::Characters)
            continue;
        const QString value = reader.text().toString();
        if (value.isEmpty())
            continue;
        const QString stored = qualified.endsWith(QLatin1String("Resolution")) && value.contains(QLatin1Char('/'))
                                   ? ResolutionText(value)
                                   : value;
        std->AddData(DataNode::Create(kRows[row].key, stored));
        if (prefix == QLatin1String("exif")) {
            for (const char* const* p = kRows[row].properties; *p; ++p)
                lookup.erase(QString::fromLatin1(*p));
        }
    }
}

} // namespace Zorpa::Document::FileFormat
