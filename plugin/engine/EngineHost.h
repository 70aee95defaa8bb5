// The editor's host in the plug-in engine: the host's document through the
// substitute filter record of the running call.
#pragma once

#include "editor/EditorHost.h"
#include "plugin/engine/HostExchange.h"

class DataUtils;

namespace Zorpa::Engine {

// The host's picture of the filtered area into data's source image: the
// bounding box of the selection when the host has one (the host blends the
// result with its selection), else the whole document. rect becomes that
// area. False when the picture could not be read.
bool HostGetMask(DataUtils& data, IntRect& rect);

class EngineHost : public EditorHost
{
public:
    QString DocumentTitle() override;
    bool LoadSource(DataUtils& data, QRect& area) override;
    bool WriteResult(const DataStorage::PixelPlane& result, const QRect& area) override;
};

} // namespace Zorpa::Engine
