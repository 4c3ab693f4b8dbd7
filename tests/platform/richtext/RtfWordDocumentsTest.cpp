// Documents from Word and other office programs: what they hold is read, and saved so that other readers find it
// again (pictures, nested tables, rows, list kinds, styles, locked fields, page setup, sections, spacing and marks),
// and every saved file follows the grammar of RTF.
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfPageSetup.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "tests/platform/richtext/RtfGrammarCheck.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <gtest/gtest.h>
#include <memory>

using namespace qel;

namespace {

const QByteArray Png2x2 = QByteArray::fromHex(
    "89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a730000001049444154789c63f8cfc000440c100a00"
    "1fee03fd8b5f14d40000000049454e44ae426082");

// A fixture read, written, and read again.
struct RoundTrip
{
    explicit RoundTrip(const QString &name)
    {
        RtfReader::read(test::fixture(name), read);
        written = RtfWriter::write(read);
        RtfReader::read(written, again);
        EXPECT_EQ(test::rtfGrammarFaults(written).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(RtfWriter::write(again).toStdString(), written.toStdString());
    }
    QTextDocument read;
    QString written;
    QTextDocument again;
};

QStringList textsOfParagraphs(const QTextDocument &doc)
{
    QStringList texts;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        texts.append(block.text());
    return texts;
}

QTextBlock paragraphWithText(const QTextDocument &doc, const QString &text)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.text() == text)
            return block;
    }
    return QTextBlock();
}

QList<QTextTable *> tablesOfFrame(QTextFrame *frame)
{
    QList<QTextTable *> tables;
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame()))
            tables.append(table);
    }
    return tables;
}

QList<QTextImageFormat> picturesIn(const QTextDocument &doc)
{
    QList<QTextImageFormat> pictures;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                pictures.append(it.fragment().charFormat().toImageFormat());
        }
    }
    return pictures;
}

} // namespace

TEST(RtfGrammarCheck, FindsWhatBreaksTheGrammarAndPassesWhatFollowsIt)
{
    const QString png = QString::fromLatin1(Png2x2.toHex());
    const struct
    {
        const char *what;
        QString rtf;
        bool faulty;
    } cases[] = {
        {"a plain document", QStringLiteral("{\\rtf1 {\\b bold} text\\par}"), false},
        {"an unbalanced group", QStringLiteral("{\\rtf1 {\\b bold text\\par}"), true},
        {"a brace too many", QStringLiteral("{\\rtf1 text}}"), true},
        {"braces in binary data", QStringLiteral("{\\rtf1 {\\pict\\pngblip \\bin2 {{}}"), true},
        {"a table row", QStringLiteral("{\\rtf1 \\trowd\\cellx1000\\pard\\intbl a\\cell\\row}"), false},
        {"a cell paragraph without \\intbl", QStringLiteral("{\\rtf1 \\trowd\\cellx1000\\pard a\\cell\\row}"), true},
        {"a nested cell without its \\itap",
         QStringLiteral("{\\rtf1 \\pard\\intbl a\\nestcell{\\*\\nesttableprops\\trowd\\cellx500\\nestrow}\\cell\\row}"),
         true},
        {"nested rows each stating their paragraphs",
         QStringLiteral("{\\rtf1 \\trowd\\cellx3000\\pard\\intbl\\itap2 a\\nestcell{\\*\\nesttableprops\\trowd\\cellx500"
                        "\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\itap2 b\\nestcell{\\*\\nesttableprops\\trowd"
                        "\\cellx500\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\cell\\row}"),
         false},
        {"a nested row's paragraph after another without its properties",
         QStringLiteral("{\\rtf1 \\trowd\\cellx3000\\pard\\intbl\\itap2 a\\nestcell{\\*\\nesttableprops\\trowd\\cellx500"
                        "\\nestrow}{\\nonesttables\\par} b\\nestcell{\\*\\nesttableprops\\trowd\\cellx500\\nestrow}"
                        "\\pard\\intbl\\cell\\row}"),
         true},
        {"a nested row outside its properties group",
         QStringLiteral("{\\rtf1 \\pard\\intbl\\itap2 a\\nestcell\\nestrow\\pard\\intbl\\cell\\row}"), true},
        {"a picture", QStringLiteral("{\\rtf1 {\\pict{\\*\\picprop{\\sv 75}}\\pngblip\\picw2\\pich2 ") + png + QStringLiteral("}}"),
         false},
        {"a picture with a word after its data", QStringLiteral("{\\rtf1 {\\pict\\pngblip ") + png + QStringLiteral("\\picw2}}"), true},
        {"a picture whose data is not of its kind", QStringLiteral("{\\rtf1 {\\pict\\pngblip e75f") + png + QStringLiteral("}}"),
         true},
        {"a picture with letters among its data", QStringLiteral("{\\rtf1 {\\pict\\pngblip 89xy}}"), true},
        {"defined styles and lists",
         QStringLiteral("{\\rtf1{\\stylesheet{\\s0 Normal;}{\\*\\cs5 Strong;}}{\\*\\listoverridetable{\\listoverride"
                        "\\listid1\\ls1}}\\pard\\s0\\ls1 {\\cs5 a}\\par}"),
         false},
        {"an undefined paragraph style", QStringLiteral("{\\rtf1{\\stylesheet{\\s0 Normal;}}\\pard\\s3 a\\par}"), true},
        {"an undefined character style", QStringLiteral("{\\rtf1 {\\cs7 a}\\par}"), true},
        {"an undefined list", QStringLiteral("{\\rtf1 \\pard\\ls2 a\\par}"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList faults = test::rtfGrammarFaults(c.rtf);
        EXPECT_EQ(!faults.isEmpty(), c.faulty) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// The faults of a saved document, less the pictures whose data was not of their kind in what was read: those are
// saved as they came.
QStringList faultsAdded(const QString &read, const QString &written)
{
    const auto withoutPlace = [](QString fault) { return fault.remove(QRegularExpression(QStringLiteral("^at \\d+: "))); };
    QStringList readFaults;
    for (const QString &fault : test::rtfGrammarFaults(read))
        readFaults.append(withoutPlace(fault));
    QStringList added;
    for (const QString &fault : test::rtfGrammarFaults(written)) {
        const bool kindAsRead = fault.contains(QLatin1String("picture whose data is no"))
            && readFaults.contains(withoutPlace(fault));
        if (!kindAsRead)
            added.append(fault);
    }
    return added;
}

// Every fixture of the tests, saved, follows the grammar.
TEST(RtfWordDocuments, EveryFixtureIsSavedAsTheGrammarOfRtfAsks)
{
    QDirIterator files(QStringLiteral(QEL_SOURCE_DIR "/tests/fixtures"), {QStringLiteral("*.rtf")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int checked = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString rtf = QString::fromLatin1(file.readAll());
        if (!RtfReader::isRtf(rtf))
            continue;
        QTextDocument doc;
        RtfReader::read(rtf, doc);
        const QString written = RtfWriter::write(doc);
        EXPECT_EQ(faultsAdded(rtf, written).join(QLatin1Char('\n')).toStdString(), "");
        QTextDocument again;
        RtfReader::read(written, again);
        EXPECT_EQ(RtfWriter::write(again).toStdString(), written.toStdString());
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(RtfWordDocuments, APictureWithShapePropertiesShowsAndIsSavedAsItWasRead)
{
    RoundTrip trip(QStringLiteral("picture-shape-properties-word2007.rtf"));
    for (const QTextDocument *doc : {&trip.read, &trip.again}) {
        const QList<QTextImageFormat> pictures = picturesIn(*doc);
        ASSERT_EQ(pictures.size(), 1);
        EXPECT_EQ(pictures[0].property(RtfProp::PictData).toByteArray().toHex(), Png2x2.toHex());
        const QImage shown = doc->resource(QTextDocument::ImageResource, QUrl(pictures[0].name())).value<QImage>();
        EXPECT_EQ(shown.size(), QSize(2, 2)); // the picture itself, not the grey box of a picture that cannot be read
    }
    EXPECT_TRUE(trip.written.contains(QStringLiteral("{\\pict{\\*\\picprop{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn "
                                                     "fFlipH}{\\sv 0}}}{\\*\\blipuid 0123456789abcdef0123456789abcdef}"
                                                     "\\pngblip\\picw10\\pich10\\picwgoal30\\pichgoal30 ")
                                      + QString::fromLatin1(Png2x2.toHex()) + u'}'))
        << trip.written.toStdString();
    EXPECT_EQ(textsOfParagraphs(trip.again), QStringList {QStringLiteral("Before \uFFFC after.")});
}

TEST(RtfWordDocuments, EveryParagraphOfANestedTableStatesItsDepth)
{
    RoundTrip trip(QStringLiteral("nested-rows-repeated.rtf"));
    for (const QTextDocument *doc : {&trip.read, &trip.again}) {
        const QList<QTextTable *> tables = tablesOfFrame(doc->rootFrame());
        ASSERT_EQ(tables.size(), 1);
        EXPECT_EQ(tables[0]->rows(), 1);
        EXPECT_EQ(tables[0]->columns(), 2);
        EXPECT_EQ(test::cellText(tables[0], 0, 1), QStringLiteral("y"));
        const QList<QTextTable *> nested = tablesOfFrame(tables[0]);
        ASSERT_EQ(nested.size(), 1);
        EXPECT_EQ(nested[0]->rows(), 2);
        EXPECT_EQ(test::cellText(nested[0], 0, 0), QStringLiteral("r1"));
        EXPECT_EQ(test::cellText(nested[0], 1, 0), QStringLiteral("r2"));
    }
    EXPECT_TRUE(trip.written.contains(QStringLiteral("\\pard\\intbl\\itap2 r1\\nestcell")));
    EXPECT_TRUE(trip.written.contains(QStringLiteral("{\\nonesttables\\par}\r\n\\pard\\intbl\\itap2 r2\\nestcell")))
        << trip.written.toStdString();
    EXPECT_TRUE(trip.written.contains(QStringLiteral("\\pard\\intbl x\\cell y\\cell\\row")));
}

TEST(RtfWordDocuments, ARowWhoseDefinitionFollowsItsCellsKeepsItsFirstCell)
{
    RoundTrip trip(QStringLiteral("row-definition-after-cells-word2003.rtf"));
    for (const QTextDocument *doc : {&trip.read, &trip.again}) {
        const QList<QTextTable *> tables = tablesOfFrame(doc->rootFrame());
        ASSERT_EQ(tables.size(), 1);
        EXPECT_EQ(tables[0]->columns(), 2);
        EXPECT_EQ(test::cellText(tables[0], 0, 0), QStringLiteral("A"));
        EXPECT_EQ(test::cellText(tables[0], 0, 1), QStringLiteral("B"));
        EXPECT_EQ(doc->begin().text(), QStringLiteral("before"));
    }
    EXPECT_TRUE(trip.written.contains(QStringLiteral("\\trowd\\cellx2000\\cellx5000\\pard\\intbl A\\cell B"
                                                     "\\cell\\row")))
        << trip.written.toStdString();
}

TEST(RtfWordDocuments, AListContinuedWithoutANumberShowsNone)
{
    RoundTrip trip(QStringLiteral("list-continuation-no-number.rtf"));
    for (const QTextDocument *doc : {&trip.read, &trip.again}) {
        SCOPED_TRACE(doc == &trip.read ? "read" : "read again");
        EXPECT_EQ(textsOfParagraphs(*doc), (QStringList {QStringLiteral(" one"), QStringLiteral("two")}));
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
            EXPECT_EQ(paraStateOf(block.blockFormat()).numbering, 0);
    }
    EXPECT_FALSE(trip.written.contains(QStringLiteral("\\pn"))) << trip.written.toStdString();
    EXPECT_FALSE(trip.written.contains(QStringLiteral("\\ls")));
}

TEST(RtfWordDocuments, ListZeroOfAnOverrideTableIsAList)
{
    RoundTrip trip(QStringLiteral("list-override-zero.rtf"));
    for (const QTextDocument *doc : {&trip.read, &trip.again}) {
        SCOPED_TRACE(doc == &trip.read ? "read" : "read again");
        EXPECT_EQ(textsOfParagraphs(*doc), (QStringList {QStringLiteral("first"), QStringLiteral("second")}));
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
            EXPECT_EQ(paraStateOf(block.blockFormat()).numbering, 1);
    }
}

TEST(RtfWordDocuments, AParagraphBeforeItsStyleSheetHasNoStyleNorList)
{
    // a style not defined when its paragraph is read is no style of it, nor is its list the paragraph's (other
    // readers show such a paragraph plain, and read the saved copy as a heading when it kept the number)
    RoundTrip trip(QStringLiteral("style-sheet-after-text.rtf"));
    const QString first = trip.written.mid(trip.written.indexOf(QStringLiteral("\\pard")));
    EXPECT_TRUE(first.startsWith(QStringLiteral("\\pard\\plain\\s0\\ql"))) << trip.written.toStdString();
    for (const QTextDocument *doc : {&trip.read, &trip.again}) {
        SCOPED_TRACE(doc == &trip.read ? "read" : "read again");
        EXPECT_EQ(
            textsOfParagraphs(*doc), (QStringList {QStringLiteral("Keahlian"), QStringLiteral("Bahasa Inggris")}));
        const RtfParaState heading = paraStateOf(doc->begin().blockFormat());
        EXPECT_EQ(heading.style, -1);
        EXPECT_EQ(heading.numbering, 0);
        EXPECT_NE(doc->begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    }
}

TEST(RtfWordDocuments, AListTableAfterTheTextNumbersTheParagraphsWhoseStyleNamesItsList)
{
    // the list table comes after headings whose style names its list: other word processors number them by it, as
    // they apply a style's list once the file is read; a paragraph that names the list by itself before the table is
    // in none, as they leave it. Saved, the list table stands before the text and each heading names its list, so
    // the copy reads back numbered alike (a heading written with the style of a list and without its own list words
    // came back numbered on the second reading only)
    const struct
    {
        const char *fixture;
        QStringList texts;
        QStringList labels;
    } cases[] = {
        {"list-table-after-text.rtf", {QStringLiteral("Keahlian"), QStringLiteral("Bahasa Inggris")},
            {QStringLiteral("1."), QString()}},
        {"list-table-after-styled-headings.rtf",
            {QStringLiteral("Keahlian"), QStringLiteral("Pengalaman"), QStringLiteral("Sendiri"),
                QStringLiteral("Pendidikan"), QStringLiteral("Penutup")},
            {QStringLiteral("1."), QStringLiteral("2."), QString(), QStringLiteral("3."), QString()}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        RoundTrip trip(QString::fromLatin1(c.fixture));
        const qsizetype text = trip.written.indexOf(QStringLiteral("\\pard"));
        EXPECT_LT(trip.written.indexOf(QStringLiteral("{\\*\\listtable")), text) << trip.written.toStdString();
        const QString firstParagraph = trip.written.mid(text, trip.written.indexOf(c.texts.first(), text) - text);
        EXPECT_TRUE(firstParagraph.contains(QStringLiteral("\\s1"))) << firstParagraph.toStdString();
        EXPECT_TRUE(firstParagraph.contains(QStringLiteral("\\ls1\\ilvl0"))) << firstParagraph.toStdString();
        for (const QTextDocument *doc : {&trip.read, &trip.again}) {
            SCOPED_TRACE(doc == &trip.read ? "read" : "read again");
            EXPECT_EQ(textsOfParagraphs(*doc), c.texts);
            ListNumbering numbering;
            QStringList labels;
            for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
                labels.append(numbering.next(paraStateOf(block.blockFormat())).second);
            EXPECT_EQ(labels, c.labels);
            EXPECT_EQ(paraStateOf(doc->begin().blockFormat()).style, 1);
        }
    }
}

TEST(RtfWordDocuments, AParagraphWithoutItsStylesTabStopsStaysWithout)
{
    // found by fuzzing: the paragraph before the style sheet has none of its style's tab stops; saved with the style,
    // it read back with them. That paragraph is in no style (the style was not defined yet); where a paragraph of a
    // style lacks its style's stops, they are left out of the saved style sheet, and each paragraph says its own
    RoundTrip trip(QStringLiteral("style-tabs-after-text.rtf"));
    EXPECT_TRUE(trip.written.contains(QStringLiteral("{\\stylesheet{\\s1\\tldot\\tqr\\tx9062 toc 1;}}")))
        << trip.written.toStdString();
    for (const QTextDocument *doc : {&trip.read, &trip.again}) {
        SCOPED_TRACE(doc == &trip.read ? "read" : "read again");
        const RtfParaState contents = paraStateOf(paragraphWithText(*doc, QStringLiteral("Contents")).blockFormat());
        EXPECT_EQ(contents.tabs, QList<int> {});
        EXPECT_EQ(contents.style, -1);
        const RtfParaState chapter = paraStateOf(paragraphWithText(*doc, QStringLiteral("Chapter\t1")).blockFormat());
        EXPECT_EQ(chapter.tabs, (QList<int> {9062, 720}));
        EXPECT_EQ(chapter.style, 1);
    }
    // the stops of a paragraph of the style taken away, as Tab Stops' Clear All takes them
    QTextBlock chapter = paragraphWithText(trip.read, QStringLiteral("Chapter\t1"));
    RtfParaState cleared = paraStateOf(chapter.blockFormat());
    cleared.tabs.clear();
    cleared.tabKinds.clear();
    QTextBlockFormat format = chapter.blockFormat();
    applyParaState(format, cleared);
    QTextCursor(chapter).setBlockFormat(format);
    const QString written = RtfWriter::write(trip.read);
    EXPECT_TRUE(written.contains(QStringLiteral("{\\stylesheet{\\s1 toc 1;}}"))) << written.toStdString();
    QTextDocument again;
    RtfReader::read(written, again);
    const RtfParaState readBack = paraStateOf(paragraphWithText(again, QStringLiteral("Chapter\t1")).blockFormat());
    EXPECT_EQ(readBack.tabs, QList<int> {});
    EXPECT_EQ(readBack.style, 1);
}

TEST(RtfWordDocuments, AStyleDoesNotSayWhereItsParagraphsLie)
{
    // found by fuzzing: a style that held \\intbl and \\itap put each paragraph of it in a table, one read before
    // the style sheet on the next reading of the saved file; and one that held \\pard took a cell's paragraph out
    // of its table. A style says how paragraphs look, the paragraph where it lies; the words that place paragraphs
    // are not written in the styles, as another office suite reading them takes cells' paragraphs out of the table
    RoundTrip trip(QStringLiteral("style-with-table-words.rtf"));
    EXPECT_TRUE(trip.written.contains(QStringLiteral("{\\stylesheet{\\s1\\b heading 1;}{\\s2\\i inside;}}")))
        << trip.written.toStdString();
    for (const QTextDocument *doc : {&trip.read, &trip.again}) {
        SCOPED_TRACE(doc == &trip.read ? "read" : "read again");
        EXPECT_EQ(textsOfParagraphs(*doc),
                  (QStringList {QStringLiteral("Heading"), QStringLiteral("Heading again"), QStringLiteral("cell"),
                                QString()}));
        ASSERT_EQ(tablesOfFrame(doc->rootFrame()).size(), 1);
        EXPECT_EQ(tablesOfFrame(doc->rootFrame()).first()->cellAt(0, 0).firstCursorPosition().block().text(),
                  QStringLiteral("cell"));
        const QTextBlock again = paragraphWithText(*doc, QStringLiteral("Heading again"));
        EXPECT_EQ(QTextCursor(again).currentTable(), nullptr);
        EXPECT_TRUE(charStateOf(again.begin().fragment().charFormat()).bold);
        const QTextBlock cell = paragraphWithText(*doc, QStringLiteral("cell"));
        EXPECT_TRUE(charStateOf(cell.begin().fragment().charFormat()).italic);
    }
}

TEST(RtfWordDocuments, ParagraphsAndRunsKeepTheirStyles)
{
    RoundTrip trip(QStringLiteral("styles-heading-references.rtf"));
    EXPECT_TRUE(trip.written.contains(QStringLiteral("\\pard\\plain\\s1\\ql\\li0\\ri0\\fi0\\sb240\\sa60")))
        << trip.written.toStdString();
    EXPECT_TRUE(trip.written.contains(QStringLiteral("Plain text with \\cs15")));
    EXPECT_TRUE(trip.written.contains(QStringLiteral("strong words\\plain")));
    EXPECT_TRUE(trip.written.contains(QStringLiteral("\\pard\\plain\\s2\\ql")));
    for (const QTextDocument *doc : {&trip.read, &trip.again}) {
        SCOPED_TRACE(doc == &trip.read ? "read" : "read again");
        const QTextBlock heading = paragraphWithText(*doc, QStringLiteral("Chapter One"));
        EXPECT_EQ(paraStateOf(heading.blockFormat()).style, 1);
        EXPECT_TRUE(charStateOf(heading.charFormat()).bold);
        EXPECT_EQ(charStateOf(heading.charFormat()).halfPoints, 32);
        EXPECT_EQ(paraStateOf(paragraphWithText(*doc, QStringLiteral("Section One")).blockFormat()).style, 2);
        const QTextBlock plain = paragraphWithText(*doc, QStringLiteral("Plain text with strong words inside."));
        EXPECT_EQ(paraStateOf(plain.blockFormat()).style, -1);
        QTextCursor cursor(plain);
        cursor.setPosition(plain.position() + 18);
        EXPECT_EQ(charStateOf(cursor.charFormat()).style, 15);
        cursor.setPosition(plain.position() + 3);
        EXPECT_EQ(charStateOf(cursor.charFormat()).style, -1);
        EXPECT_FALSE(charStateOf(cursor.charFormat()).bold);
    }
}

TEST(RtfWordDocuments, PlainTextAfterAStyledParagraphsFieldsStaysPlain)
{
    // the style's bold capitals hold again where the fields close: the plain text after them says that it is plain
    RoundTrip trip(QStringLiteral("style-then-field-results-word.rtf"));
    for (const QTextDocument *doc : {&trip.read, &trip.again}) {
        SCOPED_TRACE(doc == &trip.read ? "read" : "read again");
        EXPECT_TRUE(charStateOf(paragraphWithText(*doc, QStringLiteral("1")).charFormat()).caps);
        for (const QString &text : {QStringLiteral("plain in the table"), QStringLiteral("plain after it")}) {
            SCOPED_TRACE(text.toStdString());
            const QTextBlock plain = paragraphWithText(*doc, text);
            ASSERT_TRUE(plain.isValid());
            QTextCursor cursor(plain);
            cursor.setPosition(plain.position() + 1);
            EXPECT_FALSE(charStateOf(cursor.charFormat()).bold);
            EXPECT_FALSE(charStateOf(cursor.charFormat()).caps);
        }
    }
}

TEST(RtfWordDocuments, FieldsKeepTheirOwnControlWords)
{
    RoundTrip trip(QStringLiteral("field-locked-date.rtf"));
    EXPECT_TRUE(trip.written.contains(QStringLiteral("{\\field\\fldlock{\\*\\fldinst DATE \\\\@\"MMMM d, yyyy\"}"
                                                     "{\\fldrslt December 15, 2026}}")))
        << trip.written.toStdString();
    EXPECT_TRUE(trip.written.contains(QStringLiteral("{\\field\\fldedit\\flddirty\\fldpriv{\\*\\fldinst PAGE}{\\fldrslt "
                                                     "3}}")));
    EXPECT_EQ(textsOfParagraphs(trip.again), QStringList {QStringLiteral("Sent: December 15, 2026 and 3.")});
}

TEST(RtfWordDocuments, PageSetupIsKeptAndGiven)
{
    RoundTrip trip(QStringLiteral("page-setup-a4-landscape.rtf"));
    EXPECT_TRUE(trip.written.contains(QStringLiteral("\\paperw16838\\paperh11906\\margl1134\\margr1134\\margt851\\margb851"
                                                     "\\gutter284\\landscape")))
        << trip.written.toStdString();
    EXPECT_TRUE(trip.written.contains(QStringLiteral("\\sectd\\lndscpsxn\\pgwsxn16838\\pghsxn11906\\marglsxn1134"
                                                     "\\margrsxn1134\\margtsxn851\\margbsxn851\\guttersxn284\\titlepg")));
    for (const QTextDocument *doc : {&trip.read, &trip.again}) {
        const RtfPageSetup page = pageSetupOf(*doc);
        EXPECT_EQ(page.paperWidth, 16838);
        EXPECT_EQ(page.paperHeight, 11906);
        EXPECT_EQ(page.left, 1134);
        EXPECT_EQ(page.right, 1134);
        EXPECT_EQ(page.top, 851);
        EXPECT_EQ(page.bottom, 851);
    }
}

TEST(RtfWordDocuments, MarginsSetOnADocumentAreSaved)
{
    QTextDocument doc;
    RtfReader::read(test::fixture(QStringLiteral("page-setup-a4-landscape.rtf")), doc);
    RtfPageSetup page = pageSetupOf(doc);
    page.left = 2000;
    page.bottom = 700;
    setPageSetup(doc, page);
    const QString written = RtfWriter::write(doc);
    EXPECT_TRUE(written.contains(QStringLiteral("\\paperw16838\\paperh11906\\margl2000\\margr1134\\margt851\\margb700"
                                                "\\gutter284\\landscape")))
        << written.toStdString();
    // the section's own margins are the page's too
    EXPECT_TRUE(written.contains(QStringLiteral("\\marglsxn2000\\margrsxn1134\\margtsxn851\\margbsxn700")));

    QTextDocument plain;
    RtfReader::read(QStringLiteral("{\\rtf1 text\\par}"), plain);
    EXPECT_FALSE(pageSetupOf(plain).known);
    RtfPageSetup letter;
    letter.paperWidth = 12240;
    letter.paperHeight = 15840;
    letter.left = letter.right = 1800;
    letter.top = letter.bottom = 1440;
    setPageSetup(plain, letter);
    EXPECT_TRUE(RtfWriter::write(plain).contains(
        QStringLiteral("\\paperw12240\\paperh15840\\margl1800\\margr1800\\margt1440\\margb1440")));
}

TEST(RtfWordDocuments, SectionBreaksColumnsAndColumnBreaksAreKept)
{
    RoundTrip trip(QStringLiteral("sections-two-columns-resume.rtf"));
    EXPECT_TRUE(trip.written.contains(QStringLiteral("\\sectd\\sbknone\\cols1\r\n\\pard")))
        << trip.written.toStdString();
    EXPECT_TRUE(trip.written.contains(QStringLiteral("Jane Doe\\sect\r\n\\sectd\\sbkpage\\cols2\\colsx720\r\n\\pard")));
    EXPECT_TRUE(trip.written.contains(QStringLiteral("Years of work.\\par\r\n\\column Education\\par")));
    for (const QTextDocument *doc : {&trip.read, &trip.again}) {
        EXPECT_EQ(textsOfParagraphs(*doc),
                  (QStringList {QStringLiteral("Jane Doe"), QStringLiteral("Experience"), QStringLiteral("Years of work."),
                                QStringLiteral("Education"), QStringLiteral("Schools.")}));
    }
}

TEST(RtfWordDocuments, EachSectionKeepsItsOwnWordsOnce)
{
    // A section without \sectd takes over the words of the one before it; a break before any text ends a first
    // section of no words. Each section's words are written once, whole, and read back as they were.
    struct Case
    {
        const char *fixture;
        QString written;
        QStringList paragraphs;
    };
    const Case cases[] = {
        {"section-words-without-sectd.rtf",
         QStringLiteral("}\r\n{\\colortbl ;}\r\n\\cols2\\colsx720\r\n\\pard\\f0\\fs24 Experience\\sect\r\n"
                        "\\sectd\\cols2\\colsx720\\sbkpage\r\n\\pard Schools\\par\r\n}"),
         {QStringLiteral("Experience"), QStringLiteral("Schools")}},
        {"section-break-before-any-text.rtf",
         QStringLiteral("}\r\n{\\colortbl ;}\r\n\\sect\r\n\\sectd\\sbknone\\cols1\r\n\\pard\\f0\\fs24 Jane Doe\\par\r\n}"),
         {QStringLiteral("Jane Doe")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        RoundTrip trip(QString::fromLatin1(c.fixture));
        EXPECT_TRUE(trip.written.endsWith(c.written)) << trip.written.toStdString();
        for (const QTextDocument *doc : {&trip.read, &trip.again})
            EXPECT_EQ(textsOfParagraphs(*doc), c.paragraphs);
    }
}

TEST(RtfWordDocuments, FieldsEitherSideOfAListLabelStayApart)
{
    // the label between two fields of one instruction is not kept in the text, yet the fields stay two
    RoundTrip trip(QStringLiteral("fields-either-side-of-a-list-label.rtf"));
    for (const char *result : {"{\\fldrslt 1}}\\par", "{\\fldrslt 2}}\\par", "{\\fldrslt 3}}\\par", "{\\fldrslt 4}}\\par"})
        EXPECT_TRUE(trip.written.contains(QLatin1String(result))) << result << "\n" << trip.written.toStdString();
    for (const QTextDocument *doc : {&trip.read, &trip.again}) {
        SCOPED_TRACE(doc == &trip.read ? "read" : "read again");
        EXPECT_EQ(textsOfParagraphs(*doc), (QStringList {QStringLiteral("Page 1"), QStringLiteral("2"),
                                                         QStringLiteral("See 3"), QStringLiteral("4")}));
        // each result lies in a field of its own
        QStringList fields;
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            QTextCursor cursor(block);
            cursor.movePosition(QTextCursor::EndOfBlock);
            fields.append(cursor.charFormat().property(RtfProp::Fields).toStringList().join(QLatin1Char('|')));
        }
        ASSERT_EQ(fields.size(), 4);
        EXPECT_FALSE(fields[0].isEmpty());
        EXPECT_NE(fields[0], fields[1]);
        EXPECT_NE(fields[2], fields[3]);
    }
}

TEST(RtfWordDocuments, TheLabelOfAParagraphWithoutTextIsInTheFontOfWhatItHolds)
{
    // found by fuzzing: the last paragraph, not ended by \\par, holds only a picture or hidden text in Arial; its
    // label took the format of the paragraph's end, which the document's end left unset, and was written in Times
    // New Roman, read back as the end the saved \\par gave it: in Arial
    for (const char *fixture : {"list-label-before-a-picture-alone.rtf", "list-label-before-hidden-text-alone.rtf"}) {
        SCOPED_TRACE(fixture);
        RoundTrip trip(QString::fromLatin1(fixture));
        EXPECT_TRUE(trip.written.contains(QStringLiteral("{\\pntext\\f1 1\\tab}\\f1\\fs24{")))
            << trip.written.toStdString();
        for (const QTextDocument *doc : {&trip.read, &trip.again}) {
            SCOPED_TRACE(doc == &trip.read ? "read" : "read again");
            EXPECT_EQ(charStateOf(listLabelFormat(doc->begin())).font, QStringLiteral("Arial"));
        }
    }
}

TEST(RtfWordDocuments, PageAndSectionWordsInAFieldKeptWholeStayInIt)
{
    // a field without a result is kept as it came, with the words it holds; they name neither the document's page
    // nor its section
    RoundTrip trip(QStringLiteral("fields-kept-whole-with-page-words.rtf"));
    EXPECT_TRUE(trip.written.contains(QStringLiteral("}\r\n{\\colortbl ;}\r\n\\paperw11906\\margl1417\r\n\\sectd\\cols1\r\n"
                                                     "\\pard\\f0\\fs24 Indeks\\sect\r\n\\sectd\\sbknone\\cols2\r\n\\pard{\\field")))
        << trip.written.toStdString();
    EXPECT_TRUE(trip.written.contains(QStringLiteral("{\\fldrslt\\cols2\\colsx709}}\\par\r\n")));
    EXPECT_TRUE(trip.written.contains(QStringLiteral("Page {\\field\\margl1134\\landscape{\\*\\fldinst{ PAGE }}}\\par")));
    for (const QTextDocument *doc : {&trip.read, &trip.again}) {
        EXPECT_EQ(pageSetupOf(*doc).left, 1417);
        EXPECT_EQ(pageSetupOf(*doc).paperWidth, 11906);
    }
}

TEST(RtfWordDocuments, LineSpacingInTwipsAndMarksAsControlWordsAreKept)
{
    RoundTrip trip(QStringLiteral("spacing-and-marks-word2016.rtf"));
    EXPECT_TRUE(trip.written.contains(QStringLiteral("\\pard\\sl259\\slmult1\\f0\\fs24 Word spacing with\\ltrmark marks\\rtlmark ,"
                                                     "\\zwj joiners\\zwnj ,\\qmspace spaces, soft\\-hyphen and "
                                                     "non\\_breaking.\\par")))
        << trip.written.toStdString();
    EXPECT_EQ(trip.again.begin().text(), trip.read.begin().text());
    EXPECT_TRUE(trip.read.begin().text().contains(QChar(0x200E)));
}

TEST(RtfWordDocuments, AnOverridesLevelStandsForItsListsLevel)
{
    // Word 2003 writes a bullet list as a list whose level reads "*" and an override that gives the bullet; a level
    // whose text has no place for a number shows the text as it stands ("*", not "*1", "*2")
    RoundTrip trip(QStringLiteral("list-override-format-bullet.rtf"));
    EXPECT_FALSE(trip.written.contains(QStringLiteral("*1"))) << trip.written.toStdString();
    for (const QTextDocument *doc : {&trip.read, &trip.again}) {
        SCOPED_TRACE(doc == &trip.read ? "read" : "read again");
        EXPECT_EQ(textsOfParagraphs(*doc),
            (QStringList {QStringLiteral("Bekal:"), QStringLiteral("air"), QStringLiteral("roti"),
                QStringLiteral("peta"), QStringLiteral("Catatan:"), QStringLiteral("pertama"),
                QStringLiteral("kedua")}));
        for (const char *item : {"air", "roti", "peta"}) {
            const RtfParaState para = paraStateOf(paragraphWithText(*doc, QString::fromLatin1(item)).blockFormat());
            EXPECT_EQ(para.numbering, 1) << item;
            EXPECT_EQ(para.bullet, QString()) << item; // the usual bullet
        }
        for (const char *item : {"pertama", "kedua"}) {
            const RtfParaState para = paraStateOf(paragraphWithText(*doc, QString::fromLatin1(item)).blockFormat());
            EXPECT_EQ(para.numbering, 1) << item;
            EXPECT_EQ(para.bullet, QStringLiteral("*")) << item;
            EXPECT_EQ(para.bulletFont, QStringLiteral("Times New Roman")) << item;
        }
    }
}

TEST(RtfWordDocuments, EveryParagraphNamesItsStyleSoThatNoneSpreadsToTheNextCells)
{
    // a cell of a heading style followed by cells of none: other readers keep a style until a paragraph names
    // another, so each paragraph's properties reset the character format and name its style, the normal one too
    RoundTrip trip(QStringLiteral("style-spreads-to-next-cells.rtf"));
    const QString body = trip.written.mid(trip.written.indexOf(QLatin1String("\\pard")));
    const qsizetype pards = body.count(QLatin1String("\\pard"));
    EXPECT_GT(pards, 0);
    EXPECT_EQ(body.count(QRegularExpression(QStringLiteral("\\\\pard\\\\plain\\\\s[03]\\\\"))), pards)
        << trip.written.toStdString();
    EXPECT_TRUE(body.contains(QLatin1String("\\pard\\plain\\s0\\intbl"))) << trip.written.toStdString();
    for (const QTextDocument *doc : {&trip.read, &trip.again}) {
        SCOPED_TRACE(doc == &trip.read ? "read" : "read again");
        for (const char *text : {"Jadwal", "Hari"}) {
            const QTextBlock heading = paragraphWithText(*doc, QString::fromLatin1(text));
            EXPECT_EQ(paraStateOf(heading.blockFormat()).style, 3) << text;
            EXPECT_TRUE(charStateOf(heading.begin().fragment().charFormat()).bold) << text;
        }
        for (const char *text : {"Pagi", "Sore", "Senin", "Menulis", "Catatan penutup."}) {
            const QTextBlock plain = paragraphWithText(*doc, QString::fromLatin1(text));
            EXPECT_EQ(paraStateOf(plain.blockFormat()).style, -1) << text;
            EXPECT_FALSE(charStateOf(plain.begin().fragment().charFormat()).bold) << text;
        }
    }
}

TEST(RtfWordDocuments, AListsEmptyLastItemAtTheDocumentsEndIsKept)
{
    // a résumé whose last paragraph is a list item without text and without its end: the item stays, and is saved
    RoundTrip trip(QStringLiteral("list-empty-last-item-at-end.rtf"));
    EXPECT_EQ(trip.written.count(QLatin1String("{\\pntext")), 3) << trip.written.toStdString();
    for (const QTextDocument *doc : {&trip.read, &trip.again}) {
        SCOPED_TRACE(doc == &trip.read ? "read" : "read again");
        EXPECT_EQ(textsOfParagraphs(*doc),
            (QStringList {QStringLiteral("Keahlian"), QStringLiteral("Bahasa Inggris"),
                QStringLiteral("Mengetik cepat"), QString()}));
        EXPECT_EQ(paraStateOf(doc->lastBlock().blockFormat()).numbering, 1);
    }
    // where the list's last item ends the document with its own end, no empty item follows it
    QTextDocument ended;
    RtfReader::read(test::fixture(QStringLiteral("list-empty-last-item-at-end.rtf"))
                        .replace(QLatin1String("\\pard\\plain\\fi-360\\li720\\ls1\\f0\\fs24 }"), QLatin1String("}")),
        ended);
    EXPECT_EQ(textsOfParagraphs(ended),
        (QStringList {QStringLiteral("Keahlian"), QStringLiteral("Bahasa Inggris"), QStringLiteral("Mengetik cepat")}));
}

TEST(RtfWordDocuments, ParagraphsInAFrameKeepTheWordsThatPlaceIt)
{
    // a frame's paragraphs are shown in the text's flow; saved without the words that place them, other readers
    // took them for paragraphs of the text (a fax's sender and title stood above its first line)
    RoundTrip trip(QStringLiteral("paragraphs-in-a-frame.rtf"));
    const QString frame = QStringLiteral("\\pvpara\\phmrg\\posxr\\posy0\\absw3600\\absh-720\\dxfrtext180\\dfrmtxtx180"
                                         "\\dfrmtxty0");
    EXPECT_EQ(trip.written.count(frame), 1) << trip.written.toStdString();
    EXPECT_LT(trip.written.indexOf(frame), trip.written.indexOf(QStringLiteral("FAKS")));
    for (const QTextDocument *doc : {&trip.read, &trip.again}) {
        SCOPED_TRACE(doc == &trip.read ? "read" : "read again");
        EXPECT_EQ(textsOfParagraphs(*doc),
            (QStringList {QStringLiteral("FAKS"), QStringLiteral("PT Contoh Jaya"), QStringLiteral("Lembar sampul")}));
        EXPECT_EQ(paraStateOf(paragraphWithText(*doc, QStringLiteral("FAKS")).blockFormat()).frame, frame);
        EXPECT_EQ(paraStateOf(paragraphWithText(*doc, QStringLiteral("PT Contoh Jaya")).blockFormat()).frame, frame);
        EXPECT_EQ(paraStateOf(paragraphWithText(*doc, QStringLiteral("Lembar sampul")).blockFormat()).frame, QString());
    }
}
