/*
 * Creates the program's one current printer on first use and reports its name, full page size in
 * twips and orientation; it also wraps the print system's default printer and the desktop print
 * dialog. Every accessor goes through printer(), so whichever of them runs first decides the
 * printer, through the virtual makePrinter. That printer is the default printer when the print
 * system lists any; otherwise it is a PDF printer with the locale's paper in portrait. The printer
 * lives as long as the service.
 */
#include "platform/shell/PrinterService.h"

#include "platform/core/VbRound.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace qel {

namespace {

// There are 1440 twips to the inch and 25.4 mm to the inch, so about 56.69 twips per millimetre.
// For example, a 210 mm width becomes 11905.5, which rounds to 11906.
constexpr double TwipsPerMillimetre = 1440.0 / 25.4;
constexpr int Portrait = 1;
constexpr int Landscape = 2;

} // namespace

QPageSize::PageSizeId fallbackPaperFor(const QLocale &locale)
{
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
}

PrinterService::PrinterService() = default;
PrinterService::~PrinterService() = default;

bool PrinterService::hasPrinter() const
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

std::unique_ptr<QPrinter> PrinterService::makePrinter(const QLocale &locale) const
{
    if (hasPrinter()) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (!info.isNull())
            return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
    pdf->setOutputFormat(QPrinter::PdfFormat);
    pdf->setPageSize(QPageSize(fallbackPaperFor(locale)));
    pdf->setPageOrientation(QPageLayout::Portrait);
    return pdf;
}

QPrinter *PrinterService::printer()
{
    if (!m_printer)
        m_printer = makePrinter(QLocale());
    return m_printer.get();
}

QString PrinterService::deviceName()
{
    return printer()->printerName();
}

QSize PrinterService::pageSizeTwips()
{
    // The full rect already follows the layout's orientation, so width and height swap in
    // landscape.
    const QRectF millimetres = printer()->pageLayout().fullRect(QPageLayout::Millimeter);
    return QSize(vbRound(millimetres.width() * TwipsPerMillimetre), vbRound(millimetres.height() * TwipsPerMillimetre));
}

int PrinterService::orientation()
{
    return printer()->pageLayout().orientation() == QPageLayout::Landscape ? Landscape : Portrait;
}

void PrinterService::setOrientation(int orientation)
{
    // Any value other than 2, including 0 or a value out of range, sets portrait.
    printer()->setPageOrientation(orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

std::optional<PrinterFacts> QtPrinterService::defaultPrinter() const
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // A default printer without a name counts as no printer.
    if (info.isNull() || info.printerName().isEmpty())
        return std::nullopt;
    return PrinterFacts {info.printerName(), QString(), info.isRemote()};
}

bool QtPrintDialogService::run(QPrinter &printer, QWidget *owner)
{
    QPrintDialog dialog(&printer, owner);
    // With these three options off the dialog offers only the whole document.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace qel
