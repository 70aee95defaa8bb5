// The record a RAW load leaves in the metadata tree under "/TMP/FILTER_Raw"
// for a later post-processing filter of the raw data: the shot's camera
// values as named keys and, when the linear ProPhoto image was kept as
// "rawData", the tone curve, colour matrices, illuminant temperatures and
// the automatic temperature and tint.
#pragma once

#include "fileformat/metadata/ContainerNode.h"

namespace Zorpa::Document::FileFormat {

struct CameraSensor;

void WriteRawParameters(const CameraSensor& sensor, const ContainerNode::ptr_t& container, bool rawDataStored);

} // namespace Zorpa::Document::FileFormat
