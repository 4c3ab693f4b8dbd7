#include "platform/richtext/RtfReader.h"

#include "platform/core/TextCodec.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfParser.h"
#include "platform/richtext/RtfWriter.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace qel;

namespace {

using test::tablesOf;

// Files as bytes: bytes of the code page in text, in kept groups and in binary picture data, text that is no
// RTF, and every fixture.
QList<std::pair<QString, QByteArray>> fileCases()
{
    QList<std::pair<QString, QByteArray>> cases = {
        {QStringLiteral("raw code-page bytes"),
         QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Courier;}}\\f0 caf\xe9 \x80 \x93quoted\x94"
                    "{\\f1 \xc6\xe8} \x81\\par}")},
        {QStringLiteral("kept group with bytes"),
         QByteArray("{\\rtf1\\ansi a{\\footnote \x80 b\xe9}c{\\*\\unknown \x9f}\\par}")},
        {QStringLiteral("binary picture data"),
         QByteArray("{\\rtf1 x{\\pict\\wmetafile8\\picw10\\pich10\\bin6 ") + QByteArray("\x80\x00{}\xff\\", 6)
                 + QByteArray("}y\\par}")},
        {QStringLiteral("not rtf"), QByteArray("plain \x80 text\r\nline")},
    };
    for (const QString &name : QDir(test::fixturePath(QString())).entryList({QStringLiteral("*.rtf")})) {
        QFile file(test::fixturePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        cases.append({name, file.readAll()});
    }
    return cases;
}

} // namespace

// A file's bytes are read as the reading reaches them; the document must be the one their Windows-1252
// characters give.
TEST(RtfReader, BytesReadAsTheirWindows1252CharactersGiveTheSameDocument)
{
    for (const auto &[name, bytes] : fileCases()) {
        SCOPED_TRACE(name.toStdString());
        QTextDocument fromBytes;
        RtfReader::readBytes(bytes, fromBytes);
        QTextDocument fromText;
        RtfReader::read(fromWindows1252(bytes), fromText);
        EXPECT_EQ(RtfReader::isRtfBytes(bytes), RtfReader::isRtf(fromWindows1252(bytes)));
        EXPECT_EQ(fromBytes.toPlainText(), fromText.toPlainText());
        EXPECT_EQ(RtfWriter::write(fromBytes), RtfWriter::write(fromText));
    }
}

// Many distinct formats, each coming back after many others: every paragraph and run keeps its own.
TEST(RtfReader, EachParagraphKeepsItsFormatsAmongManyDistinctOnes)
{
    constexpr int Distinct = 40;
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}";
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < Distinct; ++i) {
            rtf += "\\pard\\li" + QByteArray::number(20 * i) + "\\fs" + QByteArray::number(16 + 2 * i) + " text "
                + QByteArray::number(i) + "{\\b\\fs" + QByteArray::number(60 - i) + " bold}\\par\n";
        }
    }
    rtf += "}";
    QTextDocument doc;
    RtfReader::readBytes(rtf, doc);
    QTextBlock block = doc.begin();
    for (int paragraph = 0; paragraph < 2 * Distinct; ++paragraph, block = block.next()) {
        SCOPED_TRACE(paragraph);
        ASSERT_TRUE(block.isValid());
        const int i = paragraph % Distinct;
        EXPECT_EQ(block.text(), QStringLiteral("text %1bold").arg(i));
        EXPECT_EQ(paraStateOf(block.blockFormat()).li, 20 * i);
        const QTextFragment plain = block.begin().fragment();
        const QTextFragment bold = (++block.begin()).fragment();
        EXPECT_EQ(plain.charFormat().fontPointSize(), 8 + i);
        EXPECT_FALSE(plain.charFormat().fontWeight() == QFont::Bold);
        EXPECT_EQ(bold.charFormat().fontPointSize(), (60 - i) / 2.0);
        EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
    }
}

// Steps end anywhere: inside words, escapes, groups, pictures and table rows.
TEST(RtfReader, ReadingInStepsGivesTheDocumentOfReadingAtOnce)
{
    const auto cases = fileCases();
    EXPECT_GT(cases.size(), 20);
    for (const auto &[name, bytes] : cases) {
        QTextDocument atOnce;
        RtfReader::readBytes(bytes, atOnce);
        for (const qsizetype stepBytes : {1, 7, 64}) {
            SCOPED_TRACE(name.toStdString() + " in steps of " + std::to_string(stepBytes));
            QTextDocument inSteps;
            inSteps.setPlainText(QStringLiteral("old content"));
            RtfReading reading(bytes, inSteps);
            int steps = 1;
            while (!reading.step(stepBytes)) {
                ++steps;
                EXPECT_LE(reading.position(), reading.size());
            }
            EXPECT_EQ(reading.position(), reading.size());
            EXPECT_TRUE(reading.step(stepBytes)); // a finished reading stays finished
            if (RtfReader::isRtfBytes(bytes) && bytes.size() > 2 * stepBytes) {
                EXPECT_GT(steps, 1);
            }
            EXPECT_EQ(inSteps.toPlainText(), atOnce.toPlainText());
            EXPECT_EQ(RtfWriter::write(inSteps), RtfWriter::write(atOnce));
        }
    }
}

// A reading dropped half-way, as a new content or a closed window drops it, leaves the document's undo history on,
// so the edits that follow can be undone.
TEST(RtfReader, AReadingStoppedHalfWayLeavesUndoOn)
{
    const QByteArray bytes = "{\\rtf1\\ansi first paragraph\\par second paragraph\\par third paragraph\\par}";
    QTextDocument doc;
    {
        RtfReading reading(bytes, doc);
        ASSERT_FALSE(reading.step(7));
        EXPECT_FALSE(doc.isUndoRedoEnabled()); // a new content is built without a history
    }
    EXPECT_TRUE(doc.isUndoRedoEnabled());
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("typed"));
    EXPECT_TRUE(doc.isUndoAvailable());
}

namespace {

// Paragraphs with a table after every third, so that most steps of a reading add a table.
QByteArray paragraphsWithTables(int count)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}{\\info{\\title Steps}}\\f0 ";
    for (int i = 0; i < count; ++i) {
        rtf += "paragraph " + QByteArray::number(i) + " {\\b bold}\\par ";
        if (i % 3 == 2)
            rtf += "\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row ";
    }
    return rtf + "}";
}

// The changes a document announces, as (position, removed, added).
struct Changes
{
    explicit Changes(QTextDocument &doc)
    {
        doc.documentLayout(); // a document announces its changes once it has a layout
        QObject::connect(&doc, &QTextDocument::contentsChange, &doc,
            [this](int position, int removed, int added) { seen.append({position, removed, added}); });
    }
    QList<std::array<int, 3>> seen;
};

// A reading of paragraphs with tables that has taken two steps: the change of its later steps is open.
struct ReadingUnderWay
{
    ReadingUnderWay()
    {
        reading.emplace(paragraphsWithTables(30), doc);
        EXPECT_FALSE(reading->step(100));
        EXPECT_FALSE(reading->step(100));
    }

    QTextDocument doc;
    Changes changes {doc};
    std::optional<RtfReading> reading;
};

} // namespace

// A reading in steps announces its first step as a change, then nothing until its last step, which announces
// all the later steps read as one change: the document's users see the first page at once, and Qt goes over the
// document's tables once more at the end instead of at every step.
TEST(RtfReader, ReadingInStepsAnnouncesTheFirstStepThenTheRestAsOneChange)
{
    const QByteArray bytes = paragraphsWithTables(60);
    QTextDocument atOnce;
    RtfReader::readBytes(bytes, atOnce);
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("old content"));
    Changes changes(doc);
    RtfReading reading(bytes, doc);
    ASSERT_FALSE(reading.step(100));
    ASSERT_FALSE(changes.seen.isEmpty());
    const qsizetype firstStep = changes.seen.size();
    const int firstEnd = doc.characterCount();
    int steps = 1;
    while (!reading.step(100)) {
        ++steps;
        EXPECT_EQ(changes.seen.size(), firstStep) << "step " << steps;
        EXPECT_FALSE(reading.editedBetweenSteps());
    }
    EXPECT_GT(steps, 5);
    ASSERT_EQ(changes.seen.size(), firstStep + 1);
    // the last change covers everything the later steps added, and no more: the document's head, read with the
    // first step, is not set again over the whole text
    const auto [position, removed, added] = changes.seen.last();
    EXPECT_LE(position, firstEnd - 1);
    EXPECT_GE(position, firstEnd - 2);
    EXPECT_GT(removed + added, 0);
    EXPECT_GE(position + added, doc.characterCount() - 1);
    EXPECT_TRUE(RtfWriter::write(doc).contains(QLatin1String("{\\info{\\title Steps}}")));
    EXPECT_EQ(RtfWriter::write(doc), RtfWriter::write(atOnce));
    EXPECT_EQ(tablesOf(doc).size(), tablesOf(atOnce).size());
    // the document is out of the reading's change: an edit is announced as it is made
    QTextCursor(&doc).insertText(QStringLiteral("x"));
    EXPECT_EQ(changes.seen.size(), firstStep + 2);
}

// An edit made between steps is told; settling delivers what was read so far as its own change, and the reading
// goes on around the edit.
TEST(RtfReader, AnEditBetweenStepsIsToldAndTheReadingSettlesBeforeIt)
{
    ReadingUnderWay under;
    QTextDocument &doc = under.doc;
    RtfReading &reading = *under.reading;
    EXPECT_FALSE(reading.editedBetweenSteps());
    const qsizetype before = under.changes.seen.size();
    QTextCursor(&doc).insertText(QStringLiteral("typed "));
    EXPECT_TRUE(reading.editedBetweenSteps());
    reading.settle();
    EXPECT_FALSE(reading.editedBetweenSteps());
    EXPECT_EQ(under.changes.seen.size(), before + 1);
    // a change of format alone is told as well
    ASSERT_FALSE(reading.step(100));
    QTextCursor word(&doc);
    word.setPosition(0);
    word.setPosition(5, QTextCursor::KeepAnchor);
    QTextCharFormat underlined;
    underlined.setFontUnderline(true);
    underlined.setFontPointSize(31);
    word.mergeCharFormat(underlined);
    EXPECT_TRUE(reading.editedBetweenSteps());
    while (!reading.step(100)) {
    }
    EXPECT_TRUE(doc.toPlainText().startsWith(QStringLiteral("typed paragraph 0 bold")));
    EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("paragraph 29 bold")));
    const QTextFragment first = doc.begin().begin().fragment();
    EXPECT_EQ(first.text(), QStringLiteral("typed"));
    EXPECT_TRUE(first.charFormat().fontUnderline());
}

// A reading dropped between steps delivers what it read as a change and leaves the document out of it.
TEST(RtfReader, AReadingDroppedBetweenStepsEndsItsChange)
{
    ReadingUnderWay under;
    ASSERT_FALSE(under.reading->step(100));
    under.changes.seen.clear();
    under.reading.reset();
    ASSERT_EQ(under.changes.seen.size(), 1);
    EXPECT_GT(under.changes.seen.first()[2], 0);
    QTextCursor(&under.doc).insertText(QStringLiteral("typed"));
    EXPECT_EQ(under.changes.seen.size(), 2);
}

namespace {

// The runs of a document's paragraphs as "text" and "*text" for bold ones, read from its characters or its bytes.
QStringList runsOf(const RtfInput &input)
{
    QStringList runs;
    RtfParser parser(input, [&runs](const QList<RtfItem> &items) {
        for (const RtfItem &item : items) {
            if (const auto *para = std::get_if<RtfPara>(&item)) {
                for (const RtfRun &run : para->runs)
                    runs.append((run.chr.bold ? QStringLiteral("*") : QString()) + run.text);
            }
        }
    });
    parser.parse();
    return runs;
}

} // namespace

// Plain text is taken a stretch at a time: whatever comes between its characters still counts where it stands.
TEST(RtfParser, TextBetweenWordsAndEscapesIsTakenWhereItStands)
{
    struct RunCase
    {
        const char *name;
        const char *rtf;
        QStringList runs;
    };
    const RunCase cases[] = {
        {"escapes and symbols inside", R"({\rtf1 ab\'e9cd\~ef\u8364?gh\par})",
            {QString::fromUtf8("ab\u00e9cd\u00a0ef\u20acgh")}},
        {"groups around", R"({\rtf1 ab{\b cd}ef{}gh\par})", {"ab", "*cd", "efgh"}},
        {"the fallback of \\u is skipped", R"({\rtf1\uc2 ab\u8364 xyz\par})", {QString::fromUtf8("ab\u20acz")}},
        {"hidden text is a marker", R"({\rtf1 ab{\v hidden}cd\par})", {"ab", QString(QChar(0xFFFC)), "cd"}},
        {"line ends are nothing", "{\\rtf1 ab\r\ncd\ne\\b f\\b0 g\\par}", {"abcde", "*f", "g"}},
        {"a two-byte character's second byte", R"({\rtf1{\fonttbl{\f0\fcharset128 MS Mincho;}}\f0 a\'82a b\par})",
            {QString::fromUtf8("a\uff22 b")}},
    };
    for (const RunCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes(c.rtf);
        const QString text = QString::fromLatin1(bytes);
        EXPECT_EQ(runsOf(RtfInput(QStringView(text))), c.runs);
        EXPECT_EQ(runsOf(RtfInput(QByteArrayView(bytes))), c.runs);
    }
}

// A group kept in parts, each ending after a closing brace, is the group kept whole: the font and colour numbers, the
// code page of its bytes, the fallbacks of \u and the nesting carry from one part to the next.
TEST(RtfKept, AGroupKeptInPartsIsTheGroupKeptWhole)
{
    const struct
    {
        const char *name;
        const char *rtf;
        bool opened;
    } cases[] = {
        {"lists with fonts and unicode bullets",
            R"({\*\listtable{\list{\listlevel\levelnfc23{\leveltext\'01\u8226 ?;}\f1\li720}\listid1})"
            R"({\list{\listlevel{\leveltext\'02\'00.;}{\levelnumbers\'01;}\f2\cf3}\listid2}{\list\f1\listid3}})",
            true},
        {"bytes of a code page, a fallback of two and nesting",
            R"({\*\listtable\uc2{\list{{\leveltext\'c6\'e8)"
            R"(\u9702 xy;}}\f3}{\list{\listlevel\f1 a}}})",
            true},
        {"from its word on, left open", R"(\listtable{\list\listid1}{\list{\listlevel\leveltext\f2 a;}\listid2})",
            false},
    };
    KeptSource source;
    source.font
        = [](int number) { return std::pair(QStringLiteral("font %1").arg(number), number == 3 ? 1251 : 1252); };
    source.color = [](int index) { return std::optional<QRgb>(qRgb(index, 0, 0)); };
    CodePages codePages;
    source.codePages = &codePages;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString rtf = QString::fromLatin1(c.rtf);
        const KeptRtf whole = keptGroup(rtf, c.opened ? KeptSpan::Group : KeptSpan::FromWord, source);
        KeptGroupSteps steps(c.opened, source);
        qsizetype from = 0;
        for (qsizetype at = rtf.indexOf(QLatin1Char('}')); at >= 0; at = rtf.indexOf(QLatin1Char('}'), at + 1)) {
            steps.add(QStringView(rtf).sliced(from, at + 1 - from));
            from = at + 1;
        }
        steps.add(QStringView(rtf).sliced(from));
        EXPECT_EQ(steps.finish(), whole);
        EXPECT_FALSE(whole.fonts.isEmpty());
    }
}

// A long list table is kept as it is read: the input it has kept is let go of before the table ends, and the
// document written back holds the table as it came.
TEST(RtfParser, AListTableIsKeptAsItIsReadAndLetGoOf)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}{\\*\\listtable";
    const qsizetype tableStart = rtf.indexOf("{\\*\\listtable");
    for (int id = 1; id <= 200; ++id) {
        rtf += "{\\list\\listtemplateid" + QByteArray::number(id)
            + "{\\listlevel\\levelnfc23\\levelstartat1{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}\\f1\\fi-360\\li720}"
              "\\listid"
            + QByteArray::number(id) + "}\r\n";
    }
    const qsizetype tableMiddle = rtf.size() / 2 + tableStart / 2;
    rtf += "}{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\\pard a\\par}";

    RtfParser parser(RtfInput(QByteArrayView(rtf)), [](const QList<RtfItem> &) {});
    qsizetype oldestInTable = -1; // what the reading still needs, once it is past the middle of the table
    while (!parser.parseUntil(parser.position() + 64)) {
        if (oldestInTable < 0 && parser.position() > tableMiddle)
            oldestInTable = parser.oldestNeeded();
    }
    parser.finish();
    EXPECT_GT(oldestInTable, tableMiddle - 200);

    QTextDocument doc;
    RtfReader::readBytes(rtf, doc);
    const QString written = RtfWriter::write(doc);
    EXPECT_EQ(written.count(QLatin1String("{\\list\\listtemplateid")), 200);
    // Symbol is the written document's third font
    EXPECT_EQ(
        written.count(QLatin1String("{\\leveltext\\'01\\u8226?;}{\\levelnumbers ;}\\f2\\fi-360\\li720}\\listid")), 200);
}

// An insertion over a long selection takes the selection away in parts as its steps go, and ends with the document
// of the insertion at once; one undo gives the text back as it was.
TEST(RtfReader, AnInsertionTakesALongSelectionAwayInSteps)
{
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\b pasted\\b0\\par tail}");
    const auto selected = [](QTextDocument &doc) {
        doc.setPlainText(test::sentences(2000));
        QTextCursor table(doc.findBlockByNumber(1000));
        table.insertTable(2, 2);
        QTextCursor selection(doc.findBlockByNumber(3));
        selection.setPosition(doc.findBlockByNumber(1990).position(), QTextCursor::KeepAnchor);
        return selection;
    };
    QTextDocument atOnce;
    QTextCursor whole = selected(atOnce);
    RtfReader::insert(rtf, whole);

    QTextDocument inSteps;
    QTextCursor cursor = selected(inSteps);
    const QString before = inSteps.toPlainText();
    const int outside = inSteps.characterCount() - (cursor.selectionEnd() - cursor.selectionStart());
    cursor.beginEditBlock();
    RtfInserting inserting(rtf, cursor);
    EXPECT_FALSE(inserting.step(16, QDeadlineTimer(0)));
    EXPECT_GT(inSteps.characterCount(), outside + 1000); // the first step took a part of the selection away
    while (!inserting.step(16, QDeadlineTimer(0))) { }
    cursor.endEditBlock();
    EXPECT_EQ(inSteps.toPlainText(), atOnce.toPlainText());
    EXPECT_EQ(RtfWriter::write(inSteps), RtfWriter::write(atOnce));
    inSteps.undo();
    EXPECT_EQ(inSteps.toPlainText(), before);
}
