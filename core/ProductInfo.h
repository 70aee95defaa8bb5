// The product's identity: name, version and maker. Every window title,
// settings key, log banner, crash report and web address takes these from here.
#pragma once

#include <QString>

namespace Zorpa {

QString GetProductName();               // "Velmoria"
QString GetLocalizedProductName();      // translated in context "ProductName"
QString GetProductNameLower();          // "velmoria"
QString GetProductVersion();            // "21.1"
int GetProductMajorVersion();           // 21
QString GetProductVersionFull();        // "21.1.4073.30478 app (64bit)"
int GetProductId();                     // 13
QString GetOrganizationName();          // "ZORPA"
QString GetLocalizedOrganizationName(); // translated in context "ProductName"
QString GetProductRegistryKey();        // "SOFTWARE\\ZORPA\\Velmoria"
QString GetPlatformName();              // "win64", "linux64", "mac64": built for

// The kind of program named in the full version: " app" for the application,
// " plugin" for the plug-in engine. The engine's main routine switches it
// before anything reads the version.
enum class ProgramKind { App, Plugin };
void SetProgramKind(ProgramKind kind);
ProgramKind GetProgramKind();

} // namespace Zorpa
