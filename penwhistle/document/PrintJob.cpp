#include "penwhistle/document/PrintJob.h"

#include "platform/richtext/RichTextBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace penwhistle {

namespace {

constexpr int ProgressSteps = 1000;
constexpr int ProgressWindowWidth = 360;

} // namespace

PagePrinter::PagePrinter(qel::RichTextBox &rtf, QPrinter &printer, const PrintMargins &margins)
    : m_rtf(&rtf)
    , m_printer(printer)
{
    // the page origin is the paper's corner, so the margins are measured from the paper's edges
    printer.setFullPage(true);
    m_drawing = printTextRect(printerPaperTwips(printer), margins.left, margins.top, margins.right, margins.bottom);
}

PagePrinter::~PagePrinter()
{
    cancel();
    // the copy of the text laid out for the pages goes with the job
    if (m_rtf)
        m_rtf->endFormatRange();
}

bool PagePrinter::fail()
{
    if (m_painter.isActive())
        m_painter.end();
    m_over = true;
    m_failed = true;
    return true;
}

bool PagePrinter::step(QDeadlineTimer deadline)
{
    if (m_over)
        return true;
    // the box went with its window
    if (!m_rtf) {
        cancel();
        return fail();
    }
    double share = 0;
    // the copy for the pages is made in steps until the deadline, and made again in steps should the text change
    // meanwhile; then a step prints one page, so that the progress names each page
    if (!m_rtf->prepareFormatRange(m_drawing.width(), deadline, &share)) {
        m_progress = PrintProgress {m_pages == 0, m_pages + 1, m_pages == 0 ? share : m_progress.share};
        return false;
    }
    if (m_progress.preparing) {
        m_progress = PrintProgress {false, 1, 0.0};
        return false;
    }
    if (!m_painter.isActive()) {
        if (!m_painter.begin(&m_printer))
            return fail();
        m_length = m_rtf->textLength(false);
    }
    if (printPage())
        return true;
    m_progress = PrintProgress {false, m_pages + 1, m_length > 0 ? double(m_from) / m_length : 0.0};
    return false;
}

bool PagePrinter::printPage()
{
    const int next = m_rtf->formatRange(&m_painter, m_drawing, m_from, true);
    ++m_pages;
    // a page that takes nothing (an object taller than the page) would never end the job
    if (next >= m_length || next <= m_from) {
        m_over = true;
        if (!m_painter.end())
            m_failed = true;
        return true;
    }
    m_from = next;
    if (!m_printer.newPage())
        return fail();
    return false;
}

void PagePrinter::cancel()
{
    if (m_over)
        return;
    m_over = true;
    m_pages = 0;
    if (!m_painter.isActive())
        return;
    m_printer.abort();
    m_painter.end();
    // a job cancelled into a file leaves no part of the document behind
    if (!m_printer.outputFileName().isEmpty())
        QFile::remove(m_printer.outputFileName());
}

qel::Result<int> PagePrinter::outcome() const
{
    if (m_failed)
        return qel::makeError(qel::ErrorNumber::PrinterError);
    return m_pages;
}

PrintJob::PrintJob(qel::RichTextBox &rtf, QPrinter &printer, const PrintMargins &margins, QWidget *owner, Ended ended)
    : QObject(owner)
    , m_pages(rtf, printer, margins)
    , m_ended(std::move(ended))
{
    // modal to the program: the document does not change under the job, and the rest of the program waits
    m_window = new QDialog(owner);
    m_window->setObjectName(QStringLiteral("PrintProgress"));
    m_window->setWindowTitle(QStringLiteral("Print"));
    m_window->setWindowModality(Qt::ApplicationModal);
    m_window->setMinimumWidth(ProgressWindowWidth);
    auto *layout = new QVBoxLayout(m_window);
    m_label = new QLabel(m_window);
    m_bar = new QProgressBar(m_window);
    m_bar->setRange(0, ProgressSteps);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, m_window);
    // Enter, pressed once too often in the print dialog, does not cancel the job
    buttons->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    layout->addWidget(buttons);
    // Cancel, Esc and the window's close button all end the job
    connect(buttons, &QDialogButtonBox::rejected, m_window, &QDialog::reject);
    connect(m_window, &QDialog::rejected, this, [this] {
        m_pages.cancel();
        end();
    });
    showProgress();
    m_window->show();
    m_steps.setInterval(0);
    connect(&m_steps, &QTimer::timeout, this, &PrintJob::step);
    m_steps.start();
}

PrintJob::~PrintJob()
{
    if (m_window)
        delete m_window.data();
}

PrintJob *PrintJob::runningOver(QWidget *owner)
{
    if (!owner)
        return nullptr;
    for (PrintJob *job : owner->findChildren<PrintJob *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (job->m_steps.isActive())
            return job;
    }
    return nullptr;
}

void PrintJob::step()
{
    // a step of bounded time, then the windows paint and the keyboard is heard before the next
    if (m_pages.step(QDeadlineTimer(PrintStepMs)))
        end();
    else
        showProgress();
}

void PrintJob::showProgress()
{
    const PrintProgress where = m_pages.progress();
    m_label->setText(where.preparing ? QStringLiteral("Preparing the pages...")
                                     : QStringLiteral("Printing page %1...").arg(where.page));
    m_bar->setValue(int(where.share * ProgressSteps));
}

void PrintJob::end()
{
    if (!m_steps.isActive())
        return;
    m_steps.stop();
    if (m_window) {
        const QSignalBlocker quiet(m_window.data());
        m_window->hide();
        m_window->deleteLater();
    }
    deleteLater();
    if (m_ended)
        std::exchange(m_ended, nullptr)(m_pages.outcome());
}

} // namespace penwhistle
