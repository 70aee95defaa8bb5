// The creation date in a PSD file's XMP packet: see PsdXmpDate.h.
#include "fileformat/psd/PsdXmpDate.h"

#include <QRegularExpression>
#include <QString>

namespace Zorpa::Document::FileFormat {

namespace {

const char kXmpNamespace[] = "http://ns.adobe.com/xap/1.0/";

// Qt::ISODate prints no offset for a local time, so the date is first given a fixed one: noon at
// two hours ahead of UTC ends in "T12:00:00+02:00". Milliseconds are dropped.
QString IsoText(const QDateTime& d)
{
    // The offset is written out, so that a reader elsewhere gets the same
    // instant whatever its own time zone.
    return d.toOffsetFromUtc(d.offsetFromUtc()).toString(Qt::ISODate);
}

} // namespace

QDateTime XmpCreateDate(const QByteArray& packet)
{
    // Group 1 takes the attribute value in either kind of quote, group 2 the element's text; only
    // one of them takes part in a match.
    static const QRegularExpression pattern(
        QStringLiteral("xmp:CreateDate\\s*(?:=\\s*[\"']([^\"'<]*)[\"']|>([^<]*)<)"));
    const QRegularExpressionMatch m = pattern.match(QString::fromUtf8(packet));
    if (!m.hasMatch())
        return QDateTime();
    // An empty value leaves both groups empty, and the parse below then yields an invalid date.
    const QString text = (m.capturedLength(1) > 0 ? m.captured(1) : m.captured(2)).trimmed();
    return QDateTime::fromString(text, Qt::ISODate);
}

QByteArray WithXmpCreateDate(const QByteArray& packet, const QDateTime& created)
{
    // A plain substring test: even an unreadable date blocks the insertion, and a second call
    // changes nothing.
    if (!created.isValid() || packet.contains("xmp:CreateDate"))
        return packet;
    // Binds the xmp prefix itself, but relies on the surrounding packet for rdf.
    const QByteArray description = QByteArrayLiteral("<rdf:Description rdf:about=\"\" xmlns:xmp=\"") + kXmpNamespace +
                                   "\"><xmp:CreateDate>" + IsoText(created).toUtf8() +
                                   "</xmp:CreateDate></rdf:Description>";
    if (packet.isEmpty())
        return QByteArrayLiteral("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                                 "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                                 "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">") +
               description + QByteArrayLiteral("</rdf:RDF></x:xmpmeta>\n<?xpacket end=\"w\"?>");
    // Inserting before the last closing tag makes the description the final child of rdf:RDF.
    const int end = packet.lastIndexOf("</rdf:RDF>");
    if (end < 0)
        return packet;
    QByteArray out = packet;
    out.insert(end, description);
    return out;
}

} // namespace Zorpa::Document::FileFormat
