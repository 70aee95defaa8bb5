// The 8-bit RGBA composite a workspace shows, and that of a fresh workspace
// on a document: the pair the incremental-equals-fresh tests compare.
#pragma once

#include "ComposeTestUtil.h"

#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

#include <QThread>

#include <cstdint>
#include <vector>

namespace ComposeTest {

inline std::vector<uint8_t> Composite(Zorpa::Document::WorkSpace& ws)
{
    return Read<uint8_t>(ws.CompositeImage(Zorpa::Document::Detail::kValidateSync), Zorpa::DataStorage::kMaskRGB);
}

inline std::vector<uint8_t> Fresh(const Zorpa::Document::DocumentData::ptr_t& doc)
{
    Zorpa::Document::WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc, QStringLiteral("fresh")}}, -1, QStringLiteral("fresh"), false);
    return Composite(ws);
}

} // namespace ComposeTest
