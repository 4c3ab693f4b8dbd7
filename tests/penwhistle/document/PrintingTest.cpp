// File > Print: the print dialog through a scripted runner, the pages written to a PDF file.
#include "penwhistle/document/PrintJob.h"
#include "penwhistle/document/modPrint.h"
#include "platform/core/Twips.h"
#include "tests/penwhistle/DocumentFixture.h"
#include "tests/penwhistle/PdfPages.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <functional>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;
using penwhistle::fakes::pdfPages;

class PrintingTest : public DocumentFixture
{
protected:
    // File > Print as a user gives it, and the event loop run until what it started has ended.
    void printAndWait()
    {
        frame->commands().files.mnuFilePrint_Click();
        waitForPrint();
    }

    // The event loop run until the wait for the document to be whole, the dialog and the job have ended.
    void waitForPrint()
    {
        while (PrintJob::runningOver(frame)
            || (active() && (!active()->rtfText->isSettled() || !active()->waitingForWhole().isEmpty())))
            QCoreApplication::processEvents();
    }

    // The progress window of the job under way, if any.
    QDialog *progressWindow() const
    {
        const PrintJob *job = PrintJob::runningOver(frame);
        return job ? job->progressWindow() : nullptr;
    }
};

namespace {

// A printed word and its box on its page, in points, as poppler's pdftotext reads them from the PDF.
struct PrintedWord
{
    QString text;
    QRectF box;
    int page = 0;
};

QString pdftotext(const QStringList &arguments)
{
    QProcess run;
    run.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), arguments);
    return run.waitForFinished(30000) ? QString::fromUtf8(run.readAllStandardOutput()) : QString();
}

QList<PrintedWord> printedWords(const QString &pdf)
{
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PrintedWord> words;
    int page = 0;
    auto matches = tag.globalMatch(pdftotext({QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.captured(5).isNull() && match.captured(1).isNull()) {
            ++page;
            continue;
        }
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        words.append({match.captured(5), QRectF(topLeft, bottomRight), page});
    }
    return words;
}

} // namespace

// A document with a heading, numbered and bulleted lists on two levels, a table with a bulleted cell, a tab stop in
// an indented paragraph and 150 lines, printed to a PDF: each label is printed at its line's size and height, before
// its text, and each line's text stands in the file once.
TEST_F(PrintingTest, ListLabelsPrintBesideTheirTextAtItsSizeAndEachLineOnce)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_NE(openFixture(QStringLiteral("print-lists-table-tabs.rtf")), nullptr);
    printDialog.outputFile = path(QStringLiteral("lists.pdf"));
    printAndWait();
    const QList<PrintedWord> words = printedWords(path(QStringLiteral("lists.pdf")));
    ASSERT_FALSE(words.isEmpty());

    const QStringList labels = {QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("\u2022")};
    QStringList found;
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        const PrintedWord &label = words[i];
        if (!labels.contains(label.text))
            continue;
        found << label.text;
        const PrintedWord &text = words[i + 1];
        SCOPED_TRACE(qPrintable(label.text + u' ' + text.text));
        EXPECT_EQ(label.page, text.page);
        EXPECT_NEAR(label.box.top(), text.box.top(), 1.0);
        EXPECT_LE(label.box.height(), text.box.height() * 1.1);
        EXPECT_LT(label.box.right(), text.box.left());
    }
    // the numbers, the bullets of both levels and the cell's bullet
    EXPECT_EQ(found.size(), 5) << qPrintable(found.join(u' '));

    const QString text = pdftotext({path(QStringLiteral("lists.pdf")), QStringLiteral("-")});
    for (int i = 1; i <= 150; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text.count(QStringLiteral("Line number %1 of").arg(i)), 1);
    }
}

TEST_F(PrintingTest, PdfHasOnePagePerPageOfText)
{
    struct Case
    {
        const char *name;
        const char *fixtureFile; // nullptr: the new, empty document
        int pages;
    };
    const Case cases[] = {
        {"empty document", nullptr, 1},
        {"three-page document", "three-pages.rtf", 3},
        {"three short pages split by page breaks", "two-page-breaks.rtf", 3},
    };
    ASSERT_NE(start(), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fixtureFile) {
            fileDialogs.answer = {fixture(QString::fromLatin1(c.fixtureFile))};
            frame->commands().files.mnuFileOpen_Click();
        }
        const QString pdf = QString::fromLatin1(c.name) + QStringLiteral(".pdf");
        printDialog.outputFile = path(pdf);
        const int runs = printDialog.runs;
        printAndWait();
        EXPECT_EQ(printDialog.runs, runs + 1);
        const auto pages = pdfPages(readFile(pdf));
        EXPECT_EQ(pages.objects, c.pages);
        EXPECT_EQ(pages.treeCount, c.pages);
        EXPECT_TRUE(presenter.shown.empty());
    }
}

// A page break at the start of a table (\page before the table's first row, or \pagebb in its first cell, which the
// cells after it in the row keep) prints the whole table from the top of the second page.
TEST_F(PrintingTest, APageBreakAtTheStartOfATablePrintsTheTableOnTheNextPage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_NE(start(), nullptr);
    for (const char *name : {"page-break-before-table.rtf", "page-break-in-first-cell.rtf"}) {
        SCOPED_TRACE(name);
        fileDialogs.answer = {fixture(QString::fromLatin1(name))};
        frame->commands().files.mnuFileOpen_Click();
        const QString pdf = QString::fromLatin1(name) + QStringLiteral(".pdf");
        printDialog.outputFile = path(pdf);
        printAndWait();
        EXPECT_EQ(pdfPages(readFile(pdf)).objects, 2);
        const QList<PrintedWord> words = printedWords(path(pdf));
        const auto word = [&](const QString &text) {
            const auto found
                = std::find_if(words.cbegin(), words.cend(), [&](const PrintedWord &w) { return w.text == text; });
            return found == words.cend() ? PrintedWord {} : *found;
        };
        const PrintedWord first = word(QStringLiteral("alone."));
        EXPECT_EQ(first.page, 1);
        for (const char *inTable : {"starts", "cell.", "row.", "Last", "After"}) {
            SCOPED_TRACE(inTable);
            EXPECT_EQ(word(QString::fromLatin1(inTable)).page, 2);
        }
        EXPECT_NEAR(word(QStringLiteral("starts")).box.top(), first.box.top(), 2) << "the table tops the page";
    }
}

TEST_F(PrintingTest, PagesBreakWhereThePrintedTextAreaEnds)
{
    ASSERT_NE(start(), nullptr);
    fileDialogs.answer = {fixture(QStringLiteral("three-pages.rtf"))};
    frame->commands().files.mnuFileOpen_Click();
    frmDocument *document = active();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(path(QStringLiteral("direct.pdf")));
    const auto pages = printPages(*document->rtfText, printer, 1440, 1440, 1440, 1440);
    ASSERT_TRUE(pages.ok());
    EXPECT_EQ(*pages, 3);
    // each page holds as many whole lines as fit the page less the margins
    const QRectF page = printTextRect(QSize(11906, 16838), 1440, 1440, 1440, 1440);
    const qel::RichTextBox &box = *document->rtfText;
    const QTextDocument &text = *box.document();
    const double lineHeight = text.begin().layout()->lineAt(0).height();
    const int linesPerPage = int(page.height() / qel::TwipsPerPixel / lineHeight);
    ASSERT_GT(linesPerPage, 40); // the fixture's 120 one-line paragraphs make 3 pages
    ASSERT_LT(linesPerPage, 60);
    int from = 0;
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        const int next = box.formatRange(nullptr, page, from, false);
        const QTextBlock pageEnd = text.findBlockByNumber(number * linesPerPage);
        EXPECT_EQ(next, pageEnd.isValid() ? pageEnd.position() : box.textLength(false));
        from = next;
    }
    EXPECT_EQ(from, box.textLength(false));
}

TEST_F(PrintingTest, PaperLinesAreExactlyAsWideAsPrintViewLines)
{
    struct Case
    {
        const char *name;
        QSize paper;
        int left, top, right, bottom;
    };
    const Case cases[] = {
        {"A4, inch margins", {11906, 16838}, 1440, 1440, 1440, 1440}, // 9026 twips: 601.7 pixels
        {"Letter, odd margins", {12240, 15840}, 1001, 777, 1234, 900},
        {"margins wider than the page", {11906, 16838}, 7000, 1440, 7000, 1440},
    };
    ASSERT_NE(start(), nullptr);
    qel::RichTextBox &box = *active()->rtfText;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        core->services().printer->printer()->setPageSize(QPageSize(QSizeF(c.paper) / 20.0, QPageSize::Point));
        std::int32_t textWidth = 0;
        std::int32_t textHeight = 0;
        ASSERT_FALSE(MatchPrinter(*core, box, c.left, c.right, c.top, c.bottom, textWidth, textHeight));
        const QRectF page = printTextRect(c.paper, c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(page.width(), box.lineWrapColumnOrWidth() * 15.0);
        EXPECT_NEAR(page.width(), textWidth, 7.5);
        EXPECT_EQ(page.topLeft(), QPointF(c.left, c.top));
        EXPECT_EQ(page.height(), textHeight);
    }
}

// A table of contents written for Letter paper, its page numbers at a right stop 6.53 inches from the margin, opened
// with an A4 printer: Print View and the printed page are the file's Letter, so each number stays on its entry's line
// and ends at the stop; the printer has its own paper back after the job.
TEST_F(PrintingTest, TheFilesPaperIsThePrintViewsAndThePrintedPages)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_NE(start(), nullptr);
    QPrinter &printer = *core->services().printer->printer();
    printer.setPageSize(QPageSize(QPageSize::A4));
    fileDialogs.answer = {fixture(QStringLiteral("toc-letter-paper-on-a4-printer.rtf"))};
    frame->commands().files.mnuFileOpen_Click();
    frmDocument *document = active();
    ASSERT_FALSE(document->setViewMode(ViewMode::PrintView));
    EXPECT_EQ(document->paperTwips(), QSize(12240, 15840));
    const qel::RichTextBox &box = *document->rtfText;
    EXPECT_NEAR(box.lineWrapColumnOrWidth() * 15.0, 12240 - 2 * 1411, 7.5);
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        SCOPED_TRACE(block.text().toStdString());
        EXPECT_EQ(block.layout()->lineCount(), 1);
    }

    printDialog.outputFile = path(QStringLiteral("contents.pdf"));
    printAndWait();
    const QString boxes
        = pdftotext({QStringLiteral("-bbox"), path(QStringLiteral("contents.pdf")), QStringLiteral("-")});
    EXPECT_TRUE(boxes.contains(QStringLiteral("<page width=\"612.000000\" height=\"792.000000\">"))) << "Letter";
    const QList<PrintedWord> words = printedWords(path(QStringLiteral("contents.pdf")));
    const QStringList entries = {QStringLiteral("Introduction"), QStringLiteral("directions"), QStringLiteral("game")};
    for (int number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        const auto find = [&words](const QString &text) {
            const auto found
                = std::find_if(words.begin(), words.end(), [&](const PrintedWord &w) { return w.text == text; });
            return found == words.end() ? PrintedWord() : *found;
        };
        const PrintedWord page = find(QString::number(number));
        const PrintedWord entry = find(entries[number - 1]);
        ASSERT_FALSE(page.text.isEmpty());
        EXPECT_NEAR(page.box.top(), entry.box.top(), 1.0) << "on the entry's line";
        EXPECT_NEAR(page.box.right(), (1411 + 9403) / 20.0, 2.0) << "ending at the stop";
    }
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
}

TEST_F(PrintingTest, CancelledDialogPrintsNothingAndSaysNothing)
{
    ASSERT_NE(start(), nullptr);
    fileDialogs.answer = {fixture(QStringLiteral("three-pages.rtf"))};
    frame->commands().files.mnuFileOpen_Click();
    printDialog.accept = false;
    printDialog.outputFile = path(QStringLiteral("cancelled.pdf"));
    printAndWait();
    EXPECT_EQ(printDialog.runs, 1);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("cancelled.pdf"))));
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_FALSE(active()->bChanged());
}

TEST_F(PrintingTest, FailedPrintIsReportedAsAPrintingError)
{
    core->prefs().set(QStringLiteral("DebugErrorTrap"), QStringLiteral("0"));
    ASSERT_NE(start(), nullptr);
    type(active()->rtfText, QStringLiteral("words"));
    // the PDF cannot be written into a folder that does not exist
    printDialog.outputFile = path(QStringLiteral("no-such-folder/out.pdf"));
    printAndWait();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("Error 482 occured while printing."));
    EXPECT_EQ(presenter.shown[0].info, QStringLiteral("Description: Printer error"));
}

TEST_F(PrintingTest, PaperChosenInTheDialogStaysForLaterPrintViews)
{
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(active()->textWidthTwips(), 11906 - 2880); // A4
    printDialog.outputFile = path(QStringLiteral("letter.pdf"));
    printDialog.choose = [](QPrinter &printer) { printer.setPageSize(QPageSize(QPageSize::Letter)); };
    printAndWait();
    EXPECT_EQ(pdfPages(readFile(QStringLiteral("letter.pdf"))).objects, 1);
    frame->LoadNewDoc();
    EXPECT_EQ(active()->textWidthTwips(), 12240 - 2880); // Letter
}

// A long document prints in steps: a progress window names the page being printed while the event loop runs, and
// Esc in it, as a user presses it, ends the job: nothing is left of it, no failure is reported, and the status line
// says that nothing was printed.
TEST_F(PrintingTest, PrintingShowsItsProgressAndCancelEndsTheJob)
{
    ASSERT_NE(start(), nullptr);
    QByteArray rtf = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs24 )";
    for (int i = 1; i <= 4000; ++i)
        rtf += "Line number " + QByteArray::number(i) + " of a long document\\par\n";
    rtf += "}";
    writeFile(QStringLiteral("long.rtf"), rtf);
    frmDocument *document = active();
    ASSERT_FALSE(document->LoadFile(path(QStringLiteral("long.rtf")), DocumentType::RichText));
    while (document->rtfText->isLoading())
        QCoreApplication::processEvents();

    // the progress window is looked at whenever the job lets the event loop run; Esc goes in from page 3 on
    QStringList labels;
    QList<int> values;
    int escAt = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [this, &labels, &values, &escAt] {
        static const QRegularExpression printing(QStringLiteral(R"(^Printing page (\d+)\.\.\.$)"));
        QDialog *progress = progressWindow();
        if (!progress || !progress->isVisible())
            return;
        const QString label = progress->findChild<QLabel *>()->text();
        if (labels.isEmpty() || labels.last() != label)
            labels << label;
        const QRegularExpressionMatch page = printing.match(label);
        if (page.hasMatch())
            values << progress->findChild<QProgressBar *>()->value();
        if (escAt == 0 && page.hasMatch() && page.captured(1).toInt() >= 3) {
            escAt = page.captured(1).toInt();
            QTest::keyClick(progress, Qt::Key_Escape);
        }
    });
    watch.start(0);
    printDialog.outputFile = path(QStringLiteral("long.pdf"));
    printAndWait();
    watch.stop();

    ASSERT_GE(escAt, 3) << qPrintable(labels.join(u'|'));
    EXPECT_EQ(labels.first(), QStringLiteral("Preparing the pages..."));
    // the page shown when Esc went in was the job's last, and the bar only went forward as the pages were printed
    EXPECT_EQ(labels.last(), QStringLiteral("Printing page %1...").arg(escAt)) << qPrintable(labels.join(u'|'));
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_GT(values.last(), 0);
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Printing cancelled: nothing was printed."));
    EXPECT_EQ(progressWindow(), nullptr);
    // the job was aborted: a file printed into keeps no part of the document
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("long.pdf"))));
    // and the next job prints the whole document again
    printAndWait();
    EXPECT_GT(pdfPages(readFile(QStringLiteral("long.pdf"))).objects, 60);
    EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Ready"));
}

// Esc while the pages are prepared, before anything is printed, and the window's Cancel: no file is made (one the
// user named stays as it was), no failure is reported, the status line says that nothing was printed (also once the
// Esc is let go in the document, which resets the status line for the keys pressed there), and the document is as
// it was.
TEST_F(PrintingTest, CancelWhilePreparingPrintsNothingAndSaysSo)
{
    ASSERT_NE(openFixture(QStringLiteral("three-pages.rtf")), nullptr);
    while (!active()->rtfText->isSettled())
        QCoreApplication::processEvents();
    const QString text = active()->rtfText->Text();
    struct Case
    {
        const char *name;
        bool fileBefore;
        std::function<void(QDialog &)> cancel;
    };
    const Case cases[] = {
        {"Esc, no file before", false, [](QDialog &window) { QTest::keyClick(&window, Qt::Key_Escape); }},
        // the window goes as the key goes down: the document has the keyboard as it is let go
        {"Esc let go in the document", false,
            [this](QDialog &window) {
                QTest::keyPress(&window, Qt::Key_Escape);
                QTest::keyRelease(active()->rtfText, Qt::Key_Escape);
            }},
        {"Cancel, a file the user named", true,
            [](QDialog &window) {
                QTest::mouseClick(
                    window.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = QString::fromLatin1(c.name) + QStringLiteral(".pdf");
        if (c.fileBefore)
            writeFile(pdf, "kept");
        printDialog.outputFile = path(pdf);
        frame->commands().files.mnuFilePrint_Click();
        // the job has started and shows that it prepares the pages
        QDialog *window = progressWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isModal());
        EXPECT_EQ(window->findChild<QLabel *>()->text(), QStringLiteral("Preparing the pages..."));
        c.cancel(*window);
        waitForPrint();
        EXPECT_EQ(progressWindow(), nullptr);
        EXPECT_EQ(QFile::exists(path(pdf)), c.fileBefore);
        if (c.fileBefore) {
            EXPECT_EQ(readFile(pdf), QByteArray("kept"));
        }
        EXPECT_TRUE(presenter.shown.empty());
        EXPECT_EQ(frame->lblStatus(0), QStringLiteral("Printing cancelled: nothing was printed."));
        EXPECT_EQ(active()->rtfText->Text(), text);
    }
}

// A document whose copy for the pages is made in many small pieces, each step given no time, prints the same pages
// as the copy made at once: the same number of pages in the PDF and the same text on each.
TEST_F(PrintingTest, PagesPreparedInManyPiecesAreThePagesPreparedAtOnce)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ASSERT_NE(openFixture(QStringLiteral("print-lists-table-tabs.rtf")), nullptr);
    while (!active()->rtfText->isSettled())
        QCoreApplication::processEvents();
    qel::RichTextBox &box = *active()->rtfText;
    // more text, so that the copy takes many pieces: paragraphs, a table and lists again
    box.SetSelStart(box.textLength(false));
    box.SetSelRTF(box.TextRTF());
    box.SetSelStart(box.textLength(false));
    box.SetSelRTF(box.TextRTF());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));

    // at once: the copy made and laid out as the first page asks for it
    printer.setOutputFileName(path(QStringLiteral("at-once.pdf")));
    {
        QPainter painter(&printer);
        const QRectF page = printTextRect(printerPaperTwips(printer), 1440, 1440, 1440, 1440);
        for (int from = 0;;) {
            const int next = box.formatRange(&painter, page, from, true);
            if (next >= box.textLength(false) || next <= from)
                break;
            from = next;
            printer.newPage();
        }
        box.endFormatRange();
    }
    // in pieces: a step with no time copies one run of paragraphs
    printer.setOutputFileName(path(QStringLiteral("in-pieces.pdf")));
    int preparingSteps = 0;
    {
        PagePrinter job(box, printer, PrintMargins {1440, 1440, 1440, 1440});
        while (!job.step(QDeadlineTimer(0))) {
            if (job.progress().preparing)
                ++preparingSteps;
        }
        ASSERT_TRUE(job.outcome().ok());
    }
    EXPECT_GT(preparingSteps, 3);
    const auto atOnce = pdfPages(readFile(QStringLiteral("at-once.pdf")));
    const auto inPieces = pdfPages(readFile(QStringLiteral("in-pieces.pdf")));
    EXPECT_GT(atOnce.objects, 2);
    EXPECT_EQ(inPieces.objects, atOnce.objects);
    for (int page = 1; page <= atOnce.objects; ++page) {
        SCOPED_TRACE(page);
        const QStringList range = {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
            QString::number(page), QStringLiteral("-layout")};
        const QString expected
            = pdftotext(range + QStringList {path(QStringLiteral("at-once.pdf")), QStringLiteral("-")});
        EXPECT_FALSE(expected.trimmed().isEmpty());
        EXPECT_EQ(
            pdftotext(range + QStringList {path(QStringLiteral("in-pieces.pdf")), QStringLiteral("-")}), expected);
    }
}

// The job lets the event loop run between its steps: a timer of the program keeps firing while the pages are
// prepared and printed, and the window paints meanwhile.
TEST_F(PrintingTest, TheEventLoopRunsBetweenTheJobsSteps)
{
    ASSERT_NE(openFixture(QStringLiteral("three-pages.rtf")), nullptr);
    while (!active()->rtfText->isSettled())
        QCoreApplication::processEvents();
    struct Seen
    {
        QString label;
        int ticks = 0;
    };
    QList<Seen> seen;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [this, &seen] {
        QDialog *progress = progressWindow();
        if (!progress)
            return;
        const QString label = progress->findChild<QLabel *>()->text();
        if (seen.isEmpty() || seen.last().label != label)
            seen.append({label, 0});
        ++seen.last().ticks;
    });
    tick.start(0);
    printDialog.outputFile = path(QStringLiteral("stepped.pdf"));
    printAndWait();
    tick.stop();
    QStringList labels;
    for (const Seen &s : seen)
        labels << s.label;
    // every stage of the job was seen from the event loop, each page on its own
    EXPECT_EQ(labels,
        QStringList({QStringLiteral("Preparing the pages..."), QStringLiteral("Printing page 1..."),
            QStringLiteral("Printing page 2..."), QStringLiteral("Printing page 3...")}));
    EXPECT_EQ(pdfPages(readFile(QStringLiteral("stepped.pdf"))).objects, 3);
}
