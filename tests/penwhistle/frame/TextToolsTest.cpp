// The text tools of a started frame: Replace Straight Quotes (also on opening), Reverse Text, Count Occurrences
// and the maximum length.
#include "penwhistle/frame/FindReplacePanel.h"
#include "penwhistle/frame/TextRules.h"
#include "tests/penwhistle/DocumentFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

using namespace penwhistle;
using penwhistle::fakes::OpenDocumentFixture;
using penwhistle::fakes::NoWindows;

namespace {


} // namespace

// The helpers reach the frame's command groups and menus so each test can call a handler directly
// and check its effect on the editor box.
class TextToolsTest : public OpenDocumentFixture
{
protected:
    // The text command group, whose *_Click handlers are called directly rather than through menu
    // actions.
    TextTools &tools() const { return frame->commands().text; }
    // Read only to show that Replace Straight Quotes leaves the panel's search text and options
    // alone.
    FindReplacePanel &panel() const { return frame->commands().find.pctFindReplace; }

    // Emits aboutToShow as opening the Tools menu would, so captions refreshed on opening are
    // current before caption() reads them.
    void openToolsMenu() const { Q_EMIT frame->menus().menu(QStringLiteral("mnuTools"))->aboutToShow(); }

    QString caption(const char *name) const
    {
        const QAction *item = frame->menus().menuItem(QString::fromLatin1(name));
        // An absent item gives "<missing>" instead of a null dereference, so the comparison fails
        // with a readable value.
        return item ? item->text() : QStringLiteral("<missing>");
    }

    // whether every character of [start, start + length) is bold
    bool bold(int start, int length) const
    {
        select(start, length);
        // An empty optional counts as not bold, so only a definite true passes.
        return box->SelBold().value_or(false);
    }
};

// ---- Replace Straight Quotes ----

TEST_F(TextToolsTest, StraightQuotesOpenAfterABreakAndCloseElsewhere)
{
    // A quote takes the opening form at the start of the text or after a space, tab or line break,
    // and the closing form elsewhere: the quote in don't follows n and becomes U+2019, and a
    // double quote after x at the end closes.
    const struct
    {
        const char16_t *before;
        const char16_t *after;
    } cases[] = {
        {u"'Hello' don't", u"\u2018Hello\u2019 don\u2019t"},
        {u"\"Hi\" she said", u"\u201CHi\u201D she said"},
        {u"a\t\"b\"", u"a\t\u201Cb\u201D"},
        {u"x\"", u"x\u201D"},
        {u"one\n\"two\"\n'three'", u"one\n\u201Ctwo\u201D\n\u2018three\u2019"},
        {u"say 'it's' and \"that\"", u"say \u2018it\u2019s\u2019 and \u201Cthat\u201D"},
        {u"no quotes at all", u"no quotes at all"},
    };
    for (const auto &c : cases) {
        const QString before = QString::fromUtf16(c.before);
        SCOPED_TRACE(before.toStdString());
        box->SetText(before);
        tools().mnuFormatReplaceDQ_Click();
        EXPECT_EQ(box->Text(), QString::fromUtf16(c.after));
    }
}

TEST_F(TextToolsTest, StraightQuotesKeepTheFormatAndTheFindPanelAsTheyWere)
{
    box->SetText(QStringLiteral("the \"bold\" word"));
    // Positions 5 to 8 hold the word bold; each quote is swapped for one UTF-16 character, so the
    // same range still covers the word afterwards.
    select(5, 4);
    box->SetSelBold(true);
    panel().txtFind->setText(QStringLiteral("word"));
    QCheckBox *wrap = panel().chkOptions[FindOption::WrapAround];
    // The second pass runs on text already converted and must change nothing, the panel included.
    for (const bool wrapped : {true, false}) {
        SCOPED_TRACE(wrapped);
        wrap->setChecked(wrapped);
        tools().mnuFormatReplaceDQ_Click();
        EXPECT_EQ(box->Text(), QStringLiteral("the \u201Cbold\u201D word"));
        EXPECT_TRUE(bold(5, 4));
        EXPECT_FALSE(bold(0, 4));
        EXPECT_EQ(wrap->isChecked(), wrapped);
        EXPECT_TRUE(wrap->isEnabled());
        EXPECT_EQ(panel().txtFind->text(), QStringLiteral("word"));
    }
    // the document changed, and says so
    EXPECT_TRUE(active()->bChanged());
    EXPECT_TRUE(active()->windowTitle().endsWith(u'*'));
}

TEST_F(TextToolsTest, OpeningADocumentGivesItTypographicQuotesWhenThePreferencesAskForIt)
{
    writeFile(QStringLiteral("quoted.txt"), "'Hello' don't \"stop\"");
    // Only "1" turns the replacement on; "0" and other text such as "yes" leave the quotes
    // straight.
    const struct
    {
        const char *preference;
        const char16_t *text;
    } cases[] = {{"1", u"\u2018Hello\u2019 don\u2019t \u201Cstop\u201D"}, {"0", u"'Hello' don't \"stop\""},
        {"yes", u"'Hello' don't \"stop\""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.preference);
        core->prefs().set(QStringLiteral("AutoReplaceStraightQuotes"), QString::fromLatin1(c.preference));
        // Each case loads a new document before opening the file, and the case stops if that load
        // fails.
        ASSERT_TRUE(frame->LoadNewDoc());
        // type is taken by reference, so it needs a variable rather than a literal.
        int type = 0;
        frame->commands().files.OpenFile(path(QStringLiteral("quoted.txt")), false, type, true);
        EXPECT_EQ(active()->rtfText->Text(), QString::fromUtf16(c.text));
        // the document is as opened: nothing to save yet
        EXPECT_FALSE(active()->bChanged());
        EXPECT_EQ(active()->windowTitle(), QStringLiteral("quoted.txt"));
    }
}

// ---- Reverse Text ----

TEST_F(TextToolsTest, ReverseTextWithoutASelectionReversesTheWholeDocumentAsPlainText)
{
    box->SetText(QStringLiteral("ab\ncd"));
    // Bolds the first two letters, then sets the caret to 1 with nothing selected, which sends the
    // handler to the whole document.
    select(0, 2);
    box->SetSelBold(true);
    box->SetSelStart(1);
    tools().mnuToolsExtrasReverse_Click();
    // Character by character, ab\ncd becomes dc\nba; the line break stays between the halves, so
    // there are still two blocks.
    EXPECT_EQ(box->Text(), QStringLiteral("dc\nba"));
    EXPECT_EQ(box->document()->blockCount(), 2);
    // no bold is left anywhere, also not on the letters that were bold
    select(0, 5);
    // Comparing with an optional false, rather than using value_or, also fails on a mixed
    // selection, so all five characters must be plain.
    EXPECT_EQ(box->SelBold(), std::optional<bool>(false));
    EXPECT_TRUE(active()->bChanged());
}

TEST_F(TextToolsTest, ReverseTextWithASelectionReversesItAloneAndKeepsTheFormatAround)
{
    box->SetText(QStringLiteral("one two three"));
    select(0, 3);
    box->SetSelBold(true);
    // Selects two at positions 4 to 6; one before it is bold and three from 8 is not, and each
    // keeps its format after the reverse.
    select(4, 3);
    tools().mnuToolsExtrasReverse_Click();
    EXPECT_EQ(box->Text(), QStringLiteral("one owt three"));
    EXPECT_TRUE(bold(0, 3));
    EXPECT_FALSE(bold(8, 5));
}

TEST_F(TextToolsTest, ReverseTextKeepsEmojiAndAccentedLettersWhole)
{
    // an emoji outside the basic plane, and an e with a combining acute accent
    box->SetText(QStringLiteral("a\U0001F600b cafe\u0301"));
    tools().mnuToolsExtrasReverse_Click();
    EXPECT_EQ(box->Text(), QStringLiteral("e\u0301fac b\U0001F600a"));
    // Reversing again must give the original back, so the surrogate pair and the combining accent
    // moved as units and were not split.
    tools().mnuToolsExtrasReverse_Click();
    EXPECT_EQ(box->Text(), QStringLiteral("a\U0001F600b cafe\u0301"));
}

// ---- Count Occurrences ----

TEST_F(TextToolsTest, CountOccurrencesCountsWithoutRegardToCaseInTheDocumentOrTheSelection)
{
    // In "The other theme" the case-blind search for the finds The, oTHEr and THEme, giving 3 in
    // the document; selecting the first nine characters, "The other", leaves 2. A count of 1 reads
    // "occurs 1 time"; other counts, 0 included, read "appears N times", and the searched string
    // is echoed as typed inside curly quotes.
    const struct
    {
        const char *text;
        int selStart;
        int selLength;
        const char *searched;
        const char16_t *info;
    } cases[] = {
        {"The other theme", 0, 0, "the", u"The string \u201Cthe\u201D appears 3 times in the current document."},
        {"The other theme", 0, 9, "THE", u"The string \u201CTHE\u201D appears 2 times in the current selection."},
        {"one cat", 0, 0, "cat", u"The string \u201Ccat\u201D occurs 1 time in the current document."},
        {"one cat", 2, 5, "cat", u"The string \u201Ccat\u201D occurs 1 time in the current selection."},
        {"one cat", 0, 0, "dog", u"The string \u201Cdog\u201D appears 0 times in the current document."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.searched);
        box->SetText(QString::fromLatin1(c.text));
        select(c.selStart, c.selLength);
        // Cleared so shown[0] is this case's box alone.
        presenter.shown.clear();
        inputBox.answer = QString::fromLatin1(c.searched);
        tools().mnuToolsExtrasShowFrequency_Click();
        // The prompt is compared letter for letter as the handler spells it.
        EXPECT_EQ(inputBox.prompts.back(), QStringLiteral("Count the occurences of:"));
        EXPECT_EQ(inputBox.titles.back(), QStringLiteral("Count Occurrences"));
        ASSERT_EQ(presenter.shown.size(), 1u);
        EXPECT_EQ(presenter.shown[0].message, QStringLiteral("Find Occurrences"));
        EXPECT_EQ(presenter.shown[0].info, QString::fromUtf16(c.info));
        EXPECT_EQ(presenter.shown[0].captions[0], QStringLiteral("&OK"));
    }
    // nothing asked for, nothing counted
    for (const std::optional<QString> &answer : {std::optional<QString>(QString()), std::optional<QString>()}) {
        // Both an empty answer and no answer at all end the handler before any box is shown.
        presenter.shown.clear();
        inputBox.answer = answer;
        tools().mnuToolsExtrasShowFrequency_Click();
        EXPECT_TRUE(presenter.shown.empty());
    }
}

TEST_F(TextToolsTest, CountOccurrencesWithoutADocumentSaysThereIsNone)
{
    closeTheDocument();
    inputBox.answer = QStringLiteral("the");
    tools().mnuToolsExtrasShowFrequency_Click();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, NoWindows);
    // The missing document is reported before the input box is raised, so no prompt is recorded.
    EXPECT_TRUE(inputBox.prompts.isEmpty());
}

// ---- maximum length and the Tools menu ----

TEST_F(TextToolsTest, TheToolsMenuOffersToLimitOrUnlimitTheLength)
{
    box->SetText(QStringLiteral("abc"));
    // The caption offers the opposite of the current state: with no limit it reads Limit, after
    // limiting to 20000000 it reads Unlimit, and unlimiting sets 0, which counts as no limit, so
    // Limit comes back.
    openToolsMenu();
    EXPECT_EQ(caption("mnuToolsUnlimitMaxLength"), QStringLiteral("Limit &Maximum Length"));
    tools().mnuToolsUnlimitMaxLength_Click();
    EXPECT_EQ(box->MaxLength(), 20000000);
    openToolsMenu();
    EXPECT_EQ(caption("mnuToolsUnlimitMaxLength"), QStringLiteral("Unlimit &Maximum Length"));
    tools().mnuToolsUnlimitMaxLength_Click();
    EXPECT_EQ(box->MaxLength(), 0);
    openToolsMenu();
    EXPECT_EQ(caption("mnuToolsUnlimitMaxLength"), QStringLiteral("Limit &Maximum Length"));

    // at its maximum the document takes no more typing; below it, it does
    box->SetMaxLength(3);
    box->SetSelStart(3);
    QTest::keyClicks(box, QStringLiteral("d"));
    EXPECT_EQ(box->Text(), QStringLiteral("abc"));
    box->SetMaxLength(4);
    // At a maximum of 4 with three letters present, only d fits and e is refused, giving abcd.
    QTest::keyClicks(box, QStringLiteral("de"));
    EXPECT_EQ(box->Text(), QStringLiteral("abcd"));

    // the extras stand in the Tools menu
    const QMenu *extras = frame->menus().menu(QStringLiteral("mnuToolsExtras"));
    ASSERT_NE(extras, nullptr);
    // A count of exactly 1 means each action sits once in the Extras submenu, neither missing nor
    // doubled.
    EXPECT_EQ(extras->actions().count(frame->menus().menuItem(QStringLiteral("mnuToolsExtrasReverse"))), 1);
    EXPECT_EQ(extras->actions().count(frame->menus().menuItem(QStringLiteral("mnuToolsExtrasShowFrequency"))), 1);
}

TEST_F(TextToolsTest, TheToolsNeedADocument)
{
    closeTheDocument();
    openToolsMenu();
    EXPECT_EQ(caption("mnuToolsUnlimitMaxLength"), QStringLiteral("Limit &Maximum Length"));
    // Both the length toggle and Reverse Text report the missing document, one notice each, in
    // call order.
    tools().mnuToolsUnlimitMaxLength_Click();
    tools().mnuToolsExtrasReverse_Click();
    ASSERT_EQ(presenter.shown.size(), 2u);
    EXPECT_EQ(presenter.shown[0].message, NoWindows);
    EXPECT_EQ(presenter.shown[1].message, NoWindows);
    // Replace Straight Quotes has nothing to work on and passes by quietly
    tools().mnuFormatReplaceDQ_Click();
    EXPECT_EQ(presenter.shown.size(), 2u);
}

// ---- the rules under them ----

TEST(TextRules, AnAnswerIsReadAsAWholeNumber)
{
    // Surrounding spaces are ignored; halves round to the even neighbour, so 2.5 gives 2 and 3.5
    // gives 4; empty text, letters, trailing letters and 3000000000, beyond the 32-bit range, give
    // no value, while 2147483647, the largest 32-bit value, is kept.
    const struct
    {
        const char *answer;
        std::optional<std::int32_t> value;
    } cases[] = {{"12", 12}, {" 7 ", 7}, {"-3", -3}, {"2.5", 2}, {"3.5", 4}, {"", std::nullopt}, {"abc", std::nullopt},
        {"12abc", std::nullopt}, {"3000000000", std::nullopt}, {"2147483647", 2147483647}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(vbLongOf(QString::fromLatin1(c.answer)), c.value);
    }
}

TEST(TextRules, TextIsReversedByTheCharactersAReaderSees)
{
    // A unit is what a reader sees as one character: a CR LF pair, a surrogate-pair emoji, an e
    // with its combining accent, and a family emoji joined by zero-width joiners each move as one
    // piece, and empty text stays empty.
    const struct
    {
        const char16_t *text;
        const char16_t *reversed;
    } cases[] = {
        {u"abc", u"cba"},
        {u"ab\ncd", u"dc\nba"},
        {u"a\r\nb", u"b\r\na"}, // a CR LF line end stays one line end
        {u"a\U0001F600b", u"b\U0001F600a"},
        {u"xe\u0301y", u"ye\u0301x"},
        {u"1\U0001F468\u200D\U0001F469\u200D\U0001F467 2", u"2 \U0001F468\u200D\U0001F469\u200D\U0001F4671"},
        {u"", u""},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(reversedText(text), QString::fromUtf16(c.reversed));
    }
}
