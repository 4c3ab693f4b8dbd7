/*
 * Finds, counts and plans replacements of a search text in a string, treating Latin ligatures as
 * the letters they join. SpeltText writes each ligature out as its letters and maps positions both
 * ways between text and spelling; every search runs over the spelling and maps its matches back. A
 * match counts only if it splits no surrogate pair or ligature, is followed by no code point that
 * extends a character and, for whole words, touches no word character. ReplacementPlanner runs the
 * same search over text that may arrive in parts, telling a match only once the text after it has
 * arrived.
 */
#include "platform/richtext/TextSearch.h"

#include <algorithm>
#include <numeric>

namespace qel {

namespace {

constexpr char32_t NoCharacter = 0; // before the start of the text
constexpr char32_t ZeroWidthJoiner = 0x200D;

// The code point ending at `at`, joining a low surrogate with the high one before it; an unpaired
// surrogate comes back as it is.
char32_t codePointBefore(const QString &text, qsizetype at)
{
    if (at <= 0)
        return NoCharacter;
    const QChar last = text.at(at - 1);
    if (last.isLowSurrogate() && at >= 2 && text.at(at - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(at - 2), last);
    return last.unicode();
}

char32_t codePointAt(const QString &text, qsizetype at)
{
    const QChar first = text.at(at);
    if (first.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(first, text.at(at + 1));
    return first.unicode();
}

bool isMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
}

// Marks count as word characters, so a letter with a combining accent stays inside its word.
bool isWordCharacter(char32_t c)
{
    return QChar::isLetterOrNumber(c) || c == U'_' || isMark(c);
}

// code points that belong to the character before them: combining marks (variation selectors among them), the
// joiner of emoji sequences and the skin-tone modifiers
bool extendsCharacter(char32_t c)
{
    return isMark(c) || c == ZeroWidthJoiner || (c >= 0x1F3FB && c <= 0x1F3FF);
}

bool splitsPair(const QString &text, qsizetype at)
{
    return at > 0 && at < text.size() && text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate();
}

// Whether a match at `at` stands on its own: it splits no character and, for whole words, touches no word;
// `before` is the character the match follows.
bool fits(const QString &text, qsizetype at, qsizetype length, char32_t before, bool wholeWord)
{
    const qsizetype end = at + length;
    // A match right after a zero width joiner would start inside an emoji sequence.
    if (splitsPair(text, at) || splitsPair(text, end) || before == ZeroWidthJoiner)
        return false;
    const char32_t after = end < text.size() ? codePointAt(text, end) : NoCharacter;
    // A following mark or skin-tone modifier belongs to the match's last character, so "e" is not
    // found in "e" followed by U+0301.
    if (after != NoCharacter && extendsCharacter(after))
        return false;
    if (!wholeWord)
        return true;
    return !(before != NoCharacter && isWordCharacter(before)) && !(after != NoCharacter && isWordCharacter(after));
}

Qt::CaseSensitivity caseOf(unsigned flags)
{
    return flags & FindFlag::MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// The letters a Latin ligature joins ("fi" for U+FB01), or nothing for any other character.
QLatin1StringView ligatureLetters(QChar c)
{
    switch (c.unicode()) {
    case 0xFB00:
        return QLatin1StringView("ff");
    case 0xFB01:
        return QLatin1StringView("fi");
    case 0xFB02:
        return QLatin1StringView("fl");
    case 0xFB03:
        return QLatin1StringView("ffi");
    case 0xFB04:
        return QLatin1StringView("ffl");
    case 0xFB05:
    case 0xFB06:
        return QLatin1StringView("st");
    default:
        return {};
    }
}

bool holdsLigature(QStringView text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return !ligatureLetters(c).isEmpty(); });
}

} // namespace

SpeltText::SpeltText(const QString &text)
    : m_text(text)
{
    extend(0);
}

void SpeltText::extend(qsizetype from)
{
    const QStringView added = QStringView(m_text).mid(from);
    // Until a ligature turns up no tables are built, and spelt and atCharacter treat text and
    // spelling positions as the same.
    if (!m_isSpelt) {
        if (!holdsLigature(added))
            return;
        // the text before holds no ligature: it is its own spelling
        m_spelt = m_text.left(from);
        m_spelt.reserve(m_text.size() + m_text.size() / 8);
        m_fromText.reserve(m_text.size() + 1);
        m_fromText.resize(from);
        std::iota(m_fromText.begin(), m_fromText.end(), qsizetype(0));
        m_toText = m_fromText;
        m_isSpelt = true;
    } else {
        // the ends of the text so far give way to the part added
        m_fromText.pop_back();
        m_toText.pop_back();
    }
    // m_fromText maps text positions to spelt ones and m_toText the reverse: "a", U+FB01, "b"
    // spells "afib" with m_fromText [0,1,3,4] and m_toText [0,1,1,2,3].
    for (qsizetype at = from; at < m_text.size(); ++at) {
        m_fromText.push_back(m_spelt.size());
        const QLatin1StringView letters = ligatureLetters(m_text.at(at));
        if (letters.isEmpty()) {
            m_spelt.append(m_text.at(at));
            m_toText.push_back(at);
            continue;
        }
        m_spelt.append(letters);
        m_toText.insert(m_toText.end(), letters.size(), at);
    }
    // The sentinels map the text's end and the spelling's end to each other, so a match that ends
    // the text maps back.
    m_fromText.push_back(m_spelt.size());
    m_toText.push_back(m_text.size());
}

qsizetype SpeltText::spelt(qsizetype at) const
{
    return m_isSpelt ? m_fromText[std::clamp<qsizetype>(at, 0, m_text.size())] : at;
}

bool SpeltText::atCharacter(qsizetype at) const
{
    // A spelt position lies inside a ligature when it and the one before come from the same text
    // character: in "afib", 2 does, as m_toText[1] and m_toText[2] are both 1.
    return !m_isSpelt || at <= 0 || at >= m_spelt.size() || m_toText[at] != m_toText[at - 1];
}

namespace {

QString speltSearchText(const QString &find)
{
    // The search text is spelt like the text, so a ligature in it matches the letters written out,
    // and the other way round.
    const QString wanted = searchTextOf(find);
    return SpeltText(wanted).text();
}

} // namespace

QString searchTextOf(const QString &find)
{
    QString text = find;
    // CRLF goes first so that it becomes one line feed, not two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

TextMatch findMatch(const QString &text, const QString &find, int cpMin, int cpMax, unsigned flags)
{
    const QString wanted = speltSearchText(find);
    const SpeltText spelt(text);
    const QString &searched = spelt.text();
    const qsizetype length = searched.size();
    const qsizetype n = wanted.size();
    if (n == 0 || length == 0)
        return {};
    const Qt::CaseSensitivity cs = caseOf(flags);
    const bool whole = flags & FindFlag::WholeWord;
    const auto matchesAt = [&](qsizetype at) {
        // Both ends must be boundaries in the spelling, so "i" never matches the second half of
        // U+FB01.
        return spelt.atCharacter(at) && spelt.atCharacter(at + n)
            && fits(searched, at, n, codePointBefore(searched, at), whole);
    };
    const auto found = [&](qsizetype at) {
        const qsizetype start = spelt.original(at);
        return TextMatch {static_cast<int>(start), static_cast<int>(spelt.original(at + n) - start)};
    };
    const qsizetype textLength = text.size();
    if (flags & FindFlag::Down) {
        const qsizetype from = spelt.spelt(std::clamp<qsizetype>(cpMin, 0, textLength));
        // A negative cpMax, or one past the end, searches to the end of the text.
        const qsizetype to = cpMax < 0 || cpMax > textLength ? length : spelt.spelt(cpMax);
        for (qsizetype at = searched.indexOf(wanted, from, cs); at >= 0 && at + n <= to;
             at = searched.indexOf(wanted, at + 1, cs)) {
            if (matchesAt(at))
                return found(at);
        }
        return {};
    }
    // upwards from cpMin back to cpMax; 0 to -1 is the whole text, from its end
    const bool wholeText = cpMin == 0 && cpMax < 0;
    const qsizetype from = wholeText || cpMin < 0 || cpMin > textLength ? length : spelt.spelt(cpMin);
    const qsizetype limit = spelt.spelt(std::max(cpMax, 0));
    if (from - n < limit)
        return {};
    for (qsizetype at = searched.lastIndexOf(wanted, from - n, cs); at >= limit;
         at = at > 0 ? searched.lastIndexOf(wanted, at - 1, cs) : -1) {
        if (matchesAt(at))
            return found(at);
    }
    return {};
}

int findInText(const QString &text, const QString &find, int cpMin, int cpMax, unsigned flags)
{
    return findMatch(text, find, cpMin, cpMax, flags).position;
}

int countInText(const QString &text, const QString &find, unsigned flags)
{
    const QString wanted = speltSearchText(find);
    const qsizetype n = wanted.size();
    if (n == 0)
        return 0;
    const SpeltText spelt(text);
    const QString &searched = spelt.text();
    const Qt::CaseSensitivity cs = caseOf(flags);
    const bool whole = flags & FindFlag::WholeWord;
    int count = 0;
    // After a match the search goes on from its end, so matches never overlap: "aaaa" holds "aa"
    // twice.
    for (qsizetype at = searched.indexOf(wanted, 0, cs); at >= 0;) {
        if (spelt.atCharacter(at) && spelt.atCharacter(at + n)
            && fits(searched, at, n, codePointBefore(searched, at), whole)) {
            ++count;
            at = searched.indexOf(wanted, at + n, cs);
        } else {
            at = searched.indexOf(wanted, at + 1, cs);
        }
    }
    return count;
}

int spelledLength(const QString &text)
{
    qsizetype extra = 0;
    // A ligature adds one letter less than it spells: U+FB03 then "x" is 2 long and spells "ffix",
    // 4.
    for (const QChar c : text)
        extra += std::max<qsizetype>(ligatureLetters(c).size() - 1, 0);
    return static_cast<int>(text.size() + extra);
}

std::vector<int> replacementPlan(
    const QString &text, const QString &find, const QString &replacement, int cpMin, int cpMax, unsigned flags)
{
    std::vector<int> plan;
    ReplacementPlanner planner(text, find, replacement, cpMin, cpMax, flags);
    for (int at = planner.next(); at >= 0; at = planner.next())
        plan.push_back(at);
    return plan;
}

ReplacementPlanner::ReplacementPlanner(
    QString text, const QString &find, QString replacement, int cpMin, int cpMax, unsigned flags)
    : ReplacementPlanner(find, std::move(replacement), cpMin, cpMax, flags)
{
    m_text = std::move(text);
    // The whole text is here at once, so no match waits for more.
    m_spelling.extend(0);
    m_textWhole = true;
}

ReplacementPlanner::ReplacementPlanner(const QString &find, QString replacement, int cpMin, int cpMax, unsigned flags)
    : m_spelling(m_text)
    , m_wanted(speltSearchText(find))
    , m_replacement(std::move(replacement))
    , m_cpMin(std::max(cpMin, 0))
    , m_cpMax(cpMax)
    , m_cs(caseOf(flags))
    , m_wholeWord(flags & FindFlag::WholeWord)
    , m_lastTail(NoCharacter)
    , m_done(m_wanted.isEmpty())
{
}

void ReplacementPlanner::add(QStringView part, bool last)
{
    // Only the new part is spelt, starting from the old length.
    const qsizetype from = m_text.size();
    m_text.append(part);
    m_spelling.extend(from);
    m_textWhole = m_textWhole || last;
}

qsizetype ReplacementPlanner::decidedEnd() const
{
    const qsizetype end = m_spelling.text().size();
    // While more text may come, the last AfterMatch spelt characters stay open, because what
    // follows a match decides whether it fits.
    return m_textWhole ? end : std::max<qsizetype>(end - AfterMatch, 0);
}

bool ReplacementPlanner::wantsText() const
{
    if (m_done || m_textWhole)
        return false;
    if (!m_started)
        return true;
    // More text is needed once the next match could end past what is decided.
    return m_next + m_wanted.size() > decidedEnd();
}

int ReplacementPlanner::next(qsizetype searchChars)
{
    // the search goes over the spelling, so a ligature matches its letters; what it returns is the text's
    const QString &searched = m_spelling.text();
    const qsizetype n = m_wanted.size();
    // Right after the previous match, what precedes is what its replacement leaves: its last
    // character, or, for an empty replacement, what came before that match, so the whole-word and
    // joiner tests see the replaced text.
    const auto before
        = [this, &searched](qsizetype at) { return at == m_lastEnd ? m_lastTail : codePointBefore(searched, at); };
    if (!m_done && !m_started) {
        // the search starts once the text has come as far as its start
        if (!m_textWhole && m_text.size() <= m_cpMin)
            return NotYet;
        m_next = m_spelling.spelt(std::min<qsizetype>(m_cpMin, m_text.size()));
        m_started = true;
    }
    while (!m_done) {
        // a match is told only where what follows it is there too; the search goes no further than it is let
        const qsizetype decided = decidedEnd();
        const qsizetype end
            = searchChars < 0 ? decided : std::min(decided, m_next + std::max<qsizetype>(searchChars, 1) + n - 1);
        const qsizetype at = end - m_next < n ? -1 : QStringView(searched).first(end).indexOf(m_wanted, m_next, m_cs);
        if (at < 0) {
            if (end == searched.size() && m_textWhole) {
                m_done = true;
                m_next = searched.size();
                break;
            }
            // no match starts before a match could begin that reaches past the end searched
            m_next = std::max(m_next, end - n + 1);
            return NotYet;
        }
        const qsizetype start = m_spelling.original(at);
        const qsizetype length = m_spelling.original(at + n) - start;
        // m_shift is the net growth from the replacements so far, so cpMax is checked against the
        // replaced text: replacing "ab" with "xyz" twice gives 2, and a match at 10 of length 2
        // then ends at 14, past a cpMax of 13.
        if (m_cpMax >= 0 && start + m_shift + length > m_cpMax) {
            m_done = true;
            m_next = searched.size();
            break;
        }
        if (!m_spelling.atCharacter(at) || !m_spelling.atCharacter(at + n)
            || !fits(searched, at, n, before(at), m_wholeWord)) {
            // A rejected candidate moves the search on by one spelt position.
            m_next = at + 1;
            continue;
        }
        m_lastTail = m_replacement.isEmpty() ? before(at) : codePointBefore(m_replacement, m_replacement.size());
        m_lastEnd = at + n;
        m_shift += m_replacement.size() - length;
        // The next search starts after this match, so matches do not overlap; m_length keeps the
        // match's length in the text.
        m_next = at + n;
        m_length = length;
        return static_cast<int>(start);
    }
    return -1;
}

} // namespace qel
