#include "platform/richtext/ParagraphPieces.h"

#include "platform/richtext/RichTextDecorations.h"
#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/RichTextLayout.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <functional>
#include <memory>

using namespace qel;
using namespace qel::test;

namespace {

// The document as it would be with every paragraph in one block: the pieces joined again.
std::unique_ptr<QTextDocument> joined(const QTextDocument &document)
{
    std::unique_ptr<QTextDocument> whole(document.clone());
    const QList<QtPosition> ends = pieceEnds(*whole, QtPosition(0), QtPosition(whole->characterCount()));
    for (qsizetype i = ends.size() - 1; i >= 0; --i) {
        QTextCursor cursor(whole.get());
        cursor.setPosition(ends[i].value());
        cursor.deleteChar();
    }
    for (QTextBlock block = whole->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.clearProperty(RtfProp::PieceOf);
        format.clearProperty(RtfProp::PiecePlace);
        applyParaState(format, paraStateOf(format));
        QTextCursor(block).setBlockFormat(format);
    }
    return whole;
}

int longestBlock(const QTextDocument &document)
{
    int longest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        longest = std::max(longest, block.length());
    return longest;
}

// Where two texts first differ, for a failure's message.
std::string firstDifference(const QString &a, const QString &b)
{
    qsizetype at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    if (at == a.size() && at == b.size())
        return "the same";
    return "lengths " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", apart at " + std::to_string(at)
        + ": \"" + a.mid(at, 20).toStdString() + "\" against \"" + b.mid(at, 20).toStdString() + '"';
}

void expectParagraphs(const QStringList &actual, const QStringList &expected)
{
    const QString a = actual.join(QChar(0xB6));
    const QString b = expected.join(QChar(0xB6));
    EXPECT_TRUE(a == b) << firstDifference(a, b);
}

QString rtfOf(const QString &body)
{
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0 ") + body + u'}';
}

} // namespace

// A paragraph longer than a piece is held in pieces that Qt lays out one at a time; its text, its words, its list
// label and the fields across it are written back as the one paragraph it was.
TEST(ParagraphPieces, ALongParagraphIsHeldInPiecesAndWrittenAsOneParagraph)
{
    const QString word = longText(200'000, false);
    const QString prose = longText(150'000, true);
    const struct
    {
        const char *name;
        QString rtf;
        QString text; // the document's text as a plain-text file takes it
    } cases[] = {
        {"a word", rtfOf(word + QStringLiteral("\\par after\\par")), word + QStringLiteral("\nafter")},
        {"words in a paragraph with its own spacing",
            rtfOf(QStringLiteral("\\pard\\qj\\fi360\\sb120\\sa240 ") + prose + QStringLiteral("\\par\\pard next\\par")),
            prose + QStringLiteral("\nnext")},
        {"a numbered list",
            rtfOf(QStringLiteral("{\\pntext 1.\\tab}\\pard\\li720\\fi-360{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent360"
                                 "{\\pntxta .}}")
                + word + QStringLiteral("\\par{\\pntext 2.\\tab}second\\par")),
            word + QStringLiteral("\nsecond")},
        {"a link across pieces",
            rtfOf(QStringLiteral("{\\field{\\*\\fldinst HYPERLINK \"http://example.org/\"}{\\fldrslt ") + prose
                + QStringLiteral("}} end\\par")),
            prose + QStringLiteral(" end")},
        {"a table cell",
            rtfOf(QStringLiteral("\\trowd\\cellx4000\\cellx8000\\intbl ") + word
                + QStringLiteral("\\cell\\intbl b\\cell\\row\\pard after\\par")),
            u'\n' + word + QStringLiteral("\tb\nafter")} /* Qt keeps a paragraph before a table */,
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Box b;
        b.box.show();
        b.box.SetTextRTF(c.rtf);
        const QTextDocument &document = *b.box.document();
        EXPECT_LE(longestBlock(document), PieceChars + 1);
        const QList<QtPosition> ends = pieceEnds(document, QtPosition(0), QtPosition(document.characterCount()));
        EXPECT_GE(ends.size(), 2);
        // on screen the pieces follow one another as the lines of one paragraph: no space between them, no
        // first-line indent in the later ones
        QAbstractTextDocumentLayout *layout = document.documentLayout();
        layout->blockBoundingRect(document.lastBlock()); // lays the whole text out
        for (const QtPosition end : ends) {
            const QTextBlock piece = document.findBlock(end.value());
            const QTextBlock next = piece.next();
            ASSERT_TRUE(piece.layout()->lineCount() > 1 && next.layout()->lineCount() > 0);
            EXPECT_EQ(layout->blockBoundingRect(next).top(), layout->blockBoundingRect(piece).bottom());
            EXPECT_EQ(next.layout()->lineAt(0).x(), piece.layout()->lineAt(1).x());
        }
        EXPECT_TRUE(b.box.plainText(0, -1) == c.text) << firstDifference(b.box.plainText(0, -1), c.text);
        const std::unique_ptr<QTextDocument> whole = joined(document);
        ASSERT_GT(longestBlock(*whole), PieceChars + 1);
        const QString written = RtfWriter::write(document);
        EXPECT_TRUE(written == RtfWriter::write(*whole)) << firstDifference(written, RtfWriter::write(*whole));

        // read back, the paragraph comes in pieces again
        Box again;
        again.box.SetTextRTF(written);
        EXPECT_TRUE(again.box.plainText(0, -1) == c.text) << firstDifference(again.box.plainText(0, -1), c.text);
    }
}

// A paragraph end typed, pasted or deleted inside a piece is one of the text; where pieces meet is none.
TEST(ParagraphPieces, EditsInAPieceEndParagraphsOnlyWhereTheUserEndsThem)
{
    const QString word = longText(200'000, false);
    const QString rtf = rtfOf(QStringLiteral("\\pard\\fi360\\sa240 ") + word + QStringLiteral("\\par after\\par"));
    const int inSecondPiece = PieceChars + 100; // a position of the user's text
    // the paragraphs of the saved file, read again
    const auto paragraphsOf = [](RichTextBox &box) {
        return box.plainText(0, -1).split(u'\n');
    };
    const auto saved = [&](RichTextBox &box) {
        Box reread;
        reread.box.SetTextRTF(RtfWriter::write(*box.document()));
        return paragraphsOf(reread.box);
    };

    {
        SCOPED_TRACE("Enter in the second piece, then undone");
        Box b;
        b.box.show();
        b.box.SetTextRTF(rtf);
        const QString before = b.box.plainText(0, -1);
        select(b.box, inSecondPiece, 0);
        b.box.setFocus();
        QTest::keyClick(&b.box, Qt::Key_Return);
        expectParagraphs(
            saved(b.box), QStringList {word.left(inSecondPiece), word.mid(inSecondPiece), QStringLiteral("after")});
        b.box.undo();
        EXPECT_EQ(b.box.plainText(0, -1), before);
        expectParagraphs(saved(b.box), QStringList {word, QStringLiteral("after")});
    }
    {
        SCOPED_TRACE("Backspace and Delete where two pieces meet");
        Box b;
        b.box.show();
        b.box.SetTextRTF(rtf);
        const std::vector<QtPosition> ends = b.box.richDocument().pieceEnds(); // as they were before the keys
        ASSERT_GE(ends.size(), 2);
        // each takes the letter the user sees beside the caret where two pieces meet
        const RichDocument &model = b.box.richDocument();
        select(b.box, model.userPosition(ends[1]), 0);
        b.box.setFocus();
        QTest::keyClick(&b.box, Qt::Key_Backspace);
        select(b.box, model.userPosition(ends[0]), 0);
        QTest::keyClick(&b.box, Qt::Key_Delete);
        QString left = word;
        left.remove(2 * PieceChars - 1, 1).remove(PieceChars, 1);
        expectParagraphs(saved(b.box), QStringList {left, QStringLiteral("after")});
        EXPECT_EQ(b.box.richDocument().pieceEnds().size(), ends.size());
        // and the real paragraph end after the last piece stays one
        const QTextBlock last = lastPieceOf(b.box.document()->firstBlock());
        select(b.box, b.box.richDocument().userPosition(qel::endOf(last)), 0);
        QTest::keyClick(&b.box, Qt::Key_Delete);
        expectParagraphs(saved(b.box), QStringList {left + QStringLiteral("after")});
    }
    {
        // what is left of the text once a selection is deleted, as the saved file holds it: the plain text without
        // the selected part, however many paragraphs and pieces it covers
        const QString threeParagraphs
            = rtfOf(QStringLiteral("before\\par\\pard\\fi360 ") + word + QStringLiteral("\\par after\\par"));
        const int wordStart = 7;
        const struct
        {
            const char *name;
            int from;
            int to;
        } selections[] = {
            {"across where two pieces meet", wordStart + PieceChars - 5, wordStart + PieceChars + 5},
            {"from the paragraph before into the second piece", 3, wordStart + PieceChars + 50},
            {"from the second piece into the paragraph after", wordStart + PieceChars + 50, wordStart + 200'000 + 3},
            {"over three pieces", wordStart + 100, wordStart + 3 * PieceChars},
        };
        for (const auto &selection : selections) {
            SCOPED_TRACE(selection.name);
            Box b;
            b.box.show();
            b.box.SetTextRTF(threeParagraphs);
            const QString plain = b.box.plainText(0, -1);
            const QString left = plain.left(selection.from) + plain.mid(selection.to);
            select(b.box, selection.from, selection.to - selection.from);
            b.box.setFocus();
            QTest::keyClick(&b.box, Qt::Key_Delete);
            // a long selection goes in steps
            ASSERT_TRUE(QTest::qWaitFor([&b] { return !b.box.isEditingInSteps(); }));
            expectParagraphs(saved(b.box), left.split(u'\n'));
        }
    }
    {
        SCOPED_TRACE("two paragraphs pasted into the second piece");
        Box b;
        b.box.SetTextRTF(rtf);
        select(b.box, inSecondPiece, 0);
        b.box.SetSelRTF(rtfOf(QStringLiteral("X\\par Y")));
        expectParagraphs(saved(b.box),
            QStringList {word.left(inSecondPiece) + u'X', u'Y' + word.mid(inSecondPiece), QStringLiteral("after")});
    }
    {
        SCOPED_TRACE("the paragraph's alignment set in its third piece");
        Box b;
        b.box.SetTextRTF(rtf);
        select(b.box, 2 * PieceChars + 10, 0);
        b.box.SetSelAlignment(SelAlign::Center);
        for (QTextBlock piece = b.box.document()->firstBlock(); piece.isValid(); piece = piece.next()) {
            EXPECT_TRUE(piece.blockFormat().alignment() & Qt::AlignHCenter);
            if (!paragraphGoesOn(piece))
                break;
        }
        const QString written = RtfWriter::write(*b.box.document());
        EXPECT_TRUE(written.contains(QStringLiteral("\\qc"))) << written.left(400).toStdString();
        Box reread;
        reread.box.SetTextRTF(written);
        select(reread.box, 0, 0);
        EXPECT_EQ(reread.box.SelAlignment(), std::optional<int>(SelAlign::Center));
        select(reread.box, static_cast<int>(reread.box.Text().size()) - 1, 0);
        EXPECT_EQ(reread.box.SelAlignment(), std::optional<int>(SelAlign::Left)); // "after" keeps its own
    }
}

// Plain text of that much goes into pieces however it comes; another program and a plain-text file get it without
// the ends of the pieces.
// A text of many short lines longer than a piece in all is as many short paragraphs: none of them is cut into pieces
// where the text's length passes the piece size (one was, every 65,536 characters, shown as a line break).
// Qt lays out again the whole block a key goes into, in a time that grows with its length: a key in a paragraph of
// 20,000 characters (a page or two of prose) goes into a block no longer than a few pages of lines, as a key in a short
// paragraph does, and the paragraph stays one for the user.
TEST(ParagraphPieces, AKeyInALongParagraphLaysOutNoMoreThanAShortParagraphWould)
{
    QString paragraph;
    while (paragraph.size() < 20'000)
        paragraph += QStringLiteral("The quick brown fox jumps over the lazy dog near the bank. ");
    Box b;
    b.box.show();
    b.box.setFocus();
    b.box.SetText(paragraph);
    b.box.SetSelStart(10'000);
    QTest::keyClick(&b.box, Qt::Key_X);
    EXPECT_LE(b.box.textCursor().block().length(), 10'000);
    paragraph.insert(10'000, u'x');
    EXPECT_TRUE(b.box.Text() == paragraph);
    EXPECT_EQ(b.box.SelStart(), 10'001);
}

// Words of many lengths, so that the lines end with room of many widths to spare, as prose does.
QString variedProse(qsizetype length)
{
    const QStringList words = QStringLiteral("a walk in the park is where I go when the afternoon light turns golden "
                                             "and everything seems possible again for somebody")
                                  .split(u' ');
    QString text;
    for (quint32 seed = 7; text.size() < length;) {
        seed = seed * 1'103'515'245 + 12'345;
        text += words[(seed >> 16) % words.size()] + u' ';
    }
    return text;
}

// A key in a long paragraph draws again the few lines it changed, where the lines below it stand as they stood, at
// the paragraph's start as in its middle: the whole window below the caret was drawn again for each key.
TEST(ParagraphPieces, AKeyInALongParagraphDrawsAgainOnlyTheLinesItChanged)
{
    QString paragraph = variedProse(3 * PieceChars);
    Box b;
    b.box.show();
    b.box.setFocus();
    b.box.SetText(paragraph);
    QList<QRectF> drawnAgain;
    QObject::connect(b.box.document()->documentLayout(), &QAbstractTextDocumentLayout::update,
        [&drawnAgain](const QRectF &rect) { drawnAgain.append(rect); });
    const qreal lineHeight = b.box.fontMetrics().lineSpacing();
    for (const int at : {0, PieceChars + PieceChars / 2}) {
        b.box.SetSelStart(at);
        for (const Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_C}) {
            drawnAgain.clear();
            QTest::keyClick(&b.box, key);
            ASSERT_FALSE(drawnAgain.isEmpty()) << "at " << at;
            for (const QRectF &asked : drawnAgain)
                EXPECT_LT(asked.height(), 16 * lineHeight) << "at " << at;
        }
    }
    paragraph.insert(0, QStringLiteral("abc"));
    paragraph.insert(PieceChars + PieceChars / 2, QStringLiteral("abc"));
    EXPECT_TRUE(b.box.Text() == paragraph);
}

// A key tells the view the size of the text only where it changed, and then its true size: the layout of the key's
// piece told the size estimated from where the piece ends, and the true size after it, so the view set its scroll range
// and drew its scroll bars twice for each key.
TEST(ParagraphPieces, AKeyInALongParagraphTellsNoSizeButTheTextsOwn)
{
    Box b;
    b.box.show();
    b.box.setFocus();
    b.box.SetText(variedProse(4 * PieceChars));
    QAbstractTextDocumentLayout &layout = *b.box.document()->documentLayout();
    const QSizeF whole = layout.documentSize();
    QList<QSizeF> told;
    QObject::connect(
        &layout, &QAbstractTextDocumentLayout::documentSizeChanged, [&told](const QSizeF &size) { told.append(size); });
    b.box.SetSelStart(PieceChars / 2);
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D}) {
        told.clear();
        QTest::keyClick(&b.box, key);
        for (const QSizeF &size : told)
            EXPECT_EQ(size, layout.documentSize());
    }
    EXPECT_NEAR(layout.documentSize().height(), whole.height(), 2 * b.box.fontMetrics().lineSpacing());
}

TEST(ParagraphPieces, ShortLinesOfALongTextAreNeverCutIntoPieces)
{
    QString text;
    for (int i = 0; i < 5000; ++i)
        text += QStringLiteral("line %1 of a long text of short lines\n").arg(i);
    ASSERT_GT(text.size(), 2 * PieceChars);
    const std::pair<const char *, std::function<void(RichTextBox &)>> ways[] = {
        {"set", [&text](RichTextBox &box) { box.SetText(text); }},
        {"typed in", [&text](RichTextBox &box) { box.SetSelText(text); }},
    };
    for (const auto &[way, put] : ways) {
        SCOPED_TRACE(way);
        Box b;
        put(b.box);
        EXPECT_EQ(b.box.document()->blockCount(), 5001);
        EXPECT_TRUE(b.box.richDocument().pieceEnds().empty());
        EXPECT_TRUE(b.box.Text() == text);
    }
}

TEST(ParagraphPieces, PlainTextInPiecesIsCopiedAndSavedWithoutThePieceEnds)
{
    const QString text = longText(150'000, false) + QStringLiteral("\nnext\n") + longText(70'000, true);
    QTemporaryDir dir;
    const QString opened = dir.filePath(QStringLiteral("long.txt"));
    {
        QFile file(opened);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    const std::pair<const char *, std::function<void(RichTextBox &)>> ways[] = {
        {"pasted",
            [&text](RichTextBox &box) {
                QApplication::clipboard()->setText(text);
                box.paste();
                // a paste this long goes in in steps from the event loop
                EXPECT_TRUE(QTest::qWaitFor([&box] { return !box.isEditingInSteps(); }));
            }},
        {"set", [&text](RichTextBox &box) { box.SetText(text); }},
        {"opened", [&opened](RichTextBox &box) { EXPECT_FALSE(box.LoadFile(opened, RichFileType::Text)); }},
    };
    for (const auto &[way, put] : ways) {
        SCOPED_TRACE(way);
        Box b;
        put(b.box);
        ASSERT_LE(longestBlock(*b.box.document()), PieceChars + 1);
        ASSERT_TRUE(b.box.plainText(0, -1) == text) << firstDifference(b.box.plainText(0, -1), text);

        select(b.box, 10, static_cast<int>(b.box.Text().size()) - 10);
        b.box.copy();
        EXPECT_TRUE(QApplication::clipboard()->text() == text.mid(10));

        const QString path = dir.filePath(QStringLiteral("saved.txt"));
        ASSERT_FALSE(b.box.SaveFile(path, RichFileType::Text).has_value());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(file.readAll()) == text);
    }
}

namespace {

// The document of a view laid out anew, in a copy, by a layout that has seen none of its edits.
struct LaidOutAnew
{
    explicit LaidOutAnew(const QTextDocument &shown)
        : copy(shown.clone())
    {
        copy->setDocumentMargin(shown.documentMargin());
        copy->setDefaultTextOption(shown.defaultTextOption());
        copy->setPageSize(shown.pageSize());
        layout = new RichTextLayout(copy.get());
        copy->setDocumentLayout(layout);
        layout->layOut(QDeadlineTimer(QDeadlineTimer::Forever));
    }

    std::unique_ptr<QTextDocument> copy;
    RichTextLayout *layout = nullptr;
};

// Each block's place and the starts of its lines, as a text for a failure's message.
QStringList linesOf(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRectF rect = document.documentLayout()->blockBoundingRect(block);
        QString line = QStringLiteral("block %1 at %2:").arg(block.blockNumber()).arg(rect.top());
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            line += QStringLiteral(" %1").arg(block.layout()->lineAt(i).textStart());
        lines.append(line);
    }
    return lines;
}

// A paragraph of words at least this long.
QString prose(qsizetype length)
{
    QString text;
    while (text.size() < length)
        text += QStringLiteral("The quick brown fox jumps over the lazy dog near the river bank. ");
    return text;
}

// A band of the text as the layout paints it, on white.
QImage band(QAbstractTextDocumentLayout &layout, qreal top, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, -top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(QPointF(0, top), QSizeF(size));
    layout.draw(&painter, context);
    return image;
}

} // namespace

// A key lays out again only the piece it goes into (the paragraph after it keeps its lines, and the piece keeps the
// glyphs Qt worked out for it, so that painting it and placing the caret do not work them out again): what the user
// sees after keys in the middle, Enter, Backspace and keys at the end of a long paragraph with a spaced paragraph after
// it is what the same text shows laid out anew: the same lines, the same places, the same picture and caret, lines
// broken between words.
TEST(ParagraphPieces, KeysInALongParagraphShowWhatItsTextShowsLaidOutAnew)
{
    const QString paragraph = prose(5 * PieceChars);
    Box b;
    b.box.show();
    b.box.setFocus();
    b.box.SetTextRTF(rtfOf(paragraph
        + QStringLiteral("\\par\\sb480\\sa240 A short paragraph after it.\\par "
                         "\\sb120 And the last one.")));
    const int paragraphEnd = static_cast<int>(paragraph.size());
    const auto type = [&b](int at, const QList<int> &keys) {
        b.box.SetSelStart(at);
        for (const int key : keys)
            QTest::keyClick(&b.box, static_cast<Qt::Key>(key));
    };
    type(paragraphEnd / 2, {Qt::Key_A, Qt::Key_B, Qt::Key_Space, Qt::Key_C, Qt::Key_Backspace});
    type(paragraphEnd / 3, {Qt::Key_X, Qt::Key_Return, Qt::Key_Y});
    type(paragraphEnd + 2, {Qt::Key_W, Qt::Key_O, Qt::Key_R, Qt::Key_D, Qt::Key_Space});
    type(PieceChars / 2, {Qt::Key_Z});
    type(4 * PieceChars, {Qt::Key_Q});

    QTextDocument &shown = *b.box.document();
    const LaidOutAnew anew(shown);
    EXPECT_EQ(linesOf(shown), linesOf(*anew.copy));
    EXPECT_EQ(shown.documentLayout()->documentSize(), anew.layout->documentSize());
    // the caret where the text laid out anew puts it, on the line of the last key
    const QTextCursor caret = b.box.textCursor();
    const QTextBlock block = anew.copy->findBlock(caret.position());
    const QTextLine line = block.layout()->lineForTextPosition(caret.positionInBlock());
    ASSERT_TRUE(line.isValid());
    const QPointF at
        = anew.layout->blockBoundingRect(block).topLeft() + QPointF(line.cursorToX(caret.positionInBlock()), line.y());
    const QRect rect
        = b.box.cursorRect().translated(b.box.horizontalScrollBar()->value(), b.box.verticalScrollBar()->value());
    EXPECT_NEAR(rect.left(), at.x(), 1);
    EXPECT_NEAR(rect.top(), at.y(), 1);
    // the text around each key painted as the text laid out anew paints it
    const QSize size(static_cast<int>(shown.pageSize().width()), 300);
    for (const int position : {caret.position(), paragraphEnd / 2, paragraphEnd / 3, PieceChars / 2}) {
        const qreal top
            = std::max<qreal>(anew.layout->blockBoundingRect(anew.copy->findBlock(position)).top() - 100, 0);
        EXPECT_TRUE(band(*shown.documentLayout(), top, size) == band(*anew.layout, top, size)) << "at " << position;
    }
    // no line ends inside a word: the text breaks at word boundaries as before the keys
    EXPECT_EQ(shown.defaultTextOption().wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (QTextBlock piece = shown.begin(); piece.isValid(); piece = piece.next()) {
        for (int i = 0; i + 1 < piece.layout()->lineCount(); ++i) {
            const QTextLine wrapped = piece.layout()->lineAt(i);
            EXPECT_TRUE(piece.text().at(wrapped.textStart() + wrapped.textLength() - 1).isSpace())
                << "block " << piece.blockNumber() << " line " << i;
        }
    }
}

// The pieces a key went into keep their glyphs, the last few of them only: a piece typed in long ago lets them go.
TEST(ParagraphPieces, OnlyTheLastFewPiecesTypedInKeepTheirGlyphs)
{
    Box b;
    b.box.show();
    b.box.setFocus();
    b.box.SetText(prose(8 * PieceChars));
    QList<QTextBlock> typedIn;
    for (int piece = 0; piece < 7; ++piece) {
        b.box.SetSelStart(piece * PieceChars + PieceChars / 2);
        QTest::keyClick(&b.box, Qt::Key_K);
        typedIn.append(b.box.textCursor().block());
    }
    int keeping = 0;
    for (QTextBlock piece = b.box.document()->begin(); piece.isValid(); piece = piece.next())
        keeping += piece.layout()->cacheEnabled() ? 1 : 0;
    EXPECT_EQ(keeping, 4);
    EXPECT_TRUE(typedIn.last().layout()->cacheEnabled());
    EXPECT_FALSE(typedIn.first().layout()->cacheEnabled());
}

// The walk over list labels that painting makes from the top of what it paints ends at the first piece of a long
// paragraph below it: it went over every piece to the paragraph's end (thousands in a paragraph of megabytes) for
// each picture, whatever the caller said.
TEST(ParagraphPieces, TheWalkOverListLabelsEndsInsideALongParagraph)
{
    QTextDocument document;
    RtfReader::read(rtfOf(QStringLiteral("{\\pntext 1.\\tab}\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}")
                        + prose(5 * PieceChars) + QStringLiteral("\\par{\\pntext 2.\\tab}second\\par")),
        document);
    ASSERT_GE(document.blockCount(), 6);
    for (const int stopAt : {1, 3}) {
        QStringList labels;
        int pieces = 0;
        walkListLabels(
            document.begin(),
            [&labels](const QTextBlock &, const RtfParaState &, const QString &label) {
                labels.append(label);
                return true;
            },
            [&pieces, stopAt](const QTextBlock &) { return ++pieces < stopAt; });
        EXPECT_EQ(pieces, stopAt);
        EXPECT_EQ(labels, QStringList {QStringLiteral("1.")}) << "the paragraph after the long one is not reached";
    }
}
