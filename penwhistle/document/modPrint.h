#pragma once

#include "platform/core/VbError.h"

#include <QRectF>
#include <QSize>
#include <cstdint>
#include <functional>

class QPrinter;
class QWidget;

namespace qel {
class RichTextBox;
}

namespace penwhistle {

class modMain;

// The text area of a page in twips: the page less the margins, at least an inch each way so that margins wider
// than the page still leave a line to wrap at.
struct PrintArea
{
    std::int32_t textWidth = 0;
    std::int32_t textHeight = 0;

    bool operator==(const PrintArea &) const = default;
};
PrintArea printAreaFor(int pageWidth, int pageHeight, int left, int right, int top, int bottom);

// Where the text goes on a page, in twips from the paper's corner: inside the margins, and exactly as wide as
// Print View wraps the text (a whole number of screen pixels), so that lines break on paper where they break on
// the screen.
QRectF printTextRect(const QSize &paperTwips, int left, int top, int right, int bottom);

// Makes the current printer the layout target of the box: the text wraps at the page width less the margins.
// textWidth and textHeight receive the text area in twips. Note the order of the margins: left, right, top,
// bottom. The page is the document's paper where it has one (paperTwips, as turned), else the printer's.
qel::Status MatchPrinter(modMain &core, qel::RichTextBox &rtf, int left, int right, int top, int bottom,
    std::int32_t &textWidth, std::int32_t &textHeight, QSize paperTwips = {});

// A print job's step between two looks at its windows, in milliseconds.
constexpr int PrintStepMs = 15;

// The printer's paper in twips, as turned.
QSize printerPaperTwips(const QPrinter &printer);

// Where a print job stands, told between its steps: the text is first copied for the printer's pages, then printed
// page by page.
struct PrintProgress
{
    bool preparing = false; // still copying the text
    int page = 0;           // the page printed next
    double share = 0;       // of the copy or of the text printed, from 0 to 1
};
// Told where the job stands between steps; returns false to cancel it.
using PrintSteps = std::function<bool(const PrintProgress &)>;

// Prints pages of the box onto the printer, whose job this call opens and ends: the text laid out at the printer's
// text width, page by page inside the margins. Returns the number of pages; 0 when `steps` cancelled the job, which
// is then aborted.
qel::Result<int> printPages(qel::RichTextBox &rtf, QPrinter &printer, int left, int top, int right, int bottom,
    const PrintSteps &steps = {});

// What became of a print job: the pages printed (0 when it was cancelled while it ran), or why it failed.
using PrintEnded = std::function<void(const qel::Result<int> &pages)>;

// Shows the print dialog for the current printer and, unless it is cancelled, prints the whole document inside
// the margins (order: left, top, right, bottom) in steps from the event loop, after this call has returned: a
// progress window over `owner` shows how far the job has come, the windows keep painting, and its Cancel (or Esc)
// ends the job with nothing printed. `ended` is told the outcome of a job that started; a cancelled dialog is no
// failure and starts none, and a failure before the job starts is returned. The print dialog starts from the document's
// paper where it has one (paperTwips, as turned); the printer is given its own paper back after the job unless the
// dialog chose another.
qel::Status PrintRTF(modMain &core, qel::RichTextBox &rtf, int left, int top, int right, int bottom, QWidget *owner,
    QSize paperTwips, PrintEnded ended);

} // namespace penwhistle
