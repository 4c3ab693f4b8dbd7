#pragma once

#include <QString>
#include <optional>

namespace qel {

// What the programs know of the default printer.
struct PrinterFacts
{
    QString name;
    QString port; // the device URI where the print system gives one, else empty
    bool isRemote = false;

    bool operator==(const PrinterFacts &) const = default;
};

// The default printer; nothing when no printer is installed.
class PrinterService
{
public:
    virtual ~PrinterService() = default;
    virtual std::optional<PrinterFacts> defaultPrinter() const = 0;
};

// The print system's default printer.
class QtPrinterService final : public PrinterService
{
public:
    std::optional<PrinterFacts> defaultPrinter() const override;
};

} // namespace qel
