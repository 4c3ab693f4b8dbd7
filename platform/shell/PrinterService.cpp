#include "platform/shell/PrinterService.h"

#include <QPrinterInfo>

namespace qel {

std::optional<PrinterFacts> QtPrinterService::defaultPrinter() const
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || info.printerName().isEmpty())
        return std::nullopt;
    return PrinterFacts {info.printerName(), QString(), info.isRemote()};
}

} // namespace qel
