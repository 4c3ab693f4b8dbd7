#pragma once

#include <QString>
#include <vector>

namespace qel {

// Find flags of a search (the rich edit control's findText).
namespace FindFlag {
constexpr unsigned Down = 1;
constexpr unsigned WholeWord = 2;
constexpr unsigned MatchCase = 4;
} // namespace FindFlag

// The search text as a document's text holds it: CR LF, a lone CR and a lone LF each stand for one paragraph end.
QString searchTextOf(const QString &find);

// The first match of find in text within the range, as the rich edit control's text search gives it, or -1.
// Downwards (FindFlag::Down) the match lies within [cpMin, cpMax] (cpMax -1: to the end of the text); upwards it is
// the match with the largest start at or above cpMax (-1: 0) that ends at or before cpMin, and the range 0 to -1
// means the whole text. Case is folded unless FindFlag::MatchCase; with FindFlag::WholeWord no letter, digit or
// "_" touches the match. A match never splits a character: it does not end before a combining mark or a joiner,
// nor begin inside a surrogate pair or after a joiner. An empty find text finds nothing.
// A Latin ligature of the text (U+FB00 to U+FB06, "fi" for U+FB01) is searched as the letters it joins, and one in
// the find text too; a match begins and ends at a whole character, so it holds a ligature whole or not at all.
int findInText(const QString &text, const QString &find, int cpMin, int cpMax, unsigned flags);

// A match: where it begins in the text and how many positions it takes there (fewer than the find text has
// letters where it holds a ligature); position -1 for none.
struct TextMatch
{
    int position = -1;
    int length = 0;
    bool operator==(const TextMatch &) const = default;
};

// findInText's match with its length.
TextMatch findMatch(const QString &text, const QString &find, int cpMin, int cpMax, unsigned flags);

// How many matches a search down the whole text finds, each further search starting after the last match.
int countInText(const QString &text, const QString &find, unsigned flags);

// How many letters the text holds with its ligatures spelt out: a ligature counts the letters it joins.
int spelledLength(const QString &text);

// Where replacing every match of find from cpMin downwards replaces, as positions in the text before any
// replacement. Each further search starts after the text just put in, so a replacement that itself matches is
// never found again; cpMax (-1: the end) bounds the matches in the text as it is at that moment, and the whole
// word rule sees the replacement next to the following match.
std::vector<int> replacementPlan(
    const QString &text, const QString &find, const QString &replacement, int cpMin, int cpMax, unsigned flags);

// A text as it is searched: its ligatures spelt out as their letters, so that "justification" finds the word
// typed with the "fi" ligature. Positions go both ways between the text and its spelling; a match that would
// begin or end inside a ligature's letters is none. A text without ligatures is searched as it is. It refers to the
// text it is made of, which must outlive it; a text that grows at its end is spelt on with extend.
class SpeltText
{
public:
    explicit SpeltText(const QString &text);
    SpeltText(const SpeltText &) = delete;
    SpeltText &operator=(const SpeltText &) = delete;

    // Spells what the text took on at its end since it was `from` characters long.
    void extend(qsizetype from);
    const QString &text() const { return m_isSpelt ? m_spelt : m_text; }
    // a position of the text in its spelling, and back
    qsizetype spelt(qsizetype at) const;
    qsizetype original(qsizetype at) const { return m_isSpelt ? m_toText[at] : at; }
    // whether a match may begin or end at this position of the spelling
    bool atCharacter(qsizetype at) const;

private:
    const QString &m_text;
    QString m_spelt;
    std::vector<qsizetype> m_fromText; // the text's position i starts at m_fromText[i] of the spelling
    std::vector<qsizetype> m_toText; // the spelling's position j lies in the text's character m_toText[j]
    bool m_isSpelt = false;
};

// The same plan, found one match at a time, so that a long replacement can search as it goes. The text may come a
// part at a time (add), and each search may be bounded, so that no step of a long replacement reads or searches the
// whole of a long text.
class ReplacementPlanner
{
public:
    // What next gives while it cannot yet tell the next match: it has searched as far as it was let, or it needs
    // more of the text (wantsText).
    static constexpr int NotYet = -2;

    // A plan over the whole text.
    ReplacementPlanner(QString text, const QString &find, QString replacement, int cpMin, int cpMax, unsigned flags);
    // A plan over a text still to come, a part at a time.
    ReplacementPlanner(const QString &find, QString replacement, int cpMin, int cpMax, unsigned flags);
    ReplacementPlanner(const ReplacementPlanner &) = delete;
    ReplacementPlanner &operator=(const ReplacementPlanner &) = delete;
    // Adds the next part of the text; `last`: the text is whole with it.
    void add(QStringView part, bool last);
    bool isWhole() const { return m_textWhole; }
    // The next match's position in the text, -1 once there is none, or NotYet: searched no further than `searchChars`
    // positions past where the last search ended (-1: as far as the text given goes).
    int next(qsizetype searchChars = -1);
    // The search has come to the end of the text given so far: it goes on once more of it is added.
    bool wantsText() const;
    // How many positions of the text the last match takes (fewer than the find text's letters where it holds a
    // ligature).
    int length() const { return static_cast<int>(m_length); }
    // How far the search has come in the text.
    qsizetype searched() const { return m_spelling.original(m_next); }
    // The text given so far.
    const QString &text() const { return m_text; }

private:
    // The spelling's positions a match is told only so far before the end of a text still coming: the character
    // after a match (a surrogate pair) decides whether it fits.
    static constexpr qsizetype AfterMatch = 2;
    // The end of the spelling that matches may reach for now.
    qsizetype decidedEnd() const;

    QString m_text;
    SpeltText m_spelling; // the text as it is searched, of m_text
    const QString m_wanted; // spelt too
    const QString m_replacement;
    const int m_cpMin;
    const int m_cpMax;
    const Qt::CaseSensitivity m_cs;
    const bool m_wholeWord;
    bool m_textWhole = false;
    bool m_started = false; // the search has its start, cpMin, in the text
    qsizetype m_next = 0; // in the spelling
    qsizetype m_length = 0;
    qsizetype m_shift = 0; // a position of the text after the replacements so far is the original one plus shift
    qsizetype m_lastEnd = -1; // in the spelling
    char32_t m_lastTail = 0;
    bool m_done = false;
};

} // namespace qel
