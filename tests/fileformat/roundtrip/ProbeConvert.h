// What the conversion tests share: imgprobe convert run as a user runs it,
// and the names a document read back holds (its paths, its selections).
#pragma once

#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include "fileformat/FileFormatManager.h"
#include "fileformat/FileFormatRegistry.h"

#include <QStringList>

namespace ZorpaTest {

inline ToolRun ProbeConvert(const QStringList& args)
{
    ToolOptions o;
    o.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return RunProgram(BinaryDir() + QStringLiteral("/tests/tools/imgprobe/imgprobe"),
                      QStringList{"--all-formats", "convert"} + args, o);
}

// The Name() of each object that of() lists of the first document path
// reads into (every format registered); empty when it does not read.
template <class Of>
QStringList NamesInDocument(const QString& path, Of of)
{
    using namespace Zorpa::Document::FileFormat;
    FileFormatManager manager;
    manager.SetQuiet(true);
    manager.RegisterFormats(kOptionalFormatGroups);
    LoadedDocumentList docs;
    QStringList names;
    if (manager.LoadData(path, docs, nullptr) && !docs.empty())
        for (const auto& object : of(*docs.front().document))
            names << object->Name();
    return names;
}

} // namespace ZorpaTest
