/*
 * Answers printer lookups from one process-wide pointer, falling back to Qt's own printer queries
 * while it is null.
 */
#include "print/PrinterDirectory.h"

namespace Zorpa {

namespace {

class SystemPrinters : public PrinterDirectory
{
public:
    QList<QPrinterInfo> AvailablePrinters() const override { return QPrinterInfo::availablePrinters(); }
    QPrinterInfo DefaultPrinter() const override { return QPrinterInfo::defaultPrinter(); }
};

// Not owned, so the object must stay alive until another directory or null is installed.
const PrinterDirectory* g_installed = nullptr;

} // namespace

PrinterDirectory::~PrinterDirectory() = default;

const PrinterDirectory& PrinterDirectory::Current()
{
    static const SystemPrinters system;
    return g_installed ? *g_installed : system;
}

void PrinterDirectory::Install(const PrinterDirectory* directory) { g_installed = directory; }

} // namespace Zorpa
