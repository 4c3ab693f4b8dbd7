#include "penwhistle/document/modPrint.h"

#include "penwhistle/core/modMain.h"
#include "platform/core/Twips.h"
#include "platform/core/VbRound.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/shell/PrinterService.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QScopeGuard>

namespace penwhistle {

namespace {

constexpr int MinimumTextTwips = qel::TwipsPerInch;
// A print job's step between two looks at its window: the copy of a long text is made in steps of this length.
constexpr int PrintStepMs = 15;
constexpr int ProgressSteps = 1000;
constexpr double TwipsPerMillimetre = qel::TwipsPerInch / 25.4;

QSize paperTwips(const QPrinter &printer)
{
    const QRectF millimetres = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    return QSize(qel::vbRound(millimetres.width() * TwipsPerMillimetre),
        qel::vbRound(millimetres.height() * TwipsPerMillimetre));
}

// A page of the given size in twips, as turned: the paper (found among the standard ones where it is one of them)
// with its orientation.
QPageLayout paperLayout(QSize paperTwips)
{
    const bool landscape = paperTwips.width() > paperTwips.height();
    const QSizeF portrait(std::min(paperTwips.width(), paperTwips.height()) / double(qel::TwipsPerInch),
        std::max(paperTwips.width(), paperTwips.height()) / double(qel::TwipsPerInch));
    return QPageLayout(
        QPageSize(portrait, QPageSize::Inch), landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

} // namespace

PrintArea printAreaFor(int pageWidth, int pageHeight, int left, int right, int top, int bottom)
{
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
    // the page origin is the paper's corner, so the margins are measured from the paper's edges
    printer.setFullPage(true);
    const QRectF drawing = printTextRect(paperTwips(printer), left, top, right, bottom);
    // the pages are laid out on a copy of the text, dropped when the job ends
    const auto copyDropped = qScopeGuard([&rtf] { rtf.endFormatRange(); });
    double share = 0;
    while (!rtf.prepareFormatRange(drawing.width(), QDeadlineTimer(PrintStepMs), &share)) {
        if (steps && !steps(PrintProgress {true, 1, share}))
            return 0;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return qel::makeError(qel::ErrorNumber::PrinterError);
    const int length = rtf.textLength(false);
    int pages = 1;
    int from = 0;
    for (;;) {
        if (steps && !steps(PrintProgress {false, pages, length > 0 ? double(from) / length : 0.0})) {
            printer.abort();
            painter.end();
            // a job cancelled into a file leaves no part of the document behind
            if (!printer.outputFileName().isEmpty())
                QFile::remove(printer.outputFileName());
            return 0;
        }
        const int next = rtf.formatRange(&painter, drawing, from, true);
        // a page that takes nothing (an object taller than the page) would never end the job
        if (next >= length || next <= from)
            break;
        from = next;
        if (!printer.newPage()) {
            painter.end();
            return qel::makeError(qel::ErrorNumber::PrinterError);
        }
        ++pages;
    }
    if (!painter.end())
        return qel::makeError(qel::ErrorNumber::PrinterError);
    return pages;
}

qel::Status PrintRTF(
    modMain &core, qel::RichTextBox &rtf, int left, int top, int right, int bottom, QWidget *owner, QSize paperTwips)
{
    if (!core.services().printer || !core.services().printDialog)
        return qel::makeError(qel::ErrorNumber::PrinterError);
    QPrinter *printer = core.services().printer->printer();
    const QPageLayout printersOwn = printer->pageLayout();
    if (!paperTwips.isEmpty())
        printer->setPageLayout(paperLayout(paperTwips));
    const QPageLayout offered = printer->pageLayout();
    const auto givenBack = qScopeGuard([&] {
        if (printer->pageLayout().isEquivalentTo(offered))
            printer->setPageLayout(printersOwn);
    });
    if (!core.services().printDialog->run(*printer, owner))
        return std::nullopt;
    QProgressDialog progress(owner);
    progress.setWindowTitle(QStringLiteral("Print"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    progress.setRange(0, ProgressSteps);
    const auto going = [&progress](const PrintProgress &where) {
        progress.setLabelText(where.preparing ? QStringLiteral("Preparing the pages...")
                                              : QStringLiteral("Printing page %1...").arg(where.page));
        progress.setValue(int(where.share * ProgressSteps));
        // the windows paint, and the progress window's Cancel and Esc are heard, between steps (a modal progress
        // window looks at its events only where its value changes)
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    };
    const auto pages = printPages(rtf, *printer, left, top, right, bottom, going);
    if (!pages)
        return pages.error();
    return std::nullopt;
}

} // namespace penwhistle
