// Documents written by other word processors: their code pages, lists, kept parts, nested tables, pictures and
// styles are read as those programs show them and written back so that nothing is lost.
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RichTextDecorations.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfKept.h"
#include "platform/richtext/RtfLexer.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace qel;

namespace {

// U+FFFC, the object replacement character. Each marker (a kept footnote, header, hidden run,
// empty field and so on) takes one position of Text() as this character, so expected texts build
// their markers from it and withoutMarkers strips it.
constexpr QChar Marker = QChar::ObjectReplacementCharacter;

// A fixture read as the word processor opens a file.
std::unique_ptr<RichTextBox> opened(const QString &name)
{
    // LoadFile returns an empty optional on success and an error otherwise. The check is EXPECT,
    // not ASSERT, so a failed load names the fixture and still hands back a box, and the caller's
    // own checks then fail on an empty document.
    auto box = std::make_unique<RichTextBox>();
    EXPECT_FALSE(box->LoadFile(test::fixturePath(name)).has_value()) << name.toStdString();
    return box;
}

// The document saved to a file and opened again.
std::unique_ptr<RichTextBox> savedAndOpened(RichTextBox &box)
{
    // The temporary directory and the file in it are removed when this function returns. The
    // second box has to load the file here, before that happens; the document it read is what the
    // caller gets.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("again.rtf"));
    // The file is saved through SaveFile and read through LoadFile. The round trip therefore
    // covers the path a user takes, not only TextRTF and SetTextRTF.
    EXPECT_FALSE(box.SaveFile(path).has_value());
    auto again = std::make_unique<RichTextBox>();
    EXPECT_FALSE(again->LoadFile(path).has_value());
    return again;
}

// Writing what was read and reading it again writes the same RTF.
void expectStableWriting(RichTextBox &box)
{
    // The check compares the second writing with the first, not with the fixture. A foreign file
    // may be written in another form, but once written, that form must be a fixed point of reading
    // and writing. Both sides go to std::string so gtest prints the RTF on a mismatch.
    const QString written = box.TextRTF();
    RichTextBox again;
    again.SetTextRTF(written);
    EXPECT_EQ(again.TextRTF().toStdString(), written.toStdString());
}

// Takes the text by value, so remove works on a copy and the caller's string is left as it was.
QString withoutMarkers(QString text)
{
    return text.remove(Marker);
}

// Every block of the document in order, including the blocks of table cells, which QTextDocument's
// block iteration also visits. Two documents compare equal only if each paragraph's state matches
// in count and order.
QList<RtfParaState> paragraphsOf(const QTextDocument &doc)
{
    QList<RtfParaState> paragraphs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        paragraphs.append(paraStateOf(block.blockFormat()));
    return paragraphs;
}

// Only a block whose whole text equals the given text matches, and the first such block is
// returned. If none matches, the block is invalid, which callers check with
// ASSERT_TRUE(block.isValid()) before using it.
QTextBlock blockWithText(const QTextDocument &doc, const QString &text)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.text() == text)
            return block;
    }
    return QTextBlock();
}

// QTextCursor::charFormat gives the format of the character before the cursor, so the cursor goes
// to position + 1 to read the character at position. The const_cast is needed only because the
// cursor takes a non-const document; the cursor only reads.
RtfCharState charAt(const QTextDocument &doc, int position)
{
    QTextCursor cursor(const_cast<QTextDocument *>(&doc));
    cursor.setPosition(position + 1);
    return charStateOf(cursor.charFormat());
}

// The markers of a document in order: their kinds and the groups they keep.
struct MarkerSeen
{
    MarkerKind kind;
    QStringList kept;
    // Defaulted equality lets whole marker lists of a read and a reread document be compared with
    // one EXPECT_EQ.
    bool operator==(const MarkerSeen &) const = default;
};

// Walks every fragment of every block and keeps those whose object type is the marker type. Kind
// and kept groups come from the fragment's char format properties.
QList<MarkerSeen> markersOf(const QTextDocument &doc)
{
    QList<MarkerSeen> markers;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.objectType() != MarkerObjectType)
                continue;
            // Adjacent markers with the same format can merge into one fragment. Each character is
            // one marker, so the fragment is counted once per position; two bookmarks in a row
            // still give two entries.
            for (int i = 0; i < it.fragment().length(); ++i)
                markers.append({static_cast<MarkerKind>(format.intProperty(RtfProp::MarkerKind)),
                                format.property(RtfProp::Kept).toStringList()});
        }
    }
    return markers;
}

// Joins the plain text of every kept group of a marker. Callers then check it with contains, so
// the text around the expected words may vary.
QString keptText(const MarkerSeen &marker)
{
    QString text;
    for (const QString &kept : marker.kept)
        text += keptPlainText(KeptRtf::fromSerialized(kept));
    return text;
}

// Only tables that are direct child frames of the given frame are listed. A table nested inside a
// cell belongs to that cell's frame and is not returned, which is why the nested-table check finds
// one table at the top.
QList<QTextTable *> tablesIn(QTextFrame *frame)
{
    QList<QTextTable *> tables;
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame()))
            tables.append(table);
    }
    return tables;
}

using test::cellText;

// The tables nested in a cell.
QList<QTextTable *> tablesInCell(QTextTable *table, int row, int column)
{
    // The same walk over one cell's child frames. It yields the tables nested in that cell and not
    // any nested deeper still.
    QList<QTextTable *> tables;
    const QTextTableCell cell = table->cellAt(row, column);
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (auto *inner = qobject_cast<QTextTable *>(it.currentFrame()))
            tables.append(inner);
    }
    return tables;
}

} // namespace

// ---- code pages ----

TEST(RtfForeignDocuments, CodePagesAndFontCharsetsGiveTheTextOtherReadersShow)
{
    // Each case pairs a fixture with the text the box must show, paragraphs joined by "\n" as
    // Text() joins them.
    const struct
    {
        const char *fixture;
        QString text;
    } cases[] = {
        {"codepage-cyrillic-wordpad.rtf", QStringLiteral("Привет, мир!\ncafé Москва")},
        {"codepage-font-charsets-word.rtf",
         QStringLiteral("Železnička Москва Αθήνα İstanbul\nשלום مرحبا Rīga\nテスト 日本語中文한국어繁體\n"
                        "ภาษาไทย αβγ € naïve")},
        {"codepage-mac-roman.rtf", QStringLiteral("Café crème brûlée\n“quoted” • bullet")},
        {"codepage-dos-pca.rtf", QStringLiteral("Grüße ø")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        const auto box = opened(QString::fromLatin1(c.fixture));
        EXPECT_EQ(box->Text().toStdString(), c.text.toStdString());
        const QString written = box->TextRTF();
        EXPECT_TRUE(std::all_of(written.cbegin(), written.cend(), [](QChar ch) { return ch.unicode() < 0x80; }));
        EXPECT_EQ(savedAndOpened(*box)->Text().toStdString(), c.text.toStdString());
        expectStableWriting(*box);
    }
}

// The positions come from the first box's Text() and are used in both the read and the reread
// document. Saving must therefore neither add nor drop characters before any of these words.
TEST(RtfForeignDocuments, FontsKeepTheirCharsetsAndNamesInTheirCodePages)
{
    const auto box = opened(QStringLiteral("codepage-font-charsets-word.rtf"));
    const QTextDocument &doc = *box->document();
    const QString text = box->Text();
    const struct
    {
        QString word;
        QString font;
        int charset;
    } cases[] = {
        {QStringLiteral("Москва"), QStringLiteral("Times New Roman Cyr"), 204},
        {QStringLiteral("Železnička"), QStringLiteral("Times New Roman CE"), 238},
        {QStringLiteral("テスト"), QStringLiteral("ＭＳ 明朝"), 128},
        {QStringLiteral("中文"), QStringLiteral("SimSun"), 134},
        {QStringLiteral("αβγ"), QStringLiteral("Arial Greek"), 161}, // named by its code page
        {QStringLiteral("naïve"), QStringLiteral("Times New Roman"), -1},
    };
    const auto again = savedAndOpened(*box);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word.toStdString());
        const int at = static_cast<int>(text.indexOf(c.word));
        ASSERT_GE(at, 0);
        // Each word's font name and \fcharset number are checked in the document as read and in
        // the one saved and opened again.
        for (const QTextDocument *document : {&doc, static_cast<const QTextDocument *>(again->document())}) {
            const RtfCharState state = charAt(*document, at);
            EXPECT_EQ(state.font, c.font);
            EXPECT_EQ(state.charset, c.charset);
        }
    }
    // Only the font table is searched, so matches in the body or kept groups do not count.
    const QString head = test::fontTableHead(box->TextRTF());
    // the alternative name among the entry's words, the name after its one blank
    EXPECT_TRUE(head.contains(
        QLatin1String("\\fcharset128{\\*\\falt\\'4dS\\'20Mincho} \\'82\\'6c\\'82\\'72 \\'96\\'be\\'92\\'a9;}")))
        << head.toStdString();
    // A Cyrillic font is written with its character set and its name as plain text.
    EXPECT_TRUE(head.contains(QLatin1String("\\fcharset204 Times New Roman Cyr;}")));
}

TEST(RtfForeignDocuments, TextInFontsOfOtherCodePagesReadsTheSameInReadersWithoutUnicode)
{
    // a reader that knows \uN takes the character; one that does not takes the bytes that follow it, in the code
    // page of the font's character set
    const auto box = opened(QStringLiteral("codepage-cyrillic-wordpad.rtf"));
    const QString written = box->TextRTF();
    EXPECT_TRUE(test::fontTableHead(written).contains(QLatin1String("\\fcharset204 Calibri;")));
    EXPECT_TRUE(written.contains(QLatin1String("caf\\'e9"))) << "Windows-1252 text stays as its bytes";
    static const QRegularExpression unicode(QStringLiteral(R"(\\u(-?\d+)((?:\\'[0-9a-f]{2})+))"));
    QStringDecoder cyrillic("windows-1251");
    QString viaUnicode;
    QString viaBytes;
    for (auto it = unicode.globalMatch(written); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        viaUnicode += QChar(static_cast<char16_t>(match.captured(1).toInt()));
        QByteArray bytes;
        for (const QString &hex : match.captured(2).split(QStringLiteral("\\'"), Qt::SkipEmptyParts))
            bytes += static_cast<char>(hex.toInt(nullptr, 16));
        viaBytes += cyrillic.decode(bytes);
    }
    // Only the characters written with fallback bytes are collected, with nothing between them.
    // The three Cyrillic words therefore join without their blanks and punctuation.
    EXPECT_EQ(viaUnicode, QStringLiteral("ПриветмирМосква"));
    EXPECT_EQ(viaBytes, viaUnicode);
}

TEST(RtfForeignDocuments, CharactersWithoutBytesOtherReadersKnowAreWrittenAsUnicode)
{
    // a font of the default character set (\fcharset1) or of a set without a code page leaves the bytes' meaning
    // to each reader, and other readers take them for no character: such text, and every character that a font's
    // code page lacks, is written as \uN, with bytes of the document's code page (or "?") for readers without it
    const auto box = opened(QStringLiteral("codepage-default-charset-and-japanese.rtf"));
    // The expected text spans three paragraphs. Each holds characters that the font's own code
    // page cannot carry or that come from fonts without a usable code page.
    const QString text = QStringLiteral("Catatan† di kafé\nMac café\n日本語 ｱ ①é");
    EXPECT_EQ(box->Text().toStdString(), text.toStdString());
    const QString written = box->TextRTF();
    for (const char *expected : {R"(Catatan\u8224\'86 di kaf\u233\'e9)", R"(Mac caf\u233\'e9)",
             R"(\u26085\'93\'fa\u26412\'96\'7b)", R"(\u9312\'87\'40\uc1\u233?)"})
        EXPECT_TRUE(written.contains(QLatin1String(expected))) << expected << "\n" << written.toStdString();
    // no byte of the text stands without its character before it
    QString body = written.mid(written.indexOf(QLatin1String("\\pard")));
    body.remove(QRegularExpression(QStringLiteral(R"(\\u-?\d+(?:\\'[0-9a-f]{2})+)")));
    EXPECT_FALSE(body.contains(QLatin1String("\\'"))) << body.toStdString();
    EXPECT_EQ(savedAndOpened(*box)->Text().toStdString(), text.toStdString());
    expectStableWriting(*box);
}

TEST(RtfForeignDocuments, TwoByteCharactersKeepBothBytesAsTheirFallback)
{
    RichTextBox box;
    // A font of character set 128 with three two-byte characters given as byte pairs; each \'83
    // together with the next byte forms one character.
    box.SetTextRTF(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset128 MS Gothic;}}\\f0 \\'83e\\'83X\\'83g}"));
    ASSERT_EQ(box.Text(), QStringLiteral("テスト"));
    const QString written = box.TextRTF();
    EXPECT_TRUE(written.contains(QLatin1String("\\uc2\\u12486\\'83\\'65"))) << written.toStdString();
    RichTextBox again;
    again.SetTextRTF(written + QStringLiteral("x")); // what follows the text is not taken as a fallback
    EXPECT_EQ(again.Text(), QStringLiteral("テスト"));
    // the fallbacks alone (as a reader without \uN takes them) give the same text
    QString bytesOnly = written;
    bytesOnly.remove(QRegularExpression(QStringLiteral(R"(\\u-?\d+|\\uc\d)")));
    RichTextBox old;
    old.SetTextRTF(bytesOnly);
    EXPECT_EQ(old.Text(), QStringLiteral("テスト"));
}

TEST(RtfForeignDocuments, CharactersOfTheWindowsRowsOfAsianCodePagesAreRead)
{
    // Windows' 932, 949, 874 and 950 hold characters that IBM's pages of the same numbers lack (the NEC rows of 932,
    // the Hangul Windows added to 949, the euro sign and quotes of 874 and 950), which came back as U+FFFD
    const auto box = opened(QStringLiteral("codepage-windows-rows-of-asian-pages.rtf"));
    // Each paragraph uses one of the four code pages, in the order the comment above names them.
    const QString text = QStringLiteral("①② Ⅰ ㈱ 纊 日\n갂가\n€ “ก”\n€");
    EXPECT_EQ(box->Text().toStdString(), text.toStdString());
    const QString written = box->TextRTF();
    for (const char *expected : {R"(\u9312\'87\'40\u9313\'87\'41)", R"(\u8544\'87\'54)", R"(\u12849\'87\'8a)",
             R"(\u-21502\'81\'41)", R"(\u8364\'80)", R"(\u8220\'93)", R"(\u8364\'a3\'e1)"})
        EXPECT_TRUE(written.contains(QLatin1String(expected))) << expected << "\n" << written.toStdString();
    EXPECT_EQ(savedAndOpened(*box)->Text().toStdString(), text.toStdString());
    // the bytes alone, as a reader without \uN takes them, give the same text
    QString bytesOnly = written;
    // As in the two-byte case, the bytes alone must decode to the same text. They only can if the
    // reader decodes with the Windows form of each code page.
    bytesOnly.remove(QRegularExpression(QStringLiteral(R"(\\u-?\d+|\\uc\d)")));
    RichTextBox old;
    old.SetTextRTF(bytesOnly);
    EXPECT_EQ(old.Text().toStdString(), text.toStdString());
}

// ---- lists ----

namespace {

// One expected list paragraph: its text, the numbering kind, level, start and style read from its
// format, and the label ListNumbering gives it. Start and style are compared only for kinds of 2
// and above.
struct ListCase
{
    const char *text;
    int numbering;
    int level;
    int start;
    int style;
    QString label;
};

void expectLists(const QTextDocument &doc, const QList<ListCase> &cases)
{
    // One ListNumbering walks every block in order, because a label depends on the paragraphs
    // before it. A list that goes on after "Sela." only counts 3 if the numbering has seen the
    // items before it.
    ListNumbering numbering;
    QHash<QString, QString> labels;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        labels.insert(block.text(), numbering.next(paraStateOf(block.blockFormat())).second);
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.text);
        const QTextBlock block = blockWithText(doc, QString::fromUtf8(c.text));
        // ASSERT stops this case before paraStateOf is called on an invalid block when the
        // expected text is missing.
        ASSERT_TRUE(block.isValid());
        const RtfParaState p = paraStateOf(block.blockFormat());
        EXPECT_EQ(p.numbering, c.numbering);
        EXPECT_EQ(p.listLevel, c.level);
        // For kinds 0 and 1, start and style are not compared; this file's labels show kind 1 as a
        // bullet.
        if (c.numbering >= 2) {
            EXPECT_EQ(p.numberingStart, c.start);
            EXPECT_EQ(p.numberingStyle, c.style);
        }
        EXPECT_EQ(labels.value(block.text()), c.label);
    }
}

} // namespace

TEST(RtfForeignDocuments, ListTableParagraphsBecomeListsWithoutTheirLabelsInTheText)
{
    const auto box = opened(QStringLiteral("lists-word-listtable.rtf"));
    EXPECT_EQ(box->Text().toStdString(),
        QStringLiteral("Daftar belanja:\nsatu\ndua\ndua-a\npertama\nanak\nanak dua\nkedua\nSela.\nketiga\nbab\n"
                       "bagian\nbagian dua\nbab dua\nbagian lagi\ntiga romawi\nempat romawi\n"
                       "Label tanpa daftar.")
            .toStdString())
        << "a label of a paragraph in no list is no text of it";
    const QString bullet(QChar(0x2022));
    expectLists(*box->document(),
                {
                        {"Daftar belanja:", 0, 0, 1, 0, QString()},
                        {"satu", 1, 0, 1, 0, bullet},
                        {"dua", 1, 0, 1, 0, bullet},
                        {"dua-a", 1, 1, 1, 0, QStringLiteral("o")},
                        {"pertama", 2, 0, 1, 767, QStringLiteral("1.")},
                        {"anak", 3, 1, 1, 255, QStringLiteral("a)")},
                        {"anak dua", 3, 1, 1, 255, QStringLiteral("b)")},
                        {"kedua", 2, 0, 1, 767, QStringLiteral("2.")},
                        {"ketiga", 2, 0, 3, 767, QStringLiteral("3.")}, // the list goes on after "Sela."
                        {"bab", 2, 0, 1, 767, QStringLiteral("1.")},
                        {"bagian", 2, 1, 1, 0, QStringLiteral("1.1.")},
                        {"bagian dua", 2, 1, 1, 0, QStringLiteral("1.2.")},
                        {"bab dua", 2, 0, 1, 767, QStringLiteral("2.")},
                        {"bagian lagi", 2, 1, 1, 0, QStringLiteral("2.1.")},
                        {"tiga romawi", 6, 0, 3, 767, QStringLiteral("III.")},
                        {"empat romawi", 6, 0, 3, 767, QStringLiteral("IV.")},
                });
    // The second-level bullet paragraph keeps the bullet font and numbering tab, in twips, that
    // its list level gave it.
    const RtfParaState other = paraStateOf(blockWithText(*box->document(), QStringLiteral("dua-a")).blockFormat());
    EXPECT_EQ(other.bulletFont, QStringLiteral("Courier New"));
    EXPECT_EQ(other.numberingTab, 360);
}

TEST(RtfForeignDocuments, NumberingDefinitionsKeepTheirTextsAroundTheNumberAndTheirLevels)
{
    const auto box = opened(QStringLiteral("lists-pn-wordpad.rtf"));
    EXPECT_EQ(box->Text(), QStringLiteral("Langkah:\nbuka\ntutup\ntiga\nbe\ntitik\ntingkat dua\njudul\nbiasa"));
    expectLists(*box->document(),
                {
                        {"buka", 2, 0, 1, 511, QStringLiteral("(1)")},
                        {"tutup", 2, 0, 1, 511, QStringLiteral("(2)")},
                        {"tiga", 6, 0, 3, 767, QStringLiteral("III.")},
                        {"be", 3, 0, 2, 255, QStringLiteral("b)")},
                        {"titik", 1, 0, 1, 0, QString(QChar(0x2022))},
                        {"tingkat dua", 4, 1, 1, 767, QStringLiteral("A.")},
                        {"judul", 2, 0, 1, 0, QStringLiteral("Bab 1:")},
                        {"biasa", 0, 0, 1, 0, QString()},
                });
    // the paragraph format answers what the word processor's bullets and numbering menu reads
    box->SetSelStart(static_cast<int>(box->Text().indexOf(QLatin1String("buka"))));
    // Only the fields named in the mask are filled. These are the values a bullets-and-numbering
    // dialog would read for the paragraph under the selection.
    const ParaFormat2 format = box->paraFormat(Pfm::Numbering | Pfm::NumberingStart | Pfm::NumberingStyle
                                               | Pfm::NumberingTab);
    EXPECT_EQ(format.wNumbering, 2);
    EXPECT_EQ(format.wNumberingStart, 1);
    EXPECT_EQ(format.wNumberingStyle, 511);
    EXPECT_EQ(format.wNumberingTab, 360);
}

TEST(RtfForeignDocuments, ListsReadBackIdenticallyAndAsListsForOtherReaders)
{
    // Both list fixtures must read back with the same text and paragraph states, and must write
    // stably.
    for (const char *name : {"lists-word-listtable.rtf", "lists-pn-wordpad.rtf"}) {
        SCOPED_TRACE(name);
        const auto box = opened(QString::fromLatin1(name));
        const auto again = savedAndOpened(*box);
        EXPECT_EQ(again->Text(), box->Text());
        EXPECT_EQ(paragraphsOf(*again->document()), paragraphsOf(*box->document()));
        expectStableWriting(*box);
        // every list paragraph is written with the numbering words other readers take as a list, and its label
        // in a group that readers of those words leave out
        const QString written = box->TextRTF();
        // Adding the bool counts each paragraph whose numbering kind is not 0. Each such paragraph
        // must have one {\pntext group, so labels are neither dropped nor written twice.
        int listed = 0;
        for (const RtfParaState &p : paragraphsOf(*box->document()))
            listed += p.numbering != 0;
        EXPECT_EQ(written.count(QLatin1String("{\\pntext")), listed);
        // At least one {\*\pn\pnlvl group shows that the numbering words are written in the form
        // older readers take as a list.
        EXPECT_GE(written.count(QLatin1String("{\\*\\pn\\pnlvl")), 1);
    }
    const auto pn = opened(QStringLiteral("lists-pn-wordpad.rtf"));
    const QString written = pn->TextRTF();
    // Captures the label text between \pntext\fN and its closing \tab, lazily, so each match stops
    // at its own group. The expected labels follow the paragraphs in document order, including a
    // bullet written as a byte escape.
    static const QRegularExpression label(QStringLiteral(R"(\{\\pntext\\f\d+ (.*?)\\tab\})"));
    QStringList labels;
    for (auto it = label.globalMatch(written); it.hasNext();)
        labels.append(it.next().captured(1));
    EXPECT_EQ(labels, (QStringList{QStringLiteral("(1)"), QStringLiteral("(2)"), QStringLiteral("III."),
                                   QStringLiteral("b)"), QStringLiteral("\\'b7"), QStringLiteral("A."),
                                   QStringLiteral("Bab 1:")}));
    // A level-two numbering with upper-case letters is written with its level word.
    EXPECT_TRUE(written.contains(QLatin1String("\\pnlvl2\\pnucltr")));
    // The texts before and after the number ("Bab " and ":") are written as their own groups. A
    // reader of the numbering words then rebuilds "Bab 1:".
    EXPECT_TRUE(written.contains(QLatin1String("{\\pntxtb Bab }{\\pntxta :}")));
}

TEST(RtfForeignDocuments, AStyleOfItsOwnReplacesTheTextsADocumentGaveTheNumber)
{
    const auto box = opened(QStringLiteral("lists-pn-wordpad.rtf"));
    // The selection is put at "judul", the paragraph whose label was "Bab 1:". Setting only
    // NumberingStyle through the mask changes its style and leaves the other fields as they were.
    box->SetSelStart(static_cast<int>(box->Text().indexOf(QLatin1String("judul"))));
    ParaFormat2 style;
    style.dwMask = Pfm::NumberingStyle;
    style.wNumberingStyle = 767;
    box->setParaFormat(style);
    // The label is taken from a walk over the whole document, because ListNumbering counts in
    // document order. The result must be "1." with no trace of the earlier "Bab " and ":".
    ListNumbering numbering;
    QString label;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        const QString text = numbering.next(paraStateOf(block.blockFormat())).second;
        if (block.text() == QLatin1String("judul"))
            label = text;
    }
    EXPECT_EQ(label, QStringLiteral("1."));
}

// ---- kept parts ----

TEST(RtfForeignDocuments, FootnotesCommentsHeadersAndHiddenTextAreMarkersOutsideTheText)
{
    const auto box = opened(QStringLiteral("kept-parts-word.rtf"));
    // a marker is one position (U+FFFC in the text), so that positions in the text stay caret positions
    const QString m(Marker);
    // The two leading markers stand for the header and footer; the others sit where each kept part
    // was in the text. The order must match the marker cases below.
    const QString expected = m + m + QStringLiteral("Kata pertama") + m + QStringLiteral(" lalu akhir") + m
            + QStringLiteral(".\nAda ") + m + QStringLiteral("tanda") + m + QStringLiteral(" di sini") + m
            + QStringLiteral(".\nAngka ") + m + QStringLiteral("TWELVE.\nRahasia") + m + QStringLiteral(" terbuka ") + m
            + QStringLiteral("ya.\nLihat situs kami sekarang.\n") + m + QStringLiteral("Setelah kotak.");
    EXPECT_EQ(box->Text().toStdString(), expected.toStdString());
    EXPECT_EQ(withoutMarkers(box->Text()),
              QStringLiteral("Kata pertama lalu akhir.\nAda tanda di sini.\nAngka TWELVE.\nRahasia terbuka ya.\n"
                             "Lihat situs kami sekarang.\nSetelah kotak."));
    // Searching works on the text with its markers. The position found is the index in the
    // expected string, so each marker counts as one caret position.
    EXPECT_EQ(box->findText(QStringLiteral("TWELVE"), 0, -1, FindFlag::Down), expected.indexOf(QLatin1String("TWELVE")));

    const QList<MarkerSeen> markers = markersOf(*box->document());
    const struct
    {
        MarkerKind kind;
        QString holds;
    } cases[] = {
        {MarkerKind::Header, QStringLiteral("Kop surat")},     {MarkerKind::Footer, QStringLiteral("Halaman")},
        {MarkerKind::Footnote, QStringLiteral("Catatan kaki.")}, {MarkerKind::Endnote, QStringLiteral("Catatan akhir.")},
        {MarkerKind::Bookmark, QStringLiteral("tanda")},       {MarkerKind::Bookmark, QStringLiteral("tanda")},
        {MarkerKind::Comment, QStringLiteral("Komentar.")},    {MarkerKind::Deleted, QStringLiteral("TEN")},
        {MarkerKind::Hidden, QStringLiteral("tersembunyi")},   {MarkerKind::Hidden, QStringLiteral("juga")},
        {MarkerKind::TextBox, QStringLiteral("Teks kotak")},
    };
    // ASSERT on the count first, so the loop below never indexes past either list.
    ASSERT_EQ(markers.size(), std::size(cases));
    for (qsizetype i = 0; i < markers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(markers[i].kind, cases[i].kind);
        EXPECT_TRUE(keptText(markers[i]).contains(cases[i].holds)) << keptText(markers[i]).toStdString();
    }
    // Hidden and deleted text get no label to show, while a footnote is labelled by name.
    EXPECT_TRUE(markerLabel(MarkerKind::Hidden).isEmpty());
    EXPECT_TRUE(markerLabel(MarkerKind::Deleted).isEmpty());
    EXPECT_EQ(markerLabel(MarkerKind::Footnote), QStringLiteral("footnote"));
}

TEST(RtfForeignDocuments, KeptPartsAreWrittenBackAsTheyCame)
{
    const auto box = opened(QStringLiteral("kept-parts-word.rtf"));
    const QString written = box->TextRTF();
    // Each group must appear in the written RTF much as the word processor wrote it: header,
    // footer, footnotes, bookmark, comment, deletion, hidden text, shape, style sheet, revision
    // table and document info.
    for (const char *group : {"{\\header", "{\\footer", "\\chftn {\\footnote", "{\\footnote\\ftnalt",
                              "{\\*\\bkmkstart tanda}", "{\\*\\atnid AN}", "\\chatn {\\*\\annotation",
                              "{\\deleted \\revauthdel1", "{\\v  tersembunyi}", "{\\shp{\\*\\shpinst",
                              "{\\stylesheet", "{\\*\\revtbl", "{\\info{\\title Surat}"}) {
        SCOPED_TRACE(group);
        EXPECT_TRUE(written.contains(QLatin1String(group)));
    }
    // The deleted "TEN" stays in its kept group and is not written into the text right before
    // "TWELVE".
    EXPECT_FALSE(written.contains(QLatin1String("TENTWELVE")));
    const auto again = savedAndOpened(*box);
    EXPECT_EQ(again->Text(), box->Text());
    EXPECT_EQ(markersOf(*again->document()), markersOf(*box->document()));
    // The document head, read and kept on the root frame, must come back unchanged after saving
    // and opening.
    EXPECT_EQ(again->document()->rootFrame()->frameFormat().property(RtfProp::DocumentHead),
              box->document()->rootFrame()->frameFormat().property(RtfProp::DocumentHead));
    expectStableWriting(*box);
}

// Words left out of a kept style sheet (a list's \\ls and \\ilvl, where the written list table stands in for the
// kept one) leave the words and text around them as a reader took them.
TEST(RtfForeignDocuments, WordsLeftOutOfAKeptGroupLeaveTheRestReadingTheSame)
{
    // Each case names the rule it shows: what \ls and \ilvl leave behind when they are taken out
    // of a style sheet entry.
    const struct
    {
        const char *name;
        QString rtf;
        QString left;
    } cases[] = {
        {"a number after them stays the style's name", QStringLiteral("{\\s1\\saut\\ls1\\ilvl0 1;}"),
         QStringLiteral("{\\s1\\saut 1;}")},
        {"a blank of the text after them stays text", QStringLiteral("{\\b\\ls2  x;}"), QStringLiteral("{\\b  x;}")},
        {"any text after them is kept apart from the word", QStringLiteral("{\\s1\\ls1^x;}"),
         QStringLiteral("{\\s1 ^x;}")},
        {"a word after them needs no blank", QStringLiteral("{\\s1\\ls1\\ilvl0\\fi-360 Name;}"),
         QStringLiteral("{\\s1\\fi-360 Name;}")},
        {"nothing before them needs no blank", QStringLiteral("{\\ls1 Name;}"), QStringLiteral("{Name;}")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the words named, here ls and ilvl, are removed along with their numbers. The blanks
        // and text after them are kept or separated as needed, so the entry reads the same.
        EXPECT_EQ(withoutWords(c.rtf, {QStringLiteral("ls"), QStringLiteral("ilvl")}), c.left);
    }
}

TEST(RtfForeignDocuments, KeptGroupsKeepTheirFontsColoursAndCodePagesInTheDocumentWrittenTo)
{
    RichTextBox box;
    // A footnote uses the file's font 5, colour 2 and a Cyrillic font 7. The writer renumbers
    // fonts and colours by its own tables, and the kept group must be rewritten to match.
    box.SetTextRTF(QStringLiteral(
            "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f5\\fswiss Arial;}{\\f7\\fcharset204 Arial Cyr;}}"
            "{\\colortbl;\\red1\\green2\\blue3;\\red200\\green0\\blue0;}"
            "a{\\footnote \\f5\\cf2 note \\f7 \\'cf}b\\par}"));
    const QString written = box.TextRTF();
    // Arial is the writer's second font and the red its first colour; the Cyrillic byte is taken in its code page
    EXPECT_TRUE(test::fontTableHead(written).contains(QLatin1String("{\\f1\\fswiss\\fcharset0 Arial;")));
    EXPECT_TRUE(written.contains(QLatin1String("{\\footnote\\f1\\cf1 note \\f2\\u1055?}"))) << written.toStdString();
    // The red that only the footnote used must still be in the written colour table.
    EXPECT_TRUE(written.contains(QLatin1String("\\red200\\green0\\blue0;}")));
}

TEST(RtfForeignDocuments, HyperlinkFieldsOpenAsLinksAndAreWrittenBackAsFields)
{
    const auto box = opened(QStringLiteral("kept-parts-word.rtf"));
    // "situs kami" is ten characters long. linkAt gives the link's start and end, so a link
    // starting at at reaches at + 10.
    const int at = static_cast<int>(box->Text().indexOf(QLatin1String("situs kami")));
    ASSERT_GE(at, 0);
    EXPECT_EQ(box->linkTargetAt(at + 3), QStringLiteral("https://example.org/halaman"));
    EXPECT_EQ(box->linkAt(at + 3), std::make_optional(std::make_pair(at, at + 10)));
    // Two characters before the link lie outside it, which gives no range.
    EXPECT_EQ(box->linkAt(at - 2), std::nullopt);
    const QString written = box->TextRTF();
    // The link is written back as a HYPERLINK field whose instruction holds the target. Its result
    // ends with the link text.
    EXPECT_TRUE(written.contains(QLatin1String(R"({\field{\*\fldinst{\f1 HYPERLINK "https://example.org/halaman" }})")))
            << written.toStdString();
    EXPECT_TRUE(written.contains(QLatin1String("situs kami}}")));
    const auto again = savedAndOpened(*box);
    EXPECT_EQ(again->linkTargetAt(at + 3), QStringLiteral("https://example.org/halaman"));

    const struct
    {
        QString instruction;
        QString target;
    } targets[] = {
        {QStringLiteral(" HYPERLINK \"https://a.b/c\" "), QStringLiteral("https://a.b/c")},
        {QStringLiteral("HYPERLINK \\l \"bab2\""), QStringLiteral("#bab2")},
        {QStringLiteral("HYPERLINK \"http://x.y\" \\o \"tip\" \\l \"here\""), QStringLiteral("http://x.y#here")},
        {QStringLiteral("hyperlink mailto:a@b.c"), QStringLiteral("mailto:a@b.c")},
        {QStringLiteral(" PAGE "), QString()},
    };
    for (const auto &t : targets) {
        SCOPED_TRACE(t.instruction.toStdString());
        EXPECT_EQ(hyperlinkTarget(t.instruction), t.target);
    }
}

TEST(RtfForeignDocuments, FieldResultsAreTextAndEmptyFieldsAreKept)
{
    RichTextBox box;
    // A field with a result shows that result as text. A field whose result is empty shows one
    // marker, so it is kept and not lost.
    box.SetTextRTF(QStringLiteral("{\\rtf1 p{\\field{\\*\\fldinst DATE}{\\*\\fldrslt 2 May}}q"
                                  "{\\field{\\*\\fldinst PAGE}{\\fldrslt }}r\\par}"));
    EXPECT_EQ(box.Text(), QStringLiteral("p2 Mayq") + Marker + QStringLiteral("r"));
    const QString written = box.TextRTF();
    EXPECT_TRUE(written.contains(QLatin1String("{\\field{\\*\\fldinst DATE}{\\fldrslt 2 May}}")));
    // The empty result is written as {\fldrslt} with no blank, which is what keeps the second
    // writing equal to the first.
    EXPECT_TRUE(written.contains(QLatin1String("{\\field{\\*\\fldinst PAGE}{\\fldrslt}}")));
    expectStableWriting(box);
}

TEST(RtfForeignDocuments, LinksSideBySideStayApartAndLinksAlikeShareTheirFormat)
{
    RichTextBox box;
    const QString link = QStringLiteral("{\\field{\\*\\fldinst HYPERLINK \"https://a.b/c\"}{\\fldrslt %1}}");
    // Three links with the same target: the first two side by side, the third after " and ".
    // "onetwo and " is 11 characters, so "three" runs from 11 to 16.
    box.SetTextRTF(QStringLiteral("{\\rtf1 ") + link.arg(QStringLiteral("one")) + link.arg(QStringLiteral("two"))
        + QStringLiteral(" and ") + link.arg(QStringLiteral("three")) + QStringLiteral("\\par}"));
    ASSERT_EQ(box.Text(), QStringLiteral("onetwo and three"));
    // The two adjacent links keep their own ranges, (0,3) and (3,6), rather than merging into one
    // link of six characters.
    EXPECT_EQ(box.linkAt(1), std::make_optional(std::make_pair(0, 3)));
    EXPECT_EQ(box.linkAt(4), std::make_optional(std::make_pair(3, 6)));
    EXPECT_EQ(box.linkAt(12), std::make_optional(std::make_pair(11, 16)));
    EXPECT_EQ(box.linkTargetAt(12), QStringLiteral("https://a.b/c"));
    // Reads the format of the character at position, one past it as charAt does.
    const auto formatAt = [&box](int position) {
        QTextCursor cursor(box.document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    };
    // the first and the last link are not side by side: their runs are one format of the document, not two
    EXPECT_EQ(formatAt(0), formatAt(11));
    // The adjacent links must differ in format, which is what keeps their ranges apart.
    EXPECT_NE(formatAt(0), formatAt(3));
    const QString written = box.TextRTF();
    // Each link is written as its own field, three in all.
    EXPECT_EQ(written.count(QLatin1String("{\\field")), 3) << written.toStdString();
    expectStableWriting(box);
}

// ---- tables and pictures ----

TEST(RtfForeignDocuments, NestedTablesKeepTheirCellsAndCellFormats)
{
    const auto box = opened(QStringLiteral("nested-table-word.rtf"));
    // Both the document as opened and the one saved and opened again must hold the same table
    // structure and cell formats.
    const auto again = savedAndOpened(*box);
    for (RichTextBox *read : {box.get(), again.get()}) {
        SCOPED_TRACE(read == box.get() ? "read" : "written and read again");
        const QList<QTextTable *> tables = tablesIn(read->document()->rootFrame());
        ASSERT_EQ(tables.size(), 1);
        QTextTable *outer = tables[0];
        ASSERT_EQ(outer->rows(), 2) << "no row is added";
        ASSERT_EQ(outer->columns(), 2);
        EXPECT_EQ(cellText(outer, 0, 0), QStringLiteral("Judul A"));
        EXPECT_EQ(cellText(outer, 1, 0), QStringLiteral("Luar kiri"));
        const QList<QTextTable *> nested = tablesInCell(outer, 1, 1);
        ASSERT_EQ(nested.size(), 1);
        ASSERT_EQ(nested[0]->rows(), 2);
        ASSERT_EQ(nested[0]->columns(), 2);
        EXPECT_EQ(cellText(nested[0], 0, 0), QStringLiteral("dalam 1"));
        EXPECT_EQ(cellText(nested[0], 0, 1), QStringLiteral("dalam 2"));
        EXPECT_EQ(cellText(nested[0], 1, 0), QStringLiteral("dalam 3"));
        EXPECT_EQ(cellText(nested[0], 1, 1), QStringLiteral("dalam 4"));
        // The nested table's last cell ends at 2400 twips, as its \cellx gave.
        EXPECT_EQ(test::cellBoundary(nested[0], 1, 1), 2400);

        // The first row is a header row, both in the table's format and in the row words kept for
        // writing.
        EXPECT_EQ(outer->format().headerRowCount(), 1);
        const QTextCharFormat headerLeft = outer->cellAt(0, 0).format();
        EXPECT_TRUE(test::rowWords(outer, 0).header);
        EXPECT_EQ(test::rowWords(outer, 0).height, 400);
        EXPECT_EQ(headerLeft.intProperty(RtfProp::CellVAlign), 1);
        // The cell's four borders, each kept as its style, width and colour, where "-" gives no
        // colour.
        EXPECT_EQ(headerLeft.property(RtfProp::CellBorders).toStringList(),
                  (QStringList{QStringLiteral("brdrs 10 -"), QStringLiteral("brdrs 10 -"), QStringLiteral("brdrdb 10 -"),
                               QStringLiteral("brdrs 10 -")}));
        EXPECT_EQ(headerLeft.property(RtfProp::CellBackground).toUInt(), qRgb(217, 217, 217));
        EXPECT_EQ(headerLeft.intProperty(RtfProp::CellShading), 2000);
        const QTextCharFormat headerRight = outer->cellAt(0, 1).format();
        EXPECT_EQ(headerRight.intProperty(RtfProp::CellVAlign), 2);
        EXPECT_EQ(headerRight.property(RtfProp::CellBorders).toStringList().value(3), QStringLiteral("brdrs 30 ff0000"));
        // A negative row height is written as \trrh-900 below; in RTF a negative height is exact
        // rather than at least.
        EXPECT_EQ(test::rowWords(outer, 1).height, -900);
        EXPECT_FALSE(test::rowWords(outer, 1).header);
        // the shading is shown, and is no highlight of the text
        EXPECT_EQ(charStateOf(headerLeft).highlight, std::nullopt);
    }
    const QString written = box->TextRTF();
    // Among the words written: the header row with its height and padding, the cell borders and
    // shading, and the nested table written with \itap2, \nestcell and a \nesttableprops row. A
    // \nonesttables group follows for readers without nested tables.
    for (const char *words : {"\\trhdr\\trrh400\\trpaddl108\\trpaddfl3\\trpaddr108\\trpaddfr3\\clvertalc",
             "\\clbrdrb\\brdrdb\\brdrw10", "\\clshdng2000", "\\brdrw30\\brdrcf", "\\trrh-900",
             "\\pard\\intbl\\itap2\\ltrpar dalam 1\\nestcell dalam 2\\nestcell", "{\\*\\nesttableprops\\trowd",
             "\\cellx2400\\nestrow}{\\nonesttables\\par}"}) {
        SCOPED_TRACE(words);
        EXPECT_TRUE(written.contains(QLatin1String(words)));
    }
    expectStableWriting(*box);
}

TEST(RtfForeignDocuments, BinaryPicturesAreReadByteForByte)
{
    QFile file(test::fixturePath(QStringLiteral("binary-picture-png.rtf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // "\\bin88 " is seven characters long. The 88 raw bytes of the picture therefore start at at +
    // 7, taken from the file's bytes so that no decoding of text can change them.
    const qsizetype at = bytes.indexOf("\\bin88 ");
    ASSERT_GE(at, 0);
    const QByteArray png = bytes.mid(at + 7, 88);

    const auto box = opened(QStringLiteral("binary-picture-png.rtf"));
    EXPECT_EQ(box->Text(), QStringLiteral("Gambar: ") + Marker + QStringLiteral(" selesai."));
    // The picture's format sits on the one marker in the text. The cursor goes one past it, since
    // charFormat reads the character before the cursor.
    const auto pictureOf = [](RichTextBox &read) {
        QTextCursor cursor(read.document());
        cursor.setPosition(static_cast<int>(read.Text().indexOf(Marker)) + 1);
        return cursor.charFormat().toImageFormat();
    };
    const QTextImageFormat picture = pictureOf(*box);
    EXPECT_EQ(picture.property(RtfProp::PictData).toByteArray(), png);
    // The picture is looked up by its resource name in the document. A 3 by 2 image means the
    // bytes were decoded as the picture and not replaced.
    const QImage shown = box->document()->resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>();
    EXPECT_EQ(shown.size(), QSize(3, 2)) << "the picture itself is shown, not a placeholder";
    // The written RTF holds the same bytes in hex, as QByteArray::toHex gives them in lower case.
    EXPECT_TRUE(box->TextRTF().contains(QLatin1String(png.toHex())));
    const auto again = savedAndOpened(*box);
    EXPECT_EQ(pictureOf(*again).property(RtfProp::PictData).toByteArray(), png);
}

// ---- styles ----

TEST(RtfForeignDocuments, ParagraphStylesAndTheDefaultFontApply)
{
    const auto box = opened(QStringLiteral("styles-default-font.rtf"));
    const auto again = savedAndOpened(*box);
    for (RichTextBox *read : {box.get(), again.get()}) {
        SCOPED_TRACE(read == box.get() ? "read" : "written and read again");
        const QTextDocument &doc = *read->document();
        EXPECT_EQ(read->Text(), QStringLiteral("Tanpa font.\nJudul Besar\nKutipan miring\nBiasa tautan akhir."));
        // The first text comes before any \f, so its font is the one \deff names.
        EXPECT_EQ(charAt(doc, 0).font, QStringLiteral("Arial")) << "\\deff names the font of text before any \\f";

        const QTextBlock heading = blockWithText(doc, QStringLiteral("Judul Besar"));
        const RtfParaState headingPara = paraStateOf(heading.blockFormat());
        EXPECT_EQ(headingPara.align, 2);
        EXPECT_EQ(headingPara.sb, 240);
        EXPECT_EQ(headingPara.sa, 120);
        const RtfCharState headingChars = charAt(doc, heading.position());
        EXPECT_TRUE(headingChars.bold);
        EXPECT_EQ(headingChars.halfPoints, 32);

        const QTextBlock quote = blockWithText(doc, QStringLiteral("Kutipan miring"));
        EXPECT_EQ(paraStateOf(quote.blockFormat()).li, 720);
        const RtfCharState quoteChars = charAt(doc, quote.position());
        EXPECT_TRUE(quoteChars.italic);
        // The quote style gives italics but not bold. The character format before it is replaced,
        // not added to.
        EXPECT_FALSE(quoteChars.bold) << "a paragraph style brings its own character format";
        EXPECT_EQ(quoteChars.font, QStringLiteral("Courier New"));
        EXPECT_EQ(quoteChars.halfPoints, 20) << "the style it is based on gives the size";

        const int link = static_cast<int>(read->Text().indexOf(QLatin1String("tautan")));
        // Only "tautan" is underlined and blue. Two characters before it, the text has no
        // underline, so the link's look does not run into the text before it.
        EXPECT_EQ(charAt(doc, link).underline, UnderlineKind::Single);
        EXPECT_EQ(charAt(doc, link).color, qRgb(0, 0, 255));
        EXPECT_EQ(charAt(doc, link - 2).underline, UnderlineKind::None);
    }
}

// ---- structure of documents other office suites write: read, written and read again ----

namespace {

// The paragraphs and table rows of a document in order, each row as its cells' texts in brackets.
QString structureOf(const QTextDocument &doc)
{
    // Walks only the root frame's children: a table is one item and its rows come from cellText,
    // so blocks inside cells are not listed on their own. A paragraph, a one-row table of two
    // cells and a paragraph give "A/[x|y]/B".
    QStringList seen;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame())) {
            for (int r = 0; r < table->rows(); ++r) {
                QStringList cells;
                for (int c = 0; c < table->columns(); ++c)
                    cells.append(cellText(table, r, c));
                seen.append(QLatin1Char('[') + cells.join(QLatin1Char('|')) + QLatin1Char(']'));
            }
        } else if (it.currentBlock().isValid()) {
            seen.append(it.currentBlock().text());
        }
    }
    return seen.join(QLatin1Char('/'));
}

// A fixture as opened and as saved and opened again, each checked alike; writing what was read is stable.
void expectReadAndReread(const QString &name, const std::function<void(RichTextBox &)> &check)
{
    // The same check runs on the fixture as opened and as saved and opened again. A shape only the
    // reread document has, such as an added row, fails as well.
    const auto box = opened(name);
    const auto again = savedAndOpened(*box);
    for (RichTextBox *read : {box.get(), again.get()}) {
        SCOPED_TRACE(read == box.get() ? "read" : "written and read again");
        check(*read);
    }
    expectStableWriting(*box);
}

// The list labels of written RTF as a reader that takes lists from the list table counts them: per paragraph
// "level:label" ("bullet" for a bulleted level), or an empty text for a paragraph that names no list. Each
// \lsN names its list by \listid; a level counts on from its \levelstartat and starts again after a paragraph
// of a level above it; a level above one that counts has counted its start already.
QStringList listTableLabels(const QString &rtf)
{
    // One list level: its \levelnfc, its \levelstartat (1 when it gives none) and the characters
    // of its \leveltext.
    struct Level
    {
        int nfc = 0;
        int start = 1;
        QString text;
    };
    // Where the words read now belong: the body's paragraphs, a skipped group, the list table, the
    // list override table, or a level's text. Each group saves the state it opened in and gets it
    // back at its close.
    enum class Dest { Body, Skip, Lists, Uses, LevelText };
    struct State
    {
        Dest dest = Dest::Body;
        int ls = 0;
        int ilvl = 0;
    };
    // Each list's levels by \listid, copied when \listid is read. Levels read after that word are
    // therefore not stored.
    QHash<int, QList<Level>> lists; // by \listid
    QList<Level> list;
    QHash<int, int> uses; // \lsN to \listid
    int useList = 0;
    QHash<int, std::array<int, 9>> counts;
    QStringList labels;
    QList<State> stack;
    State state;
    bool starred = false;
    bool groupStart = false;
    int skipFallback = 0;
    const auto levelChar = [&](QChar c) {
        if (!list.isEmpty())
            list.last().text += c;
    };
    const auto paragraphEnds = [&] {
        // A paragraph names its list by \lsN, which the override table maps to a \listid. An
        // unmapped \ls gives -1, which names no list and so has no levels.
        const QList<Level> levels = lists.value(uses.value(state.ls, -1));
        // A paragraph with no \ls, or with a level its list does not define, gets an empty label.
        if (state.ls == 0 || state.ilvl >= levels.size()) {
            labels.append(QString());
            return;
        }
        std::array<int, 9> &count = counts[state.ls];
        // a level above that has not counted yet counts as if an item had been there
        for (int above = 0; above < state.ilvl; ++above) {
            if (count[above] == 0)
                count[above] = levels[above].start;
        }
        // The level counts on from its last value or starts at its own start. Every deeper level
        // is reset to 0, so after "1.2." an item at level 0 gives "2." and the next level-1 item
        // "2.1." again.
        count[state.ilvl] = count[state.ilvl] > 0 ? count[state.ilvl] + 1 : levels[state.ilvl].start;
        std::fill(count.begin() + state.ilvl + 1, count.end(), 0);
        const Level &level = levels[state.ilvl];
        QString label;
        // A level with \levelnfc 23 is reported as "bullet" whatever its text holds.
        if (level.nfc == 23) {
            label = QStringLiteral("bullet");
        } else {
            // Maps the \levelnfc of the level a placeholder names to the kind numberText formats
            // with. A value not in the map is formatted as kind 2.
            static const QHash<int, int> kinds = {{0, 2}, {1, 6}, {2, 5}, {3, 4}, {4, 3}};
            // A level text's first character holds the length of the rest, so only that many
            // characters are read. Characters below 9 stand for the count of that level and the
            // others are copied as they are. With counts 1 and 2, the text "\'00.\'01." gives
            // "1.2.".
            for (const QChar c : level.text.mid(1, level.text.isEmpty() ? 0 : level.text[0].unicode())) {
                const int at = c.unicode();
                label += at < 9 ? numberText(kinds.value(levels.value(at).nfc, 2), count[at]) : QString(c);
            }
        }
        labels.append(QString::number(state.ilvl) + QLatin1Char(':') + label);
    };
    RtfLexer lexer {RtfInput(QStringView(rtf))};
    for (RtfToken token = lexer.next(); token.kind != RtfToken::Kind::End; token = lexer.next()) {
        // Whether this token is the first of its group, the place where a destination word stands.
        // groupStart is cleared for every token unless a case sets it again.
        const bool first = std::exchange(groupStart, false);
        switch (token.kind) {
        case RtfToken::Kind::Open:
            stack.append(state);
            groupStart = true;
            // A new group has not been starred yet; a \* inside it sets starred below.
            starred = false;
            break;
        case RtfToken::Kind::Close:
            // Closing a group restores the state it opened with. A stray close with nothing saved
            // falls back to the body.
            state = stack.isEmpty() ? State() : stack.takeLast();
            break;
        case RtfToken::Kind::Symbol:
            starred = token.c == QLatin1Char('*');
            // After \* the next word still counts as the group's first, so in "{\*\listtable" the
            // word is read as a destination.
            groupStart = first;
            break;
        case RtfToken::Kind::Hex:
        case RtfToken::Kind::Text:
            // Text outside a level text is ignored here, and so is the ";" that ends a level text.
            if (state.dest != Dest::LevelText || (token.kind == RtfToken::Kind::Text && token.c == QLatin1Char(';')))
                break;
            if (skipFallback > 0)
                --skipFallback;
            else
                levelChar(token.kind == RtfToken::Kind::Hex ? QChar(token.value) : token.c);
            break;
        case RtfToken::Kind::Word: {
            const QString name = token.name();
            // Only the first word of a group, or a word after \*, chooses a destination. Inside a
            // starred group, list table words are still recognised before the group is skipped.
            if (first || starred) {
                static const QStringList skipped = {QStringLiteral("fonttbl"), QStringLiteral("colortbl"),
                    QStringLiteral("stylesheet"), QStringLiteral("info"), QStringLiteral("pntext"),
                    QStringLiteral("listtext"), QStringLiteral("levelnumbers"), QStringLiteral("listname")};
                // The list table and override table are checked before the starred test, so they
                // are read even when written as starred groups.
                if (name == QLatin1String("listtable"))
                    state.dest = Dest::Lists;
                else if (name == QLatin1String("listoverridetable"))
                    state.dest = Dest::Uses;
                else if (name == QLatin1String("leveltext") && state.dest == Dest::Lists)
                    state.dest = Dest::LevelText;
                else if (starred || skipped.contains(name))
                    state.dest = Dest::Skip;
                starred = false;
            }
            if (state.dest == Dest::Lists) {
                // \list starts a fresh set of levels, and each \listlevel adds one that the words
                // after it fill in.
                if (name == QLatin1String("list"))
                    list.clear();
                else if (name == QLatin1String("listlevel"))
                    list.append(Level());
                else if (name == QLatin1String("levelnfc") && !list.isEmpty())
                    list.last().nfc = token.param;
                else if (name == QLatin1String("levelstartat") && !list.isEmpty())
                    list.last().start = token.param;
                else if (name == QLatin1String("listid"))
                    lists.insert(token.param, list);
            } else if (state.dest == Dest::Uses) {
                // In a \listoverride group the \listid comes before its \ls, and the \ls is then
                // mapped to that list.
                if (name == QLatin1String("listid"))
                    useList = token.param;
                else if (name == QLatin1String("ls"))
                    uses.insert(token.param, useList);
            } else if (state.dest == Dest::LevelText) {
                if (name == QLatin1String("u")) {
                    levelChar(QChar(static_cast<char16_t>(token.param)));
                    skipFallback = 1;
                }
            } else if (state.dest == Dest::Body) {
                // \pard clears the paragraph's list and level, so a paragraph that names none gets
                // an empty label.
                if (name == QLatin1String("pard"))
                    state.ls = state.ilvl = 0;
                else if (name == QLatin1String("ls"))
                    state.ls = token.param;
                else if (name == QLatin1String("ilvl"))
                    state.ilvl = token.param;
                else if (name == QLatin1String("par") || name == QLatin1String("cell"))
                    paragraphEnds();
            }
            break;
        }
        default:
            break;
        }
    }
    return labels;
}

// The labels of a document's paragraphs as the word processor shows them, in the form of listTableLabels.
QStringList shownLabels(const QTextDocument &doc)
{
    QStringList labels;
    // One ListNumbering over every block in order, as in expectLists. Plain paragraphs are fed to
    // it too, so it sees the gaps between list items.
    ListNumbering numbering;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const RtfParaState para = paraStateOf(block.blockFormat());
        const QString label = numbering.next(para).second;
        // Kind 0 gives an empty label and kind 1 gives "bullet", the forms listTableLabels uses,
        // so the two lists compare directly.
        labels.append(para.numbering == 0 ? QString()
                                          : QString::number(para.listLevel) + QLatin1Char(':')
                    + (para.numbering == 1 ? QStringLiteral("bullet") : label));
    }
    return labels;
}

} // namespace

TEST(RtfOfficeDocuments, AColumnBreakSeparatesTheWordsOnEitherSide)
{
    // The column break ends a paragraph: "Column" and "break" stand as paragraphs of their own,
    // and the document has exactly four.
    expectReadAndReread(QStringLiteral("column-break-writer.rtf"), [&](RichTextBox &read) {
        EXPECT_EQ(read.Text().toStdString(), "Column\nbreak\nKolom kedua\nkolom ketiga");
        EXPECT_EQ(read.document()->blockCount(), 4);
    });
}

TEST(RtfOfficeDocuments, ANumberedListKeepsItsBulletedSecondLevel)
{
    const QString bullet(QChar(0x2022));
    expectReadAndReread(QStringLiteral("numbered-list-bulleted-level-writer.rtf"), [&](RichTextBox &read) {
        EXPECT_EQ(
            read.Text().toStdString(), "Langkah kerja:\nSiapkan bahan\ntepung\ngula\nAduk rata\npelan-pelan\nPanggang");
        // A numbered first level keeps counting across the bulleted second-level items between its
        // entries: 1., 2., 3.
        expectLists(*read.document(),
            {
                {"Langkah kerja:", 0, 0, 1, 0, QString()},
                {"Siapkan bahan", 2, 0, 1, 767, QStringLiteral("1.")},
                {"tepung", 1, 1, 1, 0, bullet},
                {"gula", 1, 1, 1, 0, bullet},
                {"Aduk rata", 2, 0, 1, 767, QStringLiteral("2.")},
                {"pelan-pelan", 1, 1, 1, 0, bullet},
                {"Panggang", 2, 0, 1, 767, QStringLiteral("3.")},
            });
    });
}

TEST(RtfOfficeDocuments, TheWrittenListTableGivesEveryListParagraphTheKindAndNumberItShows)
{
    // other office suites take lists from the list table, one definition per level, and not from each paragraph's
    // numbering words: a level that showed bullets in one paragraph and numbers in another took the kind of
    // whichever came last
    const auto box = opened(QStringLiteral("numbered-list-bulleted-level-writer.rtf"));
    // As a reader of the list table counts them: an empty label for the heading, then levels and
    // labels for each item.
    EXPECT_EQ(
        listTableLabels(box->TextRTF()), QStringList({"", "0:1.", "1:bullet", "1:bullet", "0:2.", "1:bullet", "0:3."}));

    const struct
    {
        const char *name;
        QString rtf;
        // The default of -1 leaves the count of written list definitions unchecked.
        int lists = -1; // the lists the table holds, where the case counts them
    } cases[] = {
        {"lists-word-listtable.rtf", test::fixture(QStringLiteral("lists-word-listtable.rtf"))},
        {"lists-pn-wordpad.rtf", test::fixture(QStringLiteral("lists-pn-wordpad.rtf"))},
        {"heading-outline-numbering-writer.rtf", test::fixture(QStringLiteral("heading-outline-numbering-writer.rtf"))},
        {"numbering that starts again after text, in other kinds and with other texts",
            QStringLiteral(
                "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Wingdings;}}"
                "\\pard\\fi-360\\li360{\\*\\pn\\pnlvlbody\\pnucrm\\pnindent360\\pnstart1{\\pntxta .}}Satu\\par "
                "\\pard\\fi-360\\li720{\\*\\pn\\pnlvl2\\pnlcltr\\pnindent360\\pnstart1{\\pntxta )}}a\\par b\\par "
                "\\pard\\fi-360\\li720{\\*\\pn\\pnlvlblt\\ilvl1\\pnf1\\pnindent360{\\pntxtb \\'a7}}kotak\\par "
                "\\pard\\fi-360\\li360{\\*\\pn\\pnlvlbody\\pnucrm\\pnindent360\\pnstart1{\\pntxta .}}Dua\\par "
                "\\pard Teks.\\par "
                "\\pard\\fi-360\\li360{\\*\\pn\\pnlvlbody\\pndec\\pnindent360\\pnstart1{\\pntxtb Bab }"
                "{\\pntxta :}}Baru\\par "
                "\\pard\\fi-360\\li360{\\*\\pn\\pnlvlbody\\pndec\\pnindent360\\pnstart5{\\pntxta .}}Lima\\par }")},
        {"numbers without texts around them, as the word processor's \"1 2 3\" style gives them",
            QStringLiteral("{\\rtf1\\ansi\\pard{\\*\\pn\\pnlvlbody\\pnlcrm\\pnindent360\\pnstart1\\pnstyle1023}"
                           "satu\\par dua\\par }")},
        {"bullets and numbers taking turns: each list once, and a new one where the numbers start again",
            QStringLiteral(
                "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}"
                "\\pard\\fi-360\\li720{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb \\'b7}}titik\\par "
                "\\pard\\fi-360\\li720{\\*\\pn\\pnlvlbody\\pndec\\pnindent360\\pnstart1{\\pntxta .}}satu\\par "
                "\\pard\\fi-360\\li720{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb \\'b7}}titik\\par "
                "\\pard\\fi-360\\li720{\\*\\pn\\pnlvlbody\\pndec\\pnindent360\\pnstart2{\\pntxta .}}dua\\par "
                "\\pard\\fi-360\\li720{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360{\\pntxtb \\'b7}}titik\\par "
                "\\pard\\fi-360\\li720{\\*\\pn\\pnlvlbody\\pndec\\pnindent360\\pnstart1{\\pntxta .}}lagi\\par }"),
            3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RichTextBox box;
        box.SetTextRTF(c.rtf);
        const QStringList shown = shownLabels(*box.document());
        // At least one paragraph must show a label, so the comparison below is not passed by two
        // lists of empty texts.
        EXPECT_TRUE(std::any_of(shown.cbegin(), shown.cend(), [](const QString &label) { return !label.isEmpty(); }));
        // What the box shows and what a list-table reader counts from the written RTF must give
        // the same label for every paragraph.
        EXPECT_EQ(listTableLabels(box.TextRTF()), shown);
        if (c.lists >= 0) {
            // Bullets and numbers taking turns need three list definitions: one for the bullets,
            // one for the numbers, and a new one where the numbers start again at 1.
            EXPECT_EQ(box.TextRTF().count(QLatin1String("{\\list\\listtemplateid")), c.lists);
        }
        // the written list table reads back as the paragraphs were
        RichTextBox again;
        // Reading the written RTF back must give the same paragraph states and the same RTF again.
        again.SetTextRTF(box.TextRTF());
        EXPECT_EQ(paragraphsOf(*again.document()), paragraphsOf(*box.document()));
        EXPECT_EQ(again.TextRTF(), box.TextRTF());
    }
}

TEST(RtfOfficeDocuments, ListParagraphsAroundAnEmptyTableCellReadBackAsTheyWereWritten)
{
    // the reader counts no empty cell among the list's paragraphs, the word processor's labels do: the list
    // paragraph after it starts again on screen and goes on in the next one, which is indented otherwise
    RichTextBox box;
    box.SetTextRTF(QStringLiteral(
        "{\\rtf1\\ansi\\trowd\\cellx1500\\cellx3000\\pard\\intbl{\\*\\pn\\pnlvlbody\\pndec\\pnindent360\\pnstart1"
        "{\\pntxta .}}Sel\\cell\\pard\\intbl\\cell\\row "
        "\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnindent360\\pnstart1{\\pntxta .}}Satu\\par "
        "\\pard\\li720\\fi-360{\\*\\pn\\pnlvlbody\\pndec\\pnindent360\\pnstart1{\\pntxta .}}Dua\\par }"));
    // Five blocks with their labels: "Satu" starts again at 1 after the empty cell and "Dua" goes
    // on at 2, as the comment above says.
    EXPECT_EQ(shownLabels(*box.document()), QStringList({"", "0:1.", "", "0:1.", "0:2."}));
    RichTextBox again;
    again.SetTextRTF(box.TextRTF());
    // The written RTF must carry enough for the reader to rebuild these states, though it and the
    // word processor's labels count the empty cell differently.
    EXPECT_EQ(paragraphsOf(*again.document()), paragraphsOf(*box.document()));
    EXPECT_EQ(again.TextRTF().toStdString(), box.TextRTF().toStdString());
}

TEST(RtfOfficeDocuments, HeadingStylesKeepTheOutlineNumberingTheirListGivesThem)
{
    expectReadAndReread(QStringLiteral("heading-outline-numbering-writer.rtf"), [&](RichTextBox &read) {
        EXPECT_EQ(read.Text().toStdString(), "Pendahuluan\nTeks biasa.\nLatar belakang\nTujuan\nPenutup\nAkhir.");
        // The heading styles' outline list numbers the headings, and plain text between them does
        // not break the count.
        expectLists(*read.document(),
            {
                {"Pendahuluan", 2, 0, 1, 767, QStringLiteral("1.")},
                {"Teks biasa.", 0, 0, 1, 0, QString()},
                {"Latar belakang", 2, 1, 1, 0, QStringLiteral("1.1.")},
                {"Tujuan", 2, 1, 1, 0, QStringLiteral("1.2.")},
                {"Penutup", 2, 0, 2, 767, QStringLiteral("2.")}, // it goes on after the text between
                {"Akhir.", 0, 0, 1, 0, QString()},
            });
    });
}

TEST(RtfOfficeDocuments, HeadingStylesOfAnOutlineWithoutNumbersAreNoListItems)
{
    const QString bullet(QChar(0x2022));
    expectReadAndReread(QStringLiteral("resume-unnumbered-outline-writer.rtf"), [&](RichTextBox &read) {
        EXPECT_EQ(read.Text().toStdString(),
            "Sari Wulandari\nPendidikan\nUniversitas Contoh, 2020\nPengalaman\n"
            "Penerjemah lepas\nKeahlian\nBahasa Inggris\nBahasa Indonesia");
        // The outline headings, shown unnumbered, must read as no list paragraph at all. Only the
        // two bulleted lines are list items.
        expectLists(*read.document(),
            {
                {"Pendidikan", 0, 0, 1, 0, QString()},
                {"Pengalaman", 0, 0, 1, 0, QString()},
                {"Keahlian", 0, 0, 1, 0, QString()},
                {"Bahasa Inggris", 1, 0, 1, 0, bullet},
                {"Bahasa Indonesia", 1, 0, 1, 0, bullet},
            });
    });
}

TEST(RtfOfficeDocuments, FramesRepeatedRowDefinitionsAndSectionsAddNoRowsCellsOrParagraphs)
{
    expectReadAndReread(QStringLiteral("fax-frames-sections-word.rtf"), [&](RichTextBox &read) {
        // Frames, repeated row definitions and section breaks add nothing: a table of two rows
        // with two cells each between the paragraphs.
        EXPECT_EQ(structureOf(*read.document()).toStdString(),
            "FAKS/PT Contoh Jaya/Lembar sampul/[Kepada:|Budi]/[Dari:|Ani]/Pesan singkat./Bagian kedua.");
    });
}

TEST(RtfOfficeDocuments, AnIndexAndATableOfContentsAddNoRowsCellsParagraphsOrTabs)
{
    // the index and the table of contents are fields whose results run over several paragraphs; Word puts the
    // index in a section of two columns with a column break, the other suite numbers its headings by an outline
    // list that shows nothing (its label, a lone tab, is no text); index entries and bookmarks stand as markers
    const struct
    {
        const char *fixture;
        const char *structure;
        qsizetype markers;
        // tocTabs holds the tab stops in twips; each entry in tocTabKinds is the kind of the stop
        // at the same place.
        QList<int> tocTabs; // the stops of an entry of the table of contents, and their kinds
        QList<int> tocTabKinds;
    } cases[] = {
        {"index-columns-word.rtf",
            "Daftar isi/Kata benda\t1/Kata kerja\t1//Kata benda/Sebuah rumah dan meja./Kata kerja/"
            "Kami makan dan minum./Indeks/M/makan, 1/meja, 1/minum, 1/R/rumah, 1/Akhir.",
            8, {9062}, {2 | 1 << 4}}, // one right stop with dots before it, the style's and the paragraph's own
        {"index-toc-writer.rtf",
            "Daftar Isi/Kata benda\t1/Kata kerja\t1/Kata benda/Sebuah rumah dan meja./Kata kerja/"
            "Kami makan dan minum./Indeks/M/makan, 1/meja, 1/minum, 1/R/rumah, 1/Akhir.",
            0, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        expectReadAndReread(QString::fromLatin1(c.fixture), [&](RichTextBox &read) {
            // Markers are stripped from the structure, since their count is checked on its own in
            // the next line.
            EXPECT_EQ(withoutMarkers(structureOf(*read.document())).toStdString(), c.structure);
            EXPECT_EQ(markersOf(*read.document()).size(), c.markers);
            // A table of contents entry keeps its tab between the heading and the page number as
            // part of its text.
            const QTextBlock entry = blockWithText(*read.document(), QStringLiteral("Kata kerja\t1"));
            ASSERT_TRUE(entry.isValid());
            const RtfParaState toc = paraStateOf(entry.blockFormat());
            EXPECT_EQ(toc.tabs, c.tocTabs);
            EXPECT_EQ(toc.tabKinds, c.tocTabKinds);
        });
    }
}

// ---- what the box shows ----

TEST(RichTextBoxDecorations, ListLabelsAreDrawnBesideTheTextAndAreNoPartOfIt)
{
    // Counts dark pixels in the top-left 40 by 24 pixels of the drawn box, inside the 48-pixel
    // hanging indent. The text is returned too, so the label can be checked as drawn and not
    // typed.
    const auto darkPixels = [](const QString &rtf) {
        RichTextBox box;
        box.resize(300, 80);
        box.SetTextRTF(rtf);
        const QImage image = box.viewport()->grab().toImage();
        int dark = 0;
        // the room before the text starts (720 twips are 48 pixels)
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 40; ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        }
        return std::make_pair(dark, box.Text());
    };
    const auto [numbered, numberedText] =
            darkPixels(QStringLiteral("{\\rtf1 \\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart7\\pnindent720{\\pntxta .}}"
                                      "\\fi-720\\li720 x\\par}"));
    const auto [plain, plainText] = darkPixels(QStringLiteral("{\\rtf1 \\pard\\li720 x\\par}"));
    EXPECT_GT(numbered, 0) << "the label 7. is drawn in the hanging indent";
    EXPECT_EQ(plain, 0);
    // The numbered and the plain paragraph have the same text; the label lives only in the
    // drawing.
    EXPECT_EQ(numberedText, plainText);
}

TEST(RichTextBoxDecorations, ALabelLeftNoRoomIsFollowedByATabNotDrawnOverTheText)
{
    RichTextBox box;
    box.resize(400, 80);
    box.show();
    // The left edge of the caret at the document's first position marks where the first
    // paragraph's text starts on screen.
    const auto textStart = [&box](const QString &rtf) {
        box.SetTextRTF(rtf);
        return box.cursorRect(QTextCursor(box.document())).left();
    };
    const int plain = textStart(QStringLiteral("{\\rtf1 \\pard First\\par}"));
    const int bullet = textStart(QStringLiteral("{\\rtf1 \\pard{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'b7}}First\\par}"));
    // A label with no room before the text is followed by a tab to the next default stop: 720
    // twips are 48 pixels.
    EXPECT_EQ(bullet - plain, 48) << "the text starts at the first default tab stop, 720 twips on";
    const RtfParaState para = paraStateOf(box.document()->firstBlock().blockFormat());
    EXPECT_EQ(para.li, 0) << "the paragraph's own indents stay as they were read";
    EXPECT_EQ(para.fi, 0);
    // A numbering tab of 360 twips moves the text 24 pixels on, since it leaves room for the
    // label.
    EXPECT_EQ(textStart(QStringLiteral("{\\rtf1 \\pard{\\*\\pn\\pnlvlblt\\pnindent360{\\pntxtb\\'b7}}First\\par}")) - plain,
        24) << "a numbering tab that leaves room is kept";
}

TEST(RichTextBoxDecorations, MarkersTakeRoomOnlyWhereTheyShowSomething)
{
    RichTextBox box;
    box.resize(400, 80);
    box.show();
    // The marker sits between "a" and "c". Its width is the distance between the caret before it,
    // at 1, and after it, at 2.
    const auto widthOfMarker = [&box](const QString &rtf) {
        box.SetTextRTF(rtf);
        QTextCursor before(box.document());
        before.setPosition(1);
        QTextCursor after(box.document());
        after.setPosition(2);
        return box.cursorRect(after).left() - box.cursorRect(before).left();
    };
    // A footnote marker shows something, so it takes more than 10 pixels.
    EXPECT_GT(widthOfMarker(QStringLiteral("{\\rtf1 a{\\footnote b}c\\par}")), 10);
    // Hidden text takes no room, yet its marker still holds one position in the text.
    EXPECT_EQ(widthOfMarker(QStringLiteral("{\\rtf1 a{\\v b}c\\par}")), 0);
    EXPECT_EQ(box.Text(), QStringLiteral("a") + Marker + QStringLiteral("c"));
}

TEST(RichTextBoxDecorations, SymbolFontBulletsAreShownAsTheirGlyphs)
{
    // An empty bullet text and two symbol-font codes map to the glyphs shown for them; an ordinary
    // letter is shown as it is.
    const std::pair<QString, QString> cases[] = {
        {QString(), QStringLiteral("\u2022")},
        {QString(QChar(0xF0B7)), QStringLiteral("\u2022")},
        {QString(QChar(0xF0A7)), QStringLiteral("\u25AA")},
        {QStringLiteral("o"), QStringLiteral("o")},
    };
    for (const auto &[bullet, shown] : cases)
        EXPECT_EQ(shownBullet(bullet), shown);
}
