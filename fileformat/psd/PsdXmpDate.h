// The document's creation date in a PSD file's XMP packet (image resource
// 1060) as "xmp:CreateDate", an ISO 8601 date and time with the offset from
// UTC. A document made here, or read from a file without EXIF, holds its
// date only in "/STD" "CreationDate"; a save that writes no EXIF block
// still keeps it there, and the reader takes it back from there when the
// file's EXIF gives none.
#pragma once

#include <QByteArray>
#include <QDateTime>

namespace Zorpa::Document::FileFormat {

// The date of the packet's "xmp:CreateDate" (element or attribute form);
// invalid when the packet has none or it does not read as a date.
QDateTime XmpCreateDate(const QByteArray& packet);

// The packet with created as its "xmp:CreateDate": unchanged when created
// is invalid or the packet states a creation date already; a packet of its
// own when packet is empty; otherwise one more description before the end
// of the packet's "rdf:RDF" (unchanged when it has none).
QByteArray WithXmpCreateDate(const QByteArray& packet, const QDateTime& created);

} // namespace Zorpa::Document::FileFormat
