// What the layout draws of a paragraph's lines: justified lines, lines placed by their alignment in a view that does
// not wrap, the mark of a page break, tab leaders, list labels of right-to-left paragraphs, and the places the
// accessibility bus is told.
#include "LayoutTestSupport.h"
#include "platform/richtext/RichTextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace qel;

namespace {

constexpr int ViewWidth = 480;
constexpr int ViewHeight = 320;

// A box of a fixed size holding an RTF text, in the given view.
struct ShownBox
{
    explicit ShownBox(const QString &rtf, TargetDevice device = TargetDevice::Window, int lineWidthTwips = 0)
    {
        box.resize(ViewWidth, ViewHeight);
        box.setTargetDevice(device, lineWidthTwips);
        box.SetTextRTF(rtf);
        box.show();
        QApplication::processEvents();
    }
    QImage picture() { return box.viewport()->grab().toImage(); }
    // Where a paragraph's line is drawn in the view.
    QRectF lineRect(int paragraph, int line)
    {
        const QTextBlock block = box.document()->findBlockByNumber(paragraph);
        const QRectF where = box.document()->documentLayout()->blockBoundingRect(block);
        const QTextLine l = block.layout()->lineAt(line);
        return QRectF(where.left() + l.x(), where.top() + l.y(), l.width(), l.height());
    }
    RichTextBox box;
};

// The first and last columns that hold ink in the rows from top to bottom; -1 when none does.
std::pair<int, int> inkColumns(const QImage &image, int top, int bottom)
{
    int first = -1;
    int last = -1;
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                first = first < 0 ? x : std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

std::pair<int, int> inkColumns(const QImage &image, const QRectF &rows)
{
    return inkColumns(image, int(rows.top()) + 1, int(rows.bottom()) - 1);
}

} // namespace

TEST(RichTextLines, AJustifiedParagraphsLinesReachTheRightEdgeButItsLastLine)
{
    // short words, then one long enough to leave a wide gap at the end of the line it does not fit on
    const QString words = QStringLiteral("tiny bits of text and then Incomprehensibilities ");
    ShownBox shown(QStringLiteral("{\\rtf1\\pard\\qj %1%1%1%1%1 end.\\par}").arg(words));
    const QImage picture = shown.picture();
    ASSERT_GE(shown.box.document()->begin().layout()->lineCount(), 3);
    for (int line = 0; line < 2; ++line) {
        SCOPED_TRACE(line);
        const QRectF rect = shown.lineRect(0, line);
        const auto [first, last] = inkColumns(picture, rect);
        EXPECT_NEAR(first, rect.left(), 3);
        EXPECT_GE(last, rect.right() - 3) << "the line is stretched to the right edge";
    }
    const QRectF lastLine = shown.lineRect(0, shown.box.document()->begin().layout()->lineCount() - 1);
    EXPECT_LT(inkColumns(picture, lastLine).second, lastLine.right() - 40) << "the last line stays ragged";
}

TEST(RichTextLines, AViewThatDoesNotWrapPlacesCentredAndRightAlignedLinesAsTheWrappingViewDoes)
{
    // a centred heading, a date at the right, a right-to-left paragraph (no alignment of its own: its start is at
    // the right) and a line longer than the view, which starts at the margin
    const QString rtf = QStringLiteral("{\\rtf1\\pard\\qc Centred heading\\par\\pard\\qr 16 December 2026\\par}");
    ShownBox wrapped(rtf, TargetDevice::Window);
    ShownBox unwrapped(rtf, TargetDevice::NoWrap);
    const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD");
    const QString longLine = QStringLiteral("a line longer than the view ").repeated(8);
    for (ShownBox *shown : {&wrapped, &unwrapped}) {
        QTextCursor end(shown->box.document());
        end.movePosition(QTextCursor::End);
        end.insertBlock(QTextBlockFormat());
        end.insertText(hebrew);
        end.insertBlock(QTextBlockFormat());
        end.insertText(longLine);
        QApplication::processEvents();
    }
    const QImage expected = wrapped.picture();
    const QImage picture = unwrapped.picture();
    for (int paragraph = 0; paragraph < 3; ++paragraph) {
        SCOPED_TRACE(paragraph);
        const auto shownInk = inkColumns(picture, unwrapped.lineRect(paragraph, 0));
        ASSERT_GE(shownInk.first, 0);
        EXPECT_GT(shownInk.first, ViewWidth / 5) << "not at the left margin";
        const auto wrappedInk = inkColumns(expected, wrapped.lineRect(paragraph, 0));
        EXPECT_NEAR(shownInk.first, wrappedInk.first, 1);
        EXPECT_NEAR(shownInk.second, wrappedInk.second, 1);
    }
    const auto longInk = inkColumns(picture, unwrapped.lineRect(3, 0));
    EXPECT_LT(longInk.first, 12) << "a line wider than the view starts at the margin";
    EXPECT_GE(longInk.second, picture.width() - 4) << "and runs on past the view";
}

TEST(RichTextLines, TheAccessibleTextTellsEachCharacterWhereItIsDrawn)
{
    QString rtf = QStringLiteral("{\\rtf1 ");
    for (int i = 1; i <= 10; ++i)
        rtf += QStringLiteral("Paragraph number %1\\par ").arg(i);
    ShownBox shown(rtf + u'}');
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&shown.box);
    ASSERT_TRUE(accessible && accessible->textInterface());
    const auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        for (QTextBlock block = shown.box.document()->begin(); block.isValid(); block = block.next()) {
            SCOPED_TRACE(block.text().toStdString());
            const int offset = block.position() + 3;
            QTextCursor at(shown.box.document());
            at.setPosition(offset);
            const QRect drawn = shown.box.cursorRect(at).translated(shown.box.viewport()->mapToGlobal(QPoint(0, 0)));
            const QRect told = accessible->textInterface()->characterRect(offset);
            EXPECT_NEAR(told.left(), drawn.left(), 2);
            EXPECT_NEAR(told.center().y(), drawn.center().y(), 3);
        }
    };
    check("as opened");
    // the paragraphs below a new one move down
    QTextCursor start(shown.box.document());
    start.insertText(QStringLiteral("A new first line\n"));
    QApplication::processEvents();
    check("after a paragraph is added at the top");
}

TEST(RichTextLines, TheAccessibleTextTellsEachCharacterOfATableCellWhereItIsDrawn)
{
    // three rows of two cells below a paragraph, the last row's second cell holding a table of its own
    const QString row
        = QStringLiteral("\\trowd\\cellx2400\\cellx6000\\pard\\intbl Row %1 left\\cell Row %1 right\\cell\\row ");
    const QString nested = QStringLiteral(
        "\\trowd\\cellx2400\\cellx6000\\pard\\intbl Row 3 left\\cell\\pard\\intbl\\itap2 Inner one\\nestcell Inner two"
        "\\nestcell{\\*\\nesttableprops\\trowd\\cellx1600\\cellx3200\\nestrow}{\\nonesttables\\par}"
        "\\pard\\intbl\\itap1 "
        "\\cell\\row ");
    ShownBox shown(QStringLiteral("{\\rtf1\\pard Above the table\\par ") + row.arg(1) + row.arg(2) + nested
        + QStringLiteral("\\pard After the table\\par}"));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&shown.box);
    ASSERT_TRUE(accessible && accessible->textInterface());
    const QPoint viewport = shown.box.viewport()->mapToGlobal(QPoint(0, 0));
    const auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        const QImage picture = shown.picture();
        QList<int> rowTops;
        int cells = 0;
        for (QTextBlock block = shown.box.document()->begin(); block.isValid(); block = block.next()) {
            if (!QTextCursor(block).currentTable() || block.text().isEmpty())
                continue;
            SCOPED_TRACE(block.text().toStdString());
            ++cells;
            // the second letter of the cell's text
            const int offset = block.position() + 1;
            QTextCursor at(shown.box.document());
            at.setPosition(offset);
            const QRect drawn = shown.box.cursorRect(at).translated(viewport);
            const QRect told = accessible->textInterface()->characterRect(offset);
            EXPECT_NEAR(told.left(), drawn.left(), 2);
            EXPECT_NEAR(told.center().y(), drawn.center().y(), 3);
            const QRect inView = told.translated(-viewport);
            const auto ink = inkColumns(
                picture.copy(inView.left(), 0, inView.width(), picture.height()), inView.top(), inView.bottom());
            EXPECT_GE(ink.first, 0) << "no letter drawn where the character is said to be";
            if (block.text().endsWith(QLatin1String("left")))
                rowTops.append(told.top());
        }
        EXPECT_EQ(cells, 7);
        ASSERT_EQ(rowTops.size(), 3);
        EXPECT_LT(rowTops[0], rowTops[1]) << "each row is told at its own height";
        EXPECT_LT(rowTops[1], rowTops[2]);
    };
    check("as opened");
    // the table moves down below a paragraph added at the top
    QTextCursor start(shown.box.document());
    start.insertText(QStringLiteral("A new first line\n"));
    QApplication::processEvents();
    check("after a paragraph is added at the top");
}

TEST(RichTextLines, ARightToLeftParagraphsListLabelStandsOnItsRightWhereItsTextStarts)
{
    // "1." at a quarter inch from the margin, the text from half an inch; the paragraph's start is at the right
    ShownBox shown(QStringLiteral("{\\rtf1\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent360{\\pntxta .}}"
                                  "\\fi-360\\li720\\qr \\u1513?\\u1500?\\u1493?\\u1501?\\par}"));
    const QImage picture = shown.picture();
    const double width = shown.box.document()->documentLayout()->documentSize().width();
    const double labelRight = width - 360 / 15.0;
    const auto [first, last] = inkColumns(picture, shown.lineRect(0, 0));
    ASSERT_GE(first, 0);
    EXPECT_GT(first, width / 2) << "nothing is drawn at the left, where a left-to-right label would stand";
    EXPECT_NEAR(last, labelRight, 3) << "the label ends a quarter inch from the right margin";
}

TEST(RichTextLines, TabLeadersFillTheSpaceOfTheirTabOnScreenAndOnPaper)
{
    // one entry of a table of contents for each leader, its number at a right stop 4 inches from the margin; the
    // last entry's stop has no leader
    const char *leaders[] = {"\\tldot", "\\tlhyph", "\\tlul", "\\tlth", "\\tleq", ""};
    QString rtf = QStringLiteral("{\\rtf1 ");
    for (const char *leader : leaders)
        rtf += QStringLiteral("\\pard\\tqr%1\\tx5760 Chapter\\tab 12\\par ").arg(QLatin1String(leader));
    ShownBox shown(rtf + u'}', TargetDevice::Printer, 7200);
    const QImage picture = shown.picture();
    QImage paper(6 * 300, 4 * 300, QImage::Format_RGB32);
    paper.setDotsPerMeterX(qRound(300 / 0.0254));
    paper.setDotsPerMeterY(qRound(300 / 0.0254));
    paper.fill(Qt::white);
    {
        QPainter painter(&paper);
        shown.box.formatRange(&painter, QRectF(0, 0, 6 * 1440, 4 * 1440), 0, true);
    }
    const double scale = 300 / 96.0;
    for (int i = 0; i < int(std::size(leaders)); ++i) {
        SCOPED_TRACE(leaders[i]);
        const QTextBlock block = shown.box.document()->findBlockByNumber(i);
        const QTextLine line = block.layout()->lineAt(0);
        const QRectF rect = shown.lineRect(i, 0);
        // the tab's space, less a few pixels on either side
        const int from = int(rect.left() - line.x() + line.cursorToX(7)) + 6;
        const int to = int(rect.left() - line.x() + line.cursorToX(8)) - 6;
        ASSERT_GT(to - from, 100) << "the tab fills the space up to the number at the stop";
        const auto ink = [&](const QImage &image, double s) {
            return inkColumns(
                image.copy(int(from * s), int(rect.top() * s), int((to - from) * s), int(rect.height() * s)), 0,
                int(rect.height() * s));
        };
        const bool leader = leaders[i][0] != 0;
        const auto onScreen = ink(picture, 1);
        const auto onPaper = ink(paper, scale);
        EXPECT_EQ(onScreen.first >= 0, leader);
        EXPECT_EQ(onPaper.first >= 0, leader);
        if (leader) {
            EXPECT_LT(onScreen.first, 8) << "the leader begins where the tab does";
            EXPECT_GT(onScreen.second, to - from - 8) << "and runs up to the number";
        }
    }
}

TEST(RichTextLines, ARightTabStopPastTheLineEndPutsItsTextAtTheLineEnd)
{
    // a stop at 6.5 inches, in a line 5 inches wide
    ShownBox shown(
        QStringLiteral("{\\rtf1\\pard\\tqr\\tldot\\tx9360 Introduction\\tab 12\\par}"), TargetDevice::Printer, 7200);
    const QTextBlock block = shown.box.document()->begin();
    ASSERT_EQ(block.layout()->lineCount(), 1) << "the number stays on the line";
    const QTextLine line = block.layout()->lineAt(0);
    EXPECT_NEAR(line.cursorToX(block.length() - 1), line.x() + line.width(), 1) << "and ends it";
}

TEST(RichTextLines, APageOfAViewThatDoesNotWrapIsWrappedAtThePage)
{
    ShownBox shown(QStringLiteral("{\\rtf1\\pard %1\\par}").arg(QStringLiteral("words that go on and on ").repeated(20)),
        TargetDevice::NoWrap);
    ASSERT_EQ(shown.box.document()->begin().layout()->lineCount(), 1) << "one line on screen";
    constexpr int Dpi = 96;
    QImage paper(3 * Dpi, 3 * Dpi, QImage::Format_RGB32);
    paper.setDotsPerMeterX(qRound(Dpi / 0.0254));
    paper.setDotsPerMeterY(qRound(Dpi / 0.0254));
    paper.fill(Qt::white);
    {
        QPainter painter(&paper);
        shown.box.formatRange(&painter, QRectF(0, 0, 3 * 1440, 3 * 1440), 0, true);
    }
    // the page's lines: ink from the top down to below the third line
    const double lineHeight = shown.lineRect(0, 0).height();
    EXPECT_GE(inkColumns(paper, int(2.5 * lineHeight), int(3.5 * lineHeight)).first, 0) << "a third line is printed";
    EXPECT_LT(inkColumns(paper, 0, int(lineHeight)).second, 3 * Dpi - 1) << "the first line ends inside the page";
}

// A page break shows as a dotted line above what starts the page: a paragraph, or a table whose first row follows
// \page or whose first cell says \pagebb (the row's other cells keep the word: no line between them).
TEST(RichTextLines, APageBreakShowsAsADottedLineAcrossTheText)
{
    const QString rows
        = QStringLiteral("\\trowd\\cellx1500\\cellx3000\\pard\\intbl%1 Second page\\cell Beside it\\cell\\row "
                         "\\trowd\\cellx1500\\cellx3000\\pard\\intbl Same page\\cell Last\\cell\\row "
                         "\\pard After\\par}");
    const struct
    {
        const char *name;
        QString rtf;
    } cases[] = {
        {"a paragraph", QStringLiteral("{\\rtf1\\pard First page\\par\\page Second page\\par Same page\\par}")},
        {"a table after \\page", QStringLiteral("{\\rtf1\\pard First page\\par\\page ") + rows.arg(QString())},
        {"a table whose first cell says \\pagebb",
            QStringLiteral("{\\rtf1\\pard First page\\par ") + rows.arg(QStringLiteral("\\pagebb"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ShownBox shown(c.rtf);
        const QImage picture = shown.picture();
        const QAbstractTextDocumentLayout &layout = *shown.box.document()->documentLayout();
        // the columns right of a table, where its own lines do not stand
        const QList<QTextFrame *> tables = shown.box.document()->rootFrame()->childFrames();
        const int from = tables.isEmpty() ? 0 : int(layout.frameBoundingRect(tables.first()).right()) + 2;
        // a row that holds marks across the width, one pixel in two or so: a dotted line
        const auto marked = [&](qreal top) {
            for (int y = std::max(int(top) - 1, 0); y <= int(top) + 1; ++y) {
                int marks = 0;
                for (int x = from; x < picture.width(); ++x)
                    marks += qGray(picture.pixel(x, y)) < 250 ? 1 : 0;
                if (marks > (picture.width() - from) / 4 && marks < (picture.width() - from) * 3 / 4)
                    return true;
            }
            return false;
        };
        const auto topOf = [&](const QString &text) {
            for (QTextBlock block = shown.box.document()->begin(); block.isValid(); block = block.next()) {
                if (block.text() == text)
                    return layout.blockBoundingRect(block).top() + block.layout()->lineAt(0).y();
            }
            ADD_FAILURE() << "no paragraph " << text.toStdString();
            return 0.0;
        };
        EXPECT_TRUE(marked(topOf(QStringLiteral("Second page")))) << "above what starts the page";
        EXPECT_FALSE(marked(topOf(QStringLiteral("Same page")))) << "nothing above what follows";
        EXPECT_FALSE(marked(topOf(QStringLiteral("First page")))) << "nothing above the text's start";
    }
}

// After an edit the view draws again only what the layout says may have changed: the picture it then shows is the
// picture of the whole text drawn anew, for a letter typed in the middle of a paragraph, the first word of a line made
// shorter (it may now fit on the line above), a line's last word grown past its end (it moves to the next line), a word
// that pushes the lines below down in a justified paragraph, a paragraph end typed and a paragraph end deleted, in a
// paragraph with a border and shading too, and centred. Where the lines below the edit stand as they stood, they are
// not drawn again (a key in a long paragraph drew the whole window below the caret), nor is what follows a paragraph
// that keeps its height (a key on a paragraph's last line drew the whole window below it).
TEST(RichTextLines, AnEditDrawsAgainAllThatItChanged)
{
    constexpr int LastLine = -2;
    const QString words = QStringLiteral("The quick brown fox jumps over the lazy dog near the river bank and runs on. ")
                              .repeated(12);
    const struct
    {
        const char *name;
        QString paragraphWords;
        int line; // the line of the second paragraph the edit begins at (-1: at its end; LastLine: on its last line)
        int into; // characters into that line (before it: into the line above)
        int removed; // -1: the rest of the line's first word
        QString added;
        int drawnLines; // how many lines of the paragraph are drawn again at most, from the line before the edit's (0:
                        // what is below may have moved)
    } cases[] = {
        {"a letter in the middle of a line", QString(), 4, 10, 0, QStringLiteral("x"), 3},
        {"a letter on the last line", QString(), LastLine, 10, 0, QStringLiteral("x"), 2},
        {"a letter on the last line, with a border and shading", QStringLiteral("\\box\\brdrs\\brdrw30\\cbpat2 "),
            LastLine, 10, 0, QStringLiteral("x"), 2},
        {"a line's first word made one letter long", QString(), 5, 1, -1, QString(), 0},
        {"a line's last word grown past its end", QString(), 5, -2, 0, QStringLiteral("xxxxxxxxxxxxxxxxxxxx"), 0},
        {"a word pushing the lines down, justified", QStringLiteral("\\qj "), 3, 6, 0, QStringLiteral("wonderful "), 0},
        {"a letter in a justified line", QStringLiteral("\\qj "), 3, 6, 0, QStringLiteral("x"), 3},
        {"a letter in a centred line", QStringLiteral("\\qc "), 6, 20, 0, QStringLiteral("x"), 3},
        {"a letter taken out", QString(), 7, 4, 1, QString(), 3},
        {"a paragraph end typed", QString(), 4, 12, 0, QString(QChar::ParagraphSeparator), 0},
        {"the paragraph end deleted", QString(), -1, 0, 1, QString(), 0},
        {"a paragraph with a border and shading", QStringLiteral("\\box\\brdrs\\brdrw30\\cbpat2 "), 6, 3, 2, QString(),
            3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::LaidOut laid(QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\froman Times New Roman;}}{\\colortbl;\\red0\\green0"
                                          "\\blue0;\\red200\\green220\\blue240;}\\f0 First paragraph.\\par\\pard ")
                + c.paragraphWords + words + QStringLiteral("\\par\\pard Last paragraph.\\par}"),
            ViewWidth);
        const QSize size(ViewWidth, static_cast<int>(laid.layout->documentSize().height()) + 40);
        QImage shown = laid.picture(size);
        QList<QRectF> drawnAgain;
        QObject::connect(laid.layout, &QAbstractTextDocumentLayout::update,
            [&drawnAgain](const QRectF &rect) { drawnAgain.append(rect); });
        const QTextBlock block = laid.doc.findBlockByNumber(1);
        const int line = c.line == LastLine ? block.layout()->lineCount() - 1 : c.line;
        ASSERT_GT(block.layout()->lineCount(), line);
        QTextCursor cursor(&laid.doc);
        cursor.setPosition(line < 0 ? block.position() + block.length() - 1
                                    : block.position() + block.layout()->lineAt(line).textStart() + c.into);
        const int removed = c.removed >= 0
            ? c.removed
            : static_cast<int>(block.text().indexOf(u' ', cursor.position() - block.position())) - cursor.positionInBlock();
        cursor.setPosition(cursor.position() + removed, QTextCursor::KeepAnchor);
        cursor.insertText(c.added);
        ASSERT_FALSE(drawnAgain.isEmpty());
        // the view fills what it draws again with its background and draws the text over it
        {
            QPainter painter(&shown);
            for (const QRectF &asked : drawnAgain) {
                const QRectF rect = asked.intersected(QRectF(QPointF(0, 0), QSizeF(size)));
                painter.save();
                painter.setClipRect(rect);
                painter.fillRect(rect, Qt::white);
                QAbstractTextDocumentLayout::PaintContext context;
                context.clip = rect;
                laid.layout->draw(&painter, context);
                painter.restore();
            }
        }
        EXPECT_TRUE(shown == laid.picture(size));
        // what is drawn again begins below the top of the paragraph where the edit begins below its second line
        if (line >= 2) {
            EXPECT_GT(drawnAgain.first().top(), laid.layout->blockBoundingRect(block).top());
        }
        if (c.drawnLines > 0) {
            const QTextLine above = block.layout()->lineAt(line - 1);
            const qreal lowest
                = laid.layout->blockBoundingRect(block).top() + above.y() + c.drawnLines * above.height();
            for (const QRectF &asked : drawnAgain)
                EXPECT_LE(asked.bottom(), lowest + 1);
        }
    }
}
