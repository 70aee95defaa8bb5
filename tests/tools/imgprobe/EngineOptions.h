// imgprobe effect's options for comparing with the plug-in engine:
// "--as-engine" makes the process run effects as the engine does (its
// program kind), "--lock-transparency" as on a host layer whose transparency
// is locked, "--library ZIP" names the texture library. Both are taken
// out of args; false when --library has no file.
#pragma once

#include <QString>
#include <QStringList>

bool TakeEngineOptions(QStringList& args, QString& library);
