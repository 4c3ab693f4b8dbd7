#include "platform/richtext/RichTextFormatting.h"

#include "platform/richtext/ParagraphPieces.h"
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RichTextBox.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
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
