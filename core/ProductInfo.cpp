#include "core/ProductInfo.h"

#include <QCoreApplication>
#include <atomic>

namespace Zorpa {

namespace {
const char kProductName[] = "Velmoria";
const char kOrganizationName[] = "ZORPA";
std::atomic<ProgramKind> g_programKind{ProgramKind::App};

QString TranslateProductContext(const char* text)
{
    if (!QCoreApplication::instance())
        return QString::fromUtf8(text);
    return QCoreApplication::translate("ProductName", text);
}
} // namespace

QString GetProductName() { return QString::fromLatin1(kProductName); }
QString GetLocalizedProductName() { return TranslateProductContext(kProductName); }
QString GetProductNameLower() { return GetProductName().toLower(); }
QString GetProductVersion() { return QStringLiteral("21.1"); }
int GetProductMajorVersion() { return 21; }

QString GetProductVersionFull()
{
    const char* kind = g_programKind.load() == ProgramKind::Plugin ? " plugin" : " app";
    return QStringLiteral("21.1.4073.30478") + QLatin1String(kind) + QStringLiteral(" (64bit)");
}

int GetProductId() { return 13; }
QString GetOrganizationName() { return QString::fromLatin1(kOrganizationName); }
QString GetLocalizedOrganizationName() { return TranslateProductContext(kOrganizationName); }

QString GetProductRegistryKey()
{
    return QStringLiteral("SOFTWARE\\") + GetOrganizationName() + QStringLiteral("\\") + GetProductName();
}

QString GetPlatformName() { return QStringLiteral("win64"); }

void SetProgramKind(ProgramKind kind) { g_programKind.store(kind); }
ProgramKind GetProgramKind() { return g_programKind.load(); }

} // namespace Zorpa
