// Text names of channel types, the text form of a channel set kept in
// settings, and the mapping of a painter path through a projective matrix.
//
// Blend and adjustment settings store which channels they apply to as the
// bar-joined names of the set's channel types ("Red|Green|Blue").
#pragma once

#include "core/ProjectiveMatrix.h"

#include <QPainterPath>

#include <cstdint>

namespace Zorpa {
class SettingsGroupRW;
}

namespace Zorpa::Document {

// The constant name of a channel type id; "(wrong channel id)" for ids
// outside the table.
const char* ChannelTypeName(uint32_t id);

// The id of a name of the table. Decides by the first characters only, so
// other texts give arbitrary (but never out-of-table) ids.
uint32_t ChannelTypeFromName(const char* name);

// Writes the names of the set bits of `mask`, lowest first, joined by '|',
// under the key "Set" of the group (an empty text for an empty mask).
void WriteChannelSet(uint32_t mask, SettingsGroupRW& group);
// The text WriteChannelSet stores.
QString ChannelSetText(uint32_t mask);

// Appends `source` mapped through `m` to `target`; curves stay cubics
// through their three mapped points.
void MapPainterPath(QPainterPath& target, const QPainterPath& source, const ProjectiveMatrix& m);

} // namespace Zorpa::Document
