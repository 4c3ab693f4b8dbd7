#include "platform/richtext/RichTextFormatting.h"

#include "platform/richtext/ParagraphPieces.h"
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RichTextBox.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace qel;

namespace {

// A document no window shows: a paragraph long enough to lie in pieces, so that the user's positions after it are
// not Qt's, then "one", "two" and "three".
class WindowlessDocument
{
public:
    WindowlessDocument()
    {
        QString longParagraph;
        for (int i = 0; i < 2 * PieceChars + 100; ++i)
            longParagraph += i % 7 == 6 ? QChar(u' ') : QChar(u'a' + i % 26);
        document.setText(longParagraph + QStringLiteral("\none\ntwo\nthree"));
        afterLong = static_cast<int>(longParagraph.size()) + 1;
    }

    // The user's range of each short paragraph's text.
    std::pair<int, int> one() const { return {afterLong, afterLong + 3}; }
    std::pair<int, int> two() const { return {afterLong + 4, afterLong + 7}; }
    std::pair<int, int> three() const { return {afterLong + 8, afterLong + 13}; }

    RichDocument document;
    int afterLong = 0;
};

} // namespace

// Bullets, capitals, indents and tab stops are edits of the document itself: one that no window shows takes each
// in the range of the user's positions it is given and nowhere else, writes it into its RTF, and takes it back in
// one undo step.
TEST(RichTextFormatting, AWindowlessDocumentTakesEachFormatEditInItsRangeAsOneUndoStep)
{
    using Range = std::pair<int, int>;
    struct Case
    {
        const char *name;
        std::function<void(RichTextFormatting &, Range)> edit;
        // what the edit changes, read over a range
        std::function<int(const RichTextFormatting &, Range)> read;
        int changed;
        int unchanged;
        const char *word; // a pattern found once in the RTF once the edit is made
    };
    const auto numbering = [](const RichTextFormatting &f, Range r) {
        return f.paraValue<int>(r.first, r.second, [](const RtfParaState &p) { return p.numbering; }).value_or(-1);
    };
    const Case cases[] = {
        {"bullets", [](RichTextFormatting &f, Range r) { f.setBullet(r.first, r.second, true); }, numbering, 1, 0,
            "\\\\pnlvlblt"},
        {"the next list kind", [](RichTextFormatting &f, Range r) { f.cycleBulletStyle(r.first, r.second); }, numbering,
            1, 0, "\\\\pnlvlblt"},
        {"all capitals",
            [](RichTextFormatting &f, Range r) {
                f.toggleAllCaps(FormatRange {r.first, r.second});
            },
            [](const RichTextFormatting &f, Range r) {
                return int(f.charValue<bool>(FormatRange {r.first, r.second}, [](const RtfCharState &s) {
                                return s.caps;
                            }).value_or(false));
            },
            1, 0, "\\\\caps(?!0)"},
        {"indent", [](RichTextFormatting &f, Range r) { f.setIndent(r.first, r.second, 720); },
            [](const RichTextFormatting &f, Range r) {
                return f.paraValue<int>(r.first, r.second, [](const RtfParaState &p) { return p.li + p.fi; })
                    .value_or(-1);
            },
            720, 0, "\\\\li720(?!\\d)"},
        {"hanging indent", [](RichTextFormatting &f, Range r) { f.setHangingIndent(r.first, r.second, 360); },
            [](const RichTextFormatting &f, Range r) {
                return f.paraValue<int>(r.first, r.second, [](const RtfParaState &p) { return -p.fi; }).value_or(-1);
            },
            360, 0, "\\\\fi-360(?!\\d)"},
        {"right indent", [](RichTextFormatting &f, Range r) { f.setRightIndent(r.first, r.second, 1440); },
            [](const RichTextFormatting &f, Range r) {
                return f.paraValue<int>(r.first, r.second, [](const RtfParaState &p) { return p.ri; }).value_or(-1);
            },
            1440, 0, "\\\\ri1440(?!\\d)"},
        {"tab stops",
            [](RichTextFormatting &f, Range r) {
                f.setTabStops(r.first, r.second, {720, 2160});
            },
            [](const RichTextFormatting &f, Range r) {
                const std::vector<int> stops = f.tabStops(r.first);
                return stops == std::vector<int> {720, 2160} ? 1 : int(stops.size()) * 100;
            },
            1, 0, "\\\\tx2160(?!\\d)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WindowlessDocument made;
        RichDocument &document = made.document;
        RichTextFormatting &formatting = document.formatting();
        const QString before = document.rtf();
        c.edit(formatting, made.two());
        EXPECT_EQ(c.read(formatting, made.two()), c.changed);
        EXPECT_EQ(c.read(formatting, made.one()), c.unchanged);
        EXPECT_EQ(c.read(formatting, made.three()), c.unchanged);
        const QString after = document.rtf();
        EXPECT_EQ(after.count(QRegularExpression(QString::fromLatin1(c.word))), 1);
        // a view given the document later takes the whole edit back in one undo, and nothing before it; one redo
        // makes it again
        RichTextBox view(document);
        view.undoEdit();
        EXPECT_EQ(document.rtf(), before);
        view.redoEdit();
        EXPECT_EQ(document.rtf(), after);
    }
}

// An empty range holds no characters: a change of capitals there changes the format typing takes, where a view's
// caret keeps one, and nothing of the document.
TEST(RichTextFormatting, AnEmptyRangeChangesOnlyTheFormatTypingTakes)
{
    WindowlessDocument made;
    RichDocument &document = made.document;
    const QString before = document.rtf();
    const int at = made.two().first;
    QTextCharFormat typing;
    document.formatting().toggleAllCaps(FormatRange {at, at, &typing});
    EXPECT_EQ(typing.fontCapitalization(), QFont::AllUppercase);
    document.formatting().toggleAllCaps(FormatRange {at, at});
    EXPECT_EQ(document.rtf(), before);
}

namespace {

// The paragraphs of a document whose formats a read went over one by one: each keeps their list as it is read.
int paragraphsGoneOver(const RichDocument &document)
{
    const QTextDocument &text = *document.findChild<QTextDocument *>();
    int visited = 0;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        visited += block.userData() != nullptr ? 1 : 0;
    return visited;
}

bool boldOf(const RtfCharState &s)
{
    return s.bold;
}

} // namespace

// A value that every format of a document gives is the value of any of its ranges: a whole document of few formats
// is not gone over paragraph by paragraph (Select All on 800,000 paragraphs went over each, 0.8 s), while a value
// that differs anywhere is still read from the range's own formats, also once the text that had it is gone.
TEST(RichTextFormatting, AValueEveryFormatGivesIsReadWithoutGoingOverTheParagraphs)
{
    QString plain = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs20 ");
    for (int i = 0; i < 3000; ++i)
        plain += QStringLiteral("paragraph %1\\par ").arg(i);
    const QString withBold
        = QString(plain).replace(QStringLiteral("paragraph 1500\\par"), QStringLiteral("paragraph {\\b 1500}\\par"));
    struct Case
    {
        const char *name;
        QString rtf;
        bool removeBold; // the bold word taken out before the read
        std::optional<bool> bold;
        bool goneOver;
    };
    const Case cases[] = {
        {"one format", plain + u'}', false, false, false},
        {"a bold word", withBold + u'}', false, std::nullopt, true},
        {"the bold word taken out", withBold + u'}', true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RichDocument document;
        document.setRtf(c.rtf);
        if (c.removeBold) {
            RichTextBox view(document);
            select(view, static_cast<int>(document.text().indexOf(QStringLiteral("1500\n"))), 4);
            view.textCursor().removeSelectedText();
        }
        const FormatRange all {0, document.length()};
        EXPECT_EQ(document.formatting().charValue<bool>(all, boldOf), c.bold);
        EXPECT_EQ(paragraphsGoneOver(document) > 0, c.goneOver);
        EXPECT_EQ(
            document.formatting().paraValue<int>(0, document.length(), [](const RtfParaState &p) { return p.align; }),
            0);
        // the first third holds no bold text
        EXPECT_EQ(document.formatting().charValue<bool>(FormatRange {0, document.length() / 3}, boldOf), false);
    }
}

// The values of a range of many formats (a font on each paragraph) read each format once, however many values the
// bars ask of it: each value went over all 30,000 fonts of a document again, 250 ms a Select All.
TEST(RichTextFormatting, AllValuesOfARangeReadEachFormatOnce)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl");
    for (int i = 0; i < 700; ++i)
        rtf += QStringLiteral("{\\f%1 Face %1;}").arg(i);
    rtf += QStringLiteral("}");
    for (int i = 0; i < 700; ++i)
        rtf += QStringLiteral("\\pard\\plain\\f0\\fs20 %1. {\\f%1\\fs%2 text}\\par ").arg(i).arg(20 + 2 * (i % 3));
    RichDocument document;
    document.setRtf(rtf + u'}');
    RichTextBox box(document);
    box.selectAll();
    const auto readAll = [&box] {
        EXPECT_EQ(box.SelBold(), false);
        EXPECT_EQ(box.SelItalic(), false);
        EXPECT_EQ(box.SelUnderline(), false);
        EXPECT_EQ(box.SelStrikeThru(), false);
        EXPECT_EQ(box.SelFontName(), std::nullopt);
        EXPECT_EQ(box.SelFontSize(), std::nullopt);
        EXPECT_EQ(box.SelColor(), 0u);
        EXPECT_EQ(box.SelIndent(), 0);
        EXPECT_EQ(box.SelBullet(), false);
        EXPECT_EQ(box.paraFormat(Pfm::Alignment).wAlignment, Pfa::Left);
    };
    readAll();
    const int formats = static_cast<int>(document.findChild<QTextDocument *>()->allFormats().size());
    const int read = document.formatting().statesRead();
    EXPECT_GT(read, 700);
    EXPECT_LE(read, formats);
    // asked again, nothing is read again
    readAll();
    EXPECT_EQ(document.formatting().statesRead(), read);
}

// The format bars' values over a Select All of a long document: once the formats of the paragraphs were gathered
// ahead from the event loop, the key goes over few paragraphs (it went over all of them, 54-234 ms on a 52 MB
// manual), and after a change the values are those of every paragraph as it now stands.
TEST(RichTextFormatting, SelectAllOfALongDocumentReadsTheFormatsGatheredAhead)
{
    constexpr int Paragraphs = 3000;
    constexpr int ItalicParagraph = 2500;
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Alpha;}{\\f1 Beta;}}");
    for (int i = 0; i < Paragraphs; ++i) {
        rtf += QStringLiteral("\\pard\\plain\\f0\\fs%1 %2 {%3 words}\\par ")
                   .arg(20 + 2 * (i % 4))
                   .arg(i)
                   .arg(i == ItalicParagraph ? QStringLiteral("\\i") : QString());
    }
    struct Values
    {
        std::optional<bool> bold;
        std::optional<bool> italic;
        std::optional<int> alignment;
        bool operator==(const Values &) const = default;
    };
    struct Case
    {
        const char *name;
        int paragraph; // where the change starts
        std::function<void(RichTextBox &, int)> change;
        Values values;
    };
    const std::vector<Case> cases = {
        {"italic made plain", ItalicParagraph,
            [](RichTextBox &box, int at) {
                box.selectRange(at, at + 20);
                box.SetSelItalic(false);
            },
            {false, false, 0}},
        {"a letter at the top made bold", 1,
            [](RichTextBox &box, int at) {
                box.selectRange(at, at + 1);
                box.SetSelBold(true);
            },
            {std::nullopt, std::nullopt, 0}},
        {"the first paragraph centred", 0,
            [](RichTextBox &box, int at) {
                box.selectRange(at, at);
                box.SetSelAlignment(2);
            },
            {false, std::nullopt, std::nullopt}},
        {"italic text put at the top", 0,
            [](RichTextBox &box, int at) {
                box.selectRange(at, at);
                box.SetSelRTF(QStringLiteral("{\\rtf1\\ansi{\\i new}}"));
            },
            {false, std::nullopt, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RichDocument document;
        document.setRtf(rtf + u'}');
        RichTextBox box(document);
        const auto read = [&box] {
            box.selectAll();
            return Values {box.SelBold(), box.SelItalic(), box.SelAlignment()};
        };
        const auto gatherAhead = [&document] {
            while (document.formatting().isGatheringAhead())
                QCoreApplication::processEvents();
        };
        gatherAhead();
        const qint64 before = document.formatting().paragraphsGathered();
        EXPECT_EQ(read(), (Values {false, std::nullopt, 0}));
        EXPECT_LE(document.formatting().paragraphsGathered() - before, 2);
        // read before anything is gathered ahead again, and once it is
        const QTextBlock paragraph = document.findChild<QTextDocument *>()->findBlockByNumber(c.paragraph);
        c.change(box, paragraph.position());
        EXPECT_EQ(read(), c.values);
        gatherAhead();
        document.formatting().forget();
        EXPECT_EQ(read(), c.values);
    }
}
