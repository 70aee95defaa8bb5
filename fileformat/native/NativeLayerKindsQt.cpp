// The native document's painting-library parts (see NativeLayerKinds.h).
// Nothing calls into this file: programs link it by the name of
// zorpa_native_layer_kinds (fileformat/CMakeLists.txt), and it installs the
// table before main. Each group of kinds fills its own entries.
#include "fileformat/native/NativeLayerKinds.h"
#include "fileformat/native/ZorpaVectorRecords.h"

namespace Zorpa::Document::FileFormat {

namespace {

// Text, shapes and text on a path.
void FillVectorKinds(NativeLayerKinds::Services& s)
{
    s.writeVectorHeader = &WriteVectorHeader;
    s.writeVectorSubBlocks = &WriteVectorSubBlocks;
    s.readVectorLayer = &ReadVectorLayer;
    s.linkTextOnPath = &LinkTextOnPath;
}

NativeLayerKinds::Services MakeServices()
{
    NativeLayerKinds::Services s{};
    FillVectorKinds(s);
    return s;
}

const NativeLayerKinds::Services kServices = MakeServices();

const bool g_installed = (NativeLayerKinds::Install(&kServices), true);

} // namespace

} // namespace Zorpa::Document::FileFormat

// The name the link of every program except the file tools asks for.
extern "C" const int zorpa_native_layer_kinds = 1;
