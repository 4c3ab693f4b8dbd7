/*
 * Works out page layouts and text areas in twips and prints a rich text box. MatchPrinter only
 * aims the box's layout at the printer. printPages prints within the call in PrintStepMs slices
 * and asks the steps callback between them. PrintRTF shows the dialog and leaves the printing to a
 * PrintJob that runs after the call returns, and it gives the printer its own layout back
 * afterwards.
 */
#include "penwhistle/document/modPrint.h"

#include "penwhistle/core/modMain.h"
#include "penwhistle/document/PrintJob.h"
#include "platform/core/Twips.h"
#include "platform/core/VbRound.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/shell/PrinterService.h"

#include <QPrinter>

namespace penwhistle {

namespace {

constexpr int MinimumTextTwips = qel::TwipsPerInch;
constexpr double TwipsPerMillimetre = qel::TwipsPerInch / 25.4;

// A page of the given size in twips, as turned: the paper (found among the standard ones where it is one of them)
// with its orientation.
QPageLayout paperLayout(QSize paperTwips)
{
    // Equal sides count as portrait. Example: paper 11 inches wide and 8.5 inches high becomes an
    // 8.5 x 11 inch page size turned to landscape.
    const bool landscape = paperTwips.width() > paperTwips.height();
    const QSizeF portrait(std::min(paperTwips.width(), paperTwips.height()) / double(qel::TwipsPerInch),
        std::max(paperTwips.width(), paperTwips.height()) / double(qel::TwipsPerInch));
    return QPageLayout(
        QPageSize(portrait, QPageSize::Inch), landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

} // namespace

QSize printerPaperTwips(const QPrinter &printer)
{
    const QRectF millimetres = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    return QSize(qel::vbRound(millimetres.width() * TwipsPerMillimetre),
        qel::vbRound(millimetres.height() * TwipsPerMillimetre));
}

PrintArea printAreaFor(int pageWidth, int pageHeight, int left, int right, int top, int bottom)
{
    // Example: an 8.5 x 11 inch page with one-inch margins leaves 6.5 x 9 inches. Margins that
    // meet or pass the page give the one-inch floor, never a negative size.
    return PrintArea {
        std::max(pageWidth - right - left, MinimumTextTwips), std::max(pageHeight - bottom - top, MinimumTextTwips)};
}

QRectF printTextRect(const QSize &paperTwips, int left, int top, int right, int bottom)
{
    const PrintArea area = printAreaFor(paperTwips.width(), paperTwips.height(), left, right, top, bottom);
    // the text box wraps at whole pixels; the page must not be a fraction of a pixel wider or narrower
    const int wrapWidth = std::max(qel::vbRound(double(area.textWidth) / qel::TwipsPerPixel), 1) * qel::TwipsPerPixel;
    return QRectF(left, top, wrapWidth, area.textHeight);
}

qel::Status MatchPrinter(modMain &core, qel::RichTextBox &rtf, int left, int right, int top, int bottom,
    std::int32_t &textWidth, std::int32_t &textHeight, QSize paperTwips)
{
    if (!core.services().printer)
        return qel::makeError(qel::ErrorNumber::PrinterError);
    core.setSplashText(QStringLiteral("Getting printer information..."));
    // An empty paperTwips means the document has no paper of its own, so the printer's page size
    // is used instead.
    const QSize page = paperTwips.isEmpty() ? core.services().printer->pageSizeTwips() : paperTwips;
    const PrintArea area = printAreaFor(page.width(), page.height(), left, right, top, bottom);
    textWidth = area.textWidth;
    textHeight = area.textHeight;
    rtf.setTargetDevice(qel::TargetDevice::Printer, textWidth);
    core.WriteLog(QStringLiteral("Matchprinter (%1,%2,%3,%4)").arg(left).arg(right).arg(top).arg(bottom));
    return std::nullopt;
}

qel::Result<int> printPages(
    qel::RichTextBox &rtf, QPrinter &printer, int left, int top, int right, int bottom, const PrintSteps &steps)
{
    PagePrinter job(rtf, printer, PrintMargins {left, top, right, bottom});
    // step returns true once the job is finished, and each call works to a deadline of
    // PrintStepMs. A steps callback that returns false cancels the job and ends the loop.
    while (!job.step(QDeadlineTimer(PrintStepMs))) {
        if (steps && !steps(job.progress())) {
            job.cancel();
            break;
        }
    }
    return job.outcome();
}

qel::Status PrintRTF(modMain &core, qel::RichTextBox &rtf, int left, int top, int right, int bottom, QWidget *owner,
    QSize paperTwips, PrintEnded ended)
{
    if (!core.services().printer || !core.services().printDialog)
        return qel::makeError(qel::ErrorNumber::PrinterError);
    // one job at a time: its progress window keeps the program's commands away until it ends
    if (PrintJob::runningOver(owner))
        return std::nullopt;
    QPrinter *printer = core.services().printer->printer();
    const QPageLayout printersOwn = printer->pageLayout();
    if (!paperTwips.isEmpty())
        printer->setPageLayout(paperLayout(paperTwips));
    const QPageLayout offered = printer->pageLayout();
    // Restores the printer's own layout only while the printer still holds the layout that was
    // offered, so paper picked in the dialog stays on the printer.
    const auto giveBack = [printer, printersOwn, offered] {
        if (printer->pageLayout().isEquivalentTo(offered))
            printer->setPageLayout(printersOwn);
    };
    if (!core.services().printDialog->run(*printer, owner)) {
        giveBack();
        return std::nullopt;
    }
    // The job is not kept here. Its end callback gives the printer's layout back before it tells
    // ended the page count.
    new PrintJob(rtf, *printer, PrintMargins {left, top, right, bottom}, owner,
        [giveBack, ended = std::move(ended)](const qel::Result<int> &pages) {
            giveBack();
            if (ended)
                ended(pages);
        });
    return std::nullopt;
}

} // namespace penwhistle
