// Where the print panel finds printers: the system's (Qt's printer info over
// the platform's print system) unless another directory is installed, as
// tests do with an empty one.
#pragma once

#include <QList>
#include <QPrinterInfo>

namespace Zorpa {

class PrinterDirectory
{
public:
    virtual ~PrinterDirectory();
    virtual QList<QPrinterInfo> AvailablePrinters() const = 0;
    // A null printer info when there is no default printer.
    virtual QPrinterInfo DefaultPrinter() const = 0;

    // The installed directory (the system's when none was installed).
    static const PrinterDirectory& Current();
    // Installs a directory (not owned); null goes back to the system's.
    static void Install(const PrinterDirectory* directory);
};

// A directory without printers.
class NoPrinters : public PrinterDirectory
{
public:
    QList<QPrinterInfo> AvailablePrinters() const override { return {}; }
    QPrinterInfo DefaultPrinter() const override { return QPrinterInfo(); }
};

} // namespace Zorpa
