// A long selection copied in steps gives the clipboard what a copy made at once gives; the window answers meanwhile,
// keys typed meanwhile wait for the text and are not lost, and a copy ended early leaves the clipboard as it was.
#include "platform/richtext/SelectionCopy.h"

#include "platform/richtext/RichTextClipboard.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace qel;
using namespace qel::test;

namespace {

const QStringList CopiedFormats = {QStringLiteral("text/plain"), QStringLiteral("text/rtf"),
    QStringLiteral("application/rtf"), QStringLiteral("text/html")};

// The data of a copy in steps of the document positions [from, to), made a run of `runChars` at a time.
std::unique_ptr<QMimeData> copiedInSteps(RichDocument &document, QtPosition from, QtPosition to, int runChars)
{
    SelectionCopy copy(document, from, to);
    copy.setRunChars(runChars);
    std::unique_ptr<QMimeData> data;
    bool finished = false;
    QObject::connect(&copy, &SelectionCopy::finished, [&](QMimeData *made) {
        data.reset(made);
        finished = true;
    });
    QSignalSpy copied(&copy, &SelectionCopy::copied);
    while (!copy.isCopied())
        copy.step(QDeadlineTimer(0));
    EXPECT_EQ(copied.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&finished] { return finished; }, 60'000));
    return data;
}

// The text another program reads from the HTML (its paragraph styles are written from the copy's Qt formats, whose
// layout state and list-label room differ from the shown document's).
std::string htmlText(const QByteArray &html)
{
    return QTextDocumentFragment::fromHtml(QString::fromUtf8(html)).toPlainText().toStdString();
}

void expectSameData(const QMimeData &inSteps, const QMimeData &atOnce)
{
    for (const QString &format : CopiedFormats) {
        SCOPED_TRACE(format.toStdString());
        ASSERT_TRUE(inSteps.hasFormat(format));
        if (format == QLatin1String("text/html"))
            EXPECT_EQ(htmlText(inSteps.data(format)), htmlText(atOnce.data(format)));
        else
            EXPECT_EQ(inSteps.data(format).toStdString(), atOnce.data(format).toStdString());
    }
}

// A box whose text is long enough to be copied in steps, all of it selected.
struct LongBox : Box
{
    LongBox()
    {
        box.SetText(test::sentences(3000));
        box.selectAll();
    }
};

} // namespace

// Every fixture and a document whose long paragraphs are held in pieces, copied whole and in parts, a paragraph or a
// character at a time: the text, the RTF and the HTML are those of a copy made at once.
TEST(SelectionCopy, ACopyInStepsGivesTheDataOfACopyMadeAtOnce)
{
    QStringList names = QDir(fixturePath(QString())).entryList({QStringLiteral("*.rtf")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    names.append(QString()); // the pieces
    for (const QString &name : names) {
        SCOPED_TRACE(name.isEmpty() ? std::string("pieces") : name.toStdString());
        Box b;
        if (name.isEmpty()) {
            b.box.SetText(longText(20'000, true) + QStringLiteral("\nbetween\n") + longText(30'000, false));
            ASSERT_GT(b.box.document()->blockCount(), 3);
        } else {
            b.box.SetTextRTF(fixture(name));
        }
        RichDocument &document = b.box.richDocument();
        const int length = b.box.textLength(false);
        const std::pair<int, int> ranges[] = {{0, length}, {1, length - 1}, {length / 3, 2 * length / 3}};
        for (const auto &[start, end] : ranges) {
            if (end <= start)
                continue;
            SCOPED_TRACE(start);
            SCOPED_TRACE(end);
            b.box.selectRange(start, end);
            const QTextCursor selection = b.box.textCursor();
            const std::unique_ptr<QMimeData> atOnce(RichTextClipboard(document).copiedData(selection));
            for (const int runChars : {1, 1 << 20}) {
                SCOPED_TRACE(runChars);
                const auto inSteps = copiedInSteps(document, startOf(selection), endOf(selection), runChars);
                ASSERT_TRUE(inSteps);
                expectSameData(*inSteps, *atOnce);
            }
        }
    }
}

// The window answers while a long copy goes on: a timer fires between its steps, a letter typed meanwhile waits for
// the text to be copied and then goes in, and the clipboard takes the text once the copy is whole.
TEST(SelectionCopy, TheEventLoopRunsAndKeysWaitDuringALongCopy)
{
    LongBox b;
    const QString text = b.box.Text();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(0);
    QSignalSpy ended(&b.box, &RichTextBox::copyEnded);
    QSignalSpy progress(&b.box, &RichTextBox::copyProgress);

    ASSERT_TRUE(b.box.copyToClipboard());
    EXPECT_TRUE(b.box.isCopying());
    EXPECT_TRUE(b.box.isReadOnly());
    QTest::keyClick(&b.box, Qt::Key_X);
    EXPECT_EQ(b.box.Text(), text);
    ASSERT_TRUE(ended.wait(60'000));
    EXPECT_TRUE(ended.at(0).at(0).toBool());
    EXPECT_GT(ticks, 0);
    EXPECT_FALSE(progress.isEmpty());
    EXPECT_FALSE(b.box.isCopying());
    EXPECT_FALSE(b.box.isReadOnly());
    EXPECT_TRUE(QApplication::clipboard()->text() == text);
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/rtf")));
    // the letter went in after the copy, in place of the selection
    EXPECT_EQ(b.box.Text(), QStringLiteral("x"));
}

// Esc in the box, stopCopy while the worker writes, and a command that changes the text before it is copied each end
// the copy with the clipboard as it was.
TEST(SelectionCopy, ACopyEndedEarlyLeavesTheClipboardAsItWas)
{
    const std::pair<const char *, std::function<void(RichTextBox &)>> ends[] = {
        {"Esc", [](RichTextBox &box) { QTest::keyClick(&box, Qt::Key_Escape); }},
        {"stop after the text is copied",
            [](RichTextBox &box) {
                ASSERT_TRUE(QTest::qWaitFor([&box] { return !box.isReadOnly() || !box.isCopying(); }, 60'000));
                box.stopCopy();
            }},
        {"a command's edit", [](RichTextBox &box) { box.richDocument().setText(QStringLiteral("other")); }},
    };
    for (const auto &[name, end] : ends) {
        SCOPED_TRACE(name);
        LongBox b;
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QSignalSpy ended(&b.box, &RichTextBox::copyEnded);
        ASSERT_TRUE(b.box.copyToClipboard());
        end(b.box);
        ASSERT_EQ(ended.count(), 1);
        EXPECT_FALSE(ended.at(0).at(0).toBool());
        EXPECT_FALSE(b.box.isCopying());
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
        // nothing comes later either
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    }
}

// A long cut puts the text on the clipboard, then takes it away in steps as one undo step named Cut; Esc before that
// leaves both as they were.
TEST(SelectionCopy, ALongCutTakesTheTextAwayOnceItIsOnTheClipboard)
{
    LongBox b;
    const QString text = b.box.Text();
    QSignalSpy ended(&b.box, &RichTextBox::copyEnded);
    b.box.cutToClipboard();
    ASSERT_TRUE(b.box.isCopying());
    EXPECT_EQ(b.box.Text(), text);
    ASSERT_TRUE(ended.wait(60'000));
    ASSERT_TRUE(QTest::qWaitFor([&b] { return !b.box.isEditingInSteps(); }));
    EXPECT_TRUE(b.box.Text().isEmpty());
    EXPECT_TRUE(QApplication::clipboard()->text() == text);
    EXPECT_EQ(b.box.undoName(), UndoName::Cut);
    b.box.undoEdit();
    ASSERT_TRUE(QTest::qWaitFor([&b] { return !b.box.isEditingInSteps(); }));
    EXPECT_TRUE(b.box.Text() == text);

    QApplication::clipboard()->setText(QStringLiteral("before"));
    b.box.selectAll();
    b.box.cutToClipboard();
    QTest::keyClick(&b.box, Qt::Key_Escape);
    EXPECT_TRUE(b.box.Text() == text);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
}

// Select All of a long text, or of a short text in many paragraphs (a wide table's cells, whose RTF took 180 ms to
// write at Select All), gives the window system's primary selection data made only when asked for: the text of the
// selection while it stands, nothing once the text has changed.
TEST(SelectionCopy, ALongSelectionsPrimaryDataIsMadeWhenAskedFor)
{
    QString shortParagraphs;
    for (int i = 0; i < 3000; ++i)
        shortParagraphs += QStringLiteral("p%1\n").arg(i);
    const QString texts[] = {test::sentences(3000), shortParagraphs};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.size());
        Box b;
        b.box.SetText(text);
        b.box.selectAll();
        RichTextClipboard clipboard(b.box.richDocument());
        const std::unique_ptr<QMimeData> data(clipboard.selectionData(b.box.textCursor()));
        EXPECT_TRUE(data->hasFormat(QStringLiteral("text/rtf")));
        EXPECT_TRUE(data->text() == b.box.plainText(0, -1));
        b.box.SetSelText(QStringLiteral("new"));
        EXPECT_TRUE(data->formats().isEmpty());
        EXPECT_TRUE(data->data(QStringLiteral("text/rtf")).isEmpty());
    }
}

// A Paste in another box of the program while a long copy runs waits for that copy and pastes what it copied, not
// the clipboard as it was; a key typed after the Paste follows it.
TEST(SelectionCopy, APasteInAnotherBoxWaitsForTheCopyRunning)
{
    const std::pair<const char *, std::function<void(RichTextBox &)>> ways[] = {
        {"Ctrl+V", [](RichTextBox &box) { QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier); }},
        {"the Edit menu's Paste", [](RichTextBox &box) { box.pasteClipboard(); }},
    };
    for (const auto &[name, paste] : ways) {
        SCOPED_TRACE(name);
        LongBox b;
        const QString text = b.box.Text();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        Box other;
        QSignalSpy ended(&b.box, &RichTextBox::copyEnded);
        ASSERT_TRUE(b.box.copyToClipboard());
        paste(other.box);
        QTest::keyClick(&other.box, Qt::Key_Z);
        EXPECT_TRUE(other.box.Text().isEmpty());
        ASSERT_TRUE(ended.wait(60'000));
        ASSERT_TRUE(QTest::qWaitFor([&other] { return !other.box.isEditingInSteps() && !other.box.Text().isEmpty(); }));
        ASSERT_TRUE(QTest::qWaitFor([&other] { return other.box.Text().contains(QStringLiteral("z")); }));
        EXPECT_FALSE(other.box.Text().contains(QStringLiteral("before")));
        EXPECT_TRUE(other.box.Text().startsWith(text.left(text.size() - 1)));
        EXPECT_EQ(other.box.SelStart(), other.box.Text().indexOf(QStringLiteral("z")) + 1);
    }
}
