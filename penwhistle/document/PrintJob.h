#pragma once

#include "penwhistle/document/modPrint.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;

namespace penwhistle {

// The page margins of a print job in twips.
struct PrintMargins
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The pages of a box printed onto a printer in steps of bounded time: first the text is copied and laid out for the
// printer's pages, as much of it a step as the step's time allows, then the pages are printed, one a step. The
// printer's job opens with the first page and ends with the last; a job cancelled, or dropped before its end, leaves
// nothing printed.
class PagePrinter final
{
public:
    PagePrinter(qel::RichTextBox &rtf, QPrinter &printer, const PrintMargins &margins);
    ~PagePrinter();
    PagePrinter(const PagePrinter &) = delete;
    PagePrinter &operator=(const PagePrinter &) = delete;

    // Copies on until the deadline has passed, or prints the next page; true once the job is over (printed, failed
    // or cancelled). A step with no time left still takes the job a little further.
    bool step(QDeadlineTimer deadline);
    PrintProgress progress() const { return m_progress; }
    // Ends the job where it stands: the printer's job is aborted, and a file printed into is removed.
    void cancel();
    // The pages printed (0 when the job was cancelled), or why it failed.
    qel::Result<int> outcome() const;

private:
    bool fail();
    bool printPage();

    QPointer<qel::RichTextBox> m_rtf;
    QPrinter &m_printer;
    QRectF m_drawing;
    QPainter m_painter;
    PrintProgress m_progress {true, 1, 0.0};
    int m_length = 0;
    int m_from = 0; // where the next page starts
    int m_pages = 0;
    bool m_over = false;
    bool m_failed = false;
};

// A print job run in steps from the event loop, with a progress window over the program that names the stage and
// the page and moves as the job goes on: the windows keep painting and answering between steps, and the progress
// window's Cancel (or Esc) ends the job with nothing printed. `ended` is told the outcome, once; the job and its
// window go afterwards.
class PrintJob final : public QObject
{
    Q_OBJECT

public:
    using Ended = std::function<void(const qel::Result<int> &pages)>;

    PrintJob(qel::RichTextBox &rtf, QPrinter &printer, const PrintMargins &margins, QWidget *owner, Ended ended);
    ~PrintJob() override;

    // The job under way whose progress window is shown over the given window, if any.
    static PrintJob *runningOver(QWidget *owner);
    QDialog *progressWindow() const { return m_window; }

private:
    void step();
    void showProgress();
    void end();

    PagePrinter m_pages;
    Ended m_ended;
    QPointer<QDialog> m_window;
    QLabel *m_label = nullptr;
    QProgressBar *m_bar = nullptr;
    QTimer m_steps;
};

} // namespace penwhistle
