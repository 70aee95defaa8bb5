// IPTC-IIM blocks: reading a block of datasets into the "IPTC" container of
// a metadata tree, naming the datasets, and building a block back from the
// "IPTC" section of a document's metadata for the JPEG, TIFF and PSD
// writers. Records 1 (envelope) and 2 (application) are understood; other
// records are skipped on reading and never written.
//
// A dataset is known inside the system by its key, record * 65536 + dataset
// number (2:25 Keywords is 131097), held in the node's "Id" attribute; a
// repeated dataset (Keywords) adds one value per occurrence to one node.
//
// The block comes from a file, so it is hostile input: every length is
// checked against what remains before anything is read or allocated, and the
// number of datasets is capped.
//
// The directory reader's operations forward here:
//   TagsFileStruct::ParseIptcData(root, bytes) -> ParseIptcData(root, bytes)
//   TagsFileStruct::BuildIptcData(meta)        -> BuildIptcData(meta)
#pragma once

#include "document/MetaData.h"
#include "fileformat/metadata/ContainerNode.h"

#include <QByteArray>

namespace Zorpa::Document::FileFormat {

// More datasets than this in one block is refused as damaged: no real block
// comes near it, and it bounds the nodes a hostile block can make.
constexpr int kMaxIptcDatasets = 65536;

// Reads block into the "IPTC" child of container (created and added when
// absent or empty). Throws FileFormatError, with a message naming the
// dataset, on damage it cannot read past: a version dataset shorter than two
// bytes, a bad extended length field, too many datasets. A dataset longer
// than the rest of the block is cut to the rest and ends the block; fewer
// than five remaining bytes end it normally. Nodes made before an error stay.
void ParseIptcBlock(const ContainerNode::ptr_t& container, const QByteArray& block);

// ParseIptcBlock for the readers: true when the block was read to its end,
// false (error logged on "lib.ff") when reading stopped on damage. Never
// throws; an image with a damaged IPTC block still loads.
bool ParseIptcData(const ContainerNode::ptr_t& container, const QByteArray& block);

// Names a dataset node from its "Id" key and turns date datasets into QDate
// ("yyyyMMdd") and time datasets into QTime (first six characters,
// "HHmmss"), setting "Length" to 1. Unknown keys get "Unknown (<key>)".
void NameIptcDataset(const DataNode::ptr_t& node);

// Name of a dataset key, or null when the table has none.
const char* IptcDatasetName(int key);

// The dataset key of a section entry's name, selected through the CRC-32 of
// the name. False for names outside the table and for "CodeCharacterSet"
// (which the builder writes itself, first).
bool IptcDatasetId(const MetaDataSection::Entry& entry, int& key);
bool IptcDatasetId(const QByteArray& name, int& key);

// The block for the "IPTC" section of meta, empty when there is no metadata,
// no section or no entry the table knows. Text is UTF-8 when the section's
// CodeCharacterSet is ESC % G, else the local 8-bit code page.
QByteArray BuildIptcData(const MetaData* meta);
inline QByteArray BuildIptcData(const MetaData::ptr_t& meta) { return BuildIptcData(meta.get()); }

} // namespace Zorpa::Document::FileFormat
