#pragma once

#include <QLocale>
#include <QPageSize>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace qel {

// What the programs know of the default printer.
struct PrinterFacts
{
    QString name;
    QString port; // the device URI where the print system gives one, else empty
    bool isRemote = false;

    bool operator==(const PrinterFacts &) const = default;
};

// The paper of the stand-in printer used when no printer is installed: Letter where the locale measures in
// inches (US), A4 elsewhere.
QPageSize::PageSizeId fallbackPaperFor(const QLocale &locale);

// The default printer and the program's one current printer. When no printer is installed the current printer
// is a PDF printer, so page layout and printing to a file work everywhere.
class PrinterService
{
public:
    PrinterService();
    virtual ~PrinterService();

    // The default printer; nothing when no printer is installed.
    virtual std::optional<PrinterFacts> defaultPrinter() const = 0;

    // Whether the print system has any printer at all.
    virtual bool hasPrinter() const;
    // The current printer, made on first use: the default printer, else the PDF stand-in.
    QPrinter *printer();
    QString deviceName();
    // The full page in twips, in the current orientation.
    QSize pageSizeTwips();
    // 1 portrait, 2 landscape.
    int orientation();
    void setOrientation(int orientation);

protected:
    // Makes the current printer; the locale chooses the stand-in's paper.
    virtual std::unique_ptr<QPrinter> makePrinter(const QLocale &locale) const;

private:
    std::unique_ptr<QPrinter> m_printer;
};

// The print system's default printer.
class QtPrinterService final : public PrinterService
{
public:
    std::optional<PrinterFacts> defaultPrinter() const override;
};

// The print dialog over the current printer: true when the user chose to print (the choices are written into the
// printer), false when cancelled. Page ranges and selection are not offered: the whole document prints.
class PrintDialogService
{
public:
    virtual ~PrintDialogService() = default;
    virtual bool run(QPrinter &printer, QWidget *owner) = 0;
};

// The desktop's print dialog.
class QtPrintDialogService final : public PrintDialogService
{
public:
    bool run(QPrinter &printer, QWidget *owner) override;
};

} // namespace qel
