// Searching a document's text and planning a bulk replacement over it.
#include "platform/richtext/TextSearch.h"

#include "platform/richtext/RichTextBox.h"

#include <gtest/gtest.h>

using namespace qel;

namespace {

// Repeated, overlapping and differently cased words.
const QString Sample = QStringLiteral("The cat. the Cat; concatenate cat");

// One row of the find table: findInText gets text, find, cpMin, cpMax and flags and must return
// found, the start of the match in UTF-16 units, or -1 when there is none.
struct FindCase
{
    const char *name;
    QString text;
    QString find;
    // With Down, cpMin is where the search starts and a match must end by cpMax, -1 being the end
    // of the text; without Down the search runs back from cpMin toward cpMax.
    int cpMin;
    int cpMax;
    unsigned flags;
    int found;
};

} // namespace

// In Sample, 'cat' starts at 4, 'the' at 9, 'Cat' at 13, 'concatenate' at 18 with its 'cat' at 21,
// and the last 'cat' at 30, of 33 units. From 5 with case ignored the next 'cat' is 'Cat' at 13;
// matching case it is the one inside 'concatenate' at 21; as a whole word it is 30.
TEST(TextSearch, FindsAsTheTextSearchOfTheRichEditControl)
{
    constexpr unsigned Down = FindFlag::Down;
    constexpr unsigned Whole = FindFlag::WholeWord;
    constexpr unsigned Case = FindFlag::MatchCase;
    // From 5 to 15, 'Cat' ends at 16, past 15, so nothing is found, while a cpMax of 16 admits it.
    // Up from 30, the 'cat' at 21 to 24 ends before the caret and is taken. Up from 8 to 1, 'The'
    // at 0 starts before 1 and 'the' at 9 lies after the caret, so there is no match.
    const FindCase cases[] = {
        {"down from the start", Sample, QStringLiteral("cat"), 0, -1, Down, 4},
        {"down after the first", Sample, QStringLiteral("cat"), 5, -1, Down, 13},
        {"case folded both ways", Sample, QStringLiteral("CAT"), 5, -1, Down, 13},
        {"match case passes Cat", Sample, QStringLiteral("cat"), 5, -1, Down | Case, 21},
        {"whole word passes concatenate", Sample, QStringLiteral("cat"), 14, -1, Down | Whole, 30},
        {"both options", Sample, QStringLiteral("cat"), 5, -1, Down | Whole | Case, 30},
        {"a match must end within the range", Sample, QStringLiteral("cat"), 5, 15, Down, -1},
        {"a match ending at the range end counts", Sample, QStringLiteral("cat"), 5, 16, Down, 13},
        {"up from the end", Sample, QStringLiteral("cat"), 33, 0, 0, 30},
        {"up takes the match that ends before the caret", Sample, QStringLiteral("cat"), 30, 0, 0, 21},
        {"up whole word", Sample, QStringLiteral("cat"), 30, 0, Whole, 13},
        {"up from the start finds nothing", Sample, QStringLiteral("cat"), 0, 0, 0, -1},
        {"up over 0 to -1 is the whole text", Sample, QStringLiteral("cat"), 0, -1, 0, 30},
        {"up stops at the range end", Sample, QStringLiteral("the"), 8, 1, 0, -1},
        {"an empty find text finds nothing", Sample, QString(), 0, -1, Down, -1},
        {"CR LF is one paragraph end", QStringLiteral("ab\ncd"), QStringLiteral("b\r\nc"), 0, -1, Down, 1},
        {"a lone CR is one paragraph end", QStringLiteral("ab\ncd"), QStringLiteral("b\rc"), 0, -1, Down, 1},
        {"a character outside Windows-1252 is no question mark", QStringLiteral("a?b \u0151"), QStringLiteral("\u0151"),
            0, -1, Down, 4},
        {"a question mark is no other character", QStringLiteral("\u0151 a?b"), QStringLiteral("?"), 0, -1, Down, 3},
        {"an emoji finds itself", QStringLiteral("a\U0001F600b\U0001F601"), QStringLiteral("\U0001F601"), 0, -1, Down,
            4},
        {"case folds beyond ASCII", QStringLiteral("x \u00C9T\u00C9"), QStringLiteral("\u00E9t\u00E9"), 0, -1, Down, 2},
        {"a letter does not match itself with a combining accent",
            QStringLiteral("caf"
                           "e\u0301 cafe"),
            QStringLiteral("cafe"), 0, -1, Down, 6},
        {"the accented letter matches as a whole",
            QStringLiteral("caf"
                           "e\u0301 cafe"),
            QStringLiteral("e\u0301"), 0, -1, Down, 3},
        {"whole word sees a letter beyond the basic plane", QStringLiteral("\U00010330ab ab"), QStringLiteral("ab"), 0,
            -1, Down | Whole, 5},
    };
    for (const FindCase &c : cases) {
        SCOPED_TRACE(c.name);
        // An emoji is two UTF-16 units, so the second one, after 'a', one emoji and 'b', starts at
        // 4. A base letter followed by a combining accent does not match the bare letter.
        EXPECT_EQ(findInText(c.text, c.find, c.cpMin, c.cpMax, c.flags), c.found);
    }
}

// countInText takes no range. In 'aaaa', 'aa' counts 2, not 3, so counted matches never overlap.
TEST(TextSearch, CountingFindsWhatSearchingOnFinds)
{
    const struct
    {
        const char *name;
        QString text;
        QString find;
        unsigned flags;
        int count;
    } cases[] = {
        {"case ignored, words or not", Sample, QStringLiteral("cat"), FindFlag::Down, 4},
        {"with the options", Sample, QStringLiteral("cat"), FindFlag::Down | FindFlag::WholeWord | FindFlag::MatchCase,
            2},
        {"overlapping matches count once each", QStringLiteral("aaaa"), QStringLiteral("aa"), FindFlag::Down, 2},
        {"the in The other theme", QStringLiteral("The other theme"), QStringLiteral("the"), FindFlag::Down, 3},
        {"an accented letter is not its base letter", QStringLiteral("e\u0301 e"), QStringLiteral("e"), FindFlag::Down,
            1},
        {"an empty find text counts nothing", Sample, QString(), FindFlag::Down, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // 'The other theme' counts 3: case is ignored, and without WholeWord the 'the' inside
        // 'other' at 5 and 'theme' at 10 count too.
        EXPECT_EQ(countInText(c.text, c.find, c.flags), c.count);
    }
}

namespace {

// plan holds the start of each match a bulk replacement would replace, in order, as positions in
// the original text: 'aaa' with 'a' made 'aa' gives {0, 1, 2}, not {0, 2, 4}.
struct PlanCase
{
    const char *name;
    QString text;
    QString find;
    QString replacement;
    int cpMin;
    // cpMax bounds the text as it changes: in 'ab ab' with 'ab' made 'abcd', the second match ends
    // at 5, within 6, but after the first replacement adds two units it would end at 7, so the
    // plan is {0}.
    int cpMax;
    unsigned flags;
    std::vector<int> plan;
};

// Both plan tests share these rows, so each row is checked over the whole text and over every cut
// into parts.
std::vector<PlanCase> planCases()
{
    return {
        {"a to aa ends", QStringLiteral("aaa"), QStringLiteral("a"), QStringLiteral("aa"), 0, -1, FindFlag::Down,
            {0, 1, 2}},
        {"cat to CAT with case ignored ends", QStringLiteral("cat Cat"), QStringLiteral("cat"), QStringLiteral("CAT"),
            0, -1, FindFlag::Down, {0, 4}},
        {"from a start", QStringLiteral("cat cat cat"), QStringLiteral("cat"), QStringLiteral("dog"), 1, -1,
            FindFlag::Down, {4, 8}},
        {"the range end holds for the text as it changes", QStringLiteral("'a' 'b'"), QStringLiteral("'"),
            QStringLiteral("\u2018"), 0, 1, FindFlag::Down, {0}},
        {"a longer replacement pushes the next match past the end", QStringLiteral("ab ab"), QStringLiteral("ab"),
            QStringLiteral("abcd"), 0, 6, FindFlag::Down, {0}},
        {"whole word sees the replacement before the next match", QStringLiteral("--"), QStringLiteral("-"),
            QStringLiteral("a"), 0, -1, FindFlag::Down | FindFlag::WholeWord, {0}},
        {"whole word sees the letter after the match", QStringLiteral("cat cats cat"), QStringLiteral("cat"),
            QStringLiteral("dog"), 0, -1, FindFlag::Down | FindFlag::WholeWord, {0, 9}},
        {"an empty replacement removes every match", QStringLiteral("a-b-c"), QStringLiteral("-"), QString(), 0, -1,
            FindFlag::Down, {1, 3}},
        {"a paragraph end with a quote", QStringLiteral("x\n'y"), QStringLiteral("\r'"), QStringLiteral("\r\u2018"), 0,
            -1, FindFlag::Down, {1}},
        {"an empty find text plans nothing", QStringLiteral("abc"), QString(), QStringLiteral("x"), 0, -1,
            FindFlag::Down, {}},
        {"an empty text plans nothing", QString(), QStringLiteral("a"), QStringLiteral("b"), 0, -1, FindFlag::Down, {}},
        {"a ligature is replaced as its letters", QStringLiteral("the \uFB02ow and flow"), QStringLiteral("flow"),
            QStringLiteral("stream"), 0, -1, FindFlag::Down, {4, 12}},
        {"a ligature late in the text", QStringLiteral("flow flow \uFB02ow"), QStringLiteral("flow"),
            QStringLiteral("stream"), 0, -1, FindFlag::Down, {0, 5, 10}},
        {"a match does not begin inside a ligature", QStringLiteral("\uFB01x fix"), QStringLiteral("ix"),
            QStringLiteral("y"), 0, -1, FindFlag::Down, {4}},
        {"the range end counts a ligature as one position", QStringLiteral("\uFB02ow flow"), QStringLiteral("flow"),
            QStringLiteral("flow"), 0, 3, FindFlag::Down, {0}},
        {"a match followed by a combining mark is none", QStringLiteral("cafe\u0301 cafe"), QStringLiteral("cafe"),
            QStringLiteral("bar"), 0, -1, FindFlag::Down, {6}},
        {"nor one followed by a mark outside the first plane", QStringLiteral("ab\U0001D165 ab"), QStringLiteral("ab"),
            QStringLiteral("x"), 0, -1, FindFlag::Down, {5}},
        {"a match over a paragraph end", QStringLiteral("end.\nStart end.\nStart"), QStringLiteral(".\r\nS"),
            QStringLiteral(". S"), 0, -1, FindFlag::Down, {3, 14}},
    };
}

// The plan made with the text given `partChars` characters at a time and each search bounded to `searchChars`.
std::vector<int> planInParts(const PlanCase &c, qsizetype partChars, qsizetype searchChars)
{
    // The planner gets everything but the text, which is handed to it later through add, in order.
    ReplacementPlanner planner(c.find, c.replacement, c.cpMin, c.cpMax, c.flags);
    std::vector<int> plan;
    // Units of c.text handed over so far; the next part starts here.
    qsizetype given = 0;
    // each round adds text or searches on; far fewer than this many end any case
    for (int round = 0; round < 10'000; ++round) {
        // next gives a planned position, NotYet when it cannot go on with what it has, or another
        // negative value once the plan is complete.
        const int at = planner.next(searchChars);
        if (at == ReplacementPlanner::NotYet) {
            // A NotYet without wantsText means only the bound searchChars stopped the search, so
            // next is simply called again.
            if (planner.wantsText()) {
                const QStringView part = QStringView(c.text).mid(given, partChars);
                given += part.size();
                // The flag is set with the last part: 'aaa' in parts of 2 goes as 'aa', then 'a'
                // with the flag. For an empty text the first part is empty and already the last.
                planner.add(part, given >= c.text.size());
            }
            continue;
        }
        if (at < 0)
            return plan;
        plan.push_back(at);
    }
    // Reached only if the planner keeps asking without ending.
    ADD_FAILURE() << "the plan did not end";
    return plan;
}

} // namespace

TEST(TextSearch, ABulkReplacementNeverFindsWhatItPutIn)
{
    for (const PlanCase &c : planCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(replacementPlan(c.text, c.find, c.replacement, c.cpMin, c.cpMax, c.flags), c.plan);
    }
}

// A long replacement reads and searches its text a part at a time: wherever the parts are cut and however short each
// search, the plan is the one over the whole text.
TEST(TextSearch, APlanOverATextGivenInPartsIsThePlanOverTheWholeText)
{
    for (const PlanCase &c : planCases()) {
        // partChars runs to one past the text size, so the last pass hands over the whole text in
        // one part. An empty text is still tried once, with parts of 1.
        for (qsizetype partChars = 1; partChars <= c.text.size() + 1; ++partChars) {
            for (const qsizetype searchChars : {qsizetype(1), qsizetype(2), qsizetype(5), qsizetype(-1)}) {
                SCOPED_TRACE(
                    testing::Message() << c.name << ", parts of " << partChars << ", searches of " << searchChars);
                EXPECT_EQ(planInParts(c, partChars, searchChars), c.plan);
            }
        }
    }
}

// In justified, the fi ligature is one unit at 5, the fl ligature is at 14 and a plain 'fi' is at
// 22, of 24 units. So 'justification' matches at 0 with length 12 for 13 letters, and 'tifi'
// matches 3 to 6 only when cpMax reaches 6, the end of the ligature.
TEST(TextSearch, ALigatureIsSearchedAndCountedAsTheLettersItJoins)
{
    constexpr unsigned Down = FindFlag::Down;
    const QString justified = QStringLiteral("justi\uFB01cation, \uFB02ow and fi");
    struct Case
    {
        const char *name;
        QString find;
        int cpMin;
        int cpMax;
        unsigned flags;
        // found.position is -1 with length 0 when nothing matches. findInText must agree with
        // findMatch's position.
        TextMatch found;
    };
    const Case cases[] = {
        {"the word typed with its ligature", QStringLiteral("justification"), 0, -1, Down, {0, 12}},
        {"in other case", QStringLiteral("JUSTIFICATION"), 0, -1, Down, {0, 12}},
        {"whole word", QStringLiteral("flow"), 0, -1, Down | FindFlag::WholeWord, {14, 3}},
        {"a ligature in the find text finds the letters too", QStringLiteral("\uFB01"), 6, -1, Down, {22, 2}},
        {"upwards", QStringLiteral("fi"), 0, -1, 0, {22, 2}},
        {"upwards to the ligature", QStringLiteral("fi"), 20, 0, 0, {5, 1}},
        {"never half a ligature", QStringLiteral("f"), 0, 20, Down, {-1, 0}},
        {"nor its other half", QStringLiteral("ication"), 0, -1, Down, {-1, 0}},
        {"a range that ends after the ligature", QStringLiteral("tifi"), 0, 6, Down, {3, 3}},
        {"a range that ends before it", QStringLiteral("tifi"), 0, 5, Down, {-1, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A lone 'f' up to 20 finds nothing: the f at 5 is half a ligature, and the plain f at 22
        // ends past 20.
        const TextMatch match = findMatch(justified, c.find, c.cpMin, c.cpMax, c.flags);
        EXPECT_EQ(match.position, c.found.position);
        EXPECT_EQ(match.length, c.found.length);
        EXPECT_EQ(findInText(justified, c.find, c.cpMin, c.cpMax, c.flags), c.found.position);
    }
    // 'fi' counts both the ligature at 5 and the plain pair at 22, while 'f' counts only the plain
    // f.
    EXPECT_EQ(countInText(justified, QStringLiteral("fi"), Down), 2);
    EXPECT_EQ(countInText(justified, QStringLiteral("justification"), Down), 1);
    EXPECT_EQ(countInText(justified, QStringLiteral("f"), Down), 1);
    // Each of the two ligatures spells as one more letter than its single unit: 24 + 2 = 26.
    EXPECT_EQ(spelledLength(justified), int(justified.size()) + 2);
}
