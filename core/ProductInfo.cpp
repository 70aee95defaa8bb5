#include "core/ProductInfo.h"

#include <QCoreApplication>
#include <QSysInfo>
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

QString GetPlatformName()
{
    // The system the program was built for and its word size, as the news
    // feed's requests name it ("win64" on 64-bit Windows).
#if defined(Q_OS_WIN)
    const QString system = QStringLiteral("win");
#elif defined(Q_OS_MACOS)
    const QString system = QStringLiteral("mac");
#elif defined(Q_OS_LINUX)
    const QString system = QStringLiteral("linux");
#else
    const QString system = QSysInfo::kernelType();
#endif
    return system + QString::number(int(QSysInfo::WordSize));
}

void SetProgramKind(ProgramKind kind) { g_programKind.store(kind); }
ProgramKind GetProgramKind() { return g_programKind.load(); }

} // namespace Zorpa
