#include "platform/shell/PaperCatalogue.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

namespace qel {

namespace {

struct PaperSize
{
    double width;
    double height;
    QPageSize::Unit unit;
};

constexpr QPageSize::Unit In = QPageSize::Inch;
constexpr QPageSize::Unit Mm = QPageSize::Millimeter;

// indexed by code - 1
constexpr PaperSize Papers[] = {
    {8.5, 11, In}, // 1 Letter
    {8.5, 11, In}, // 2 Letter Small
    {11, 17, In}, // 3 Tabloid
    {17, 11, In}, // 4 Ledger
    {8.5, 14, In}, // 5 Legal
    {5.5, 8.5, In}, // 6 Statement
    {7.25, 10.5, In}, // 7 Executive
    {297, 420, Mm}, // 8 A3
    {210, 297, Mm}, // 9 A4
    {210, 297, Mm}, // 10 A4 Small
    {148, 210, Mm}, // 11 A5
    {250, 354, Mm}, // 12 B4
    {182, 257, Mm}, // 13 B5
    {8.5, 13, In}, // 14 Folio
    {215, 275, Mm}, // 15 Quarto
    {10, 14, In}, // 16
    {11, 17, In}, // 17
    {8.5, 11, In}, // 18 Note
    {3.875, 8.875, In}, // 19 Envelope #9
    {4.125, 9.5, In}, // 20 Envelope #10
    {4.5, 10.375, In}, // 21 Envelope #11
    {4.75, 11, In}, // 22 Envelope #12
    {5, 11.5, In}, // 23 Envelope #14
    {17, 22, In}, // 24 C size sheet
    {22, 34, In}, // 25 D size sheet
    {34, 44, In}, // 26 E size sheet
    {110, 220, Mm}, // 27 Envelope DL
    {162, 229, Mm}, // 28 Envelope C5
    {324, 458, Mm}, // 29 Envelope C3
    {229, 324, Mm}, // 30 Envelope C4
    {114, 162, Mm}, // 31 Envelope C6
    {114, 229, Mm}, // 32 Envelope C65
    {250, 353, Mm}, // 33 Envelope B4
    {176, 250, Mm}, // 34 Envelope B5
    {176, 125, Mm}, // 35 Envelope B6
    {110, 230, Mm}, // 36 Envelope
    {3.875, 7.5, In}, // 37 Envelope Monarch
    {3.625, 6.5, In}, // 38 Envelope 6 3/4
    {14.875, 11, In}, // 39 U.S. Standard Fanfold
    {8.5, 12, In}, // 40 German Standard Fanfold
    {8.5, 13, In}, // 41 German Legal Fanfold
};

// sizes closer than this (in points, about a millimetre) are the same paper
constexpr double SamePaperPoints = 3;

bool samePaper(const QPageSize &a, const QPageSize &b)
{
    const QSizeF x = a.size(QPageSize::Point);
    const QSizeF y = b.size(QPageSize::Point);
    const auto near = [](double p, double q) { return std::abs(p - q) <= SamePaperPoints; };
    return (near(x.width(), y.width()) && near(x.height(), y.height()))
        || (near(x.width(), y.height()) && near(x.height(), y.width()));
}

} // namespace

std::optional<QPageSize> pageSizeOfPaperCode(int code)
{
    if (code < PaperCode::First || code > PaperCode::Last)
        return std::nullopt;
    const PaperSize &paper = Papers[code - 1];
    return QPageSize(QSizeF(paper.width, paper.height), paper.unit, QString(), QPageSize::ExactMatch);
}

int paperCodeOf(const QPageSize &size)
{
    for (int code = PaperCode::First; code <= PaperCode::Last; ++code) {
        if (samePaper(*pageSizeOfPaperCode(code), size))
            return code;
    }
    return 0;
}

bool printerAcceptsPaper(const QPrinter &printer, const QPageSize &size)
{
    if (printer.outputFormat() == QPrinter::PdfFormat || printer.printerName().isEmpty())
        return true;
    const QList<QPageSize> listed = QPrinterInfo(printer).supportedPageSizes();
    if (listed.isEmpty())
        return true;
    return std::any_of(
        listed.cbegin(), listed.cend(), [&size](const QPageSize &page) { return samePaper(page, size); });
}

} // namespace qel
