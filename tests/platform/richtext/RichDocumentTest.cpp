#include "platform/richtext/RichDocument.h"

#include "platform/richtext/LineNumbers.h"
#include "platform/richtext/ParagraphPieces.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/SelectionFormats.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest/QTest>
#include <concepts>
#include <type_traits>
#include <utility>
#include <vector>

using namespace qel;

namespace {

// A user's position and a position of Qt's document do not mix: a number is not taken for a Qt position, nor a Qt
// position for a number, and the model's conversions take and give only the kind they name.
static_assert(!std::is_convertible_v<int, QtPosition>);
static_assert(!std::is_convertible_v<QtPosition, int>);
static_assert(!std::is_constructible_v<int, QtPosition>);
static_assert(std::is_constructible_v<QtPosition, int>, "made from a number only on purpose");

template <typename Position>
concept UserPositionOf = requires(const RichDocument &document, Position position)
{
    document.userPosition(position);
};
static_assert(UserPositionOf<QtPosition>);
static_assert(!UserPositionOf<int>);

template <typename Position>
concept DocumentPositionIs = requires(const RichDocument &document)
{
    {
        document.documentPosition(0)
        } -> std::same_as<Position>;
};
static_assert(DocumentPositionIs<QtPosition>);
static_assert(!DocumentPositionIs<int>);

// The formats of a range are read by Qt's positions, and the runs found are given as such.
static_assert(std::is_invocable_v<decltype(&formatRuns), const QTextDocument &, QtPosition, QtPosition>);
static_assert(!std::is_invocable_v<decltype(&formatRuns), const QTextDocument &, int, int>);
static_assert(
    std::is_same_v<decltype(FormatRun::from), QtPosition> && std::is_same_v<decltype(FormatRun::to), QtPosition>);
static_assert(std::is_invocable_v<decltype(&SelectionFormatsReader::gather), const SelectionFormatsReader &, QtPosition,
    QtPosition>);
static_assert(
    !std::is_invocable_v<decltype(&SelectionFormatsReader::gather), const SelectionFormatsReader &, int, int>);
static_assert(!std::is_invocable_v<decltype(&SelectionFormatsReader::forget), SelectionFormatsReader &, int, int>);

// Nothing outside the rich-text layer reaches Qt's document, its cursors or the layout's steps through the model.
template <typename Document>
concept HandsOutQtsDocument = requires(Document &document)
{
    document.textDocument();
};
template <typename Document>
concept HandsOutQtsCursors = requires(Document &document)
{
    document.cursorAt(0, 0);
};
template <typename Document>
concept HandsOutItsLayoutSteps = requires(Document &document)
{
    document.layout();
};
static_assert(!HandsOutQtsDocument<RichDocument> && !HandsOutQtsDocument<const RichDocument>);
static_assert(!HandsOutQtsCursors<const RichDocument>);
static_assert(!HandsOutItsLayoutSteps<RichDocument>);

// The display line of a Qt position, every line of every paragraph counted from the top, each laid out.
int lineCountedFromTheTop(QTextDocument &text, int position)
{
    int line = 0;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        text.documentLayout()->blockBoundingRect(block);
        if (position < block.position() + block.length())
            return line + block.layout()->lineForTextPosition(position - block.position()).lineNumber();
        line += std::max(block.layout()->lineCount(), 1);
    }
    return -1;
}

} // namespace

// The programs and tools above the layer hold the user's positions only: none of their sources takes Qt's document,
// its cursors or its blocks, from the model or the box.
TEST(RichDocument, NothingAboveTheLayerTakesQtsDocumentOrItsPositions)
{
    const QRegularExpression qtSide(
        QStringLiteral(R"(\bQText(Cursor|Document|Block|Fragment)\b|\b(textDocument|textCursor|document)\(\))"));
    int files = 0;
    for (const char *folder : {"penwhistle", "translator", "tools"}) {
        QDirIterator it(QStringLiteral(QEL_SOURCE_DIR "/") + QLatin1String(folder),
            {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            ++files;
            const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const QRegularExpressionMatch match = qtSide.match(lines[i]);
                EXPECT_FALSE(match.hasMatch())
                    << file.fileName().toStdString() << ":" << i + 1 << ": " << match.captured().toStdString();
            }
        }
    }
    EXPECT_GT(files, 100);
}

// Each user's position goes to a Qt position and back to itself; where two pieces meet, the user's one position is
// the two sides of the piece end, and the piece end itself is the user's position of the next piece's start.
TEST(RichDocument, UserPositionsGoToQtPositionsAndBackAcrossPieceEnds)
{
    RichDocument document;
    document.setPieceChars(10);
    document.setText(QStringLiteral("first\n") + QString(35, u'x') + QStringLiteral("\nlast"));
    const std::vector<QtPosition> &ends = document.pieceEnds();
    ASSERT_EQ(ends.size(), 3u);
    for (int position = 0; position <= document.length(); ++position) {
        SCOPED_TRACE(position);
        const QtPosition before = document.documentPosition(position);
        const QtPosition after = document.documentPosition(position, true);
        EXPECT_EQ(document.userPosition(before), position);
        EXPECT_EQ(document.userPosition(after), position);
        const bool atPieceEnd = std::find(ends.begin(), ends.end(), before) != ends.end();
        EXPECT_EQ(after.value() - before.value(), atPieceEnd ? 1 : 0);
    }
    for (const QtPosition end : ends)
        EXPECT_EQ(document.userPosition(end), document.userPosition(QtPosition(end.value() + 1)));
}

// A part of the user's text is read from its paragraphs alone; it is the part of the whole text, with paragraph
// ends, cell separators and line breaks where the whole has them and nothing where two pieces meet.
TEST(RichDocument, APartOfTheTextIsThatPartOfTheWholeText)
{
    QString longParagraph;
    for (int i = 0; i < 3 * PieceChars; ++i)
        longParagraph += i % 9 == 8 ? QChar(u' ') : QChar(u'a' + i % 26);
    std::vector<std::pair<QString, QString>> documents;
    QDirIterator it(QStringLiteral(QEL_SOURCE_DIR "/tests/fixtures"), {QStringLiteral("*.rtf")}, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            documents.emplace_back(file.fileName(), QString::fromLatin1(file.readAll()));
    }
    documents.emplace_back(QStringLiteral("a paragraph in pieces"),
        QStringLiteral("{\\rtf1\\ansi before\\par ") + longParagraph + QStringLiteral("\\par after\\par}"));
    for (const auto &[name, rtf] : documents) {
        SCOPED_TRACE(name.toStdString());
        RichDocument document;
        document.setRtf(rtf);
        const int length = document.length();
        std::vector<std::pair<std::pair<int, int>, QString>> parts;
        const int step = std::max(length / 13, 1);
        for (int from = 0; from <= length; from += step) {
            for (int size : {0, 1, step / 2 + 1, length})
                parts.push_back({{from, size}, document.text(from, size)});
        }
        const QString whole = document.text();
        ASSERT_EQ(whole.size(), length);
        for (const auto &[range, part] : parts)
            EXPECT_EQ(part, whole.mid(range.first, range.second)) << range.first << "+" << range.second;
    }
}

// The line of a position is counted from the paragraph whose line was asked for last: it stays the line counted from
// the top through edits above and below that paragraph, a new width, and asks far above and below it.
TEST(RichDocument, TheLineOfAPositionIsTheLineCountedFromTheTop)
{
    RichDocument document;
    // Qt's own lines, counted beside the model's: the test looks at the document the model keeps to itself
    QTextDocument &text = *document.findChild<QTextDocument *>();
    text.setTextWidth(300);
    QString rtf = QStringLiteral("{\\rtf1\\ansi ");
    for (int i = 0; i < 200; ++i)
        rtf += i % 3 == 0 ? QStringLiteral("a paragraph long enough to wrap over two or three lines at this width %1\\par ")
                                .arg(i)
                          : QStringLiteral("short %1\\par ").arg(i);
    document.setRtf(rtf + u'}');
    const auto counted = [&text](int position) { return lineCountedFromTheTop(text, position); };
    const auto checkAll = [&](const char *after) {
        SCOPED_TRACE(after);
        // near and far from the last one asked for, downwards and upwards
        for (const int position : {document.length() / 2, document.length() / 2 + 30, document.length() - 1, 5,
                 document.length() / 3, document.length() / 2 - 200, 0}) {
            EXPECT_EQ(document.lineOf(position), counted(position)) << position;
            const auto span = document.lineSpan(counted(position));
            ASSERT_TRUE(span.has_value());
            EXPECT_LE(span->first, position);
            EXPECT_GE(span->second, position);
        }
        EXPECT_EQ(document.lineCount(), counted(document.length()) + 1);
    };
    checkAll("opened");
    const int middle = document.length() / 2;
    document.lineOf(middle);
    QTextCursor above(&text);
    above.setPosition(10);
    above.insertText(QStringLiteral(" words that make the first paragraph wrap over more lines than it did"));
    checkAll("an edit above");
    document.lineOf(middle);
    QTextCursor below(&text);
    below.setPosition(text.characterCount() - 20);
    below.insertText(QStringLiteral("\nnew paragraph\nand another"));
    checkAll("an edit below");
    document.lineOf(middle);
    text.setTextWidth(150);
    checkAll("a new width");
}

// The caret's line after Ctrl+End is the line counted from the top through edits above it (a line added, a paragraph
// wrapped over more lines, two joined, several pasted and the paste undone), and finding it counts the paragraphs
// near the edit and near the caret, not all those above the caret, also the first time after the open.
TEST(RichDocument, TheLineAtTheEndIsCountedFromTheTopThroughEditsAboveIt)
{
    Box b;
    b.box.show();
    constexpr int Paragraphs = 6000;
    QString rtf = QStringLiteral("{\\rtf1\\ansi ");
    for (int i = 0; i < Paragraphs; ++i)
        rtf += i % 3 == 0
            ? QStringLiteral("a paragraph long enough to wrap over two lines in a box of this width, with a "
                             "few more words to be sure of it %1\\par ")
                  .arg(i)
            : QStringLiteral("short %1\\par ").arg(i);
    b.box.SetTextRTF(rtf + u'}');
    QTextDocument &text = *b.box.document();
    const auto &numbers = *b.box.findChild<LineNumbers *>();
    const auto counted = [&text](int position) { return lineCountedFromTheTop(text, position); };
    const auto startOfParagraph = [&text](int number) { return text.findBlockByNumber(number).position(); };
    const auto ctrlEnd = [&b] { QTest::keyClick(&b.box, Qt::Key_End, Qt::ControlModifier); };
    counted(b.box.textLength(false));
    // once the text is laid out, its lines are counted ahead from the event loop: the first count walks no more
    // paragraphs than the later ones
    ASSERT_TRUE(QTest::qWaitFor([&numbers] { return !numbers.isCountingAhead(); }));
    const qint64 walkedAhead = numbers.paragraphsWalked();
    ctrlEnd();
    ASSERT_EQ(b.box.GetLineFromChar(b.box.SelStart()), counted(b.box.SelStart()));
    EXPECT_LT(numbers.paragraphsWalked() - walkedAhead, Paragraphs / 3);

    const struct
    {
        const char *edit;
        std::function<void()> make;
        int paragraphsAdded;
    } cases[] = {
        {"a line added",
            [&] {
                b.box.SetSelStart(startOfParagraph(10) + 3);
                QTest::keyClick(&b.box, Qt::Key_Return);
            },
            1},
        {"a paragraph wrapped over more lines",
            [&] {
                b.box.SetSelStart(startOfParagraph(700) + 2);
                b.box.SetSelText(
                    QStringLiteral("words enough to wrap this short paragraph over more lines than it took "
                                   "before, and over one more line again after that, and more "));
            },
            0},
        {"two paragraphs joined",
            [&] {
                b.box.SetSelStart(startOfParagraph(1501) - 1);
                QTest::keyClick(&b.box, Qt::Key_Delete);
            },
            -1},
        {"several paragraphs pasted",
            [&] {
                QGuiApplication::clipboard()->setText(QStringLiteral("one\ntwo\nthree\nfour"));
                b.box.SetSelStart(startOfParagraph(2600) + 1);
                QTest::keyClick(&b.box, Qt::Key_V, Qt::ControlModifier);
            },
            3},
        {"the paste undone", [&] { QTest::keyClick(&b.box, Qt::Key_Z, Qt::ControlModifier); }, -3},
    };
    for (const auto &edit : cases) {
        SCOPED_TRACE(edit.edit);
        const int paragraphs = text.blockCount();
        const qint64 walkedBefore = numbers.paragraphsWalked();
        edit.make();
        EXPECT_EQ(text.blockCount(), paragraphs + edit.paragraphsAdded);
        b.box.GetLineFromChar(b.box.SelStart());
        const int end = b.box.textLength(false);
        const int line = counted(end);
        ctrlEnd();
        EXPECT_EQ(b.box.SelStart(), end);
        EXPECT_EQ(b.box.GetLineFromChar(b.box.SelStart()), line);
        // the lines of the caret's line after the edit and at the end, counted near each: far fewer paragraphs
        // than stand above the end
        EXPECT_LT(numbers.paragraphsWalked() - walkedBefore, Paragraphs / 3);
        EXPECT_EQ(b.box.lineCount(), counted(end) + 1);
    }
}

TEST(RichDocument, ADocumentMadeWithoutAWindowIsShownAndEditedByTheBoxGivenIt)
{
    RichDocument document;
    document.setRtf(QStringLiteral("{\\rtf1 {\\b bold} words\\par}"));
    const QString read = document.text();
    ASSERT_TRUE(read.startsWith(QStringLiteral("bold words")));
    {
        RichTextBox box(document);
        EXPECT_EQ(box.Text(), read);
        box.SetSelStart(0);
        box.SetSelLength(4);
        EXPECT_EQ(box.SelBold(), std::optional<bool>(true));
        box.SetSelText(QStringLiteral("strong"));
        EXPECT_EQ(document.parent(), nullptr);
    }
    // the box is gone; the document, and the edit made through the box, stay
    EXPECT_TRUE(document.text().startsWith(QStringLiteral("strong words")));
}

// A paragraph selected with its end, as a triple click selects it, keeps out the end that closes a table cell; a
// paragraph end inside a cell, or outside a table, stays selected, as does a range that is not such a paragraph.
TEST(RichDocument, AParagraphSelectedWithTheEndOfItsCellIsKeptInTheCell)
{
    RichDocument document;
    document.setPieceChars(10);
    document.setRtf(
        QStringLiteral("{\\rtf1\\ansi before\\par\\trowd\\cellx2000\\cellx4000\\cellx6000\\intbl Cell one\\cell "
                       "\\intbl inside\\par Cell two\\cell \\intbl ")
        + QString(35, u'x') + QStringLiteral("\\cell\\row\\pard after\\par}"));
    const QString text = document.text();
    const auto at = [&text](const QString &part) { return int(text.indexOf(part)); };
    const int xs = at(QString(35, u'x'));
    ASSERT_GE(xs, 0);
    ASSERT_FALSE(document.pieceEnds().empty());
    const int lastPiece = document.userPosition(document.pieceEnds().back());
    const struct
    {
        const char *name;
        int from;
        int to;
        std::optional<std::pair<int, int>> kept;
    } cases[] = {
        {"a cell's only paragraph", at(QStringLiteral("Cell one")), at(QStringLiteral("Cell one")) + 9,
            std::pair(at(QStringLiteral("Cell one")), at(QStringLiteral("Cell one")) + 8)},
        {"a cell's last paragraph", at(QStringLiteral("Cell two")), at(QStringLiteral("Cell two")) + 9,
            std::pair(at(QStringLiteral("Cell two")), at(QStringLiteral("Cell two")) + 8)},
        {"the row's last cell, held in pieces", xs, xs + 36, std::pair(xs, xs + 35)},
        {"its last piece", lastPiece, xs + 36, std::pair(lastPiece, xs + 35)},
        {"a paragraph whose end stays in the cell", at(QStringLiteral("inside")), at(QStringLiteral("inside")) + 7,
            std::nullopt},
        {"a paragraph outside the table", 0, 7, std::nullopt},
        {"a cell's paragraph without its end", at(QStringLiteral("Cell one")), at(QStringLiteral("Cell one")) + 8,
            std::nullopt},
        {"part of a cell's paragraph with its end", at(QStringLiteral("Cell one")) + 1,
            at(QStringLiteral("Cell one")) + 9, std::nullopt},
        {"two cells", at(QStringLiteral("Cell one")), at(QStringLiteral("Cell two")) + 9, std::nullopt},
        {"nothing selected", at(QStringLiteral("Cell one")), at(QStringLiteral("Cell one")), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(document.paragraphKeptInItsCell(c.from, c.to), c.kept);
    }
}
