// Undo names, pagination, mouse and link events, and the clipboard of the rich text box.
#include "platform/core/VirtualKeys.h"
#include "platform/core/WindowMessages.h"
#include "platform/richtext/RichTextBox.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace qel;

namespace {

using test::Box;
using test::select;

// Returns a point 2 px right of the centre of the caret rectangle at position. This puts a click
// over the character that follows position rather than on the boundary between two characters.
QPoint pointOf(RichTextBox &box, int position)
{
    QTextCursor cursor(box.document());
    cursor.setPosition(position);
    return box.cursorRect(cursor).center() + QPoint(2, 0);
}

} // namespace

TEST(RichTextBoxUndo, UndoAndRedoNamesFollowTheSteps)
{
    Box b;
    QTest::keyClicks(&b.box, QStringLiteral("abc"));
    select(b.box, 0, 1);
    QTest::keyClick(&b.box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(b.box.Text(), QStringLiteral("bc"));
    EXPECT_EQ(b.box.undoName(), UndoName::Cut);
    // The cut leaves the caret at 0 with no selection, so Delete removes the "b" and leaves "c".
    // Pasting the cut "a" at 0 then gives "ac".
    QTest::keyClick(&b.box, Qt::Key_Delete);
    EXPECT_EQ(b.box.undoName(), UndoName::Delete);
    QTest::keyClick(&b.box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(b.box.Text(), QStringLiteral("ac"));
    EXPECT_EQ(b.box.undoName(), UndoName::Paste);
    // Unknown stands for no named step here: right after a fresh edit there is nothing to redo.
    EXPECT_EQ(b.box.redoName(), UndoName::Unknown);

    // undoing walks back through the names; redo names the step just undone
    const int expected[][2] = {
        {UndoName::Delete, UndoName::Paste},
        {UndoName::Cut, UndoName::Delete},
        {UndoName::Typing, UndoName::Cut},
    };
    // Each undo goes back one step. Each row pairs the name now on top of the undo stack with the
    // name of the step just undone, which redo would reapply.
    for (const auto &[undo, redo] : expected) {
        b.box.undo();
        EXPECT_EQ(b.box.undoName(), undo);
        EXPECT_EQ(b.box.redoName(), redo);
    }
    // Redo reapplies only the Cut, so Delete is next to redo again.
    b.box.redo();
    EXPECT_EQ(b.box.undoName(), UndoName::Cut);
    EXPECT_EQ(b.box.redoName(), UndoName::Delete);
    // a new edit drops what could be redone
    QTest::keyClick(&b.box, Qt::Key_Z);
    EXPECT_EQ(b.box.undoName(), UndoName::Typing);
    EXPECT_EQ(b.box.redoName(), UndoName::Unknown);
}

TEST(RichTextBoxUndo, AFormattingStepOfManyPiecesIsOneUnnamedStep)
{
    Box b;
    QTest::keyClicks(&b.box, QStringLiteral("one two"));
    select(b.box, 0, 3);
    b.box.SetSelItalic(true);
    select(b.box, 0, 7);
    // The bold span covers an italic "one" and a plain " two". The two pieces are applied as one
    // step that carries no name.
    b.box.SetSelBold(true); // two pieces of different format: one undo step
    EXPECT_EQ(b.box.undoName(), UndoName::Unknown);
    // A single undo removes the bold from both pieces at once, which shows they form one step.
    b.box.undo();
    EXPECT_EQ(b.box.SelBold(), false);
    EXPECT_EQ(b.box.redoName(), UndoName::Unknown);
    // The second undo removes the italic step, which is also unnamed. That leaves the typing of
    // "one two" on top of the undo stack.
    b.box.undo();
    EXPECT_EQ(b.box.undoName(), UndoName::Typing);
    EXPECT_EQ(b.box.redoName(), UndoName::Unknown);
}

TEST(RichTextBoxPrint, FormatRangePaginatesTheWholeTextInOrder)
{
    Box b;
    QStringList paragraphs;
    for (int i = 0; i < 40; ++i)
        paragraphs.append(QStringLiteral("Paragraph %1 has a few words that wrap on a narrow page.").arg(i));
    b.box.SetText(paragraphs.join(QLatin1Char('\n')));
    const int length = b.box.textLength(false);
    const QRectF page(720, 720, 2880, 2880); // two inches square, one inch in
    int pages = 0;
    // formatRange returns the first position that did not fit on the page, and the next page
    // starts there. The asserts require every page to take at least one character and never run
    // past the end. The cap of 200 stops the loop if pagination fails to finish.
    for (int from = 0; from < length; ++pages) {
        ASSERT_LT(pages, 200);
        const int next = b.box.formatRange(nullptr, page, from, false);
        ASSERT_GT(next, from);
        ASSERT_LE(next, length);
        from = next;
    }
    // Forty wrapped paragraphs on a 2880-twip page need more than three pages.
    EXPECT_GT(pages, 3);
    // everything fits on one tall page
    EXPECT_EQ(b.box.formatRange(nullptr, QRectF(0, 0, 1440 * 8, 1440 * 200), 0, false), length);
    // Starting at the end leaves nothing to lay out, so the returned position stays at length.
    EXPECT_EQ(b.box.formatRange(nullptr, page, length, false), length);
}

TEST(RichTextBoxPrint, FormatRangeDrawsOnlyInsideThePage)
{
    Box b;
    b.box.SetText(QStringLiteral("Printed words\nand more words\n").repeated(30));
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRectF page(1440, 1440, 2880, 1440); // 96 x 96 px at 96 px from the corner, 96 px high
    int next = 0;
    {
        QPainter painter(&image);
        // Passing a painter and true makes formatRange draw the text as well as measure it. The
        // painter is scoped so that drawing is finished before the pixels are read.
        next = b.box.formatRange(&painter, page, 0, true);
    }
    EXPECT_GT(next, 0);
    // At 96 dpi one pixel is 15 twips, so the page maps to x 96, y 96, width 192 and height 96 px.
    // Scale corrects for an image whose logical dpi differs from 96.
    const double scale = image.logicalDpiX() / 96.0;
    const QRect inside = QRectF(page.left() / 15 * scale, page.top() / 15 * scale, page.width() / 15 * scale,
                                page.height() / 15 * scale)
                                 .toAlignedRect();
    int drawnInside = 0;
    int drawnOutside = 0;
    // Every non-white pixel is counted as inside or outside the page. The one-pixel margin allows
    // for antialiased edges that spill just past the rectangle.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ++(inside.adjusted(-1, -1, 1, 1).contains(x, y) ? drawnInside : drawnOutside);
        }
    }
    EXPECT_GT(drawnInside, 50);
    EXPECT_EQ(drawnOutside, 0);
}

TEST(RichTextBoxMouse, MouseEventsCarryButtonShiftAndTwips)
{
    Box b;
    b.box.show();
    b.box.SetText(QStringLiteral("some text"));
    QList<QList<double>> events;
    // Builds a slot that stores each event as kind, button, shift mask, x and y. Kind 1 marks
    // MouseDown and kind 2 marks MouseUp.
    const auto record = [&events](int kind) {
        return [&events, kind](int button, int shift, double x, double y) {
            events.append({double(kind), double(button), double(shift), x, y});
        };
    };
    QObject::connect(&b.box, &RichTextBox::MouseDown, &b.box, record(1));
    QObject::connect(&b.box, &RichTextBox::MouseUp, &b.box, record(2));
    QSignalSpy doubleClicks(&b.box, &RichTextBox::DblClick);
    const QPoint at(30, 12);
    QTest::mousePress(b.box.viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
    QTest::mouseRelease(b.box.viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
    QTest::mousePress(b.box.viewport(), Qt::RightButton, Qt::ControlModifier, at);
    // The double click may add further down and up events, so only the first three recorded events
    // are checked.
    QTest::mouseDClick(b.box.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_GE(events.size(), 3);
    // Twips per pixel is 1440 over the widget's dpi. At 96 dpi that is 15, so the point (30, 12)
    // px is reported as (450, 180) twips.
    const double twips = 1440.0 / b.box.logicalDpiX();
    EXPECT_EQ(events[0], (QList<double>{1, VirtualKeys::ButtonLeft, VirtualKeys::ShiftMaskShift, 30 * twips, 12 * twips}));
    EXPECT_EQ(events[1], (QList<double>{2, VirtualKeys::ButtonLeft, VirtualKeys::ShiftMaskShift, 30 * twips, 12 * twips}));
    EXPECT_EQ(events[2], (QList<double>{1, VirtualKeys::ButtonRight, VirtualKeys::ShiftMaskCtrl, 30 * twips, 12 * twips}));
    EXPECT_EQ(doubleClicks.count(), 1);
}

TEST(RichTextBoxMouse, ATripleClickInATableCellSelectsItsParagraphAndTypingReplacesItThere)
{
    Box b;
    b.box.resize(600, 300);
    b.box.show();
    b.box.SetTextRTF(
        QStringLiteral("{\\rtf1\\ansi\\trowd\\cellx2000\\cellx4000\\cellx6000\\intbl Cell one\\cell Cell two\\cell "
                       "Cell three\\cell\\row\\pard after\\par}"));
    const QString before = b.box.Text();
    // Text() offsets differ from document positions inside a table. documentPosition converts the
    // offset so that pointOf receives a position in the document itself.
    const int cell = int(before.indexOf(QStringLiteral("Cell one")));
    ASSERT_GE(cell, 0);
    const QPoint at = pointOf(b.box, b.box.richDocument().documentPosition(cell + 2).value());
    // A double click followed by a single click at the same point counts as a triple click.
    QTest::mouseDClick(b.box.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseClick(b.box.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(b.box.SelStart(), cell);
    // The selection is the 8 letters of "Cell one" without the cell's end mark. That is why typing
    // replaces only the cell text and leaves the table shape unchanged.
    EXPECT_EQ(b.box.SelLength(), 8);
    QTest::keyClicks(&b.box, QStringLiteral("Z"));
    EXPECT_EQ(b.box.Text(), QString(before).replace(QStringLiteral("Cell one"), QStringLiteral("Z")));
    // outside a table the paragraph is taken with its end, as before
    b.box.SetText(QStringLiteral("first\nsecond"));
    const QPoint first = pointOf(b.box, 2);
    QTest::mouseDClick(b.box.viewport(), Qt::LeftButton, Qt::NoModifier, first);
    QTest::mouseClick(b.box.viewport(), Qt::LeftButton, Qt::NoModifier, first);
    // Outside a table the triple click takes "first" together with its paragraph end: 5 letters
    // plus 1 gives 6.
    EXPECT_EQ(b.box.SelLength(), 6);
}

TEST(RichTextBoxLinks, DetectedAddressesRaiseLinkEvents)
{
    Box b;
    b.box.show();
    b.box.SetText(QStringLiteral("go to www.example.com/a now or mailto:me@example.org"));
    QList<QList<int>> links;
    QObject::connect(&b.box, &RichTextBox::LinkEvent, &b.box,
                     [&links](int message, int cpMin, int cpMax) { links.append({message, cpMin, cpMax}); });
    const QPoint onLink = pointOf(b.box, 9);
    QTest::mouseClick(b.box.viewport(), Qt::LeftButton, Qt::NoModifier, onLink);
    EXPECT_TRUE(links.isEmpty()) << "no link events before detection is on";

    b.box.setAutoUrlDetect(true);
    EXPECT_EQ(b.box.linkAt(9), std::make_optional(std::make_pair(6, 23)));
    EXPECT_EQ(b.box.linkAt(40), std::make_optional(std::make_pair(31, 52)));
    EXPECT_EQ(b.box.linkAt(2), std::nullopt);
    QTest::mouseClick(b.box.viewport(), Qt::LeftButton, Qt::NoModifier, onLink);
    // A click over a link raises one event for the press and one for the release, each carrying
    // the link's range.
    EXPECT_EQ(links, (QList<QList<int>>{{int(WM::LBUTTONDOWN), 6, 23}, {int(WM::LBUTTONUP), 6, 23}}));
    links.clear();
    // A plain move with no button pressed is sent straight to the viewport. It raises a MOUSEMOVE
    // link event and switches the pointer to the hand cursor.
    QMouseEvent move(QEvent::MouseMove, onLink, b.box.viewport()->mapToGlobal(onLink), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(b.box.viewport(), &move);
    EXPECT_EQ(links, (QList<QList<int>>{{int(WM::MOUSEMOVE), 6, 23}}));
    EXPECT_EQ(b.box.viewport()->cursor().shape(), Qt::PointingHandCursor);
    links.clear();
    // A click at position 1, outside any link, raises no link event.
    QTest::mouseClick(b.box.viewport(), Qt::LeftButton, Qt::NoModifier, pointOf(b.box, 1));
    EXPECT_TRUE(links.isEmpty());
}

// The pointer is on a link over any part of the link's letters and nowhere else: not over the right half of the
// character before it, and still over the right half of its last letter.
TEST(RichTextBoxLinks, ThePointerIsOnALinkOverEachPartOfItsLettersOnly)
{
    Box b;
    b.box.show();
    b.box.setAutoUrlDetect(true);
    b.box.SetText(QStringLiteral("go to www.example.com/a now"));
    ASSERT_EQ(b.box.linkAt(6), std::make_optional(std::make_pair(6, 23)));
    QList<QList<int>> links;
    QObject::connect(&b.box, &RichTextBox::LinkEvent, &b.box, [&links](int message, int cpMin, int cpMax) {
        links.append({message, cpMin, cpMax});
    });
    // just left of the place after a character: over its right half
    const auto rightHalfOf = [&b](int position) { return b.box.caretRectAt(position + 1).center() - QPoint(1, 0); };
    const struct
    {
        const char *name;
        int character;
        bool onLink;
    } cases[] = {
        {"the space before the link", 5, false},
        {"the link's first letter", 6, true},
        {"the link's last letter", 22, true},
        {"the space after the link", 23, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // This first confirms that the point resolves to the intended character, so a failure
        // below concerns link detection and not hit testing.
        ASSERT_EQ(b.box.characterUnder(rightHalfOf(c.character)), std::make_optional(c.character));
        links.clear();
        const QPoint at = rightHalfOf(c.character);
        QMouseEvent move(
            QEvent::MouseMove, at, b.box.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(b.box.viewport(), &move);
        EXPECT_EQ(b.box.viewport()->cursor().shape(), c.onLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
        QTest::mouseClick(b.box.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        // Over the link, the move, press and release each raise an event for range 6 to 23. Off
        // the link, none of them does.
        if (c.onLink) {
            EXPECT_EQ(links,
                (QList<QList<int>> {
                    {int(WM::MOUSEMOVE), 6, 23}, {int(WM::LBUTTONDOWN), 6, 23}, {int(WM::LBUTTONUP), 6, 23}}));
        } else {
            EXPECT_TRUE(links.isEmpty());
        }
    }
}

TEST(RichTextBoxLinks, TheBoxTakesTheAddressesAsTheWordProcessorMarksThem)
{
    // closing punctuation is no part of an address; file and news addresses are addresses
    const struct
    {
        const char *text;
        std::pair<int, int> link;
    } cases[] = {
        {"see www.x.org.", {4, 13}},
        {"(file:///tmp/a) now", {1, 14}},
        {"mail news:comp.lang", {5, 19}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        Box b;
        b.box.setAutoUrlDetect(true);
        const QString text = QString::fromLatin1(c.text);
        b.box.SetText(text);
        for (int at = 0; at < text.size(); ++at) {
            const bool inside = at >= c.link.first && at < c.link.second;
            EXPECT_EQ(b.box.linkAt(at), inside ? std::make_optional(c.link) : std::nullopt) << at;
        }
    }
}

TEST(RichTextBoxClipboard, CopyPutsRtfHtmlAndTextAndPasteKeepsFormats)
{
    Box b;
    b.box.SetText(QStringLiteral("plain BOLD"));
    select(b.box, 6, 4);
    b.box.SetSelBold(true);
    b.box.copy();
    const QMimeData *data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    for (const char *type : {"text/rtf", "application/rtf", "text/plain", "text/html"})
        EXPECT_TRUE(data->hasFormat(QString::fromLatin1(type))) << type;
    EXPECT_EQ(data->text(), QStringLiteral("BOLD"));
    EXPECT_TRUE(data->data(QStringLiteral("text/rtf")).startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    // the HTML is written when asked for, and only once
    const QString html = data->html();
    EXPECT_TRUE(html.contains(QStringLiteral("BOLD")) && html.contains(QStringLiteral("font-weight")))
        << html.toStdString();
    EXPECT_EQ(data->formats().count(QStringLiteral("text/html")), 1);

    Box target;
    target.box.SetText(QStringLiteral("[]"));
    // An empty selection at 1 puts the pasted text between the brackets.
    select(target.box, 1, 0);
    target.box.paste();
    EXPECT_EQ(target.box.Text(), QStringLiteral("[BOLD]"));
    select(target.box, 1, 4);
    EXPECT_EQ(target.box.SelBold(), true);
    EXPECT_EQ(target.box.undoName(), UndoName::Paste);
}

TEST(RichTextBoxClipboard, PasteTakesRtfThenImageThenHtmlThenText)
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    struct Case
    {
        const char *name;
        bool rtf;
        bool image;
        bool html;
        QString expectedText;
        const char *expectedRtf;
    };
    const Case cases[] = {
        {"all", true, true, true, QStringLiteral("from rtf"), "\\i from rtf"},
        {"image html text", false, true, true, QStringLiteral("\uFFFC"), "{\\pict\\pngblip\\picw4\\pich3\\picwgoal60\\pichgoal45 "},
        {"html text", false, false, true, QStringLiteral("from html"), "\\b from html"},
        {"text", false, false, false, QStringLiteral("from text"), "from text"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // setMimeData hands the data object over to the clipboard, so it is not deleted here.
        auto *data = new QMimeData;
        data->setText(QStringLiteral("from text"));
        if (c.rtf)
            data->setData(QStringLiteral("text/rtf"), "{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}}\\i from rtf}");
        if (c.image)
            data->setImageData(picture);
        if (c.html)
            data->setHtml(QStringLiteral("<b>from html</b>"));
        QApplication::clipboard()->setMimeData(data);
        // A fresh box in each case keeps earlier pastes out of the text and RTF being checked.
        Box b;
        b.box.paste();
        EXPECT_EQ(b.box.Text(), c.expectedText);
        EXPECT_TRUE(b.box.TextRTF().contains(QLatin1String(c.expectedRtf))) << b.box.TextRTF().toStdString();
    }
}

TEST(RichTextBoxClipboard, ProtectedTextRefusesPasteAndCut)
{
    Box b;
    b.box.SetText(QStringLiteral("keep this"));
    select(b.box, 0, 4);
    b.box.SetSelProtected(true);
    QApplication::clipboard()->setText(QStringLiteral("X"));
    // The selection "ee" lies wholly inside the protected "keep", so paste, cutToClipboard and
    // Ctrl+X all leave the text unchanged.
    select(b.box, 1, 2);
    b.box.paste();
    EXPECT_EQ(b.box.Text(), QStringLiteral("keep this"));
    b.box.cutToClipboard();
    QTest::keyClick(&b.box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(b.box.Text(), QStringLiteral("keep this"));
    // unprotected text is cut, and the cut is named
    select(b.box, 5, 4);
    b.box.cutToClipboard();
    EXPECT_EQ(b.box.Text(), QStringLiteral("keep "));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("this"));
    EXPECT_EQ(b.box.undoName(), UndoName::Cut);
}

namespace {

// "keep" protected, then " this" free.
void protectedStart(RichTextBox &box)
{
    box.SetText(QStringLiteral("keep this"));
    select(box, 0, 4);
    box.SetSelProtected(true);
}

// Finds a menu action by its object name and returns nullptr when no action has that name.
QAction *menuAction(QMenu &menu, const char *name)
{
    for (QAction *action : menu.actions()) {
        if (action->objectName() == QLatin1String(name))
            return action;
    }
    return nullptr;
}

} // namespace

TEST(RichTextBoxClipboard, ContextMenuCutAndDeleteLeaveProtectedTextAlone)
{
    struct Case
    {
        const char *action;
        int undoName;
        bool toClipboard;
    };
    for (const Case &c : {Case{"edit-cut", UndoName::Cut, true}, Case{"edit-delete", UndoName::Delete, false}}) {
        SCOPED_TRACE(c.action);
        Box b;
        protectedStart(b.box);
        // Seeding the clipboard with "before" shows whether the action wrote to it.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        select(b.box, 2, 4); // "ep t": reaches into the protected word
        std::unique_ptr<QMenu> menu(b.box.createContextMenu(QPoint(1, 1)));
        QAction *action = menuAction(*menu, c.action);
        ASSERT_NE(action, nullptr);
        action->trigger();
        EXPECT_EQ(b.box.Text(), QStringLiteral("keep this"));
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
        // free text goes as with the keys, under the step's own name
        select(b.box, 5, 4);
        // A fresh menu is built for the new selection before its action is triggered.
        menu.reset(b.box.createContextMenu(QPoint(1, 1)));
        menuAction(*menu, c.action)->trigger();
        EXPECT_EQ(b.box.Text(), QStringLiteral("keep "));
        // Cut puts "this" on the clipboard. Delete leaves the seeded "before" in place.
        EXPECT_EQ(QApplication::clipboard()->text(), c.toClipboard ? QStringLiteral("this") : QStringLiteral("before"));
        EXPECT_EQ(b.box.undoName(), c.undoName);
    }
}

TEST(RichTextBoxClipboard, DragMoveLeavesProtectedTextAlone)
{
    struct Case
    {
        const char *name;
        int selStart;
        int selLength;
        int dropAt;
        bool moved;
        QString text;
    };
    // dropAt counts positions in the text before the move. For example, taking "th" from 5 and
    // dropping it at 9 leaves "keep is", and the drop lands at its end, giving "keep isth". Drops
    // onto protected text, into the moved selection itself, and moves of selections that reach
    // into protected text are all refused.
    const Case cases[] = {
        {"free text to the start", 5, 4, 0, true, QStringLiteral("thiskeep ")},
        {"free text backwards within", 8, 1, 6, true, QStringLiteral("keep tshi")},
        {"free text forwards to the end", 5, 2, 9, true, QStringLiteral("keep isth")},
        {"protected text away", 0, 4, 9, false, QStringLiteral("keep this")},
        {"selection reaching into protected text", 3, 3, 9, false, QStringLiteral("keep this")},
        {"free text into protected text", 5, 4, 2, false, QStringLiteral("keep this")},
        {"into its own selection", 5, 4, 7, false, QStringLiteral("keep this")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Box b;
        protectedStart(b.box);
        select(b.box, c.selStart, c.selLength);
        // moveSelectionTo returns whether the move took place. A refused move must leave the text
        // unchanged.
        EXPECT_EQ(b.box.moveSelectionTo(c.dropAt), c.moved);
        EXPECT_EQ(b.box.Text(), c.text);
        if (c.moved) {
            // the moved text is selected, stays free and is one undo step
            EXPECT_EQ(b.box.SelText(), QStringLiteral("keep this").mid(c.selStart, c.selLength));
            EXPECT_EQ(b.box.SelProtected(), false);
            EXPECT_EQ(b.box.undoName(), UndoName::DragDrop);
            // A single undo restores the original text, which shows the removal and the insertion
            // form one step.
            b.box.undo();
            EXPECT_EQ(b.box.Text(), QStringLiteral("keep this"));
        }
    }
}

TEST(RichTextBoxClipboard, DropOntoProtectedTextIsRefused)
{
    // a drop from elsewhere onto protected text is refused before its source gives the text up
    Box b;
    protectedStart(b.box);
    b.box.show();
    QMimeData data;
    data.setText(QStringLiteral("X"));
    const auto drop = [&](int position) {
        const QPoint at = pointOf(b.box, position);
        // the application passes a drop only to a widget that took the drag in
        QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b.box.viewport(), &enter);
        QDropEvent event(at, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b.box.viewport(), &event);
        // Returns whether the box accepted the drop and the action it set. A refused drop reports
        // IgnoreAction, so the drag source keeps its text.
        return std::pair(event.isAccepted(), event.dropAction());
    };
    // Position 2 is inside the protected "keep", so the drop is refused.
    EXPECT_EQ(drop(2), std::pair(false, Qt::IgnoreAction));
    EXPECT_EQ(b.box.Text(), QStringLiteral("keep this"));
    // The end of the text is free, so "X" is appended there.
    EXPECT_TRUE(drop(9).first);
    EXPECT_EQ(b.box.Text(), QStringLiteral("keep thisX"));
}

TEST(RichTextBoxClipboard, MaxLengthTruncatesPastedText)
{
    Box b;
    b.box.SetMaxLength(5);
    b.box.SetText(QStringLiteral("ab"));
    b.box.SetSelStart(2);
    // Only 3 of the 6 pasted characters fit under the limit of 5 after "ab", so "cde" is kept.
    QApplication::clipboard()->setText(QStringLiteral("cdefgh"));
    b.box.paste();
    EXPECT_EQ(b.box.Text(), QStringLiteral("abcde"));
}
